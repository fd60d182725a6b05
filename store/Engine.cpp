/*
 * Runs SQLite for the program and keeps query results as lists of row keys rather than rows. A
 * Recordset works out which fields identify a row, reads just those numbers in batches, and
 * fetches whole rows by key into a small cache when asked. Its writes first call
 * Connection::beforeWrite, which lets unfinished key reads end and raises the generation that
 * makes caches stale. Statement and Transaction wrap the SQLite handles and turn the failures they
 * check into EngineError. DataSource holds one Recordset, replaces it on Refresh and reads its
 * remaining keys in timer slices.
 */
#include "store/Engine.h"
#include "store/Criteria.h"
#include "store/TextKey.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <map>
#include <sqlite3.h>
#include <sys/stat.h>

namespace store {

// ---------------------------------------------------------------- errors

EngineError::EngineError(int n, QString d)
    : number(n), description(std::move(d)), what_(description.toUtf8())
{
}

// The bytes belong to the exception, so the pointer is good for as long as the exception lives.
const char* EngineError::what() const noexcept { return what_.constData(); }

QString QuoteIdentifier(const QString& name)
{
    QString inner = name;
    // A quote inside a name is doubled, so a"b becomes "a""b" and cannot end the identifier early.
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// ---------------------------------------------------------------- functions

namespace {

// Gives SQL the same FoldKey() that BuildCondition applies to a typed text, so both sides of a
// comparison are folded alike. NULL stays NULL.
void foldFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // The text is asked for before its byte count, because sqlite3_value_text may convert the
    // value and so change the count.
    const QByteArray out = FoldKey(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which die with this function.
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// The counterpart of foldFunction for SortKey(), with the same handling of NULL and of the
// result's lifetime.
void sortKeyFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray out = SortKey(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// Weak pointers let a file close when its last user lets go; an entry here does not hold it open.
std::map<QString, std::weak_ptr<Connection>>& openConnections()
{
    static std::map<QString, std::weak_ptr<Connection>> map;
    return map;
}

QString canonical(const QString& path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist, so the absolute path stands in
    // as the key.
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

} // namespace

// ---------------------------------------------------------------- connection

Connection::Connection(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}

Connection::~Connection()
{
    // The v2 form accepts statements that are still open and finishes closing when the last of
    // them is finalized.
    sqlite3_close_v2(db_);
}

std::shared_ptr<Connection> Connection::open(const QString& path, bool readOnly)
{
    // Without SQLITE_OPEN_CREATE a missing file is an error rather than a new empty database.
    // NOMUTEX means that no two threads may use the connection at the same time.
    return openWith(path, (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX);
}

std::shared_ptr<Connection> Connection::create(const QString& path)
{
    if (QFileInfo::exists(path))
        throw EngineError(errDatabaseExists, QStringLiteral("Database already exists."));
    return openWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
}

std::shared_ptr<Connection> Connection::openWith(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it holds the message.
        // Number and text are copied before the handle is closed.
        const int number = db ? sqlite3_extended_errcode(db) : rc;
        const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db))
                                : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw EngineError(number, text);
    }
    // From here the shared pointer owns the handle, so a throw further down closes it.
    std::shared_ptr<Connection> conn(new Connection(db, path));
    struct stat st {};
    // Device and inode identify the file itself, not its name; shared() compares them later.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        conn->identity_ = {quint64(st.st_dev), quint64(st.st_ino)};
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // With these two off, a double-quoted name that matches no column is an error instead of
    // silently becoming a text.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_busy_timeout(db, 2000);
    // Deterministic functions may be used in indexes and generated columns. Innocuous ones may
    // still be called from views and the schema although TRUSTED_SCHEMA is off above.
    const int fflags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "quillon_fold", 1, fflags, nullptr, foldFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "quillon_sortkey", 1, fflags, nullptr, sortKeyFunction, nullptr, nullptr, nullptr);
    // Reading the schema is what tells a database from any other file.
    conn->exec("SELECT count(*) FROM sqlite_schema");
    return conn;
}

// Gives users of the same file one connection, so that beforeWrite reaches all recordsets still
// reading on it.
std::shared_ptr<Connection> Connection::shared(const QString& path)
{
    auto& map = openConnections();
    const QString key = canonical(path);
    auto it = map.find(key);
    if (it != map.end()) {
        // A file replaced on disk (a new vocabulary made over an open one) is
        // a different database: the old connection still reads the old file.
        struct stat st {};
        auto conn = it->second.lock();
        // The old connection serves again if it is still alive and the path still leads to the
        // same device and inode. If any of this fails, a new one is opened.
        if (conn && ::stat(QFile::encodeName(path).constData(), &st) == 0
            && conn->identity_ == std::pair<quint64, quint64>{quint64(st.st_dev), quint64(st.st_ino)})
            return conn;
    }
    auto conn = open(path);
    // Replaces an outdated entry. Those who still hold the old connection keep it and go on
    // reading the old file.
    map[key] = conn;
    return conn;
}

void Connection::fail() const
{
    throw EngineError(sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)));
}

void Connection::exec(const char* sql)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // The message is copied first, since sqlite3_free releases it before the throw.
        const QString text = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        throw EngineError(sqlite3_extended_errcode(db_), text);
    }
}

// Call this before a change and before opening the Transaction around it: the Transaction raises
// the depth, and the readers would then be left unfinished. SQLite does not define whether a
// SELECT still being stepped sees rows that its own connection changes meanwhile.
void Connection::beforeWrite()
{
    // Inside a transaction the caller refreshes what it shows afterwards (an
    // entry window), and reading a million keys first would cost seconds.
    if (transactionDepth_ == 0) {
        // Copy: fetchAll unregisters the reader.
        const auto readers = readers_;
        for (Recordset* rs : readers)
            rs->fetchAll();
    }
    // Done at any depth, so cached rows are read again even when the readers were left alone.
    bumpGeneration();
}

void Connection::registerReader(Recordset* rs) { readers_.push_back(rs); }

void Connection::unregisterReader(Recordset* rs)
{
    // Removes whatever matches and does nothing for a recordset not in the list, so it can be
    // called more than once.
    readers_.erase(std::remove(readers_.begin(), readers_.end(), rs), readers_.end());
}

// ---------------------------------------------------------------- statement

Statement::Statement(const ConnectionPtr& conn, const QString& sql) : conn_(conn)
{
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(conn->handle(), utf8.constData(), int(utf8.size()), &stmt_, nullptr) != SQLITE_OK)
        conn->fail();
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept
    : conn_(std::move(other.conn_)), stmt_(std::exchange(other.stmt_, nullptr))
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        // The old statement goes before conn_ is replaced, as that may release the last hold on
        // its connection.
        sqlite3_finalize(stmt_);
        conn_ = std::move(other.conn_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

// Indexes count from 1, as SQLite's do. An invalid or null value binds NULL, and a type not listed
// below is bound as its text.
void Statement::bind(int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short:
        case QMetaType::UInt: case QMetaType::Bool: case QMetaType::Long:
            rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
            break;
        case QMetaType::Double: case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, index, value.toDouble());
            break;
        case QMetaType::QDate: {
            // Dates are stored as ISO text such as 2001-02-03, whose alphabetical order is also
            // the order in time.
            const QByteArray t = value.toDate().toString(Qt::ISODate).toUtf8();
            rc = sqlite3_bind_text(stmt_, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        conn_->fail();
}

// True means a row is ready to read, false that the statement has finished. For INSERT, UPDATE and
// DELETE the false is success, as failure throws.
bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // sqlite3_reset reports the error of the failed step.
    sqlite3_reset(stmt_);
    conn_->fail();
}

// Needed before a statement is bound again: SQLite refuses new values while one is under way, and
// sqlite3_reset alone would keep the old ones.
void Statement::reset()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

QVariant Statement::column(int i) const
{
    // The type is that of the stored value, not the column's declaration, so one column can give
    // different QVariant types from row to row. NULL gives an invalid QVariant.
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, i));
    case SQLITE_NULL: return QVariant();
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, i)),
                                   sqlite3_column_bytes(stmt_, i)));
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                                          sqlite3_column_bytes(stmt_, i)));
    }
}

qint64 Statement::columnInt64(int i) const { return sqlite3_column_int64(stmt_, i); }

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

// ---------------------------------------------------------------- transaction

Transaction::Transaction(const ConnectionPtr& conn) : conn_(conn)
{
    // A savepoint can be opened inside another, which BEGIN cannot, so transactions nest. The same
    // name may repeat, because SQLite takes the innermost one. The depth rises after this
    // succeeds.
    conn_->exec("SAVEPOINT quillon_tx");
    ++conn_->transactionDepth_;
}

Transaction::~Transaction()
{
    if (!done_) {
        --conn_->transactionDepth_;
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must follow.
        // The result is not checked, since a destructor should not throw.
        sqlite3_exec(conn_->handle(), "ROLLBACK TO quillon_tx; RELEASE quillon_tx", nullptr, nullptr, nullptr);
        // Rows cached during the transaction may show values that have just been undone.
        conn_->bumpGeneration();
    }
}

void Transaction::commit()
{
    // If this throws, done_ is still false and the destructor rolls back.
    conn_->exec("RELEASE quillon_tx");
    --conn_->transactionDepth_;
    done_ = true;
}

// ---------------------------------------------------------------- database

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
    // CompactDatabase makes this test ahead of the try block because the handler below deletes the
    // destination.
    if (QFileInfo::exists(destination))
        throw EngineError(errDatabaseExists, QStringLiteral("Database already exists."));
    auto from = Connection::open(source, /*readOnly=*/true);
    // SQLite 3.40's VACUUM INTO cannot copy tables with stored generated
    // columns, so the copy is a page-by-page backup, then compacted in place.
    std::shared_ptr<Connection> to;
    try {
        to = Connection::create(destination);
        // The destination is named first here, the source second.
        sqlite3_backup* b = sqlite3_backup_init(to->handle(), "main", from->handle(), "main");
        if (!b)
            to->fail();
        sqlite3_backup_step(b, -1);
        if (sqlite3_backup_finish(b) != SQLITE_OK)
            to->fail();
        to->exec("VACUUM");
    } catch (...) {
        // Closes the new file before it is deleted; the caller still gets the first error.
        to.reset();
        QFile::remove(destination);
        throw;
    }
}

// ---------------------------------------------------------------- recordset

Recordset::Recordset(ConnectionPtr conn, QString source, QObject* parent)
    : QObject(parent), conn_(std::move(conn)), source_(std::move(source))
{
    quotedSource_ = QuoteIdentifier(source_);
    describe();
    startKeyset();
}

Recordset::~Recordset()
{
    // The connection keeps plain pointers to its readers, so a recordset must leave the list
    // before it dies.
    if (conn_)
        conn_->unregisterReader(this);
}

// Finds the fields, then the key of each base table they come from, and prepares the statement
// that reads one row. It runs once, from the constructor, ahead of startKeyset, which needs
// keyColumns_ and stride_.
void Recordset::describe()
{
    {
        Statement t(conn_, QStringLiteral("SELECT type FROM sqlite_schema WHERE name = ? AND type IN ('table','view')"));
        t.bind(1, source_);
        if (!t.step())
            throw EngineError(SQLITE_ERROR, QStringLiteral("no such table: %1").arg(source_));
        isTable_ = t.column(0).toString() == QLatin1String("table");
    }
    // Prepared to learn the columns but not stepped, so no row is read.
    Statement probe(conn_, QStringLiteral("SELECT * FROM %1").arg(quotedSource_));
    sqlite3_stmt* st = probe.get();
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i) {
        Column c;
        c.name = QString::fromUtf8(sqlite3_column_name(st, i));
        // A computed column has no table. Its name stays empty, and setField and setValue refuse
        // to write it.
        if (const char* t = sqlite3_column_table_name(st, i))
            c.table = QString::fromUtf8(t);
        if (const char* o = sqlite3_column_origin_name(st, i))
            c.origin = QString::fromUtf8(o);
        if (!c.table.isEmpty()) {
            const char* declType = nullptr;
            int notNull = 0, primaryKey = 0, autoinc = 0;
            const QByteArray table = c.table.toUtf8(), origin = c.origin.toUtf8();
            if (sqlite3_table_column_metadata(conn_->handle(), nullptr, table.constData(), origin.constData(),
                                              &declType, nullptr, &notNull, &primaryKey, &autoinc) == SQLITE_OK)
                c.rowidKey = primaryKey && declType && QByteArray(declType).toUpper() == "INTEGER";
        }
        columns_.push_back(c);
        names_ << c.name;
    }
    // One key column per base table: the row of each table a row is made of.
    QStringList keyedTables;
    for (int i = 0; i < int(columns_.size()); ++i) {
        const Column& c = columns_[size_t(i)];
        // The first key field of a table counts; a second field showing the same key adds nothing.
        if (c.rowidKey && !keyedTables.contains(c.table)) {
            keyedTables << c.table;
            keyTargets_.push_back({c.table, c.origin, int(keyColumns_.size()), i});
            keyColumns_.push_back(i);
        }
    }
    // A table whose own key is not among the fields is still reached through a
    // field that refers to that key (a foreign key), as the data sheet's ID
    // names the headword of its definition. When that field belongs to a row
    // already keyed, it is read from the row when needed rather than kept in
    // the keyset, which halves the data sheet's keyset.
    const QStringList rowidKeyed = keyedTables;
    for (const Column& c : columns_) {
        if (c.table.isEmpty() || keyedTables.contains(c.table))
            continue;
        QString rowidColumn;
        {
            Statement info(conn_, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"));
            info.bind(1, c.table);
            int pkCount = 0;
            while (info.step()) {
                // pk is 0 for a column outside the primary key and otherwise its place within it.
                if (info.column(2).toInt() > 0) {
                    ++pkCount;
                    if (info.column(1).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                        rowidColumn = info.column(0).toString();
                }
            }
            // A key of several columns cannot be held as one number, so such a table is left
            // without a target.
            if (pkCount != 1)
                rowidColumn.clear();
        }
        if (rowidColumn.isEmpty())
            continue;
        for (int j = 0; j < int(columns_.size()); ++j) {
            const Column& ref = columns_[size_t(j)];
            if (ref.table.isEmpty() || ref.table == c.table)
                continue;
            // Looks for a field of another table that refers to this table's key. "to" is NULL
            // when the foreign key names just the table and so means its primary key.
            Statement fk(conn_, QStringLiteral(
                "SELECT 1 FROM pragma_foreign_key_list(?) WHERE \"table\" = ? AND \"from\" = ? "
                "AND (\"to\" IS NULL OR \"to\" = ?)"));
            fk.bind(1, ref.table);
            fk.bind(2, c.table);
            fk.bind(3, ref.origin);
            fk.bind(4, rowidColumn);
            if (fk.step()) {
                keyedTables << c.table;
                // Slot -1 means "read the key from the row". If field 0 is the key of A, and field
                // 3 is A's reference to B, the keyset holds field 0 alone, and B's key comes from
                // field 3 on writing.
                if (rowidKeyed.contains(ref.table)) {
                    keyTargets_.push_back({c.table, rowidColumn, -1, j});
                } else {
                    keyTargets_.push_back({c.table, rowidColumn, int(keyColumns_.size()), j});
                    keyColumns_.push_back(j);
                }
                break;
            }
        }
    }
    if (keyColumns_.empty())
        throw EngineError(errNoKey, QStringLiteral("'%1' has no key field, so its rows cannot be told apart.").arg(source_));
    // The count of numbers per row in keys_: row p takes the places from p * stride_ up to (p + 1)
    // * stride_.
    stride_ = int(keyColumns_.size());
    if (isTable_)
        tableKeyName_ = columns_[size_t(keyColumns_[0])].name;

    QString where;
    for (size_t k = 0; k < keyColumns_.size(); ++k) {
        if (k)
            where += QLatin1String(" AND ");
        where += QuoteIdentifier(columns_[size_t(keyColumns_[k])].name) + QLatin1String(" = ?");
    }
    // Passing both texts to one arg() call keeps a %1 or %2 inside a name from being replaced as
    // well. rowAt reuses this statement for the rows it reads.
    rowStmt_ = Statement(conn_, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(quotedSource_, where));
}

// Begins a new reading of the keys and reads the first batch, so an empty result is known at once.
// Pending edits and the list of rewritten rows are dropped.
void Recordset::startKeyset()
{
    QString cols;
    for (size_t k = 0; k < keyColumns_.size(); ++k) {
        if (k)
            cols += QLatin1String(", ");
        cols += QuoteIdentifier(columns_[size_t(keyColumns_[k])].name);
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(cols, quotedSource_);
    // The binary search in positionOfKey depends on this order.
    if (isTable_)
        sql += QStringLiteral(" ORDER BY %1").arg(QuoteIdentifier(tableKeyName_));
    keys_.clear();
    movedKeys_.clear();
    cache_.clear();
    keyStmt_ = std::make_unique<Statement>(conn_, sql);
    // Follows the prepare, which may throw: a constructor that throws runs no destructor, and the
    // list would keep a dead pointer.
    conn_->registerReader(this);
    pos_ = -1;
    editMode_ = EditNone;
    // With no rows pos_ stays at -1.
    if (fetchUntil(0))
        pos_ = 0;
}

// Reads up to the given number of rows and tells whether there may be more. The end shows when a
// step finds no row, so a batch that stops exactly at the last row still returns true. A null
// keyStmt_ marks the keyset as finished.
bool Recordset::fetchMore(long rows)
{
    if (!keyStmt_)
        return false;
    const size_t before = keyCount();
    for (long i = 0; i < rows; ++i) {
        bool more = false;
        try {
            more = keyStmt_->step();
        } catch (...) {
            // A failed read ends the keyset here; keys already read stay. Leaving the list also
            // matters when the constructor is what called this.
            keyStmt_.reset();
            conn_->unregisterReader(this);
            throw;
        }
        if (!more) {
            keyStmt_.reset();
            conn_->unregisterReader(this);
            break;
        }
        for (int k = 0; k < stride_; ++k)
            keys_.push_back(keyStmt_->columnInt64(k));
    }
    // One signal for the whole batch, and none if it brought no rows.
    if (keyCount() != before)
        Q_EMIT keysFetched(long(keyCount()));
    return keyStmt_ != nullptr;
}

void Recordset::fetchAll()
{
    while (fetchMore(100000)) {
    }
}

bool Recordset::fetchUntil(qint64 position)
{
    // Reads at least 256 rows at a time. With 256 keys known, position 1000 asks for 745 more,
    // just enough to include it.
    while (qint64(keyCount()) <= position && keyStmt_)
        fetchMore(std::max<long>(256, long(position - qint64(keyCount()) + 1)));
    // False for a negative position and for one past the last row.
    return position >= 0 && position < qint64(keyCount());
}

// Leaving a row drops its pending edit. The position is not checked here, so callers pass one they
// have fetched, -1, or the place after the last row.
void Recordset::moveTo(qint64 position)
{
    if (editMode_ != EditNone)
        CancelUpdate();
    pos_ = position;
    Q_EMIT currentChanged(AbsolutePosition());
}

void Recordset::setAbsolutePosition(long position)
{
    if (position < 0 || !fetchUntil(position))
        throw EngineError(errInvalidArgument, QStringLiteral("Invalid argument."));
    moveTo(position);
}

void Recordset::MoveFirst()
{
    moveTo(fetchUntil(0) ? 0 : -1);
}

void Recordset::MoveLast()
{
    // The last row is known only once the keys have been read to the end.
    fetchAll();
    moveTo(keyCount() ? qint64(keyCount()) - 1 : -1);
}

void Recordset::MoveNext()
{
    if (isEOF())
        throw EngineError(errNoCurrentRecord, QStringLiteral("No current record."));
    // The result is not needed: from the last row the move goes one place past it.
    fetchUntil(pos_ + 1);
    moveTo(pos_ + 1);
}

void Recordset::Requery()
{
    if (editMode_ != EditNone)
        CancelUpdate();
    // startKeyset registers again, so an unfinished reading leaves the list first and the
    // recordset stands in it once.
    conn_->unregisterReader(this);
    keyStmt_.reset();
    startKeyset();
    Q_EMIT currentChanged(AbsolutePosition());
}

// The columns and the row statement stay, so a later Requery can fill the keyset again.
void Recordset::Close()
{
    conn_->unregisterReader(this);
    keyStmt_.reset();
    keys_.clear();
    cache_.clear();
    pos_ = -1;
}

std::vector<qint64> Recordset::keyAt(qint64 position) const
{
    // The position must already be in the keyset; nothing is fetched or checked.
    const auto* p = keys_.data() + position * stride_;
    return std::vector<qint64>(p, p + stride_);
}

// Gives the first position at or after from that holds the key, or -1, reading more keys as
// needed. The key must not point into keys_, since fetching may move that memory.
qint64 Recordset::positionOfKey(const qint64* key, qint64 from)
{
    if (isTable_) {
        // A table's keyset is its key column in ascending order (rows added
        // here get the next key), so a binary search finds any row.
        while (keyStmt_ && (keys_.empty() || keys_.back() < key[0]))
            fetchMore(4096);
        // The start is clamped to the keyset. With keys 2, 5, 9, key 5 is found at 1 from 0, but
        // from 2 the answer is -1.
        const auto begin = keys_.begin() + std::min<qint64>(std::max<qint64>(0, from), qint64(keys_.size()));
        const auto it = std::lower_bound(begin, keys_.end(), key[0]);
        return it != keys_.end() && *it == key[0] ? qint64(it - keys_.begin()) : -1;
    }
    // A flat scan that needs no index doubling the keyset's memory. The keys
    // are compared as numbers: std::equal over a run-time stride calls
    // memcmp for every row, several times slower.
    qint64 p = std::max<qint64>(0, from);
    for (;;) {
        const qint64 n = qint64(keyCount());
        // Taken anew on each round, because the fetch below may have moved the array.
        const qint64* d = keys_.data();
        if (stride_ == 1) {
            for (; p < n; ++p)
                if (d[p] == key[0])
                    return p;
        } else if (stride_ == 2) {
            for (; p < n; ++p)
                if (d[2 * p] == key[0] && d[2 * p + 1] == key[1])
                    return p;
        } else {
            for (; p < n; ++p)
                if (std::equal(key, key + stride_, d + p * stride_))
                    return p;
        }
        // p now stands just past the known keys, so this reads the next batch and the scan goes on
        // from there.
        if (!fetchUntil(p))
            return -1;
    }
}

void Recordset::appendKey(const std::vector<qint64>& key)
{
    // A row added through this recordset joins its keyset at the end, where a
    // find can reach it. A table's keyset still being read will reach it by
    // itself (its key is the largest); another one is read to its end first
    // so the row is not listed twice.
    if (keyStmt_ && isTable_)
        return;
    fetchAll();
    keys_.insert(keys_.end(), key.begin(), key.end());
    Q_EMIT keysFetched(long(keyCount()));
}

// Lets SQLite pick the matching rows, then finds their places in the keyset. Forward it wants the
// nearest place beyond after, backward the last one before it. With no match the current row
// stays.
void Recordset::find(const QString& criteria, bool forward, qint64 after)
{
    const Criterion c = ParseCriterion(criteria);
    const SqlCondition cond = BuildCondition(c, names_);
    QString cols;
    for (size_t k = 0; k < keyColumns_.size(); ++k) {
        if (k)
            cols += QLatin1String(", ");
        cols += QuoteIdentifier(columns_[size_t(keyColumns_[k])].name);
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(cols, quotedSource_, cond.sql);
    if (isTable_)
        sql += QStringLiteral(" ORDER BY %1").arg(QuoteIdentifier(tableKeyName_));
    Statement st(conn_, sql);
    for (size_t i = 0; i < cond.binds.size(); ++i)
        st.bind(int(i) + 1, cond.binds[i]);

    // movedKeys_ is laid out like keys_, stride_ numbers to a row.
    auto isMoved = [&](const qint64* k) {
        for (size_t m = 0; m < movedKeys_.size(); m += size_t(stride_))
            if (std::equal(k, k + stride_, movedKeys_.data() + m))
                return true;
        return false;
    };
    // Matches come in the keyset's order, so each is looked for after the last.
    // Rows written through this recordset since its keys were read may sort
    // elsewhere now than where the keyset (and the data sheet) lists them;
    // they are left out here and tested one by one below.
    qint64 found = -1;
    qint64 scanFrom = 0;
    std::vector<qint64> key(static_cast<size_t>(stride_));
    while (st.step()) {
        for (int k = 0; k < stride_; ++k)
            key[size_t(k)] = st.columnInt64(k);
        // The row's new values may have changed where the query returns it, and its listed place
        // would then push scanFrom ahead of matches still to come.
        if (!movedKeys_.empty() && isMoved(key.data()))
            continue;
        qint64 p = positionOfKey(key.data(), scanFrom);
        if (p < 0) {
            // Not in this keyset (added elsewhere since): look from the start.
            p = positionOfKey(key.data(), 0);
            if (p < 0)
                continue;
        } else {
            // A match found by the second look does not move scanFrom, so one row out of order
            // does not send the scan back.
            scanFrom = p + 1;
        }
        if (forward) {
            if (p > after) {
                found = p;
                break;
            }
        } else if (p < after) {
            // A later match may still be nearer, so the search goes on through all of them.
            found = std::max(found, p);
        }
    }
    if (!movedKeys_.empty()) {
        QString where;
        for (size_t k = 0; k < keyColumns_.size(); ++k)
            where += QuoteIdentifier(columns_[size_t(keyColumns_[k])].name) + QLatin1String(" = ? AND ");
        // The keys pin the row and the bracketed condition tests it, so SQLite does not search for
        // matches again.
        Statement one(conn_, QStringLiteral("SELECT 1 FROM %1 WHERE %2(%3)").arg(quotedSource_, where, cond.sql));
        for (size_t m = 0; m < movedKeys_.size(); m += size_t(stride_)) {
            const qint64 p = positionOfKey(movedKeys_.data() + m, 0);
            // Rows that could not improve the result are not queried. Forward with after 4 and
            // found 9, a rewritten row at 7 is tested and one at 12 is not.
            const bool better = forward ? (p > after && (found < 0 || p < found)) : (p >= 0 && p < after && p > found);
            if (p < 0 || !better)
                continue;
            // Values follow the order of the placeholders, the keys first and then the condition's
            // own.
            int b = 1;
            for (int k = 0; k < stride_; ++k)
                one.bind(b++, movedKeys_[m + size_t(k)]);
            for (const QVariant& v : cond.binds)
                one.bind(b++, v);
            if (one.step())
                found = p;
            one.reset();
        }
    }
    noMatch_ = found < 0;
    if (!noMatch_)
        moveTo(found);
}

void Recordset::FindFirst(const QString& criteria) { find(criteria, true, -1); }

// From a current row the search starts after it; at EOF it starts at the beginning.
void Recordset::FindNext(const QString& criteria) { find(criteria, true, isEOF() ? -1 : pos_); }

void Recordset::FindLast(const QString& criteria)
{
    // A backward search needs the full count as its starting point, which is read in the next
    // call.
    fetchAll();
    find(criteria, false, qint64(keyCount()));
}


int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Recordset::isKeyField(int index) const
{
    // Covers the fields held in the keyset. A reference with slot -1 is not among them.
    return std::find(keyColumns_.begin(), keyColumns_.end(), index) != keyColumns_.end();
}

int Recordset::requireField(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw EngineError(errUnknownField, QStringLiteral("Item not found in this collection: '%1'.").arg(name));
    return i;
}

// Gives the row's values, or null if the position is outside the keyset or the row is gone. The
// pointer serves until the next call, which may clear, move or overwrite the cache.
const std::vector<QVariant>* Recordset::rowAt(qint64 position)
{
    if (!fetchUntil(position))
        return nullptr;
    // A write on this connection raised the generation, so none of the cached rows can be relied
    // on.
    if (cacheGeneration_ != conn_->generation()) {
        cache_.clear();
        cacheGeneration_ = conn_->generation();
    }
    // The cache goes by position, not by key, so whatever shifts positions must clear it. A
    // missing row is remembered too and not queried again.
    for (const CachedRow& r : cache_)
        if (r.position == position)
            return r.exists ? &r.values : nullptr;
    CachedRow row{position, {}, false};
    for (int k = 0; k < stride_; ++k)
        rowStmt_.bind(k + 1, keys_[size_t(position * stride_ + k)]);
    if (rowStmt_.step()) {
        row.exists = true;
        const int n = rowStmt_.columnCount();
        row.values.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            row.values.push_back(rowStmt_.column(i));
    }
    // Ends the read and makes the statement ready for the next binding.
    rowStmt_.reset();
    constexpr size_t cacheSize = 256;
    if (cache_.size() < cacheSize) {
        cache_.push_back(std::move(row));
        return cache_.back().exists ? &cache_.back().values : nullptr;
    }
    // When the cache is full its places are overwritten in turn, going from 255 back to 0.
    cacheNext_ = (cacheNext_ + 1) % cacheSize;
    cache_[cacheNext_] = std::move(row);
    return cache_[cacheNext_].exists ? &cache_[cacheNext_].values : nullptr;
}

QVariant Recordset::value(long position, int index)
{
    const auto* row = rowAt(position);
    // A missing row and a NULL field both give an invalid QVariant; rowExists tells them apart.
    if (!row || index < 0 || index >= int(row->size()))
        return QVariant();
    return (*row)[size_t(index)];
}

bool Recordset::rowExists(long position) { return rowAt(position) != nullptr; }

// Pending values come before stored ones, so a caller reads back what it has set before Update.
QVariant Recordset::field(const QString& name) const
{
    const int i = requireField(name);
    if (editMode_ != EditNone && editSet_[size_t(i)])
        return editValues_[size_t(i)];
    // A new row has nothing stored yet: unset fields are null, while the key already holds the
    // number AddNew chose.
    if (editMode_ == EditNew)
        return editValues_[size_t(i)];
    if (isEOF())
        throw EngineError(errNoCurrentRecord, QStringLiteral("No current record."));
    // Reading may fetch keys and fill the cache, which a const method could not do otherwise.
    auto* self = const_cast<Recordset*>(this);
    const auto* row = self->rowAt(pos_);
    if (!row)
        throw EngineError(errRecordDeleted, QStringLiteral("The record has been deleted."));
    return (*row)[size_t(i)];
}

void Recordset::setField(const QString& name, const QVariant& v)
{
    if (editMode_ == EditNone)
        throw EngineError(errUpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const int i = requireField(name);
    if (columns_[size_t(i)].table.isEmpty())
        throw EngineError(errNotUpdatable, QStringLiteral("Field '%1' is not updatable.").arg(names_[i]));
    // Kept in memory until Update; CancelUpdate or a move to another row discards it.
    editValues_[size_t(i)] = v;
    editSet_[size_t(i)] = true;
}

void Recordset::AddNew()
{
    if (!isTable_)
        throw EngineError(errNotUpdatable, QStringLiteral("Cannot add rows to '%1'.").arg(source_));
    if (editMode_ != EditNone)
        CancelUpdate();
    editMode_ = EditNew;
    editValues_.assign(columns_.size(), QVariant());
    editSet_.assign(columns_.size(), false);
    // The new row's key is known at once, as the callers read it before Update.
    QString table = source_;
    // Takes the larger of the highest key in the table and the highest ever recorded for it, plus
    // one. With rows up to 7 and a recorded 9 the new key is 10, so numbers of deleted rows do not
    // return. An empty table with no record gives 1.
    Statement seq(conn_, QStringLiteral(
        "SELECT max(coalesce((SELECT max(%1) FROM %2), 0), "
        "coalesce((SELECT seq FROM sqlite_sequence WHERE name = ?), 0)) + 1")
        .arg(QuoteIdentifier(tableKeyName_), quotedSource_));
    seq.bind(1, table);
    if (!seq.step())
        conn_->fail();
    newKey_ = seq.columnInt64(0);
    // editSet_ stays false for the key, as Update adds it by itself.
    editValues_[size_t(keyColumns_[0])] = qlonglong(newKey_);
}

void Recordset::Edit()
{
    if (isEOF())
        throw EngineError(errNoCurrentRecord, QStringLiteral("No current record."));
    if (!rowAt(pos_))
        throw EngineError(errRecordDeleted, QStringLiteral("The record has been deleted."));
    editMode_ = EditExisting;
    editValues_.assign(columns_.size(), QVariant());
    // Nothing counts as set yet, so fields are read from the row until setField changes them, and
    // Update writes just the changed ones.
    editSet_.assign(columns_.size(), false);
}

void Recordset::CancelUpdate()
{
    editMode_ = EditNone;
    editValues_.clear();
    editSet_.clear();
}

void Recordset::Update()
{
    if (editMode_ == EditNone)
        throw EngineError(errUpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    if (editMode_ == EditNew) {
        QStringList cols, marks;
        std::vector<QVariant> binds;
        // The key is listed first, so the INSERT is valid even if no field was set; the loop then
        // skips the key column.
        cols << QuoteIdentifier(tableKeyName_);
        marks << QStringLiteral("?");
        binds.push_back(qlonglong(newKey_));
        for (size_t i = 0; i < columns_.size(); ++i) {
            if (!editSet_[i] || int(i) == keyColumns_[0])
                continue;
            cols << QuoteIdentifier(columns_[i].origin);
            marks << QStringLiteral("?");
            binds.push_back(editValues_[i]);
        }
        conn_->beforeWrite();
        Statement ins(conn_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(quotedSource_, cols.join(QLatin1String(", ")), marks.join(QLatin1String(", "))));
        for (size_t i = 0; i < binds.size(); ++i)
            ins.bind(int(i) + 1, binds[i]);
        ins.step();
        // Follows the insert, so a failed one leaves the new row's values in place for another
        // try. The current position does not move to the added row.
        CancelUpdate();
        appendKey({newKey_});
        return;
    }
    std::vector<std::pair<int, QVariant>> values;
    for (size_t i = 0; i < columns_.size(); ++i)
        if (editSet_[i])
            values.emplace_back(int(i), editValues_[i]);
    const qint64 at = pos_;
    // The values were copied above, as this clears them. For an existing row the edit is over even
    // if the write fails.
    CancelUpdate();
    writeRow(at, values);
}

// Writes one field at once, without Edit and Update and without moving the current row. A position
// outside the keyset gives the same error as a deleted row.
void Recordset::setValue(long position, int index, const QVariant& v)
{
    if (index < 0 || index >= int(columns_.size()))
        throw EngineError(errInvalidArgument, QStringLiteral("Invalid argument."));
    if (columns_[size_t(index)].table.isEmpty())
        throw EngineError(errNotUpdatable, QStringLiteral("Field '%1' is not updatable.").arg(names_[index]));
    if (!rowAt(position))
        throw EngineError(errRecordDeleted, QStringLiteral("The record has been deleted."));
    writeRow(position, {{index, v}});
}

// Splits the fields by base table and updates one row in each, all or none. The order matters:
// find the keys, finish the readers, then open the transaction.
void Recordset::writeRow(qint64 position, const std::vector<std::pair<int, QVariant>>& values)
{
    if (values.empty())
        return;
    // Each changed field goes to its base table's row, found by that table's
    // key among the source's fields: a stored query is updatable as it is.
    std::map<QString, std::vector<std::pair<int, QVariant>>> byTable;
    for (const auto& v : values)
        byTable[columns_[size_t(v.first)].table].push_back(v);
    // The key of each table to write, read before anything is written.
    std::map<QString, QVariant> keyOf;
    for (const auto& entry : byTable) {
        const QString& table = entry.first;
        const auto target = std::find_if(keyTargets_.begin(), keyTargets_.end(),
                                         [&](const KeyTarget& t) { return t.table == table; });
        if (target == keyTargets_.end())
            throw EngineError(errNotUpdatable,
                              QStringLiteral("Field '%1' is not updatable: its table's key is not part of '%2'.")
                                  .arg(names_[entry.second.front().first], source_));
        if (target->slot >= 0) {
            // Slot 1 at position 3 with two keys to a row is keys_[7].
            keyOf[table] = qlonglong(keys_[size_t(position * stride_ + target->slot)]);
        } else {
            const auto* row = rowAt(position);
            if (!row)
                throw EngineError(errRecordDeleted, QStringLiteral("The record has been deleted."));
            // Changing this very reference is why the keys are collected first: after the write it
            // would lead to another row.
            keyOf[table] = (*row)[size_t(target->viewColumn)];
        }
    }
    conn_->beforeWrite();
    Transaction tx(conn_);
    for (const auto& [table, fields] : byTable) {
        // Found for certain, since the loop above threw for a table without a target.
        const auto target = std::find_if(keyTargets_.begin(), keyTargets_.end(),
                                         [&](const KeyTarget& t) { return t.table == table; });
        QStringList sets;
        for (const auto& f : fields)
            sets << QuoteIdentifier(columns_[size_t(f.first)].origin) + QLatin1String(" = ?");
        Statement up(conn_, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                .arg(QuoteIdentifier(table), sets.join(QLatin1String(", ")),
                                     QuoteIdentifier(target->column)));
        int b = 1;
        for (const auto& f : fields)
            up.bind(b++, f.second);
        up.bind(b, keyOf[table]);
        up.step();
        // The count covers rows matched, even if the values were the same, so 0 means that no row
        // has this key. The throw leaves tx uncommitted, which undoes the tables already written.
        if (sqlite3_changes(conn_->handle()) == 0)
            throw EngineError(errRecordDeleted, QStringLiteral("The record has been deleted."));
    }
    tx.commit();
    // Makes the next rowAt read the new values.
    conn_->bumpGeneration();
    // Taken after beforeWrite, whose fetching may have moved keys_.
    const qint64* written = keys_.data() + position * stride_;
    bool listed = false;
    // Each row is listed once, however often it is written, which keeps the extra tests in find
    // few.
    for (size_t m = 0; m < movedKeys_.size() && !listed; m += size_t(stride_))
        listed = std::equal(written, written + stride_, movedKeys_.data() + m);
    if (!listed)
        movedKeys_.insert(movedKeys_.end(), written, written + stride_);
    Q_EMIT rowChanged(long(position));
}

void Recordset::Delete()
{
    if (isEOF())
        throw EngineError(errNoCurrentRecord, QStringLiteral("No current record."));
    // With several keys to a row it is not clear which table's row should go.
    if (stride_ != 1)
        throw EngineError(errNotUpdatable, QStringLiteral("Cannot delete rows of '%1'.").arg(source_));
    conn_->beforeWrite();
    // With one key to a row, the first target is the one whose key is kept in the keyset.
    Statement del(conn_, QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                             .arg(QuoteIdentifier(keyTargets_[0].table), QuoteIdentifier(keyTargets_[0].column)));
    del.bind(1, keys_[size_t(pos_)]);
    del.step();
    if (sqlite3_changes(conn_->handle()) == 0)
        throw EngineError(errRecordDeleted, QStringLiteral("The record has been deleted."));
    conn_->bumpGeneration();
    // The deleted row leaves the keyset; the row after it becomes current.
    keys_.erase(keys_.begin() + pos_, keys_.begin() + pos_ + 1);
    // Rows behind the deleted one have moved up a place, and the cache goes by position.
    cache_.clear();
    Q_EMIT keysFetched(long(keyCount()));
    Q_EMIT currentChanged(AbsolutePosition());
}

// ---------------------------------------------------------------- data source

DataSource::DataSource(QString name, QObject* parent) : QObject(parent)
{
    setObjectName(name);
}

void DataSource::setDatabaseName(const QString& path)
{
    // The recordset is dropped ahead of the connection it reads from. A new path takes effect at
    // the next Refresh, while an empty one is announced at once.
    rs_.reset();
    conn_.reset();
    databaseName_ = path;
    if (path.isEmpty())
        Q_EMIT refreshed();
}

void DataSource::setRecordSource(const QString& source)
{
    // Takes effect at the next Refresh; until then the present recordset stays.
    recordSource_ = source;
}

void DataSource::Refresh()
{
    if (databaseName_.isEmpty()) {
        rs_.reset();
        Q_EMIT refreshed();
        return;
    }
    if (!conn_)
        conn_ = Connection::shared(databaseName_);
    // The old recordset goes first, so its unfinished reading is off the connection before the new
    // one starts.
    rs_.reset();
    try {
        rs_ = std::make_unique<Recordset>(conn_, recordSource_);
    } catch (...) {
        // Listeners learn that there is no recordset now, and the caller still gets the error.
        Q_EMIT refreshed();
        throw;
    }
    Q_EMIT refreshed();
    // One timer at a most is pending, so repeated refreshes do not start several chains of slices.
    if (backgroundFetch_ && !fetchScheduled_) {
        fetchScheduled_ = true;
        QTimer::singleShot(0, this, &DataSource::fetchSlice);
    }
}

void DataSource::fetchSlice()
{
    // Cleared first, so that an early return leaves the next Refresh free to schedule again.
    fetchScheduled_ = false;
    if (!rs_ || rs_->isComplete())
        return;
    // About 20 ms of reading at a time keeps the window responsive.
    rs_->fetchMore(10000);
    if (!rs_->isComplete()) {
        fetchScheduled_ = true;
        // A zero timer runs after the events already waiting. As this object is its context, it
        // does not fire once the object is gone.
        QTimer::singleShot(0, this, &DataSource::fetchSlice);
    }
}

} // namespace store
