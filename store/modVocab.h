#pragma once
// The shared procedures that need no window: the criteria's quoting, path
// titles, the data sheet's bounds, and reading an entry's definitions.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace store {
class Recordset;
}

namespace modVocab {

// Doubles every double quote, so a text can stand between double quotes in a
// criterion.
QString DoubleQuotes(const QString& text);

// The file name of a path: the text after the last "/" or "\".
QString FileTitle(const QString& path);

qint32 MinLong(qint32 a, qint32 b);
qint32 MaxLong(qint32 a, qint32 b);

// An entry's definitions from a Definitions recordset, one a line, joined by
// CR LF, in the recordset's order. nullopt when the entry has none: that is an
// inconsistency of the file, which the calling window reports
// (platform::ShowInconsistencyMessage) before it goes on with "".
// The recordset's current row is left where the search ended.
std::optional<QString> GetDefinitions(store::Recordset& definitions, qint32 entryId);

} // namespace modVocab
