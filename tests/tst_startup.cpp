// Start-up and exit: the command line (rule and rebuilt text), the settings
// the main window loads and the ones its exit writes, the window's outer size
// and place, the start form, the splash window.

#include "app/CommandLine.h"
#include "app/VocabGrid.h"
#include "app/frmSplash.h"
#include "app/frmVocab.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "platform/Twips.h"
#include "settings/AppValues.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "drill/frmTest.h"
#include "testutil.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>

#include <memory>

using namespace platform;
using namespace SettingKeys;

namespace {

using testutil::loadWindow;
using testutil::Window;

// Shows the window as Main does and lets its first activation run.
void showAndActivate(frmVocab* w)
{
    w->show();
    // A failure here leaves only this helper; the calling test is marked failed but runs on.
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Runs the event loop a little longer, so that work the activation put off, such as opening a
    // start form, can happen before the caller looks.
    QTest::qWait(50);
}

// The fallback text tells a key that was never written from one written as empty. The exit tests
// need this: a closed vocabulary leaves StartupDB empty, while StartupForm must stay absent.
QString setting(const QString& key) { return GetSetting(key, QStringLiteral("<absent>")); }

// For the tests that need questions to ask or rows to show; the others make an empty vocabulary.
const std::vector<testutil::Entry> SomeEntries = {
    {QStringLiteral("dům"), {QStringLiteral("house")}},
    {QStringLiteral("pes"), {QStringLiteral("dog")}},
};

// A test in mode "All" was started: the test window was shown modally.
bool testWasStarted(const Responder& r)
{
    // Looks in the guard's record of modal windows, not among the open ones, so it still answers
    // true after the test window has closed.
    for (const ModalRecord& m : r.modals())
        if (m.objectName == QLatin1String("frmTest"))
            return true;
    return false;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row, so every one starts from absent keys and sees only
    // the settings it saves itself.
    void init() { testutil::clearSettings(); }

    void parse_data();
    void parse();
    void fromArguments_data();
    void fromArguments();
    void flagLikeExistingPathIsQuoted();
    void splitArguments_data();
    void splitArguments();
    void conventions_data();
    void conventions();

    void emptyStore();
    void toolbarYesInLowerCase();
    void addWithoutVocabulary();
    void addWithVocabulary();
    void testWithQuotedPath();
    void wrongCommandLine_data();
    void wrongCommandLine();
    void commandLineFileReplacesSetting();
    void startVocabularyCannotOpen();
    void savedSizeReadsBack();
    void sizeBelowMinimumCentred();
    void exitWrites_data();
    void exitWrites();
    void splash();
};

// ------------------------------------------------------------ command line

void TestStartup::parse_data()
{
    // A row gives the text and the result expected from it. When ok is false, both flags are
    // expected false and no name is set, whatever was read before the error.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("test");
    QTest::addColumn<QString>("name");   // null: no name read

    // A null string, not an empty one: parse() turns null into "hasFileName is false".
    const QString none;
    QTest::newRow("empty") << "" << true << false << false << none;
    QTest::newRow("blanks only") << "   " << true << false << false << none;
    QTest::newRow("add") << "/add" << true << true << false << none;
    QTest::newRow("ADD in capitals") << "/ADD" << true << true << false << none;
    QTest::newRow("Test mixed case") << "/Test" << true << false << true << none;
    QTest::newRow("name alone") << "words.mdb" << true << false << false << "words.mdb";
    // The flag takes its four characters and the rest, "words.mdb", is the name; no blank is
    // needed between them.
    QTest::newRow("flag glued to name") << "/addwords.mdb" << true << true << false << "words.mdb";
    QTest::newRow("quoted path with blanks after test")
        << "/test \"/home/me/my words/french.mdb\"" << true << false << true << "/home/me/my words/french.mdb";
    QTest::newRow("quoted path before flag")
        << "\"/home/me/my words/french.mdb\" /test" << true << false << true << "/home/me/my words/french.mdb";
    // The same flag may come twice, before and after the name; only two different flags are an
    // error.
    QTest::newRow("name between flags") << "/add words.mdb /add" << true << true << false << "words.mdb";
    QTest::newRow("surrounding blanks") << "   /add    words.mdb   " << true << true << false << "words.mdb";
    QTest::newRow("quote glued to flag") << "/test\"a b.mdb\"" << true << false << true << "a b.mdb";
    // Only blanks part words. A tab does not, so it stays inside the name.
    QTest::newRow("tab belongs to the name") << "a\tb.mdb" << true << false << false << "a\tb.mdb";
    QTest::newRow("flag read twice") << "/add/add" << true << true << false << none;
    // A flag is matched by its letters alone: "/test" is taken from "/testing.mdb" and "ing.mdb"
    // is left as the name.
    QTest::newRow("test prefix of a name") << "/testing.mdb" << true << false << true << "ing.mdb";
    // A slash that starts neither flag begins an ordinary path.
    QTest::newRow("plain absolute path") << "/home/me/words.mdb" << true << false << false << "/home/me/words.mdb";

    // Each flag is valid alone; together they fail, and neither is reported as set.
    QTest::newRow("both flags") << "/add /test" << false << false << false << none;
    QTest::newRow("both flags glued") << "/test/add words.mdb" << false << false << false << none;
    QTest::newRow("two names") << "a.mdb b.mdb" << false << false << false << none;
    // A closing quote ends the name, so the text after it would be a second one.
    QTest::newRow("text right after closing quote") << "\"a b.mdb\"c.mdb" << false << false << false << none;
    QTest::newRow("unclosed quote") << "/add \"/home/me/my words.mdb" << false << false << false << none;
    // Quotes with nothing between them are an error, not the same as giving no name.
    QTest::newRow("empty quoted name") << "\"\"" << false << false << false << none;
    QTest::newRow("empty quoted name after flag") << "/add \"\"" << false << false << false << none;
}

void TestStartup::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(bool, add);
    QFETCH(bool, test);
    QFETCH(QString, name);
    const CommandLine::Parsed p = CommandLine::Parse(text);
    QCOMPARE(p.ok, ok);
    QCOMPARE(p.addFlag, add);
    QCOMPARE(p.testFlag, test);
    // The flag has to be checked by itself, since QCOMPARE treats a null and an empty QString as
    // equal and the name alone would not tell them apart.
    QCOMPARE(p.hasFileName, !name.isNull());
    QCOMPARE(p.fileName, name.isNull() ? QString() : name);
}

void TestStartup::fromArguments_data()
{
    // The arguments are the separate words as the shell passes them; the text is the single line
    // rebuilt from them for Parse().
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QStringList{} << "";
    // The path is quoted because of its blank; without quotes Parse() would see two names and
    // refuse the line.
    QTest::newRow("path with blanks quoted")
        << QStringList{"/test", "/home/me/my words/french.mdb"} << "/test \"/home/me/my words/french.mdb\"";
    QTest::newRow("glued flag kept") << QStringList{"/addwords.mdb"} << "/addwords.mdb";
    QTest::newRow("plain path") << QStringList{"/home/me/words.mdb", "/ADD"} << "/home/me/words.mdb /ADD";
    // Written out as two quotes, so that the empty argument is not lost. Parse() then refuses it,
    // as the row "empty quoted name after flag" shows.
    QTest::newRow("empty argument stays an empty name") << QStringList{"/add", ""} << "/add \"\"";
    // No such file exists, so the path gets no quotes, and Parse() would read it as the flag /test
    // followed by a name.
    QTest::newRow("missing flag-like path unquoted") << QStringList{"/testdata-that-is-not-there/x.mdb"}
                                                     << "/testdata-that-is-not-there/x.mdb";
}

void TestStartup::fromArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, text);
    QCOMPARE(CommandLine::FromArguments(arguments), text);
}

// A file at /test... would lose its first five letters to the flag; as an
// argument naming an existing file it reaches the rule quoted.
void TestStartup::flagLikeExistingPathIsQuoted()
{
    // The file must lie in the root folder for its path to begin with /test. The process id keeps
    // runs at the same time from using one name.
    const QString path = QStringLiteral("/testquillon-%1.mdb").arg(QCoreApplication::applicationPid());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        QSKIP("the root folder is not writable here");
    f.close();
    // Has to run while the file exists, because its existence is what brings the quotes.
    const QString text = CommandLine::FromArguments({path});
    // Removed before the first comparison: a failing QCOMPARE leaves the function at once and
    // would leave the file in the root folder.
    QFile::remove(path);
    QCOMPARE(text, QLatin1Char('"') + path + QLatin1Char('"'));
    // Parse() works on the text alone; the file is already gone. The quotes keep "/test" from
    // being read as a flag.
    const CommandLine::Parsed p = CommandLine::Parse(text);
    QVERIFY(p.ok);
    QVERIFY(!p.testFlag);
    QCOMPARE(p.fileName, path);
}

// Qt is handed the program's name and the three options a desktop passes
// (each with its value); everything else, Qt's other options included, is ours.
void TestStartup::splitArguments_data()
{
    QTest::addColumn<QStringList>("argv");
    // Positions in argv, not the words. Position 0, the program's name, is in every row.
    QTest::addColumn<QList<int>>("qt");
    QTest::addColumn<QStringList>("ours");
    const QString q = QStringLiteral("quillon");
    QTest::newRow("name only") << QStringList{q} << QList<int>{0} << QStringList{};
    QTest::newRow("style is a file name to us")
        << QStringList{q, "-style", "czech.mdb"} << QList<int>{0} << QStringList{"-style", "czech.mdb"};
    QTest::newRow("reverse and window title stay ours")
        << QStringList{q, "-reverse", "-qwindowtitle", "x"} << QList<int>{0}
        << QStringList{"-reverse", "-qwindowtitle", "x"};
    // Positions 1 and 2 are -session and its value, 4 to 7 are -platform and -display with theirs.
    // Positions 3 and 8 are left, so "/add" and "w.mdb" are ours.
    QTest::newRow("desktop options with values")
        << QStringList{q, "-session", "1a2b", "/add", "-platform", "xcb", "-display", ":1", "w.mdb"}
        << QList<int>{0, 1, 2, 4, 5, 6, 7} << QStringList{"/add", "w.mdb"};
    QTest::newRow("double-dash form") << QStringList{q, "--platform", "offscreen", "w.mdb"}
                                      << QList<int>{0, 1, 2} << QStringList{"w.mdb"};
    // As the last word, -display has no value to take, so it is not handed to Qt and stays with
    // our arguments.
    QTest::newRow("option without its value is a word")
        << QStringList{q, "w.mdb", "-display"} << QList<int>{0} << QStringList{"w.mdb", "-display"};
    // The word after -session is its value whatever it looks like, so this /test must not start a
    // test.
    QTest::newRow("an option's value is never ours")
        << QStringList{q, "-session", "/test"} << QList<int>{0, 1, 2} << QStringList{};
    QTest::newRow("not a prefix match") << QStringList{q, "-platformx", "y"} << QList<int>{0}
                                        << QStringList{"-platformx", "y"};
}

void TestStartup::splitArguments()
{
    QFETCH(QStringList, argv);
    QFETCH(QList<int>, qt);
    QFETCH(QStringList, ours);
    const CommandLine::Split s = CommandLine::SplitArguments(argv);
    QCOMPARE(s.qtIndexes, qt);
    QCOMPARE(s.ours, ours);
}

void TestStartup::conventions_data()
{
    QTest::addColumn<QStringList>("ours");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<int>("convention");
    // The enum goes through the table as int, so it needs no registration as a QtTest data type.
    const int none = int(CommandLine::Convention::None);
    const int help = int(CommandLine::Convention::Help);
    const int version = int(CommandLine::Convention::Version);
    QTest::newRow("--help") << QStringList{"--help"} << false << help;
    QTest::newRow("-h") << QStringList{"-h"} << false << help;
    QTest::newRow("--version") << QStringList{"--version"} << false << version;
    // An existing file of that name wins over the convention, so such a vocabulary can still be
    // opened.
    QTest::newRow("a file named --help") << QStringList{"--help"} << true << none;
    QTest::newRow("a file named --version") << QStringList{"--version"} << true << none;
    QTest::newRow("not alone") << QStringList{"--help", "w.mdb"} << false << none;
    QTest::newRow("letter case counts") << QStringList{"--Help"} << false << none;
    QTest::newRow("-help") << QStringList{"-help"} << false << none;
    QTest::newRow("-v") << QStringList{"-v"} << false << none;
    QTest::newRow("/?") << QStringList{"/?"} << false << none;
    QTest::newRow("nothing") << QStringList{} << false << none;
}

void TestStartup::conventions()
{
    QFETCH(QStringList, ours);
    QFETCH(bool, fileExists);
    QFETCH(int, convention);
    QTemporaryDir dir;
    const QString oldCwd = QDir::currentPath();
    // The names are looked up in the working folder. An empty temporary one makes the answer
    // depend on the row alone.
    QVERIFY(QDir::setCurrent(dir.path()));
    // Rows that set fileExists must give at least one argument, since its name is used for the
    // file.
    if (fileExists) {
        QFile f(ours.first());
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The result is kept and the old folder restored before comparing. A failing QCOMPARE returns
    // at once, and the process would be left in a folder that is about to be deleted.
    const int got = int(CommandLine::ConventionOf(ours));
    QDir::setCurrent(oldCwd);
    QCOMPARE(got, convention);
}

// ------------------------------------------------------------ start-up

void TestStartup::emptyStore()
{
    ResponderGuard r;
    Window w = loadWindow();
    // Loading does not show the window; settings and vocabulary are dealt with first, and the
    // caller shows it.
    QVERIFY(!w->isVisible());
    showAndActivate(w.get());

    // The size used when nothing is stored. It is the outer size, frame included, so it is
    // compared with frameGeometry() and not with size().
    const QSize outer(TwipsToPx(8508), TwipsToPx(5760));
    QCOMPARE(w->frameGeometry().size(), outer);
    QCOMPARE(w->outerWidthTwips(), PxToTwips(outer.width()));
    QCOMPARE(w->outerHeightTwips(), PxToTwips(outer.height()));
    const QPoint centre = w->screen()->availableGeometry().center();
    // A distance of two pixels is allowed, because halving odd sizes rounds.
    QVERIFY2((w->frameGeometry().center() - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("window centre %1,%2 screen centre %3,%4")
                            .arg(w->frameGeometry().center().x()).arg(w->frameGeometry().center().y())
                            .arg(centre.x()).arg(centre.y())));

    QVERIFY(w->mnuViewToolbar->isChecked());
    QVERIFY(w->Toolbar1->isVisible());
    QVERIFY(w->Frame1->isVisible());
    // With the toolbar shown the grid begins below it, 420 twips down; toolbarYesInLowerCase() has
    // the other case, where it begins at 0.
    QCOMPARE(w->Grid->y(), TwipsToPx(420));
    // No vocabulary has been opened yet, so the recent files and their separator take no room in
    // the menu.
    QVERIFY(!w->mnuSep01->isVisible());
    for (int i = 0; i <= 4; ++i)
        QVERIFY(!w->mnuVocabRecent[i]->isVisible());
    QVERIFY(w->VocabPath.isEmpty());
    QCOMPARE(w->windowTitle(), QStringLiteral("Quillon"));

    const AppValues& a = App();
    // The values that apply when no key is stored. StartUpOpen is 1, which keeps the vocabulary
    // open at exit for the next start, as exitWrites() shows.
    QCOMPARE(a.StartUpOpen, qint16(1));
    QCOMPARE(a.StartupForm, qint16(0));
    QCOMPARE(a.SwapYZ, qint16(0));
    QCOMPARE(a.TildeSubstChar, QString());
    QCOMPARE(a.TildeSubst, qint16(0));
    QCOMPARE(a.EntryForm, qint16(1));

    // No start form, no message.
    QVERIFY(r->msgBoxes().isEmpty());
    QVERIFY(r->modals().isEmpty());
    QVERIFY(FormsNamed(QStringLiteral("frmAdd")).isEmpty());
    QVERIFY(r->unexpected().isEmpty());
}

void TestStartup::toolbarYesInLowerCase()
{
    // The stored word is compared with its letter case, so "yes" does not count as yes and the
    // toolbar is hidden.
    SaveSetting(Toolbar, QStringLiteral("yes"));
    ResponderGuard r;
    Window w = loadWindow();
    showAndActivate(w.get());
    QVERIFY(!w->mnuViewToolbar->isChecked());
    QVERIFY(!w->Toolbar1->isVisible());
    QVERIFY(!w->Frame1->isVisible());
    // Without the toolbar, the grid and the blank area move up to the top edge, and the blank area
    // fills the full height.
    QCOMPARE(w->Grid->y(), 0);
    QCOMPARE(w->Blank->y(), 0);
    QCOMPARE(w->Blank->height(), w->ClientArea->height());
    // Destroying the window runs its exit, which writes the settings; the stored value can only be
    // checked afterwards.
    w.reset();
    QCOMPARE(setting(Toolbar), QStringLiteral("No"));
}

void TestStartup::addWithoutVocabulary()
{
    ResponderGuard r;
    Window w = loadWindow(QStringLiteral("/ADD"));
    // The flag is taken over as start form 1 even with no vocabulary. It just opens nothing, as
    // there is no file to add entries to.
    QCOMPARE(App().StartupForm, qint16(1));
    showAndActivate(w.get());
    QVERIFY(FormsNamed(QStringLiteral("frmAdd")).isEmpty());
    QVERIFY(r->msgBoxes().isEmpty());
    QVERIFY(r->modals().isEmpty());
    // The flag is not stored.
    w.reset();
    QCOMPARE(setting(StartupForm), QStringLiteral("<absent>"));
}

void TestStartup::addWithVocabulary()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"));
    ResponderGuard r;
    // Goes through FromArguments(), as at a real start, so a path that needs quotes gets them.
    Window w = loadWindow(CommandLine::FromArguments({QStringLiteral("/add"), path}));
    showAndActivate(w.get());
    QTRY_COMPARE(FormsNamed(QStringLiteral("frmAdd")).size(), 1);
    QTest::qWait(50);
    // Once only: later activations open nothing more.
    w->activateWindow();
    QTest::qWait(50);
    QCOMPARE(FormsNamed(QStringLiteral("frmAdd")).size(), 1);

    // Exit closes every other window without asking.
    QPointer<QWidget> entry = FormsNamed(QStringLiteral("frmAdd")).first();
    QVERIFY(entry->isVisible());
    w.reset();
    QVERIFY(entry.isNull() || !entry->isVisible());
    QVERIFY(Forms().isEmpty());
    QVERIFY(r->msgBoxes().isEmpty());
}

void TestStartup::testWithQuotedPath()
{
    QTemporaryDir dir;
    // The blank in the folder's name forces quotes around the path.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("my words")));
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("my words/french.mdb"), SomeEntries);
    ResponderGuard r;
    QString mode;
    bool mainMinimised = false;
    // Queued before the window is even loaded, because the first activation opens the test, and
    // the modal window then needs its answer ready. The step notes what it sees and ends the test.
    r->queueModal([&](QWidget* test) {
        mode = qobject_cast<frmTest*>(test)->Mode;
        // Must be looked at from inside the step: the main window is minimised only while the test
        // runs and comes back after it.
        mainMinimised = FormsNamed(QStringLiteral("frmVocab")).first()->isMinimized();
        QTest::mouseClick(test->findChild<QPushButton*>(QStringLiteral("cmdFinish")), Qt::LeftButton);
    });
    Window w = loadWindow(CommandLine::FromArguments({QStringLiteral("/test"), path}));
    QCOMPARE(w->VocabPath, path);
    QCOMPARE(w->windowTitle(), QStringLiteral("french.mdb - Quillon"));
    QCOMPARE(App().StartupForm, qint16(2));
    showAndActivate(w.get());
    QTRY_VERIFY(testWasStarted(*r));
    QCOMPARE(mode, QStringLiteral("All"));
    QVERIFY(mainMinimised);
    QTRY_VERIFY(!w->isMinimized());
    QVERIFY(r->unexpected().isEmpty());
}

void TestStartup::wrongCommandLine_data()
{
    // Each text is one that Parse() refuses, taken from the kinds of error in parse_data().
    QTest::addColumn<QString>("text");
    QTest::newRow("both flags") << "/add /test";
    QTest::newRow("two names") << "one.mdb two.mdb";
    QTest::newRow("unclosed quote") << "\"/home/me/my words.mdb";
    QTest::newRow("empty quoted name") << "/test \"\"";
}

// The usage message, before the window shows; then start-up goes on with the
// settings alone.
void TestStartup::wrongCommandLine()
{
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString fromSettings = testutil::makeVocabulary(dir, QStringLiteral("saved.mdb"));
    // A vocabulary in the settings shows that start-up goes on after the message: it must be
    // opened although the command line was thrown away.
    SaveSetting(StartupDB, fromSettings);
    SaveSetting(StartUpFormWritten, QStringLiteral("0"));

    ResponderGuard r;
    // The box appears while loadWindow() runs, so its answer has to be queued before.
    r->queueMsgBox(vbOK);
    Window w = loadWindow(text);
    QVERIFY(!w->isVisible());
    QCOMPARE(r->msgBoxes().size(), 1);
    const MsgBoxRecord& box = r->msgBoxes()[0];
    QCOMPARE(box.prompt, QStringLiteral("Usage: quillon [/add | /test] [filename]"));
    QCOMPARE(box.title, QStringLiteral("Quillon"));
    QCOMPARE(box.icon(), vbExclamation);
    QCOMPARE(box.buttonSet(), vbOKOnly);
    QCOMPARE(w->VocabPath, fromSettings);
    // In the row with /test the flag itself is readable, but the line as a whole is refused, so
    // the start form must stay 0 and not become 2.
    QCOMPARE(App().StartupForm, qint16(0));
    QVERIFY(r->unexpected().isEmpty());
}

void TestStartup::commandLineFileReplacesSetting()
{
    QTemporaryDir dir;
    const QString saved = testutil::makeVocabulary(dir, QStringLiteral("saved.mdb"));
    const QString given = testutil::makeVocabulary(dir, QStringLiteral("given.mdb"));
    SaveSetting(StartupDB, saved);
    ResponderGuard r;
    {
        // A relative name is taken from the working folder and kept as a full path.
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(dir.path());
        Window w = loadWindow(QStringLiteral("given.mdb"));
        // The folder is set back before the comparisons, so a failure among them cannot leave
        // later tests in a folder that is deleted.
        QDir::setCurrent(cwd);
        QCOMPARE(w->VocabPath, given);
        QCOMPARE(w->windowTitle(), QStringLiteral("given.mdb - Quillon"));
        // The opened file goes to place 1 of the recent files, with its full path in the action's
        // data.
        QCOMPARE(w->mnuVocabRecent[1]->data().toString(), given);
    }
    // The window is gone at this point and its exit has written the settings: the file from the
    // command line takes the place of the saved one.
    QCOMPARE(setting(StartupDB), given);
    QCOMPARE(setting(RecentKey(1)), given);
    QVERIFY(r->msgBoxes().isEmpty());
}

void TestStartup::startVocabularyCannotOpen()
{
    QTemporaryDir dir;
    // The folder exists and only the file is missing, so the open fails on the file itself.
    const QString missing = dir.filePath(QStringLiteral("gone.mdb"));
    SaveSetting(StartupDB, missing);
    ResponderGuard r;
    r->queueMsgBox(vbOK);
    {
        Window w = loadWindow();
        QCOMPARE(r->msgBoxes().size(), 1);
        // Only the beginning is compared, including "Error14" without a blank; the rest of the
        // message is left open.
        QVERIFY(r->msgBoxes()[0].prompt.startsWith(QLatin1String("Microsoft Jet Engine Error14: ")));
        QCOMPARE(r->msgBoxes()[0].title, QStringLiteral("Open Vocabulary"));
        QVERIFY(w->VocabPath.isEmpty());
        QCOMPARE(w->windowTitle(), QStringLiteral("Quillon"));
        QVERIFY(!w->mnuEntry->menuAction()->isVisible());
    }
    // Written as empty, not left alone: setting() would give "<absent>" for a missing key and the
    // old path for an untouched one. The next start will not try the missing file again.
    QCOMPARE(setting(StartupDB), QString());
}

void TestStartup::savedSizeReadsBack()
{
    {
        // 8508 twips is not a whole number of pixels; an untouched window
        // still writes back the size it was given.
        ResponderGuard r;
        Window w = loadWindow();
        showAndActivate(w.get());
    }
    QCOMPARE(setting(MainWidth), QStringLiteral("8508"));
    QCOMPARE(setting(MainHeight), QStringLiteral("5760"));

    SaveSetting(MainWidth, QStringLiteral("9000"));
    // The number is read from the start of the text and the rest is ignored; 6000.4 becomes 6000,
    // which is also what the exit writes back below.
    SaveSetting(MainHeight, QStringLiteral("6000.4 twips"));
    ResponderGuard r;
    {
        Window w = loadWindow();
        showAndActivate(w.get());
        QCOMPARE(w->frameGeometry().size(), QSize(TwipsToPx(9000), TwipsToPx(6000)));
    }
    QCOMPARE(setting(MainWidth), QStringLiteral("9000"));
    QCOMPARE(setting(MainHeight), QStringLiteral("6000"));
    {
        Window w = loadWindow();
        showAndActivate(w.get());
        // resize() sets the inside of the window, while the settings hold the outside. After this
        // the size in twips has to come from the real pixels, no longer from the loaded value.
        w->resize(700, 500);
        QTRY_COMPARE(w->width(), 700);
        QCOMPARE(w->outerWidthTwips(), PxToTwips(w->frameGeometry().width()));
    }
    // More than 700 pixels' worth, because the stored width includes the frame.
    QVERIFY(setting(MainWidth).toInt() > PxToTwips(700));
    const int savedWidth = setting(MainWidth).toInt();
    const int savedHeight = setting(MainHeight).toInt();
    {
        Window w = loadWindow();
        showAndActivate(w.get());
        // The size written after a resize must come back exactly in twips, or the window would
        // creep a little with each start.
        QCOMPARE(w->outerWidthTwips(), savedWidth);
        QCOMPARE(w->outerHeightTwips(), savedHeight);
    }
}

// A size edited by hand below the minimum: the window is grown to the
// minimum, and it is the grown window that stands centred on the screen.
void TestStartup::sizeBelowMinimumCentred()
{
    // Only the width is below its minimum and is raised to 3000; the height of 9000 is valid and
    // must stay.
    SaveSetting(MainWidth, QStringLiteral("900"));
    SaveSetting(MainHeight, QStringLiteral("9000"));
    Window w = loadWindow();
    showAndActivate(w.get());
    QCOMPARE(w->outerWidthTwips(), 3000);
    QCOMPARE(w->outerHeightTwips(), 9000);
    const QPoint centre = w->screen()->availableGeometry().center();
    const QPoint offset = w->frameGeometry().center() - centre;
    // Centring with the old width and growing afterwards would put the middle (3000 - 900) / 2 =
    // 1050 twips too far right, which is 70 pixels at 96 dpi and far beyond the two allowed.
    QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

void TestStartup::exitWrites_data()
{
    QTest::addColumn<QString>("startUpOpen");
    QTest::addColumn<bool>("storedA");       // StartupDB holds A's path (else empty)
    QTest::addColumn<QString>("action");     // what happens before exit: "", "close", "openB"
    QTest::addColumn<bool>("opensA");
    QTest::addColumn<QString>("savedDb");    // "A", "B" or "" after exit

    // The number is the StartUpOpen setting. With 1 the exit stores whatever is open then, or
    // nothing; with 0 StartupDB is neither opened nor changed; with 2 it is opened but never
    // replaced.
    QTest::newRow("1: open at exit") << "1" << true << "" << true << "A";
    QTest::newRow("1: closed before exit") << "1" << true << "close" << true << "";
    QTest::newRow("1: another opened") << "1" << true << "openB" << true << "B";
    QTest::newRow("0: neither read nor written") << "0" << true << "openB" << false << "A";
    QTest::newRow("2: chosen stays") << "2" << true << "openB" << true << "A";
    // Value 2 without a chosen file behaves like 1, so B, open at exit, is stored. The setting
    // itself still has to read 2 afterwards.
    QTest::newRow("2 empty: runs as 1") << "2" << false << "openB" << false << "B";
}

void TestStartup::exitWrites()
{
    QFETCH(QString, startUpOpen);
    QFETCH(bool, storedA);
    QFETCH(QString, action);
    QFETCH(bool, opensA);
    QFETCH(QString, savedDb);

    QTemporaryDir dir;
    const QString a = testutil::makeVocabulary(dir, QStringLiteral("A.mdb"), SomeEntries);
    const QString b = testutil::makeVocabulary(dir, QStringLiteral("B.mdb"));
    SaveSetting(StartUpOpen, startUpOpen);
    SaveSetting(StartupDB, storedA ? a : QString());

    ResponderGuard r;
    // Declared outside the block, since the sizes are compared with the settings after the window
    // is gone.
    int outerW = 0, outerH = 0;
    {
        Window w = loadWindow();
        QCOMPARE(w->VocabPath, opensA ? a : QString());
        showAndActivate(w.get());
        if (action == QLatin1String("close")) {
            w->mnuVocClose->trigger();
        } else if (action == QLatin1String("openB")) {
            // The answer for the file dialog, queued before the menu command that opens it.
            r->queueFile(b);
            w->mnuVocOpen->trigger();
            QCOMPARE(w->VocabPath, b);
        }
        w->mnuViewToolbar->trigger();   // hidden at exit
        w->resize(640, 420);
        // A resize can take effect later, so the outer size is measured only once the new width
        // has arrived.
        QTRY_COMPARE(w->width(), 640);
        outerW = PxToTwips(w->frameGeometry().width());
        outerH = PxToTwips(w->frameGeometry().height());
        // Made just before the exit, so commits from opening files or other earlier steps are not
        // counted.
        testutil::FileCommits commits(SettingsFilePath());
        w->mnuVocExit->trigger();
        QVERIFY(!w->isVisible());
        // All of it in one commit: a kill during the exit leaves the old
        // settings or the new, never a mix.
        QCOMPARE(commits.count(), 1);
    }

    // The letter in the row stands for a path that exists only now, in this run's temporary
    // folder.
    QCOMPARE(setting(StartupDB), savedDb == "A" ? a : savedDb == "B" ? b : QString());
    QCOMPARE(setting(StartUpOpen), startUpOpen);
    QCOMPARE(setting(Toolbar), QStringLiteral("No"));
    QCOMPARE(setting(MainWidth), QString::number(outerW));
    QCOMPARE(setting(MainHeight), QString::number(outerH));
    QStringList recent;
    for (int i = 1; i <= 4; ++i)
        recent << setting(RecentKey(i));
    QStringList expected;
    // Newest first: with A opened at start and B after it the list is B, A and two empty places.
    // Closing A does not take it off the list.
    if (action == QLatin1String("openB"))
        expected << b;
    if (opensA)
        expected << a;
    while (expected.size() < 4)
        expected << QString();   // written, as the empty text
    QCOMPARE(recent, expected);
    // Exit writes nothing it does not list.
    QCOMPARE(setting(StartupForm), QStringLiteral("<absent>"));
    QCOMPARE(setting(SwapYZ), QStringLiteral("<absent>"));
}

void TestStartup::splash()
{
    ResponderGuard r;
    // Not deleted here: the window's exit does that, and the end of the test checks it.
    auto* s = new frmSplash;
    QCOMPARE(frmSplash::instance(), s);
    QCOMPARE(s->Picture1->pixmap().size(), QSize(160, 121));
    // Window and picture have the same size and the picture sits at 0,0, so there is no border
    // around it.
    QCOMPARE(s->size(), QSize(160, 121));
    QCOMPARE(s->Picture1->pos(), QPoint(0, 0));
    QVERIFY(s->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(s->cursor().shape(), Qt::WaitCursor);
    s->show();
    QVERIFY(QTest::qWaitForWindowExposed(s));
    const QPoint centre = s->screen()->availableGeometry().center();
    QVERIFY((s->frameGeometry().center() - centre).manhattanLength() <= 2);

    Window w = loadWindow();
    showAndActivate(w.get());
    // The first activation hides it; the exit unloads it.
    QTRY_VERIFY(!s->isVisible());
    // Watches the splash window without owning it; it was only hidden so far, and turns null once
    // the exit has deleted it.
    QPointer<frmSplash> alive(s);
    w.reset();
    // Waits, because the deletion may be carried out only when the event loop runs again.
    QTRY_VERIFY(alive.isNull());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
