#include "store/FileSettings.h"

#include <algorithm>

namespace store {

namespace {

bool hasFileInfo(const ConnectionPtr& conn)
{
    Statement st(conn, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'FileInfo'"));
    return st.step();
}

} // namespace

FileSettings ReadFileSettings(const ConnectionPtr& conn)
{
    FileSettings out;
    if (!hasFileInfo(conn))
        return out;
    Statement st(conn, QStringLiteral("SELECT Name, Value FROM FileInfo"));
    while (st.step())
        out.insert(st.column(0).toString(), st.column(1).toString());
    return out;
}

void WriteFileSettings(const ConnectionPtr& conn, const FileSettings& changes)
{
    if (changes.isEmpty())
        return;
    Transaction tx(conn);
    conn->exec("CREATE TABLE IF NOT EXISTS FileInfo (\n"
               "    Name  TEXT PRIMARY KEY NOT NULL,\n"
               "    Value\n"
               ") WITHOUT ROWID");
    Statement put(conn, QStringLiteral("INSERT OR REPLACE INTO FileInfo (Name, Value) VALUES (?, ?)"));
    Statement drop(conn, QStringLiteral("DELETE FROM FileInfo WHERE Name = ?"));
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        Statement& st = it.value().isNull() ? drop : put;
        st.reset();
        st.bind(1, it.key());
        if (!it.value().isNull())
            st.bind(2, it.value());
        st.step();
    }
    tx.commit();
}

QLatin1StringView AnswerRuleKey(AnswerRule rule)
{
    switch (rule) {
    case AcceptCase: return QLatin1StringView("AcceptCase");
    case AcceptAccents: return QLatin1StringView("AcceptAccents");
    case AcceptSpacing: return QLatin1StringView("AcceptSpacing");
    case AcceptAlternatives: return QLatin1StringView("AcceptAlternatives");
    }
    return {};
}

AnswerRules AnswerRulesOf(const FileSettings& settings)
{
    AnswerRules rules = 0;
    for (AnswerRule r : AnswerRuleOrder)
        if (settings.value(AnswerRuleKey(r)) == u"1")
            rules |= r;
    return rules;
}

FileSettings AnswerRuleChanges(const FileSettings& settings, AnswerRules rules)
{
    FileSettings changes;
    for (AnswerRule r : AnswerRuleOrder) {
        const QString key = AnswerRuleKey(r);
        const bool was = settings.value(key) == u"1";
        const bool on = (rules & r) != 0;
        if (was == on)
            continue;
        changes.insert(key, on ? QStringLiteral("1") : QString());
    }
    return changes;
}

AnswerRules ReadAnswerRules(const ConnectionPtr& conn)
{
    if (!hasFileInfo(conn))
        return 0;
    AnswerRules rules = 0;
    Statement st(conn, QStringLiteral("SELECT Value FROM FileInfo WHERE Name = ?"));
    for (AnswerRule r : AnswerRuleOrder) {
        st.reset();
        st.bind(1, QString(AnswerRuleKey(r)));
        if (st.step() && st.column(0).toString() == u"1")
            rules |= r;
    }
    return rules;
}

QStringList SampleHeadwords(const ConnectionPtr& conn, int count)
{
    QStringList out;
    {
        // A file of up to `count` headwords is read whole.
        Statement head(conn, QStringLiteral("SELECT Headword FROM Headwords ORDER BY ID LIMIT ?"));
        head.bind(1, count + 1);
        while (head.step())
            out << head.column(0).toString();
        if (out.size() <= count)
            return out;
        out.clear();
    }
    Statement range(conn, QStringLiteral("SELECT MIN(ID), MAX(ID) FROM Headwords"));
    if (!range.step() || range.column(0).isNull())
        return out;
    const qint64 first = range.columnInt64(0);
    const qint64 last = range.columnInt64(1);
    // Runs of rows from evenly spaced IDs, each run one seek of the key.
    constexpr int Runs = 50;
    const int perRun = std::max(1, count / Runs);
    Statement run(conn, QStringLiteral("SELECT Headword FROM Headwords WHERE ID >= ? ORDER BY ID LIMIT ?"));
    for (int i = 0; i < Runs; ++i) {
        run.reset();
        run.bind(1, first + (last - first) * i / Runs);
        run.bind(2, perRun);
        while (run.step())
            out << run.column(0).toString();
    }
    return out;
}

} // namespace store
