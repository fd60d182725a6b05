#include "store/FileUpgrade.h"
#include "store/FileFacts.h"

#include <sqlite3.h>
#include <vector>

namespace store {

const char* const EarlierDueTodaySql =
    "CREATE VIEW \"Due Today\" AS\n"
    "SELECT ID, Headword, LastTestedOn, Tested, Correct, LastOK, HeadwordSort, HeadwordKey\n"
    "FROM Headwords\n"
    "WHERE LastOK <> 1\n"
    "   OR date(LastTestedOn, '+' || (1 << min(max(Correct, 0), 7)) || ' days')\n"
    "      <= date('now', 'localtime')\n"
    "ORDER BY LastTestedOn, ID";

namespace {

// The template before the streak had it so.
const char* const kEarlierDateIndex =
    "CREATE INDEX HeadwordsByLastTested ON Headwords (LastTestedOn, ID, LastOK, Correct)";

// What the upgrade makes is the template's own text.
void makeAsTemplate(const ConnectionPtr& conn, const char* name)
{
    const QString sql = FileFacts::TemplateObjectSql(QLatin1StringView(name));
    if (sql.isEmpty())
        throw EngineError(errInvalidArgument, QStringLiteral("The template has no %1.").arg(QLatin1String(name)));
    conn->exec(sql.toUtf8().constData());
}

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
    if (FileFacts::Probe(conn).streak)
        return;
    conn->exec(QStringLiteral("ALTER TABLE Headwords ADD COLUMN Streak INTEGER NOT NULL DEFAULT 0\n"
                              "                 CHECK (Streak BETWEEN 0 AND %1)")
                   .arg(FileFacts::MaxCount)
                   .toUtf8()
                   .constData());
    // An entry whose last answer was right has at least that one in a row;
    // with 0 every such entry would fall due at once.
    conn->exec("UPDATE Headwords SET Streak = 1 WHERE LastOK = 1");
    if (sqlOf(conn, "index", QStringLiteral("HeadwordsByLastTested")) == QLatin1String(kEarlierDateIndex)) {
        conn->exec("DROP INDEX HeadwordsByLastTested");
        makeAsTemplate(conn, "HeadwordsByLastTested");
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
        if (due)
            makeAsTemplate(conn, "Due Today");
        else
            conn->exec(o.sql.toUtf8().constData());
    }
}

void addAnswers(const ConnectionPtr& conn)
{
    if (hasAnyObject(conn, QStringLiteral("Answers")))
        return;
    for (const char* name : {"Answers", "AnswersByID", "AnswersByDate"})
        makeAsTemplate(conn, name);
    if (!hasAnyObject(conn, QString(FileFacts::Trigger::HeadwordsDeleteAnswers)))
        makeAsTemplate(conn, FileFacts::Trigger::HeadwordsDeleteAnswers.data());
}

void addTroubleWords(const ConnectionPtr& conn)
{
    // Any object of that name stands in the way, a view above all.
    if (FileFacts::Probe(conn).answers && !hasAnyObject(conn, QStringLiteral("Trouble Words")))
        makeAsTemplate(conn, "Trouble Words");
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
    return sqlOf(conn, "view", QStringLiteral("Due Today"))
        == FileFacts::TemplateObjectSql(QLatin1StringView("Due Today"));
}

} // namespace store
