#pragma once
#include "store/Connection.h"
#include "store/Keyset.h"
#include "store/OrderValue.h"
#include "store/Statement.h"
#include "store/UnsettledRows.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

class QTimer;

namespace store {

struct SqlCondition;
class KeysetReader;
class LengthReader;

// One stored cell: `column` of the row of `table` whose `keyColumn` is `key`.
struct StoredCell {
    QString table;
    QString keyColumn;
    QVariant key;
    QString column;
};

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

    bool isEOF() const { return pos_ < 0 || pos_ >= qint64(RecordCount()); }
    bool EOF_() const { return isEOF(); }
    // Exact: the rows read so far once the read has ended, and while it goes
    // on the source's rows where they were counted (lengthKnown), else the
    // rows read so far.
    long RecordCount() const;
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
    // FindFirst for the row a window has just stored: placed at once where
    // its place is known, else as soon as the keys it needs are in, while the
    // window goes on. Whatever needs the current row meanwhile (MoveNext,
    // FindNext, a field, Edit, Delete, finishPlacing) waits for it first;
    // whatever sets a row of its own (another find, a jump, Requery) drops it.
    void findFirstWhenKnown(const QString& criteria);
    bool isPlacing() const { return !placing_.isEmpty(); }
    void finishPlacing();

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
    // Whether the row's keys are known now, so its values are read without
    // waiting for the keyset: the rows read so far, and those far down the
    // sheet that were read from its end while the rest still comes in.
    bool hasKeyAt(qint64 position) const { return keyOf(position) != nullptr; }
    // While the keyset is still being read: RecordCount is the source's
    // whole length, counted from its index (the data sheet of a file whose
    // Vocabulary is the template's), with rows not read yet in between.
    bool lengthKnown() const { return knownLength() >= 0; }
    void setValue(long position, int fieldIndex, const QVariant& value);
    // Where setValue writes a field of a row: its base table's row by key.
    // Throws when the field is not updatable or the row is gone.
    StoredCell storedCell(long position, int fieldIndex);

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
    // Before a write of the program: the length counted from the index goes
    // (a write changes it), and where the current row lies past the keys
    // read so far they are read to the end first, so it stays where it is;
    // true when the read was ended so.
    bool settleLengthForWrite();
    // Whether a Requery can keep this recordset's description (the file's
    // schema is the one it was described from).
    bool canRequeryInPlace();

Q_SIGNALS:
    void currentChanged(long position);   // the current row moved (−1: none)
    void keysFetched(long count);         // RecordCount grew to count
    void rowChanged(long position);       // a row's values were written (−1: rows moved)

private:
    enum EditMode { EditNone, EditExisting, EditNew };
    struct Column {
        QString name;
        QString table;       // origin table, empty for an expression
        QString origin;      // origin column
        bool rowidKey = false;
    };

    // Describing the source, and reading its keys (Recordset.cpp).
    void describe();
    void startKeyset();
    bool fetchUntil(qint64 position);   // true when the position exists
    // Stops reading keys (the threads and this recordset's own statement):
    // the keys read so far are the keyset.
    void endRead();
    // Past rowCap_: the read ends there, and the query is over its budget.
    [[noreturn]] void overRowCap();
    void moveTo(qint64 position);
    const std::vector<QVariant>* rowAt(qint64 position);
    int requireField(const QString& name) const;

    // The keyset (keys_, a Keyset).
    size_t keyCount() const { return keys_.rows(); }
    int stride() const { return keys_.stride(); }
    qint64 positionOfKey(const qint64* key, qint64 from);   // reads on as needed
    void appendKey(const std::vector<qint64>& key);

    // The keyset in the source's order, and its patching (RecordsetOrder.cpp).
    void describeOrder();
    int compareOrder(const OrderKey& a, const OrderKey& b) const;
    const std::vector<qint64>* unsettled();
    bool isUnsettled(qint64 key) const { return unsettled_.contains(key); }
    bool orderOf(qint64 key, OrderKey& out);
    bool probe(qint64 position, OrderKey& out);
    qint64 lowerBound(const OrderKey& v);
    qint64 settledPosition(qint64 key, const OrderKey& v);
    bool patchKeyset();

    // Finding (RecordsetFind.cpp).
    void find(const QString& criteria, bool forward, qint64 after);
    bool findInOrder(const struct SqlCondition& cond, bool forward, qint64 after, qint64& found);
    qint64 findByScan(const struct SqlCondition& cond, bool forward, qint64 after);
    qint64 scanPosition(qint64 key) const;

    // The length and keys far down, read from the index while the keys
    // still come in from the start (RecordsetLength.cpp).
    void startLength();
    void dropLength();
    bool isTemplateSheet();
    qint64 knownLength() const;
    const qint64* keyOf(qint64 position) const;
    const qint64* keysOfRow(qint64 position);   // reads on as needed; nullptr: no such row
    void onLengthNews(quint64 generation);
    bool takeLength();
    bool waitForLength();
    bool knownLengthClean();
    void waitForPlace();
    void waitForPlaceFor(int ms);
    void joinLength();
    enum class Placing { Placed, Asked, Unknown };
    Placing placeFromTheEnd(qint64 key, const OrderKey& order, qint64& position);
    qint64 positionInRuns(qint64 key, const OrderKey& order);

    // The background read (RecordsetBackground.cpp).
    void takeFromReader();
    void onReaderNews(quint64 generation);
    // Paused for a write of this connection (false: it cannot be, and is
    // better read to its end first), and going on after it.
    bool pauseBackgroundRead();
    void askToPauseBackgroundRead();
    void resumeBackgroundRead(bool fileAsLeft);
    bool isBackgroundReadPaused() const;
    // Before waiting for the reader: a paused one goes on.
    void keepReading();
    // A Requery while the keys are read in pieces keeps the read.
    bool carryReadOver();
    void tryPlacing();
    // Once every key of a read a write came across is in: the rows written
    // are placed again.
    void placeWrittenRows();
    // The keys read anew from the start, as a refresh would.
    void readAnew();

    // Writing (RecordsetWrite.cpp).
    void writeRow(qint64 position, const std::vector<std::pair<int, QVariant>>& values);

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
    qint64 describedSchema_ = -1;   // the schema version the order was described from
    // The keys changed since the keyset was last known to be the source's
    // rows in its order.
    UnsettledRows unsettled_;

    Keyset keys_;
    qint64 rowCap_ = 0;             // a stored query's QueryRowCap; 0: a table's rows
    Keyset movedKeys_;              // rows written through this recordset since
    std::unique_ptr<Statement> keyStmt_;
    QString keySql_;
    std::unique_ptr<KeysetReader> reader_;
    quint64 readerGeneration_ = 0;
    // The source's rows and runs of keys far down (positions past keyCount),
    // from lengthReader_, while the keys are read; -1: not counted.
    std::unique_ptr<LengthReader> lengthReader_;
    quint64 lengthGeneration_ = 0;
    qint64 length_ = -1;
    struct KeyRun {
        qint64 start = 0;
        std::vector<qint64> keys;
    };
    std::vector<KeyRun> runs_;
    std::vector<OrderKey> askedPlaces_;
    int placesAskedByFind_ = 0;     // placements the current find asked for
    Statement rowStmt_;
    qint64 pos_ = -1;
    bool noMatch_ = false;
    QString placing_;            // findFirstWhenKnown's criteria, until placed
    QTimer* placeTimer_ = nullptr;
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

} // namespace store
