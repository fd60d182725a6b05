// A recordset's keyset read on threads of its own while the window goes on:
// the keys are handed over on the recordset's thread, all at once.
#include "store/Recordset.h"
#include "store/KeysetReader.h"
#include "store/ReadGate.h"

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
        done = reader_->take(keys_.flat());
    } catch (const EngineError& e) {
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
        // own statement, still where it was, reads on.
        reader_.reset();
        return;
    }
    // Both threads hold the file now, so nobody can change it under them, and
    // the statement that held it until then can go.
    if (keyStmt_ && reader_->pinned())
        keyStmt_.reset();
    if (done) {
        endRead();
        // A table's keys, or a mode listing a table by its key, are mostly
        // runs of consecutive numbers: held as those, a million cost bytes.
        keys_.compact();
    }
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
