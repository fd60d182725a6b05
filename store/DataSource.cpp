#include "store/Engine.h"

#include <QTimer>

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
    rs_.reset();
    try {
        rs_ = std::make_unique<Recordset>(conn_, recordSource_);
    } catch (...) {
        Q_EMIT refreshed();
        throw;
    }
    Q_EMIT refreshed();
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
    // About 20 ms of reading at a time keeps the window responsive.
    rs_->fetchMore(10000);
    if (!rs_->isComplete()) {
        fetchScheduled_ = true;
        QTimer::singleShot(0, this, &DataSource::fetchSlice);
    }
}

} // namespace store
