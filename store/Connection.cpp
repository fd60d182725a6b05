#include "store/Connection.h"
#include "store/ConnectionGuard.h"
#include "store/FileUpgrade.h"
#include "store/Recordset.h"
#include "store/Transaction.h"
#include "store/HotJournal.h"
#include "store/KeyRepair.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <sqlite3.h>
#include <sys/stat.h>

namespace store {

namespace {

std::map<QString, std::weak_ptr<Connection>>& openConnections()
{
    static std::map<QString, std::weak_ptr<Connection>> map;
    return map;
}

QString canonical(const QString& path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

} // namespace

// ---------------------------------------------------------------- connection

Connection::Connection(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}

Connection::~Connection()
{
    StampCheckedKeys(*this);
    sqlite3_finalize(dataVersionStmt_);
    sqlite3_finalize(schemaVersionStmt_);
    sqlite3_close_v2(db_);
}

std::shared_ptr<Connection> Connection::open(const QString& path, bool readOnly)
{
    // SQLite would open a file in a folder the user may not write in for
    // writing, and every write would then fail for want of its journal: such
    // a file is read-only, and says so.
    const QFileInfo info(path);
    if (!readOnly && info.isFile() && !QFileInfo(info.absolutePath()).isWritable())
        readOnly = true;
    return openWith(path, (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX);
}

bool Connection::isReadOnly() const
{
    return sqlite3_db_readonly(db_, "main") == 1;
}

std::shared_ptr<Connection> Connection::create(const QString& path)
{
    if (QFileInfo::exists(path))
        throw EngineError(errDatabaseExists, QStringLiteral("Database already exists."));
    return openWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
}

void ConfigureSqlite()
{
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

std::shared_ptr<Connection> Connection::openWith(const QString& path, int flags)
{
    ConfigureSqlite();
    // Before SQLite sees the file: its first read would play a journal back.
    if (!(flags & SQLITE_OPEN_CREATE))
        CheckHotJournal(path);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const int number = db ? sqlite3_extended_errcode(db) : rc;
        const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db))
                                : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw EngineError(number, text);
    }
    std::shared_ptr<Connection> conn(new Connection(db, path));
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        conn->identity_ = {quint64(st.st_dev), quint64(st.st_ino)};
    GuardConnection(db);
    sqlite3_update_hook(db, &Connection::onUpdate, conn.get());
    // Reading the schema is what tells a database from any other file.
    conn->exec("SELECT count(*) FROM sqlite_schema");
    // Before the first write (the key repair below): the file's own triggers
    // would run on it.
    if (!(flags & SQLITE_OPEN_CREATE) && (flags & SQLITE_OPEN_READWRITE) && !conn->isReadOnly()) {
        std::vector<ForeignTrigger> foreign = FindForeignTriggers(db);
        if (!foreign.empty()) {
            conn.reset();
            conn = openWith(path, (flags & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY);
            conn->foreignTriggers_ = std::move(foreign);
            return conn;
        }
    }
    // Keys another tool left empty are made before anything reads them.
    if (!(flags & SQLITE_OPEN_CREATE)) {
        // The key repair and the upgrade of a file of an earlier template
        // are one transaction: a kill in the middle leaves the file as it was.
        Transaction tx(conn);
        PrepareKeys(conn);
        UpgradeFile(conn);
        tx.commit();
    }
    return conn;
}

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
        if (conn && ::stat(QFile::encodeName(path).constData(), &st) == 0
            && conn->identity_ == std::pair<quint64, quint64>{quint64(st.st_dev), quint64(st.st_ino)})
            return conn;
    }
    auto conn = open(path);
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
        const QString text = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        throw EngineError(sqlite3_extended_errcode(db_), text);
    }
}

void Connection::beforeWrite()
{
    // Copy: a finished keyset unregisters its recordset.
    const auto readers = readers_;
    const bool autocommit = sqlite3_get_autocommit(db_);
    const auto live = [&](Recordset* rs) {
        return std::find(readers_.begin(), readers_.end(), rs) != readers_.end()
            && std::find(paused_.begin(), paused_.end(), rs) == paused_.end();
    };
    // The sheet's length counted from the index no longer holds once we
    // write (a current row past the keys read is read up to first).
    std::vector<Recordset*> left;
    for (Recordset* rs : readers)
        if (live(rs) && !rs->settleLengthForWrite())
            left.push_back(rs);
    // Read while the readers still hold the file: a different value at the
    // resume is another program's commit in between.
    qint64 version = -1;
    if (std::any_of(left.begin(), left.end(), [](Recordset* rs) { return rs->isReadingInBackground(); }))
        version = dataVersion();
    // Every reader asked first, so that their threads stop side by side.
    for (Recordset* rs : left)
        if (live(rs) && rs->isReadingInBackground())
            rs->askToPauseBackgroundRead();
    for (Recordset* rs : left) {
        if (!live(rs))
            continue;
        if (pauseReader(rs, version)) {
            // A statement that commits by itself: the readers go on once it
            // has run, at the latest on the next pass of the event loop.
            if (autocommit && rs->isBackgroundReadPaused())
                QTimer::singleShot(0, rs, [rs] { rs->connection()->resumeReaders(); });
            continue;
        }
        if (transactionDepth_ == 0)
            rs->fetchAll();
        else
            // Inside a transaction the caller refreshes what it shows
            // afterwards (an entry window), and reading a million keys
            // first would cost seconds; a read on another connection of
            // ours would keep the commit waiting for its lock: it ends in
            // moments.
            rs->finishBackgroundRead();
    }
    bumpGeneration();
}

bool Connection::pauseReader(Recordset* rs, qint64 version)
{
    if (!rs->isReadingInBackground())
        return false;
    if (!rs->pauseBackgroundRead())
        return false;
    if (rs->isBackgroundReadPaused()) {
        if (paused_.empty())
            pauseVersion_ = version;
        paused_.push_back(rs);
    }
    return true;
}

void Connection::beforeCommit()
{
    const auto again = std::exchange(resumedInTransaction_, {});
    if (again.empty())
        return;
    // This connection holds the file in its transaction: nobody else commits.
    const qint64 version = dataVersion();
    for (Recordset* rs : again)
        if (std::find(readers_.begin(), readers_.end(), rs) != readers_.end() && !pauseReader(rs, version))
            rs->finishBackgroundRead();
}

void Connection::resumeReaders()
{
    if (paused_.empty() || !sqlite3_get_autocommit(db_))
        return;
    resumedInTransaction_.clear();
    // This connection holds the file while the readers take it again, so no
    // other program commits between its look at the file and their reads.
    const bool held = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    bool asLeft = false;
    try {
        asLeft = held && dataVersion() == pauseVersion_;
    } catch (const EngineError&) {
    }
    const auto paused = std::exchange(paused_, {});
    for (Recordset* rs : paused)
        rs->resumeBackgroundRead(asLeft);
    if (held)
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
}

void Connection::resumeReader(Recordset* rs)
{
    const auto it = std::find(paused_.begin(), paused_.end(), rs);
    if (it == paused_.end())
        return;
    if (sqlite3_get_autocommit(db_)) {
        resumeReaders();
        return;
    }
    // In the transaction this connection holds the file from here to its end.
    bool asLeft = false;
    try {
        asLeft = dataVersion() == pauseVersion_;
    } catch (const EngineError&) {
    }
    paused_.erase(it);
    resumedInTransaction_.push_back(rs);
    rs->resumeBackgroundRead(asLeft);
}

void Connection::registerReader(Recordset* rs) { readers_.push_back(rs); }

void Connection::unregisterReader(Recordset* rs)
{
    for (auto* list : {&readers_, &paused_, &resumedInTransaction_})
        list->erase(std::remove(list->begin(), list->end(), rs), list->end());
}

// ---------------------------------------------------------------- changes

namespace {
// Beyond this many rows changed since a keyset was read (an import), reading
// it again is as cheap as patching it.
constexpr size_t MaxLoggedChanges = 100000;
} // namespace

void Connection::onUpdate(void* self, int, const char* db, const char* table, long long rowid)
{
    auto* conn = static_cast<Connection*>(self);
    if (std::strcmp(db, "main") != 0)
        return;
    if (conn->changes_.size() >= MaxLoggedChanges) {
        conn->changeBase_ += conn->changes_.size();
        conn->changes_.clear();
    }
    conn->changes_.push_back({conn->tableIndex(QString::fromUtf8(table)), qint64(rowid)});
}

int Connection::tableIndex(const QString& table)
{
    for (int i = 0; i < tables_.size(); ++i)
        if (tables_[i].compare(table, Qt::CaseInsensitive) == 0)
            return i;
    tables_ << table;
    return int(tables_.size()) - 1;
}

qint64 Connection::totalChanges() const { return sqlite3_total_changes64(db_); }

bool Connection::changesSince(quint64 mark, qint64 totalMark, const Change** begin, const Change** end) const
{
    if (mark < changeBase_ || mark > changeSeq())
        return false;
    // The hook misses rows deleted by the truncate optimization (a DELETE
    // without WHERE) and rows of WITHOUT ROWID tables; SQLite's count of
    // changed rows does not, so a difference means rows changed unseen.
    const qint64 seen = qint64(changeSeq() - mark);
    if (totalChanges() - totalMark > seen)
        return false;
    *begin = changes_.data() + (mark - changeBase_);
    *end = changes_.data() + changes_.size();
    return true;
}

qint64 Connection::pragmaValue(sqlite3_stmt*& cached, const char* sql)
{
    if (!cached && sqlite3_prepare_v2(db_, sql, -1, &cached, nullptr) != SQLITE_OK)
        fail();
    const int rc = sqlite3_step(cached);
    const qint64 v = rc == SQLITE_ROW ? sqlite3_column_int64(cached, 0) : -1;
    sqlite3_reset(cached);
    if (rc != SQLITE_ROW)
        fail();
    return v;
}

qint64 Connection::dataVersion() { return pragmaValue(dataVersionStmt_, "PRAGMA data_version"); }

qint64 Connection::schemaVersion() { return pragmaValue(schemaVersionStmt_, "PRAGMA schema_version"); }

// ---------------------------------------------------------------- budget

namespace {
qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

Connection::BudgetScope::BudgetScope(Connection& conn) : conn_(conn)
{
    if (conn_.budgetDeadline_ != 0)
        return;
    outer_ = true;
    conn_.budgetSpent_ = false;
    conn_.budgetDeadline_ = steadyMs() + QueryBudgetMs;
    // Every few thousand virtual-machine steps: a clock read there costs
    // nothing measurable, and even a sort spilling to the temporary file
    // calls back often enough to stop within a few milliseconds of the
    // deadline. (With the temporary store in memory a sort runs without one
    // call, so the temporary store stays on disk, SQLite's default.)
    sqlite3_progress_handler(conn_.db_, 4000, &Connection::onProgress, &conn_);
}

Connection::BudgetScope::~BudgetScope()
{
    if (!outer_)
        return;
    sqlite3_progress_handler(conn_.db_, 0, nullptr, nullptr);
    conn_.budgetDeadline_ = 0;
}

void Connection::BudgetScope::translate(const EngineError& e, const QString& query) const
{
    if (outer_ && conn_.budgetSpent_ && (e.number & 0xff) == SQLITE_INTERRUPT)
        throw EngineError(errOverBudget,
                          QStringLiteral("The query \"%1\" needs more than its budget of %2 s of work and was stopped.")
                              .arg(query)
                              .arg(QueryBudgetMs / 1000.0));
}

int Connection::onProgress(void* self)
{
    auto* conn = static_cast<Connection*>(self);
    if (steadyMs() < conn->budgetDeadline_)
        return 0;
    conn->budgetSpent_ = true;
    return 1;
}

} // namespace store
