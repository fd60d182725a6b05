// A recordset's keyset read on threads of its own while the window goes on:
// the keys are handed over on the recordset's thread, all at once.
#include "store/Engine.h"
#include "store/KeysetReader.h"

#include <sqlite3.h>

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
    plan.stride = stride_;
    plan.forwardSql = keySql_.toUtf8();
    // Where the order is known and total, a second thread reads it backwards
    // from the end. A source whose rows depend on the clock is read by one
    // thread only: two could read it at different moments.
    if (!orderColumns_.empty() && stride_ == 1 && patchable_) {
        plan.orderDesc = orderDesc_;
        if (isTable_) {
            plan.backwardSql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 DESC")
                                   .arg(QuoteIdentifier(tableKeyName_), quotedSource_).toUtf8();
        } else {
            plan.backwardSql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                   .arg(keyColumnList_, quotedSource_, orderByReversed_).toUtf8();
            plan.orderSql = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(orderList_, quotedSource_, keyMatch_).toUtf8();
        }
    }
    const quint64 generation = ++readerGeneration_;
    reader_ = std::make_unique<KeysetReader>(std::move(plan), [this, generation] {
        QMetaObject::invokeMethod(this, [this, generation] { onReaderNews(generation); }, Qt::QueuedConnection);
    });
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
    } catch (...) {
        endRead();
        // The rows read so far stay listed; the next refresh reads them all
        // anew rather than patching a keyset that stops short.
        unsettledKnown_ = false;
        throw;
    }
    if (reader_->failedToStart()) {
        // The file was busy or could not be opened again: this recordset's
        // own statement, still where it was, reads on.
        reader_.reset();
        return;
    }
    // Both threads hold the file now, so nobody can change it under them, and
    // the statement that held it until then can go.
    if (keyStmt_ && reader_->pinned())
        keyStmt_.reset();
    if (done)
        endRead();
    if (keyCount() != before)
        Q_EMIT keysFetched(long(keyCount()));
}

void Recordset::finishBackgroundRead()
{
    while (reader_) {
        takeFromReader();
        if (reader_)
            reader_->wait();
    }
}

} // namespace store
