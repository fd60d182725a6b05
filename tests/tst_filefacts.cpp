// The file's facts as the program reads them (store/FileFacts.h) against the
// template they describe: its CHECKs, its triggers, its FileInfo table, and
// the probe of the optional parts other files may lack.
#include "store/Engine.h"
#include "store/FileFacts.h"
#include "store/TextKey.h"
#include "testutil.h"

#include <QFile>
#include <QtTest>

#include <algorithm>
#include <sqlite3.h>

using namespace store;
namespace facts = store::FileFacts;

namespace {

QString repeated(const QString& unit, int count)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out += unit;
    return out;
}

QString sqlText(const QString& text) { return QLatin1Char('\'') + text + QLatin1Char('\''); }

// A file made by another tool, with only the tables the script makes.
QString fileOf(const QTemporaryDir& dir, const QString& name, const char* script)
{
    const QString path = dir.filePath(name);
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const int rc = sqlite3_exec(db, script, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        qFatal("fixture script failed: %s", script);
    return path;
}

} // namespace

class TestFileFacts : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    // The template's CHECKs and the program's limits are one set of numbers:
    // a value at the limit is stored, one past it is refused by the file.
    void templateChecksHoldTheLimits_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("stored");
        const auto headword = [](const QString& text) {
            return QStringLiteral("INSERT INTO Headwords (Headword) VALUES (%1)").arg(sqlText(text));
        };
        const auto definition = [](const QString& text) {
            return QStringLiteral("INSERT INTO Definitions (ID, Definition) VALUES (1, %1)").arg(sqlText(text));
        };
        const auto count = [](const char* column, int value) {
            return QStringLiteral("UPDATE Headwords SET %1 = %2 WHERE ID = 1").arg(QLatin1String(column)).arg(value);
        };
        const int h = facts::MaxHeadwordLength, d = facts::MaxDefinitionLength, c = facts::MaxCount;
        QTest::newRow("headword at the limit") << headword(repeated(QStringLiteral("x"), h)) << true;
        QTest::newRow("headword past the limit") << headword(repeated(QStringLiteral("x"), h + 1)) << false;
        // Characters are code points, in the file as in the program.
        QTest::newRow("headword of letters outside the basic plane")
            << headword(repeated(QString::fromUcs4(U"\U00010348"), h)) << true;
        QTest::newRow("definition at the limit") << definition(repeated(QStringLiteral("ž"), d)) << true;
        QTest::newRow("definition past the limit") << definition(repeated(QStringLiteral("ž"), d + 1)) << false;
        for (const char* column : {"Tested", "Correct", "Streak"}) {
            QTest::addRow("%s at the limit", column) << count(column, c) << true;
            QTest::addRow("%s past the limit", column) << count(column, c + 1) << false;
        }
    }
    void templateChecksHoldTheLimits()
    {
        QFETCH(QString, sql);
        QFETCH(bool, stored);
        const QString vocab = testutil::makeVocabulary(dir, QStringLiteral("limits.mdb"),
                                                       {{QStringLiteral("dům"), {QStringLiteral("house")}}});
        const int rc = testutil::writeAsAnotherProgram(vocab, sql, 0);
        QCOMPARE(rc, stored ? SQLITE_OK : SQLITE_CONSTRAINT);
        QFile::remove(vocab);
    }

    // The triggers the program puts back into a file are the template's, by
    // the names the header lists, and the script built in is res/vocab.sql.
    void templateTriggersAreTheListedOnes()
    {
        QFile schema(qEnvironmentVariable("QUILLON_TEST_SCHEMA"));
        QVERIFY2(schema.open(QIODevice::ReadOnly), qPrintable(schema.fileName()));
        QCOMPARE(QByteArray(facts::TemplateScript()), schema.readAll());

        QStringList listed;
        for (QLatin1StringView name : facts::TemplateTriggers)
            listed << QString(name);
        std::sort(listed.begin(), listed.end());

        auto conn = Connection::open(testutil::templatePath(), true);
        Statement st(conn, QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE type = 'trigger' ORDER BY name"));
        QStringList inFile;
        while (st.step()) {
            const QString name = st.column(0).toString();
            inFile << name;
            QCOMPARE(facts::TemplateTriggerSql(QLatin1StringView(name.toLatin1())), st.column(1).toString());
        }
        QCOMPARE(inFile, listed);
        QVERIFY(facts::TemplateTriggerSql(QLatin1StringView("NoSuchTrigger")).isEmpty());
    }

    // FileInfo is optional: a file without it reads every key as unset, and
    // the first write makes the template's table.
    void infoKeysInFilesWithAndWithoutTheTable()
    {
        const QString vocab = testutil::makeVocabulary(dir, QStringLiteral("info.mdb"));
        QCOMPARE(facts::ReadInfo(Connection::open(vocab, true), facts::InfoKey::KeyRule).toInt(), kKeyRule);

        const QString bare = fileOf(dir, QStringLiteral("bare.mdb"), "CREATE TABLE Headwords (ID INTEGER PRIMARY KEY)");
        auto conn = Connection::open(bare);
        QVERIFY(facts::ReadInfo(conn, facts::InfoKey::KeyRule).isNull());
        facts::WriteInfo(conn, facts::InfoKey::KeyRule, 7);
        QCOMPARE(facts::ReadInfo(conn, facts::InfoKey::KeyRule).toInt(), 7);
        facts::WriteInfo(conn, facts::InfoKey::KeyRule, 8);
        QCOMPARE(facts::ReadInfo(conn, facts::InfoKey::KeyRule).toInt(), 8);
        Statement st(conn, QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = 'FileInfo'"));
        QVERIFY(st.step());
        auto templ = Connection::open(testutil::templatePath(), true);
        Statement ts(templ, QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = 'FileInfo'"));
        QVERIFY(ts.step());
        QCOMPARE(st.column(0).toString(), ts.column(0).toString());
    }

    // One probe finds the optional parts, its names matched as SQLite
    // matches them.
    void probeFindsTheOptionalParts_data()
    {
        QTest::addColumn<QByteArray>("script");   // empty: the template
        QTest::addColumn<bool>("streak");
        QTest::newRow("template") << QByteArray() << true;
        QTest::newRow("before the streak was kept")
            << QByteArray("CREATE TABLE Headwords (ID INTEGER PRIMARY KEY, Headword TEXT)") << false;
        QTest::newRow("streak in lower case")
            << QByteArray("CREATE TABLE headwords (ID INTEGER PRIMARY KEY, Headword TEXT, streak INTEGER)") << true;
        QTest::newRow("a Streak of another table")
            << QByteArray("CREATE TABLE Headwords (ID INTEGER PRIMARY KEY, Headword TEXT);"
                          "CREATE TABLE Other (Streak INTEGER)") << false;
    }
    void probeFindsTheOptionalParts()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, streak);
        const QString name = QStringLiteral("%1.mdb").arg(QString::fromLatin1(QTest::currentDataTag()));
        const QString path = script.isEmpty() ? testutil::makeVocabulary(dir, name)
                                              : fileOf(dir, name, script.constData());
        QCOMPARE(facts::Probe(Connection::open(path, true)).streak, streak);
    }
};

QTEST_GUILESS_MAIN(TestFileFacts)
#include "tst_filefacts.moc"
