/*
 * Helpers over the store layer that build criterion and message text, cut paths to titles, read
 * and add entries through recordsets, and judge which stored queries serve as test modes.
 * GetDefinitions and AddEntry both rest on the ID that ties Definitions rows to their Headwords
 * row, and both move the recordsets the caller passes in. TestModesOf works on query names alone,
 * while ModeHasRows asks the engine about one mode.
 */
#include "store/modVocab.h"
#include "store/Modes.h"

#include "store/Engine.h"

#include <QCoreApplication>

#include <algorithm>

namespace modVocab {

QString DoubleQuotes(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return out;
}

QString ReadOnlyText(const QString& path)
{
    return QCoreApplication::translate("modVocab", "%1 is read-only. Changes and test results cannot be saved.")
        .arg(path);
}

QString FileTitle(const QString& path)
{
    // Paths here use "/"; names typed or stored elsewhere may use "\".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // lastIndexOf gives -1 for an absent separator, so a bare name is cut at 0 and comes back
    // whole; a path ending in a separator gives an empty title.
    return path.mid(cut + 1);
}

qint32 MinLong(qint32 a, qint32 b) { return a < b ? a : b; }
qint32 MaxLong(qint32 a, qint32 b) { return a > b ? a : b; }

std::optional<QString> GetDefinitions(store::Recordset& definitions, qint32 entryId)
{
    const QString criterion = QStringLiteral("ID = %1").arg(entryId);
    definitions.FindFirst(criterion);
    // Only a missing row gives nullopt; an entry whose single definition is empty gives an empty
    // string.
    if (definitions.NoMatch())
        return std::nullopt;
    QString result = definitions.field(QStringLiteral("Definition")).toString();
    for (;;) {
        definitions.FindNext(criterion);
        if (definitions.NoMatch())
            break;
        result += QLatin1String("\r\n") + definitions.field(QStringLiteral("Definition")).toString();
    }
    return result;
}

qint32 AddEntry(store::Recordset& headwords, store::Recordset& definitions, const QString& headword,
                const QStringList& definitionList)
{
    headwords.AddNew();
    // Read before Update, so AddNew must already have given the row its ID; the definitions below
    // are tied to the entry by it.
    const qint32 id = headwords.field(QStringLiteral("ID")).toInt();
    headwords.setField(QStringLiteral("Headword"), headword);
    headwords.Update();
    for (const QString& d : definitionList) {
        definitions.AddNew();
        definitions.setField(QStringLiteral("ID"), id);
        definitions.setField(QStringLiteral("Definition"), d);
        definitions.Update();
    }
    return id;
}

std::optional<QStringList> TestModesOf(const QStringList& queryNames)
{
    bool hasVocabulary = false;
    bool hasAll = false;
    // Seeded here so "All" leads wherever the file lists it: "Hard", "All", "Vocabulary" gives
    // "All", "Hard".
    QStringList modes{QStringLiteral("All")};
    for (const QString& name : queryNames) {
        if (name == QLatin1String("Vocabulary"))
            hasVocabulary = true;
        else if (name == QLatin1String("All"))
            hasAll = true;
        else
            modes << name;
    }
    if (!hasVocabulary || !hasAll)
        return std::nullopt;
    return modes;
}

bool ModeHasRows(store::DataSource& testWords, const QString& mode)
{
    // Whether the mode has a row is all that is asked, so no keyset is read:
    // TestWords is pointed at the mode for whoever refreshes it next. A mode
    // over its budget is one that cannot run.
    try {
        testWords.setRecordSource(mode);
        return store::ModeHasRows(testWords, mode);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace modVocab
