#pragma once
// What an import wrote, for the host that offers to take it back: the entries
// it added and the definitions it added to entries already there.

#include <QtGlobal>

#include <vector>

namespace transfer {

struct ImportWrites {
    std::vector<qint64> entryIds;             // new Headwords rows, in the order stored
    std::vector<qint64> mergedDefinitionIds;  // DefIDs of definitions merged into existing entries
};

} // namespace transfer
