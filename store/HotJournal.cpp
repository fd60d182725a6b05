#include "store/HotJournal.h"

#include "store/ConnectionGuard.h"
#include "store/Engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>
#include <unordered_set>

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

// The journal's layout, as SQLite's file format describes it: a header at
// every sector boundary where a segment starts (magic, record count, checksum
// nonce, the file's size in pages when the write began, sector size, page
// size), then records of a page number, the page's former content and a
// checksum.
constexpr uchar JournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr quint32 PendingByte = 0x40000000;

quint32 be32(const char* p)
{
    const auto* u = reinterpret_cast<const uchar*>(p);
    return quint32(u[0]) << 24 | quint32(u[1]) << 16 | quint32(u[2]) << 8 | quint32(u[3]);
}

bool powerOfTwoIn(quint32 v, quint32 low, quint32 high)
{
    return v >= low && v <= high && (v & (v - 1)) == 0;
}

// Why the journal cannot have been left by a write to this file, judged by
// what SQLite's playback of it would read; empty when it may have been. A
// journal that no playback would read (its first byte 0: the write had not
// yet made it valid) cannot harm the file. These are necessary conditions
// only: the copy check follows.
QString ForeignJournal(const QString& path, const QString& journalPath)
{
    QFile file(path);
    QFile journal(journalPath);
    if (!file.open(QIODevice::ReadOnly) || !journal.open(QIODevice::ReadOnly))
        return QString();   // the copy check reports what cannot be read
    const QByteArray head = file.read(100);
    const QByteArray jh = journal.read(28);
    if (head.size() < 100 || jh.isEmpty() || jh.at(0) == 0)
        return QString();   // nothing SQLite would play back
    if (jh.size() < 28 || std::memcmp(jh.constData(), JournalMagic, 8) != 0)
        return QStringLiteral("it is not a rollback journal");
    const quint32 fieldPage = quint32(uchar(head[16])) << 8 | uchar(head[17]);
    const quint32 filePageSize = fieldPage == 1 ? 65536 : fieldPage;
    const quint32 sector = be32(jh.constData() + 20);
    const quint32 pageSize = be32(jh.constData() + 24);
    const quint32 startSize = be32(jh.constData() + 16);
    if (pageSize != filePageSize || !powerOfTwoIn(pageSize, 512, 65536))
        return QStringLiteral("its pages are of %1 bytes, the file's of %2").arg(pageSize).arg(filePageSize);
    if (!powerOfTwoIn(sector, 32, 65536))
        return QStringLiteral("its header is damaged");

    const qint64 size = journal.size();
    const qint64 record = qint64(pageSize) + 8;
    const quint32 pendingPage = PendingByte / pageSize + 1;
    QByteArray page1;
    std::unordered_set<quint32> seen;
    qint64 at = 0;
    bool first = true;
    QByteArray rec;
    for (;;) {
        // Each segment's header starts at a sector boundary.
        at = (at + sector - 1) / sector * sector;
        if (at + 28 > size || !journal.seek(at))
            break;
        const QByteArray h = journal.read(28);
        if (h.size() < 28 || std::memcmp(h.constData(), JournalMagic, 8) != 0)
            break;   // a segment not yet synced: playback stops here
        if (!first && be32(h.constData() + 16) != startSize)
            return QStringLiteral("its header is damaged");
        first = false;
        qint64 count = be32(h.constData() + 8);
        const quint32 nonce = be32(h.constData() + 12);
        at += sector;
        if (count == 0xffffffffLL)   // written without syncs: the records run to the end
            count = (size - at) / record;
        bool end = false;
        for (qint64 i = 0; i < count; ++i, at += record) {
            if (at + record > size || !journal.seek(at) || (rec = journal.read(record)).size() != record) {
                end = true;
                break;
            }
            const quint32 page = be32(rec.constData());
            if (page == 0 || page == pendingPage) {
                end = true;
                break;
            }
            if (page > startSize)
                return QStringLiteral("it holds page %1 of a file of %2 pages").arg(page).arg(startSize);
            quint32 sum = nonce;
            for (qint64 k = qint64(pageSize) - 200; k > 0; k -= 200)
                sum += uchar(rec[4 + k]);
            if (sum != be32(rec.constData() + 4 + pageSize))
                return QStringLiteral("its record of page %1 is damaged").arg(page);
            // SQLite journals a page once a write; a later record would
            // overwrite the first.
            if (!seen.insert(page).second)
                return QStringLiteral("it holds page %1 twice").arg(page);
            if (page == 1)
                page1 = rec.mid(4, pageSize);
        }
        if (end)
            break;
    }

    // Every write of page 1 raises its change counter (offset 24, repeated at
    // 92) by one over the counter the write began with, and page 1 holds the
    // file's size in pages (offset 28).
    const quint32 counter = be32(head.constData() + 24);
    const QString changed = QStringLiteral("the file has been changed since the journal's write began");
    if (!page1.isEmpty()) {
        const quint32 before = be32(page1.constData() + 24);
        if (before != be32(page1.constData() + 92) || be32(page1.constData() + 28) != startSize)
            return QStringLiteral("its first page does not match its header");
        if (before == counter) {
            // Page 1 not yet written back: the file's must be the same page.
            if (!file.seek(0) || file.read(pageSize) != page1)
                return changed;
        } else if (before + 1 != counter) {
            return changed;
        }
    } else if (be32(head.constData() + 92) == counter && be32(head.constData() + 28) != startSize) {
        // Page 1 untouched since the write began: its size is the size then.
        return changed;
    }
    return QString();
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
    const auto refuse = [&](const QString& why) {
        return EngineError(SQLITE_CORRUPT, QStringLiteral("The journal %1 left beside the file does not belong to "
                                                          "it: rolling it back would damage the vocabulary (%2).")
                                               .arg(shown, why)
                                               + untouched);
    };
    // A journal of another copy may also leave a sound file, with that copy's
    // later changes lost: what the journal says of the file is checked first.
    const QString foreign = ForeignJournal(path, journal);
    if (!foreign.isEmpty())
        throw refuse(foreign);
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("check.mdb"));
    if (!dir.isValid() || !QFile::copy(path, copy) || !QFile::copy(journal, copy + QStringLiteral("-journal")))
        throw EngineError(SQLITE_IOERR, QStringLiteral("The journal %1 left beside the file could not be "
                                                       "checked: there is no room to copy the two.")
                                            .arg(shown)
                                            + untouched);
    const QString why = CheckCopy(copy);
    if (!why.isEmpty())
        throw refuse(why);
}

} // namespace store
