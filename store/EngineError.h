#pragma once
// What every failing operation of the engine throws: SQLite's own error, or
// one the engine raises itself.

#include <QByteArray>
#include <QString>

#include <exception>

namespace store {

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

} // namespace store
