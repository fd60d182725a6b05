#pragma once
// The settings a vocabulary keeps in itself (FileInfo rows), read and written
// as a whole: a settings dialog shows them all and stores its changes in one
// transaction. A file without the table, or without a key, has the key's
// default.

#include "store/AnswerRules.h"
#include "store/Engine.h"

#include <QLatin1StringView>
#include <QMap>
#include <QString>
#include <QStringList>

namespace store {

// FileInfo's values by name (FileFacts::InfoKey has every name the program
// uses); a null value in a set of changes removes the row.
using FileSettings = QMap<QString, QString>;

FileSettings ReadFileSettings(const ConnectionPtr& conn);
// Writes the changes in one transaction, making the table in a file that has
// none. Throws EngineError, and then nothing is written.
void WriteFileSettings(const ConnectionPtr& conn, const FileSettings& changes);

// The FileInfo name of one answer rule (FileFacts::InfoKey::AcceptCase, ...);
// its value is "1" when the rule is on, anything else or no row when it is off.
QLatin1StringView AnswerRuleKey(AnswerRule rule);
AnswerRules AnswerRulesOf(const FileSettings& settings);
// The changes that set the rules; a rule turned off loses its row.
FileSettings AnswerRuleChanges(const FileSettings& settings, AnswerRules rules);
AnswerRules ReadAnswerRules(const ConnectionPtr& conn);

// Up to `count` headwords spread over the whole file, in ID order: enough to
// find examples and the letters a vocabulary uses without reading millions.
QStringList SampleHeadwords(const ConnectionPtr& conn, int count);

} // namespace store
