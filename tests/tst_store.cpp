// The engine and the vocabulary schema, against real files built from the
// real template.
#include "store/AnswerHistory.h"
#include "store/Engine.h"
#include "store/TextKey.h"
#include "testutil.h"

#include <QFile>
#include <QtTest>

#include <sqlite3.h>

using namespace store;
using testutil::Entry;

namespace {

// Each entry's place in this list is its ID in the file, and many tests rely on it: "ID = 3" is
// Dunaj, and the next free ID is 11. The ten entries carry 13 definitions (two for dům, three for
// über, one for each other), so the Vocabulary view has 13 rows. Adding or moving an entry shifts
// the IDs, positions and counts written into the tests.
const std::vector<Entry> kEntries = {
    {QStringLiteral("dům"), {QStringLiteral("house"), QStringLiteral("home")}},   // 1
    {QStringLiteral("dum"), {QStringLiteral("dummy")}},                            // 2
    {QStringLiteral("Dunaj"), {QStringLiteral("Danube")}},                         // 3
    {QStringLiteral("ID"), {QStringLiteral("identity")}},                          // 4
    {QStringLiteral("say \"hi\""), {QStringLiteral("greet")}},                     // 5
    {QStringLiteral("50%"), {QStringLiteral("half")}},                             // 6
    {QStringLiteral("a_b"), {QStringLiteral("underscore")}},                       // 7
    {QStringLiteral("ab"), {QStringLiteral("plain")}},                             // 8
    {QStringLiteral("Žába"), {QStringLiteral("frog")}},                            // 9
    {QStringLiteral("über"), {QStringLiteral("over"), QStringLiteral("above"), QStringLiteral("beyond")}}, // 10
};

// Reads one field of every row, in the recordset's own order. A recordset may hold only part of
// its rows at first, so fetchAll has to come before RecordCount serves as the loop's bound.
QStringList column(Recordset& rs, const QString& field)
{
    QStringList out;
    rs.fetchAll();
    const int i = rs.fieldIndex(field);
    for (long p = 0; p < rs.RecordCount(); ++p)
        out << rs.value(p, i).toString();
    return out;
}

} // namespace

// Qt Test runs init before every test function and every data row, so each starts with the same
// ten entries and may change them freely. The directory is shared by the whole run: files that one
// test writes beside the vocabulary are still there for the next, so a test that needs a path to
// be missing must pick a name no other test creates.
class TestStore : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString vocab;

    // Opens a table or view of the current vocabulary through a data source of its own. Both the
    // record source and the database name must be set before Refresh, which does the reading; its
    // EngineError goes through to the caller. The recordset belongs to the returned object, so
    // callers keep that object for as long as they use the pointer from recordset().
    std::unique_ptr<DataSource> source(const QString& recordSource)
    {
        auto ds = std::make_unique<DataSource>(recordSource);
        ds->setRecordSource(recordSource);
        ds->setDatabaseName(vocab);
        ds->Refresh();
        return ds;
    }

private Q_SLOTS:
    void init()
    {
        vocab = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), kEntries);
    }

    // Result code 26 is SQLite's SQLITE_NOTADB. All the rows must give it, whether the bytes are
    // wrong from the start or begin as a real database would.
    void openRefusesWhatIsNotADatabase_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("number");
        QTest::newRow("text file") << QByteArray("hello, this is just text\n") << 26;
        QTest::newRow("zeros") << QByteArray(4096, '\0') << 26;
        QByteArray truncated = "SQLite format 3";
        // The signature at the head of an SQLite file is 16 bytes and includes a closing NUL,
        // which assigning the literal drops. With it put back the file is 15 + 1 + 84 = 100 bytes,
        // the length of the file header alone, with no page content after it.
        truncated.append('\0');
        truncated.append(QByteArray(84, '\x10'));
        QTest::newRow("truncated header") << truncated << 26;
    }
    void openRefusesWhatIsNotADatabase()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, number);
        const QString path = testutil::writeFile(dir, QStringLiteral("bad.mdb"), bytes);
        try {
            // QFAIL records the failure and returns from the function, it does not throw. Hence
            // the catch block sees engine errors only, and the checks after it run only when the
            // open was refused.
            Database::open(path);
            QFAIL("opened a file that is not a database");
        } catch (const EngineError& e) {
            QCOMPARE(e.number, number);
            QVERIFY(!e.description.isEmpty());
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);   // nothing changed
    }

    // SQLite's plain open creates a missing file, so the error alone is not enough: the test also
    // looks that no file was left at the path.
    void openNeverCreates()
    {
        const QString path = dir.filePath(QStringLiteral("missing.mdb"));
        try {
            Database::open(path);
            QFAIL("opened a missing file");
        } catch (const EngineError& e) {
            // 14 is SQLITE_CANTOPEN, and the description is SQLite's own text for that code,
            // passed on unchanged.
            QCOMPARE(e.number, 14);
            QCOMPARE(e.description, QStringLiteral("unable to open database file"));
        }
        QVERIFY(!QFile::exists(path));
    }

    void emptyAndForeignFilesHaveNoQueries()
    {
        // To SQLite a file of zero length is a valid database with nothing in it, unlike the 4096
        // zero bytes above. It opens, and its list of queries is empty.
        const QString empty = testutil::writeFile(dir, QStringLiteral("empty.mdb"), QByteArray());
        QCOMPARE(Database::open(empty).queryDefNames(), QStringList());
        const QString foreign = dir.filePath(QStringLiteral("foreign.mdb"));
        {
            // The inner block drops this handle before the file is opened again below, so the list
            // is read back from the file.
            auto c = Connection::create(foreign);
            c->exec("CREATE TABLE t(x); CREATE VIEW all_rows AS SELECT * FROM t;");
        }
        // Any view counts as a query, whoever made the file, while the table t is not listed.
        QCOMPARE(Database::open(foreign).queryDefNames(), QStringList{QStringLiteral("all_rows")});
    }

    void queryDefsInCreationOrder()
    {
        // The order matters as much as the names: Vocabulary comes first and the test modes follow
        // it. everyModeIsUpdatable drops the first name to get the modes alone.
        const QStringList templ = {"Vocabulary", "All", "Due Today", "Never Tested",
                                   "Last Answer Wrong", "Weakest First", "Longest Unseen", "Trouble Words"};
        QCOMPARE(Database::open(vocab).queryDefNames(), templ);
        // A mode added later (as from the sqlite3 shell) comes last and works.
        testutil::execSql(vocab, QStringLiteral(
            "CREATE VIEW Weak AS SELECT * FROM Headwords WHERE Correct * 2 < Tested OR Tested = 0"));
        QCOMPARE(Database::open(vocab).queryDefNames(), templ + QStringList{"Weak"});
        // The entries start with Tested = 0, so all of them pass the view's condition and the row
        // current after Refresh is entry 1. With Tested = 3 and Correct = 0 it still passes, as 0
        // * 2 < 3. Reading ID 1 back from Headwords shows that a write through a view nobody
        // prepared for editing reaches the table.
        auto weak = source(QStringLiteral("Weak"));
        QCOMPARE(weak->recordset()->isEOF(), false);
        weak->recordset()->Edit();
        weak->recordset()->setField(QStringLiteral("Tested"), 3);
        weak->recordset()->Update();
        auto heads = source(QStringLiteral("Headwords"));
        heads->recordset()->FindFirst(QStringLiteral("ID = 1"));
        QCOMPARE(heads->recordset()->field(QStringLiteral("Tested")).toInt(), 3);
    }

    void compactDatabase()
    {
        const QString copy = dir.filePath(QStringLiteral("copy.mdb"));
        CompactDatabase(vocab, copy);
        // The copy has the template's eight queries, so views are carried over along with the
        // tables.
        QCOMPARE(Database::open(copy).queryDefNames().size(), 8);
        try {
            // The target now exists from the first call. It must be refused with the engine's own
            // error number, not replaced.
            CompactDatabase(vocab, copy);
            QFAIL("overwrote an existing file");
        } catch (const EngineError& e) {
            QCOMPARE(e.number, int(errDatabaseExists));
        }
        try {
            // A missing source must be noticed before the target is made, or an empty x.mdb would
            // be left behind. The last line of the test checks for that.
            CompactDatabase(dir.filePath(QStringLiteral("nope.mdn")), dir.filePath(QStringLiteral("x.mdb")));
            QFAIL("copied a missing template");
        } catch (const EngineError& e) {
            QCOMPARE(e.number, 14);
        }
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.mdb"))));
    }

    void vocabularyOrderPutsAccentsBesideBaseLetters()
    {
        auto v = source(QStringLiteral("Vocabulary"));
        // Cell writes elsewhere address these columns by number: 0 is Headword and 1 is
        // Definition.
        QCOMPARE(v->recordset()->fieldNames().mid(0, 3),
                 (QStringList{"Headword", "Definition", "ID"}));
        const QStringList heads = column(*v->recordset(), QStringLiteral("Headword"));
        // A headword appears once per definition. Base letters are compared first, without regard
        // to case, and an accent only breaks a tie: dum comes before dům, yet dům comes before
        // Dunaj because m sorts before n. In the same way über stands under u and Žába under z.
        QCOMPARE(heads, (QStringList{"50%", "a_b", "ab", "dum", "dům", "dům", "Dunaj", "ID",
                                     "say \"hi\"", "über", "über", "über", "Žába"}));
        // Rows 4 and 5 are the two rows of dům. Its definitions come in the order they were
        // entered, not by alphabet, which would put home before house.
        QCOMPARE(column(*v->recordset(), QStringLiteral("Definition")).mid(4, 2),
                 (QStringList{"house", "home"}));
    }

    // A criterion is a field, an operator and a value. Texts stand in double quotes, with a quote
    // inside them doubled. In LIKE, * is any run of characters and ? exactly one, while % and _
    // are ordinary characters. Where several rows match, the expected one is the first in the
    // record source's order.
    void criteria_data()
    {
        QTest::addColumn<QString>("recordSource");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("found");   // empty: NoMatch
        QTest::newRow("number") << "Headwords" << "ID = 3" << "Dunaj";
        QTest::newRow("text named like a field") << "Headwords" << "Headword = \"ID\"" << "ID";
        QTest::newRow("other letter case, accents") << "Headwords" << "Headword = \"DŮM\"" << "dům";
        // Entry 1, dům, comes before entry 2 in Headwords, so a comparison that ignored accents
        // would stop there and return the wrong word.
        QTest::newRow("accent counts") << "Headwords" << "Headword = \"dum\"" << "dum";
        QTest::newRow("upper Ž finds ž") << "Headwords" << "Headword = \"žÁBA\"" << "Žába";
        QTest::newRow("doubled quotes") << "Headwords" << "Headword = \"say \"\"hi\"\"\"" << "say \"hi\"";
        QTest::newRow("no such headword") << "Headwords" << "Headword = \"kočka\"" << "";
        // Both dum and Dunaj match, and dum stands earlier in the sheet. In Headwords it would
        // also be first, but there by ID and not by spelling.
        QTest::newRow("like prefix, sheet order") << "Vocabulary" << "Headword LIKE \"du*\"" << "dum";
        QTest::newRow("like accented prefix") << "Vocabulary" << "Headword LIKE \"dů*\"" << "dům";
        QTest::newRow("like other case") << "Vocabulary" << "Headword LIKE \"ÜB*\"" << "über";
        QTest::newRow("like percent literal") << "Vocabulary" << "Headword LIKE \"50%*\"" << "50%";
        QTest::newRow("percent is no wildcard") << "Vocabulary" << "Headword LIKE \"5%*\"" << "";
        QTest::newRow("underscore literal") << "Vocabulary" << "Headword LIKE \"a_*\"" << "a_b";
        // The headword "ab" does not match, since ? needs a character between the two letters.
        QTest::newRow("question mark one char") << "Vocabulary" << "Headword LIKE \"a?b\"" << "a_b";
        // After a wildcard, past the literal beginning that narrows the range:
        // here only the escape keeps % and _ from matching anything.
        QTest::newRow("percent literal after a wildcard") << "Vocabulary" << "Headword LIKE \"5*%\"" << "50%";
        // Left unescaped, the % would match anything and the search would stop at "a_b". Taken
        // literally it finds nothing, as no headword beginning with a ends in a percent sign.
        QTest::newRow("percent after a wildcard matches itself") << "Vocabulary" << "Headword LIKE \"a*%\"" << "";
        QTest::newRow("underscore after a wildcard matches itself") << "Vocabulary" << "Headword LIKE \"a*_\""
                                                                     << "";
        QTest::newRow("star alone") << "Vocabulary" << "Headword LIKE \"*\"" << "50%";
        QTest::newRow("quote in like") << "Vocabulary" << "Headword LIKE \"say \"\"*\"" << "say \"hi\"";
        // The comparison uses the sheet's sort order: dum and dům are below "dun", and Dunaj is
        // the first row that is not.
        QTest::newRow("at or after") << "Vocabulary" << "Headword >= \"dun\"" << "Dunaj";
        QTest::newRow("at or after, past the end") << "Vocabulary" << "Headword >= \"zzz\"" << "";
        // Entry 10 has three rows in this view, and the search stops at the first of them.
        QTest::newRow("id in the sheet") << "Vocabulary" << "ID = 10" << "über";
        QTest::newRow("definition ignores case") << "Definitions" << "Definition = \"DANUBE\"" << "Danube";
    }
    void criteria()
    {
        QFETCH(QString, recordSource);
        QFETCH(QString, criterion);
        QFETCH(QString, found);
        auto ds = source(recordSource);
        Recordset* rs = ds->recordset();
        // Starting from the last row proves two things at once: FindFirst searches from the top
        // wherever the current row is, and a failed search leaves a position that differs from the
        // 0 a fresh recordset has. For Vocabulary that position is 12, for Headwords 9.
        rs->MoveLast();
        const long before = rs->AbsolutePosition();
        rs->FindFirst(criterion);
        QCOMPARE(rs->NoMatch(), found.isEmpty());
        if (found.isEmpty()) {
            QCOMPARE(rs->AbsolutePosition(), before);   // the current row stays
            return;
        }
        // Definitions is searched by its own text and has no Headword to compare, so the field to
        // read depends on the record source.
        const QString field = recordSource == QLatin1String("Definitions") ? QStringLiteral("Definition")
                                                                            : QStringLiteral("Headword");
        QCOMPARE(rs->field(field).toString(), found);
    }

    // Two kinds of error are kept apart: errSyntax for a text that is not one whole comparison,
    // and errUnknownField for a well-formed comparison whose field the record source lacks.
    void badCriteriaAreErrors_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<int>("number");
        QTest::newRow("open quote") << "Headword = \"abc" << int(errSyntax);
        QTest::newRow("no value") << "Headword =" << int(errSyntax);
        QTest::newRow("bare word") << "Headword = abc" << int(errSyntax);
        // One criterion is one comparison. Whatever follows the closing quote is a syntax error
        // and is not handed on as SQL.
        QTest::newRow("injection") << "Headword = \"a\" OR 1 = 1" << int(errSyntax);
        QTest::newRow("like number") << "ID LIKE 5" << int(errSyntax);
        QTest::newRow("unknown field") << "Nope = 1" << int(errUnknownField);
        // The field must be a plain name, so this text is refused as syntax before anything looks
        // for a field called that.
        QTest::newRow("sql in field") << "ID);DROP TABLE Headwords;-- = 1" << int(errSyntax);
    }
    void badCriteriaAreErrors()
    {
        QFETCH(QString, criterion);
        QFETCH(int, number);
        auto ds = source(QStringLiteral("Headwords"));
        try {
            ds->recordset()->FindFirst(criterion);
            QFAIL("accepted a bad criterion");
        } catch (const EngineError& e) {
            QCOMPARE(e.number, number);
        }
        // A refused criterion does not move the recordset: it still stands on the first row, where
        // Refresh left it.
        QCOMPARE(ds->recordset()->AbsolutePosition(), 0L);
    }

    void findNextAndLast()
    {
        auto defs = source(QStringLiteral("Definitions"));
        Recordset* rs = defs->recordset();
        QStringList found;
        rs->FindFirst(QStringLiteral("ID = 10"));
        while (!rs->NoMatch()) {
            found << rs->field(QStringLiteral("Definition")).toString();
            // FindNext starts after the current row; if it included that row, this loop would
            // never end. The last call finds nothing and stays on "beyond", which the check after
            // the loop relies on.
            rs->FindNext(QStringLiteral("ID = 10"));
        }
        QCOMPARE(found, (QStringList{"over", "above", "beyond"}));
        QCOMPARE(rs->field(QStringLiteral("Definition")).toString(), QStringLiteral("beyond"));

        auto v = source(QStringLiteral("Vocabulary"));
        // Dunaj is the last row that sorts below "e"; the row after it is ID. For "0" no row
        // qualifies, because even the first one, 50%, sorts above it, so the current row remains
        // Dunaj.
        v->recordset()->FindLast(QStringLiteral("Headword < \"e\""));
        QCOMPARE(v->recordset()->field(QStringLiteral("Headword")).toString(), QStringLiteral("Dunaj"));
        v->recordset()->FindLast(QStringLiteral("Headword < \"0\""));
        QVERIFY(v->recordset()->NoMatch());
        QCOMPARE(v->recordset()->field(QStringLiteral("Headword")).toString(), QStringLiteral("Dunaj"));
    }

    void positionsAndCounts()
    {
        auto all = source(QStringLiteral("All"));
        Recordset* rs = all->recordset();
        QCOMPARE(rs->AbsolutePosition(), 0L);
        // MoveLast comes before RecordCount so that all rows have been read when they are counted.
        rs->MoveLast();
        QCOMPARE(rs->RecordCount(), 10L);
        QCOMPARE(rs->AbsolutePosition(), 9L);
        // Positions count from 0 and this mode lists entries by ID, so position 4 is entry 5. With
        // ten rows 9 is the highest position; asking for 10 throws and leaves the recordset on 4.
        rs->setAbsolutePosition(4);
        QCOMPARE(rs->field(QStringLiteral("Headword")).toString(), QStringLiteral("say \"hi\""));
        QVERIFY_THROWS_EXCEPTION(EngineError, rs->setAbsolutePosition(10));
        QCOMPARE(rs->AbsolutePosition(), 4L);
        rs->MoveLast();
        // Stepping past the last row is not an error: it leads to EOF, where there is no current
        // row and the position is -1.
        rs->MoveNext();
        QVERIFY(rs->isEOF());
        QCOMPARE(rs->AbsolutePosition(), -1L);

        // An empty vocabulary: EOF at once, position −1.
        const QString empty = testutil::makeVocabulary(dir, QStringLiteral("empty.mdb"));
        DataSource e(QStringLiteral("All"));
        e.setRecordSource(QStringLiteral("All"));
        e.setDatabaseName(empty);
        e.Refresh();
        QVERIFY(e.recordset()->isEOF());
        QCOMPARE(e.recordset()->AbsolutePosition(), -1L);
        // MoveLast on an empty recordset must neither throw nor invent a row.
        e.recordset()->MoveLast();
        QCOMPARE(e.recordset()->RecordCount(), 0L);
    }

    void addNewShowsTheIdBeforeUpdate()
    {
        auto heads = source(QStringLiteral("Headwords"));
        Recordset* rs = heads->recordset();
        rs->AddNew();
        // The new ID can be read between AddNew and Update, so a caller can use it for the entry's
        // definitions before the headword is stored. Ten entries exist, so it is 11.
        const qlonglong id = rs->field(QStringLiteral("ID")).toLongLong();
        QCOMPARE(id, 11LL);
        rs->setField(QStringLiteral("Headword"), QStringLiteral("kočka"));
        rs->Update();
        rs->FindFirst(QStringLiteral("ID = 11"));
        QVERIFY(!rs->NoMatch());
        QCOMPARE(rs->field(QStringLiteral("Headword")).toString(), QStringLiteral("kočka"));
        // Fields that were not set take their defaults: no tests, a LastOK of -1, which is neither
        // right (1) nor wrong (0), and today's local date.
        QCOMPARE(rs->field(QStringLiteral("Tested")).toInt(), 0);
        QCOMPARE(rs->field(QStringLiteral("LastOK")).toInt(), -1);
        QCOMPARE(rs->field(QStringLiteral("LastTestedOn")).toString(),
                 QDate::currentDate().toString(Qt::ISODate));

        // A row begun and never completed leaves nothing behind, and a deleted
        // entry's ID is not given out again.
        rs->AddNew();
        QCOMPARE(rs->field(QStringLiteral("ID")).toLongLong(), 12LL);
        rs->CancelUpdate();
        rs->FindFirst(QStringLiteral("ID = 11"));
        // With entry 11 deleted the highest ID in the table is 10 again, and counting on from
        // there would give 11. The next AddNew must still show 12. The cancelled row before it
        // used up nothing, so 12 had not been taken either.
        rs->Delete();
        rs->AddNew();
        QCOMPARE(rs->field(QStringLiteral("ID")).toLongLong(), 12LL);
        rs->CancelUpdate();
        // A new data source reads the rows afresh: ten entries, one added, one deleted, and two
        // begun but cancelled, which makes ten.
        auto check = source(QStringLiteral("Headwords"));
        check->recordset()->MoveLast();
        QCOMPARE(check->recordset()->RecordCount(), 10L);
    }

    void failedWriteLeavesNothing()
    {
        auto heads = source(QStringLiteral("Headwords"));
        auto defs = source(QStringLiteral("Definitions"));
        try {
            // The two data sources share one connection, so a single transaction covers the writes
            // to both tables. When the refused definition throws, commit is not reached, and
            // leaving the block destroys tx, which must undo the headword and the first definition
            // already written.
            Transaction tx(heads->connection());
            heads->recordset()->AddNew();
            const auto id = heads->recordset()->field(QStringLiteral("ID"));
            heads->recordset()->setField(QStringLiteral("Headword"), QStringLiteral("kůň"));
            heads->recordset()->Update();
            defs->recordset()->AddNew();
            defs->recordset()->setField(QStringLiteral("ID"), id);
            defs->recordset()->setField(QStringLiteral("Definition"), QStringLiteral("horse"));
            defs->recordset()->Update();
            defs->recordset()->AddNew();
            defs->recordset()->setField(QStringLiteral("ID"), id);
            // One character over the limit of 100 that the error message names.
            defs->recordset()->setField(QStringLiteral("Definition"), QString(101, QLatin1Char('x')));
            defs->recordset()->Update();
            tx.commit();
            QFAIL("stored a 101-character definition");
        } catch (const EngineError& e) {
            QVERIFY2(e.description.contains(QStringLiteral("100 characters")), qPrintable(e.description));
        }
        auto v = source(QStringLiteral("Vocabulary"));
        v->recordset()->MoveLast();
        // 13 is the count before the attempt; the good definition "horse" would have made it 14.
        QCOMPARE(v->recordset()->RecordCount(), 13L);
        v->recordset()->FindFirst(QStringLiteral("Headword = \"kůň\""));
        QVERIFY(v->recordset()->NoMatch());
    }

    void cellWritesReachTheBaseRows()
    {
        auto v = source(QStringLiteral("Vocabulary"));
        Recordset* rs = v->recordset();
        rs->FindFirst(QStringLiteral("Headword = \"Dunaj\""));
        // The position is kept because setValue addresses a cell by row and column and writes at
        // once, with no Edit and Update around it. The two columns belong to different tables,
        // Headwords and Definitions, and each write must reach its own.
        const long pos = rs->AbsolutePosition();
        rs->setValue(pos, 0, QStringLiteral("Vltava"));
        rs->setValue(pos, 1, QStringLiteral("Moldau"));
        QCOMPARE(rs->value(pos, 0).toString(), QStringLiteral("Vltava"));
        auto heads = source(QStringLiteral("Headwords"));
        heads->recordset()->FindFirst(QStringLiteral("ID = 3"));
        QCOMPARE(heads->recordset()->field(QStringLiteral("Headword")).toString(), QStringLiteral("Vltava"));
        // The keys follow the new text, so finds see it at once.
        heads->recordset()->FindFirst(QStringLiteral("Headword = \"VLTAVA\""));
        QVERIFY(!heads->recordset()->NoMatch());
        auto defs = source(QStringLiteral("Definitions"));
        defs->recordset()->FindFirst(QStringLiteral("Definition = \"Moldau\""));
        QCOMPARE(defs->recordset()->field(QStringLiteral("ID")).toInt(), 3);

        // Refused values are errors and change nothing.
        QVERIFY_THROWS_EXCEPTION(EngineError, rs->setValue(pos, 0, QString(51, QLatin1Char('h'))));
        // The longest definition is 100 characters, while a headword of 51 is already too long.
        // The cell must keep its old text after each refusal, which is checked once the empty
        // texts have been tried too.
        QVERIFY_THROWS_EXCEPTION(EngineError, rs->setValue(pos, 1, QString(101, QLatin1Char('d'))));
        try {
            rs->setValue(pos, 0, QString());
            QFAIL("stored an empty headword");
        } catch (const EngineError& e) {
            QCOMPARE(e.description, QStringLiteral("CHECK constraint failed: Headword must not be empty"));
        }
        QVERIFY_THROWS_EXCEPTION(EngineError, rs->setValue(pos, 1, QString()));
        QCOMPARE(rs->value(pos, 0).toString(), QStringLiteral("Vltava"));

        // A row deleted elsewhere meanwhile.
        heads->recordset()->FindFirst(QStringLiteral("ID = 3"));
        heads->recordset()->Delete();
        // The view's recordset still has a place for the row that was deleted through the other
        // one. rowExists reports it as gone, and a write to it must give errRecordDeleted instead
        // of quietly changing nothing.
        QVERIFY(!rs->rowExists(pos));
        try {
            rs->setValue(pos, 1, QStringLiteral("river"));
            QFAIL("wrote to a deleted row");
        } catch (const EngineError& e) {
            QCOMPARE(e.number, int(errRecordDeleted));
        }
    }

    void findsKeepTheSheetOrderAfterACellEdit()
    {
        // The keyset keeps the order it was read in (the data sheet's rows),
        // while the file now sorts the edited headword elsewhere.
        auto v = source(QStringLiteral("Vocabulary"));
        Recordset* rs = v->recordset();
        // The whole keyset has to be read before the edit; rows fetched later would come in the
        // file's new order.
        rs->fetchAll();
        rs->FindFirst(QStringLiteral("Headword = \"Dunaj\""));
        const long moved = rs->AbsolutePosition();
        // Dunaj follows 50%, a_b, ab, dum and the two rows of dům, at positions 0 to 5.
        QCOMPARE(moved, 6L);
        rs->setValue(moved, 0, QStringLiteral("0zero"));
        // In the file "0zero" now sorts before 50%, but in the keyset it is still at position 6. A
        // pattern that matches every row must therefore stop at position 0, still 50%.
        rs->FindFirst(QStringLiteral("Headword LIKE \"*\""));
        QCOMPARE(rs->AbsolutePosition(), 0L);
        rs->FindFirst(QStringLiteral("Headword LIKE \"0*\""));
        QCOMPARE(rs->AbsolutePosition(), moved);
        // The next row is the one at position 7. By the file's order 50% would follow "0zero",
        // which would throw the search back to position 0.
        rs->FindNext(QStringLiteral("Headword LIKE \"*\""));
        QCOMPARE(rs->AbsolutePosition(), moved + 1);
        // Only "0zero" sorts below "1", so the last match is the edited row in its old place. The
        // FindLast after it, which every row matches, ends on position 12, the last of 13.
        rs->FindLast(QStringLiteral("Headword < \"1\""));
        QCOMPARE(rs->AbsolutePosition(), moved);
        rs->FindLast(QStringLiteral("Headword LIKE \"*\""));
        QCOMPARE(rs->AbsolutePosition(), 12L);
        // A refresh reads the new order.
        rs->Requery();
        rs->FindFirst(QStringLiteral("Headword LIKE \"*\""));
        QCOMPARE(rs->field(QStringLiteral("Headword")).toString(), QStringLiteral("0zero"));
    }

    void deleteCascadesToDefinitions()
    {
        auto heads = source(QStringLiteral("Headwords"));
        heads->recordset()->FindFirst(QStringLiteral("ID = 10"));
        heads->recordset()->Delete();
        QVERIFY(heads->recordset()->isEOF());   // it was the last row
        auto defs = source(QStringLiteral("Definitions"));
        defs->recordset()->FindFirst(QStringLiteral("ID = 10"));
        QVERIFY(defs->recordset()->NoMatch());
        // A definition cannot be added for a missing headword.
        defs->recordset()->AddNew();
        // Entry 10 has just been deleted, so this definition names a headword that does not exist
        // and Update must refuse it.
        defs->recordset()->setField(QStringLiteral("ID"), 10);
        defs->recordset()->setField(QStringLiteral("Definition"), QStringLiteral("orphan"));
        QVERIFY_THROWS_EXCEPTION(EngineError, defs->recordset()->Update());
    }

    void everyModeIsUpdatable()
    {
        // Drops Vocabulary, the data sheet's view, and leaves the seven test modes.
        const QStringList modes = Database::open(vocab).queryDefNames().mid(1);
        auto heads = source(QStringLiteral("Headwords"));
        for (const QString& mode : modes) {
            // Make the first entry one every mode selects: tested, last answer wrong.
            heads->recordset()->FindFirst(QStringLiteral("ID = 1"));
            heads->recordset()->Edit();
            // Tested = 1 is for Weakest First, which leaves out entries never tested. LastOK = -1
            // is for Never Tested, which must therefore go by LastOK and not by Tested. One row
            // can so satisfy modes that seem to exclude each other.
            heads->recordset()->setField(QStringLiteral("Tested"), 1);
            heads->recordset()->setField(QStringLiteral("LastOK"), -1);
            heads->recordset()->Update();
            auto m = source(mode);
            Recordset* rs = m->recordset();
            for (const char* f : {"ID", "Headword", "LastTestedOn", "Tested", "Correct", "LastOK"})
                QVERIFY2(rs->fieldIndex(QLatin1String(f)) >= 0, qPrintable(mode));
            // This mode needs wrong answers on record, so two are stored through RecordAnswer. The
            // mode's recordset was opened before that and has to be read again to show the entry.
            if (mode == QLatin1String("Trouble Words")) {
                for (int i = 0; i < 2; ++i)
                    store::RecordAnswer(heads->connection(), 1, QStringLiteral("All"), false, QStringLiteral("x"));
                rs->Requery();
            }
            // Here -1 does not count as a wrong answer, so LastOK must be 0. Again the recordset
            // was read too early and needs a Requery.
            if (mode == QLatin1String("Last Answer Wrong")) {
                heads->recordset()->Edit();
                heads->recordset()->setField(QStringLiteral("LastOK"), 0);
                heads->recordset()->Update();
                rs->Requery();
            }
            rs->FindFirst(QStringLiteral("ID = 1"));
            QVERIFY2(!rs->NoMatch(), qPrintable(mode));
            rs->Edit();
            rs->setField(QStringLiteral("Correct"), 1);
            rs->setField(QStringLiteral("LastTestedOn"), QStringLiteral("2020-01-02"));
            rs->Update();
            heads->recordset()->Requery();
            heads->recordset()->FindFirst(QStringLiteral("ID = 1"));
            QCOMPARE(heads->recordset()->field(QStringLiteral("Correct")).toInt(), 1);
            QCOMPARE(heads->recordset()->field(QStringLiteral("LastTestedOn")).toString(),
                     QStringLiteral("2020-01-02"));
            // Correct goes back to 0, or the next mode would find the 1 already there and pass
            // without having written anything.
            heads->recordset()->Edit();
            heads->recordset()->setField(QStringLiteral("Correct"), 0);
            heads->recordset()->Update();
        }
    }

    void modesSelectWhatTheirNamesSay()
    {
        testutil::execSql(vocab, QStringLiteral(
            "UPDATE Headwords SET Tested = 0, Correct = 0, LastOK = -1;"
            "UPDATE Headwords SET Tested = 4, Correct = 1, LastOK = 0, LastTestedOn = '2020-01-01' WHERE ID = 2;"
            "UPDATE Headwords SET Tested = 2, Correct = 2, LastOK = 1, Streak = 2, LastTestedOn = date('now') WHERE ID = 3;"
            "UPDATE Headwords SET Tested = 3, Correct = 3, LastOK = 1, Streak = 3, LastTestedOn = '2000-01-01' WHERE ID = 4;"));
        // Opens the mode anew at each call, so it sees the values just set, and keeps the order of
        // its rows, which two of the checks below depend on.
        auto ids = [&](const QString& mode) {
            auto m = source(mode);
            QStringList out;
            for (const QString& id : column(*m->recordset(), QStringLiteral("ID")))
                out << id;
            return out.join(QLatin1Char(','));
        };
        QCOMPARE(ids(QStringLiteral("Never Tested")), QStringLiteral("1,5,6,7,8,9,10"));
        QCOMPARE(ids(QStringLiteral("Last Answer Wrong")), QStringLiteral("2"));
        // Entry 2 has 1 right answer out of 4 and leads. Entries 4 and 3 are level at 3 of 3 and 2
        // of 2, and 4 must come first. Untested entries do not appear at all.
        QCOMPARE(ids(QStringLiteral("Weakest First")), QStringLiteral("2,4,3"));
        // Entry 4 was last seen in 2000 and entry 2 in 2020. The order of the rest is left open.
        QVERIFY(ids(QStringLiteral("Longest Unseen")).startsWith(QStringLiteral("4,2,")));
        // Due: never tested, wrong last time, or right long enough ago.
        const QString due = ids(QStringLiteral("Due Today"));
        // Entry 4 was answered right but in 2000, so it is due again; entry 2 was answered wrong;
        // entry 3 was answered right today and must stay out.
        QVERIFY2(due.contains(QStringLiteral("4")) && due.contains(QStringLiteral("2"))
                     && !due.split(QLatin1Char(',')).contains(QStringLiteral("3")),
                 qPrintable(due));
    }

    void dataSourcesShareOneConnection()
    {
        auto a = source(QStringLiteral("Vocabulary"));
        auto b = source(QStringLiteral("Headwords"));
        QCOMPARE(a->connection().get(), b->connection().get());
        // A file replaced on disk is opened anew.
        a.reset();
        b->setDatabaseName(QString());
        auto c = source(QStringLiteral("All"));
        // c still holds its connection to the old file when the new one appears under the same
        // path. A connection looked up by path alone would be handed to d as well. As c is alive,
        // the two pointers cannot be equal by reuse of a freed address.
        QFile::remove(vocab);
        testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), {{QStringLiteral("nový"), {QStringLiteral("new")}}});
        auto d = source(QStringLiteral("All"));
        QVERIFY(c->connection().get() != d->connection().get());
        d->recordset()->MoveLast();
        QCOMPARE(d->recordset()->RecordCount(), 1L);
    }

    void finishedKeysetsLeaveTheFileToOthers()
    {
        std::vector<Entry> many;
        // Enough rows that a background fetch is still unfinished when Refresh returns, which the
        // first check requires. With fewer the test could not tell a fetch that ends later from
        // one done at once.
        for (int i = 0; i < 1500; ++i)
            many.push_back({QStringLiteral("slovo %1").arg(i), {QStringLiteral("word %1").arg(i)}});
        const QString big = testutil::makeVocabulary(dir, QStringLiteral("big.mdb"), many);
        DataSource ds(QStringLiteral("Vocabulary"));
        ds.setRecordSource(QStringLiteral("Vocabulary"));
        ds.setDatabaseName(big);
        ds.setBackgroundFetch(true);
        ds.Refresh();
        QVERIFY(!ds.recordset()->isComplete());
        // Waits by running the event loop, in which the rest of the rows is fetched.
        QTRY_VERIFY(ds.recordset()->isComplete());
        QCOMPARE(ds.recordset()->RecordCount(), 1500L);
        // Another program (the sqlite3 shell) can now add a test mode.
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(big).constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // With no waiting time a lock still held by the data source, which stays open here, makes
        // the CREATE VIEW fail at once with SQLITE_BUSY.
        sqlite3_busy_timeout(other, 0);
        const int rc = sqlite3_exec(other, "CREATE VIEW Mine AS SELECT * FROM Headwords", nullptr, nullptr, nullptr);
        // The handle is closed before the result is compared, because a failing QCOMPARE returns
        // from the function and would leave it open.
        sqlite3_close(other);
        QCOMPARE(rc, SQLITE_OK);
    }

    // A vocabulary may come from anyone. What its schema says reaches no
    // further than its own tables, and a double-quoted word in it is a name,
    // never a text.
    void untrustedSchema()
    {
        {
            // Written by a tool that still reads "ab" as a text.
            sqlite3* other = nullptr;
            QCOMPARE(sqlite3_open_v2(QFile::encodeName(vocab).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                     SQLITE_OK);
            // These settings belong to the connection and are not stored in the file. With them
            // on, SQLite takes a double-quoted word that names no column as a text; the program's
            // own connection has to read the same view differently.
            sqlite3_db_config(other, SQLITE_DBCONFIG_DQS_DDL, 1, nullptr);
            sqlite3_db_config(other, SQLITE_DBCONFIG_DQS_DML, 1, nullptr);
            const int rc = sqlite3_exec(other, "CREATE VIEW Quoted AS SELECT * FROM Headwords WHERE Headword = \"ab\"",
                                        nullptr, nullptr, nullptr);
            sqlite3_close(other);
            QCOMPARE(rc, SQLITE_OK);
        }
        try {
            // Read as a text, "ab" would match entry 8 and the view would give a row. Read as a
            // name it fits no column of Headwords, so an error is expected.
            auto ds = source(QStringLiteral("Quoted"));
            QFAIL(qPrintable(QStringLiteral("a double-quoted text was read as text: %1 row(s)")
                                 .arg(ds->recordset()->isEOF() ? 0 : 1)));
        } catch (const EngineError& e) {
            QVERIFY2(e.description.contains(QLatin1String("no such column")), qPrintable(e.description));
        }

        // The schema cannot be rewritten through the program's connection.
        try {
            testutil::execSql(vocab, QStringLiteral("PRAGMA writable_schema = ON;"
                                                    "UPDATE sqlite_schema SET sql = 'CREATE VIEW Vocabulary AS SELECT 1'"
                                                    " WHERE name = 'Vocabulary';"));
            QFAIL("the schema table took a write");
        } catch (const EngineError&) {
        }
        auto v = source(QStringLiteral("Vocabulary"));
        // The replacement view would have had a single column and no Headword, so finding the
        // field shows that the old definition still stands.
        QVERIFY(v->recordset()->fieldIndex(QStringLiteral("Headword")) >= 0);
    }

    void textKeys()
    {
        QCOMPARE(FoldKey(QStringLiteral("ŽÁBA")), FoldKey(QStringLiteral("žába")));
        QVERIFY(FoldKey(QStringLiteral("dum")) != FoldKey(QStringLiteral("dům")));
        // SortKey gives the order and FoldKey decides equality. The three comparisons show that an
        // accent counts only after all base letters are equal: dum before dům, dům before dunaj by
        // m and n, žába before Zebra by a and e.
        QVERIFY(SortKey(QStringLiteral("dum")) < SortKey(QStringLiteral("dům")));
        QVERIFY(SortKey(QStringLiteral("dům")) < SortKey(QStringLiteral("dunaj")));
        QVERIFY(SortKey(QStringLiteral("žába")) < SortKey(QStringLiteral("Zebra")));
        // Case folding, not lower case: a final sigma is the same letter.
        QCOMPARE(FoldKey(QStringLiteral("ΛΌΓΟΣ")), FoldKey(QStringLiteral("λόγος")));
        QCOMPARE(FoldKey(QStringLiteral("ς")), FoldKey(QStringLiteral("σ")));
        // Composed and decomposed spellings are one headword.
        QCOMPARE(FoldKey(QString::fromUtf8("d\u016Fm")), FoldKey(QString::fromUtf8("du\u030Am")));
    }
};

// No window is needed, so the test runs without a GUI application. It still gets a core
// application, whose event loop the background fetch test waits on.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
