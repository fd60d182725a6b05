#pragma once
// The Speech page of the Vocabulary Settings dialog: the languages of the
// vocabulary's headwords and definitions (kept in the file, as they belong to
// the vocabulary), whether a test speaks each answered headword, and the voice
// for each language (kept in the user's settings, as voices belong to the
// machine; stored when the dialog's OK stores the rest).

#include "vocabsettings/VocabSettingsPage.h"

class QCheckBox;
class QComboBox;
class QLabel;

class SpeechPage : public VocabSettingsPage {
    Q_OBJECT
public:
    explicit SpeechPage(QWidget* parent = nullptr);

    void Load(const store::FileSettings& settings, const QStringList& sample) override;
    store::FileSettings Changes(const store::FileSettings& settings) const override;

    // The BCP 47 name chosen or typed in a language box; empty for none.
    static QString LanguageOf(const QComboBox* box);
    // "Czech (cs)": how a box shows a language name.
    static QString LanguageCaption(const QString& language);

    QComboBox* cboHeadwordLanguage = nullptr;
    QComboBox* cboDefinitionLanguage = nullptr;
    QComboBox* cboHeadwordVoice = nullptr;
    QComboBox* cboDefinitionVoice = nullptr;
    // Under each language: why nothing can speak it, empty when a voice can.
    QLabel* lblHeadwordSpeech = nullptr;
    QLabel* lblDefinitionSpeech = nullptr;
    QCheckBox* chkSpeakAfterAnswer = nullptr;

private:
    void fillVoices(const QComboBox* language, QComboBox* voices, QLabel* state);
    void saveVoices();
};
