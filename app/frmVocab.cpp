// The main window's construction, loading, first activation and unloading,
// its window events, and the state that follows an open vocabulary.

#include "app/frmVocab.h"

#include "app/CommandLine.h"
#include "app/Resources.h"
#include "app/VocabGrid.h"
#include "app/frmSplash.h"
#include "entry/ShowEntryForm.h"
#include "platform/CommonDialog.h"
#include "platform/Cursor.h"
#include "platform/Forms.h"
#include "platform/Help.h"
#include "platform/MenuCaption.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "settings/AppValues.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "settings/modReg.h"
#include "store/modVocab.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QToolBar>
#include <QUndoStack>
#include <QWindow>

frmVocab::frmVocab(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmVocab"));
    InitResources();
    platform::RegisterForm(this);

    Vocabulary = new store::DataSource(QStringLiteral("Vocabulary"), this);
    Vocabulary->setRecordSource(QStringLiteral("Vocabulary"));
    Headwords = new store::DataSource(QStringLiteral("Headwords"), this);
    Headwords->setRecordSource(QStringLiteral("Headwords"));
    Definitions = new store::DataSource(QStringLiteral("Definitions"), this);
    Definitions->setRecordSource(QStringLiteral("Definitions"));
    TestWords = new store::DataSource(QStringLiteral("TestWords"), this);
    TestWords->setRecordSource(QStringLiteral("All"));
    // A keyset still being read holds the file's read lock, which would keep
    // other programs (the sqlite3 shell adding a test mode) from writing; each
    // source reads its keys to the end while the program is idle.
    for (store::DataSource* source : {Headwords, Definitions, TestWords})
        source->setBackgroundFetch(true);
    cDlg = new platform::CommonDialog;

    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(ClientArea);
    ClientArea->installEventFilter(this);

    const int top = platform::TwipsToPx(ToolbarHeightTwips);

    // The empty area shown in place of the data sheet while no vocabulary is open.
    Blank = new QLineEdit(ClientArea);
    Blank->setObjectName(QStringLiteral("Blank"));
    Blank->setEnabled(false);
    Blank->setReadOnly(true);
    Blank->setFocusPolicy(Qt::NoFocus);
    QPalette workspace = Blank->palette();
    const QColor appWorkspace = workspace.color(QPalette::Active, QPalette::Dark);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        workspace.setColor(group, QPalette::Base, appWorkspace);
        workspace.setColor(group, QPalette::Window, appWorkspace);
    }
    Blank->setPalette(workspace);
    Blank->move(0, top);

    Grid = new VocabGrid(ClientArea);
    Grid->move(0, top);

    Toolbar1 = new QToolBar(ClientArea);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);

    Frame1 = new QFrame(ClientArea);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::HLine);
    Frame1->setFrameShadow(QFrame::Sunken);

    buildMenus();
    buildToolbar();
    buildSpeech();
    buildHistory();
    placeToolbar();

    // As designed: no vocabulary, nothing but the always-present commands.
    ShowVocabState(true);
    ContextUpdate();
}

frmVocab::~frmVocab()
{
    // The history's steps go before the data sources they were made over.
    if (History)
        History->disconnect(this);
    delete History;
    History = nullptr;
    delete cDlg;
}

// ------------------------------------------------------------ load / unload

void frmVocab::Form_Load(const QString& commandLine)
{
    using namespace SettingKeys;
    AppValues& app = App();

    platform::SetHelpFile(modReg::ProgramDir()
                          + QStringLiteral("Quillon.hlp"));

    FirstActivation = true;

    Blank->move(Blank->x(), Grid->y());
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    for (int i = 1; i <= 4; ++i) {
        QAction* item = mnuVocabRecent[i];
        const QString tag = GetSetting(RecentKey(i), QString());
        item->setData(tag);
        if (!tag.isEmpty()) {
            item->setVisible(true);
            mnuSep01->setVisible(true);
            item->setText(QStringLiteral("&%1 ").arg(i) + platform::LiteralCaption(modVocab::FileTitle(tag)));
        } else {
            item->setVisible(false);
        }
    }

    wantedOuterWidth_ = ReadNumberSetting(MainWidth, DefaultMainWidth);
    wantedOuterHeight_ = ReadNumberSetting(MainHeight, DefaultMainHeight);
    geometryPending_ = true;
    applyOuterGeometry();

    mnuViewToolbar->setChecked(true);
    if (!IsYes(GetSetting(Toolbar, DefaultToolbar)))
        mnuViewToolbar_Click();

    app.StartUpOpen = ReadInt16Setting(StartUpOpen, DefaultStartUpOpen);
    if (app.StartUpOpen != 0) {
        VocabPath = GetSetting(StartupDB, QString());
        if (VocabPath.isEmpty() && app.StartUpOpen == 2)
            app.StartUpOpen = 1;
    }

    app.StartupForm = ReadInt16Setting(StartupForm, DefaultStartupForm);

    ParseCommandLine(commandLine);

    app.SwapYZ = ReadInt16Setting(SwapYZ, DefaultSwapYZ);
    app.TildeSubstChar = GetSetting(TildeSubstChar, QString());
    app.TildeSubst = ReadInt16Setting(TildeSubst, DefaultTildeSubst);
    app.EntryForm = ReadInt16Setting(EntryForm, DefaultEntryForm);

    if (!VocabPath.isEmpty()) {
        platform::WaitCursor wait;
        if (OpenVocabulary(VocabPath)) {
            DataRefresh();
            ShowVocabState(false);
        } else {
            VocabPath.clear();
        }
    }

    ContextUpdate();
}

void frmVocab::ParseCommandLine(const QString& commandLine)
{
    const CommandLine::Parsed p = CommandLine::Parse(commandLine);
    if (!p.ok) {
        platform::MsgBox(CommandLine::UsageText(), platform::vbExclamation);
        return;
    }
    if (p.addFlag)
        App().StartupForm = 1;
    else if (p.testFlag)
        App().StartupForm = 2;
    // The current vocabulary path is a full path: it is saved as StartupDB
    // and in the recent list, and must still name the file from elsewhere.
    if (p.hasFileName)
        VocabPath = QDir::cleanPath(QDir::current().absoluteFilePath(p.fileName));
}

void frmVocab::Form_Activate()
{
    if (!FirstActivation || inFirstActivation_)
        return;
    inFirstActivation_ = true;
    // Under a window manager the frame is known only now.
    if (geometryPending_) {
        applyOuterGeometry();
        geometryPending_ = false;
    }

    if (frmSplash* splash = frmSplash::instance())
        splash->hide();
    // A start form that cannot be used is skipped without a word: a file
    // that cannot be written has said so at opening.
    if (App().StartupForm == 1 && mnuEntryAdd->isEnabled() && !Headwords->isReadOnly())
        modVocab::ShowEntryForm(*this, QVariant(), 0);
    else if (App().StartupForm == 2 && mnuTest->menuAction()->isVisible())
        StartTest(QStringLiteral("All"));

    FirstActivation = false;
    inFirstActivation_ = false;
}

void frmVocab::Form_Unload()
{
    using namespace SettingKeys;
    // One commit of the settings file: a kill in the middle of the exit
    // leaves the settings of the last run or of this one, never a mix.
    SettingValues values;
    for (int i = 1; i <= 4; ++i)
        values.append({RecentKey(i), mnuVocabRecent[i]->data().toString()});
    values.append({Toolbar, YesNo(mnuViewToolbar->isChecked())});
    // A pixel is 15 twips: a size the window still has as it was read is
    // written back as read, so an untouched window keeps 8508 rather than
    // drifting to the nearest whole pixel, 8505.
    auto asSaved = [](double wanted, int twips) {
        return platform::TwipsToPxF(wanted) == platform::TwipsToPx(twips) ? qRound64(wanted) : qint64(twips);
    };
    values.append({MainWidth, QString::number(asSaved(wantedOuterWidth_, outerWidthTwips()))});
    values.append({MainHeight, QString::number(asSaved(wantedOuterHeight_, outerHeightTwips()))});
    if (App().StartUpOpen == 1)
        values.append({StartupDB, VocabPath});
    SaveSettings(values);

    // Every other window goes too, without asking, and so the program ends.
    platform::UnloadAll(this);
    const QWidgetList others = QApplication::topLevelWidgets();
    for (QWidget* w : others)
        if (w != this && w->isVisible() && !w->inherits("QMenu"))
            w->close();
}

bool frmVocab::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ClientArea && e->type() == QEvent::Resize) {
        placeToolbar();
        Form_Resize();
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmVocab::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!e->spontaneous() && geometryPending_)
        applyOuterGeometry();
}

void frmVocab::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange)
        rememberNormalFrame();
}

void frmVocab::closeEvent(QCloseEvent* e)
{
    if (!unloading_) {
        // A text still in a cell editor is stored before the exit; one the
        // file refuses keeps the program open with the text in its editor.
        if (!FinishCellEdit()) {
            e->ignore();
            return;
        }
        unloading_ = true;
        Form_Unload();
    }
    QMainWindow::closeEvent(e);
    e->accept();
}

void frmVocab::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    rememberNormalFrame();
}

void frmVocab::moveEvent(QMoveEvent* e)
{
    QMainWindow::moveEvent(e);
    // The window manager tells the frame with a move of the inner window.
    rememberNormalFrame();
}

bool frmVocab::event(QEvent* e)
{
    const bool result = QMainWindow::event(e);
    // The start form may wait in a modal window: it runs after the activation
    // has been handled, not inside it.
    if (e->type() == QEvent::WindowActivate && FirstActivation)
        QMetaObject::invokeMethod(this, &frmVocab::Form_Activate, Qt::QueuedConnection);
    return result;
}

// ------------------------------------------------------------ state

void frmVocab::ContextUpdate()
{
    const bool open = !VocabPath.isEmpty();
    bool hasEntries = false;
    if (open) {
        const store::Recordset* rs = Vocabulary->recordset();
        hasEntries = rs && (!rs->isEOF() || rs->RecordCount() > 0);
    }

    mnuVocabStats->setVisible(open);
    mnuVocProgress->setVisible(open);
    mnuVocSettings->setVisible(open);
    mnuSep03->setVisible(open);
    mnuVocImport->setVisible(open);
    mnuVocExport->setVisible(hasEntries);
    mnuVocPrint->setVisible(hasEntries);
    mnuSep0->setVisible(open);
    mnuEntry->menuAction()->setVisible(open);
    for (const char* key : {"add", "edit", "find", "test"})
        toolbarButton(QString::fromLatin1(key))->setVisible(open);

    mnuEntryAdd->setEnabled(open);
    mnuEntryEdit->setEnabled(hasEntries);
    mnuEntryFind->setEnabled(hasEntries);
    for (const char* key : {"edit", "find", "test"})
        toolbarButton(QString::fromLatin1(key))->setEnabled(hasEntries);

    mnuViewRefresh->setVisible(open);
    mnuViewRefresh->setEnabled(hasEntries);
    mnuTest->menuAction()->setVisible(hasEntries);

    if (!open) {
        removeSeparator(QStringLiteral("findsep"));
        removeSeparator(QStringLiteral("testsep"));
        removeSeparator(QStringLiteral("redosep"));
    } else {
        insertSeparator(QStringLiteral("findsep"), QStringLiteral("find"));
        insertSeparator(QStringLiteral("testsep"), QStringLiteral("test"));
        // Undo and Redo are a group of their own, apart from Options and Help.
        insertSeparator(QStringLiteral("redosep"), QStringLiteral("redo"));
    }

    SpeakUpdate();
    updateUndoState();

    if (!mnuTest->menuAction()->isVisible())
        return;
    for (QAction* item : std::as_const(mnuTestMode))
        item->setEnabled(modVocab::ModeHasRows(*TestWords, item->data().toString()));
}

void frmVocab::ShowVocabState(bool NoVocabulary)
{
    Blank->setVisible(NoVocabulary);
    Grid->setVisible(!NoVocabulary);
    mnuVocClose->setVisible(!NoVocabulary);
    setWindowTitle(NoVocabulary ? platform::AppTitle()
                                : modVocab::FileTitle(VocabPath) + QStringLiteral(" - ") + platform::AppTitle());
}

