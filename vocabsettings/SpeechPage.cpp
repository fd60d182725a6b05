/*
 * Lets the user pick a language for headwords and for definitions, and a voice for each, and keeps
 * the two kinds of choice apart. Changes returns the languages and the test option for the dialog
 * to write to the file, while saveVoices puts the voices into the user's settings once the dialog
 * is accepted. A change of a language's text runs fillVoices, which rebuilds the voice list beside
 * it or says why nothing can speak the language. LanguageOf is the one way from a box's text to a
 * language name, so reading, filling and saving agree on it.
 */
#include "vocabsettings/SpeechPage.h"

#include "settings/SettingsStore.h"
#include "settings/Speaking.h"
#include "platform/Speech.h"
#include "store/FileFacts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// The languages a learner most often picks; any other BCP 47 name can be typed.
const char* const CommonLanguages[] = {"cs", "de", "en", "en-GB", "en-US", "es", "fr", "it", "nl",
                                       "pl", "pt", "ru", "sk", "sv", "uk", "hu", "ja", "zh"};

// The blank first entry stands for no language. Each other entry shows a caption and carries the
// bare name as its data.
QComboBox* languageBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    // Otherwise Enter would add the typed text as an entry without data, and LanguageOf would then
    // find that entry and return an empty name.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItem(QString(), QString());
    for (const char* l : CommonLanguages)
        box->addItem(SpeechPage::LanguageCaption(QString::fromLatin1(l)), QString::fromLatin1(l));
    return box;
}

// A language outside the common ones is appended with its name as data, so LanguageOf gives back
// just what the file held. An empty one finds the blank entry.
void showLanguage(QComboBox* box, const QString& language)
{
    const int i = box->findData(language);
    if (i >= 0) {
        box->setCurrentIndex(i);
        return;
    }
    box->addItem(SpeechPage::LanguageCaption(language), language);
    box->setCurrentIndex(box->count() - 1);
}

// The change of one key: its new value, a null one to remove it, nothing when it stays.
void change(store::FileSettings& out, const store::FileSettings& settings, QLatin1StringView key, const QString& value)
{
    const QString name(key);
    // QString compares null and empty as equal, so a key the file lacks and an empty box make no
    // change.
    if (settings.value(name) != value)
        out.insert(name, value.isEmpty() ? QString() : value);
}

} // namespace

SpeechPage::SpeechPage(QWidget* parent) : VocabSettingsPage(parent)
{
    setObjectName(QStringLiteral("pageSpeech"));
    cboHeadwordLanguage = languageBox(this, "cboHeadwordLanguage");
    cboDefinitionLanguage = languageBox(this, "cboDefinitionLanguage");
    cboHeadwordVoice = new QComboBox(this);
    cboHeadwordVoice->setObjectName(QStringLiteral("cboHeadwordVoice"));
    cboDefinitionVoice = new QComboBox(this);
    cboDefinitionVoice->setObjectName(QStringLiteral("cboDefinitionVoice"));
    lblHeadwordSpeech = new QLabel(this);
    lblHeadwordSpeech->setObjectName(QStringLiteral("lblHeadwordSpeech"));
    lblDefinitionSpeech = new QLabel(this);
    lblDefinitionSpeech->setObjectName(QStringLiteral("lblDefinitionSpeech"));
    chkSpeakAfterAnswer = new QCheckBox(tr("Speak each answered headword in a &test"), this);
    chkSpeakAfterAnswer->setObjectName(QStringLiteral("chkSpeakAfterAnswer"));

    auto* form = new QFormLayout;
    form->addRow(tr("Headword &language:"), cboHeadwordLanguage);
    form->addRow(tr("Headword &voice:"), cboHeadwordVoice);
    form->addRow(QString(), lblHeadwordSpeech);
    form->addRow(tr("&Definition language:"), cboDefinitionLanguage);
    form->addRow(tr("Definition v&oice:"), cboDefinitionVoice);
    form->addRow(QString(), lblDefinitionSpeech);
    auto* note = new QLabel(
        tr("A language name such as cs or en-GB. The languages are kept in the vocabulary; "
           "the voices are your own choice on this computer."),
        this);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(chkSpeakAfterAnswer);
    layout->addWidget(note);
    layout->addStretch(1);

    // The signal also comes with each character typed, so the voices follow a name while it is
    // being entered.
    connect(cboHeadwordLanguage, &QComboBox::currentTextChanged, this,
            [this] { fillVoices(cboHeadwordLanguage, cboHeadwordVoice, lblHeadwordSpeech); });
    connect(cboDefinitionLanguage, &QComboBox::currentTextChanged, this,
            [this] { fillVoices(cboDefinitionLanguage, cboDefinitionVoice, lblDefinitionSpeech); });
}

QString SpeechPage::LanguageCaption(const QString& language)
{
    const QLocale l(language);
    // A name QLocale cannot place is shown bare, without a caption around it.
    if (l.language() == QLocale::C || l.language() == QLocale::AnyLanguage)
        return language;
    QString name = platform::LanguageName(l.language());
    // QLocale fills in a likely territory even for a plain "cs", so the territory is shown only
    // when the name has a hyphen: "en-GB" gets ", United Kingdom" before its " (en-GB)".
    if (language.contains(u'-') && l.territory() != QLocale::AnyTerritory)
        name += QStringLiteral(", ") + QLocale::territoryToString(l.territory());
    return name + QStringLiteral(" (") + language + QLatin1Char(')');
}

// Looks for an entry with exactly this text first, then takes the text apart. Typed "Gaelic (gd)"
// has its parenthesis at 7 and 11 characters, so mid(8, 2) gives "gd". Other text is returned
// trimmed but unchecked; whether it can be spoken is for fillVoices to find out.
QString SpeechPage::LanguageOf(const QComboBox* box)
{
    const QString text = box->currentText().trimmed();
    const int i = box->findText(text);
    if (i >= 0)
        return box->itemData(i).toString();
    // Typed: "cs" itself, or a caption's name between its parentheses.
    const qsizetype open = text.lastIndexOf(u'(');
    if (open >= 0 && text.endsWith(u')'))
        return text.mid(open + 1, text.size() - open - 2).trimmed();
    return text;
}

// Ticks the test option only for a stored "1". It also ties saveVoices to the dialog's accepted
// signal, uniquely, so loading again does not save the voices twice; Cancel leaves them as they
// were.
void SpeechPage::Load(const store::FileSettings& settings, const QStringList&)
{
    using namespace store::FileFacts;
    showLanguage(cboHeadwordLanguage, settings.value(QString(InfoKey::HeadwordLanguage)).trimmed());
    showLanguage(cboDefinitionLanguage, settings.value(QString(InfoKey::DefinitionLanguage)).trimmed());
    chkSpeakAfterAnswer->setChecked(settings.value(QString(InfoKey::SpeakAfterAnswer)) == QLatin1String("1"));
    // Called outright because the signal does not come when the text stays the same, as when a
    // blank box is set to no language.
    fillVoices(cboHeadwordLanguage, cboHeadwordVoice, lblHeadwordSpeech);
    fillVoices(cboDefinitionLanguage, cboDefinitionVoice, lblDefinitionSpeech);
    // The voices are the user's, not the file's: stored when OK stores the file's.
    if (auto* dialog = qobject_cast<QDialog*>(window()))
        connect(dialog, &QDialog::accepted, this, &SpeechPage::saveVoices, Qt::UniqueConnection);
}

store::FileSettings SpeechPage::Changes(const store::FileSettings& settings) const
{
    using namespace store::FileFacts;
    store::FileSettings out;
    change(out, settings, InfoKey::HeadwordLanguage, LanguageOf(cboHeadwordLanguage));
    change(out, settings, InfoKey::DefinitionLanguage, LanguageOf(cboDefinitionLanguage));
    // An unticked box gives a null value, which removes the key instead of storing a "0".
    change(out, settings, InfoKey::SpeakAfterAnswer,
           chkSpeakAfterAnswer->isChecked() ? QStringLiteral("1") : QString());
    return out;
}

void SpeechPage::fillVoices(const QComboBox* language, QComboBox* voices, QLabel* state)
{
    const QString name = LanguageOf(language);
    voices->clear();
    // The empty data marks that no particular voice was chosen; this entry is there even when the
    // list is disabled.
    voices->addItem(tr("The language's first voice"), QString());
    const QString reason = name.isEmpty() ? QString() : settings::SpeechUnavailable(name);
    state->setText(reason);
    // Enabled only with a language that can be spoken. saveVoices reads this state to know whether
    // the list holds a real choice.
    voices->setEnabled(!name.isEmpty() && reason.isEmpty());
    if (!voices->isEnabled())
        return;
    for (const QString& v : platform::TheSpeech().voices(name))
        voices->addItem(v, v);
    // A stored voice that is not offered gives -1 and falls back to entry 0, the language's first
    // voice.
    const int chosen = voices->findData(GetSetting(settings::SpeechVoiceKey(name), QString()));
    voices->setCurrentIndex(chosen > 0 ? chosen : 0);
}

void SpeechPage::saveVoices()
{
    SettingValues values;
    for (const auto& [language, voices] : {std::pair{cboHeadwordLanguage, cboHeadwordVoice},
                                           std::pair{cboDefinitionLanguage, cboDefinitionVoice}}) {
        const QString name = LanguageOf(language);
        // A disabled list offers no real choice, so the voice stored earlier for that language is
        // left alone.
        if (!name.isEmpty() && voices->isEnabled())
            values.append({settings::SpeechVoiceKey(name), voices->currentData().toString()});
    }
    if (!values.isEmpty())
        SaveSettings(values);
}
