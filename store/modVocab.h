#pragma once
// The shared procedures that need no window: the criteria's quoting, path
// titles, the data sheet's bounds, and reading an entry's definitions.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace store {
class DataSource;
class Recordset;
}

namespace modVocab {

// Doubles every double quote, so a text can stand between double quotes in a
// criterion.
QString DoubleQuotes(const QString& text);

// The file name of a path: the text after the last "/" or "\".
QString FileTitle(const QString& path);

// What a vocabulary that cannot be written says, at opening and whenever a
// command would change it: "<path> is read-only. Changes and test results
// cannot be saved."
QString ReadOnlyText(const QString& path);

qint32 MinLong(qint32 a, qint32 b);
qint32 MaxLong(qint32 a, qint32 b);

// An entry's definitions from a Definitions recordset, one a line, joined by
// CR LF, in the recordset's order. nullopt when the entry has none: that is an
// inconsistency of the file, which the calling window reports
// (platform::ShowInconsistencyMessage) before it goes on with "".
// The recordset's current row is left where the search ended.
std::optional<QString> GetDefinitions(store::Recordset& definitions, qint32 entryId);

// Adds one entry: its Headwords row, then one Definitions row for each
// definition, in order. Returns the new entry ID. The caller holds the
// transaction that makes it all or nothing.
qint32 AddEntry(store::Recordset& headwords, store::Recordset& definitions, const QString& headword,
                const QStringList& definitionList);

// The test modes of a file whose stored queries are `queryNames` (in the
// engine's order): "All" first, then every other query but "Vocabulary".
// nullopt when the file lacks "Vocabulary" or "All": not a vocabulary. The
// names are compared exactly (a query named "all" is not "All").
std::optional<QStringList> TestModesOf(const QStringList& queryNames);

// Whether a test mode's query returns a row (store::ModeHasRows, under the
// query budget); the TestWords source is left naming the mode's query, not
// refreshed. A query that cannot run or runs over its budget returns none:
// its mode is not offered.
bool ModeHasRows(store::DataSource& testWords, const QString& mode);

} // namespace modVocab
