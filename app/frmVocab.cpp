#include "app/frmVocab.h"

#include "app/CommandLine.h"
#include "app/VocabGrid.h"
#include "app/frmSplash.h"
#include "app/modVocab.h"
#include "entry/frmQSearch.h"
#include "app/Resources.h"
#include "platform/CommonDialog.h"
#include "platform/Cursor.h"
#include "platform/Forms.h"
#include "platform/Help.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "settings/AppValues.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "settings/modReg.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QToolBar>
#include <QWindow>

namespace {

frmVocab* g_instance = nullptr;

// The toolbar's height; the data sheet starts right below it.
constexpr int ToolbarHeightTwips = 420;

QAction* addItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {})
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty())
        a->setShortcut(key);
    return a;
}

QAction* addSeparator(QMenu* menu, const char* name)
{
    QAction* a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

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

QIcon appIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/quillon-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

frmVocab::frmVocab(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmVocab"));
    InitResources();
    g_instance = this;
    platform::RegisterForm(this);
    setWindowIcon(appIcon());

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
    placeToolbar();

    // As designed: no vocabulary, nothing but the always-present commands.
    ShowVocabState(true);
    ContextUpdate();
}

frmVocab::~frmVocab()
{
    if (g_instance == this)
        g_instance = nullptr;
    delete cDlg;
}

frmVocab* frmVocab::instance() { return g_instance; }

// ------------------------------------------------------------------ menus

void frmVocab::buildMenus()
{
    QMenuBar* bar = menuBar();

    mnuVocab = bar->addMenu(QStringLiteral("&Vocabulary"));
    mnuVocab->setObjectName(QStringLiteral("mnuVocab"));
    mnuVocNew = addItem(mnuVocab, "mnuVocNew", QStringLiteral("&New..."), QKeySequence(Qt::Key_F2));
    mnuVocOpen = addItem(mnuVocab, "mnuVocOpen", QStringLiteral("&Open..."), QKeySequence(Qt::Key_F3));
    mnuVocClose = addItem(mnuVocab, "mnuVocClose", QStringLiteral("&Close"));
    mnuSep0 = addSeparator(mnuVocab, "mnuSep0");
    mnuVocabStats = addItem(mnuVocab, "mnuVocabStats", QStringLiteral("S&tatistics"));
    mnuSep01 = addSeparator(mnuVocab, "mnuSep01");
    mnuSep01->setVisible(false);
    for (int i = 0; i <= 4; ++i) {
        QAction* a = addItem(mnuVocab, "", QString());
        a->setObjectName(QStringLiteral("mnuVocabRecent%1").arg(i));
        a->setVisible(false);
        a->setData(QString());
        mnuVocabRecent[i] = a;
        if (i > 0)
            connect(a, &QAction::triggered, this, [this, i] { mnuVocabRecent_Click(i); });
    }
    mnuSep02 = addSeparator(mnuVocab, "mnuSep02");
    mnuVocExit = addItem(mnuVocab, "mnuVocExit", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X));

    mnuEntry = bar->addMenu(QStringLiteral("&Entry"));
    mnuEntry->setObjectName(QStringLiteral("mnuEntry"));
    mnuEntryAdd = addItem(mnuEntry, "mnuEntryAdd", QStringLiteral("&Add..."), QKeySequence(Qt::Key_F5));
    mnuEntryEdit = addItem(mnuEntry, "mnuEntryEdit", QStringLiteral("&Edit..."), QKeySequence(Qt::Key_F6));
    mnuSep10 = addSeparator(mnuEntry, "mnuSep10");
    mnuEntryFind = addItem(mnuEntry, "mnuEntryFind", QStringLiteral("&Find"), QKeySequence(Qt::Key_F7));

    mnuTest = bar->addMenu(QStringLiteral("&Test"));
    mnuTest->setObjectName(QStringLiteral("mnuTest"));
    QAction* all = addItem(mnuTest, "mnuTestMode0", QStringLiteral("All..."), QKeySequence(Qt::Key_F9));
    all->setData(QStringLiteral("All"));
    connect(all, &QAction::triggered, this, [this] { mnuTestMode_Click(0); });
    mnuTestMode = {all};

    mnuView = bar->addMenu(QStringLiteral("V&iew"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuViewToolbar = addItem(mnuView, "mnuViewToolbar", QStringLiteral("&Toolbar"));
    mnuViewToolbar->setCheckable(true);
    mnuViewToolbar->setChecked(true);
    mnuViewRefresh = addItem(mnuView, "mnuViewRefresh", QStringLiteral("&Refresh"));
    mnuSep3 = addSeparator(mnuView, "mnuSep3");
    mnuViewOptions = addItem(mnuView, "mnuViewOptions", QStringLiteral("&Options..."));

    mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpTopics = addItem(mnuHelp, "mnuHelpTopics", QStringLiteral("&Help Topics"));
    mnuSep4 = addSeparator(mnuHelp, "mnuSep4");
    mnuHelpAbout = addItem(mnuHelp, "mnuHelpAbout", QStringLiteral("&About Quillon"));

    connect(mnuVocNew, &QAction::triggered, this, &frmVocab::mnuVocNew_Click);
    connect(mnuVocOpen, &QAction::triggered, this, &frmVocab::mnuVocOpen_Click);
    connect(mnuVocClose, &QAction::triggered, this, &frmVocab::mnuVocClose_Click);
    connect(mnuVocabStats, &QAction::triggered, this, &frmVocab::mnuVocabStats_Click);
    connect(mnuVocExit, &QAction::triggered, this, &frmVocab::mnuVocExit_Click);
    connect(mnuEntryAdd, &QAction::triggered, this, &frmVocab::mnuEntryAdd_Click);
    connect(mnuEntryEdit, &QAction::triggered, this, &frmVocab::mnuEntryEdit_Click);
    connect(mnuEntryFind, &QAction::triggered, this, &frmVocab::mnuEntryFind_Click);
    // The command toggles the check mark itself; Qt's own toggle on trigger
    // is undone first so the mark changes once.
    connect(mnuViewToolbar, &QAction::triggered, this, [this](bool checked) {
        mnuViewToolbar->setChecked(!checked);
        mnuViewToolbar_Click();
    });
    connect(mnuViewRefresh, &QAction::triggered, this, &frmVocab::mnuViewRefresh_Click);
    connect(mnuViewOptions, &QAction::triggered, this, &frmVocab::mnuViewOptions_Click);
    connect(mnuHelpTopics, &QAction::triggered, this, &frmVocab::mnuHelpTopics_Click);
    connect(mnuHelpAbout, &QAction::triggered, this, &frmVocab::mnuHelpAbout_Click);
}

// ---------------------------------------------------------------- toolbar

void frmVocab::buildToolbar()
{
    struct Button {
        const char* key;
        const char* tip;
    };
    static const Button buttons[] = {
        {"new", "New"},   {"open", "Open"},   {"add", "Add"},         {"edit", "Edit"},
        {"find", "Find"}, {"test", "Test"},   {"options", "Options"}, {"help", "Help"},
    };
    for (const Button& b : buttons) {
        const QString key = QString::fromLatin1(b.key);
        QAction* a = Toolbar1->addAction(QIcon(QStringLiteral(":/toolbar/%1.png").arg(key)),
                                         QString::fromLatin1(b.tip));
        a->setObjectName(key);
        a->setData(key);
        a->setToolTip(QString::fromLatin1(b.tip));
    }
    connect(Toolbar1, &QToolBar::actionTriggered, this,
            [this](QAction* a) { Toolbar1_ButtonClick(a->data().toString()); });
}

QAction* frmVocab::toolbarButton(const QString& key) const
{
    const QList<QAction*> actions = Toolbar1->actions();
    for (QAction* a : actions)
        if (a->data().toString() == key)
            return a;
    return nullptr;
}

void frmVocab::insertSeparator(const QString& key, const QString& afterKey)
{
    if (toolbarButton(key))
        return; // the key is taken: the insert fails, harmlessly
    QAction* after = toolbarButton(afterKey);
    if (!after)
        return;
    const QList<QAction*> actions = Toolbar1->actions();
    const qsizetype i = actions.indexOf(after);
    QAction* sep = i + 1 < actions.size() ? Toolbar1->insertSeparator(actions[i + 1]) : Toolbar1->addSeparator();
    sep->setObjectName(key);
    sep->setData(key);
}

void frmVocab::removeSeparator(const QString& key)
{
    if (QAction* a = toolbarButton(key)) {
        Toolbar1->removeAction(a);
        delete a;
    }
}

void frmVocab::Toolbar1_ButtonClick(const QString& key)
{
    if (key == QLatin1String("new"))
        mnuVocNew_Click();
    else if (key == QLatin1String("open"))
        mnuVocOpen_Click();
    else if (key == QLatin1String("add"))
        mnuEntryAdd_Click();
    else if (key == QLatin1String("edit"))
        mnuEntryEdit_Click();
    else if (key == QLatin1String("find"))
        mnuEntryFind_Click();
    else if (key == QLatin1String("test"))
        StartTest(QStringLiteral("All"));
    else if (key == QLatin1String("options"))
        mnuViewOptions_Click();
    else if (key == QLatin1String("help"))
        mnuHelpTopics_Click();
    else
        platform::MsgBox(QStringLiteral("This button is not implemented yet"), platform::vbCritical);
}

// ------------------------------------------------------------ load / unload

void frmVocab::Form_Load(const QString& commandLine)
{
    using namespace SettingKeys;
    AppValues& app = App();

    platform::SetHelpFile(modReg::GetAppRegValue(QStringLiteral("ProgramDir"), QString())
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
            item->setText(QStringLiteral("&%1 ").arg(i) + modVocab::FileTitle(tag));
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
    if (App().StartupForm == 1 && mnuEntryAdd->isEnabled())
        modVocab::ShowEntryForm(QVariant(), 0);
    else if (App().StartupForm == 2 && mnuTest->menuAction()->isVisible())
        StartTest(QStringLiteral("All"));

    FirstActivation = false;
    inFirstActivation_ = false;
}

void frmVocab::Form_Unload()
{
    using namespace SettingKeys;
    for (int i = 1; i <= 4; ++i)
        SaveSetting(RecentKey(i), mnuVocabRecent[i]->data().toString());
    SaveSetting(Toolbar, YesNo(mnuViewToolbar->isChecked()));
    // A pixel is 15 twips: a size the window still has as it was read is
    // written back as read, so an untouched window keeps 8508 rather than
    // drifting to the nearest whole pixel, 8505.
    auto asSaved = [](double wanted, int twips) {
        return platform::TwipsToPxF(wanted) == platform::TwipsToPx(twips) ? qRound64(wanted) : qint64(twips);
    };
    SaveSetting(MainWidth, QString::number(asSaved(wantedOuterWidth_, outerWidthTwips())));
    SaveSetting(MainHeight, QString::number(asSaved(wantedOuterHeight_, outerHeightTwips())));
    if (App().StartUpOpen == 1)
        SaveSetting(StartupDB, VocabPath);

    // Every other window goes too, without asking, and so the program ends.
    platform::UnloadAll(this);
    const QWidgetList others = QApplication::topLevelWidgets();
    for (QWidget* w : others)
        if (w != this && w->isVisible() && !w->inherits("QMenu"))
            w->close();
}

// ------------------------------------------------------------ geometry

namespace {

QMargins frameMarginsOf(const QWidget* w)
{
    const QRect outer = w->frameGeometry();
    const QRect inner = w->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

} // namespace

void frmVocab::applyOuterGeometry()
{
    const QSize outer(std::max(1, platform::TwipsToPxF(wantedOuterWidth_)),
                      std::max(1, platform::TwipsToPxF(wantedOuterHeight_)));
    const QMargins m = frameMarginsOf(this);
    resize(std::max(1, outer.width() - m.left() - m.right()),
           std::max(1, outer.height() - m.top() - m.bottom()));
    if (const QScreen* s = screen()) {
        QRect r(QPoint(0, 0), outer);
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft()); // a window's position is its frame's
    }
}

int frmVocab::outerWidthTwips() const
{
    // A minimised or maximised window is saved at its normal size, so the next
    // start opens a usable window.
    if ((isMinimized() || isMaximized()) && normalGeometry().isValid()) {
        const QMargins m = frameMarginsOf(this);
        return platform::PxToTwips(normalGeometry().width() + m.left() + m.right());
    }
    return platform::PxToTwips(frameGeometry().width());
}

int frmVocab::outerHeightTwips() const
{
    if ((isMinimized() || isMaximized()) && normalGeometry().isValid()) {
        const QMargins m = frameMarginsOf(this);
        return platform::PxToTwips(normalGeometry().height() + m.top() + m.bottom());
    }
    return platform::PxToTwips(frameGeometry().height());
}

void frmVocab::placeToolbar()
{
    const int height = platform::TwipsToPx(ToolbarHeightTwips);
    Toolbar1->setGeometry(0, 0, ClientArea->width(), height);
    Frame1->setGeometry(0, height - 2, ClientArea->width(), 2);
    Toolbar1->raise();
    Frame1->raise();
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

void frmVocab::changeEvent(QEvent* e) { QMainWindow::changeEvent(e); }

void frmVocab::closeEvent(QCloseEvent* e)
{
    if (!unloading_) {
        unloading_ = true;
        Form_Unload();
    }
    QMainWindow::closeEvent(e);
    e->accept();
}

void frmVocab::resizeEvent(QResizeEvent* e) { QMainWindow::resizeEvent(e); }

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
    } else {
        insertSeparator(QStringLiteral("findsep"), QStringLiteral("find"));
        insertSeparator(QStringLiteral("testsep"), QStringLiteral("test"));
    }

    if (!mnuTest->menuAction()->isVisible())
        return;
    for (QAction* item : std::as_const(mnuTestMode)) {
        try {
            TestWords->setRecordSource(item->data().toString());
            TestWords->Refresh();
            store::Recordset* rs = TestWords->recordset();
            rs->Requery();
            item->setEnabled(!rs->isEOF());
        } catch (const std::exception&) {
            // A mode whose query cannot run is not offered.
            item->setEnabled(false);
        }
    }
}

void frmVocab::ShowVocabState(bool NoVocabulary)
{
    Blank->setVisible(NoVocabulary);
    Grid->setVisible(!NoVocabulary);
    mnuVocClose->setVisible(!NoVocabulary);
    setWindowTitle(NoVocabulary ? platform::AppTitle()
                                : modVocab::FileTitle(VocabPath) + QStringLiteral(" - ") + platform::AppTitle());
}

// ------------------------------------------------------------ commands

void frmVocab::showNotAvailable(const QString& feature)
{
    platform::MsgBox(feature + QStringLiteral(" is not available in this version yet."), platform::vbInformation);
}

void frmVocab::mnuVocNew_Click() { NewVocabulary(); }
void frmVocab::mnuVocOpen_Click() { OpenVocabularyDialog(); }

void frmVocab::mnuVocabStats_Click()
{
    // Seam: a new statistics window each time, without waiting.
    showNotAvailable(QStringLiteral("The statistics window"));
}

void frmVocab::mnuVocExit_Click() { close(); }

void frmVocab::mnuEntryAdd_Click() { modVocab::ShowEntryForm(QVariant(), 0); }

void frmVocab::mnuEntryEdit_Click()
{
    const store::Recordset* rs = Vocabulary->recordset();
    if (!rs || rs->isEOF())
        return;
    modVocab::ShowEntryForm(rs->field(QStringLiteral("ID")), 0);
}

void frmVocab::mnuEntryFind_Click()
{
    if (Grid->isEditingCell())
        return;
    ShowQuickFind(this);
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
    // Seam: the Options dialog, without waiting.
    showNotAvailable(QStringLiteral("The Options dialog"));
}

void frmVocab::mnuHelpTopics_Click()
{
    platform::WinHelp(this, platform::HelpFile(), platform::HELP_FINDER, 0);
}

void frmVocab::mnuHelpAbout_Click()
{
    // Seam: the About box, without waiting.
    showNotAvailable(QStringLiteral("The About box"));
}

bool frmVocab::showTestWindow(const QString& mode)
{
    // Seam: set the test window's Mode to `mode`, show it modally and wait
    // until it closes; true once it has been shown.
    Q_UNUSED(mode);
    return false;
}

void frmVocab::StartTest(const QString& mode)
{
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

    const bool shown = showTestWindow(mode);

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

    if (!shown)
        showNotAvailable(QStringLiteral("The test window"));
}
