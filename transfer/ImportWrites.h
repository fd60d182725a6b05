#pragma once
// What an import wrote, for the host that offers to take it back: the entries
// it added and the definitions it added to entries already there.

#include "store/EntryChecks.h"

#include <QtGlobal>

#include <optional>
#include <vector>

namespace transfer {

struct ImportWrites {
    std::vector<qint64> entryIds;             // new Headwords rows, in the order stored
    std::vector<qint64> mergedDefinitionIds;  // DefIDs of definitions merged into existing entries
    // Their checks, made from what was written where the file stores it as
    // given (store::ReadChecks would read the same); none where a column or
    // a trigger of the file's own may store something else.
    std::optional<store::EntryChecks> checks;
};

} // namespace transfer
