// The main window: its three states, the toolbar separators, the Test menu's
// modes, the recent-files list, opening, creating and closing vocabularies and
// every way a file can be refused. Real windows, real vocabulary files made
// from the template, boxes and file dialogs answered by the responder.

#include "app/CommandLine.h"
#include "app/VocabGrid.h"
#include "app/frmVocab.h"
#include "store/modVocab.h"
#include "platform/Cursor.h"
#include "platform/Forms.h"
#include "platform/Help.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "platform/Twips.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "settings/modReg.h"
#include "store/Engine.h"
#include "drill/frmTest.h"
#include "platform/Icons.h"
#include "testutil.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using namespace platform;

namespace {

const QString NotQuillon = QStringLiteral("Not a Quillon database.");

using testutil::loadWindow;
using testutil::Window;

// loadWindow takes a command line and not a bare path, so the path goes through FromArguments
// first, the way a program argument would.
QString quoted(const QString& path) { return CommandLine::FromArguments({path}); }

// The keys of the toolbar's visible buttons, separators included, left to right.
QStringList visibleButtons(const frmVocab* w)
{
    // The order is that of the toolbar's own action list, and the result isn't sorted, so a
    // comparison also checks where a button or separator stands.
    QStringList keys;
    const QList<QAction*> actions = w->Toolbar1->actions();
    for (QAction* a : actions)
        if (a->isVisible())
            keys << a->data().toString();
    return keys;
}

// Hidden actions are counted as well, so a result of 0 means that the action is gone from the
// toolbar and not merely invisible. Each comparison adds 0 or 1 to the sum.
int countKey(const frmVocab* w, const QString& key)
{
    int n = 0;
    const QList<QAction*> actions = w->Toolbar1->actions();
    for (QAction* a : actions)
        n += a->data().toString() == key;
    return n;
}

// A caption as a menu shows it: up to a tab (the rest goes to the shortcut
// column), each "&&" as "&", and a lone "&" (the access key's mark) hidden.
QString shownCaption(const QString& text)
{
    const QString caption = text.section(QLatin1Char('\t'), 0, 0);
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skipping the mark takes the next character as it is, whatever it may be: "A&&B..." gives
        // "A&B..." and "&1 E.mdb" gives "1 E.mdb". An "&" at the very end has nothing after it to
        // mark, so it is kept, and the bound also stops the index from running past the text.
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        out += caption.at(i);
    }
    return out;
}

// Items are numbered from 1 like the stored keys. Item 0 is left out, as it is no file of the
// list. Hidden items are skipped, so the length of the result is the number of files the user
// sees.
QStringList recentCaptions(const frmVocab* w)
{
    QStringList out;
    for (int i = 1; i <= 4; ++i)
        if (w->mnuVocabRecent[i]->isVisible())
            out << w->mnuVocabRecent[i]->text();
    return out;
}

// The result has four elements even for a short list, with hidden items included, so comparing two
// results also shows a path that was left behind in an item no longer visible.
QStringList recentTags(const frmVocab* w)
{
    QStringList out;
    for (int i = 1; i <= 4; ++i)
        out << w->mnuVocabRecent[i]->data().toString();
    return out;
}

// The tag holds the query's name just as the file stores it. The caption can't serve for this,
// since "&" and tabs are altered there for display.
QStringList modeTags(const frmVocab* w)
{
    QStringList out;
    for (QAction* a : w->mnuTestMode)
        out << a->data().toString();
    return out;
}

// The stored queries of a file other than "Vocabulary" and "All", in order.
QStringList otherModes(const QString& path)
{
    // The names come from a database object opened here on the path, not from the window, so they
    // can serve as the expected value for the window's menu. The comparison minds letter case: a
    // view named "all" would be listed.
    QStringList out;
    store::Database db = store::Database::open(path);
    for (const QString& n : db.queryDefNames())
        if (n != QLatin1String("Vocabulary") && n != QLatin1String("All"))
            out << n;
    return out;
}

// What a refused open leaves as it was.
struct Snapshot {
    // The path is kept twice, once as the window's own VocabPath and once as the data source's
    // database name, because a half-finished open could change one without the other.
    QString caption, vocabPath, dbName;
    QStringList modes, recent;
    bool testMenu;

    static Snapshot of(const frmVocab* w)
    {
        // The values must stand in the order in which the members are declared. The first three
        // are strings and the next two are string lists, so two swapped neighbours would still
        // compile.
        return {w->windowTitle(), w->VocabPath, w->Vocabulary->DatabaseName(), modeTags(w), recentTags(w),
                w->mnuTest->menuAction()->isVisible()};
    }
    // The defaulted comparison goes member by member, so a difference in a single field is enough
    // to make two snapshots unequal.
    bool operator==(const Snapshot&) const = default;
};

// The first word has two definitions and the others one, and two of the words have letters outside
// ASCII. states() takes the first n of these entries, so a data row can't ask for more than three.
const std::vector<testutil::Entry> SomeEntries = {
    {QStringLiteral("dům"), {QStringLiteral("house"), QStringLiteral("home")}},
    {QStringLiteral("kočka"), {QStringLiteral("cat")}},
    {QStringLiteral("pes"), {QStringLiteral("dog")}},
};

// Points ProgramDir at `dir` for the life of the object (empty: no value at all).
class ProgramDirOverride {
public:
    // The value is planted through the system-wide settings folder: an ini file is written below
    // `tmp`, and XDG_CONFIG_DIRS is then set to that folder alone. An ini file from an installed
    // copy in one of the usual folders is thus out of sight, which the "no value" case depends on.
    // `tmp` has to outlive the object.
    ProgramDirOverride(const QTemporaryDir& tmp, const QString& programDir)
        : old_(qgetenv("XDG_CONFIG_DIRS"))
    {
        const QString etc = tmp.filePath(QStringLiteral("etc-xdg"));
        QDir().mkpath(etc + QStringLiteral("/Morvane Software"));
        QFile f(etc + QStringLiteral("/Morvane Software/Quillon.ini"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write("[General]\n");
        // An empty directory leaves the key out altogether instead of storing an empty text, so a
        // reader gets its own default.
        if (!programDir.isEmpty())
            f.write("ProgramDir=\"" + programDir.toUtf8() + "\"\n");
        f.close();
        qputenv("XDG_CONFIG_DIRS", etc.toUtf8());
    }
    // If the variable was not set before, it comes back as an empty one, which the XDG rules treat
    // as if it were unset.
    ~ProgramDirOverride() { qputenv("XDG_CONFIG_DIRS", old_); }

private:
    QByteArray old_;
};

} // namespace

class TestApp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so no recent
    // file or last folder saved by one case reaches the next. Tests that need settings save them
    // in their own body, after this has run.
    void init() { testutil::clearSettings(); }

    void fileTitle_data();
    void fileTitle();
    void menusAndToolbar();
    void states_data();
    void states();
    void separatorsOnceEach();
    void shortcutsFollowState();
    void modeItems();
    void namesShownAsTheyAre();
    void manyModesScroll();
    void recentSequence();
    void deletedRecentFile_data();
    void deletedRecentFile();
    void openDialogComesBack();
    void dialogsStartWhereTheUserWorks();
    void badFiles_data();
    void badFiles();
    void secondVocabularyReplacesFirst();
    void closeKeepsRecentList();
    void newVocabularyOverExistingFile();
    void newVocabularyOverOpenVocabulary();
    void newVocabularyWithoutTemplate_data();
    void newVocabularyWithoutTemplate();
    void toolbarButtons();
    void everyWindowCarriesTheApplicationIcon();
    void keysWhileACellIsEdited();
    void editOfEntryDeletedElsewhere();
    void startTestRestoresWindowStates();
};

// ------------------------------------------------------------ FileTitle

void TestApp::fileTitle_data()
{
    // The title is what follows the last separator of either kind, so a path that ends in a
    // separator has an empty title and not the name of its last folder.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("backslashes") << QStringLiteral("C:\\Words\\french.mdb") << QStringLiteral("french.mdb");
    QTest::newRow("slashes") << QStringLiteral("/home/me/french.mdb") << QStringLiteral("french.mdb");
    QTest::newRow("mixed, last wins") << QStringLiteral("C:\\a/b\\c.mdb") << QStringLiteral("c.mdb");
    QTest::newRow("no separator") << QStringLiteral("french.mdb") << QStringLiteral("french.mdb");
    QTest::newRow("ends with backslash") << QStringLiteral("C:\\Words\\") << QString();
    QTest::newRow("ends with slash") << QStringLiteral("/home/me/") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("blanks kept") << QStringLiteral("/my words/fr ench.mdb") << QStringLiteral("fr ench.mdb");
}

// FileTitle is tried as plain text work: none of these paths has to exist, and those with a drive
// letter are taken on every platform.
void TestApp::fileTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(modVocab::FileTitle(path), title);
}

// ------------------------------------------------------------ layout

void TestApp::menusAndToolbar()
{
    ResponderGuard r;
    // With no command line the window comes up without a vocabulary. The captions, keys and
    // positions below are therefore those of the bare window.
    Window w = loadWindow();

    // An empty `key` is an expectation too: the item is compared with an empty key sequence, so a
    // shortcut that turns up where none is listed fails the test.
    struct Item {
        QAction* action;
        const char* caption;
        QKeySequence key;
    };
    // mnuTestMode[0] can be indexed although no vocabulary is open, because the "All" item belongs
    // to the window from the start. The other modes come with a file.
    const Item items[] = {
        {w->mnuVocab->menuAction(), "&Vocabulary", {}},
        {w->mnuVocNew, "&New...", QKeySequence(Qt::Key_F2)},
        {w->mnuVocOpen, "&Open...", QKeySequence(Qt::Key_F3)},
        {w->mnuVocClose, "&Close", {}},
        {w->mnuVocabStats, "S&tatistics", {}},
        {w->mnuVocProgress, "Pro&gress...", {}},
        {w->mnuVocSettings, "Vocabulary &Settings...", {}},
        {w->mnuVocImport, "&Import...", {}},
        {w->mnuVocExport, "&Export...", {}},
        {w->mnuVocPrint, "&Print...", {}},
        {w->mnuVocExit, "E&xit", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {w->mnuEntry->menuAction(), "&Entry", {}},
        {w->mnuEntryAdd, "&Add...", QKeySequence(Qt::Key_F5)},
        {w->mnuEntryEdit, "&Edit...", QKeySequence(Qt::Key_F6)},
        {w->mnuEntryFind, "&Find", QKeySequence(Qt::Key_F7)},
        {w->mnuTest->menuAction(), "&Test", {}},
        {w->mnuTestMode[0], "All...", QKeySequence(Qt::Key_F9)},
        {w->mnuView->menuAction(), "V&iew", {}},
        {w->mnuViewToolbar, "&Toolbar", {}},
        {w->mnuViewRefresh, "&Refresh", {}},
        {w->mnuViewOptions, "&Options...", {}},
        {w->mnuHelp->menuAction(), "&Help", {}},
        {w->mnuHelpTopics, "&Help Topics", {}},
        {w->mnuHelpAbout, "&About Quillon", {}},
    };
    for (const Item& it : items) {
        QCOMPARE(it.action->text(), QString::fromUtf8(it.caption));
        QCOMPARE(it.action->shortcut(), it.key);
    }
    QVERIFY(w->mnuViewToolbar->isCheckable());
    for (QAction* sep : {w->mnuSep0, w->mnuSep01, w->mnuSep02, w->mnuSep03, w->mnuSep10, w->mnuSep3, w->mnuSep4})
        QVERIFY(sep->isSeparator());

    // The menu bar in its written order, the Vocabulary menu's items too.
    QStringList bar;
    for (QAction* a : w->menuBar()->actions())
        bar << a->text();
    QCOMPARE(bar, (QStringList{"&Vocabulary", "&Entry", "&Test", "V&iew", "&Help"}));
    const QList<QAction*> vocab = w->mnuVocab->actions();
    // The placeholder item 0 stands directly after the separator, so the files of the list, items
    // 1 to 4, are drawn below it.
    QCOMPARE(vocab.indexOf(w->mnuSep01) + 1, vocab.indexOf(w->mnuVocabRecent[0]));
    // Import, Export and Print: a group of their own just above Exit's separator.
    QCOMPARE(vocab.mid(vocab.indexOf(w->mnuVocabRecent[4]) + 1, 5),
             (QList<QAction*>{w->mnuSep03, w->mnuVocImport, w->mnuVocExport, w->mnuVocPrint, w->mnuSep02}));
    QCOMPARE(vocab.last(), w->mnuVocExit);

    // Eight buttons by key, each with its tooltip and a 16 x 16 picture.
    const QStringList keys{"new", "open", "add", "edit", "find", "test", "undo", "redo", "options", "help"};
    const QStringList tips{"New", "Open", "Add", "Edit", "Find", "Test", "Undo", "Redo", "Options", "Help"};
    // The list takes in hidden actions, so the comparison below also shows that "findsep" and
    // "testsep" do not exist in the toolbar yet. They are put in once a vocabulary is open and not
    // just made visible.
    QStringList allKeys;
    for (QAction* a : w->Toolbar1->actions())
        allKeys << a->data().toString();
    // Beyond the written eight: Speak, last (hidden with no vocabulary open).
    QCOMPARE(allKeys, keys + QStringList{"speak"});
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QAction* a = w->toolbarButton(keys[i]);
        QVERIFY(a);
        QCOMPARE(a->toolTip(), tips[i]);
        // A picture that could not be loaded gives a null pixmap, while the action itself would
        // look fine in the other checks.
        QVERIFY(!a->icon().pixmap(16, 16).isNull());
    }
    QCOMPARE(w->Toolbar1->iconSize(), QSize(16, 16));
    // At 96 dots to the inch a pixel is 15 twips, so 420 twips come to 28 pixels. The sheet and
    // the blank area both start at that same height, directly under the toolbar.
    QCOMPARE(w->Toolbar1->height(), TwipsToPx(420));
    QCOMPARE(w->Grid->y(), TwipsToPx(420));
    QCOMPARE(w->Blank->y(), w->Grid->y());
    QVERIFY(!w->Blank->isEnabled());
    QVERIFY(r->unexpected().isEmpty());
}

void TestApp::states_data()
{
    // The item lists are sorted here because states() sorts what it finds, so menu order plays no
    // part in them. The button lists are not sorted: there the order from left to right is part of
    // the expectation.
    QTest::addColumn<int>("entries");   // -1: no vocabulary
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("visible");   // items that show
    QTest::addColumn<QStringList>("enabled");   // of those, the ones enabled
    QTest::addColumn<QStringList>("buttons");

    const QStringList always{"mnuVocNew", "mnuVocOpen", "mnuSep02", "mnuVocExit", "mnuViewToolbar",
                             "mnuSep3", "mnuViewOptions", "mnuHelpTopics", "mnuSep4", "mnuHelpAbout"};
    // These join the constant items as soon as a vocabulary is open, even one without entries.
    // "mnuEntry" is the menu itself, which states() adds by its object name.
    const QStringList open{"mnuVocClose", "mnuSep0", "mnuVocabStats", "mnuVocProgress", "mnuVocSettings", "mnuEntry",
                           "mnuEntryAdd",
                           "mnuEntryEdit", "mnuSep10", "mnuEntryFind", "mnuViewRefresh", "mnuSep03",
                           "mnuVocImport", "mnuSep11", "mnuEntryUndo", "mnuEntryRedo"};
    QStringList visibleOpen = always + open;
    visibleOpen.sort();
    // The Test menu, Export and Print need at least one entry and are hidden, not greyed, until
    // there is one.
    QStringList visibleEntries = visibleOpen + QStringList{"mnuTest", "mnuVocExport", "mnuVocPrint"};
    visibleEntries.sort();
    // Add and Import stay enabled in an empty vocabulary, as they are the ways to get a first
    // entry. What needs an existing entry, or a step to take back, shows but is disabled.
    QStringList enabledEmpty = visibleOpen;
    for (const char* off : {"mnuEntryEdit", "mnuEntryFind", "mnuViewRefresh", "mnuEntryUndo", "mnuEntryRedo"})
        enabledEmpty.removeAll(QString::fromLatin1(off));
    // Nothing to undo yet.
    QStringList enabledEntries = visibleEntries;
    enabledEntries.removeAll(QStringLiteral("mnuEntryUndo"));
    enabledEntries.removeAll(QStringLiteral("mnuEntryRedo"));
    QStringList alwaysSorted = always;
    alwaysSorted.sort();

    // The same list is given twice: without a vocabulary, whatever shows is also enabled.
    QTest::newRow("no vocabulary") << -1 << QStringLiteral("Quillon") << alwaysSorted << alwaysSorted
                                   << QStringList{"new", "open", "options", "help"};
    // An empty vocabulary has the same buttons as a filled one. The difference lies in whether
    // Edit, Find and Test are enabled, and states() checks that apart from this list.
    QTest::newRow("empty vocabulary") << 0 << QStringLiteral("french.mdb - Quillon") << visibleOpen << enabledEmpty
                                      << QStringList{"new", "open", "add", "edit", "find", "findsep", "test",
                                                     "testsep", "undo", "redo", "redosep", "options", "help", "speak"};
    QTest::newRow("with entries") << 3 << QStringLiteral("french.mdb - Quillon") << visibleEntries << enabledEntries
                                  << QStringList{"new", "open", "add", "edit", "find", "findsep", "test",
                                                 "testsep", "undo", "redo", "redosep", "options", "help", "speak"};
}

void TestApp::states()
{
    QFETCH(int, entries);
    QFETCH(QString, caption);
    QFETCH(QStringList, visible);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, buttons);

    QTemporaryDir dir;
    ResponderGuard r;
    QString cmd;
    if (entries >= 0) {
        // The first `entries` items are copied, so 0 makes a real vocabulary file with nothing in
        // it. That is a different case from -1, where no file is made and the command line stays
        // empty.
        std::vector<testutil::Entry> list(SomeEntries.begin(), SomeEntries.begin() + entries);
        cmd = quoted(testutil::makeVocabulary(dir, QStringLiteral("french.mdb"), list));
    }
    Window w = loadWindow(cmd);
    // The window must really be shown, because isVisible() of Blank and Grid is false as long as
    // the window around them is hidden.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    QCOMPARE(w->windowTitle(), caption);
    // Every named item of the menus, and the menus themselves by their menu action.
    QList<QAction*> named;
    // Recent files, test modes and the separator above the recent list are left out, since they
    // depend on the settings and on the file and not on the three states alone.
    for (QMenu* m : {w->mnuVocab, w->mnuEntry, w->mnuTest, w->mnuView, w->mnuHelp}) {
        for (QAction* a : m->actions())
            if (a->objectName().startsWith(QLatin1String("mnu")) && !a->objectName().startsWith(QLatin1String("mnuVocabRecent"))
                && !a->objectName().startsWith(QLatin1String("mnuTestMode")) && a != w->mnuSep01)
                named << a;
    }
    QStringList shown, usable;
    for (QAction* a : named) {
        // An action doesn't know that its menu is hidden: Add still calls itself visible while the
        // Entry menu is out of the menu bar. So an item counts as shown only if the menu that
        // holds it shows too.
        const QMenu* menu = qobject_cast<QMenu*>(a->parent());
        if (a->isVisible() && menu && menu->menuAction()->isVisible()) {
            shown << a->objectName();
            if (a->isEnabled())
                usable << a->objectName();
        }
    }
    // Entry and Test are the menus that come and go as a whole, so only these two are named in the
    // expected lists. A menu that shows is entered as usable as well.
    for (QMenu* m : {w->mnuEntry, w->mnuTest})
        if (m->menuAction()->isVisible()) {
            shown << m->objectName();
            usable << m->objectName();
        }
    shown.sort();
    usable.sort();
    QCOMPARE(shown, visible);
    QCOMPARE(usable, enabled);

    QCOMPARE(visibleButtons(w.get()), buttons);
    // Both -1 and 0 entries expect false here, so this also covers the buttons that are hidden
    // while no vocabulary is open.
    for (const char* key : {"edit", "find", "test"})
        QCOMPARE(w->toolbarButton(QString::fromLatin1(key))->isEnabled(), entries > 0);
    QCOMPARE(w->Blank->isVisible(), entries < 0);
    QCOMPARE(w->Grid->isVisible(), entries >= 0);
    if (entries > 0)
        QVERIFY(w->mnuTestMode[0]->isEnabled());
    QVERIFY(r->msgBoxes().isEmpty());
    QVERIFY(r->unexpected().isEmpty());
}

void TestApp::separatorsOnceEach()
{
    QTemporaryDir dir;
    ResponderGuard r;
    Window w = loadWindow(quoted(testutil::makeVocabulary(dir, QStringLiteral("a.mdb"), SomeEntries)));
    // Opening the file has already brought the separators in. The two further updates must find
    // them present and not insert them a second time.
    w->ContextUpdate();
    w->ContextUpdate();
    QCOMPARE(countKey(w.get(), QStringLiteral("findsep")), 1);
    QCOMPARE(countKey(w.get(), QStringLiteral("testsep")), 1);
    const QList<QAction*> actions = w->Toolbar1->actions();
    // A difference of exactly one means that the separator comes directly after its button, with
    // not even a hidden action in between.
    QCOMPARE(actions.indexOf(w->toolbarButton(QStringLiteral("findsep"))),
             actions.indexOf(w->toolbarButton(QStringLiteral("find"))) + 1);
    QCOMPARE(actions.indexOf(w->toolbarButton(QStringLiteral("testsep"))),
             actions.indexOf(w->toolbarButton(QStringLiteral("test"))) + 1);
    QVERIFY(w->toolbarButton(QStringLiteral("findsep"))->isSeparator());

    w->mnuVocClose->trigger();
    w->ContextUpdate();
    // countKey sees hidden actions too, so these zeros show that closing takes the separators out
    // of the toolbar.
    QCOMPARE(countKey(w.get(), QStringLiteral("findsep")), 0);
    QCOMPARE(countKey(w.get(), QStringLiteral("testsep")), 0);
}

// The function keys reach the commands only while their menus offer them.
void TestApp::shortcutsFollowState()
{
    QTemporaryDir dir;
    ResponderGuard r;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("a.mdb"), SomeEntries);
    Window w = loadWindow(quoted(path));
    w->show();
    // Shortcuts are handed out only in the active window, so being exposed on the screen isn't
    // enough here.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTest::qWait(20);
    r->clear();

    // F9 starts a test of "All".
    QString testedMode;
    // The answer has to be queued before the key is sent: the test window is modal, so keyClick
    // does not return until that window is gone. The function reads the mode while the window is
    // alive and then clicks its Finish button to end it.
    r->queueModal([&](QWidget* test) {
        testedMode = qobject_cast<frmTest*>(test)->Mode;
        QTest::mouseClick(test->findChild<QPushButton*>(QStringLiteral("cmdFinish")), Qt::LeftButton);
    });
    QTest::keyClick(w.get(), Qt::Key_F9);
    QCOMPARE(testedMode, QStringLiteral("All"));
    QVERIFY(r->unexpected().isEmpty());
    // The main window has the keyboard back once the test window is gone.
    QTRY_VERIFY(w->isActiveWindow());

    // With the vocabulary closed, the hidden Test menu's F9 and the disabled
    // Edit and Find do nothing.
    w->mnuVocClose->trigger();
    QTest::keyClick(w.get(), Qt::Key_F9);
    QTest::keyClick(w.get(), Qt::Key_F6);
    QTest::keyClick(w.get(), Qt::Key_F7);
    QCOMPARE(r->msgBoxes().size(), 0);
    // The one modal window counted is the test that F9 started earlier, since the records were not
    // cleared in between. A second one would mean that a key had got through.
    QCOMPARE(r->modals().size(), 1);
    QCOMPARE(w->windowTitle(), QStringLiteral("Quillon"));

    // F3 is the Open command: its dialog comes up.
    r->queueFileCancel();
    QTest::keyClick(w.get(), Qt::Key_F3);
    QCOMPARE(r->fileDialogs().size(), 1);
    QCOMPARE(r->fileDialogs()[0].title, QStringLiteral("Open Vocabulary"));
    // The records keep adding up, so the dialog for F2 is number 1 in the list, after the one for
    // F3 at number 0.
    r->queueFileCancel();
    QTest::keyClick(w.get(), Qt::Key_F2);
    QCOMPARE(r->fileDialogs().size(), 2);
    QCOMPARE(r->fileDialogs()[1].title, QStringLiteral("Create New Vocabulary"));
}

void TestApp::modeItems()
{
    QTemporaryDir dir;
    ResponderGuard r;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("a.mdb"), SomeEntries);
    // A mode added from outside that returns no rows, and one whose name has a blank.
    testutil::execSql(path, QStringLiteral("CREATE VIEW \"Nothing Yet\" AS SELECT * FROM Headwords WHERE 0;"
                                           "CREATE VIEW Everything AS SELECT * FROM Headwords;"));
    const QStringList others = otherModes(path);
    QVERIFY(others.contains(QStringLiteral("Nothing Yet")));
    QVERIFY(!others.contains(QStringLiteral("Vocabulary")));

    Window w = loadWindow(quoted(path));
    // "All" is put first whatever its place in the file, and the other queries follow in the
    // file's order.
    QCOMPARE(modeTags(w.get()), QStringList{"All"} + others);
    for (qsizetype i = 0; i < w->mnuTestMode.size(); ++i) {
        QAction* item = w->mnuTestMode[i];
        QCOMPARE(shownCaption(item->text()), item->data().toString() + QStringLiteral("..."));
        // Only item 0 has a shortcut, F9. The two sides are equal when the shortcut is present for
        // i = 0 and empty for the rest.
        QCOMPARE(item->shortcut().isEmpty(), i != 0);
        QVERIFY(w->mnuTest->actions().contains(item));
    }
    // The positions are looked up by tag, because where the added views come in the menu is
    // decided by the file's order of names.
    const qsizetype nothing = modeTags(w.get()).indexOf(QStringLiteral("Nothing Yet"));
    const qsizetype everything = modeTags(w.get()).indexOf(QStringLiteral("Everything"));
    QVERIFY(!w->mnuTestMode[nothing]->isEnabled());
    QVERIFY(w->mnuTestMode[everything]->isEnabled());
    QVERIFY(w->mnuTestMode[0]->isEnabled());
    // TestWords is left on the last mode's query.
    QCOMPARE(w->TestWords->RecordSource(), modeTags(w.get()).last());

    // Another vocabulary brings its own modes; the extra ones go.
    const QString plain = testutil::makeVocabulary(dir, QStringLiteral("b.mdb"), SomeEntries);
    r->queueFile(plain);
    w->mnuVocOpen->trigger();
    QCOMPARE(modeTags(w.get()), QStringList{"All"} + otherModes(plain));
    // Equal sizes show that the first file's items were taken out of the menu itself and not just
    // out of the mnuTestMode list.
    QCOMPARE(w->mnuTest->actions().size(), w->mnuTestMode.size());
}

// A mode's name and a file's name in a menu caption: an "&" is not an access
// key and a tab does not split the caption; the recent file keeps its "&1".
void TestApp::namesShownAsTheyAre()
{
    QTemporaryDir dir;
    ResponderGuard r;
    // The name holds an "&", blanks and a tab, so this one path exercises the command line, the
    // recent list and the menu caption together.
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("Tom & Jerry\tcartoons.mdb"), SomeEntries);
    testutil::execSql(path, QStringLiteral("CREATE VIEW \"A&B\" AS SELECT * FROM \"All\";"
                                           "CREATE VIEW \"&Kitchen\tcooking\" AS SELECT * FROM \"All\";"));
    Window w = loadWindow(quoted(path));
    QStringList shown;
    for (QAction* item : std::as_const(w->mnuTestMode))
        if (item->data().toString() != u"All")
            shown << shownCaption(item->text());
    // In the caption the "&" is doubled and the tab becomes a blank, so shownCaption gives the
    // name back with only the tab changed. The tags checked below still have the tab, as the query
    // can be found only by its exact name.
    QVERIFY2(shown.contains(QStringLiteral("A&B...")), qPrintable(shown.join(u'|')));
    QVERIFY2(shown.contains(QStringLiteral("&Kitchen cooking...")), qPrintable(shown.join(u'|')));
    const QStringList tags = modeTags(w.get());
    QVERIFY(tags.contains(QStringLiteral("A&B")));
    QVERIFY(tags.contains(QStringLiteral("&Kitchen\tcooking")));
    // mnemonic() gives an empty sequence for a caption without an access key. An undoubled "&" in
    // "A&B..." would come out as Alt+B.
    for (QAction* item : std::as_const(w->mnuTestMode))
        if (item->data().toString() != u"All")
            QVERIFY2(QKeySequence::mnemonic(item->text()).isEmpty(), qPrintable(item->text()));

    QAction* recent = w->mnuVocabRecent[1];
    QCOMPARE(shownCaption(recent->text()), QStringLiteral("1 Tom & Jerry cartoons.mdb"));
    // The "&" before the number is the one single mark in this caption. The file name's own "&" is
    // doubled, so the access key is Alt+1 and not one taken from the name.
    QCOMPARE(QKeySequence::mnemonic(recent->text()), QKeySequence(Qt::ALT | Qt::Key_1));
    QCOMPARE(recent->data().toString(), path);
}

// With a thousand modes the Test menu stays one column on the screen and
// scrolls, so the last mode can be reached.
void TestApp::manyModesScroll()
{
    QTemporaryDir dir;
    ResponderGuard r;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("modes.mdb"), SomeEntries);
    // One transaction around the thousand statements makes them a single commit. Otherwise SQLite
    // would commit each CREATE VIEW to the disk by itself, which is far slower.
    QString sql = QStringLiteral("BEGIN;");
    // The number is padded to four digits, from "Mode 0001" to "Mode 1000", so the order of the
    // names as text is also their order as numbers.
    for (int i = 1; i <= 1000; ++i)
        sql += QStringLiteral("CREATE VIEW \"Mode %1\" AS SELECT * FROM \"All\";").arg(i, 4, 10, QLatin1Char('0'));
    testutil::execSql(path, sql + QStringLiteral("COMMIT;"));
    Window w = loadWindow(quoted(path));
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QVERIFY(w->mnuTestMode.size() > 1000);

    const QRect screen = w->screen()->availableGeometry();
    // popup() returns at once, while exec() would block here until the menu closed. It is placed
    // at the top left corner so that the whole height of the screen is available to it.
    w->mnuTest->popup(screen.topLeft());
    QVERIFY(QTest::qWaitForWindowExposed(w->mnuTest));
    QVERIFY2(w->mnuTest->height() <= screen.height(), qPrintable(QString::number(w->mnuTest->height())));
    // A menu that broke into columns could fit the height and still pass the check above, but it
    // would grow wide. The limit of half the screen rules that out.
    QVERIFY2(w->mnuTest->width() < screen.width() / 2, qPrintable(QString::number(w->mnuTest->width())));
    QAction* last = w->mnuTestMode.last();
    // End makes the last item the active one and must scroll the menu to it. Without scrolling the
    // item's rectangle would lie below the menu's own, and the check that one contains the other
    // would fail.
    QTest::keyClick(w->mnuTest, Qt::Key_End);
    QCOMPARE(w->mnuTest->activeAction(), last);
    QVERIFY(w->mnuTest->rect().contains(w->mnuTest->actionGeometry(last)));
    w->mnuTest->hide();
}

// ------------------------------------------------------------ recent files

void TestApp::recentSequence()
{
    QTemporaryDir dir;
    ResponderGuard r;
    Window w = loadWindow();
    QVERIFY(!w->mnuSep01->isVisible());
    // Five files go into a list of four: after A to D the list is D, C, B, A, and E pushes A out
    // at the bottom.
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        r->queueFile(testutil::makeVocabulary(dir, QString::fromLatin1(name) + QStringLiteral(".mdb")));
        w->mnuVocOpen->trigger();
    }
    QVERIFY(w->mnuSep01->isVisible());
    QCOMPARE(recentCaptions(w.get()), (QStringList{"&1 E.mdb", "&2 D.mdb", "&3 C.mdb", "&4 B.mdb"}));
    QCOMPARE(recentTags(w.get()), (QStringList{dir.filePath("E.mdb"), dir.filePath("D.mdb"),
                                               dir.filePath("C.mdb"), dir.filePath("B.mdb")}));

    // C stands third at this point. It moves to the top, and E and D each go down one place, while
    // B below it stays where it was.
    r->queueFile(dir.filePath(QStringLiteral("C.mdb")));
    w->mnuVocOpen->trigger();
    QCOMPARE(recentCaptions(w.get()), (QStringList{"&1 C.mdb", "&2 E.mdb", "&3 D.mdb", "&4 B.mdb"}));

    // The list ignores letter case: c takes C's place at the top, as now written.
    r->queueFile(testutil::makeVocabulary(dir, QStringLiteral("c.mdb")));
    w->mnuVocOpen->trigger();
    QCOMPARE(recentCaptions(w.get()), (QStringList{"&1 c.mdb", "&2 E.mdb", "&3 D.mdb", "&4 B.mdb"}));
    QCOMPARE(w->mnuVocabRecent[1]->data().toString(), dir.filePath(QStringLiteral("c.mdb")));

    // A recent item opens its file and moves it to the top.
    w->mnuVocabRecent[3]->trigger();
    QCOMPARE(w->windowTitle(), QStringLiteral("D.mdb - Quillon"));
    QCOMPARE(recentCaptions(w.get()), (QStringList{"&1 D.mdb", "&2 c.mdb", "&3 E.mdb", "&4 B.mdb"}));
    QVERIFY(!IsWaiting());
    QVERIFY(r->msgBoxes().isEmpty());
    QVERIFY(r->unexpected().isEmpty());
}

void TestApp::deletedRecentFile_data()
{
    QTest::addColumn<QStringList>("names");   // the list, most recent first; X is missing
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("separator");
    // The separator goes only when the list becomes empty. The other rows put the missing file at
    // the start, in the middle and at the end, and the files behind it must close up and be
    // numbered anew.
    QTest::newRow("only item") << QStringList{"X"} << QStringList{} << false;
    QTest::newRow("first of two") << QStringList{"X", "A"} << QStringList{"&1 A.mdb"} << true;
    QTest::newRow("middle of four") << QStringList{"A", "X", "B", "C"}
                                    << QStringList{"&1 A.mdb", "&2 B.mdb", "&3 C.mdb"} << true;
    QTest::newRow("last of four") << QStringList{"A", "B", "C", "X"}
                                  << QStringList{"&1 A.mdb", "&2 B.mdb", "&3 C.mdb"} << true;
    QTest::newRow("second of two") << QStringList{"A", "X"} << QStringList{"&1 A.mdb"} << true;
}

void TestApp::deletedRecentFile()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, after);
    QFETCH(bool, separator);

    QTemporaryDir dir;
    for (int i = 0; i < names.size(); ++i) {
        const QString path = dir.filePath(names[i] + QStringLiteral(".mdb"));
        if (names[i] != QLatin1String("X"))
            testutil::makeVocabulary(dir, names[i] + QStringLiteral(".mdb"));
        // The settings are written before the window is made, because the window reads the list
        // when it loads. Positions in `names` count from 0 and the keys from 1. X gets a key like
        // the others, but no file.
        SaveSetting(SettingKeys::RecentKey(i + 1), path);
    }
    const QString missing = dir.filePath(QStringLiteral("X.mdb"));
    QString expected;
    // The expected text is built from the error the engine itself throws for this path, so the
    // test holds whatever wording the engine has for it.
    try {
        store::Database::open(missing);
        QFAIL("a missing file opened");
    } catch (const store::EngineError& e) {
        expected = QStringLiteral("Microsoft Jet Engine Error%1: %2").arg(e.number).arg(e.description);
    }
    // 14 is SQLite's code for a file that can't be opened. No space stands between "Error" and the
    // number, and the message must appear in just that form.
    QVERIFY(expected.startsWith(QLatin1String("Microsoft Jet Engine Error14: ")));

    ResponderGuard r;
    Window w = loadWindow();
    r->queueMsgBox(vbOK);
    // In the row A, X, B, C the missing file is at index 1 and so is menu item 2.
    w->mnuVocabRecent[names.indexOf(QStringLiteral("X")) + 1]->trigger();

    QCOMPARE(r->msgBoxes().size(), 1);
    QCOMPARE(r->msgBoxes()[0].prompt, expected);
    QCOMPARE(r->msgBoxes()[0].title, QStringLiteral("Open Vocabulary"));
    QCOMPARE(r->msgBoxes()[0].icon(), vbExclamation);
    QCOMPARE(recentCaptions(w.get()), after);
    QCOMPARE(w->mnuSep01->isVisible(), separator);
    // No row has more than four names and one is always removed, so the last item is free in each
    // case. Its tag has to be cleared as well, or the path would live on in a hidden item.
    QVERIFY(!w->mnuVocabRecent[4]->isVisible());
    QVERIFY(w->mnuVocabRecent[4]->data().toString().isEmpty());
    QCOMPARE(w->windowTitle(), QStringLiteral("Quillon"));
    QVERIFY(!IsWaiting());

    // The next exit stores the shortened list, empty keys included.
    w.reset();
    for (int i = 1; i <= 4; ++i) {
        // The default "absent" is not empty, so a key that was never written would count as
        // filled. With three files left, keys 1 to 3 must hold a path and key 4 must exist and be
        // empty.
        const QString stored = GetSetting(SettingKeys::RecentKey(i), QStringLiteral("absent"));
        QCOMPARE(stored.isEmpty(), i > after.size());
    }
}

// ------------------------------------------------------------ opening

// The open and save dialogs start in the open vocabulary's folder, else in the
// folder last confirmed in a dialog, else in the documents folder; never in the
// working folder.
void TestApp::dialogsStartWhereTheUserWorks()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("a"))));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("b"))));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A test account may have no documents folder yet. It is created because the program passes
    // over a folder that does not exist.
    QVERIFY(QDir().mkpath(documents));
    const QString inA = testutil::makeVocabulary(dir, QStringLiteral("a/words.mdb"), SomeEntries);
    const QString lastFolder = QStringLiteral("LastFolder");
    ResponderGuard r;
    Window w = loadWindow();
    // The record is returned by value and looked up anew on each call, so it is the newest dialog
    // at that moment and does not depend on the list staying in place.
    auto lastDialog = [&] { return r->fileDialogs().last(); };

    r->queueFileCancel();
    w->mnuVocOpen->trigger();
    QCOMPARE(lastDialog().initDir, documents);
    // A cancelled dialog confirms no folder, so the setting must not even come into being. The odd
    // default tells a missing value from an empty one.
    QCOMPARE(GetSetting(lastFolder, QStringLiteral("<absent>")), QStringLiteral("<absent>"));

    r->queueFile(inA);
    w->mnuVocOpen->trigger();
    QCOMPARE(w->VocabPath, inA);
    QCOMPARE(GetSetting(lastFolder, QString()), dir.filePath(QStringLiteral("a")));

    // With a vocabulary open its folder wins over the last one confirmed.
    SaveSetting(lastFolder, dir.filePath(QStringLiteral("b")));
    r->queueFileCancel();
    w->mnuVocNew->trigger();
    QCOMPARE(lastDialog().initDir, dir.filePath(QStringLiteral("a")));
    r->queueFile(dir.filePath(QStringLiteral("b/new.mdb")));
    w->mnuVocNew->trigger();
    QCOMPARE(w->VocabPath, dir.filePath(QStringLiteral("b/new.mdb")));
    QCOMPARE(GetSetting(lastFolder, QString()), dir.filePath(QStringLiteral("b")));

    // With the vocabulary closed, the last folder decides. It is set to "a" because the closed
    // file was in "b", so a start folder left over from that file would be noticed.
    w->mnuVocClose->trigger();
    SaveSetting(lastFolder, dir.filePath(QStringLiteral("a")));
    r->queueFileCancel();
    w->mnuVocOpen->trigger();
    QCOMPARE(lastDialog().initDir, dir.filePath(QStringLiteral("a")));

    // A last folder that is gone is passed over.
    QVERIFY(QDir(dir.filePath(QStringLiteral("a"))).removeRecursively());
    r->queueFileCancel();
    w->mnuVocOpen->trigger();
    QCOMPARE(lastDialog().initDir, documents);
    QVERIFY(r->unexpected().isEmpty());
}

void TestApp::openDialogComesBack()
{
    QTemporaryDir dir;
    ResponderGuard r;
    const QString text = testutil::writeFile(dir, QStringLiteral("notes.mdb"), "just some words\n");
    const QString good = testutil::makeVocabulary(dir, QStringLiteral("good.mdb"), SomeEntries);

    Window w = loadWindow();
    // A refused file, then Cancel: nothing has changed.
    r->queueFile(text);
    // The answers are used up in the order they are queued: the first dialog returns the text
    // file, the box is dismissed, and the dialog that comes back is cancelled. A command that
    // didn't return to its dialog would leave only one dialog record.
    r->queueMsgBox(vbOK);
    r->queueFileCancel();
    w->mnuVocOpen->trigger();
    QCOMPARE(r->fileDialogs().size(), 2);
    for (const FileDialogRecord& d : r->fileDialogs()) {
        QVERIFY(!d.save);
        QCOMPARE(d.title, QStringLiteral("Open Vocabulary"));
        QCOMPARE(d.filter, QStringLiteral("Microsoft Access Databases (*.mdb)|*.mdb"));
        QCOMPARE(d.defaultExt, QStringLiteral(".mdb"));
        // The dialog is asked to accept existing files only, so a file picked here is refused for
        // its contents and not for being missing.
        QVERIFY(d.mustExist);
    }
    QCOMPARE(r->msgBoxes().size(), 1);
    QCOMPARE(r->msgBoxes()[0].prompt, QStringLiteral("Microsoft Jet Engine Error26: file is not a database"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Quillon"));
    QVERIFY(w->VocabPath.isEmpty());
    QVERIFY(recentCaptions(w.get()).isEmpty());
    QVERIFY(!IsWaiting());

    // A refused file, then a vocabulary: the dialog comes back and the second opens.
    r->clear();
    r->queueFile(text);
    r->queueMsgBox(vbOK);
    r->queueFile(good);
    w->mnuVocOpen->trigger();
    QCOMPARE(r->fileDialogs().size(), 2);
    QCOMPARE(r->msgBoxes().size(), 1);
    QCOMPARE(w->VocabPath, good);
    QCOMPARE(w->windowTitle(), QStringLiteral("good.mdb - Quillon"));
    // Four data sources have to move to the new file together. A single one left behind would read
    // from another file or from none.
    QCOMPARE(w->Vocabulary->DatabaseName(), good);
    QCOMPARE(w->Headwords->DatabaseName(), good);
    QCOMPARE(w->Definitions->DatabaseName(), good);
    QCOMPARE(w->TestWords->DatabaseName(), good);
    // The recordset is tested before it is used, as it may be null. Not being at the end shows
    // that the entries have really been read and the name was not merely set.
    QVERIFY(w->Vocabulary->recordset() && !w->Vocabulary->recordset()->isEOF());
    QCOMPARE(recentCaptions(w.get()), QStringList{"&1 good.mdb"});
    QVERIFY(!IsWaiting());
    QVERIFY(r->unexpected().isEmpty());
}

void TestApp::badFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");   // %1 is the path
    // A refusal comes in two forms: an error of the engine, shown with its number, or the
    // program's own finding that the needed queries aren't there, shown with the path and a line
    // break.
    QTest::newRow("text file") << "text" << "Microsoft Jet Engine Error26: file is not a database";
    QTest::newRow("empty file") << "empty" << "Cannot open %1\rNot a Quillon database.";
    QTest::newRow("foreign database") << "foreign" << "Cannot open %1\rNot a Quillon database.";
    QTest::newRow("views in lower case") << "lower" << "Cannot open %1\rNot a Quillon database.";
    QTest::newRow("no All") << "noall" << "Cannot open %1\rNot a Quillon database.";
    // The query names are present, so this file gets past the check of names. It fails only when a
    // view is run, and so it gives the engine's message without a path.
    QTest::newRow("views over missing tables") << "hollow" << "Microsoft Jet Engine Error1: no such table: main.Words";
}

void TestApp::badFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString good = testutil::makeVocabulary(dir, QStringLiteral("good.mdb"), SomeEntries);
    const QString bad = dir.filePath(QStringLiteral("bad.mdb"));
    if (kind == QLatin1String("text")) {
        testutil::writeFile(dir, QStringLiteral("bad.mdb"), "Headword;Definition\ndům;house\n");
    } else if (kind == QLatin1String("empty")) {
        // SQLite takes a file of length zero for a valid, empty database. So it opens without
        // error and is turned down for its missing queries, unlike the text file.
        testutil::writeFile(dir, QStringLiteral("bad.mdb"), QByteArray());
    } else if (kind == QLatin1String("foreign")) {
        auto conn = store::Connection::create(bad);
        conn->exec("CREATE TABLE Customers (ID INTEGER PRIMARY KEY, Name TEXT)");
    } else if (kind == QLatin1String("hollow")) {
        auto conn = store::Connection::create(bad);
        // SQLite lets a table be dropped while views still refer to it, so the views stay behind
        // and fail when they are read.
        conn->exec("CREATE TABLE Words (W TEXT); CREATE VIEW Vocabulary AS SELECT W FROM Words;"
                   "CREATE VIEW \"All\" AS SELECT W FROM Words; DROP TABLE Words;");
    } else {
        testutil::makeVocabulary(dir, QStringLiteral("bad.mdb"));
        // Both kinds start from a sound vocabulary and lose just the "All" view. The first gets
        // "all" in its place, which must not count, since the names are compared with their case.
        if (kind == QLatin1String("lower"))
            testutil::execSql(bad, QStringLiteral("DROP VIEW \"All\"; CREATE VIEW \"all\" AS SELECT * FROM Headwords;"));
        else
            testutil::execSql(bad, QStringLiteral("DROP VIEW \"All\";"));
    }
    // arg() is called only where there is a marker to fill, because Qt prints a warning for a text
    // without one.
    if (message.contains(QLatin1String("%1")))
        message = message.arg(bad);

    ResponderGuard r;
    Window w = loadWindow(quoted(good));
    // The snapshot is taken with a good file open, so that a refused open has something to damage:
    // caption, path, modes, recent list and Test menu.
    const Snapshot before = Snapshot::of(w.get());
    const QString goodTitle = w->windowTitle();
    QCOMPARE(goodTitle, QStringLiteral("good.mdb - Quillon"));

    r->queueFile(bad);
    r->queueMsgBox(vbOK);
    r->queueFileCancel();
    w->mnuVocOpen->trigger();

    QCOMPARE(r->msgBoxes().size(), 1);
    QCOMPARE(r->msgBoxes()[0].prompt, message);
    QCOMPARE(r->msgBoxes()[0].title, QStringLiteral("Open Vocabulary"));
    QCOMPARE(r->msgBoxes()[0].icon(), vbExclamation);
    QCOMPARE(r->msgBoxes()[0].buttonSet(), vbOKOnly);
    // The snapshot includes the recent tags, so this also shows that a refused file is not entered
    // in the list.
    QVERIFY(Snapshot::of(w.get()) == before);
    QVERIFY(w->Vocabulary->recordset() && !w->Vocabulary->recordset()->isEOF());
    QCOMPARE(w->TestWords->DatabaseName(), good);
    QVERIFY(!IsWaiting());

    // From the recent list the same file gives the same message and leaves the list.
    r->clear();
    // The bad file is first in the stored list. The second window reads that list and then opens
    // the good file, which goes on top, so the bad one is item 2 when it is chosen.
    SaveSetting(SettingKeys::RecentKey(1), bad);
    Window w2 = loadWindow(quoted(good));
    QCOMPARE(w2->mnuVocabRecent[2]->data().toString(), bad);
    r->queueMsgBox(vbOK);
    w2->mnuVocabRecent[2]->trigger();
    QCOMPARE(r->msgBoxes().size(), 1);
    QCOMPARE(r->msgBoxes()[0].prompt, message);
    QCOMPARE(recentCaptions(w2.get()), QStringList{"&1 good.mdb"});
    QCOMPARE(w2->windowTitle(), goodTitle);
    QVERIFY(r->unexpected().isEmpty());
}

void TestApp::secondVocabularyReplacesFirst()
{
    QTemporaryDir dir;
    ResponderGuard r;
    const QString first = testutil::makeVocabulary(dir, QStringLiteral("first.mdb"), SomeEntries);
    const QString second = testutil::makeVocabulary(dir, QStringLiteral("second.mdb"));
    Window w = loadWindow(quoted(first));
    // The Test menu must be visible beforehand, or its absence at the end would say nothing about
    // the change of file.
    QVERIFY(w->mnuTest->menuAction()->isVisible());
    r->queueFile(second);
    w->mnuVocOpen->trigger();
    QCOMPARE(w->windowTitle(), QStringLiteral("second.mdb - Quillon"));
    QCOMPARE(w->VocabPath, second);
    for (store::DataSource* ds : {w->Vocabulary, w->Headwords, w->Definitions, w->TestWords})
        QCOMPARE(ds->DatabaseName(), second);
    // The second file has no entries, so anything kept from the first would show: rows in the
    // recordset, a visible Test menu or an enabled Edit command.
    QVERIFY(w->Vocabulary->recordset()->isEOF());
    QVERIFY(!w->mnuTest->menuAction()->isVisible());
    QVERIFY(!w->mnuEntryEdit->isEnabled());
    QCOMPARE(recentCaptions(w.get()), (QStringList{"&1 second.mdb", "&2 first.mdb"}));
}

void TestApp::closeKeepsRecentList()
{
    QTemporaryDir dir;
    ResponderGuard r;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), SomeEntries);
    Window w = loadWindow(quoted(path));
    const QStringList modes = modeTags(w.get());
    QVERIFY(modes.size() > 1);
    w->mnuVocClose->trigger();
    QCOMPARE(w->windowTitle(), QStringLiteral("Quillon"));
    QVERIFY(w->VocabPath.isEmpty());
    for (store::DataSource* ds : {w->Vocabulary, w->Headwords, w->Definitions, w->TestWords})
        QVERIFY(ds->DatabaseName().isEmpty());
    QVERIFY(!w->mnuVocClose->isVisible());
    QVERIFY(!w->mnuTest->menuAction()->isVisible());
    QVERIFY(!w->mnuEntry->menuAction()->isVisible());
    // Add must be disabled itself, and not just be out of sight in a hidden menu. A check of the
    // menu alone would not tell the two apart.
    QVERIFY(!w->mnuEntryAdd->isEnabled());
    // The window is never shown in this test, so isVisible() would be false for both widgets.
    // isHidden() tells what was set on the widget itself.
    QVERIFY(!w->Blank->isHidden());
    QVERIFY(w->Grid->isHidden());
    QCOMPARE(recentCaptions(w.get()), QStringList{"&1 words.mdb"});
    // Closing hides the Test menu but leaves its items and tags. They are replaced when another
    // vocabulary is opened, so the mode list must not be read as a sign that a file is open.
    QCOMPARE(modeTags(w.get()), modes);
}

// ------------------------------------------------------------ creating

void TestApp::newVocabularyOverExistingFile()
{
    QTemporaryDir dir;
    ResponderGuard r;
    // The old contents are no database at all, so the file can only become a vocabulary by being
    // replaced as a whole.
    const QString path = testutil::writeFile(dir, QStringLiteral("words.mdb"), "an old file in the way");
    Window w = loadWindow();
    r->queueFile(dir.filePath(QStringLiteral("words")));   // typed without its extension
    w->mnuVocNew->trigger();

    QCOMPARE(r->fileDialogs().size(), 1);
    const FileDialogRecord& d = r->fileDialogs()[0];
    QVERIFY(d.save);
    QCOMPARE(d.title, QStringLiteral("Create New Vocabulary"));
    QVERIFY(d.overwritePrompt);
    QCOMPARE(d.filter, QStringLiteral("Microsoft Access Databases (*.mdb)|*.mdb"));
    QCOMPARE(d.defaultExt, QStringLiteral(".mdb"));
    // The question about overwriting belongs to the save dialog, which was asked for it with
    // overwritePrompt. The program puts no second question in a box of its own.
    QVERIFY(r->msgBoxes().isEmpty());

    QCOMPARE(w->VocabPath, path);
    QCOMPARE(w->windowTitle(), QStringLiteral("words.mdb - Quillon"));
    // The queries match those of the template, which shows that the new file is made from it. The
    // comparison reads both files and does not rely on the window.
    QCOMPARE(otherModes(path), otherModes(testutil::templatePath()));
    QCOMPARE(modeTags(w.get()), QStringList{"All"} + otherModes(path));
    QVERIFY(w->mnuEntryAdd->isEnabled());
    QVERIFY(!w->mnuTest->menuAction()->isVisible());
    QCOMPARE(recentCaptions(w.get()), QStringList{"&1 words.mdb"});
    QVERIFY(!IsWaiting());

    // Cancel changes nothing.
    r->queueFileCancel();
    w->mnuVocNew->trigger();
    QCOMPARE(w->VocabPath, path);
    QVERIFY(r->unexpected().isEmpty());
}

void TestApp::newVocabularyOverOpenVocabulary()
{
    QTemporaryDir dir;
    ResponderGuard r;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), SomeEntries);
    Window w = loadWindow(quoted(path));
    QVERIFY(w->mnuTest->menuAction()->isVisible());
    // The file named for the new vocabulary is the one the window has open, so it must be let go
    // before it can be replaced and then be opened again under the same path.
    r->queueFile(path);
    w->mnuVocNew->trigger();
    QVERIFY(r->msgBoxes().isEmpty());
    QCOMPARE(w->VocabPath, path);
    // The new file is the template's copy: no entries.
    QVERIFY(w->Vocabulary->recordset()->isEOF());
    QVERIFY(!w->mnuTest->menuAction()->isVisible());
    // The count is taken through a connection of the test's own, so it tells what is in the file
    // and not what the window still remembers.
    auto conn = store::Connection::open(path);
    store::Statement count(conn, QStringLiteral("SELECT COUNT(*) FROM Headwords"));
    QVERIFY(count.step());
    QCOMPARE(count.columnInt64(0), 0);
}

void TestApp::newVocabularyWithoutTemplate_data()
{
    QTest::addColumn<bool>("withValue");
    QTest::newRow("ProgramDir without the template") << true;
    QTest::newRow("no ProgramDir") << false;
}

void TestApp::newVocabularyWithoutTemplate()
{
    QFETCH(bool, withValue);
    QTemporaryDir dir;
    // The folder exists but stays empty, so in the first row ProgramDir points to a real place
    // without a template. In the second row there is no value to build a path from. Both must end
    // in the same message.
    QDir().mkpath(dir.filePath(QStringLiteral("share")));
    // The override is set up before the window is loaded and, being declared earlier, is undone
    // only after the window is gone. The value ends in a slash because file names are appended to
    // ProgramDir without a separator.
    ProgramDirOverride programDir(dir, withValue ? dir.filePath(QStringLiteral("share/")) : QString());
    // This checks the arrangement itself: if the planted value were not read, the error below
    // might come about for another reason.
    QCOMPARE(modReg::GetAppRegValue(QStringLiteral("ProgramDir"), QString()),
             withValue ? dir.filePath(QStringLiteral("share/")) : QString());

    ResponderGuard r;
    Window w = loadWindow();
    const QString target = dir.filePath(QStringLiteral("new.mdb"));
    r->queueFile(target);
    r->queueMsgBox(vbOK);
    w->mnuVocNew->trigger();
    QCOMPARE(r->msgBoxes().size(), 1);
    const MsgBoxRecord& box = r->msgBoxes()[0];
    QCOMPARE(box.prompt, QStringLiteral("Cannot create new database.\rError 14: unable to open database file"));
    QCOMPARE(box.title, QStringLiteral("Quillon"));
    QCOMPARE(box.icon(), vbCritical);
    QVERIFY(w->VocabPath.isEmpty());
    QCOMPARE(w->windowTitle(), QStringLiteral("Quillon"));
    // A failed creation must leave no target file behind, not even an empty one.
    QVERIFY(!QFile::exists(target));
    QVERIFY(recentCaptions(w.get()).isEmpty());
    QVERIFY(!IsWaiting());
}

// ------------------------------------------------------------ commands

// The quill is set once for the application; no window sets an icon of its
// own, so every window, modal or not, shows it at every size it is drawn at.
void TestApp::everyWindowCarriesTheApplicationIcon()
{
    // The test program starts with a plain QApplication, so the program's own set-up has to be run
    // here before there is an icon to compare with.
    SetUpApplication();
    const QIcon app = QApplication::windowIcon();
    QCOMPARE(app.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32),
                                                 QSize(48, 48), QSize(64, 64), QSize(128, 128), QSize(256, 256)}));
    QTemporaryDir dir;
    ResponderGuard r;
    Window w = testutil::openShown(testutil::makeVocabulary(dir, QStringLiteral("icons.mdb"), SomeEntries));

    // Names are collected and compared at the end, so a failure lists all the windows with a wrong
    // icon and not just the first.
    QStringList wrong;
    auto check = [&](QWidget* window) {
        // A window without an icon of its own returns the application's, which has the same cache
        // key. An icon built separately has another key even if it looks the same, so a window
        // that sets its own is found out.
        if (window->windowIcon().cacheKey() != app.cacheKey())
            wrong << window->objectName();
    };
    QStringList modal;
    // Modal windows are gone by the time trigger() returns, so their icon has to be checked from
    // inside, by the queued function. The two names in `modal` prove that both functions ran.
    r->queueModal([&](QWidget* find) {
        modal << find->objectName();
        check(find);
        find->close();
    });
    w->mnuEntryFind->trigger();
    r->queueModal([&](QWidget* test) {
        modal << test->objectName();
        check(test);
        QTest::mouseClick(test->findChild<QPushButton*>(QStringLiteral("cmdFinish")), Qt::LeftButton);
    });
    w->findChild<QAction*>(QStringLiteral("mnuTestMode0"))->trigger();
    QCOMPARE(modal, (QStringList{QStringLiteral("frmQSearch"), QStringLiteral("frmTest")}));

    for (QAction* a : {w->mnuEntryAdd, w->mnuVocabStats, w->mnuViewOptions, w->mnuHelpTopics, w->mnuHelpAbout})
        a->trigger();
    QStringList shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The list of top-level widgets also holds hidden ones, such as the menus, which would
        // upset the exact list of class names below.
        if (!window->isVisible())
            continue;
        shown << window->metaObject()->className();
        check(window);
    }
    shown.sort();
    QCOMPARE(wrong, QStringList());
    QCOMPARE(shown, (QStringList{QStringLiteral("frmAbout"), QStringLiteral("frmAdd"), QStringLiteral("frmOptions"),
                                 QStringLiteral("frmStats"), QStringLiteral("frmVocab"),
                                 QStringLiteral("platform::HelpWindow")}));
    // The help window is dismissed with the quit command and the remaining forms are unloaded, so
    // that none of them is still open when the next test starts.
    WinHelp(nullptr, HelpFile(), HELP_QUIT);
    platform::UnloadAll();
}

void TestApp::toolbarButtons()
{
    QTemporaryDir dir;
    ResponderGuard r;
    Window w = loadWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    // A real click on the help button asks for the Help Topics window.
    const int before = int(r->helpCalls().size());
    // A toolbar action is not a widget and can't be clicked. The click needs the button that the
    // toolbar has made for it.
    QWidget* help = w->Toolbar1->widgetForAction(w->toolbarButton(QStringLiteral("help")));
    QVERIFY(help);
    QTest::mouseClick(help, Qt::LeftButton);
    QCOMPARE(r->helpCalls().size(), before + 1);
    QCOMPARE(r->helpCalls().last().command, HELP_FINDER);
    QCOMPARE(r->helpCalls().last().helpFile,
             modReg::GetAppRegValue(QStringLiteral("ProgramDir"), QString()) + QStringLiteral("Quillon.hlp"));
    w->mnuHelpTopics->trigger();
    QCOMPARE(r->helpCalls().last().command, HELP_FINDER);
    WinHelp(nullptr, HelpFile(), HELP_QUIT);

    // The open button opens the dialog.
    r->queueFile(testutil::makeVocabulary(dir, QStringLiteral("t.mdb"), SomeEntries));
    QTest::mouseClick(w->Toolbar1->widgetForAction(w->toolbarButton(QStringLiteral("open"))), Qt::LeftButton);
    QCOMPARE(w->windowTitle(), QStringLiteral("t.mdb - Quillon"));

    // A key that is none of the eight.
    r->queueMsgBox(vbOK);
    // Keys are compared with their case: "Help" is not "help", so it falls through to the box for
    // unknown buttons. The slot is called by name, and invokeMethod returns false if no such slot
    // exists.
    QVERIFY(QMetaObject::invokeMethod(w.get(), "Toolbar1_ButtonClick", Q_ARG(QString, QStringLiteral("Help"))));
    QCOMPARE(r->msgBoxes().size(), 1);
    QCOMPARE(r->msgBoxes()[0].prompt, QStringLiteral("This button is not implemented yet"));
    QCOMPARE(r->msgBoxes()[0].title, QStringLiteral("Quillon"));
    QCOMPARE(r->msgBoxes()[0].icon(), vbCritical);
    QVERIFY(r->unexpected().isEmpty());
}

// Find waits in quick find, except while a cell is being edited; Ctrl+X in a
// cell editor cuts text and leaves the program running.
// Another program deletes the current entry; F6 then reports the engine's
// error in a box, under the command's own line, and opens no window.
void TestApp::editOfEntryDeletedElsewhere()
{
    QTemporaryDir dir;
    ResponderGuard r;
    std::vector<testutil::Entry> entries;
    // The entries are named w000 to w119. There are 120 of them so that a row near the end lies
    // well outside what the sheet has read to fill its first page.
    for (int i = 0; i < 120; ++i)
        entries.push_back({QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0')), {QStringLiteral("d")}});
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("a.mdb"), entries);
    Window w = loadWindow(quoted(path));
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // The rows are still being counted after loading. The move to position 110 has to wait until
    // the recordset knows its full extent.
    QTRY_VERIFY(w->Vocabulary->recordset()->isComplete());
    r->clear();

    // A row far below the visible page, so the sheet has not read it yet.
    w->Vocabulary->recordset()->setAbsolutePosition(110);
    testutil::execSql(path, QStringLiteral("DELETE FROM Headwords WHERE ID = 111;"));
    r->queueMsgBox(vbOK);
    QTest::keyClick(w.get(), Qt::Key_F6);
    QCOMPARE(r->msgBoxes().size(), 1);
    QCOMPARE(r->msgBoxes()[0].prompt, QStringLiteral("Cannot edit the entry.\rError %1: The record has been deleted.")
                                          .arg(store::errRecordDeleted));
    QCOMPARE(r->msgBoxes()[0].icon(), vbCritical);
    // The error has to be noticed before the entry window is built. A box followed by an empty or
    // half-filled window would fail here.
    QVERIFY(platform::FormsNamed(QStringLiteral("frmAdd")).isEmpty());
    QCOMPARE(r->unexpected(), QStringList());
}

void TestApp::keysWhileACellIsEdited()
{
    QTemporaryDir dir;
    ResponderGuard r;
    Window w = loadWindow(quoted(testutil::makeVocabulary(dir, QStringLiteral("a.mdb"), SomeEntries)));
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->Grid->setFocus();
    QTRY_VERIFY(w->Grid->hasFocus());

    // This is the counterpart to the case below: with the sheet focused but no cell being edited,
    // F7 does open quick find. The queued function closes it so that keyClick can return.
    r->queueModal([](QWidget* form) { form->close(); });
    QTest::keyClick(w->Grid, Qt::Key_F7);
    QCOMPARE(r->modals().size(), 1);
    QCOMPARE(r->modals()[0].className, QStringLiteral("frmQSearch"));
    QVERIFY(r->modals()[0].driven);

    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->Grid->setFocus();
    QTRY_VERIFY(w->Grid->hasFocus());
    // A letter typed on the sheet opens the cell editor and becomes its text. The focused widget
    // is then the editor, and the keys that follow are sent to that and not to the sheet.
    QTest::sendKeyEvent(QTest::Click, w->Grid, Qt::Key_Q, QStringLiteral("q"), Qt::NoModifier);
    QVERIFY(w->Grid->isEditingCell());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_F7);
    // The short wait gives a window opened with a delay the time to appear. The count must still
    // be 1, which is the quick find from before.
    QTest::qWait(50);
    QCOMPARE(r->modals().size(), 1);
    QVERIFY(!editor->text().isEmpty());
    // Ctrl+X is also the shortcut of the Exit command. The editor has to get it first, so that it
    // cuts the selected text, here all of it, and the window stays open.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
    QVERIFY(w->isVisible());
    QCOMPARE(editor->text(), QString());
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!w->Grid->isEditingCell());
    QVERIFY(r->unexpected().isEmpty());
}

void TestApp::startTestRestoresWindowStates()
{
    QTemporaryDir dir;
    ResponderGuard r;
    Window w = loadWindow(quoted(testutil::makeVocabulary(dir, QStringLiteral("t.mdb"), SomeEntries)));
    w->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Two entry windows: one normal, one minimised.
    QWidget normal, minimised;
    // Plain widgets stand in for entry windows. The object name and the registration are what make
    // the program count them as such, so no real entry form is needed.
    for (QWidget* e : {&normal, &minimised}) {
        e->setObjectName(QStringLiteral("frmAdd"));
        RegisterForm(e);
        e->resize(200, 100);
    }
    normal.show();
    minimised.showMinimized();
    // Window states are set by the window system and may arrive late, so the maximised state is
    // awaited. Without that, the starting point to be restored would be uncertain.
    QTRY_VERIFY(w->isMaximized());
    QVERIFY(minimised.isMinimized());

    // While the test runs every one of them is minimised.
    bool allMinimised = false;
    r->queueModal([&](QWidget* test) {
        allMinimised = w->isMinimized() && normal.isMinimized() && minimised.isMinimized();
        QTest::mouseClick(test->findChild<QPushButton*>(QStringLiteral("cmdFinish")), Qt::LeftButton);
    });
    QTest::mouseClick(w->Toolbar1->widgetForAction(w->toolbarButton(QStringLiteral("test"))), Qt::LeftButton);
    QVERIFY(allMinimised);
    // Each window must return to its own earlier state: the main window to maximised, one entry
    // window to normal, and the other stays minimised. Simply restoring them all would get the
    // last one wrong.
    QTRY_VERIFY(w->isMaximized());
    QVERIFY(!normal.isMinimized() && !normal.isMaximized());
    QVERIFY(minimised.isMinimized());
    QVERIFY(w->isEnabled());
    QCOMPARE(r->modals().size(), 1);
    QVERIFY(r->unexpected().isEmpty());
    // Both widgets live on the stack, so they are taken off the list of forms before they go out
    // of scope. Otherwise later tests would find entries for windows that no longer exist.
    UnregisterForm(&normal);
    UnregisterForm(&minimised);
}

// The macro supplies main() with a full QApplication, which real windows need. The moc output is
// included below it because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TestApp)
#include "tst_app.moc"
