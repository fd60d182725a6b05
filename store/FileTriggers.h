#pragma once
// A vocabulary's triggers are part of the file: the template's own keep the
// keys and the cascade, and a user may add one that records changes in a
// table of its own. A trigger that changes the entries themselves, or makes
// SQLite drop the program's write, would turn one answer or edit into a loss
// the program cannot see, so such a file is opened only for reading.

#include <QString>
#include <QStringList>

struct sqlite3;

namespace store {

// A trigger of the file that is not the template's own, and what it does to
// the vocabulary's tables when the program writes them.
struct ForeignTrigger {
    QString name;
    QStringList effects;   // "deletes rows of Definitions", ...
};

// Finds them by preparing (never running) each kind of write the program
// makes, under an authorizer that names the trigger behind each action, and
// by the compiled programs of those writes for a RAISE(IGNORE). Never reads
// the triggers' text. In the order SQLite compiles them.
std::vector<ForeignTrigger> FindForeignTriggers(sqlite3* db);

// "⟨name⟩ (⟨effect⟩, ⟨effect⟩); ⟨name⟩ (…)".
QString DescribeTriggers(const std::vector<ForeignTrigger>& triggers);

} // namespace store
