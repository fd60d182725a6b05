/*
 * Nests transactions as savepoints sharing one name, which works because SQLite resolves a name to
 * its innermost savepoint. The connection's depth count tells when the outermost ends and readers
 * may resume.
 */
#include "store/Transaction.h"

#include <sqlite3.h>

namespace store {

Transaction::Transaction(const ConnectionPtr& conn) : conn_(conn)
{
    conn_->exec("SAVEPOINT quillon_tx");
    ++conn_->transactionDepth_;
}

Transaction::~Transaction()
{
    if (!done_) {
        --conn_->transactionDepth_;
        // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE removes it.
        sqlite3_exec(conn_->handle(), "ROLLBACK TO quillon_tx; RELEASE quillon_tx", nullptr, nullptr, nullptr);
        conn_->bumpGeneration();
        if (conn_->transactionDepth_ == 0)
            conn_->resumeReaders();
    }
}

void Transaction::commit()
{
    // Keysets read on meanwhile let the file go before it is written.
    if (conn_->transactionDepth_ == 1)
        conn_->beforeCommit();
    conn_->exec("RELEASE quillon_tx");
    --conn_->transactionDepth_;
    done_ = true;
    if (conn_->transactionDepth_ == 0)
        conn_->resumeReaders();
}

} // namespace store
