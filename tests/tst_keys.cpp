// Headword keys: the letters rule, and a file written by other SQLite tools
// (no functions of ours) repaired when the program opens it.
#include "store/Engine.h"
#include "store/TextKey.h"
#include "testutil.h"

#include <QFile>
#include <QtTest>

#include <sqlite3.h>

using namespace store;
using testutil::Entry;

namespace {

// A connection as any other SQLite tool has it: none of the program's
// functions or triggers.
struct Foreign {
    // The default flags leave out SQLITE_OPEN_CREATE, so a wrong path ends the run through qFatal
    // instead of giving the test a new, empty database. The handle lives as long as the object,
    // which is why most tests hold a Foreign in a block of its own: it must be closed before the
    // program opens the file.
    explicit Foreign(const QString& path, int flags = SQLITE_OPEN_READWRITE)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) != SQLITE_OK)
            qFatal("cannot open %s", qPrintable(path));
    }
    ~Foreign() { sqlite3_close_v2(db); }
    // Returns the error text, empty on success.
    QString exec(const QString& sql)
    {
        // Runs the statements in turn and stops at the first that fails. Without a BEGIN in the
        // text each one commits by itself, so those before the failure stay in the file. SQLite
        // allocates the message, so it is copied into the QString before sqlite3_free; on success
        // the pointer stays null, which sqlite3_free accepts.
        char* err = nullptr;
        sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
        const QString text = err ? QString::fromUtf8(err) : QString();
        sqlite3_free(err);
        return text;
    }
    QString scalar(const QString& sql)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
        QString out = QStringLiteral("<none>");
        if (sqlite3_step(st) == SQLITE_ROW)
            out = sqlite3_column_type(st, 0) == SQLITE_NULL
                ? QStringLiteral("<null>")
                : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        // Finalizing ends the read and lets go of its lock, so a Foreign that stays in scope does
        // not block a later writer. The column's text belongs to the statement and has been copied
        // by now.
        sqlite3_finalize(st);
        return out;
    }
    sqlite3* db = nullptr;
};

// Lists the rows as the recordset delivers them and sorts nothing, so a comparison with the result
// tests the source's own order. A headword comes once for each of its rows: in Vocabulary, one
// with two definitions appears twice.
QStringList headwordsInSheetOrder(DataSource& vocabulary)
{
    Recordset* rs = vocabulary.recordset();
    rs->fetchAll();
    QStringList out;
    const int i = rs->fieldIndex(QStringLiteral("Headword"));
    for (long p = 0; p < rs->RecordCount(); ++p)
        out << rs->value(p, i).toString();
    return out;
}

// Sets the record source and the file first, as Refresh is what puts them to use. The caller owns
// the result; the tests end a source's use of the file by dropping the pointer or leaving its
// block.
std::unique_ptr<DataSource> openSource(const QString& path, const QString& recordSource)
{
    auto ds = std::make_unique<DataSource>(recordSource);
    ds->setRecordSource(recordSource);
    ds->setDatabaseName(path);
    ds->Refresh();
    return ds;
}

// Moves the source's own recordset to the first match, so the field is read only after NoMatch has
// been asked. The marker <no match> lets a test expect a failed search with the same QCOMPARE as a
// hit.
QString findHeadword(DataSource& ds, const QString& criterion)
{
    Recordset* rs = ds.recordset();
    rs->FindFirst(criterion);
    return rs->NoMatch() ? QStringLiteral("<no match>") : rs->field(QStringLiteral("Headword")).toString();
}

} // namespace

// All tests write into the one temporary directory, which is removed with the object, so each test
// function has to use file names of its own.
class TestKeys : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    // Letters without a decomposition are filed beside their base letter, in
    // the sort key only.
    void lettersFiledBesideTheirBase_data()
    {
        // Each row is a pair whose first word must sort strictly before its second. The pairs are
        // picked so that the letter in question decides: Maß reads as "mass", and its fourth
        // letter s comes before the t of Mast.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("ß as ss, before st") << QStringLiteral("Maß") << QStringLiteral("Mast");
        // The other side of the same letter: "masr" and "mass" part at r and s, so ß must not be
        // filed too early either.
        QTest::newRow("ß after sr") << QStringLiteral("masr") << QStringLiteral("Maße");
        QTest::newRow("Straße before Strauch") << QStringLiteral("Straße") << QStringLiteral("Strauch");
        QTest::newRow("ẞ as ß") << QStringLiteral("Straßburg") << QStringLiteral("STRASZE");
        QTest::newRow("æ as ae") << QStringLiteral("Ærø") << QStringLiteral("Afrika");
        // Both words read "aero" once the letters are expanded, so this row tests the tie: the
        // plain spelling comes first.
        QTest::newRow("ae before æ") << QStringLiteral("aero") << QStringLiteral("ærø");
        QTest::newRow("œ as oe") << QStringLiteral("cœur") << QStringLiteral("cofe");
        QTest::newRow("þ as th") << QStringLiteral("þing") << QStringLiteral("tiger");
        QTest::newRow("th before þ") << QStringLiteral("thing") << QStringLiteral("Þing");
        // By its bare code ı (U+0131) would follow every ASCII letter and put kılıç after kim.
        // Read as i, the two part at l and m.
        QTest::newRow("ı as i") << QStringLiteral("kılıç") << QStringLiteral("kim");
        QTest::newRow("İ as i") << QStringLiteral("İstanbul") << QStringLiteral("izmir");
        QTest::newRow("ø as o") << QStringLiteral("Øre") << QStringLiteral("ost");
        QTest::newRow("ł as l") << QStringLiteral("łódź") << QStringLiteral("lot");
    }
    void lettersFiledBesideTheirBase()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        // The comparison is strict, so two equal keys fail as well; the message then shows both
        // keys.
        QVERIFY2(SortKey(before) < SortKey(after),
                 qPrintable(SortKey(before) + QStringLiteral(" !< ") + SortKey(after)));
        // Equality keeps the letter: ß is not ss, only filed like it.
        QVERIFY(FoldKey(QStringLiteral("Straße")) != FoldKey(QStringLiteral("Strasse")));
        QCOMPARE(FoldKey(QStringLiteral("STRAẞE")), FoldKey(QStringLiteral("straße")));
        // Filing ß beside ss must not make the two sort keys equal, or the order of Straße and
        // Strasse would be left open.
        QVERIFY(SortKey(QStringLiteral("Straße")) != SortKey(QStringLiteral("Strasse")));
    }

    // What the sqlite3 shell writes shows up in its place at the next opening,
    // and is found; the program's own writes are keyed at once.
    void foreignWritesRepairedAtOpening()
    {
        // The SQL below names entries by the IDs noted here: it renames number 4, Zug, to Bahn and
        // gives number 1, Strauch, a second definition.
        const QString path = testutil::makeVocabulary(dir, QStringLiteral("foreign.mdb"), {
            {QStringLiteral("Strauch"), {QStringLiteral("bush")}},       // 1
            {QStringLiteral("Stadt"), {QStringLiteral("town")}},         // 2
            {QStringLiteral("Strasse"), {QStringLiteral("misspelt")}},   // 3
            {QStringLiteral("Zug"), {QStringLiteral("train")}},          // 4
        });
        {
            Foreign sh(path);
            // Each definition finds its headword through last_insert_rowid(), so it has to follow
            // that headword's INSERT directly, before another insert changes the value.
            QCOMPARE(sh.exec(QStringLiteral(
                "INSERT INTO Headwords (Headword) VALUES ('Straße');"
                "INSERT INTO Definitions (ID, Definition) VALUES (last_insert_rowid(), 'street');"
                // a key written by the tool itself is not trusted
                "INSERT INTO Headwords (Headword, HeadwordKey, HeadwordSort, Tested) "
                "VALUES ('Apfel', 'zzz', 'zzz', 3);"
                "INSERT INTO Definitions (ID, Definition) VALUES (last_insert_rowid(), 'apple');"
                "UPDATE Headwords SET Headword = 'Bahn' WHERE ID = 4;"
                "INSERT INTO Definitions (ID, Definition) VALUES (1, 'shrub');")), QString());
            // Looked at before the program opens the file again: the new row has no sort key, and
            // the 'zzz' given for Apfel has already been cleared. Both are thus left for the
            // opening to fill.
            QCOMPARE(sh.scalar(QStringLiteral("SELECT HeadwordSort FROM Headwords WHERE Headword = 'Straße'")),
                     QStringLiteral("<null>"));
            QCOMPARE(sh.scalar(QStringLiteral("SELECT HeadwordKey FROM Headwords WHERE Headword = 'Apfel'")),
                     QStringLiteral("<null>"));
        }
        {
            auto vocabulary = openSource(path, QStringLiteral("Vocabulary"));
            // Seven rows from six headwords, as Strauch now has two definitions. Strasse and
            // Straße tie as "strasse" and the plain spelling leads; both precede Strauch because s
            // comes before u.
            QCOMPARE(headwordsInSheetOrder(*vocabulary),
                     (QStringList{"Apfel", "Bahn", "Stadt", "Strasse", "Straße", "Strauch", "Strauch"}));
            // Case is ignored but ß is kept apart: STRASSE must find the misspelt Strasse, not its
            // neighbour Straße.
            QCOMPARE(findHeadword(*vocabulary, QStringLiteral("Headword = \"STRASSE\"")), QStringLiteral("Strasse"));
            QCOMPARE(findHeadword(*vocabulary, QStringLiteral("Headword = \"straße\"")), QStringLiteral("Straße"));
            QCOMPARE(findHeadword(*vocabulary, QStringLiteral("Headword LIKE \"straß*\"")), QStringLiteral("Straße"));
            QCOMPARE(findHeadword(*vocabulary, QStringLiteral("Headword LIKE \"ba*\"")), QStringLiteral("Bahn"));
            // Zug was renamed to Bahn by the other tool, so nothing may still be found under the
            // old name.
            QCOMPARE(findHeadword(*vocabulary, QStringLiteral("Headword LIKE \"zu*\"")), QStringLiteral("<no match>"));

            // The program's own write through a table source is keyed at once.
            auto heads = openSource(path, QStringLiteral("Headwords"));
            Recordset* rs = heads->recordset();
            // The record must be found before Edit, and Update is what writes the field. This
            // turns Stadt into Ähre while the vocabulary source is still open on the same file.
            rs->FindFirst(QStringLiteral("ID = 2"));
            rs->Edit();
            rs->setField(QStringLiteral("Headword"), QStringLiteral("Ähre"));
            rs->Update();
            // The open source shows the change after its Refresh. Ähre then comes first, as "ahre"
            // precedes "apfel" at h and p.
            vocabulary->Refresh();
            QCOMPARE(headwordsInSheetOrder(*vocabulary).first(), QStringLiteral("Ähre"));
            QCOMPARE(findHeadword(*vocabulary, QStringLiteral("Headword = \"ÄHRE\"")), QStringLiteral("Ähre"));
        }
        Foreign sh(path);
        QCOMPARE(sh.scalar(QStringLiteral("SELECT count(*) FROM Headwords WHERE HeadwordSort IS NULL "
                                          "OR HeadwordKey IS NULL")), QStringLiteral("0"));
        // IS NOT also counts a pair in which one side is NULL; with <> such a pair would yield
        // NULL and drop out of the count.
        QCOMPARE(sh.scalar(QStringLiteral("SELECT count(*) FROM Definitions AS d JOIN Headwords AS h "
                                          "ON h.ID = d.ID WHERE d.HeadwordSort IS NOT h.HeadwordSort")),
                 QStringLiteral("0"));
        // Making Apfel's keys anew must leave its other columns alone, so the 3 the tool wrote is
        // still there.
        QCOMPARE(sh.scalar(QStringLiteral("SELECT Tested FROM Headwords WHERE Headword = 'Apfel'")),
                 QStringLiteral("3"));
    }

    // Keys made by an older rule are all made again, and the file says so.
    void olderKeyRuleRekeyed()
    {
        const QString path = testutil::makeVocabulary(dir, QStringLiteral("old-rule.mdb"), {
            {QStringLiteral("Zeit"), {QStringLiteral("time")}},
            {QStringLiteral("Straße"), {QStringLiteral("street")}},
        });
        {
            // As the first rule filed it: ß after every z.
            Foreign sh(path);
            // Two things are set back: the stored sort key of entry 2 and the number of the rule
            // the file claims. The headword itself is not touched.
            QCOMPARE(sh.exec(QStringLiteral(
                "UPDATE Headwords SET HeadwordSort = 'straße' || char(1) || 'straße' WHERE ID = 2;"
                "UPDATE FileInfo SET Value = 1 WHERE Name = 'KeyRule';")), QString());
        }
        auto vocabulary = openSource(path, QStringLiteral("Vocabulary"));
        QCOMPARE(headwordsInSheetOrder(*vocabulary), (QStringList{"Straße", "Zeit"}));
        Foreign sh(path);
        QCOMPARE(sh.scalar(QStringLiteral("SELECT Value FROM FileInfo WHERE Name = 'KeyRule'")),
                 QString::number(kKeyRule));
    }

    // A file opened for reading only must stay usable with an unkeyed row in it: the row is shown,
    // and its missing key stays missing.
    void readOnlyFileNotRepaired()
    {
        const QString path = testutil::makeVocabulary(dir, QStringLiteral("readonly.mdb"),
                                                      {{QStringLiteral("Zug"), {QStringLiteral("train")}}});
        {
            Foreign sh(path);
            // The vocabulary was made with one entry, so Apfel becomes ID 2, which its definition
            // names outright.
            QCOMPARE(sh.exec(QStringLiteral("INSERT INTO Headwords (Headword) VALUES ('Apfel');"
                                            "INSERT INTO Definitions (ID, Definition) VALUES (2, 'apple');")),
                     QString());
        }
        // As SQLite opens a file it may not write (the owner of the tests may
        // write any file, so the connection is asked for read-only).
        {
            auto conn = Connection::open(path, /*readOnly=*/true);
            Statement st(conn, QStringLiteral("SELECT count(*) FROM Vocabulary"));
            QVERIFY(st.step());
            // Zug and Apfel, one definition each: a row without keys is not left out of the view.
            QCOMPARE(st.columnInt64(0), 2);
        }
        Foreign sh(path);
        QCOMPARE(sh.scalar(QStringLiteral("SELECT count(*) FROM Headwords WHERE HeadwordSort IS NULL")),
                 QStringLiteral("1"));
    }

    // A file of an earlier build, whose keys were generated columns over our
    // functions, is rebuilt at its first opening: entries, statistics, IDs,
    // modes and their order kept, and from then on other tools can write it.
    void earlierBuildMigrated()
    {
        const QString path = dir.filePath(QStringLiteral("earlier.mdb"));
        {
            QFile schema(QFINDTESTDATA("data/vocab-generated-keys.sql"));
            QVERIFY(schema.open(QIODevice::ReadOnly));
            // The rows have to be written through the program's own connection, because this
            // schema's generated columns call its functions, which a Foreign does not have.
            auto conn = Connection::create(path);
            conn->exec(schema.readAll().constData());
            // 'gone' takes ID 3 and is deleted again, so the highest ID ever given is above the
            // highest one left; the rebuild must not forget that. Of the two that stay, only
            // Straße is in Hard Ones: 0 * 2 is below 2, while Zug has 3 * 2 = 6 against 4.
            conn->exec("INSERT INTO Headwords (Headword, Tested, Correct, LastOK, LastTestedOn) "
                       "VALUES ('Zug', 4, 3, 1, '2026-01-02'), ('Straße', 2, 0, 0, '2026-02-03'), "
                       "('gone', 0, 0, -1, '2026-01-01');"
                       "INSERT INTO Definitions (ID, Definition) VALUES (1, 'train'), (2, 'street'), "
                       "(2, 'road'), (3, 'x');"
                       "DELETE FROM Headwords WHERE ID = 3;"
                       "CREATE VIEW \"Hard Ones\" AS SELECT * FROM Headwords WHERE Correct * 2 < Tested;"
                       "ANALYZE;");
        }
        {
            Foreign sh(path);
            // Shows that the file really has the earlier form: without the program's functions the
            // insert fails, and so it adds no row.
            QVERIFY(sh.exec(QStringLiteral("INSERT INTO Headwords (Headword) VALUES ('x')")).contains(
                QLatin1String("quillon_")));
        }
        // This is the file's first opening by the program since it was made, so the rebuild has
        // happened by the time the names are read. The whole list is compared, which checks the
        // modes' order as well as their presence.
        const QStringList modes = Database::open(path).queryDefNames();
        QCOMPARE(modes, (QStringList{"Vocabulary", "All", "Due Today", "Never Tested", "Last Answer Wrong",
                                     "Weakest First", "Longest Unseen", "Hard Ones", "Trouble Words"}));
        {
            auto vocabulary = openSource(path, QStringLiteral("Vocabulary"));
            // Straße appears twice for its definitions street and road.
            QCOMPARE(headwordsInSheetOrder(*vocabulary), (QStringList{"Straße", "Straße", "Zug"}));
            auto hard = openSource(path, QStringLiteral("Hard Ones"));
            QCOMPARE(findHeadword(*hard, QStringLiteral("Headword = \"STRASSE\"")), QStringLiteral("<no match>"));
            QCOMPARE(findHeadword(*hard, QStringLiteral("Headword = \"STRAẞE\"")), QStringLiteral("Straße"));
        }
        Foreign sh(path);
        // Packs the IDs and statistics of all rows into one string, so a row lost, added or
        // renumbered by the rebuild shows up as well as a changed value.
        QCOMPARE(sh.scalar(QStringLiteral("SELECT group_concat(ID || ':' || Headword || ':' || Tested || ':' || "
                                          "Correct || ':' || LastOK || ':' || LastTestedOn, ' ') FROM Headwords")),
                 QStringLiteral("1:Zug:4:3:1:2026-01-02 2:Straße:2:0:0:2026-02-03"));
        // SQLite reports generated columns with a nonzero hidden value, so a count of 0 means that
        // the rebuilt table has plain columns only.
        QCOMPARE(sh.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_xinfo('Headwords') WHERE hidden <> 0")),
                 QStringLiteral("0"));
        // The cascade and the other triggers came through; the deleted ID is not reused.
        QCOMPARE(sh.exec(QStringLiteral("INSERT INTO Headwords (Headword) VALUES ('neu');"
                                        "DELETE FROM Headwords WHERE ID = 1;")), QString());
        // IDs 1 and 2 were in the table and 3 had been used, so 'neu' must get 4. A rebuild that
        // lost the count of used IDs would hand out 3 again.
        QCOMPARE(sh.scalar(QStringLiteral("SELECT max(ID) FROM Headwords")), QStringLiteral("4"));
        // This connection does not turn on foreign_keys, which SQLite leaves off by default, so
        // the definitions of Zug have to go by way of the file's own trigger.
        QCOMPARE(sh.scalar(QStringLiteral("SELECT count(*) FROM Definitions WHERE ID = 1")), QStringLiteral("0"));
        // Its key triggers are now the template's.
        const QString objects = QStringLiteral(
            "SELECT group_concat(name || '=' || sql, char(10)) FROM (SELECT name, sql FROM sqlite_schema "
            "WHERE type = 'trigger' AND (name LIKE 'Headwords%' OR name = 'DefinitionsSortOnInsert') ORDER BY name)");
        Foreign templ(testutil::templatePath(), SQLITE_OPEN_READONLY);
        // Compares the triggers' names and full SQL text, in name order, so even a difference in
        // spacing would fail.
        QCOMPARE(sh.scalar(objects), templ.scalar(objects));
        QCOMPARE(sh.scalar(QStringLiteral("SELECT count(*) FROM sqlite_stat1 WHERE tbl = 'Headwords'")) != "0", true);
    }

    // A tool that writes a headword's keys and leaves its headword alone:
    // the file's triggers see no change of the headword, and the keys are
    // found wrong at the next opening for writing.
    void forgedKeysRepaired_data()
    {
        // Each row runs the whole test again on a newly made vocabulary.
        QTest::addColumn<bool>("closedFirst");   // the program had let the file go before the tool wrote
        QTest::newRow("written while the file was closed") << true;
        QTest::newRow("written while the program had it open") << false;
    }
    void forgedKeysRepaired()
    {
        QFETCH(bool, closedFirst);
        std::vector<Entry> entries;
        for (int i = 0; i < 200; ++i)
            entries.push_back({QStringLiteral("seed%1").arg(i, 3, 10, QLatin1Char('0')), {QStringLiteral("d%1").arg(i)}});
        const QString path = testutil::makeVocabulary(dir, QStringLiteral("forged.mdb"), entries);
        // The order matters: seed101 first takes the good keys of seed050, and only then are those
        // overwritten. Afterwards seed101 is filed under its neighbour's name and seed050 under
        // zzz. The other way round, both would carry zzz.
        const QString forge = QStringLiteral(
            "UPDATE Headwords SET (HeadwordKey, HeadwordSort) = "
            "(SELECT HeadwordKey, HeadwordSort FROM Headwords WHERE Headword = 'seed050') WHERE Headword = 'seed101';"
            "UPDATE Headwords SET HeadwordKey = 'zzz', HeadwordSort = 'zzz' WHERE Headword = 'seed050'");
        // Declared outside the branches so that the source stays open while the other program
        // writes.
        std::unique_ptr<DataSource> open;
        if (closedFirst) {
            QCOMPARE(Foreign(path).exec(forge), QString());
        } else {
            open = openSource(path, QStringLiteral("Vocabulary"));
            QCOMPARE(testutil::writeAsAnotherProgram(path, forge, 1000), SQLITE_OK);
            // The refresh lets the open program meet the foreign commit first; the reset then lets
            // the file go, so that the next openSource is a real opening.
            open->Refresh();
            open.reset();
        }
        auto vocabulary = openSource(path, QStringLiteral("Vocabulary"));
        QCOMPARE(findHeadword(*vocabulary, QStringLiteral("Headword LIKE \"seed050*\"")), QStringLiteral("seed050"));
        QCOMPARE(findHeadword(*vocabulary, QStringLiteral("Headword = \"seed101\"")), QStringLiteral("seed101"));
        // Recomputes the keys with the program's own functions, so it must run on the source's
        // connection and not on a Foreign. IS NOT counts missing keys as wrong too.
        Statement wrong(vocabulary->connection(), QStringLiteral(
            "SELECT count(*) FROM Headwords WHERE HeadwordKey IS NOT quillon_fold(Headword) "
            "OR HeadwordSort IS NOT quillon_sortkey(Headword)"));
        QVERIFY(wrong.step());
        QCOMPARE(wrong.columnInt64(0), 0);
    }

    // The program's own last write is recorded as the one the keys were
    // checked at, so an opening after it reads no headword; any other
    // program's commit moves the file past it.
    void checkedKeysStamped()
    {
        const QString path = testutil::makeVocabulary(dir, QStringLiteral("stamp.mdb"),
                                                      {{QStringLiteral("dům"), {QStringLiteral("house")}}});
        // Reads the change counter from the file's header: SQLite keeps it big-endian in bytes 24
        // to 27, so 28 bytes are enough, and bytes 0, 0, 1, 2 give 256 + 2 = 258. It is read from
        // the disk at each call and returned as text, to be compared with scalar().
        const auto counter = [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            const QByteArray h = f.read(28);
            return QString::number(quint32(uchar(h[24])) << 24 | quint32(uchar(h[25])) << 16
                                   | quint32(uchar(h[26])) << 8 | uchar(h[27]));
        };
        const QString stamp = QStringLiteral("SELECT Value FROM FileInfo WHERE Name = 'KeysChecked'");
        // Storing the stamp is itself a commit that moves the counter, so the value stored has to
        // be the one the file has after that commit: if the stamp's write takes the counter from 7
        // to 8, it must say 8.
        QCOMPARE(Foreign(path).scalar(stamp), counter());
        {
            auto all = openSource(path, QStringLiteral("All"));
            Recordset* rs = all->recordset();
            rs->Edit();
            rs->setField(QStringLiteral("Tested"), 1);
            rs->Update();
        }
        // Asked only after the block has ended and the source has let the file go.
        QCOMPARE(Foreign(path).scalar(stamp), counter());
        // Opening and closing again writes nothing.
        const QString before = counter();
        // A stamp rewritten at each closing would move the counter, even though nothing had
        // changed.
        openSource(path, QStringLiteral("Vocabulary")).reset();
        QCOMPARE(counter(), before);
        // Another program's commit while the file is open: not recorded.
        {
            auto all = openSource(path, QStringLiteral("All"));
            QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral("UPDATE Headwords SET Correct = 1"), 1000),
                     SQLITE_OK);
            // The program takes in the foreign commit and then makes a write of its own. That
            // later write must not stamp the file as checked, or the other program's change would
            // be passed over at the next opening.
            all->Refresh();
            Recordset* rs = all->recordset();
            rs->Edit();
            rs->setField(QStringLiteral("Tested"), 2);
            rs->Update();
        }
        QVERIFY(Foreign(path).scalar(stamp) != counter());
    }

    // Entries another program adds while the file is open take their place
    // in headword order at the next refresh.
    void foreignRowsKeyedAtRefresh()
    {
        const QString path = testutil::makeVocabulary(dir, QStringLiteral("live.mdb"),
                                                      {{QStringLiteral("dům"), {QStringLiteral("house")}},
                                                       {QStringLiteral("dunaj"), {QStringLiteral("river")}}});
        // This source stays open to the end of the test, so the keys of the new rows can come only
        // from its Refresh, not from another opening.
        auto vocabulary = openSource(path, QStringLiteral("Vocabulary"));
        QCOMPARE(headwordsInSheetOrder(*vocabulary), (QStringList{"dům", "dunaj"}));
        QCOMPARE(testutil::writeAsAnotherProgram(
                     path, QStringLiteral("INSERT INTO Headwords (Headword) VALUES ('Zug');"
                                          "INSERT INTO Definitions (ID, Definition) VALUES (last_insert_rowid(), 'train');"
                                          "INSERT INTO Headwords (Headword) VALUES ('dum');"
                                          "INSERT INTO Definitions (ID, Definition) VALUES (last_insert_rowid(), 'x')"),
                     1000),
                 SQLITE_OK);
        vocabulary->Refresh();
        // dum and dům tie without the accent and the plain one leads; both precede dunaj, m before
        // n. SQLite sorts NULL before any text, so a Zug still without its sort key would not end
        // up last.
        QCOMPARE(headwordsInSheetOrder(*vocabulary), (QStringList{"dum", "dům", "dunaj", "Zug"}));
        QCOMPARE(findHeadword(*vocabulary, QStringLiteral("Headword = \"ZUG\"")), QStringLiteral("Zug"));
    }
};

// Runs the tests under a QCoreApplication, with no display needed.
QTEST_GUILESS_MAIN(TestKeys)
#include "tst_keys.moc"
