// The Options dialog: what it shows for the stored settings (garbage included),
// what OK stores and makes program-wide, the pages and their keys, the path
// box and its buttons, the tilde box and its grayed check boxes, help, and the
// main window's next key press following the new values.

#include "app/VocabGrid.h"
#include "app/frmVocab.h"
#include "entry/frmAdd.h"
#include "platform/CheckBox.h"
#include "platform/CommonDialog.h"
#include "platform/Forms.h"
#include "platform/Help.h"
#include "platform/HelpWindow.h"
#include "platform/Responder.h"
#include "platform/Twips.h"
#include "settings/AppValues.h"
#include "settings/OptionsHost.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "settings/frmOptions.h"
#include "settings/modReg.h"
#include "testutil.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QWhatsThis>

#include <optional>

using platform::CheckBox;
using platform::FormsOf;
using platform::Responder;

namespace {

// The opener's current vocabulary, for "Use Current Vocabulary" outside a
// main window.
struct FixedHost : OptionsHost {
    // Empty unless a test sets it, and init() empties it again, so by default the dialog sees an
    // opener with no vocabulary open.
    QString path;
    QString vocabularyPath() const override { return path; }
};

// Puts the settings file into a known state before App() is read from it. A failed QVERIFY in here
// only leaves this helper; the failure is recorded but the calling test runs on.
void writeSettingsFile(const QByteArray& ini)
{
    const QString path = SettingsFilePath();
    QFile::remove(path);
    // A null array means no file at all, the state of a first start. An empty but non-null array
    // would still write an empty file, so rows must pass QByteArray() to get the first case.
    if (ini.isNull())
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file is flushed and closed when f goes out of scope on return, so the caller can read
    // the settings straight afterwards.
    f.write(ini);
}

// A missing file gives an empty array, so a test can ask what the file contains without first
// checking that it exists.
QByteArray settingsFileBytes()
{
    QFile f(SettingsFilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The names differ only after a five-letter prefix, so the rest of the object name stands for the
// choice. A group with no button checked gives "none", which is what stored numbers out of range
// lead to.
QString option(const QRadioButton* a, const QRadioButton* b, const QRadioButton* c)
{
    for (const QRadioButton* o : {a, b, c})
        if (o->isChecked())
            return o->objectName().mid(5);   // "optSDLast" -> "Last"
    return QStringLiteral("none");
}

// One digit a box, lowest bit first, so the text reads the other way round from a binary number:
// SwapYZ=5 is 1 + 4 and shows as 10100. A 2 marks a grayed box.
QString bits(std::initializer_list<const CheckBox*> boxes)
{
    QString s;
    for (const CheckBox* b : boxes)
        s += QString::number(b->Value());
    return s;
}

// Every control's state: the two option groups, the path box, the Y/Z boxes
// in the order of their bits (1, 2, 4, 8, 16), the tilde box, the tilde check
// boxes (bits 2, 8) and the entry form boxes (bits 1, 2). 2 is grayed.
QString controls(const frmOptions* f)
{
    // All seven texts go to one arg() call, which fills the places in a single pass. With chained
    // calls a path holding something like %3 would be taken for a place of its own.
    return QStringLiteral("SD=%1 path=\"%2\" SF=%3 Y=%4 tilde=\"%5\" T=%6 E=%7")
        .arg(option(f->optSDBlank, f->optSDLast, f->optSDThis), f->txtStartupDB->text(),
             option(f->optSFData, f->optSFAdd, f->optSFTest),
             bits({f->chkSHD, f->chkSDD, f->chkSHE, f->chkSDE, f->chkSHT}), f->txtTildeAlt->text(),
             bits({f->chkTD, f->chkTE}), bits({f->chkEFMove, f->chkEF2Enter}));
}

// The keys OK writes, as the file holds them; "<absent>" for a key never written.
QString storedKeys()
{
    using namespace SettingKeys;
    // Tells a key that was not written from one written empty: "StartupDB=<absent>" and
    // "StartupDB=" are different results in the rows below.
    const QString absent = QStringLiteral("<absent>");
    QStringList out;
    for (const QString& key : {StartUpOpen, StartupDB, StartUpFormWritten, SwapYZ, TildeSubstChar, TildeSubst, EntryForm})
        out.append(key + u'=' + GetSetting(key, absent));
    return out.join(u'|');
}

// One string for the whole set, so that a failed comparison shows every one of these values on
// both sides at once.
QString values(const AppValues& v)
{
    return QStringLiteral("%1 %2 %3 \"%4\" %5 %6")
        .arg(v.StartUpOpen).arg(v.StartupForm).arg(v.SwapYZ).arg(v.TildeSubstChar).arg(v.TildeSubst).arg(v.EntryForm);
}

// Gives -1 for a control outside the page frames, such as OK or Help, which can be reached
// whichever page is up. selectPage() takes that as nothing to do.
int pageOf(const frmOptions* f, const QWidget* w)
{
    for (int i = 0; i < int(f->fraOptions.size()); ++i)
        if (f->fraOptions[size_t(i)]->isAncestorOf(w))
            return i;
    return -1;
}

// Goes through the tab itself, as a user would, rather than setting the index. It does not click
// when the page is already up, so a control's focus is not disturbed without need.
void selectPage(frmOptions* f, int page)
{
    if (page < 0 || f->tbsOptions->currentIndex() == page)
        return;
    QTest::mouseClick(f->tbsOptions, Qt::LeftButton, {}, f->tbsOptions->tabRect(page).center());
    QCOMPARE(f->tbsOptions->currentIndex(), page);
}

// Clicks a control as the user would, on its own page: an option button or
// check box on its mark, anything else in its middle.
void click(frmOptions* f, QWidget* w)
{
    // The controls of a page that is not shown are disabled and moved out of sight, so a click
    // sent to one without changing page first would have no effect.
    selectPage(f, pageOf(f, w));
    // Qt accepts a click on a check box or option button only on its mark and label. The middle of
    // a wide one may lie in the blank space after the label, so the click goes six pixels from the
    // left edge.
    const bool marked = qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, marked ? QPoint(6, w->height() / 2) : w->rect().center());
}

// Edits as the user makes them, one step a line:
//   click NAME | type NAME TEXT | clear NAME | backspace NAME
void edit(frmOptions* f, const QStringList& steps)
{
    for (const QString& step : steps) {
        // Fields are split at single spaces and the text is everything from the third field on. In
        // "type txtStartupDB  not a file; really" the second of the two spaces therefore belongs
        // to the text, which begins with a blank.
        const QString verb = step.section(u' ', 0, 0);
        auto* w = f->findChild<QWidget*>(step.section(u' ', 1, 1));
        // A step naming no control fails here and the remaining steps are skipped, so a misspelt
        // name cannot pass for an edit without effect.
        QVERIFY2(w, qPrintable(step));
        // Every verb starts with a click, which brings up the right page and gives the box the
        // focus. The click can have an effect of its own: on the path box it also chooses
        // optSDThis.
        click(f, w);
        if (verb == u"type") {
            testutil::typeKeys(w, step.section(u' ', 2));
        } else if (verb == u"clear") {
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(w, Qt::Key_Backspace);
        } else if (verb == u"backspace") {
            // The click may have left the cursor anywhere in the text, and Backspace deletes
            // before the cursor; End makes sure the last character is the one removed.
            QTest::keyClick(w, Qt::Key_End);
            QTest::keyClick(w, Qt::Key_Backspace);
        } else {
            // The click has already been made above, so "click" needs nothing more; any other word
            // is a mistake in the row.
            QVERIFY2(verb == u"click", qPrintable(step));
        }
    }
}

} // namespace

class tst_options : public QObject {
    Q_OBJECT

    std::optional<platform::ResponderGuard> responder_;
    // The dialog is handed a pointer to this, so it has to outlive each dialog. As a member it
    // does: cleanup() deletes the dialogs while the test object still stands.
    FixedHost host_;

    Responder& r() { return Responder::instance(); }

    // Only warns when the window does not appear, because QVERIFY returns without a value and
    // cannot be used in a function that returns one.
    frmOptions* open()
    {
        frmOptions* f = ShowOptions(nullptr, &host_);
        if (!QTest::qWaitForWindowExposed(f))
            qWarning("options dialog not exposed");
        return f;
    }

private Q_SLOTS:
    // Runs once, before the first test; the help tests compare the file name recorded with each
    // call against the one set here.
    void initTestCase()
    {
        // The installed help file, as the main window names it.
        platform::SetHelpFile(modReg::ProgramDir() + QStringLiteral("Quillon.hlp"));
    }

    // Runs before each test and each data row. Stored settings and the program-wide values are
    // both reset, since the dialog shows App() while OK also writes the file; leaving either would
    // carry one row's result into the next.
    void init()
    {
        testutil::clearSettings();
        App() = AppValues();
        host_.path.clear();
        responder_.emplace();
    }

    // The checks come last because a failing QVERIFY2 returns at once: done earlier, it would
    // leave the old responder and values in place for the next row.
    void cleanup()
    {
        for (frmOptions* f : FormsOf<frmOptions>())
            delete f;
        // Both results are taken before the responder is reset, as they belong to the run that is
        // ending. An answer queued but not used fails the test too, since it means an expected
        // dialog did not come up.
        const QStringList unexpected = r().unexpected();
        const bool unused = r().allAnswersUsed();
        responder_.reset();
        App() = AppValues();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'\n')));
        QVERIFY2(unused, "answers left unused");
    }

    // One driver: the settings file as stored, read as at start-up; the
    // dialog's controls; the user's edits; OK; the stored keys, and the
    // program-wide values equal to what a new start would read.
    void loadEditStore_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("stored");

        // With nothing stored, StartUpOpen counts as 1 and EntryForm as 1, hence Last and E=10.
        // The tilde boxes are grayed, T=22, because there is no character for them to apply to.
        const QString defaults = QStringLiteral("SD=Last path=\"\" SF=Data Y=00000 tilde=\"\" T=22 E=10");
        // OK writes the defaults out even when nothing was touched, except StartupDB, which is
        // written only when the stored choice is 2.
        QTest::newRow("empty store, no change")
            << QByteArray() << defaults << QStringList()
            << "StartUpOpen=1|StartupDB=<absent>|StartUpForm=0|SwapYZ=0|TildeSubstChar=|TildeSubst=0|EntryForm=1";
        // The stored path is shown only when StartUpOpen is 2, so the box starts empty here.
        // Choosing optSDThis makes OK store the box as it stands, and the empty text replaces
        // /old/words.mdb.
        QTest::newRow("last open, then this vocabulary without a path")
            << QByteArray("[Settings]\nStartUpOpen=1\nStartupDB=/old/words.mdb\n")
            << defaults << QStringList{"click optSDThis"}
            << "StartUpOpen=2|StartupDB=|StartUpForm=0|SwapYZ=0|TildeSubstChar=|TildeSubst=0|EntryForm=1";
        // The path is not checked for existence, neither when shown nor when stored.
        QTest::newRow("a chosen path that names nothing, kept as stored")
            << QByteArray("[Settings]\nStartUpOpen=2\nStartupDB=/nowhere/gone.mdb\n")
            << "SD=This path=\"/nowhere/gone.mdb\" SF=Data Y=00000 tilde=\"\" T=22 E=10" << QStringList()
            << "StartUpOpen=2|StartupDB=/nowhere/gone.mdb|StartUpForm=0|SwapYZ=0|TildeSubstChar=|TildeSubst=0|EntryForm=1";
        // No step chooses optSDThis; the click that "type" begins with does, turning 0 into 2. The
        // leading blank and the semicolon must both survive the trip through the file.
        QTest::newRow("clicking into the path box chooses it; typed text stored as typed")
            << QByteArray("[Settings]\nStartUpOpen=0\n") << "SD=Blank path=\"\" SF=Data Y=00000 tilde=\"\" T=22 E=10"
            << QStringList{"type txtStartupDB  not a file; really"}
            << "StartUpOpen=2|StartupDB= not a file; really|StartUpForm=0|SwapYZ=0|TildeSubstChar=|TildeSubst=0|EntryForm=1";
        // The counterpart of the row that empties the path: with a choice other than 2, OK does
        // not touch StartupDB, so the stored path stays for later.
        QTest::newRow("choosing last open leaves the stored path alone")
            << QByteArray("[Settings]\nStartUpOpen=2\nStartupDB=/keep/me.mdb\n")
            << "SD=This path=\"/keep/me.mdb\" SF=Data Y=00000 tilde=\"\" T=22 E=10" << QStringList{"click optSDLast"}
            << "StartUpOpen=1|StartupDB=/keep/me.mdb|StartUpForm=0|SwapYZ=0|TildeSubstChar=|TildeSubst=0|EntryForm=1";
        // 7 and -1 match no button, so neither group has one checked, and OK takes an empty group
        // as its third choice, 2. As that is also the choice with a path, the empty path box is
        // written along with it.
        QTest::newRow("start-up numbers out of range select nothing; OK stores 2")
            << QByteArray("[Settings]\nStartUpOpen=7\nStartupForm=-1\n")
            << "SD=none path=\"\" SF=none Y=00000 tilde=\"\" T=22 E=10" << QStringList()
            << "StartUpOpen=2|StartupDB=|StartUpForm=2|SwapYZ=0|TildeSubstChar=|TildeSubst=0|EntryForm=1";
        // Leading digits count and the rest is ignored: "0x" gives 0, " 1.2" gives 1, "5x" gives 5
        // and "abc" gives 0. The key in small letters is found as well, so key names are matched
        // without regard to case.
        QTest::newRow("numbers read from the start of the text")
            << QByteArray("[Settings]\nStartUpOpen=0x\nstartupform= 1.2\nSwapYZ=5x\nEntryForm=abc\n")
            << "SD=Blank path=\"\" SF=Add Y=10100 tilde=\"\" T=22 E=00" << QStringList()
            << "StartUpOpen=0|StartupDB=<absent>|StartUpForm=1|SwapYZ=5|TildeSubstChar=|TildeSubst=0|EntryForm=0";
        QTest::newRow("start form chosen")
            << QByteArray() << defaults << QStringList{"click optSFTest"}
            << "StartUpOpen=1|StartupDB=<absent>|StartUpForm=2|SwapYZ=0|TildeSubstChar=|TildeSubst=0|EntryForm=1";
        // The boxes are clicked out of bit order on purpose of the sum: 4 + 1 + 16 + 8 + 2 = 31,
        // whatever the order.
        QTest::newRow("all five swap boxes")
            << QByteArray() << defaults
            << QStringList{"click chkSHE", "click chkSHD", "click chkSHT", "click chkSDE", "click chkSDD"}
            << "StartUpOpen=1|StartupDB=<absent>|StartUpForm=0|SwapYZ=31|TildeSubstChar=|TildeSubst=0|EntryForm=1";
        // Starting from 31, the clicks clear 4, 1, 8 and 2, which leaves 16 for chkSHT.
        QTest::newRow("only the test form's headword")
            << QByteArray("[Settings]\nSwapYZ=31\n") << "SD=Last path=\"\" SF=Data Y=11111 tilde=\"\" T=22 E=10"
            << QStringList{"click chkSHE", "click chkSHD", "click chkSDE", "click chkSDD"}
            << "StartUpOpen=1|StartupDB=<absent>|StartUpForm=0|SwapYZ=16|TildeSubstChar=|TildeSubst=0|EntryForm=1";
        // The semicolon is quoted because it can begin a comment in an INI file. 8 checks only
        // chkTE, shown as T=01; checking chkTD adds 2 and gives 10.
        QTest::newRow("tilde boxes from the confirmed value")
            << QByteArray("[Settings]\nTildeSubstChar=\";\"\nTildeSubst=8\n")
            << "SD=Last path=\"\" SF=Data Y=00000 tilde=\";\" T=01 E=10" << QStringList{"click chkTD"}
            << "StartUpOpen=1|StartupDB=<absent>|StartUpForm=0|SwapYZ=0|TildeSubstChar=;|TildeSubst=10|EntryForm=1";
        // The first click clears chkTE, so the boxes stand for 0 when the character is deleted.
        // Typing it again sets them from the value in App(), still 8, and not from that
        // unconfirmed click.
        QTest::newRow("retyping the character brings back the confirmed boxes")
            << QByteArray("[Settings]\nTildeSubstChar=\";\"\nTildeSubst=8\n")
            << "SD=Last path=\"\" SF=Data Y=00000 tilde=\";\" T=01 E=10"
            << QStringList{"click chkTE", "backspace txtTildeAlt", "type txtTildeAlt ;"}
            << "StartUpOpen=1|StartupDB=<absent>|StartUpForm=0|SwapYZ=0|TildeSubstChar=;|TildeSubst=8|EntryForm=1";
        // 10 is 2 + 8, both boxes checked. Without a character the bits are dropped on OK, not
        // kept for a later one.
        QTest::newRow("deleting the character grays both and stores 0")
            << QByteArray("[Settings]\nTildeSubstChar=\";\"\nTildeSubst=10\n")
            << "SD=Last path=\"\" SF=Data Y=00000 tilde=\";\" T=11 E=10" << QStringList{"backspace txtTildeAlt"}
            << "StartUpOpen=1|StartupDB=<absent>|StartUpForm=0|SwapYZ=0|TildeSubstChar=|TildeSubst=0|EntryForm=1";
        // The clicks do turn the grayed boxes into checked ones, but with an empty tilde box OK
        // stores 0 whatever they show.
        QTest::newRow("a grayed box clicked counts nothing without a character")
            << QByteArray() << defaults << QStringList{"click chkTE", "click chkTD"}
            << "StartUpOpen=1|StartupDB=<absent>|StartUpForm=0|SwapYZ=0|TildeSubstChar=|TildeSubst=0|EntryForm=1";
        // Typing the character first is what makes the click count: it sets both boxes from the
        // confirmed 0, and the click then checks chkTE for 8.
        QTest::newRow("a new character, then its boxes")
            << QByteArray() << defaults << QStringList{"type txtTildeAlt !", "click chkTE"}
            << "StartUpOpen=1|StartupDB=<absent>|StartUpForm=0|SwapYZ=0|TildeSubstChar=!|TildeSubst=8|EntryForm=1";
        QTest::newRow("a tilde bit without a character is shown grayed")
            << QByteArray("[Settings]\nTildeSubstChar=\nTildeSubst=10\n") << defaults << QStringList()
            << "StartUpOpen=1|StartupDB=<absent>|StartUpForm=0|SwapYZ=0|TildeSubstChar=|TildeSubst=0|EntryForm=1";
        // The limit of one character applies to typing. A longer text from the file passes through
        // unchanged and counts as a character for the boxes, so 2 shows as T=10.
        QTest::newRow("a hand-edited long tilde text is shown and kept")
            << QByteArray("[Settings]\nTildeSubstChar=ab\nTildeSubst=2\n")
            << "SD=Last path=\"\" SF=Data Y=00000 tilde=\"ab\" T=10 E=10" << QStringList()
            << "StartUpOpen=1|StartupDB=<absent>|StartUpForm=0|SwapYZ=0|TildeSubstChar=ab|TildeSubst=2|EntryForm=1";
        // 3 is 1 + 2; clearing chkEFMove takes away the 1.
        QTest::newRow("entry form boxes")
            << QByteArray("[Settings]\nEntryForm=3\n") << "SD=Last path=\"\" SF=Data Y=00000 tilde=\"\" T=22 E=11"
            << QStringList{"click chkEFMove"}
            << "StartUpOpen=1|StartupDB=<absent>|StartUpForm=0|SwapYZ=0|TildeSubstChar=|TildeSubst=0|EntryForm=2";
    }

    void loadEditStore()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, shown);
        QFETCH(QStringList, edits);
        QFETCH(QString, stored);

        // The order matters: App() is read from the file just written, and the dialog takes its
        // controls from App() when it opens.
        writeSettingsFile(ini);
        App() = ReadAppValues();
        frmOptions* f = open();
        QCOMPARE(controls(f), shown);
        edit(f, edits);
        // Created after the edits and just before OK, so that it counts only what OK does to the
        // file.
        testutil::FileCommits commits(SettingsFilePath());
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        // Every key in one commit of the file (a new file is simply made).
        if (!ini.isNull())
            QCOMPARE(commits.count(), 1);
        QCOMPARE(storedKeys(), stored);
        // OK updates two places, the file and App(). Reading the file afresh must give the same
        // values, or the running program would behave differently after a restart.
        QCOMPARE(values(App()), values(ReadAppValues()));
        // The start form is written with the spelling the dialog has always used.
        if (ini.isNull())
            QVERIFY(settingsFileBytes().contains("\nStartUpForm="));
    }

    void leavingStoresNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Esc") << "esc";
        QTest::newRow("close box") << "close";
    }

    void leavingStoresNothing()
    {
        QFETCH(QString, how);
        writeSettingsFile("[Settings]\nSwapYZ=1\n");
        // Whole bytes are compared afterwards, so even a rewrite that changed only the order or
        // spelling of a key would show.
        const QByteArray before = settingsFileBytes();
        App() = ReadAppValues();
        frmOptions* f = open();
        // Touches two pages and three settings, so that leaving has something to discard in each.
        edit(f, {"click chkSHT", "type txtTildeAlt ;", "click optSDBlank"});
        // A file chosen with Browse: its folder is remembered only on OK.
        QTemporaryDir dir;
        // The answer has to be queued before the click, because the file dialog is answered as
        // soon as it is asked for.
        r().queueFile(dir.filePath(QStringLiteral("chosen.mdb")));
        click(f, f->cmdBrowse);
        if (how == u"cancel")
            QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
        else if (how == u"esc")
            QTest::keyClick(f->txtTildeAlt, Qt::Key_Escape);
        else
            f->close();
        QVERIFY(!f->isVisible());
        QCOMPARE(settingsFileBytes(), before);
        QCOMPARE(values(App()), values(ReadAppValues()));
        // The dialog is hidden at once but may be deleted only when events are next processed, so
        // this waits instead of checking once.
        QTRY_VERIFY(FormsOf<frmOptions>().isEmpty());
    }

    void window()
    {
        frmOptions* f = open();
        QCOMPARE(f->windowTitle(), QStringLiteral("Options"));
        QCOMPARE(f->size(), platform::TwipsSize(6150, 4680));
        const QRect screen = f->screen()->geometry();
        // Halving an odd width or height rounds, so the centres may differ by one pixel. The frame
        // is measured, title bar included, not only the client area.
        QVERIFY2(qAbs(f->frameGeometry().center().x() - screen.center().x()) <= 1
                     && qAbs(f->frameGeometry().center().y() - screen.center().y()) <= 1,
                 "not centred on the screen");
        QCOMPARE(f->tbsOptions->currentIndex(), 0);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f->tbsOptions->tabToolTip(i), (QStringList{"Customize Startup Options", "Customize Key Mappings",
                                                                 "Customize Entry Form Behavior"}[i]));
        // No default button: Enter in a box confirms nothing.
        click(f, f->txtStartupDB);
        QTest::keyClick(f->txtStartupDB, Qt::Key_Return);
        QVERIFY(f->isVisible());
        // init() cleared the settings, so a file here would mean that Enter had confirmed the
        // dialog.
        QVERIFY(!QFile::exists(SettingsFilePath()));
        // Enter on a button that has the focus presses that button.
        f->cmdCancel->setFocus();
        QTest::keyClick(f->cmdCancel, Qt::Key_Return);
        QVERIFY(!f->isVisible());
    }

    // Ctrl+Tab steps forward through the pages and wraps; Ctrl+Shift+Tab does
    // nothing. A page not shown is out of reach: its controls neither take the
    // focus nor answer their access keys.
    void pages()
    {
        frmOptions* f = open();
        auto shown = [f] {
            QString s;
            // A page counts as shown when it is enabled and 210 twips from the left, and as hidden
            // when it is disabled and at -20000. Any mixture gives a question mark, which matches
            // no expected text, so position and state must change together.
            for (QFrame* page : f->fraOptions)
                s += (page->isEnabled() && f->twipsGeometry(page).left() == 210) ? u'+'
                     : (!page->isEnabled() && f->twipsGeometry(page).left() == -20000) ? u'-' : u'?';
            return s;
        };
        QCOMPARE(shown(), QStringLiteral("+--"));
        // Puts the focus on a control of the first page, so that the page change has to deal with
        // a focused control that becomes disabled.
        click(f, f->optSDBlank);
        // Second page, third, back to the first, then the second again. It ends on the second so
        // that a backward step would be visible in the check after the loop.
        for (const char* expected : {"-+-", "--+", "+--", "-+-"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(shown(), QString::fromLatin1(expected));
            // Disabling a page must not leave the focus on one of its controls; no focus at all is
            // accepted.
            QVERIFY(QApplication::focusWidget() == nullptr || QApplication::focusWidget()->isEnabled());
        }
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f->tbsOptions->currentIndex(), 1);

        // Alt+E is "Headword in the &Entry Form" here and "&Entry Form" on Startup.
        QTest::keyClick(f, Qt::Key_E, Qt::AltModifier);
        // An access key presses a button with a short animation in Qt and the value changes when
        // that ends, so this waits for it.
        QTRY_COMPARE(f->chkSHE->Value(), 1);
        QVERIFY(!f->optSFAdd->isChecked());
        selectPage(f, 0);
        QTest::keyClick(f, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(f->optSFAdd->isChecked());
        // Still checked: the second Alt+E went to the Startup page alone and did not toggle this
        // box back.
        QCOMPARE(f->chkSHE->Value(), 1);

        // Tab stays on the page shown, then OK, Cancel and Help.
        selectPage(f, 2);
        // Starts on the first of the page's two boxes, so the four Tabs should pass the second box
        // and then the three buttons.
        f->chkEFMove->setFocus();
        QStringList visited;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(visited, (QStringList{"chkEF2Enter", "cmdOK", "cmdCancel", "cmdHelp"}));
    }

    void tildeBox_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("ASCII letters are dropped") << "" << "aQz" << "";
        QTest::newRow("a sign fills it") << "" << ";" << ";";
        QTest::newRow("one character only") << "" << ";!" << ";";
        QTest::newRow("a letter with a diacritic is a character") << "" << "é" << "é";
        // U+1D11E takes two UTF-16 units in a QString, so a limit counted with length() would cut
        // it in half or refuse it.
        QTest::newRow("a character beyond the BMP is one character") << "" << "\U0001D11E" << "\U0001D11E";
        QTest::newRow("a letter does not replace the character") << ";" << "x" << ";";
    }

    void tildeBox()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        // Set in App() directly, without a file, since that is where the dialog reads it from.
        App().TildeSubstChar = before;
        frmOptions* f = open();
        click(f, f->txtTildeAlt);
        QTest::keyClick(f->txtTildeAlt, Qt::Key_End);
        // One key event a character, as a keyboard sends it (a surrogate pair is one key).
        for (char32_t c : typed.toUcs4())
            QTest::sendKeyEvent(QTest::Click, f->txtTildeAlt, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
        QCOMPARE(f->txtTildeAlt->text(), after);
    }

    // Grayed is the program's state: the user's clicks only check and clear.
    void grayedBoxes()
    {
        // The bit for chkTE is set but there is no character, so the box opens grayed in spite of
        // the stored 8.
        App().TildeSubst = 8;
        frmOptions* f = open();
        QCOMPARE(f->chkTE->Value(), 2);
        QStringList seen;
        for (int i = 0; i < 3; ++i) {
            click(f, f->chkTE);
            seen.append(QString::number(f->chkTE->Value()));
        }
        QTest::keyClick(f->chkTE, Qt::Key_Space);
        seen.append(QString::number(f->chkTE->Value()));
        // From grayed the first click checks; after that clicks and the space bar alternate
        // between 0 and 1, without passing through 2 again.
        QCOMPARE(seen, (QStringList{"1", "0", "1", "0"}));
        // Typing a character replaces what the clicks left. chkTE stood at 0 and goes back to 1,
        // because the 8 in App() is the confirmed value.
        edit(f, {"type txtTildeAlt ;"});
        QCOMPARE(f->chkTE->Value(), 1);
        QCOMPARE(f->chkTD->Value(), 0);
    }

    void browse()
    {
        App().StartUpOpen = 1;
        frmOptions* f = open();
        r().queueFileCancel();
        click(f, f->cmdBrowse);
        // The first 18 characters cover the start-up choice and the path, the two things Browse
        // can change.
        QCOMPARE(controls(f).left(18), QStringLiteral("SD=Last path=\"\" SF"));

        QTemporaryDir dir;
        const QString later = dir.filePath(QStringLiteral("later.mdb"));   // not made yet
        r().queueFile(later);
        click(f, f->cmdBrowse);
        QCOMPARE(f->txtStartupDB->text(), later);
        // A chosen file fills the box and also moves the choice from Last to This; the cancelled
        // dialog before it did neither.
        QVERIFY(f->optSDThis->isChecked());
        QCOMPARE(r().fileDialogs().size(), 2);
        const platform::FileDialogRecord d = r().fileDialogs().last();
        QVERIFY(!d.save);
        QCOMPARE(d.title, QStringLiteral("Select Startup Database"));
        QCOMPARE(d.filter, QStringLiteral("Microsoft Access Databases (*.mdb)|*.mdb"));
        QCOMPARE(d.defaultExt, QStringLiteral(".mdb"));
        QCOMPARE(d.flags, platform::cdlOFNHideReadOnly);
        // Goes with the file above that has not been made yet: a name that does not exist is a
        // valid answer.
        QVERIFY(!d.mustExist);

        // Cancelled with a path in the box: still nothing changes.
        click(f, f->optSDLast);
        r().queueFileCancel();
        click(f, f->cmdBrowse);
        QCOMPARE(f->txtStartupDB->text(), later);
        QVERIFY(f->optSDLast->isChecked());
        QCOMPARE(r().fileDialogs().last().initDir, dir.path());   // beside the path in the box

        // The chosen file's folder is remembered with the rest, on OK.
        QVERIFY(!settingsFileBytes().contains("LastFolder"));
        click(f, f->cmdOK);
        // The folder is stored although Last is the choice at this point, so it does not depend on
        // the path being stored.
        QCOMPARE(GetSetting(SettingKeys::LastFolder, QString()), dir.path());
    }

    void useCurrentVocabulary()
    {
        App().StartUpOpen = 0;
        frmOptions* f = open();
        // Typing chooses optSDThis through its click, so optSDLast is clicked again to set up a
        // path in the box beside a different choice.
        edit(f, {"type txtStartupDB /typed.mdb", "click optSDLast"});
        click(f, f->cmdMakeCurrentDefault);
        // With no vocabulary open the button empties the box, the typed path included, but leaves
        // the choice where it was.
        QCOMPARE(controls(f).left(20), QStringLiteral("SD=Last path=\"\" SF=D"));
        // Asked at the click: a vocabulary opened while the dialog is up.
        host_.path = QStringLiteral("/home/me/words.mdb");
        click(f, f->cmdMakeCurrentDefault);
        QCOMPARE(f->txtStartupDB->text(), host_.path);
        QVERIFY(f->optSDThis->isChecked());
    }

    void help_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("title");
        QTest::newRow("Startup") << 0 << 15 << "Startup options";
        QTest::newRow("Key Mappings") << 1 << 20 << "Key mappings";
        QTest::newRow("Entry Form") << 2 << 21 << "Entry form keys";
    }

    void help()
    {
        QFETCH(int, page);
        QFETCH(int, context);
        QFETCH(QString, title);
        frmOptions* f = open();
        // Help follows the page that is up: the same button must ask for context 15, 20 or 21.
        selectPage(f, page);
        click(f, f->cmdHelp);
        QCOMPARE(r().helpCalls().size(), 1);
        const platform::HelpCall c = r().helpCalls().first();
        QCOMPARE(c.command, platform::HELP_CONTEXT);
        QCOMPARE(c.data, context);
        QCOMPARE(c.owner, QStringLiteral("frmOptions"));
        QCOMPARE(c.helpFile, platform::HelpFile());
        QVERIFY2(c.shownText.startsWith(title), qPrintable(c.shownText.left(80)));
        // Closed here so that the next row does not begin with this row's help window still open.
        if (auto* w = platform::CurrentHelpWindow())
            w->close();
    }

    void whatsThis()
    {
        frmOptions* f = open();
        QVERIFY(f->windowFlags() & Qt::WindowContextHelpButtonHint);
        selectPage(f, 1);
        f->txtTildeAlt->setFocus();
        // Shift+F1 starts What's This mode, in which the next click asks about a control instead
        // of working it.
        QTest::keyClick(f->txtTildeAlt, Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(QWhatsThis::inWhatsThisMode());
        QTest::mouseClick(f->chkTD, Qt::LeftButton, {}, QPoint(6, f->chkTD->height() / 2));
        QVERIFY(!QWhatsThis::inWhatsThisMode());
        QCOMPARE(f->chkTD->Value(), 2);   // the click asked; it changed nothing
        QCOMPARE(r().helpCalls().size(), 1);
        QCOMPARE(r().helpCalls().first().command, platform::HELP_CONTEXTPOPUP);
        // The number belongs to the control clicked, chkTD, not to txtTildeAlt, which had the
        // focus.
        QCOMPARE(r().helpCalls().first().data, 1042);
        QVERIFY2(r().helpCalls().first().shownText.contains(QStringLiteral("definition column of the data sheet")),
                 qPrintable(r().helpCalls().first().shownText));
        QWhatsThis::hideText();
    }
};

// The dialog inside the running program: one dialog, the current vocabulary,
// and the main window's next key press following what OK stored.
class tst_options_main : public QObject {
    Q_OBJECT

    std::optional<QTemporaryDir> dir_;
    std::optional<platform::ResponderGuard> responder_;

    // Null when there is no dialog and also when there are several, so checking the result for
    // null proves that exactly one is open.
    static frmOptions* dialog()
    {
        const QList<frmOptions*> all = FormsOf<frmOptions>();
        return all.size() == 1 ? all.first() : nullptr;
    }

private Q_SLOTS:
    void init()
    {
        // A new directory for each test; replacing the old one deletes it together with the
        // vocabulary file made in it.
        dir_.emplace();
        App() = AppValues();
        responder_.emplace();
    }

    void cleanup()
    {
        // Copied before the reset, and checked only after everything is put back, so a failure
        // does not spoil the next test.
        const QStringList unexpected = Responder::instance().unexpected();
        responder_.reset();
        App() = AppValues();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'\n')));
    }

    void oneDialog()
    {
        const QString path = testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), {{"dům", {"house"}}});
        testutil::Window w = testutil::openShown(path);
        w->mnuViewOptions->trigger();
        frmOptions* f = dialog();
        QVERIFY(f);
        QVERIFY(!f->isModal());
        edit(f, {"click chkSHT"});
        // Asking again from the toolbar must bring back the same object with its unconfirmed edit
        // and its page, not a fresh dialog read from App().
        w->toolbarButton(QStringLiteral("options"))->trigger();
        QCOMPARE(dialog(), f);
        QCOMPARE(f->chkSHT->Value(), 1);
        QCOMPARE(f->tbsOptions->currentIndex(), 1);
        click(f, f->cmdMakeCurrentDefault);
        // Here the main window is the dialog's host, so the path comes from the vocabulary it has
        // open.
        QCOMPARE(f->txtStartupDB->text(), path);
        QVERIFY(f->optSDThis->isChecked());
        QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
        QTRY_VERIFY(FormsOf<frmOptions>().isEmpty());
        QVERIFY(Responder::instance().msgBoxes().isEmpty());
    }

    void nextKeyPressFollowsOk()
    {
        const QString path = testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), {{"dům", {"house"}}});
        testutil::Window w = testutil::openShown(path);
        w->mnuEntryAdd->trigger();
        QTRY_COMPARE(FormsOf<frmAdd>().size(), 1);
        frmAdd* entry = FormsOf<frmAdd>().first();
        // Typed under the old settings, these show later that OK changes key presses to come and
        // not text already entered.
        testutil::typeKeys(entry->txtHead, QStringLiteral("y"));
        testutil::typeKeys(entry->txtDef, QStringLiteral(";"));

        w->mnuViewOptions->trigger();
        frmOptions* f = dialog();
        QVERIFY(f);
        // chkSHE swaps in the entry form's headword and chkSHD in the data sheet's, one for each
        // half of the test. chkTE must come after the character, because typing that sets the
        // boxes anew.
        edit(f, {"click chkSHE", "click chkSHD", "type txtTildeAlt ;", "click chkTE"});
        // Nothing changes before OK.
        testutil::typeKeys(entry->txtHead, QStringLiteral("y"));
        QCOMPARE(entry->txtHead->text(), QStringLiteral("yy"));
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);

        testutil::typeKeys(entry->txtHead, QStringLiteral("y"));
        testutil::typeKeys(entry->txtDef, QStringLiteral(";"));
        // Two y from before OK stay, and the third key press comes out as z.
        QCOMPARE(entry->txtHead->text(), QStringLiteral("yyz"));
        // The first semicolon was typed before OK and stays; the second becomes a tilde.
        QCOMPARE(entry->definitionsText(), QStringLiteral(";~"));

        // The data sheet's headword column: typing into it starts a cell edit.
        w->activateWindow();
        // The entry form or the dialog may still hold the activation, and the grid gets the
        // keyboard only in the active window.
        QTRY_VERIFY(w->isActiveWindow());
        w->Grid->setFocus();
        testutil::typeKeys(nullptr, QStringLiteral("ya"));
        QVERIFY(w->Grid->isEditingCell());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // The y that opens the editor has to be swapped as well, not just keys typed once it is
        // open, hence "za" and not "ya".
        QCOMPARE(editor->text(), QStringLiteral("za"));
        QTest::keyClick(editor, Qt::Key_Escape);
        platform::UnloadAll(w.get());
    }
};

// The two classes run one after the other, each destroyed before the next is made. qExec returns
// the number of failures, and joining the results with OR keeps the exit status nonzero if either
// had one; it is not a total, as 1 and 1 give 1.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int status = 0;
    {
        tst_options t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        tst_options_main t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "tst_options.moc"
