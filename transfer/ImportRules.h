#pragma once
// How the fields of an imported row become an entry, and why a row is refused.
// Plain functions, so the rules are tested without a window or a file.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace transfer {

// Which field is what. Columns count from 0; −1 is "none".
struct Mapping {
    int headword = 0;
    QList<int> definitions{1};
    // Splits each definitions field into several definitions; empty: one each.
    QString split;
    bool header = false;   // the first row names the columns
    bool html = false;     // the fields hold HTML: their text only
    int tested = -1, correct = -1, lastOK = -1, lastTestedOn = -1, streak = -1;
};

enum class Existing { Merge, Skip, AddNew };   // a headword the vocabulary has
enum class TooLong { Truncate, Skip };         // a field over its limit

// One row as it will be stored, or why it is not.
struct Mapped {
    QString headword;
    QStringList definitions;
    // Null where the row gives none: the file's default is kept.
    QVariant tested, correct, lastOK, lastTestedOn, streak;
    QString refusal;        // empty: stored
    QString cut;            // what was truncated, empty: nothing
};

// Code points, as SQLite's length() and the entry window count them.
int CharacterCount(const QString& text);
QString TruncateCharacters(const QString& text, int count);

Mapped MapRow(const QStringList& fields, const Mapping& mapping, TooLong tooLong);

// A mapping guessed from the first row: when it names the columns as an
// export of ours does (Headword, Definition ..., Tested, ...), the columns by
// name; otherwise the first column is the headword and the second the
// definitions. `columns` is the widest row seen.
Mapping GuessMapping(const QStringList& firstRow, int columns);

// Whether the first of `rows` (the first rows of a file) names the columns
// though not by the names an export of ours gives: it has two cells or more,
// none empty or a number or found anywhere below, and in one column at least
// the cells below share what the name lacks (all numbers, all phrases, all
// with a digit) or lack what the name has (letters beyond ASCII, a capital).
// At least two rows below are needed.
bool FirstRowNamesColumns(const QList<QStringList>& rows);

// The mapping the preview starts with: by our export's names, else the
// first column the headword and the second the definitions, with the first
// row a header when FirstRowNamesColumns says so.
Mapping GuessMapping(const QList<QStringList>& rows);

} // namespace transfer
