// The main window's commands: the menu items and toolbar buttons that open
// other windows, and the start of a test.

#include "app/frmVocab.h"
#include "transfer/frmExport.h"
#include "transfer/frmImport.h"

#include "about/frmAbout.h"
#include "app/VocabGrid.h"
#include "entry/ShowEntryForm.h"
#include "entry/frmQSearch.h"
#include "platform/ErrorBox.h"
#include "platform/Forms.h"
#include "platform/Help.h"
#include "platform/Modal.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "store/modVocab.h"
#include "settings/frmOptions.h"
#include "drill/frmStats.h"
#include "drill/frmTest.h"
#include "progress/frmProgress.h"
#include "store/LettersAtHand.h"
#include "vocabsettings/frmVocabSettings.h"

#include <QAction>
#include <QMenu>
#include <QScreen>
#include <QStringList>

#include <memory>

namespace {

// Window states as the designed windows number them in their tags.
enum { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

int vbWindowState(const QWidget* w)
{
    if (w->isMinimized())
        return vbMinimized;
    if (w->isMaximized())
        return vbMaximized;
    return vbNormal;
}

void setVbWindowState(QWidget* w, int state)
{
    switch (state) {
    case vbMinimized:
        w->showMinimized();
        break;
    case vbMaximized:
        w->showMaximized();
        break;
    default:
        w->showNormal();
        break;
    }
}

} // namespace

void frmVocab::mnuVocNew_Click()
{
    if (FinishCellEdit())
        NewVocabulary();
}

// Import, Export and Print read the whole file: an open cell edit is stored
// first, so they see it.
void frmVocab::mnuVocImport_Click()
{
    if (!FinishCellEdit())
        return;
    // Entries brought in could not be stored: said before a file is chosen.
    if (Headwords->isReadOnly()) {
        platform::MsgBox(modVocab::ReadOnlyText(VocabPath), platform::vbInformation);
        return;
    }
    transfer::frmImport::Run(this);
    // The letters at hand follow the headwords the import brought.
    store::RecountLetters(Headwords->connection());
}

void frmVocab::mnuVocExport_Click()
{
    if (FinishCellEdit())
        transfer::frmExport::Run(this);
}

void frmVocab::mnuVocPrint_Click()
{
    if (FinishCellEdit())
        transfer::frmPrint::Run(this);
}

void frmVocab::mnuVocOpen_Click()
{
    if (FinishCellEdit())
        OpenVocabularyDialog();
}

void frmVocab::mnuVocabStats_Click()
{
    if (!FinishCellEdit())
        return;
    if (!TestWords->connection())
        return;
    QStringList modes;
    for (const QAction* item : mnuTestMode)
        modes.append(item->data().toString());
    ShowStats(this, VocabPath, modes, *TestWords);
}

void frmVocab::mnuVocProgress_Click()
{
    if (!FinishCellEdit() || !Headwords->connection())
        return;
    // One per vocabulary: asked again, it comes to the front as it is.
    if (!progress_ || !platform::IsLoaded(progress_)) {
        progress_ = new frmProgress(this, *this, VocabPath);
        // Beside the main window as the statistics window is, and whole on its screen.
        QRect place(pos() + QPoint(platform::TwipsToPx(50), platform::TwipsToPx(250)), progress_->size());
        if (const QScreen* s = screen()) {
            const QRect room = s->availableGeometry();
            place.setSize(place.size().boundedTo(room.size() - QSize(16, 48)));
            place.moveRight(std::min(place.right(), room.right() - 8));
            place.moveBottom(std::min(place.bottom(), room.bottom() - 8));
            place.moveLeft(std::max(place.left(), room.left()));
            place.moveTop(std::max(place.top(), room.top() + 32));
        }
        progress_->resize(place.size());
        progress_->move(place.topLeft());
        progress_->Refresh();
    }
    progress_->show();
    progress_->raise();
    progress_->activateWindow();
}

void frmVocab::closeProgress()
{
    if (progress_)
        progress_->close();
}

void frmVocab::showEntryWindow(qint32 entryId) { modVocab::ShowEntryForm(*this, entryId, 0); }

void frmVocab::mnuVocSettings_Click()
{
    if (!FinishCellEdit())
        return;
    frmVocabSettings::Run(*this, this);
    // The languages may have changed: Speak follows them.
    SpeakUpdate();
}

void frmVocab::mnuVocExit_Click() { close(); }

void frmVocab::mnuEntryAdd_Click() { modVocab::ShowEntryForm(*this, QVariant(), 0); }

void frmVocab::mnuEntryEdit_Click()
{
    // The entry window loads the row as the file holds it: a headword still
    // in the cell editor is stored first.
    if (!FinishCellEdit())
        return;
    const store::Recordset* rs = Vocabulary->recordset();
    if (!rs || rs->isEOF())
        return;
    QVariant id;
    try {
        // The row may be gone: another program deleted the entry meanwhile.
        id = rs->field(QStringLiteral("ID"));
    } catch (const store::EngineError& e) {
        platform::ShowEngineError(tr("Cannot edit the entry."), e);
        return;
    }
    modVocab::ShowEntryForm(*this, id, 0);
}

void frmVocab::mnuEntryFind_Click()
{
    if (Grid->isEditingCell())
        return;
    ShowQuickFind(this, Vocabulary);
}

void frmVocab::mnuTestMode_Click(int index)
{
    // A hidden menu offers nothing, its items' shortcut keys included.
    if (!mnuTest->menuAction()->isVisible() || index < 0 || index >= mnuTestMode.size())
        return;
    StartTest(mnuTestMode[index]->data().toString());
}

void frmVocab::mnuViewOptions_Click()
{
    ShowOptions(this, this);
}

void frmVocab::mnuHelpTopics_Click()
{
    platform::WinHelp(this, platform::HelpFile(), platform::HELP_FINDER, 0);
}

void frmVocab::mnuHelpAbout_Click()
{
    // One About box, without waiting: asked again, it comes to the front. A
    // box closed a moment ago waits for its deletion and is not brought back.
    if (!aboutBox_ || !platform::IsLoaded(aboutBox_))
        aboutBox_ = new frmAbout(this);
    aboutBox_->show();
    aboutBox_->raise();
    aboutBox_->activateWindow();
}

QStringList frmVocab::testModeNames() const
{
    QStringList names;
    for (const QAction* item : mnuTestMode)
        names << item->data().toString();
    return names;
}

bool frmVocab::isVocabularyReadOnly() const
{
    return TestWords && TestWords->isReadOnly();
}

void frmVocab::editEntryModally(qint32 entryId) { modVocab::ShowEntryForm(*this, entryId, 1); }

store::ConnectionPtr frmVocab::settingsFile() const { return VocabPath.isEmpty() ? nullptr : Headwords->connection(); }

bool frmVocab::isSettingsFileReadOnly() const { return Headwords->isReadOnly(); }

void frmVocab::StartTest(const QString& mode)
{
    if (!FinishCellEdit())
        return;
    const auto takesPart = [this](const QWidget* w) {
        return w == this || w->objectName() == QLatin1String("frmAdd");
    };

    const QList<QWidget*> before = platform::Forms();
    for (QWidget* w : before) {
        if (!takesPart(w))
            continue;
        w->setProperty("Tag", QString::number(vbWindowState(w)));
        w->showMinimized();
    }

    {
        // The window is gone (its native window destroyed) before the others
        // come back, so no window manager sees a modal window still mapped
        // over them.
        auto test = std::make_unique<frmTest>(static_cast<TestHost&>(*this));
        test->Mode = mode;
        test->Form_Load();
        platform::ShowModal(test.get());
    }

    const QList<QWidget*> after = platform::Forms();
    for (QWidget* w : after) {
        if (!takesPart(w))
            continue;
        w->setEnabled(true);
        const QVariant tag = w->property("Tag");
        setVbWindowState(w, tag.isValid() ? tag.toString().toInt() : vbNormal);
        w->setProperty("Tag", QVariant());
    }

    activateWindow();
    setFocus();
    ContextUpdate();
    if (progress_)
        progress_->Refresh();
}
