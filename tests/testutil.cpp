/*
 * Test fixtures that build vocabulary files from the template, write to them through the engine or
 * through bare SQLite, send keys and open main windows. FileCommits, NotWritable and HeldReaders
 * each hold a system or program state for as long as the object lives: a folder watch, permissions
 * with the process's user, and the read gate's slots. Their destructors let it go, so scope
 * decides how long a test runs under it. Much of the setup ends the run with qFatal when it fails,
 * so callers get no error to check.
 */
#include "testutil.h"

#include "app/frmVocab.h"
#include "store/Engine.h"
#include "store/ReadGate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtTest>

#include <sqlite3.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>


namespace testutil {

QString templatePath()
{
    QString path = qEnvironmentVariable("QUILLON_TEST_TEMPLATE");
    if (path.isEmpty())   // run by hand from the build tree
        path = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quillon/vocab.mdn");
    if (!QFile::exists(path))
        qFatal("the built template vocab.mdn is missing: %s", qPrintable(path));
    return path;
}

QString makeVocabulary(const QTemporaryDir& dir, const QString& name, const std::vector<Entry>& entries)
{
    const QString path = dir.filePath(name);
    // A fixture made again under the same name starts from the template, not from what an earlier
    // one left.
    QFile::remove(path);
    store::CompactDatabase(templatePath(), path);
    if (entries.empty())
        return path;
    auto conn = store::Connection::open(path);
    store::Transaction tx(conn);
    store::Statement head(conn, QStringLiteral("INSERT INTO Headwords (Headword) VALUES (?)"));
    store::Statement def(conn, QStringLiteral("INSERT INTO Definitions (ID, Definition) VALUES (?, ?)"));
    for (const Entry& e : entries) {
        head.bind(1, e.headword);
        head.step();
        head.reset();
        // Taken right after the headword's insert, because later inserts on this connection can
        // change the value.
        const qlonglong id = sqlite3_last_insert_rowid(conn->handle());
        for (const QString& d : e.definitions) {
            def.bind(1, id);
            def.bind(2, d);
            def.step();
            def.reset();
        }
    }
    tx.commit();
    return path;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
    return path;
}

void execSql(const QString& path, const QString& sql)
{
    auto conn = store::Connection::open(path);
    conn->exec(sql.toUtf8().constData());
}

int writeAsAnotherProgram(const QString& path, const QString& sql, int busyMs)
{
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error and is not created.
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, busyMs);
        // IMMEDIATE asks for the write lock at BEGIN, so waiting for another writer happens before
        // any of the script has run.
        const QByteArray script = "BEGIN IMMEDIATE; " + sql.toUtf8() + "; COMMIT;";
        rc = sqlite3_exec(db, script.constData(), nullptr, nullptr, nullptr);
        // Autocommit is off only while a transaction is open. If BEGIN itself failed there is
        // nothing to roll back; the rollback's own result is dropped so that rc keeps the first
        // error.
        if (rc != SQLITE_OK && !sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // Reached after a failed open too, since SQLite usually hands back a handle even then, and
    // closing null does nothing.
    sqlite3_close(db);
    return rc;
}

void clearSettings()
{
    const QString base = qEnvironmentVariable("XDG_CONFIG_HOME",
                                              QDir::homePath() + QStringLiteral("/.config"));
    QFile::remove(base + QStringLiteral("/Quillon/Quillon.ini"));
}

void typeKeys(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QWidget* target = w ? w : QApplication::focusWidget();
        if (!target)
            qFatal("typeKeys: nothing has the keyboard focus");
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(target, Qt::Key_Return);
            continue;
        }
        const char16_t u = c.unicode();
        // Qt's letter keys have the codes of the capitals, so 'c' becomes Key_A + 2, while other
        // printable ASCII is its own key code. Any other character, such as a Cyrillic letter,
        // stays Key_unknown and arrives through the event's text.
        Qt::Key key = Qt::Key_unknown;
        if (u >= u'a' && u <= u'z')
            key = Qt::Key(Qt::Key_A + (u - u'a'));
        else if (u >= 0x20 && u < 0x7f)
            key = Qt::Key(u);
        QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::NoModifier);
    }
}

FileCommits::FileCommits(const QString& file) : name_(QFileInfo(file).fileName())
{
    // The folder is watched, not the file: a rename over the file puts a new inode there, and a
    // watch on the old one would not see later commits.
    const QString dir = QFileInfo(file).absolutePath();
    QDir().mkpath(dir);
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // The moves away are watched too, only so that the kernel never merges two
    // renames onto the file into one event.
    if (fd_ < 0 || inotify_add_watch(fd_, QFile::encodeName(dir).constData(), IN_MOVED_FROM | IN_MOVED_TO) < 0)
        qFatal("FileCommits: cannot watch %s", qPrintable(dir));
}

FileCommits::~FileCommits()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int FileCommits::count()
{
    alignas(inotify_event) char buf[8192];
    for (;;) {
        // The descriptor is non-blocking, so an emptied queue makes read return -1 and ends the
        // loop instead of stalling the test.
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto* ev = reinterpret_cast<const inotify_event*>(buf + at);
            if ((ev->mask & IN_MOVED_TO) && ev->len > 0 && QString::fromLocal8Bit(ev->name) == name_)
                ++count_;
            // Events vary in length: the fixed header is followed by len bytes of padded name.
            at += ssize_t(sizeof(inotify_event) + ev->len);
        }
    }
    return count_;
}

NotWritable::NotWritable(const QString& file, bool folderToo)
    : file_(QFileInfo(file).absoluteFilePath()), folder_(QFileInfo(file).absolutePath()), folderToo_(folderToo),
      wasRoot_(::geteuid() == 0)
{
    constexpr uid_t nobody = 65534;
    const QByteArray f = QFile::encodeName(file_);
    const QByteArray d = QFile::encodeName(folder_);
    if (wasRoot_) {
        // Folders a temporary folder sits in are made for its owner only.
        for (QString dir = folder_; dir != u"/" && !dir.isEmpty(); dir = QFileInfo(dir).absolutePath()) {
            // "nobody" needs search permission on each folder of the path, or the file could not
            // be reached at all after the switch of user.
            struct stat st {};
            if (::stat(QFile::encodeName(dir).constData(), &st) == 0 && !(st.st_mode & S_IXOTH))
                ::chmod(QFile::encodeName(dir).constData(), st.st_mode | S_IXOTH | S_IROTH);
        }
        // The file stays at mode 0644, which only its owner may write, so "nobody" must own it for
        // the folder alone to be the obstacle.
        if (folderToo_ && ::chown(f.constData(), nobody, nobody) != 0)
            qFatal("NotWritable: chown failed");
    }
    struct stat st {};
    ::stat(d.constData(), &st);
    // Kept for the destructor, before write permission is taken away; the mask drops the file type
    // bits.
    folderMode_ = st.st_mode & 07777;
    if (folderToo_) {
        ::chmod(f.constData(), 0644);
        ::chmod(d.constData(), 0555);
    } else {
        ::chmod(f.constData(), 0444);
    }
    // The group goes first, since after the user is dropped the process may no longer take a new
    // group. The saved IDs stay 0, which lets the destructor return to root.
    if (wasRoot_ && (::setresgid(nobody, nobody, 0) != 0 || ::setresuid(nobody, nobody, 0) != 0))
        qFatal("NotWritable: cannot become nobody");
}

NotWritable::~NotWritable()
{
    // Root must be back before the modes are restored, because "nobody" does not own the folder.
    if (wasRoot_ && (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0))
        qFatal("NotWritable: cannot become root again");
    ::chmod(QFile::encodeName(folder_).constData(), folderMode_);
    ::chmod(QFile::encodeName(file_).constData(), 0644);
    if (wasRoot_ && ::chown(QFile::encodeName(file_).constData(), 0, 0) != 0)
        qWarning("NotWritable: chown back failed");
}

void WindowDeleter::operator()(frmVocab* w) const
{
    w->close();
    delete w;
}

Window loadWindow(const QString& commandLine)
{
    Window w(new frmVocab);
    w->Form_Load(commandLine);
    return w;
}

Window openShown(const QString& path)
{
    // Cleared before the window loads, so settings left by an earlier test cannot affect it.
    clearSettings();
    Window w = loadWindow(QLatin1Char('"') + path + QLatin1Char('"'));
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        qWarning("main window not exposed");
    return w;
}

// Shared by the test's thread and the watchdog; the mutex guards released, which decides who frees
// the slots.
struct HeldReaders::State {
    // Held by pointer so that a ticket's address stays the same while the vector grows.
    std::vector<std::unique_ptr<store::ReadGate::Ticket>> tickets;
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    std::thread watchdog;

    // The caller must hold the mutex. The first call frees the slots and later ones return at
    // once, so an explicit release, the watchdog and the destructor can all come here.
    void releaseLocked()
    {
        if (released)
            return;
        released = true;
        // One leave for each enter made in the constructor, then a single wake once every slot is
        // free.
        for (size_t i = 0; i < tickets.size(); ++i)
            store::ReadGate::instance().leave();
        store::ReadGate::instance().wake();
        changed.notify_all();
    }
};

HeldReaders::HeldReaders() : state_(std::make_unique<State>())
{
    for (int i = 0; i < store::ReadGate::slotsOnThisMachine(); ++i) {
        state_->tickets.push_back(std::make_unique<store::ReadGate::Ticket>());
        state_->tickets.back()->serial = store::ReadGate::instance().nextSerial();
        store::ReadGate::instance().enter(*state_->tickets.back());
    }
    // The thread uses this raw pointer, which stays valid because the destructor joins the thread
    // before state_ is destroyed.
    State* st = state_.get();
    st->watchdog = std::thread([st] {
        std::unique_lock lock(st->mutex);
        // The predicate covers a release made before the wait began as well as spurious wake-ups.
        // A false result means five seconds passed without a release, and the lock is held again
        // at that point.
        if (!st->changed.wait_for(lock, std::chrono::seconds(5), [st] { return st->released; }))
            st->releaseLocked();
    });
}

HeldReaders::~HeldReaders()
{
    // Releasing first wakes the watchdog, so the join need not sit out the rest of the five
    // seconds. The lock is dropped again when release returns; held across the join, it would
    // deadlock with the waking thread.
    release();
    state_->watchdog.join();
}

void HeldReaders::release()
{
    std::lock_guard lock(state_->mutex);
    state_->releaseLocked();
}

} // namespace testutil
