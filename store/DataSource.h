#pragma once
#include "store/Connection.h"
#include "store/Recordset.h"

#include <QObject>
#include <QString>

#include <memory>

namespace store {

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
