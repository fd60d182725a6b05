#pragma once
// The rules of the entry window that need no window: how the definitions text
// is split and trimmed, the limits of an entry, the texts of its questions and
// criteria, and the line arithmetic of its keys. The window calls these; tests
// call them directly.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace EntryRules {

// Trims leading and trailing spaces (U+0020 only: a tab or a no-break space
// typed by the user stays).
QString TrimSpaces(const QString& text);

// Characters as the vocabulary counts them: code points, so a letter outside
// the basic plane counts once and is never cut in half.
int CharacterCount(const QString& text);
QString LeftCharacters(const QString& text, int count);

// The definitions box's text (lines joined by CR LF) cut at each CR LF pair;
// the text after the last pair is the last line.
QStringList SplitLines(const QString& crlfText);

// The definitions of a definitions text: its lines in order, each trimmed of
// spaces, empty ones skipped. A line longer than the file's MaxDefinitionLength
// is passed (as its first MaxDefinitionLength characters) to `agreeToTruncate`; true
// keeps it cut and goes on, false gives nullopt at once.
std::optional<QStringList> CollectDefinitions(const QString& crlfText,
                                              const std::function<bool(const QString& cut)>& agreeToTruncate);

// Question texts.
QString TruncationPrompt(const QString& cut);               // Truncate the definition to "cut" ?
QString ExistingHeadwordTitle(const QString& headword);     // Headword "h" already in the vocabulary
QString EditCaption(const QString& headword);               // h - Edit Entry

// Criteria, with the text doubled where it stands between double quotes.
QString HeadwordCriterion(const QString& headword);         // Headword = "h"
QString HeadwordAtOrAfterCriterion(const QString& headword); // Headword >= "h"
QString HeadwordBeforeCriterion(const QString& headword);   // Headword < "h"
QString IdCriterion(qint64 id);                             // ID = n

// Text of a multi-line box (QTextDocument raw text: paragraph and line
// separators, U+2029 and U+2028, between lines) as CR LF text. The box itself
// breaks lines at CR LF, lone CR and lone LF alike.
QString BoxTextToCrLf(const QString& rawText);
// A caret position in the box's raw text as a position in its CR LF text.
int CrLfCaret(const QString& rawText, int rawCaret);

// The Up arrow's test in the definitions box: the caret (a position in the CR
// LF text) is in the text's first line, its end included, or the text has no
// line break at all.
bool CaretInFirstLine(const QString& crlfText, int crlfCaret);

// The EntryForm setting's bits.
inline constexpr qint16 EntryFormMoveKeys = 1;
inline constexpr qint16 EntryFormEnterTwice = 2;

} // namespace EntryRules
