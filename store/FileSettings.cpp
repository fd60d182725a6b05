/*
 * Moves a vocabulary's settings between FileInfo rows and a map of strings, turns the answer rules
 * into bit flags and back, and samples headwords. A caller can read the map, get its flags from
 * AnswerRulesOf, let AnswerRuleChanges work out the rows that differ, and store those with
 * WriteFileSettings; ReadAnswerRules takes the flags straight from the file.
 */
#include "store/FileSettings.h"

#include "store/FileFacts.h"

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
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        // The names are the program's own (FileFacts::InfoKey), all ASCII.
        const QByteArray name = it.key().toLatin1();
        // Null and empty differ: an empty string is stored as a row, and only a null one removes
        // it. Without the table there is nothing to remove, and none is made.
        if (!it.value().isNull()) {
            FileFacts::WriteInfo(conn, QLatin1StringView(name), it.value());
        } else if (hasFileInfo(conn)) {
            Statement drop(conn, QStringLiteral("DELETE FROM FileInfo WHERE Name = ?"));
            drop.bind(1, it.key());
            drop.step();
        }
    }
    tx.commit();
}

QLatin1StringView AnswerRuleKey(AnswerRule rule)
{
    switch (rule) {
    case AcceptCase: return FileFacts::InfoKey::AcceptCase;
    case AcceptAccents: return FileFacts::InfoKey::AcceptAccents;
    case AcceptSpacing: return FileFacts::InfoKey::AcceptSpacing;
    case AcceptAlternatives: return FileFacts::InfoKey::AcceptAlternatives;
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
        // Only rules that differ are listed. With AcceptCase stored as "1" and only AcceptSpacing
        // wanted, the result is a null AcceptCase and "1" for AcceptSpacing; a rule stored as "0"
        // and still off keeps its row.
        if (was == on)
            continue;
        changes.insert(key, on ? QStringLiteral("1") : QString());
    }
    return changes;
}

AnswerRules ReadAnswerRules(const ConnectionPtr& conn)
{
    AnswerRules rules = 0;
    for (AnswerRule r : AnswerRuleOrder)
        if (FileFacts::ReadInfo(conn, AnswerRuleKey(r)).toString() == u"1")
            rules |= r;
    return rules;
}

QStringList SampleHeadwords(const ConnectionPtr& conn, int count)
{
    QStringList out;
    Statement more(conn, QStringLiteral("SELECT 1 FROM Headwords ORDER BY ID LIMIT 1 OFFSET ?"));
    more.bind(1, count);
    if (!more.step()) {
        // A file of up to `count` headwords is read whole.
        Statement all(conn, QStringLiteral("SELECT Headword FROM Headwords ORDER BY ID"));
        while (all.step())
            out << all.column(0).toString();
        return out;
    }
    // SQLite finds a lone MIN or MAX at one end of the key, but scans the table when one SELECT
    // asks for both.
    Statement range(conn, QStringLiteral("SELECT (SELECT MIN(ID) FROM Headwords), (SELECT MAX(ID) FROM Headwords)"));
    if (!range.step() || range.column(0).isNull())
        return out;
    const qint64 first = range.columnInt64(0);
    const qint64 last = range.columnInt64(1);
    // Runs of rows from evenly spaced IDs, each run one seek of the key, and
    // none reading a row again where the IDs have gaps.
    const int runs = std::min(50, count);
    // Rounded down, so the total stays within `count`: 120 gives 50 runs of 2, at most 100
    // headwords.
    const int perRun = std::max(1, count / runs);
    Statement run(conn, QStringLiteral("SELECT ID, Headword FROM Headwords WHERE ID >= ? ORDER BY ID LIMIT ?"));
    qint64 next = first;
    for (int i = 0; i < runs; ++i) {
        run.reset();
        // With IDs 1 to 1001 and 50 runs, the second run starts at 1 + 1000 * 1 / 50 = 21. If a
        // gap made it end at ID 500, next is 501 and the third starts there, not at 41.
        run.bind(1, std::max(next, first + (last - first) * i / runs));
        run.bind(2, perRun);
        while (run.step()) {
            next = run.columnInt64(0) + 1;
            out << run.column(1).toString();
        }
    }
    return out;
}

} // namespace store
