// The journal a write leaves when the program is killed in its middle: the
// program's own journals are played back at the next opening, and a journal
// that another copy of the file left is refused before SQLite plays it back,
// even when its playback would leave a sound file.
//
// The trials kill a child run of this program (SIGKILL, as kill -9 does) at a
// chosen write of the vocabulary file: a VFS of the child's own counts the
// writes of the database file and kills the process before the chosen one,
// or before the journal is deleted at the end of the commit.

#include "store/ConnectionGuard.h"
#include "store/Engine.h"
#include "store/HotJournal.h"
#include "store/modVocab.h"
#include "testutil.h"
#include "transfer/Importer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <cstring>
#include <sqlite3.h>

using namespace store;

namespace {

// ---------------------------------------------------------------- the child's VFS

struct CountedFile {
    sqlite3_file base;
    sqlite3_file* real;
    bool mainDb;
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;
long g_killAtWrite = 0;        // 0: never
bool g_killAtDelete = false;
long g_writes = 0;

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<CountedFile*>(f)->real; }

int cfClose(sqlite3_file* f)
{
    const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    return rc;
}
int cfRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
int cfWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    if (reinterpret_cast<CountedFile*>(f)->mainDb && ++g_writes == g_killAtWrite)
        std::raise(SIGKILL);
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int cfTruncate(sqlite3_file* f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); }
int cfSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int cfFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
int cfLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int cfUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int cfCheckReserved(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int cfFileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int cfSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int cfDevice(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* cf = reinterpret_cast<CountedFile*>(f);
    cf->real = reinterpret_cast<sqlite3_file*>(cf + 1);
    cf->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int rc = g_real->xOpen(g_real, name, cf->real, flags, outFlags);
    f->pMethods = cf->real->pMethods ? &g_methods : nullptr;
    return rc;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    const size_t n = std::strlen(name);
    if (g_killAtDelete && n > 8 && std::strcmp(name + n - 8, "-journal") == 0)
        std::raise(SIGKILL);
    return g_real->xDelete(g_real, name, syncDir);
}

void installCountingVfs()
{
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = *g_real;
    g_vfs.zName = "counting";
    g_vfs.szOsFile = int(sizeof(CountedFile)) + g_real->szOsFile;
    g_vfs.xOpen = vfsOpen;
    g_vfs.xDelete = vfsDelete;
    // Version 1: no shared memory, no memory map; the files keep the
    // rollback journal the program uses.
    g_methods = {};
    g_methods.iVersion = 1;
    g_methods.xClose = cfClose;
    g_methods.xRead = cfRead;
    g_methods.xWrite = cfWrite;
    g_methods.xTruncate = cfTruncate;
    g_methods.xSync = cfSync;
    g_methods.xFileSize = cfFileSize;
    g_methods.xLock = cfLock;
    g_methods.xUnlock = cfUnlock;
    g_methods.xCheckReservedLock = cfCheckReserved;
    g_methods.xFileControl = cfFileControl;
    g_methods.xSectorSize = cfSectorSize;
    g_methods.xDeviceCharacteristics = cfDevice;
    sqlite3_vfs_register(&g_vfs, 1);
}

// ---------------------------------------------------------------- the writes

// Each write as the program makes it, on a file the parent prepared.
void runWrite(const QString& kind, const QString& path, const QString& data)
{
    if (kind == QLatin1String("repair") || kind == QLatin1String("migration")) {
        // The opening itself makes the keys, or rebuilds the table.
        Connection::open(path);
        return;
    }
    auto conn = Connection::open(path);
    if (kind == QLatin1String("add")) {
        Recordset heads(conn, QStringLiteral("Headwords"));
        Recordset defs(conn, QStringLiteral("Definitions"));
        Transaction tx(conn);
        modVocab::AddEntry(heads, defs, QStringLiteral("nový"), {QStringLiteral("new"), QStringLiteral("fresh")});
        tx.commit();
    } else if (kind == QLatin1String("answer")) {
        Recordset all(conn, QStringLiteral("All"));
        all.MoveFirst();
        Transaction tx(conn);
        all.Edit();
        all.setField(QStringLiteral("LastTestedOn"), QStringLiteral("2027-01-02"));
        all.setField(QStringLiteral("Tested"), 1);
        all.setField(QStringLiteral("Correct"), 1);
        all.setField(QStringLiteral("LastOK"), 1);
        all.Update();
        Statement streak(conn, QStringLiteral("UPDATE Headwords SET Streak = 1 WHERE ID = 1"));
        streak.step();
        tx.commit();
    } else if (kind == QLatin1String("import")) {
        transfer::DelimitedReader rows(data, transfer::Encoding::Utf8, QLatin1Char(','));
        transfer::Importer(conn, transfer::Mapping{}, transfer::Existing::Merge, transfer::TooLong::Skip)
            .import(rows, {});
    }
}

// The child: `--write kind path data killAt` (a write's number, 0 for the
// journal's deletion, -1 for none; then it prints the writes it counted).
int childMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const long killAt = std::atol(argv[5]);
    g_killAtWrite = killAt > 0 ? killAt : 0;
    g_killAtDelete = killAt == 0;
    installCountingVfs();
    try {
        runWrite(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    } catch (const EngineError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    std::printf("%ld\n", g_writes);
    return 0;
}

// ---------------------------------------------------------------- the parent's view

// Everything a vocabulary holds, read through a plain connection.
QByteArray contents(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    GuardConnection(db);
    QByteArray out;
    sqlite3_stmt* st = nullptr;
    const char* sql =
        "SELECT (SELECT group_concat(type || ' ' || name || ' ' || ifnull(sql, ''), char(10)) "
        "        FROM (SELECT * FROM sqlite_schema ORDER BY rowid)) || char(10) || "
        "(SELECT group_concat(ID || '|' || Headword || '|' || LastTestedOn || '|' || Tested || '|' || Correct "
        "        || '|' || LastOK || '|' || ifnull(HeadwordKey, '-') || '|' || ifnull(HeadwordSort, '-'), char(10)) "
        "        FROM (SELECT * FROM Headwords ORDER BY ID)) || char(10) || "
        "(SELECT group_concat(DefID || '|' || ID || '|' || Definition || '|' || ifnull(HeadwordSort, '-'), char(10)) "
        "        FROM (SELECT * FROM Definitions ORDER BY DefID)) || char(10) || "
        "(SELECT group_concat(integrity_check, char(10)) FROM pragma_integrity_check)";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    else
        out = QByteArray("error: ") + sqlite3_errmsg(db);
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return out;
}

QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<missing>");
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

std::vector<testutil::Entry> manyEntries()
{
    std::vector<testutil::Entry> out;
    for (int i = 0; i < 1500; ++i)
        out.push_back({QStringLiteral("slovo%1").arg(i, 4, 10, QLatin1Char('0')),
                       {QStringLiteral("word number %1").arg(i), QStringLiteral("another meaning %1").arg(i)}});
    return out;
}

QString insertDefinitions(int from, int count)
{
    QString sql;
    for (int i = from; i < from + count; ++i)
        sql += QStringLiteral("INSERT INTO Definitions (ID, Definition) VALUES (%1, 'added %2');")
                   .arg(1 + (i * 7) % 1500)
                   .arg(i);
    return sql;
}

// Runs `sql` on `path` in a transaction that spills into the file (a small
// page cache), copies the journal it made to `journalCopy` as a killed write
// would leave it, and rolls back.
void journalOfWrite(const QString& path, const QString& sql, const QString& journalCopy)
{
    auto conn = Connection::open(path);
    conn->exec("PRAGMA cache_size = 2");
    conn->exec("BEGIN");
    conn->exec(sql.toUtf8().constData());
    QFile::remove(journalCopy);
    QVERIFY(QFile::copy(path + QStringLiteral("-journal"), journalCopy));
    conn->exec("ROLLBACK");
}

void patchJournal(const QString& journal, qint64 offset, const QByteArray& bytes)
{
    QFile f(journal);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(offset));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

quint32 be32(const QByteArray& b, int at)
{
    return quint32(uchar(b[at])) << 24 | quint32(uchar(b[at + 1])) << 16 | quint32(uchar(b[at + 2])) << 8
        | uchar(b[at + 3]);
}

QByteArray toBe32(quint32 v)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (24 - 8 * i));
    return b;
}

} // namespace

class tst_journal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void foreignJournalRefused_data();
    void foreignJournalRefused();
    void killedWritesPlayedBack_data();
    void killedWritesPlayedBack();
};

void tst_journal::foreignJournalRefused_data()
{
    QTest::addColumn<QString>("copyWrites");   // committed in the copy after the two parted
    QTest::addColumn<QString>("journalWrite"); // the original's killed write
    QTest::addColumn<QString>("damage");       // what is done to that journal afterwards
    QTest::addColumn<QString>("reason");

    // The copy's three later commits changed the pages the original's write
    // journaled: playing that journal back leaves a sound file without them.
    QTest::newRow("the copy changed by later commits")
        << insertDefinitions(0, 100) + QLatin1Char('\x01') + insertDefinitions(100, 100) + QLatin1Char('\x01')
               + insertDefinitions(200, 100)
        << insertDefinitions(0, 300) << QString()
        << QStringLiteral("the file has been changed since the journal's write began");
    // The write changed no page 1; the copy has grown since.
    QTest::newRow("page 1 not journaled, the copy grown")
        << insertDefinitions(0, 300) << QStringLiteral("UPDATE Definitions SET Definition = upper(Definition)")
        << QString() << QStringLiteral("the file has been changed since the journal's write began");
    // The file's own journal, tampered with.
    QTest::newRow("a record's checksum wrong")
        << QString() << insertDefinitions(0, 300) << QStringLiteral("checksum")
        << QStringLiteral("its record of page %1 is damaged");
    QTest::newRow("a page past the file's size")
        << QString() << insertDefinitions(0, 300) << QStringLiteral("page")
        << QStringLiteral("it holds page %1 of a file of %2 pages");
    QTest::newRow("another page size")
        << QString() << insertDefinitions(0, 300) << QStringLiteral("page size")
        << QStringLiteral("its pages are of 8192 bytes, the file's of 4096");
}

// Refused with the opening's message, naming the journal; both files stay
// byte for byte as they were.
void tst_journal::foreignJournalRefused()
{
    QFETCH(QString, copyWrites);
    QFETCH(QString, journalWrite);
    QFETCH(QString, damage);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString original = testutil::makeVocabulary(dir, QStringLiteral("original.mdb"), manyEntries());
    const QString copy = dir.filePath(QStringLiteral("copy.mdb"));
    QVERIFY(QFile::copy(original, copy));
    for (const QString& tx : copyWrites.split(QLatin1Char('\x01'), Qt::SkipEmptyParts))
        QCOMPARE(testutil::writeAsAnotherProgram(copy, tx, 1000), SQLITE_OK);
    const QString journal = copy + QStringLiteral("-journal");
    journalOfWrite(original, journalWrite, journal);

    QFile j(journal);
    QVERIFY(j.open(QIODevice::ReadOnly));
    const QByteArray bytes = j.readAll();
    j.close();
    const quint32 sector = be32(bytes, 20), pageSize = be32(bytes, 24), startSize = be32(bytes, 16);
    QCOMPARE(pageSize, 4096u);
    const qint64 second = sector + pageSize + 8;   // the second record
    if (damage == QLatin1String("checksum")) {
        patchJournal(journal, second + 4 + pageSize - 200, QByteArray(1, char(bytes[second + 4 + pageSize - 200] ^ 1)));
        reason = reason.arg(be32(bytes, second));
    } else if (damage == QLatin1String("page")) {
        patchJournal(journal, second, toBe32(startSize + 1));
        reason = reason.arg(startSize + 1).arg(startSize);
    } else if (damage == QLatin1String("page size")) {
        patchJournal(journal, 24, toBe32(8192));
    }

    const QByteArray fileBefore = digest(copy);
    const QByteArray journalBefore = digest(journal);
    try {
        Connection::open(copy);
        QFAIL("the journal was played back");
    } catch (const EngineError& e) {
        QCOMPARE(e.description, QStringLiteral("The journal %1 left beside the file does not belong to it: rolling "
                                               "it back would damage the vocabulary (%2). The file and the journal "
                                               "have been left as they are.")
                                    .arg(journal, reason));
    }
    QCOMPARE(digest(copy), fileBefore);
    QCOMPARE(digest(journal), journalBefore);
}

void tst_journal::killedWritesPlayedBack_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("at");   // first, second, middle, last write, or the journal's deletion
    for (const char* kind : {"add", "answer", "import", "repair", "migration"})
        for (const char* at : {"first", "second", "middle", "last", "delete"})
            QTest::addRow("%s, killed at its %s", kind, at) << QString::fromLatin1(kind) << QString::fromLatin1(at);
}

// Killed anywhere in the commit, each of the program's writes leaves a
// journal that passes the check and whose playback gives the file as it was
// before the write (or, killed in what follows the write, as after it).
void tst_journal::killedWritesPlayedBack()
{
    QFETCH(QString, kind);
    QFETCH(QString, at);

    QTemporaryDir dir;
    QString base;
    QString data;
    if (kind == QLatin1String("migration")) {
        base = dir.filePath(QStringLiteral("earlier.mdb"));
        QFile schema(QFINDTESTDATA("data/vocab-generated-keys.sql"));
        QVERIFY(schema.open(QIODevice::ReadOnly));
        auto conn = Connection::create(base);
        conn->exec(schema.readAll().constData());
        Transaction tx(conn);
        for (int i = 0; i < 1500; ++i)
            conn->exec(QStringLiteral("INSERT INTO Headwords (Headword, Tested) VALUES ('slovo%1', %2);"
                                      "INSERT INTO Definitions (ID, Definition) VALUES (last_insert_rowid(), "
                                      "'word number %1')")
                           .arg(i)
                           .arg(i % 5)
                           .toUtf8()
                           .constData());
        tx.commit();
    } else {
        base = testutil::makeVocabulary(dir, QStringLiteral("base.mdb"), manyEntries());
        if (kind == QLatin1String("repair"))
            QCOMPARE(testutil::writeAsAnotherProgram(
                         base, QStringLiteral("UPDATE Headwords SET HeadwordKey = NULL, HeadwordSort = NULL"), 1000),
                     SQLITE_OK);
        if (kind == QLatin1String("import")) {
            QByteArray csv;
            for (int i = 0; i < 800; ++i)
                csv += QStringLiteral("nové%1,new meaning %1\nslovo%2,more %1\n").arg(i).arg(i, 4, 10, QLatin1Char('0')).toUtf8();
            data = testutil::writeFile(dir, QStringLiteral("words.csv"), csv);
        }
    }
    const QByteArray before = contents(base);
    QVERIFY2(before.endsWith("\nok"), before.right(200).constData());

    const QString program = QCoreApplication::applicationFilePath();
    const auto run = [&](const QString& path, long killAt, QProcess& p) {
        p.start(program, {QStringLiteral("--write"), kind, path, data.isEmpty() ? QStringLiteral("-") : data,
                          QString::number(killAt)});
        QVERIFY(p.waitForFinished(60000));
    };
    // How many writes the whole write makes, and what it leaves.
    long writes = 0;
    QByteArray after;
    {
        const QString dry = dir.filePath(QStringLiteral("dry.mdb"));
        QVERIFY(QFile::copy(base, dry));
        QProcess p;
        run(dry, -1, p);
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        writes = p.readAllStandardOutput().trimmed().toLong();
        QVERIFY(writes >= 2);
        after = contents(dry);
        QVERIFY(after != before);
    }
    const long killAt = at == QLatin1String("first") ? 1
        : at == QLatin1String("second")              ? 2
        : at == QLatin1String("middle")              ? writes / 2 + 1
        : at == QLatin1String("last")                ? writes
                                                     : 0;
    const QString path = dir.filePath(QStringLiteral("killed.mdb"));
    QVERIFY(QFile::copy(base, path));
    QProcess p;
    run(path, killAt, p);
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);
    QVERIFY(QFileInfo(path + QStringLiteral("-journal")).size() > 0);

    try {
        CheckHotJournal(path);
    } catch (const EngineError& e) {
        QFAIL(e.what());
    }
    // Killed in the write: the file as before. Killed after it, as the
    // program lets the file go and records that its keys were checked: the
    // write stays.
    const QByteArray played = contents(path);
    if (played != after)
        QCOMPARE(played, before);
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
}

int main(int argc, char** argv)
{
    if (argc == 6 && std::strcmp(argv[1], "--write") == 0)
        return childMain(argc, argv);
    QCoreApplication app(argc, argv);
    tst_journal test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_journal.moc"
