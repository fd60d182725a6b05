#include "store/EntrySet.h"
#include "store/AnswerHistory.h"

// An edit's step, either way: one entry makes way for another, through the
// same take and put as every step.

namespace store {

Refusal ReplaceEntry(const ConnectionPtr& conn, const EntrySet& fromRows, const EntrySet& to)
{
    if (fromRows.heads.rows.size() != 1 || to.heads.rows.size() != 1)
        throw EngineError(errInvalidArgument, QStringLiteral("Invalid argument."));
    // Taking `from` out checks it is as the step left it and keeps what it is
    // now; its other tables' rows are not deleted but moved.
    EntrySet bare = fromRows;
    for (TableRows& t : bare.belonging)
        t.rows.clear();
    const int idCol = to.heads.column(QStringLiteral("ID"));
    const int headCol = to.heads.column(QStringLiteral("Headword"));
    const qint64 fromId = fromRows.heads.rows.front()[idCol].toLongLong();
    const qint64 toId = to.heads.rows.front()[idCol].toLongLong();

    conn->beforeWrite();
    // The answers move to the new ID before `from` goes (its delete would
    // take them with it), as the entry window's edit moves them; `to` is
    // checked to be free below, before anything is kept.
    MoveAnswers(conn, fromId, toId);
    EntrySet now;
    {
        EntrySet noOthers = bare;
        noOthers.belonging.clear();
        if (const Refusal r = TakeEntries(conn, noOthers, now))
            return r;
    }
    EntrySet put = to;
    put.belonging.clear();
    put.loose.clear();
    // Every column but the ID and the headword as `from` has it now.
    QVariantList head = now.heads.rows.front();
    if (now.heads.columns != to.heads.columns) {
        const QString h = fromRows.firstHeadword();
        return Refusal{h.isEmpty() ? QStringLiteral("?") : h};
    }
    head[idCol] = to.heads.rows.front()[idCol];
    head[headCol] = to.heads.rows.front()[headCol];
    put.heads.rows = {head};
    return PutEntries(conn, put);
}

} // namespace store
