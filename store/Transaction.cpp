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
        sqlite3_exec(conn_->handle(), "ROLLBACK TO quillon_tx; RELEASE quillon_tx", nullptr, nullptr, nullptr);
        conn_->bumpGeneration();
    }
}

void Transaction::commit()
{
    conn_->exec("RELEASE quillon_tx");
    --conn_->transactionDepth_;
    done_ = true;
}

} // namespace store
