/*
 * Tries out a leftover rollback journal on temporary copies, so that SQLite's recovery never
 * writes to the real file here. CheckHotJournal makes the copies and passes the copy's path to
 * CheckCopy, which returns an empty string for a sound result or else a reason. That reason
 * becomes the text of the EngineError. The call has to come before a connection reads the real
 * file, since that read would already play the journal back.
 */
#include "store/HotJournal.h"

#include "store/Engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace store {

namespace {

// Why the copy is unsound: the check's first finding, or the engine's error.
QString CheckCopy(const QString& copy)
{
    sqlite3* db = nullptr;
    // Playback writes to the database, so even this check needs a read-write connection.
    const int rc = sqlite3_open_v2(QFile::encodeName(copy).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // The handle is null when SQLite could not allocate it; the message then comes from the
        // code alone.
        const QString why = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return why;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    // Keys generated by these functions could not be checked without them.
    RegisterKeyFunctions(db);

    QString why;
    sqlite3_stmt* st = nullptr;
    // The first read of the copy plays its journal back; the check then looks
    // at the result.
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &st, nullptr) != SQLITE_OK) {
        why = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        const int step = sqlite3_step(st);
        if (step == SQLITE_ROW) {
            const QString result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            if (result != QLatin1String("ok"))
                why = result.section(QLatin1Char('\n'), -1).trimmed();
        } else {
            // Anything but a row counts as unsound, including an error during playback.
            why = QString::fromUtf8(sqlite3_errmsg(db));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return why;
}

} // namespace

void CheckHotJournal(const QString& path)
{
    const QString journal = path + QStringLiteral("-journal");
    const QFileInfo info(journal);
    if (!info.isFile() || info.size() == 0)
        return;

    const QString shown = QDir::toNativeSeparators(QFileInfo(journal).absoluteFilePath());
    const QString untouched = QStringLiteral(" The file and the journal have been left as they are.");
    // Deleted with its contents on return or throw, after CheckCopy has closed its connection.
    QTemporaryDir dir;
    // SQLite finds a journal by name, so the second copy must be called "check.mdb-journal".
    const QString copy = dir.filePath(QStringLiteral("check.mdb"));
    if (!dir.isValid() || !QFile::copy(path, copy) || !QFile::copy(journal, copy + QStringLiteral("-journal")))
        throw EngineError(SQLITE_IOERR, QStringLiteral("The journal %1 left beside the file could not be "
                                                       "checked: there is no room to copy the two.")
                                            .arg(shown)
                                            + untouched);
    const QString why = CheckCopy(copy);
    // Passing both values to one arg() call keeps a "%2" inside the path from being replaced.
    if (!why.isEmpty())
        throw EngineError(SQLITE_CORRUPT, QStringLiteral("The journal %1 left beside the file does not belong to "
                                                         "it: rolling it back would damage the vocabulary (%2).")
                                              .arg(shown, why)
                                              + untouched);
}

} // namespace store
