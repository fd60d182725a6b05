// Opening files that need care before anything is written: a journal left
// beside the file by a killed program (its own, or one that belongs to another
// copy), and a vocabulary the user may not write.

#include "app/VocabGrid.h"
#include "app/frmVocab.h"
#include "entry/frmAdd.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "store/Engine.h"
#include "testutil.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace platform;

namespace {

QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<missing>");
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

qint64 scalar(const QString& path, const QString& sql)
{
    auto conn = store::Connection::open(path, /*readOnly=*/true);
    store::Statement st(conn, sql);
    return st.step() ? st.columnInt64(0) : -1;
}

std::vector<testutil::Entry> manyEntries()
{
    std::vector<testutil::Entry> out;
    for (int i = 0; i < 1500; ++i)
        out.push_back({QStringLiteral("slovo%1").arg(i, 4, 10, QLatin1Char('0')),
                       {QStringLiteral("word number %1").arg(i), QStringLiteral("another meaning %1").arg(i)}});
    return out;
}

// The state of `path` in the middle of a write that touches most of its
// pages, as a killed program leaves it: copied to `copy` with its journal
// (`copy`-journal). The write is then rolled back in `path`.
void copyMidWrite(const QString& path, const QString& copy, const QString& journalOnly = QString())
{
    auto conn = store::Connection::open(path);
    // A small page cache spills the change into the file before the commit,
    // after the journal has been synced: a journal a rollback must replay.
    conn->exec("PRAGMA cache_size = 2");
    conn->exec("BEGIN");
    conn->exec("UPDATE Definitions SET Definition = Definition || ' changed'");
    QVERIFY(QFile::exists(path + QStringLiteral("-journal")));
    if (!copy.isEmpty()) {
        QVERIFY(QFile::copy(path, copy));
        QVERIFY(QFile::copy(path + QStringLiteral("-journal"), copy + QStringLiteral("-journal")));
    }
    if (!journalOnly.isEmpty())
        QVERIFY(QFile::copy(path + QStringLiteral("-journal"), journalOnly));
    conn->exec("ROLLBACK");
}

const QString ReadOnlyTail = QStringLiteral(" is read-only. Changes and test results cannot be saved.");

} // namespace

class tst_opening : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { testutil::clearSettings(); }
    void cleanup() { platform::UnloadAll(); }

    void ownJournalIsRolledBack();
    void journalOfAnotherCopyRefused();
    void readOnlyVocabulary_data();
    void readOnlyVocabulary();
    void triggersFound_data();
    void triggersFound();
    void triggersChangingEntries_data();
    void triggersChangingEntries();
};

// A journal the file's own interrupted write left is played back as SQLite
// always does: the file opens as it was before that write.
void tst_opening::ownJournalIsRolledBack()
{
    QTemporaryDir dir;
    const QString a = testutil::makeVocabulary(dir, QStringLiteral("a.mdb"), manyEntries());
    const QString crashed = dir.filePath(QStringLiteral("crashed.mdb"));
    copyMidWrite(a, crashed);
    QVERIFY(QFileInfo(crashed + QStringLiteral("-journal")).size() > 0);

    ResponderGuard r;
    testutil::Window w = testutil::openShown(crashed);
    QVERIFY(r->msgBoxes().isEmpty());
    QCOMPARE(w->VocabPath, crashed);
    w.reset();
    QVERIFY(!QFile::exists(crashed + QStringLiteral("-journal")));
    QCOMPARE(scalar(crashed, QStringLiteral("SELECT count(*) FROM Definitions WHERE Definition LIKE '%changed'")), 0);
    QCOMPARE(scalar(crashed, QStringLiteral("SELECT count(*) FROM Definitions")), 3000);
    auto conn = store::Connection::open(crashed, true);
    store::Statement check(conn, QStringLiteral("PRAGMA integrity_check"));
    QVERIFY(check.step());
    QCOMPARE(check.column(0).toString(), QStringLiteral("ok"));
}

// A copy of the vocabulary, changed since it was copied, with the journal of
// the other copy's interrupted write beside it: playing that journal back
// would leave rows missing from the file's indexes. The file is refused with
// the opening's message naming the journal, and neither file is touched.
void tst_opening::journalOfAnotherCopyRefused()
{
    QTemporaryDir dir;
    const QString original = testutil::makeVocabulary(dir, QStringLiteral("original.mdb"), manyEntries());
    const QString copy = dir.filePath(QStringLiteral("copy.mdb"));
    QVERIFY(QFile::copy(original, copy));
    // One commit since the two parted: what the journal says of the file
    // fits it, and only its playback shows the damage.
    QCOMPARE(testutil::writeAsAnotherProgram(copy, QStringLiteral("DELETE FROM Headwords WHERE ID % 7 = 0"), 1000), 0);
    copyMidWrite(original, QString(), copy + QStringLiteral("-journal"));
    const QByteArray fileBefore = digest(copy);
    const QByteArray journalBefore = digest(copy + QStringLiteral("-journal"));

    ResponderGuard r;
    testutil::Window w = testutil::openShown(copy);
    QCOMPARE(r->msgBoxes().size(), 1);
    const MsgBoxRecord& box = r->msgBoxes()[0];
    QCOMPARE(box.title, QStringLiteral("Open Vocabulary"));
    QCOMPARE(box.icon(), vbExclamation);
    QCOMPARE(box.buttonSet(), vbOKOnly);
    const QString journal = copy + QStringLiteral("-journal");
    const QString start = QStringLiteral("Microsoft Jet Engine Error11: The journal ") + journal
        + QStringLiteral(" left beside the file does not belong to it: rolling it back would damage the vocabulary (");
    QVERIFY2(box.prompt.startsWith(start), qPrintable(box.prompt));
    QVERIFY2(box.prompt.endsWith(QStringLiteral("). The file and the journal have been left as they are.")),
             qPrintable(box.prompt));
    QVERIFY2(box.prompt.contains(QStringLiteral("index")), qPrintable(box.prompt));
    QCOMPARE(w->VocabPath, QString());
    QCOMPARE(w->windowTitle(), QStringLiteral("Quillon"));
    w.reset();
    QCOMPARE(digest(copy), fileBefore);
    QCOMPARE(digest(journal), journalBefore);
}

void tst_opening::readOnlyVocabulary_data()
{
    QTest::addColumn<bool>("folder");   // the folder cannot be written, the file could
    QTest::newRow("file without write permission") << false;
    QTest::newRow("file in a folder that cannot be written") << true;
}

// Said once at opening; Add, Edit, Import and a cell edit then refuse at once
// with the same text, before anything is typed, and nothing reaches the file.
void tst_opening::readOnlyVocabulary()
{
    QFETCH(bool, folder);
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("locked.mdb"),
                                                  {{QStringLiteral("dům"), {QStringLiteral("house")}}});
    const QByteArray before = digest(path);
    const QString text = path + ReadOnlyTail;
    {
        testutil::NotWritable locked(path, folder);
        ResponderGuard r;
        testutil::Window w = testutil::openShown(path);
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(r->msgBoxes().size(), 1);
        QCOMPARE(r->msgBoxes()[0].prompt, text);
        QCOMPARE(r->msgBoxes()[0].title, QStringLiteral("Open Vocabulary"));
        QCOMPARE(r->msgBoxes()[0].icon(), vbInformation);
        QCOMPARE(r->msgBoxes()[0].buttonSet(), vbOKOnly);
        QCOMPARE(w->windowTitle(), QStringLiteral("locked.mdb - Quillon"));
        QCOMPARE(w->VocabPath, path);

        // F5, F6, typing into the headword cell, a double-click on a definition.
        w->Grid->setFocus();
        QTRY_VERIFY(w->Grid->hasFocus());
        QTest::keyClick(w->Grid, Qt::Key_F5);
        QCOMPARE(r->msgBoxes().size(), 2);
        QTest::keyClick(w->Grid, Qt::Key_F6);
        QCOMPARE(r->msgBoxes().size(), 3);
        testutil::typeKeys(w->Grid, QStringLiteral("x"));
        QCOMPARE(r->msgBoxes().size(), 4);
        w->mnuVocImport->trigger();
        QCOMPARE(r->msgBoxes().size(), 5);
        QVERIFY(r->fileDialogs().isEmpty());
        const QRect cell = w->Grid->visualRect(w->Grid->model()->index(0, 1));
        QTest::mouseClick(w->Grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(w->Grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(r->msgBoxes().size(), 6);
        for (int i = 1; i < 6; ++i) {
            QCOMPARE(r->msgBoxes()[i].prompt, text);
            QCOMPARE(r->msgBoxes()[i].icon(), vbInformation);
        }
        QVERIFY(!w->Grid->isEditingCell());
        QVERIFY(FormsOf<frmAdd>().isEmpty());
        // Moving about the sheet says nothing.
        QTest::keyClick(w->Grid, Qt::Key_Right);
        QTest::keyClick(w->Grid, Qt::Key_Left);
        QCOMPARE(r->msgBoxes().size(), 6);
        w.reset();
    }
    QCOMPARE(digest(path), before);
}

void tst_opening::triggersFound_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("found");

    QTest::newRow("the template's own") << QString() << QString();
    QTest::newRow("an audit trigger into a table of its own")
        << QStringLiteral("CREATE TABLE Audit (ID, Tested, At);"
                          "CREATE TRIGGER AuditAnswers AFTER UPDATE OF Tested ON Headwords BEGIN "
                          "INSERT INTO Audit SELECT NEW.ID, NEW.Tested, date('now'); END;")
        << QString();
    QTest::newRow("a delete of other definitions on an update")
        << QStringLiteral("CREATE TRIGGER Trim AFTER UPDATE ON Headwords BEGIN "
                          "DELETE FROM Definitions WHERE ID > 250; END;")
        << QStringLiteral("Trim (deletes rows of Definitions)");
    QTest::newRow("the program's write ignored")
        << QStringLiteral("CREATE TRIGGER Keep BEFORE UPDATE OF Tested ON Headwords WHEN NEW.Tested > 3 BEGIN "
                          "SELECT RAISE(IGNORE); END;")
        << QStringLiteral("Keep (ignores the program's writes to Headwords)");
    QTest::newRow("an abort is the program's error, not a loss")
        << QStringLiteral("CREATE TRIGGER NoEmpty BEFORE INSERT ON Definitions WHEN NEW.Definition = '' BEGIN "
                          "SELECT RAISE(ABORT, 'empty'); END;")
        << QString();
    QTest::newRow("through a table of its own")
        << QStringLiteral("CREATE TABLE Log (ID);"
                          "CREATE TRIGGER LogIt AFTER INSERT ON Definitions BEGIN INSERT INTO Log VALUES (NEW.ID); END;"
                          "CREATE TRIGGER LogEcho AFTER INSERT ON Log BEGIN "
                          "UPDATE Headwords SET Correct = 0 WHERE ID = NEW.ID; INSERT INTO FileInfo VALUES ('x', 1); END;")
        << QStringLiteral("LogEcho (changes rows of Headwords, inserts rows into FileInfo)");
    QTest::newRow("a template name doing something else")
        << QStringLiteral("DROP TRIGGER HeadwordsDeleteDefinitions;"
                          "CREATE TRIGGER HeadwordsDeleteDefinitions AFTER DELETE ON Headwords BEGIN "
                          "DELETE FROM Definitions WHERE ID = OLD.ID; DELETE FROM Headwords WHERE ID > OLD.ID; END;")
        << QStringLiteral("HeadwordsDeleteDefinitions (deletes rows of Headwords)");
}

// Found by what the program's writes would make them do, whatever their text.
void tst_opening::triggersFound()
{
    QFETCH(QString, sql);
    QFETCH(QString, found);
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("t.mdb"), manyEntries());
    if (!sql.isEmpty())
        QCOMPARE(testutil::writeAsAnotherProgram(path, sql, 1000), 0);
    auto conn = store::Connection::open(path);
    QCOMPARE(store::DescribeTriggers(conn->foreignTriggers()), found);
    QCOMPARE(conn->isReadOnly(), !found.isEmpty());
}

void tst_opening::triggersChangingEntries_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("opened read-only") << int(vbOK);
    QTest::newRow("cancelled") << int(vbCancel);
}

// Said once at opening; the file opens read-only or not at all, and neither
// the opening nor a test answer reaches it.
void tst_opening::triggersChangingEntries()
{
    QFETCH(int, answer);
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("trim.mdb"), manyEntries());
    QCOMPARE(testutil::writeAsAnotherProgram(
                 path,
                 QStringLiteral("CREATE TRIGGER Trim AFTER UPDATE ON Headwords BEGIN "
                                "DELETE FROM Definitions WHERE ID > 250; END;"
                                "UPDATE Headwords SET HeadwordSort = NULL WHERE ID = 7"),
                 1000),
             0);
    const QByteArray before = digest(path);

    ResponderGuard r;
    r->queueMsgBox(answer);
    testutil::Window w = testutil::openShown(path);
    QCOMPARE(r->msgBoxes().size(), 1);
    const MsgBoxRecord& box = r->msgBoxes()[0];
    QCOMPARE(box.prompt, path + QStringLiteral(" has triggers that change other entries when an entry changes: "
                                               "Trim (deletes rows of Definitions).\rOK opens it read-only; "
                                               "Cancel leaves it closed."));
    QCOMPARE(box.title, QStringLiteral("Open Vocabulary"));
    QCOMPARE(box.icon(), vbExclamation);
    QCOMPARE(box.buttonSet(), vbOKCancel);
    if (answer == vbOK) {
        QCOMPARE(w->VocabPath, path);
        QCOMPARE(w->windowTitle(), QStringLiteral("trim.mdb - Quillon"));
        w->Grid->setFocus();
        QTRY_VERIFY(w->Grid->hasFocus());
        QTest::keyClick(w->Grid, Qt::Key_F5);
        QCOMPARE(r->msgBoxes().size(), 2);
        QCOMPARE(r->msgBoxes()[1].prompt, path + ReadOnlyTail);
        QVERIFY(FormsOf<frmAdd>().isEmpty());
    } else {
        QCOMPARE(w->VocabPath, QString());
        QCOMPARE(w->windowTitle(), QStringLiteral("Quillon"));
    }
    w.reset();
    QCOMPARE(digest(path), before);
}

QTEST_MAIN(tst_opening)
#include "tst_opening.moc"
