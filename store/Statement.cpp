/*
 * Wraps one SQLite statement so that C++ code can bind QVariants, step through rows and read
 * columns back as QVariants. The constructor compiles the SQL, bind fills its parameters, step
 * runs it row by row, and column reads the row step stopped at. Errors go to the connection's
 * fail(), which must not return, since step ends with it instead of a value. To run a statement
 * again, reset it before binding.
 */
#include "store/Statement.h"

#include <QDate>

#include <sqlite3.h>
#include <utility>

namespace store {

// Doubling a quote inside the name keeps it from ending the identifier early: a"b becomes "a""b".
QString QuoteIdentifier(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

Statement::Statement(const ConnectionPtr& conn, const QString& sql) : conn_(conn)
{
    // The length handed to SQLite is in UTF-8 bytes, not in QString characters, which differ once
    // the text leaves ASCII.
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(conn->handle(), utf8.constData(), int(utf8.size()), &stmt_, nullptr) != SQLITE_OK)
        conn->fail();
}

// Finalizing null does nothing, so default-made and moved-from statements need no check here.
Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept
    : conn_(std::move(other.conn_)), stmt_(std::exchange(other.stmt_, nullptr))
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        // The old statement is finalized while conn_ still refers to the connection it was
        // prepared on; without the self check this would destroy the statement being kept.
        sqlite3_finalize(stmt_);
        conn_ = std::move(other.conn_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

// Parameters count from 1, while column() counts from 0.
void Statement::bind(int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short:
        case QMetaType::UInt: case QMetaType::Bool: case QMetaType::Long:
            rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
            break;
        case QMetaType::Double: case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, index, value.toDouble());
            break;
        case QMetaType::QDate: {
            const QByteArray t = value.toDate().toString(Qt::ISODate).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because t is gone before the statement
            // is stepped.
            rc = sqlite3_bind_text(stmt_, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        conn_->fail();
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // sqlite3_reset reports the error of the failed step.
    sqlite3_reset(stmt_);
    conn_->fail();
}

void Statement::reset()
{
    sqlite3_reset(stmt_);
    // sqlite3_reset alone keeps the old values, so a parameter not bound again would silently
    // reuse the last run's; cleared, it reads as NULL.
    sqlite3_clear_bindings(stmt_);
}

QVariant Statement::column(int i) const
{
    // The type is that of the value in this row, not the column's declared one, so one column can
    // give different QVariant types from row to row.
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, i));
    case SQLITE_NULL: return QVariant();
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, i)),
                                   sqlite3_column_bytes(stmt_, i)));
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                                          sqlite3_column_bytes(stmt_, i)));
    }
}

// SQLite converts here: a NULL reads as 0, so use column() where the two must differ.
qint64 Statement::columnInt64(int i) const { return sqlite3_column_int64(stmt_, i); }

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

} // namespace store
