// A recordset's keyset read on threads of its own while the window goes on:
// the keys are handed over on the recordset's thread, all at once.
#include "store/Recordset.h"
#include "store/KeysetReader.h"
#include "store/ReadGate.h"

#include <QTimer>

#include <sqlite3.h>
#include <utility>

namespace store {

bool Recordset::readInBackground()
{
    if (isComplete() || reader_)
        return true;
    const char* file = sqlite3_db_filename(conn_->handle(), "main");
    if (!file || !*file)
        return false;
    // Inside a transaction this connection sees rows the file does not have
    // yet, and another connection would list the file without them.
    if (!sqlite3_get_autocommit(conn_->handle()))
        return false;
    {
        // Readers of a file in WAL mode do not hold writers back: another
        // program could commit between this recordset's first rows and the
        // threads' first rows, and the keyset would join two states of it.
        Statement mode(conn_, QStringLiteral("PRAGMA journal_mode"));
        if (mode.step() && mode.column(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
            return false;
    }
    KeysetReader::Plan plan;
    plan.path = QByteArray(file);
    plan.stride = stride();
    plan.forwardSql = keySql_.toUtf8();
    plan.maxRows = size_t(rowCap_);
    // Where the order is known, total and ascending on its first column, the
    // rows are read in pieces, by as many threads as the machine spares. A
    // source whose rows depend on the clock is read by one thread only:
    // threads reading at different moments could list different rows.
    if (!orderColumns_.empty() && stride() == 1 && patchable_ && !orderDesc_[0]) {
        plan.source = quotedSource_.toUtf8();
        plan.key = (isTable_ ? QuoteIdentifier(tableKeyName_) : keyColumnList_).toUtf8();
        plan.firstOrder = QuoteIdentifier(columns_[size_t(orderColumns_[0])].name).toUtf8();
        plan.orderBy = isTable_ ? plan.key : orderBy_.toUtf8();
        plan.orderColumns = orderList_.toUtf8();
        plan.orderDesc = orderDesc_;
        plan.threads = store::ReadGate::slotsOnThisMachine();
    }
    const quint64 generation = ++readerGeneration_;
    reader_ = std::make_unique<KeysetReader>(std::move(plan), [this, generation] {
        QMetaObject::invokeMethod(this, [this, generation] { onReaderNews(generation); }, Qt::QueuedConnection);
    });
    startLength();
    return true;
}

void Recordset::onReaderNews(quint64 generation)
{
    if (!reader_ || generation != readerGeneration_)
        return;
    try {
        takeFromReader();
    } catch (const EngineError&) {
        // The file changed beyond reading under the program: the keys read
        // so far stay, and the next refresh reads it anew.
    }
}

void Recordset::takeFromReader()
{
    const size_t before = keyCount();
    bool done = false;
    try {
        done = reader_->take(keys_);
    } catch (const EngineError& e) {
        if (reader_->stale()) {
            // Another program committed between a write of ours and the
            // resume: the rows are read anew, as a refresh would.
            readAnew();
            return;
        }
        if (e.number == errOverBudget)
            overRowCap();
        endRead();
        // The rows read so far stay listed; the next refresh reads them all
        // anew rather than patching a keyset that stops short.
        unsettled_.forget();
        throw;
    } catch (...) {
        endRead();
        unsettled_.forget();
        throw;
    }
    if (reader_->failedToStart()) {
        // The file was busy or could not be opened again: this recordset's
        // own statement, still where it was, reads on; let go for a write,
        // it starts over.
        reader_.reset();
        if (!keyStmt_) {
            endRead();
            startKeyset();
            Q_EMIT keysFetched(long(keyCount()));
            Q_EMIT currentChanged(AbsolutePosition());
        }
        return;
    }
    // Both threads hold the file now, so nobody can change it under them, and
    // the statement that held it until then can go.
    if (keyStmt_ && reader_->pinned())
        keyStmt_.reset();
    if (done) {
        const bool crossed = reader_->crossedWrite();
        endRead();
        if (crossed) {
            placeWrittenRows();
            return;
        }
    }
    // The end is told even when no key came with it: a window waiting for
    // the whole keyset learns it is there.
    if (keyCount() != before || done)
        Q_EMIT keysFetched(long(keyCount()));
}

void Recordset::readAnew()
{
    endRead();
    startKeyset();
    readInBackground();
    Q_EMIT keysFetched(long(keyCount()));
    Q_EMIT currentChanged(AbsolutePosition());
}

void Recordset::finishBackgroundRead()
{
    while (reader_) {
        keepReading();
        takeFromReader();
        if (reader_)
            reader_->wait();
    }
}

bool Recordset::pauseBackgroundRead()
{
    if (!reader_)
        return false;
    try {
        takeFromReader();
    } catch (const EngineError&) {
        // The read failed: the keys read so far stay, as after any failed
        // read, and the write goes on.
    }
    if (!reader_)
        return true;
    if (!reader_->pause())
        return false;
    // The threads go on from their own pieces now, and this recordset's own
    // statement would hold the file for nothing while nobody reads.
    if (reader_->isPaused())
        keyStmt_.reset();
    // Every key came in meanwhile: taken now, before the write.
    if (!reader_->isPaused()) {
        try {
            takeFromReader();
        } catch (const EngineError&) {
        }
    }
    return true;
}

void Recordset::askToPauseBackgroundRead()
{
    if (reader_)
        reader_->requestPause();
}

void Recordset::resumeBackgroundRead(bool fileAsLeft)
{
    if (reader_)
        reader_->resume(fileAsLeft);
}

bool Recordset::isBackgroundReadPaused() const { return reader_ && reader_->isPaused(); }

void Recordset::keepReading()
{
    if (reader_ && reader_->isPaused())
        conn_->resumeReader(this);
}

bool Recordset::carryReadOver()
{
    // The keys still being read are the file's rows at the refresh, but for
    // the rows this connection wrote since, which are placed once the read
    // ends: reading them all anew would only start over.
    if (!reader_ || orderColumns_.empty() || !patchable_ || conn_->schemaVersion() != describedSchema_ || !unsettled())
        return false;
    cache_.clear();
    pos_ = keyCount() ? 0 : -1;
    Q_EMIT keysFetched(long(keyCount()));
    Q_EMIT currentChanged(AbsolutePosition());
    return true;
}

void Recordset::placeWrittenRows()
{
    // A row the write moved or added may have been read twice (before it and
    // after), or not at all, and one it deleted stays where it was read: the
    // changed rows go where a fresh read lists them. The current row stays
    // the current row.
    std::vector<qint64> current;
    if (!isEOF())
        current = keys_.rowKeys(pos_);
    const qint64 was = pos_;
    const bool placed = isTable_ ? patchKeyset() : conn_->underBudget(source_, [this] { return patchKeyset(); });
    if (!placed && patchable_ && !orderColumns_.empty() && conn_->schemaVersion() == describedSchema_) {
        // The changed rows are not all known (too many, or another program
        // committed once the readers had let the file go, before their keys
        // were taken): keys read on either side of the write may list a row
        // twice or miss it, so they are read anew, as after another
        // program's commit in the pause.
        readAnew();
        return;
    }
    if (!placed) {
        // Rows that cannot be placed by their order, or tables that changed
        // under the recordset: the next refresh reads the rows anew.
        unsettled_.forget();
    } else if (!current.empty()) {
        const qint64 at = keys_.find(current.data(), 0);
        pos_ = at >= 0 ? at : std::min<qint64>(pos_, qint64(keyCount()) - 1);
    }
    Q_EMIT keysFetched(long(keyCount()));
    Q_EMIT rowChanged(-1);
    if (pos_ != was)
        Q_EMIT currentChanged(AbsolutePosition());
}

} // namespace store

namespace store {

void Recordset::findFirstWhenKnown(const QString& criteria)
{
    placing_.clear();
    if (tryFindFirst(criteria) != Find::Pending)
        return;
    placing_ = criteria;
    if (!placeTimer_) {
        // Asked again as the keys come in, and a moment later in any case:
        // the quick find's way.
        placeTimer_ = new QTimer(this);
        placeTimer_->setInterval(10);
        connect(placeTimer_, &QTimer::timeout, this, &Recordset::tryPlacing);
        connect(this, &Recordset::keysFetched, this, &Recordset::tryPlacing, Qt::QueuedConnection);
    }
    placeTimer_->start();
}

void Recordset::tryPlacing()
{
    if (placing_.isEmpty()) {
        if (placeTimer_)
            placeTimer_->stop();
        return;
    }
    const QString criteria = std::exchange(placing_, QString());
    Find found = Find::Pending;
    try {
        found = tryFindFirst(criteria);
    } catch (const EngineError&) {
        // The file went away or changed beyond reading: the sheet stays
        // where it is, and the next command says why.
        found = Find::NoMatch;
    }
    if (found == Find::Pending)
        placing_ = criteria;
    else
        placeTimer_->stop();
}

void Recordset::finishPlacing()
{
    if (placing_.isEmpty())
        return;
    const QString criteria = std::exchange(placing_, QString());
    placeTimer_->stop();
    FindFirst(criteria);
}

} // namespace store
