#pragma once
// The Vocabulary Settings dialog: the settings stored in the vocabulary file
// itself, so they travel with it, one page (tab) per concern. OK writes every
// page's changes in one transaction, Cancel writes nothing; a read-only file
// shows them disabled.

#include "store/FileSettings.h"

#include <QDialog>
#include <QString>

#include <vector>

class AnswersPage;
class SpeechPage;
class QLabel;
class QPushButton;
class QTabWidget;
class VocabSettingsHost;
class VocabSettingsPage;

class frmVocabSettings : public QDialog {
    Q_OBJECT
public:
    // The help topic of the dialog (Help and F1).
    static constexpr int HelpTopic = 32;

    frmVocabSettings(VocabSettingsHost& host, QWidget* owner);
    ~frmVocabSettings() override;

    // Shows the dialog modally over `owner` and returns when it closes.
    static void Run(VocabSettingsHost& host, QWidget* owner);

    // Reads the file's settings into every page.
    void Form_Load();

    QTabWidget* tabPages = nullptr;
    AnswersPage* pageAnswers = nullptr;
    SpeechPage* pageSpeech = nullptr;
    QLabel* lblReadOnly = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

private Q_SLOTS:
    void cmdOK_Click();
    void cmdHelp_Click();

private:
    // A page after the others, titled `title` (with its access key).
    void AddPage(VocabSettingsPage* page, const QString& title);

    VocabSettingsHost& host_;
    bool readOnly_ = false;
    store::FileSettings loaded_;   // as the file held them when the dialog loaded
    std::vector<VocabSettingsPage*> pages_;
};
