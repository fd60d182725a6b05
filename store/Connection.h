#pragma once
// One SQLite connection to a vocabulary file, opened defensively, with what
// the engine keeps per file: the rows changed through it, the readers still
// reading it, and the budget of the file's own queries.

#include "store/EngineError.h"
#include "store/FileTriggers.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

class Recordset;

// About one second of work: what a stored query of the file (a test mode,
// "All", "Vocabulary") may take for one command before it is stopped, so a
// query that never ends is refused instead of hanging the program.
constexpr int QueryBudgetMs = 1000;

// Process-wide SQLite settings, made before the first connection opens (later
// calls change nothing): SQLite's count of the memory it uses takes one lock
// for every allocation of every connection, and the keyset threads would
// queue on it.
void ConfigureSqlite();

// Owns one sqlite3 connection, opened defensively: a vocabulary file may come
// from anyone, so its views and triggers can do nothing beyond its own tables.
class Connection {
public:
    // Opens an existing file for reading and writing (never creates one) and
    // reads its schema, so a file that is not a database fails here.
    static std::shared_ptr<Connection> open(const QString& path, bool readOnly = false);
    // Creates a new, empty database file (for building templates); fails when
    // the file exists.
    static std::shared_ptr<Connection> create(const QString& path);
    // The connection already open on this file, or a new one.
    static std::shared_ptr<Connection> shared(const QString& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }
    QString path() const { return path_; }

    // True when the file cannot be written: its permissions, or a folder the
    // user may not write in (where no journal can be made), or triggers of
    // its own that would change entries on the program's writes.
    bool isReadOnly() const;
    // Those triggers (FindForeignTriggers), found at opening; the file is
    // then opened for reading only.
    const std::vector<ForeignTrigger>& foreignTriggers() const { return foreignTriggers_; }

    // The key check's state (store/KeyRepair.h): this connection's
    // data_version when the keys were last looked at (-1: never, the file
    // is not checked), and whether they all matched their headwords then
    // with no other program's commit since the opening.
    struct KeyCheck {
        qint64 dataVersion = -1;
        bool trusted = false;
    } keyCheck;

    // Stored queries found to list more rows than their cap
    // (store/Modes.h), with the file's state then.
    struct OverCap {
        QString query;
        qint64 schema = 0, data = 0, changes = 0;
        qint64 cap = 0;
    };
    std::vector<OverCap> overCap;

    // Raised by every write, so readers drop cached row values.
    quint64 generation() const { return generation_; }
    void bumpGeneration() { ++generation_; }

    [[noreturn]] void fail() const;     // throws the connection's last error
    void exec(const char* sql);          // a statement without parameters

    // Called before any write. Keysets read in pieces on threads of their
    // own are paused, so the commit does not wait for their locks, and go on
    // once it is done (resumeReaders); other lazy keysets still reading the
    // file are read to their end first, so a write never moves rows under
    // an open cursor.
    void beforeWrite();
    void registerReader(Recordset* rs);
    void unregisterReader(Recordset* rs);
    // Once no transaction is open: the paused readers go on, or, when
    // another program committed since the pause, end stale and read anew.
    void resumeReaders();
    // `rs` needs its keys now. Inside a transaction its read goes on with
    // the file as last committed (this connection holds it reserved, which
    // lets readers in), and pauses again before the commit.
    void resumeReader(Recordset* rs);

    // The rows this connection changed, from SQLite's update hook, so a
    // keyset is patched instead of read again. Another connection's writes
    // are not seen here: dataVersion() changes when one was committed.
    struct Change {
        int table;      // tableIndex() of the table's name
        qint64 rowid;
    };
    quint64 changeSeq() const { return changeBase_ + changes_.size(); }
    // The changes since `mark` (a changeSeq()), or false when they are no
    // longer all known (too many, or some rows changed without the hook).
    bool changesSince(quint64 mark, qint64 totalMark, const Change** begin, const Change** end) const;
    qint64 totalChanges() const;
    int tableIndex(const QString& table);
    // PRAGMA data_version and schema_version, read from cached statements.
    qint64 dataVersion();
    qint64 schemaVersion();

    // Runs `work` with the query budget on; a statement it steps that runs
    // over the budget fails with errOverBudget and a description naming
    // `query`. Budgets do not nest: an inner one runs under the outer's.
    template <class Work>
    decltype(auto) underBudget(const QString& query, Work&& work)
    {
        BudgetScope scope(*this);
        try {
            return work();
        } catch (const EngineError& e) {
            scope.translate(e, query);
            throw;
        }
    }

private:
    class BudgetScope {
    public:
        explicit BudgetScope(Connection& conn);
        ~BudgetScope();
        // Throws the over-budget error when `e` is this budget's interrupt.
        void translate(const EngineError& e, const QString& query) const;
        BudgetScope(const BudgetScope&) = delete;
        BudgetScope& operator=(const BudgetScope&) = delete;

    private:
        Connection& conn_;
        bool outer_ = false;
    };
    static int onProgress(void* self);
    static void onUpdate(void* self, int op, const char* db, const char* table, long long rowid);
    qint64 pragmaValue(sqlite3_stmt*& cached, const char* sql);

    explicit Connection(sqlite3* db, QString path);
    static std::shared_ptr<Connection> openWith(const QString& path, int flags);
    std::pair<quint64, quint64> identity_{0, 0};   // device and inode
    std::vector<ForeignTrigger> foreignTriggers_;
    sqlite3* db_ = nullptr;
    QString path_;
    quint64 generation_ = 0;
    std::vector<Recordset*> readers_;
    std::vector<Recordset*> paused_;              // their reads paused for a write
    std::vector<Recordset*> resumedInTransaction_; // paused again before the commit
    qint64 pauseVersion_ = -1;                    // data_version while the first of them still held the file
    // `version`: data_version read before any reader let the file go.
    bool pauseReader(Recordset* rs, qint64 version);
    void beforeCommit();
    int transactionDepth_ = 0;
    qint64 budgetDeadline_ = 0;   // steady-clock ms; 0: no budget running
    bool budgetSpent_ = false;
    std::vector<Change> changes_;
    quint64 changeBase_ = 0;          // changeSeq() of changes_[0]
    QStringList tables_;
    sqlite3_stmt* dataVersionStmt_ = nullptr;
    sqlite3_stmt* schemaVersionStmt_ = nullptr;
    friend class Transaction;
};
using ConnectionPtr = std::shared_ptr<Connection>;

} // namespace store
