/*
 * Runs the modal Vocabulary Settings dialog over the open vocabulary: it reads the settings once,
 * lets each page show its part, and on OK writes the pages' changes in one call. Run builds the
 * dialog, and Form_Load fills it before it is shown. The settings as loaded stay in loaded_,
 * against which the pages work out their changes. A file that cannot be read or written puts the
 * whole dialog into a read-only state, which OK respects.
 */
#include "vocabsettings/frmVocabSettings.h"

#include "platform/ErrorBox.h"
#include "platform/FixedDialog.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/Help.h"
#include "platform/Modal.h"
#include "store/FileSettings.h"
#include "vocabsettings/AnswersPage.h"
#include "vocabsettings/SpeechPage.h"
#include "vocabsettings/VocabSettingsHost.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Enough headwords to find an example of each rule in most vocabularies,
// few enough to read at once in any.
constexpr int ExampleSample = 2000;

} // namespace

frmVocabSettings::frmVocabSettings(VocabSettingsHost& host, QWidget* owner) : QDialog(owner), host_(host)
{
    setObjectName(QStringLiteral("frmVocabSettings"));
    setWindowTitle(tr("Vocabulary Settings"));
    setWindowFlags(platform::FixedDialogFlags());
    setSizeGripEnabled(false);
    platform::KeepFixedDialog(this);
    setFont(platform::VbFont(8.25));
    platform::SetWindowHelpTopic(this, HelpTopic);

    auto* layout = new QVBoxLayout(this);
    tabPages = new QTabWidget(this);
    tabPages->setObjectName(QStringLiteral("tabPages"));
    tabPages->setAccessibleName(tr("Vocabulary settings pages"));
    layout->addWidget(tabPages);

    // The pages, in their order. A page is a VocabSettingsPage; adding one
    // is one line here.
    pageAnswers = new AnswersPage(this);
    AddPage(pageAnswers, tr("&Answers"));
    pageSpeech = new SpeechPage(this);
    AddPage(pageSpeech, tr("S&peech"));

    lblReadOnly = new QLabel(tr("This vocabulary is read-only: its settings cannot be changed."), this);
    lblReadOnly->setObjectName(QStringLiteral("lblReadOnly"));
    lblReadOnly->setWordWrap(true);
    lblReadOnly->hide();
    layout->addWidget(lblReadOnly);

    auto* buttons = new QDialogButtonBox(this);
    cmdOK = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = buttons->addButton(tr("&Help"), QDialogButtonBox::HelpRole);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    layout->addWidget(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmVocabSettings::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, &frmVocabSettings::cmdHelp_Click);
    platform::RegisterForm(this);
}

frmVocabSettings::~frmVocabSettings() = default;

// The list in pages_ is what Form_Load and OK go through, so a page put only into the tabs would
// be neither filled nor stored. It holds plain pointers; the tab widget becomes the page's Qt
// parent and owns it.
void frmVocabSettings::AddPage(VocabSettingsPage* page, const QString& title)
{
    tabPages->addTab(page, title);
    pages_.push_back(page);
}

// Does nothing without an open vocabulary. The dialog lives on the stack, so its pages go with it
// when the modal run ends.
void frmVocabSettings::Run(VocabSettingsHost& host, QWidget* owner)
{
    if (!host.settingsFile())
        return;
    frmVocabSettings dlg(host, owner);
    dlg.Form_Load();
    platform::ShowModal(&dlg);
}

void frmVocabSettings::Form_Load()
{
    const store::ConnectionPtr conn = host_.settingsFile();
    QStringList sample;
    try {
        if (conn) {
            loaded_ = store::ReadFileSettings(conn);
            sample = store::SampleHeadwords(conn, ExampleSample);
        }
    } catch (const store::EngineError& e) {
        // Shown as the exact rule, and nothing is written over what could
        // not be read.
        platform::ShowEngineError(tr("The vocabulary's settings could not be read."), e);
        readOnly_ = true;
    }
    // Any one reason is enough, and a failed read above is not undone by a writable file.
    readOnly_ = readOnly_ || !conn || host_.isSettingsFileReadOnly();
    for (VocabSettingsPage* page : pages_) {
        // Load must come before the page is disabled: SpeechPage::fillVoices tests isEnabled() on
        // its lists, which is false inside a disabled page, and would leave them without voices.
        page->Load(loaded_, sample);
        page->setEnabled(!readOnly_);
    }
    lblReadOnly->setVisible(readOnly_);
    adjustSize();
    // Fixed only now, since the example lines and the read-only notice change the height needed.
    setFixedSize(sizeHint());
}

void frmVocabSettings::cmdOK_Click()
{
    // Closes by reject, so the accepted signal does not come and SpeechPage stores no voices
    // either.
    if (readOnly_) {
        reject();
        return;
    }
    store::FileSettings changes;
    for (const VocabSettingsPage* page : pages_)
        changes.insert(page->Changes(loaded_));
    try {
        // Without changes the file is not touched, yet the dialog is still accepted, as a voice
        // alone may have changed.
        if (!changes.isEmpty())
            store::WriteFileSettings(host_.settingsFile(), changes);
    } catch (const store::EngineError& e) {
        // Nothing was stored; the dialog stays, so the user may try again
        // or cancel.
        platform::ShowEngineError(tr("The vocabulary's settings could not be stored."), e);
        return;
    }
    // Comes after the write, because accepted sets off SpeechPage::saveVoices; a failed write has
    // returned by then and leaves the voices unsaved too.
    accept();
}

void frmVocabSettings::cmdHelp_Click() { platform::WinHelp(this, platform::HelpFile(), platform::HELP_CONTEXT, HelpTopic); }
