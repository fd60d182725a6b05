#include "store/FileUpgrade.h"
#include "store/AnswerHistory.h"

#include <sqlite3.h>
#include <vector>

namespace store {

const char* const TemplateDueTodaySql =
    "CREATE VIEW \"Due Today\" AS\n"
    "SELECT ID, Headword, LastTestedOn, Tested, Correct, LastOK, HeadwordSort, HeadwordKey\n"
    "FROM Headwords\n"
    "WHERE LastOK <> 1\n"
    "   OR Streak <= 0\n"
    "   OR date(LastTestedOn, '+' || (1 << (min(Streak, 8) - 1)) || ' days')\n"
    "      <= date('now', 'localtime')\n"
    "ORDER BY LastTestedOn, ID";

const char* const EarlierDueTodaySql =
    "CREATE VIEW \"Due Today\" AS\n"
    "SELECT ID, Headword, LastTestedOn, Tested, Correct, LastOK, HeadwordSort, HeadwordKey\n"
    "FROM Headwords\n"
    "WHERE LastOK <> 1\n"
    "   OR date(LastTestedOn, '+' || (1 << min(max(Correct, 0), 7)) || ' days')\n"
    "      <= date('now', 'localtime')\n"
    "ORDER BY LastTestedOn, ID";

namespace {

// As res/vocab.sql has them.
const char* const kEarlierDateIndex =
    "CREATE INDEX HeadwordsByLastTested ON Headwords (LastTestedOn, ID, LastOK, Correct)";
const char* const kDateIndex =
    "CREATE INDEX HeadwordsByLastTested ON Headwords (LastTestedOn, ID, LastOK, Streak)";

const char* const kAnswers =
    "CREATE TABLE Answers (\n"
    "    AnswerID   INTEGER PRIMARY KEY,\n"
    "    ID         INTEGER NOT NULL,\n"
    "    AnsweredOn TEXT NOT NULL,\n"
    "    Mode       TEXT NOT NULL,\n"
    "    Right      INTEGER NOT NULL CHECK (Right IN (0, 1)),\n"
    "    Typed      TEXT NOT NULL\n"
    ")";
const char* const kAnswersIndexes[] = {
    "CREATE INDEX AnswersByID ON Answers (ID, AnswerID, Right)",
    "CREATE INDEX AnswersByDate ON Answers (AnsweredOn)",
};
const char* const kAnswersTrigger =
    "CREATE TRIGGER HeadwordsDeleteAnswers AFTER DELETE ON Headwords\n"
    "BEGIN\n"
    "    DELETE FROM Answers WHERE ID = OLD.ID;\n"
    "END";
const char* const kTroubleWords =
    "CREATE VIEW \"Trouble Words\" AS\n"
    "SELECT h.ID AS ID, h.Headword AS Headword, h.LastTestedOn AS LastTestedOn, h.Tested AS Tested,\n"
    "       h.Correct AS Correct, h.LastOK AS LastOK, h.HeadwordSort AS HeadwordSort, h.HeadwordKey AS HeadwordKey\n"
    "FROM (SELECT c.ID AS ID,\n"
    "             (SELECT (sum(r.Right = 0) << 42) + max(CASE WHEN r.Right = 0 THEN r.AnswerID ELSE 0 END)\n"
    "              FROM (SELECT a.Right AS Right, a.AnswerID AS AnswerID FROM Answers AS a\n"
    "                    WHERE a.ID = c.ID ORDER BY a.AnswerID DESC LIMIT 5) AS r) AS Score\n"
    "      FROM (SELECT ID FROM Answers WHERE Right = 0 GROUP BY ID HAVING count(*) >= 2) AS c) AS t\n"
    "JOIN Headwords AS h ON h.ID = t.ID\n"
    "WHERE t.Score >= 2 << 42\n"
    "ORDER BY t.Score DESC, h.ID";

bool exists(const ConnectionPtr& conn, const QString& sql, const QString& name = QString())
{
    Statement st(conn, sql);
    if (!name.isNull())
        st.bind(1, name);
    return st.step();
}

// SQLite compares the names of a schema's objects without regard to case.
bool hasObject(const ConnectionPtr& conn, const char* type, const QString& name)
{
    Statement st(conn, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = ? AND name = ? COLLATE NOCASE"));
    st.bind(1, QString::fromLatin1(type));
    st.bind(2, name);
    return st.step();
}

bool hasAnyObject(const ConnectionPtr& conn, const QString& name)
{
    return exists(conn, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = ? COLLATE NOCASE"), name);
}

QString sqlOf(const ConnectionPtr& conn, const char* type, const QString& name)
{
    Statement st(conn, QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = ? AND name = ?"));
    st.bind(1, QString::fromLatin1(type));
    st.bind(2, name);
    return st.step() ? st.column(0).toString() : QString();
}

void addStreak(const ConnectionPtr& conn)
{
    if (exists(conn, QStringLiteral("SELECT 1 FROM pragma_table_info('Headwords') WHERE name = 'Streak' COLLATE NOCASE")))
        return;
    conn->exec("ALTER TABLE Headwords ADD COLUMN Streak INTEGER NOT NULL DEFAULT 0\n"
               "                 CHECK (Streak BETWEEN 0 AND 32767)");
    // An entry whose last answer was right has at least that one in a row;
    // with 0 every such entry would fall due at once.
    conn->exec("UPDATE Headwords SET Streak = 1 WHERE LastOK = 1");
    if (sqlOf(conn, "index", QStringLiteral("HeadwordsByLastTested")) == QLatin1String(kEarlierDateIndex)) {
        conn->exec("DROP INDEX HeadwordsByLastTested");
        conn->exec(kDateIndex);
    }
}

// A view is dropped and made again to change its text; the views made after
// it go and come back too, so the Test menu keeps its order (the menu lists
// views in the order they were made). Their INSTEAD OF triggers go with them.
void replaceDueToday(const ConnectionPtr& conn)
{
    if (sqlOf(conn, "view", QStringLiteral("Due Today")) != QLatin1String(EarlierDueTodaySql))
        return;
    struct Object {
        QString type, name, sql;
    };
    std::vector<Object> later;
    {
        Statement st(conn, QStringLiteral(
            "SELECT type, name, sql FROM sqlite_schema AS s "
            "WHERE (type = 'view' AND rowid >= (SELECT rowid FROM sqlite_schema WHERE type = 'view' AND name = 'Due Today')) "
            "   OR (type = 'trigger' AND tbl_name IN (SELECT name FROM sqlite_schema WHERE type = 'view' "
            "       AND rowid >= (SELECT rowid FROM sqlite_schema WHERE type = 'view' AND name = 'Due Today'))) "
            "ORDER BY rowid"));
        while (st.step())
            later.push_back({st.column(0).toString(), st.column(1).toString(), st.column(2).toString()});
    }
    for (const Object& o : later)
        if (o.type == QLatin1String("view"))
            conn->exec(QStringLiteral("DROP VIEW %1").arg(QuoteIdentifier(o.name)).toUtf8().constData());
    for (const Object& o : later) {
        const bool due = o.type == QLatin1String("view") && o.name == QLatin1String("Due Today");
        conn->exec(due ? TemplateDueTodaySql : o.sql.toUtf8().constData());
    }
}

void addAnswers(const ConnectionPtr& conn)
{
    if (hasAnyObject(conn, QStringLiteral("Answers")))
        return;
    conn->exec(kAnswers);
    for (const char* sql : kAnswersIndexes)
        conn->exec(sql);
    if (!hasAnyObject(conn, QStringLiteral("HeadwordsDeleteAnswers")))
        conn->exec(kAnswersTrigger);
}

void addTroubleWords(const ConnectionPtr& conn)
{
    // Any object of that name stands in the way, a view above all.
    if (HasAnswerHistory(conn) && !hasAnyObject(conn, QStringLiteral("Trouble Words")))
        conn->exec(kTroubleWords);
}

} // namespace

void UpgradeFile(const ConnectionPtr& conn)
{
    if (sqlite3_db_readonly(conn->handle(), "main") == 1)
        return;
    {
        Statement version(conn, QStringLiteral("SELECT user_version FROM pragma_user_version"));
        if (!version.step() || version.columnInt64(0) >= 3)
            return;
    }
    if (!hasObject(conn, "table", QStringLiteral("Headwords")))
        return;
    try {
        Transaction tx(conn);
        conn->beforeWrite();
        addStreak(conn);
        replaceDueToday(conn);
        addAnswers(conn);
        addTroubleWords(conn);
        conn->exec("PRAGMA user_version = 3");
        tx.commit();
    } catch (const EngineError&) {
        // Rolled back: the file stays as it was, and works as it did; the
        // next opening tries again.
    }
}

bool HasTemplateDueToday(const ConnectionPtr& conn)
{
    return sqlOf(conn, "view", QStringLiteral("Due Today")) == QLatin1String(TemplateDueTodaySql);
}

} // namespace store
