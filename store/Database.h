#pragma once
#include "store/Connection.h"

#include <QString>
#include <QStringList>

namespace store {

// A database handle as the open and create commands use it.
class Database {
public:
    static Database open(const QString& path);
    QStringList queryDefNames() const;   // every stored query, in creation order
    void close();
    const ConnectionPtr& connection() const { return conn_; }

private:
    ConnectionPtr conn_;
};

// Writes a compacted copy of `source` to `destination`; fails when the
// destination exists or the copy cannot be made.
void CompactDatabase(const QString& source, const QString& destination);

} // namespace store
