#pragma once
// The database engine the program works through: databases, data sources and
// keyset recordsets over SQLite. Every failing operation throws EngineError.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "store/FileTriggers.h"
#include "store/OrderValue.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

struct SqlCondition;
class KeysetReader;

struct EngineError : std::exception {
    EngineError(int number, QString description);
    int number;
    QString description;
    const char* what() const noexcept override;

private:
    QByteArray what_;
};

// Numbers of the errors the engine raises itself (SQLite's own codes are all
// below 10000, so these never collide with them).
enum EngineErrorNumber {
    errInvalidArgument = 13001,
    errNoCurrentRecord = 13021,
    errUpdateWithoutEdit = 13020,
    errSyntax = 13077,
    errUnknownField = 13070,
    errNotUpdatable = 13027,
    errRecordDeleted = 13167,
    errDatabaseExists = 13204,
    errNoKey = 13028,
    errNotOpen = 13420,
    // A query whose cost the file's author controls ran over its budget;
    // SQLite's own number for an interrupted statement.
    errOverBudget = 9,
};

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

    // Raised by every write, so readers drop cached row values.
    quint64 generation() const { return generation_; }
    void bumpGeneration() { ++generation_; }

    [[noreturn]] void fail() const;     // throws the connection's last error
    void exec(const char* sql);          // a statement without parameters

    // Called before any write: lazy keysets still reading the file are read to
    // their end first, so a write never moves rows under an open cursor.
    void beforeWrite();
    void registerReader(class Recordset* rs);
    void unregisterReader(class Recordset* rs);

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
    std::vector<class Recordset*> readers_;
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

// A prepared statement with one owner.
class Statement {
public:
    Statement() = default;
    Statement(const ConnectionPtr& conn, const QString& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }
    void bind(int index, const QVariant& value);
    bool step();                 // true while a row is there
    void reset();
    QVariant column(int index) const;
    qint64 columnInt64(int index) const;
    int columnCount() const;

private:
    ConnectionPtr conn_;
    sqlite3_stmt* stmt_ = nullptr;
};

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

// Quotes an identifier for SQL.
QString QuoteIdentifier(const QString& name);

// A keyset cursor over a table or stored query. Row keys are read lazily in the
// source's order; field values are read by key on demand.
class Recordset : public QObject {
    Q_OBJECT
public:
    Recordset(ConnectionPtr conn, QString source, QObject* parent = nullptr);
    ~Recordset() override;

    const QString& source() const { return source_; }
    const ConnectionPtr& connection() const { return conn_; }
    bool isTable() const { return isTable_; }

    // Fields in the source's order.
    const QStringList& fieldNames() const { return names_; }
    int fieldIndex(const QString& name) const;   // -1 when absent; case ignored
    bool isKeyField(int index) const;

    bool isEOF() const { return pos_ < 0 || pos_ >= qint64(keyCount()); }
    bool EOF_() const { return isEOF(); }
    long RecordCount() const { return long(keyCount()); }
    long AbsolutePosition() const { return isEOF() ? -1 : long(pos_); }
    void setAbsolutePosition(long position);

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void Requery();
    void Close();

    void FindFirst(const QString& criteria);
    void FindNext(const QString& criteria);
    void FindLast(const QString& criteria);
    bool NoMatch() const { return noMatch_; }
    // FindFirst for a window that must answer every keystroke: it never waits
    // for keys still being read. A match among the rows read so far is placed
    // as FindFirst places it, and no match anywhere is NoMatch; where the
    // match may lie past the rows read so far, nothing moves and the answer
    // is Pending: ask again once more keys are in (keysFetched) or a moment
    // later, or call FindFirst to wait for it.
    enum class Find { Placed, NoMatch, Pending };
    Find tryFindFirst(const QString& criteria);

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    bool isEditing() const { return editMode_ != EditNone; }

    QVariant field(const QString& name) const;
    void setField(const QString& name, const QVariant& value);

    // Row access by position, for the data sheet. Positions past the keys read
    // so far are read first. A row deleted since gives null values.
    QVariant value(long position, int fieldIndex);
    bool rowExists(long position);
    // The key values the keyset holds for a row (positions read so far).
    std::vector<qint64> keyAt(qint64 position) const;
    void setValue(long position, int fieldIndex, const QVariant& value);

    // The lazy keyset: how much is known, and reading more of it.
    bool isComplete() const { return !keyStmt_ && !reader_; }
    // Reads up to `rows` more keys; returns true while more remain.
    bool fetchMore(long rows);
    // Takes what the background read has ready, or reads one batch itself,
    // without waiting; false when no key was added.
    bool fetchMoreNow(long rows);
    void fetchAll();
    // Reads the rest of the keyset on threads of their own, handing the keys
    // over as they come (keysFetched); false when it cannot (a database in
    // memory), and the caller reads on by itself.
    bool readInBackground();
    bool isReadingInBackground() const { return reader_ != nullptr; }
    // Waits for a background read to end (a write must not commit while the
    // file is read by another connection of ours).
    void finishBackgroundRead();
    // Whether a Requery can keep this recordset's description (the file's
    // schema is the one it was described from).
    bool canRequeryInPlace();

Q_SIGNALS:
    void currentChanged(long position);   // the current row moved (−1: none)
    void keysFetched(long count);         // RecordCount grew to count
    void rowChanged(long position);       // a row's values were written

private:
    enum EditMode { EditNone, EditExisting, EditNew };
    struct Column {
        QString name;
        QString table;       // origin table, empty for an expression
        QString origin;      // origin column
        bool rowidKey = false;
    };


    size_t keyCount() const { return stride_ ? keys_.size() / stride_ : 0; }
    // The keyset in the source's order (RecordsetOrder.cpp).
    void describeOrder();
    int compareOrder(const OrderKey& a, const OrderKey& b) const;
    void markSettled();
    const std::vector<qint64>* unsettled();
    bool isUnsettled(qint64 key) const;
    bool orderOf(qint64 key, OrderKey& out);
    bool probe(qint64 position, OrderKey& out);
    qint64 lowerBound(const OrderKey& v);
    qint64 settledPosition(qint64 key, const OrderKey& v);
    qint64 scanPosition(qint64 key) const;
    bool patchKeyset();
    bool findInOrder(const struct SqlCondition& cond, bool forward, qint64 after, qint64& found);
    void describe();
    void startKeyset();
    bool fetchUntil(qint64 position);   // true when the position exists
    void moveTo(qint64 position);
    const std::vector<QVariant>* rowAt(qint64 position);
    qint64 positionOfKey(const qint64* key, qint64 from);
    void find(const QString& criteria, bool forward, qint64 after);
    // Stops reading keys (the threads and this recordset's own statement):
    // the keys read so far are the keyset.
    void endRead();
    void takeFromReader();
    void onReaderNews(quint64 generation);
    void writeRow(qint64 position, const std::vector<std::pair<int, QVariant>>& values);
    int requireField(const QString& name) const;
    void appendKey(const std::vector<qint64>& key);

    ConnectionPtr conn_;
    QString source_;
    QString quotedSource_;
    bool isTable_ = false;
    std::vector<Column> columns_;
    QStringList names_;
    std::vector<int> keyColumns_;   // indexes into columns_, in key order
    // For each base table: its key column there, and where the key's value
    // is: a slot of the keyset, or (slot −1) the row's field viewColumn.
    struct KeyTarget {
        QString table;
        QString column;
        int slot = -1;
        int viewColumn = -1;
    };
    std::vector<KeyTarget> keyTargets_;
    int stride_ = 0;
    QString tableKeyName_;          // for tables: the key column's name (or rowid)
    QString keyColumnList_;         // the key fields, quoted, comma-separated
    QString keyMatch_;              // "k1 = ? AND k2 = ?" over the same fields

    // The source's ORDER BY as result columns (a table: its key), when every
    // term is a plain column compared as bytes and the key is among them;
    // empty otherwise, and the keyset is then searched by scanning.
    std::vector<int> orderColumns_;
    std::vector<bool> orderDesc_;
    bool orderUniform_ = false;     // every term runs the same way
    bool patchable_ = false;        // a Requery may patch instead of reading
    QString orderList_, orderBy_, orderByReversed_;
    Statement orderStmt_;           // the order columns of one row by key
    // Which logged changes touch which keys: rows of the keyed table, and
    // rows of the table reached through a foreign key field (fkStmt_ lists
    // the keys that refer to one of them). Any other table read means the
    // changes cannot be mapped.
    int orderTable_ = -1;
    int fkTable_ = -1;
    Statement fkStmt_;
    std::vector<int> readTables_;
    // The connection's state when the keyset was last known to be the
    // source's rows in its order, and the keys changed since (sorted).
    quint64 changeMark_ = 0;
    qint64 totalMark_ = 0;
    qint64 versionMark_ = -1;
    qint64 describedSchema_ = -1;
    std::vector<qint64> unsettled_;
    quint64 unsettledTo_ = 0;
    bool unsettledKnown_ = false;

    std::vector<qint64> keys_;      // flat, stride_ per row
    std::vector<qint64> movedKeys_; // rows written through this recordset since
    std::unique_ptr<Statement> keyStmt_;
    QString keySql_;
    std::unique_ptr<KeysetReader> reader_;
    quint64 readerGeneration_ = 0;
    Statement rowStmt_;
    qint64 pos_ = -1;
    bool noMatch_ = false;
    bool findWaits_ = true;      // false inside tryFindFirst
    bool findPending_ = false;   // tryFindFirst stopped short of the keys it needed

    EditMode editMode_ = EditNone;
    std::vector<QVariant> editValues_;
    std::vector<bool> editSet_;
    qint64 newKey_ = 0;

    // A small cache of row values, dropped whenever the connection writes.
    struct CachedRow {
        qint64 position;
        std::vector<QVariant> values;
        bool exists;
    };
    std::vector<CachedRow> cache_;
    size_t cacheNext_ = 0;
    quint64 cacheGeneration_ = 0;

    friend class Connection;
};

// A data source of the main window: a database path, a record source and the
// recordset that Refresh opens.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QString name, QObject* parent = nullptr);

    QString DatabaseName() const { return databaseName_; }
    void setDatabaseName(const QString& path);   // empty closes
    QString RecordSource() const { return recordSource_; }
    void setRecordSource(const QString& source);
    void Refresh();
    Recordset* recordset() const { return rs_.get(); }
    const ConnectionPtr& connection() const { return conn_; }
    // The open file cannot be written (false with no file open). Every window
    // that writes asks this before the user types anything.
    bool isReadOnly() const { return conn_ && conn_->isReadOnly(); }

    // Reads the rest of the keyset in slices while the event loop is idle.
    void setBackgroundFetch(bool on) { backgroundFetch_ = on; }

Q_SIGNALS:
    void refreshed();   // a new recordset (or none) is in place

private:
    void fetchSlice();

    QString databaseName_;
    QString recordSource_;
    ConnectionPtr conn_;
    std::unique_ptr<Recordset> rs_;
    bool backgroundFetch_ = false;
    bool fetchScheduled_ = false;
    long sliceRows_ = 4096;
};

} // namespace store
