#pragma once
// What a vocabulary file is, in one place: the limits its tables hold, the
// names of what it records about itself in FileInfo, the triggers the
// template gives it, and which of its optional parts a given file has.
// res/vocab.sql is the schema; these are the same facts as the program reads
// them (a test keeps the template's CHECKs and these limits equal).

#include "store/Connection.h"

#include <QLatin1StringView>
#include <QString>

namespace store::FileFacts {

// ---- Limits -------------------------------------------------------------

// Characters as SQLite's length() counts them: code points.
inline constexpr int MaxHeadwordLength = 50;
inline constexpr int MaxDefinitionLength = 100;
// Definitions of one headword; the file itself does not check it, every
// writer of the program does.
inline constexpr int MaxDefinitions = 26;
// Tested, Correct and Streak are 16-bit numbers; an entry at the top stays
// there rather than making every further answer fail.
inline constexpr int MaxCount = 32767;
// Characters of a typed answer the answer history keeps (Answers.Typed).
inline constexpr int MaxTypedLength = 50;

// ---- FileInfo keys --------------------------------------------------------
// FileInfo (Name, Value) is optional: a file without the table, or without a
// key, reads as the key's default. Each work that adds keys keeps them in its
// own block below.
namespace InfoKey {

// The version of the rule the headword keys were made by (store/TextKey.h).
inline constexpr QLatin1StringView KeyRule{"KeyRule"};

// -- Key check: the file's change counter (offset 24 of its header) when the
// program last knew every headword's keys to match it (store/KeyRepair.h).
inline constexpr QLatin1StringView KeysChecked{"KeysChecked"};

// -- The sheet's length (store/StoredLength.h): the rows of Definitions when
// the program last let the file go, and the change counter the file got
// then. The number is believed only while the file's counter is that one.
inline constexpr QLatin1StringView DefinitionRows{"DefinitionRows"};
inline constexpr QLatin1StringView DefinitionRowsAt{"DefinitionRowsAt"};

// -- Answer rules (store/AnswerRules.h): "1" turns a rule on; any other
// value, or no row, leaves the answer to be the headword itself.
inline constexpr QLatin1StringView AcceptCase{"AcceptCase"};
inline constexpr QLatin1StringView AcceptAccents{"AcceptAccents"};
inline constexpr QLatin1StringView AcceptSpacing{"AcceptSpacing"};
inline constexpr QLatin1StringView AcceptAlternatives{"AcceptAlternatives"};

// -- Speech (store/SpeechSettings.h): the languages of the headwords and of
// the definitions, BCP 47 names ("cs", "en-GB"); SpeakAfterAnswer "1" has a
// test say each answered headword.
inline constexpr QLatin1StringView HeadwordLanguage{"HeadwordLanguage"};
inline constexpr QLatin1StringView DefinitionLanguage{"DefinitionLanguage"};
inline constexpr QLatin1StringView SpeakAfterAnswer{"SpeakAfterAnswer"};

} // namespace InfoKey

// A key's value, or a null QVariant when the file has no FileInfo table or no
// such key.
QVariant ReadInfo(const ConnectionPtr& conn, QLatin1StringView key);
// Writes a key, making the FileInfo table first in a file that has none.
void WriteInfo(const ConnectionPtr& conn, QLatin1StringView key, const QVariant& value);
// The stamps written as the program lets a file go, on the bare handle and
// never throwing: a key's integer value, else -1; and whether it was written.
qint64 ReadInfoNumber(sqlite3* db, QLatin1StringView key);
bool WriteInfoNumber(sqlite3* db, QLatin1StringView key, qint64 value);

// ---- The template's triggers ----------------------------------------------

// Every trigger res/vocab.sql makes, by name.
namespace Trigger {
inline constexpr QLatin1StringView HeadwordsDeleteDefinitions{"HeadwordsDeleteDefinitions"};
inline constexpr QLatin1StringView DefinitionsNeedHeadword{"DefinitionsNeedHeadword"};
inline constexpr QLatin1StringView DefinitionsKeepHeadword{"DefinitionsKeepHeadword"};
inline constexpr QLatin1StringView DefinitionsSortOnInsert{"DefinitionsSortOnInsert"};
inline constexpr QLatin1StringView DefinitionsSortOnUpdate{"DefinitionsSortOnUpdate"};
inline constexpr QLatin1StringView HeadwordsSortToDefinitions{"HeadwordsSortToDefinitions"};
inline constexpr QLatin1StringView HeadwordsKeysOnInsert{"HeadwordsKeysOnInsert"};
inline constexpr QLatin1StringView HeadwordsKeysOnUpdate{"HeadwordsKeysOnUpdate"};
// The answer history's cascade (store/AnswerHistory.h).
inline constexpr QLatin1StringView HeadwordsDeleteAnswers{"HeadwordsDeleteAnswers"};
} // namespace Trigger

inline constexpr QLatin1StringView TemplateTriggers[] = {
    Trigger::HeadwordsDeleteDefinitions, Trigger::DefinitionsNeedHeadword, Trigger::DefinitionsKeepHeadword,
    Trigger::DefinitionsSortOnInsert,    Trigger::DefinitionsSortOnUpdate, Trigger::HeadwordsSortToDefinitions,
    Trigger::HeadwordsKeysOnInsert,      Trigger::HeadwordsKeysOnUpdate,     Trigger::HeadwordsDeleteAnswers,
};

// The CREATE TRIGGER statement of one of the template's triggers, as the
// template writes it (without the closing semicolon), read from the template
// built into the program; empty for a name the template does not have.
QString TemplateTriggerSql(QLatin1StringView name);

// The CREATE statement of any object the template makes (a table, an index,
// a view, a trigger), by name, as SQLite keeps it; empty when it has none.
QString TemplateObjectSql(QLatin1StringView name);

// The template's whole script, as res/vocab.sql has it.
const char* TemplateScript();

// ---- Optional parts ---------------------------------------------------------

// What a file has beyond the first vocabulary files' tables. Files without a
// part keep working without it; the names are matched as SQLite matches them,
// without regard to letter case.
struct Parts {
    bool streak = false;   // Headwords.Streak
    // The table Answers with every column the answer history writes; a table
    // of the user's own of that name is not written into.
    bool answers = false;
};
Parts Probe(const ConnectionPtr& conn);

} // namespace store::FileFacts
