/*
 * Opens databases, lists their stored views and writes compacted copies. A Database only holds a
 * shared connection, so close() drops this handle's share of it. CompactDatabase works on
 * connections of its own and leaves no destination file behind when the copy throws.
 */
#include "store/Database.h"
#include "store/Statement.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace store {

Database Database::open(const QString& path)
{
    Database d;
    d.conn_ = Connection::open(path);
    return d;
}

QStringList Database::queryDefNames() const
{
    if (!conn_)
        throw EngineError(errNotOpen, QStringLiteral("The database is not open."));
    QStringList names;
    Statement st(conn_, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'view' ORDER BY rowid"));
    while (st.step())
        names << st.column(0).toString();
    return names;
}

void Database::close() { conn_.reset(); }

void CompactDatabase(const QString& source, const QString& destination)
{
    if (QFileInfo::exists(destination))
        throw EngineError(errDatabaseExists, QStringLiteral("Database already exists."));
    // The source is opened for reading only, so making the copy leaves it as it was.
    auto from = Connection::open(source, /*readOnly=*/true);
    // SQLite 3.40's VACUUM INTO cannot copy tables with stored generated
    // columns, so the copy is a page-by-page backup, then compacted in place.
    std::shared_ptr<Connection> to;
    try {
        to = Connection::create(destination);
        sqlite3_backup* b = sqlite3_backup_init(to->handle(), "main", from->handle(), "main");
        if (!b)
            to->fail();
        // -1 asks for all remaining pages in a single call.
        sqlite3_backup_step(b, -1);
        if (sqlite3_backup_finish(b) != SQLITE_OK)
            to->fail();
        to->exec("VACUUM");
    } catch (...) {
        // The connection goes before the file, as some platforms refuse to delete an open one; the
        // first error is then passed on.
        to.reset();
        QFile::remove(destination);
        throw;
    }
}

} // namespace store
