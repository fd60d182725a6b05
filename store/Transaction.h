#pragma once
#include "store/Connection.h"

namespace store {

// A transaction on a connection that rolls back unless committed. Nests.
class Transaction {
public:
    explicit Transaction(const ConnectionPtr& conn);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    ConnectionPtr conn_;
    bool done_ = false;
};

} // namespace store
