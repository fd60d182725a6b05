// The answer history: what a test run writes (and an edit moves), the cascade
// of a delete, the upgrade of files made by earlier templates, and the
// "Trouble Words" mode over a history of known answers.

#include "app/frmVocab.h"
#include "drill/frmMistake.h"
#include "drill/frmTest.h"
#include "entry/frmAdd.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "store/AnswerHistory.h"
#include "store/Engine.h"
#include "store/FileUpgrade.h"
#include "store/Modes.h"
#include "testutil.h"
#include "transfer/HistoryExport.h"
#include "transfer/frmExport.h"

#include <QComboBox>
#include <QFile>

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <sqlite3.h>

using namespace platform;
using testutil::Entry;

namespace {

// The tests count on these entries getting the IDs 1 to 4 in this order: dům 1, pes 2, kočka 3,
// strom 4. A test run also asks them in this order, so moving or adding an entry changes expected
// rows such as "1|All|1|dům" and the ID 5 of an edited entry.
const std::vector<Entry> FourEntries = {
    {QStringLiteral("dům"), {QStringLiteral("house")}},
    {QStringLiteral("pes"), {QStringLiteral("dog")}},
    {QStringLiteral("kočka"), {QStringLiteral("cat")}},
    {QStringLiteral("strom"), {QStringLiteral("tree")}},
};

// Rows of a query, each as its columns joined by "|".
QStringList rows(const QString& path, const QString& sql)
{
    // Read-only, because an ordinary opening would upgrade an earlier file. The upgrade test looks
    // at such files through this helper and still expects user_version 2 afterwards.
    auto conn = store::Connection::open(path, true);
    store::Statement st(conn, sql);
    QStringList out;
    while (st.step()) {
        QStringList cols;
        for (int i = 0; i < st.columnCount(); ++i)
            cols << st.column(i).toString();
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

QString one(const QString& path, const QString& sql)
{
    const QStringList r = rows(path, sql);
    return r.isEmpty() ? QStringLiteral("<none>") : r.first();
}

// Return is handled inside keyClick, including the modal windows a wrong answer brings. Replies to
// those windows must therefore be queued before this is called.
void answer(frmTest* t, const QString& text)
{
    testutil::typeKeys(t->txtGuess, text);
    QTest::keyClick(t->txtGuess, Qt::Key_Return);
}

// Mode is set before Form_Load, so that the form loads with its mode known. The form is given main
// by reference: the tests declare the result after the window, so that it is destroyed first.
std::unique_ptr<frmTest> openTest(frmVocab* main, const QString& mode)
{
    auto t = std::make_unique<frmTest>(*main);
    t->Mode = mode;
    t->Form_Load();
    t->show();
    if (!QTest::qWaitForWindowExposed(t.get()))
        qWarning("test window not exposed");
    return t;
}

// The schema objects the upgrade adds or replaces, as a file holds them.
QStringList upgradedSchema(const QString& path)
{
    // Ordered by name, so two files compare equal whatever order their objects were made in. IN
    // compares letter case here, although SQLite takes names that differ in case as one: a view
    // called "trouble words" is not listed, which the upgrade test relies on.
    return rows(path, QStringLiteral(
        "SELECT type, name, sql FROM sqlite_schema WHERE name IN ('Answers', 'AnswersByID', 'AnswersByDate', "
        "'HeadwordsDeleteAnswers', 'Trouble Words', 'Due Today', 'HeadwordsByLastTested') ORDER BY name"));
}

// The rowid order of the schema table stands for the order in which the views were made. Sorting
// by name would hide a view that the upgrade moved.
QString modes(const QString& path)
{
    return rows(path, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'view' ORDER BY rowid"))
        .join(QLatin1Char(','));
}

// A file as an earlier template made it, changed by a program of its own
// (the program's own opening would upgrade it). `streak`: the 1.0 template,
// with Streak but without the history; else the one before the streak.
void makeEarlier(const QString& path, bool streak)
{
    // Read before anything is dropped, since the views are made again from this text. All the
    // views after "All" are taken, not just the changed ones: making "Due Today" alone again would
    // put it behind any view that follows it.
    const QStringList later = rows(path, QStringLiteral(
        "SELECT name, sql FROM sqlite_schema WHERE type = 'view' AND rowid > "
        "(SELECT rowid FROM sqlite_schema WHERE name = 'All') ORDER BY rowid"));
    // The trigger goes before the table it writes to. Left behind, it would name a missing table,
    // and the ALTER TABLE below checks the triggers and views of the schema. Dropping Answers
    // takes its own indexes along.
    QString sql = QStringLiteral("DROP TRIGGER HeadwordsDeleteAnswers; DROP TABLE Answers;");
    QString views;
    for (const QString& row : later) {
        const QString name = row.section(QLatin1Char('|'), 0, 0);
        // Everything from the second field on, not the second field alone: the SQL of a view may
        // hold bars itself, as in the operator ||.
        const QString text = row.section(QLatin1Char('|'), 1);
        sql += QStringLiteral("DROP VIEW \"%1\";").arg(name);
        // Dropped but not made again, for either kind of earlier file: the view needs the history,
        // which both lack.
        if (name == QLatin1String("Trouble Words"))
            continue;
        // A file from before the streak gets the text the store keeps as the earlier "Due Today",
        // so the upgrade can recognise it. Other views come back word for word.
        views += (name == QLatin1String("Due Today") && !streak ? QString::fromLatin1(store::EarlierDueTodaySql) : text)
            + QLatin1Char(';');
    }
    // SQLite refuses to drop a column that an index uses, so the index goes first and is made
    // again without Streak.
    if (!streak)
        sql += QStringLiteral(
            "DROP INDEX HeadwordsByLastTested; ALTER TABLE Headwords DROP COLUMN Streak;"
            "CREATE INDEX HeadwordsByLastTested ON Headwords (LastTestedOn, ID, LastOK, Correct);");
    // The views come after the column is gone, so that they are made against the earlier table.
    // The user_version of 2 is what marks the file as due for an upgrade; the test expects 3 after
    // it.
    sql += views + QStringLiteral("PRAGMA user_version = 2;");
    QCOMPARE(testutil::writeAsAnotherProgram(path, sql, 1000), SQLITE_OK);
}

} // namespace

// Each test builds its vocabulary in a temporary folder of its own, so the tests share no files,
// just the program's settings.
class TestHistory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function and each of its data rows, so settings one test
    // leaves behind do not reach the next.
    void init() { testutil::clearSettings(); }
    void aRunWritesItsAnswersAndAnEditMovesThem();
    void aDeleteTakesTheEntrysAnswers();
    void aReadOnlyFileWritesNoHistory();
    void earlierFilesAreUpgradedOnce_data();
    void earlierFilesAreUpgradedOnce();
    void troubleWords_data();
    void troubleWords();
    void answerHistoryExport();
};

// Right, skipped, wrong then edited from the mistake window, and a long wrong
// answer: one row per counted answer, moved with the edited entry.
void TestHistory::aRunWritesItsAnswersAndAnEditMovesThem()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FourEntries);
    testutil::Window w = testutil::loadWindow(QLatin1Char('"') + path + QLatin1Char('"'));
    ResponderGuard r;
    auto t = openTest(w.get(), QStringLiteral("All"));
    // Cut to whole seconds like the stored times. With milliseconds kept, an answer stored within
    // the same second would seem to come before the start.
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

    answer(t.get(), QStringLiteral("dům"));
    // The skipped entry, pes, must leave no row: ID 2 is missing from the rows expected below.
    QTest::mouseClick(t->cmdSkip, Qt::LeftButton);
    // The replies are used in the order they are queued. This one meets the mistake window of
    // kočka, and its click on cmdEdit brings up the entry window that the next reply handles.
    r->queueModal([](QWidget* m) { QTest::mouseClick(qobject_cast<frmMistake*>(m)->cmdEdit, Qt::LeftButton); });
    r->queueModal([](QWidget* e) {
        auto* f = qobject_cast<frmAdd*>(e);
        f->txtHead->selectAll();
        testutil::typeKeys(f->txtHead, QStringLiteral("kočička"));
        QTest::mouseClick(f->cmdAdd, Qt::LeftButton);
    });
    // Differs from the headword just in its capital letter and still counts as wrong, so the row
    // has Right 0 and keeps the text as typed.
    answer(t.get(), QStringLiteral("Kočka"));
    // 54 characters, the last four of another letter: the stored text must be exactly the 50 x, so
    // a cut at the wrong place shows.
    const QString longAnswer = QString(50, QLatin1Char('x')) + QStringLiteral("yyyy");
    // The last entry's wrong answer brings two windows: the mistake window, closed by Return, and
    // then the result of the finished run.
    r->queueModal([](QWidget* m) { QTest::keyClick(m, Qt::Key_Return); });
    r->queueModal([](QWidget* result) { result->close(); });
    answer(t.get(), longAnswer);
    QVERIFY(r->unexpected().isEmpty());
    const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

    // In the order of writing. The edited entry was stored again under the next free ID, 5, and
    // its answer went along, so no row has ID 3.
    QCOMPARE(rows(path, QStringLiteral("SELECT ID, Mode, Right, Typed FROM Answers ORDER BY AnswerID")),
             (QStringList{QStringLiteral("1|All|1|dům"), QStringLiteral("5|All|0|Kočka"),
                          QStringLiteral("4|All|0|") + QString(50, QLatin1Char('x'))}));
    // The limit counts characters: one outside the BMP is kept whole or not at all.
    QCOMPARE(store::KeptTyped(QString(49, QLatin1Char('x')) + QStringLiteral("𝐀y")),
             QString(49, QLatin1Char('x')) + QStringLiteral("𝐀"));
    // 𝐀 is one character but two UTF-16 units. After 49 x it is the 50th and stays; after 50 x it
    // is the 51st and goes whole. A cut by the length of a QString would keep half of it in the
    // first case.
    QCOMPARE(store::KeptTyped(QString(50, QLatin1Char('x')) + QStringLiteral("𝐀")), QString(50, QLatin1Char('x')));
    // The old entry's ID has none left; the new one has the statistics too.
    QCOMPARE(one(path, QStringLiteral("SELECT Tested, Correct, LastOK FROM Headwords WHERE ID = 5")),
             QStringLiteral("1|0|0"));
    const QStringList times = rows(path, QStringLiteral("SELECT AnsweredOn FROM Answers"));
    static const QRegularExpression stamp(QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)"));
    for (const QString& s : times) {
        QVERIFY2(stamp.match(s).hasMatch(), qPrintable(s));
        // Plain text comparison is enough, because the pattern has fixed widths with the largest
        // unit first.
        QVERIFY2(s >= before && s <= after, qPrintable(s));
    }
}

void TestHistory::aDeleteTakesTheEntrysAnswers()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FourEntries);
    {
        auto conn = store::Connection::open(path);
        store::Transaction tx(conn);
        // Entry 1 answers twice, before and after entry 2. The delete must take both rows and
        // leave those of 2 and 3 in their order.
        for (qint64 id : {1, 2, 1, 3})
            store::RecordAnswer(conn, id, QStringLiteral("All"), id != 1, QStringLiteral("x"));
        tx.commit();
    }
    // The cascade is the file's own: any tool's delete takes the answers.
    QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral("DELETE FROM Headwords WHERE ID = 1"), 1000),
             SQLITE_OK);
    QCOMPARE(rows(path, QStringLiteral("SELECT ID FROM Answers ORDER BY AnswerID")),
             (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
}

void TestHistory::aReadOnlyFileWritesNoHistory()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("locked.mdb"), FourEntries);
    {
        // Declared before the windows, so it is undone after they are destroyed, and nothing can
        // reach the file while they close.
        testutil::NotWritable locked(path, false);
        ResponderGuard r;
        r->queueMsgBox(vbOK);
        testutil::Window w = testutil::loadWindow(QLatin1Char('"') + path + QLatin1Char('"'));
        auto t = openTest(w.get(), QStringLiteral("All"));
        answer(t.get(), QStringLiteral("dům"));
        // The run counts the answer as usual; it is just not written, as the count of rows below
        // shows.
        QCOMPARE(t->AnswerCount, 1);
    }
    QCOMPARE(one(path, QStringLiteral("SELECT count(*) FROM Answers")), QStringLiteral("0"));
}

void TestHistory::earlierFilesAreUpgradedOnce_data()
{
    QTest::addColumn<bool>("streak");       // the earlier file had the streak
    QTest::addColumn<QString>("ownSql");    // run on the earlier file first
    QTest::addColumn<bool>("dueReplaced");  // "Due Today" becomes the template's
    QTest::addColumn<bool>("troubleAdded");
    // This file has the streak, so its "Due Today" is already the template's and there is nothing
    // to replace.
    QTest::newRow("1.0 file") << true << QString() << false << true;
    QTest::newRow("before the streak") << false << QString() << true << true;
    // The view's text is not the earlier template's, so the upgrade must take it for the owner's
    // and leave it alone.
    QTest::newRow("own Due Today") << false
        << QStringLiteral("DROP VIEW \"Due Today\"; CREATE VIEW \"Due Today\" AS SELECT * FROM Headwords WHERE LastOK = 0;")
        << false << true;
    // SQLite ignores case in names, so this lower-case view occupies the name "Trouble Words" and
    // the upgrade must leave it.
    QTest::newRow("own Trouble Words") << true
        << QStringLiteral("CREATE VIEW \"trouble words\" AS SELECT * FROM Headwords WHERE Tested > 9;") << false << false;
}

void TestHistory::earlierFilesAreUpgradedOnce()
{
    QFETCH(bool, streak);
    QFETCH(QString, ownSql);
    QFETCH(bool, dueReplaced);
    QFETCH(bool, troubleAdded);
    QTemporaryDir dir;
    const QString templ = testutil::makeVocabulary(dir, QStringLiteral("template.mdb"));
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("old.mdb"), FourEntries);
    QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral(
        "UPDATE Headwords SET Tested = 3, Correct = 2, LastOK = 1, LastTestedOn = '2026-11-30' WHERE ID IN (1, 3);"
        "UPDATE Headwords SET Tested = 2, Correct = 0, LastOK = 0 WHERE ID = 2;"), 1000), SQLITE_OK);
    // Before the row's own SQL, which may drop the "Due Today" that this makes.
    makeEarlier(path, streak);
    if (!ownSql.isEmpty())
        QCOMPARE(testutil::writeAsAnotherProgram(path, ownSql, 1000), SQLITE_OK);
    const QString earlierModes = modes(path);
    const QString earlierDue = one(path, QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = 'Due Today'"));
    // Streak is left out because a file from before the streak has no such column, and the same
    // query must run before and after the upgrade.
    const QString data = QStringLiteral(
        "SELECT h.ID, Headword, Tested, Correct, LastOK, LastTestedOn, group_concat(Definition) "
        "FROM Headwords AS h JOIN Definitions AS d ON d.ID = h.ID GROUP BY h.ID ORDER BY h.ID");
    const QStringList entries = rows(path, data);
    // A read-only opening changes nothing.
    {
        testutil::NotWritable locked(path, false);
        QVERIFY(store::Connection::open(path));
    }
    QCOMPARE(one(path, QStringLiteral("SELECT user_version FROM pragma_user_version")), QStringLiteral("2"));

    {
        ResponderGuard r;
        testutil::Window w = testutil::loadWindow(QLatin1Char('"') + path + QLatin1Char('"'));
        QVERIFY(r->msgBoxes().isEmpty());
    }
    QCOMPARE(one(path, QStringLiteral("SELECT user_version FROM pragma_user_version")), QStringLiteral("3"));
    QCOMPARE(rows(path, data), entries);
    // An added Streak starts from the last answer: 1 where LastOK is 1 (entries 1 and 3), 0 for
    // the wrong entry 2 and the untested entry 4.
    if (!streak)
        QCOMPARE(rows(path, QStringLiteral("SELECT Streak FROM Headwords ORDER BY ID")),
                 (QStringList{"1", "0", "1", "0"}));
    // What the upgrade made is what the template has.
    QStringList expected = upgradedSchema(templ);
    const QStringList got = upgradedSchema(path);
    // Just the row "own Due Today" gets here. For a 1.0 file dueReplaced is false too, but its
    // view has the template's text.
    if (!dueReplaced && !streak) {
        for (QString& row : expected)
            if (row.startsWith(QLatin1String("view|Due Today|")))
                row = QStringLiteral("view|Due Today|") + earlierDue;
    }
    if (!troubleAdded)
        expected.removeIf([](const QString& row) { return row.startsWith(QLatin1String("view|Trouble Words|")); });
    QCOMPARE(got, expected);
    // The modes keep their order; "Trouble Words" comes last.
    QCOMPARE(modes(path), earlierModes + (troubleAdded ? QStringLiteral(",Trouble Words") : QString()));
    QCOMPARE(store::HasTemplateDueToday(store::Connection::open(path, true)), dueReplaced || streak);

    // The history works in the upgraded file, and a second opening changes nothing.
    {
        auto conn = store::Connection::open(path);
        store::RecordAnswer(conn, 2, QStringLiteral("All"), false, QStringLiteral("pss"));
    }
    // In rowid order, so a second opening that dropped an object and made it again would show even
    // with the same text.
    const QStringList schema = rows(path, QStringLiteral("SELECT type, name, sql FROM sqlite_schema ORDER BY rowid"));
    store::Connection::open(path);
    QCOMPARE(rows(path, QStringLiteral("SELECT type, name, sql FROM sqlite_schema ORDER BY rowid")), schema);
    QCOMPARE(rows(path, QStringLiteral("SELECT ID, Right, Typed FROM Answers")), QStringList{"2|0|pss"});
}

// Each entry's answers as a string, oldest first: R right, W wrong.
void TestHistory::troubleWords_data()
{
    QTest::addColumn<QStringList>("answers");   // entry 1, 2, ...
    QTest::addColumn<QString>("expected");      // the mode's IDs in order
    // Entry 2 was wrong twice in seven answers, but its last five are RRRRW, one wrong, so it
    // stays out. Entries 1 and 3 both have two; entry 1 was wrong later, in the fifth turn.
    QTest::newRow("two wrong in the last five")
        << QStringList{"WRRRW", "RWRRRRW", "WW"} << "1,3";
    QTest::newRow("more wrong first") << QStringList{"WW", "WWW", "RWWWW"} << "3,2,1";
    // All have two wrong. Entry 2 was wrong last, in turn 3; entries 3 and 1 both in turn 2, where
    // entry 3 answers after entry 1.
    QTest::newRow("ties: latest wrong first")
        << QStringList{"WWR", "WRW", "WW"} << "2,3,1";
    // The last five of entry 1 are WRRRW, two wrong; those of entry 2 are all right, despite four
    // wrong before them.
    QTest::newRow("only the last five count") << QStringList{"WWWWRRRW", "WWWWRRRRR"} << "1";
    QTest::newRow("none") << QStringList{"R", "W", "RWRRRR"} << "";
}

void TestHistory::troubleWords()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FourEntries);
    {
        auto conn = store::Connection::open(path);
        store::Transaction tx(conn);
        // Answers are given in turns, one of each entry's at a time, and all
        // at the same local time: the hour that repeats when clocks go back.
        const QDateTime same(QDate(2026, 10, 25), QTime(2, 30));
        // Nine turns cover the longest string above; a longer one would lose its end. With all
        // times equal, just the order of writing can tell which answer is later.
        for (int turn = 0; turn < 9; ++turn)
            for (int e = 0; e < answers.size(); ++e)
                if (turn < answers[e].size())
                    store::RecordAnswer(conn, e + 1, QStringLiteral("All"), answers[e][turn] == QLatin1Char('R'),
                                        QStringLiteral("x"), same);
        tx.commit();
    }
    // No ORDER BY here: the order the view itself gives is part of what is tested.
    QCOMPARE(rows(path, QStringLiteral("SELECT ID FROM \"Trouble Words\"")).join(QLatin1Char(',')), expected);
    auto conn = store::Connection::open(path, true);
    QCOMPARE(store::ModeHasRows(conn, QStringLiteral("Trouble Words")), !expected.isEmpty());
    // The IDs are counted by their commas: "2,3,1" has two, so three rows. The empty string needs
    // its own case, or it would count as one.
    QCOMPARE(store::ModeRowCount(conn, QStringLiteral("Trouble Words")),
             long(expected.isEmpty() ? 0 : expected.count(QLatin1Char(',')) + 1));
}

// The CSV of the history: a header row, one answer a line in the order given,
// UTF-8, fields quoted as CSV needs; offered only by a file that keeps one.
void TestHistory::answerHistoryExport()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FourEntries);
    {
        auto conn = store::Connection::open(path);
        const QDateTime when(QDate(2026, 10, 25), QTime(2, 30));
        // Written in the order 3, 1, 2, with the second answer twenty minutes earlier than the
        // first. The export must follow the order of writing, not the times or the IDs.
        store::RecordAnswer(conn, 3, QStringLiteral("Due Today"), false, QStringLiteral("ko\"č, \"ka"), when);
        store::RecordAnswer(conn, 1, QStringLiteral("All"), true, QStringLiteral("dům"), when.addSecs(-1200));
        store::RecordAnswer(conn, 2, QStringLiteral("All"), false, QStringLiteral("=cmd"), when.addSecs(60));
    }
    const QString csv = dir.filePath(QStringLiteral("history.csv"));
    QString error;
    QCOMPARE(transfer::ExportAnswerHistory(store::Connection::open(path, true), csv, {}, error), 3);
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The text with quotes and a comma is quoted with its quotes doubled, and "=cmd" gets a ' in
    // front so that a spreadsheet does not run it. The last line ends with \r\n too.
    QCOMPARE(QString::fromUtf8(f.readAll()),
             QStringLiteral("Headword,AnsweredOn,Mode,Right,Typed\r\n"
                            "kočka,2026-10-25 02:30:00,Due Today,0,\"ko\"\"č, \"\"ka\"\r\n"
                            "dům,2026-10-25 02:10:00,All,1,dům\r\n"
                            "pes,2026-10-25 02:31:00,All,0,\"'=cmd\"\r\n"));

    auto offered = [](const QString& file) {
        testutil::Window w = testutil::loadWindow(QLatin1Char('"') + file + QLatin1Char('"'));
        transfer::frmExport dlg(w.get(), w.get());
        QStringList formats;
        for (int i = 0; i < dlg.cboFormat->count(); ++i)
            formats << dlg.cboFormat->itemText(i);
        return formats.contains(QStringLiteral("Answer history (CSV)"));
    };
    QVERIFY(offered(path));
    const QString old = testutil::makeVocabulary(dir, QStringLiteral("old.mdb"), FourEntries);
    // The user_version stays as it is, unlike in makeEarlier, so opening the window does not
    // upgrade the file and bring the table back.
    QCOMPARE(testutil::writeAsAnotherProgram(old, QStringLiteral(
        "DROP VIEW \"Trouble Words\"; DROP TRIGGER HeadwordsDeleteAnswers; DROP TABLE Answers;"), 1000), SQLITE_OK);
    QVERIFY(!offered(old));
}

// The tests show real windows, so they need the main function with the full application object.
QTEST_MAIN(TestHistory)
#include "tst_history.moc"
