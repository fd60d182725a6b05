#include "store/DataSource.h"
#include "store/KeyRepair.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace store {

DataSource::DataSource(QString name, QObject* parent) : QObject(parent)
{
    setObjectName(name);
}

void DataSource::setDatabaseName(const QString& path)
{
    rs_.reset();
    conn_.reset();
    databaseName_ = path;
    if (path.isEmpty())
        Q_EMIT refreshed();
}

void DataSource::setRecordSource(const QString& source)
{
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
    try {
        // Rows another program added since get their keys before they are
        // placed in the sheet's order. A file another program holds locked
        // gets them at a later refresh.
        RepairForeignKeys(conn_);
    } catch (const EngineError&) {
    }
    try {
        // The same query on the same file keeps its recordset, whose keyset
        // is carried over and patched rather than read again.
        if (rs_ && rs_->source() == recordSource_ && rs_->canRequeryInPlace()) {
            rs_->Requery();
        } else {
            rs_.reset();
            rs_ = std::make_unique<Recordset>(conn_, recordSource_);
        }
    } catch (...) {
        rs_.reset();
        Q_EMIT refreshed();
        throw;
    }
    Q_EMIT refreshed();
    if (backgroundFetch_ && rs_)
        rs_->readInBackground();
    if (backgroundFetch_ && !fetchScheduled_) {
        fetchScheduled_ = true;
        QTimer::singleShot(0, this, &DataSource::fetchSlice);
    }
}

void DataSource::fetchSlice()
{
    fetchScheduled_ = false;
    if (!rs_ || rs_->isComplete())
        return;
    if (rs_->isReadingInBackground()) {
        // Its threads hand the keys over; should they not get the file, the
        // slices below read it here instead.
        fetchScheduled_ = true;
        QTimer::singleShot(50, this, &DataSource::fetchSlice);
        return;
    }
    // About 8 ms a slice, half a frame at 60 Hz, so typing and scrolling stay
    // fluid while a million keys come in. One batch a slice, sized by the
    // last one: every batch is announced to the data sheet, whose own work
    // for it grows with the rows it already has, and that is timed too.
    QElapsedTimer slice;
    slice.start();
    try {
        rs_->fetchMore(sliceRows_);
        const double ns = double(std::max<qint64>(1, slice.nsecsElapsed()));
        sliceRows_ = std::clamp(long(double(sliceRows_) * 8e6 / ns), 256L, 200000L);
    } catch (const EngineError&) {
        // The file changed beyond reading under the program: the keys read
        // so far stay, and the next refresh reads it anew.
        return;
    }
    if (!rs_->isComplete()) {
        fetchScheduled_ = true;
        QTimer::singleShot(0, this, &DataSource::fetchSlice);
    }
}

} // namespace store
