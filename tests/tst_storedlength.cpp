// The data sheet's length kept in the file: when the program lets a file go
// it records how many rows Definitions has, at the change counter its commit
// gives the file, and the next opening shows that length at once instead of
// counting it. The number is believed only while the file's counter is still
// that one: after another program's commit, after a crash of ours, in WAL
// mode, in a file opened for reading only and with an edited Vocabulary view
// the sheet behaves as it does without it.

#include "app/VocabGrid.h"
#include "app/VocabModel.h"
#include "app/frmVocab.h"
#include "entry/frmAdd.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "settings/AppValues.h"
#include "store/Engine.h"
#include "store/FileFacts.h"
#include "store/LengthReader.h"
#include "largesheet.h"
#include "testutil.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace {

using namespace largesheet;

// Plain SQLite on the file, as any other program: each statement its own
// transaction (a journal mode can only change outside one).
void asAnotherProgram(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString message = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    QCOMPARE(message, QString());
    QCOMPARE(rc, SQLITE_OK);
}

// One number read by another program's connection.
qint64 scalar(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    qint64 value = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW
            && sqlite3_column_type(st, 0) != SQLITE_NULL)
            value = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

qint64 rowsInFile(const QString& path) { return scalar(path, "SELECT count(*) FROM Definitions"); }
qint64 storedRows(const QString& path)
{
    return scalar(path, "SELECT Value FROM FileInfo WHERE Name = 'DefinitionRows'");
}
qint64 storedAt(const QString& path)
{
    return scalar(path, "SELECT Value FROM FileInfo WHERE Name = 'DefinitionRowsAt'");
}

// The change counter in the file's header, as it is on disk.
qint64 counterOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray h = f.read(28);
    if (h.size() < 28)
        return -1;
    return qint64(uchar(h[24])) << 24 | qint64(uchar(h[25])) << 16 | qint64(uchar(h[26])) << 8 | uchar(h[27]);
}

// The vocabulary's row the sheet's current row shows, and its headword.
long currentRecord(VocabGrid* grid)
{
    return grid->vocabModel()->recordRow(grid->currentIndex().row());
}
QString currentHeadword(VocabGrid* grid)
{
    return grid->currentIndex().siblingAtColumn(0).data().toString();
}

frmAdd* newestEntryWindow()
{
    const QList<frmAdd*> all = platform::FormsOf<frmAdd>();
    return all.isEmpty() ? nullptr : all.last();
}

// Adds an entry through the entry window, as the user does.
void addEntry(frmVocab* w, const QString& headword)
{
    w->mnuEntryAdd->trigger();
    frmAdd* f = newestEntryWindow();
    QVERIFY(f);
    testutil::typeKeys(f->txtHead, headword);
    f->txtDef->setPlainText(QStringLiteral("new"));
    QTest::mouseClick(f->cmdAdd, Qt::LeftButton);
    f->close();
    QTRY_VERIFY(!newestEntryWindow());
}

// Deletes the sheet's last entry through its entry window; with `undo`,
// Ctrl+Z in the sheet takes the delete back.
void deleteLastEntry(frmVocab* w, bool undo)
{
    store::Recordset* rs = w->Vocabulary->recordset();
    QTRY_VERIFY(rs->isComplete());
    w->Grid->setFocus();
    QTest::keyClick(w->Grid, Qt::Key_End, Qt::ControlModifier);
    w->mnuEntryEdit->trigger();
    frmAdd* f = newestEntryWindow();
    QVERIFY(f);
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QCOMPARE(f->txtHead->text(), word(Entries));
    QTest::mouseClick(f->cmdDel, Qt::LeftButton);
    QTRY_VERIFY(!newestEntryWindow());
    if (undo) {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w->Grid, Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(w->Vocabulary->recordset()->RecordCount(), Rows);
    }
}

// Lets the held readers go a moment after a command started waiting for them.
class LetGo {
public:
    explicit LetGo(testutil::HeldReaders& held)
        : thread_([&held] {
              std::this_thread::sleep_for(std::chrono::milliseconds(50));
              held.release();
          })
    {
    }
    ~LetGo() { thread_.join(); }

private:
    std::thread thread_;
};

} // namespace

class tst_storedlength : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void lengthKnownAtOpening_data();
    void lengthKnownAtOpening();
    void numberNotBelieved_data();
    void numberNotBelieved();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<platform::ResponderGuard> responder_;
};

void tst_storedlength::init()
{
    testutil::clearSettings();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    responder_ = std::make_unique<platform::ResponderGuard>();
    App() = AppValues();
}

void tst_storedlength::cleanup()
{
    QCOMPARE(platform::Responder::instance().unexpected().join(QLatin1String(" / ")), QString());
    responder_.reset();
    App() = AppValues();
    dir_.reset();
}

void tst_storedlength::lengthKnownAtOpening_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<long>("rows");
    QTest::addColumn<QString>("last");   // the headword of the sheet's last row
    QTest::newRow("made and closed by the program") << QString() << Rows << word(Entries);
    QTest::newRow("an earlier build's file, only looked at") << QStringLiteral("look") << Rows << word(Entries);
    QTest::newRow("an entry added") << QStringLiteral("add") << Rows + 1 << word(Entries);
    QTest::newRow("the last entry deleted") << QStringLiteral("delete") << Rows - 2 << word(Entries - 1);
    QTest::newRow("a delete undone") << QStringLiteral("undo") << Rows << word(Entries);
}

// The file a session of the program closed holds its rows and the counter
// its close gave it; the next opening shows that length before a single key
// past the first page is read, with no count run, and Ctrl+End lands on the
// real last row; once every key is in, the sheet is what a fresh read lists.
// A session that writes nothing writes nothing at its close, except once, to
// a file that holds no number yet.
void tst_storedlength::lengthKnownAtOpening()
{
    QFETCH(QString, session);
    QFETCH(long, rows);
    QFETCH(QString, last);
    const QString path = largeVocabulary(*dir_, QStringLiteral("large.mdb"));
    QCOMPARE(storedAt(path), counterOf(path));
    if (session == u"look") {
        // What a build without the number left: the keys' stamp true, no
        // length recorded.
        const qint64 next = counterOf(path) + 1;
        QCOMPARE(testutil::writeAsAnotherProgram(
                     path, QStringLiteral("DELETE FROM FileInfo WHERE Name IN ('DefinitionRows', 'DefinitionRowsAt');"
                                          "UPDATE FileInfo SET Value = %1 WHERE Name = 'KeysChecked'")
                               .arg(next),
                     1000),
                 SQLITE_OK);
        QCOMPARE(counterOf(path), next);
        QCOMPARE(storedRows(path), -1);
    }
    if (!session.isEmpty()) {
        const qint64 before = counterOf(path);
        {
            testutil::Window w = testutil::openShown(path);
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
            if (session == u"add")
                addEntry(w.get(), QStringLiteral("slovo15000b"));
            else if (session == u"delete" || session == u"undo")
                deleteLastEntry(w.get(), session == u"undo");
            QTRY_VERIFY(w->Vocabulary->recordset()->isComplete());
        }
        if (session == u"look")
            QCOMPARE(counterOf(path), before + 1);   // the one write: its length
    }
    QCOMPARE(rowsInFile(path), qint64(rows));
    QCOMPARE(storedRows(path), qint64(rows));
    QCOMPARE(storedAt(path), counterOf(path));

    const quint64 counts = store::LengthReader::countsRun();
    {
        auto held = std::make_unique<testutil::HeldReaders>();
        testutil::Window w = testutil::openShown(path);
        store::Recordset* rs = w->Vocabulary->recordset();
        QVERIFY(rs && !rs->isComplete());
        w->Grid->setFocus();
        QTest::keyClick(w->Grid, Qt::Key_End, Qt::ControlModifier);
        QVERIFY(!rs->isComplete());
        QVERIFY(rs->lengthKnown());
        QCOMPARE(rs->RecordCount(), rows);
        QCOMPARE(rs->AbsolutePosition(), rows - 1);
        QCOMPARE(currentRecord(w->Grid), rows - 1);
        QCOMPARE(rs->field(QStringLiteral("Headword")).toString(), last);
        QCOMPARE(currentHeadword(w->Grid), last);
        QCOMPARE(store::LengthReader::countsRun(), counts);

        held->release();
        QTRY_VERIFY(rs->isComplete());
        QCOMPARE(sheetKeys(rs), freshKeys(path));
        QCOMPARE(rs->RecordCount(), rows);
        QCOMPARE(rs->AbsolutePosition(), rows - 1);
    }
    QCOMPARE(store::LengthReader::countsRun(), counts);
    // Looked at and closed: the number still holds, nothing is written.
    QCOMPARE(storedAt(path), counterOf(path));
    QCOMPARE(storedRows(path), qint64(rows));
}

void tst_storedlength::numberNotBelieved_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<long>("rows");       // the file's rows
    // How the sheet's recordset on a connection of its own knows its length
    // ("counted", "recorded": the number in the file, or "none": from its
    // keys alone), and how the window opened after that connection's close.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("then");
    QTest::addColumn<long>("recorded");   // the number shown where it is taken
    const QString counted = QStringLiteral("counted"), recorded = QStringLiteral("recorded"),
                  none = QStringLiteral("none");
    QTest::newRow("another program adds definitions")
        << QStringLiteral("foreign add") << Rows + 7 << counted << recorded << Rows + 7;
    QTest::newRow("another program deletes definitions")
        << QStringLiteral("foreign delete") << Rows - 10 << counted << recorded << Rows - 10;
    QTest::newRow("another program adds them in WAL mode, then goes back")
        << QStringLiteral("foreign wal") << Rows + 7 << counted << recorded << Rows + 7;
    QTest::newRow("an add of ours, then a crash before closing")
        << QStringLiteral("crash") << Rows + 1 << counted << recorded << Rows + 1;
    QTest::newRow("a larger number, the counter forged with it")
        << QStringLiteral("forged") << Rows << recorded << recorded << Rows + 100;
    QTest::newRow("a smaller number, the counter forged with it")
        << QStringLiteral("forged") << Rows << recorded << recorded << Rows - 300;
    QTest::newRow("a file in WAL mode") << QStringLiteral("wal") << Rows << none << none << 0L;
    QTest::newRow("a file opened for reading only")
        << QStringLiteral("read-only") << Rows << counted << counted << 0L;
    QTest::newRow("an edited Vocabulary view") << QStringLiteral("edited view") << Rows << none << none << 0L;
}

namespace {

// The sheet's source read in the background on a connection of its own, its
// keys held: how its length is known before them. Its close records the
// number again where it was not true.
void lengthBeforeTheKeys(const QString& path, const QString& how, long rows, long recorded)
{
    const quint64 counts = store::LengthReader::countsRun();
    testutil::HeldReaders held;
    auto conn = store::Connection::open(path);
    store::Recordset rs(conn, QStringLiteral("Vocabulary"));
    if (!rs.readInBackground()) {
        QCOMPARE(how, QStringLiteral("none"));   // WAL mode: read here, as it always was
        QVERIFY(!rs.lengthKnown());
        return;
    }
    QVERIFY(!rs.isComplete());
    if (how == u"none") {
        QTest::qWait(50);
        QVERIFY(!rs.lengthKnown());
        QVERIFY(rs.RecordCount() < rows);
        QCOMPARE(store::LengthReader::countsRun(), counts);
    } else {
        QTRY_VERIFY(rs.lengthKnown());
        QVERIFY(!rs.isComplete());
        if (how == u"counted") {
            QCOMPARE(rs.RecordCount(), rows);
            QVERIFY(store::LengthReader::countsRun() > counts);
        } else {
            QCOMPARE(rs.RecordCount(), recorded);
            QCOMPARE(store::LengthReader::countsRun(), counts);
        }
    }
    held.release();
    rs.fetchAll();
    QCOMPARE(rs.RecordCount(), rows);
}

} // namespace

// A number the file's counter no longer vouches for is not taken: the length
// is counted from the index, as without one, or (WAL mode, an edited view)
// the sheet grows with its keys; the next close of ours records it again. A
// number whose counter was forged with it is shown, but once every key is in
// the sheet lists exactly the file's rows.
void tst_storedlength::numberNotBelieved()
{
    QFETCH(QString, change);
    QFETCH(long, rows);
    QFETCH(QString, first);
    QFETCH(QString, then);
    QFETCH(long, recorded);
    QString path = largeVocabulary(*dir_, QStringLiteral("large.mdb"), change == u"edited view");
    QCOMPARE(storedRows(path), qint64(Rows));
    QCOMPARE(storedAt(path), counterOf(path));
    if (change == u"foreign add") {
        asAnotherProgram(path, QStringLiteral("INSERT INTO Definitions (ID, Definition) "
                                              "SELECT ID, 'extra' FROM Headwords WHERE ID <= 7"));
    } else if (change == u"foreign delete") {
        asAnotherProgram(path, QStringLiteral("DELETE FROM Definitions WHERE Definition = 'more'"));
    } else if (change == u"foreign wal") {
        asAnotherProgram(path, QStringLiteral("PRAGMA journal_mode = WAL;"
                                              "INSERT INTO Definitions (ID, Definition) "
                                              "SELECT ID, 'extra' FROM Headwords WHERE ID <= 7;"
                                              "PRAGMA wal_checkpoint(TRUNCATE);"
                                              "PRAGMA journal_mode = DELETE"));
    } else if (change == u"crash") {
        // What a crash right after the add leaves on disk: the file as the
        // add's commit made it, never closed by the program.
        testutil::Window w = testutil::openShown(path);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        addEntry(w.get(), QStringLiteral("slovo15000b"));
        QCOMPARE(rowsInFile(path), qint64(Rows + 1));
        const QString crashed = dir_->filePath(QStringLiteral("crashed.mdb"));
        QVERIFY(QFile::copy(path, crashed));
        QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
        path = crashed;
    } else if (change == u"forged") {
        const qint64 next = counterOf(path) + 1;
        QCOMPARE(testutil::writeAsAnotherProgram(
                     path, QStringLiteral("UPDATE FileInfo SET Value = %1 WHERE Name = 'DefinitionRows';"
                                          "UPDATE FileInfo SET Value = %2 "
                                          "WHERE Name IN ('DefinitionRowsAt', 'KeysChecked')")
                               .arg(recorded).arg(next),
                     1000),
                 SQLITE_OK);
        QCOMPARE(counterOf(path), next);
    } else if (change == u"wal") {
        asAnotherProgram(path, QStringLiteral("PRAGMA journal_mode = WAL"));
    }
    QCOMPARE(rowsInFile(path), qint64(rows));
    const qint64 recordedAt = storedAt(path);
    std::optional<testutil::NotWritable> locked;
    if (change == u"read-only")
        locked.emplace(path, false);

    lengthBeforeTheKeys(path, first, rows, recorded);
    if (QTest::currentTestFailed())
        return;
    if (first == u"counted" && then == u"recorded") {
        QCOMPARE(storedRows(path), qint64(rows));
        QCOMPARE(storedAt(path), counterOf(path));
    }

    // The window: what the user sees of it.
    if (locked)
        platform::Responder::instance().queueMsgBox(platform::vbOK);   // opened for reading only
    const quint64 counts = store::LengthReader::countsRun();
    {
        auto held = std::make_unique<testutil::HeldReaders>();
        testutil::Window w = testutil::openShown(path);
        store::Recordset* rs = w->Vocabulary->recordset();
        QVERIFY(rs);
        if (change != u"wal")
            QVERIFY(!rs->isComplete());
        w->Grid->setFocus();
        if (then == u"none") {
            QTest::qWait(50);
            QVERIFY(!rs->lengthKnown());
            QCOMPARE(store::LengthReader::countsRun(), counts);
            LetGo letGo(*held);
            QTest::keyClick(w->Grid, Qt::Key_End, Qt::ControlModifier);
            QVERIFY(rs->isComplete());   // it waited for every key
            QCOMPARE(rs->AbsolutePosition(), rows - 1);
        } else {
            // The end is the file's end, whatever the length.
            QTest::keyClick(w->Grid, Qt::Key_End, Qt::ControlModifier);
            QVERIFY(rs->lengthKnown());
            QVERIFY(!rs->isComplete());
            const long shown = then == u"counted" ? rows : recorded;
            QCOMPARE(rs->RecordCount(), shown);
            QCOMPARE(rs->AbsolutePosition(), shown - 1);
            QCOMPARE(currentRecord(w->Grid), shown - 1);
            QCOMPARE(rs->field(QStringLiteral("Headword")).toString(), word(Entries));
            QCOMPARE(currentHeadword(w->Grid), word(Entries));
            if (then == u"counted")
                QVERIFY(store::LengthReader::countsRun() > counts);
            else
                QCOMPARE(store::LengthReader::countsRun(), counts);
        }
        held->release();
        QTRY_VERIFY(rs->isComplete());
        const std::vector<qint64> fresh = freshKeys(path);
        QCOMPARE(long(fresh.size()), rows);
        QCOMPARE(sheetKeys(rs), fresh);
        QCOMPARE(rs->RecordCount(), rows);
        QTRY_COMPARE(w->Grid->model()->rowCount(), int(rows));
        // Still on the last row, wherever a wrong length had put it.
        QCOMPARE(rs->AbsolutePosition(), rows - 1);
        QTRY_COMPARE(currentRecord(w->Grid), rows - 1);
        QCOMPARE(rs->field(QStringLiteral("Headword")).toString(), word(Entries));
        QCOMPARE(currentHeadword(w->Grid), word(Entries));
    }
    locked.reset();
    if (change == u"wal" || change == u"read-only")
        QCOMPARE(storedAt(path), recordedAt);   // nothing written at the close
    QVERIFY(platform::Responder::instance().allAnswersUsed());
}

QTEST_MAIN(tst_storedlength)
#include "tst_storedlength.moc"
