// Undo and redo of every change to the vocabulary: after an undo the file
// holds what it held before the step, after a redo what it held after it;
// test answers given meanwhile stay; a step the file no longer matches is
// refused; the Entry menu and the toolbar name the steps.

#include "app/UndoSteps.h"
#include "app/VocabGrid.h"
#include "app/frmVocab.h"
#include "drill/frmResult.h"
#include "drill/frmTest.h"
#include "entry/frmAdd.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "store/Engine.h"
#include "testutil.h"
#include "transfer/frmImport.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>

#include <sqlite3.h>

using namespace platform;

namespace {

// Drives the real main window through changes to a small vocabulary and compares the file on disk
// before and after undo and redo. A test that needs a file builds a fresh one with fixture(),
// opens it in a window, makes a change with makeStep() or editCell(), and then reads the file over
// a separate SQLite connection with tables() or fileValue(), so it judges what was stored and not
// what the window shows. Dialogs run modally inside trigger(), so their answers have to be queued
// in the Responder before the action starts. The entries below get the IDs 1, 2 and 3 in this
// order, and the SQL in the tests relies on that.
const std::vector<testutil::Entry> Entries = {
    {QStringLiteral("dům"), {QStringLiteral("house"), QStringLiteral("home")}},
    {QStringLiteral("pes"), {QStringLiteral("dog")}},
    {QStringLiteral("kočka"), {QStringLiteral("cat")}},
};

// Answers in the file's answer history, of pes.
const QString SomeAnswers = QStringLiteral(
    "INSERT INTO Answers (ID, AnsweredOn, Mode, Right, Typed) "
    "VALUES (2, '2026-11-30 10:00', 'All', 1, 'pes'), (2, '2026-12-01 09:30', 'All', 0, 'pse');");

// Statistics no new entry has, so a step that loses them shows.
const QString SomeStatistics = QStringLiteral(
    "UPDATE Headwords SET Tested = 5, Correct = 3, LastOK = 1, LastTestedOn = '2026-12-01', Streak = 2 WHERE ID = 2;"
    "UPDATE Headwords SET Tested = 1, Correct = 0, LastOK = 0, LastTestedOn = '2026-11-02' WHERE ID = 1;");

// Every table of entries as a bystander reads the file: each row with its
// values' types, in key order. sqlite_sequence (AUTOINCREMENT's counter,
// which never goes back) is not among them.
QStringList tables(const QString& path, bool withKeys = true)
{
    // Opened read-only, so that taking a snapshot cannot itself change what is compared.
    sqlite3* db = nullptr;
    QStringList out;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and that handle still has to be
        // closed.
        sqlite3_close(db);
        // A marker row instead of an empty list, so that a file that could not be opened does not
        // look like one without entries.
        return {QStringLiteral("<cannot open>")};
    }
    for (const char* table : {"Headwords", "Definitions", "Answers"}) {
        sqlite3_stmt* st = nullptr;
        // Column 1 sorts the rows, so two snapshots compare equal whatever order the rows were
        // written in.
        const QByteArray sql = QByteArray("SELECT * FROM ") + table + " ORDER BY 1";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            continue;   // a file without the table
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cells;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const QByteArray name = sqlite3_column_name(st, i);
                // These two columns are filled in by triggers or by the program. Tests in which
                // another program wrote to the file leave them out, or the refilled keys would
                // look like a change.
                if (!withKeys && (name == "HeadwordKey" || name == "HeadwordSort"))
                    continue;
                // The type code goes before the text, so an integer 2 reads "1:2", the text 2
                // reads "3:2" and NULL reads "5:". Without it, NULL and an empty string would look
                // the same.
                cells << QString::number(sqlite3_column_type(st, i)) + QLatin1Char(':')
                             + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            }
            // The table name leads the row, so equal cells in two tables still differ, and the
            // size of the list is the number of rows in the three tables together.
            out << QString::fromLatin1(table) + QLatin1Char('|') + cells.join(QLatin1Char('|'));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// Returns the first column of the first row as text. A statement that fails to prepare and one
// that finds nothing both give "<no row>", so a comparison with a real value fails with a readable
// message.
QString fileValue(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    QString v = QStringLiteral("<no row>");
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
}

// Null when no entry window is open. The tests use that both to check that a window came up and to
// wait for it to close.
frmAdd* newestEntryWindow()
{
    const QList<frmAdd*> all = FormsOf<frmAdd>();
    return all.isEmpty() ? nullptr : all.last();
}

// Puts the data sheet on the first row of `headword`.
void sheetOn(frmVocab* w, const QString& headword)
{
    // Moves the sheet's own recordset, which is also what sheetHeadword() and sheetDefinition()
    // read. The headword goes into the criterion between double quotes, so it must not contain
    // one.
    store::Recordset* rs = w->Vocabulary->recordset();
    rs->FindFirst(QStringLiteral("Headword = \"%1\"").arg(headword));
    // On failure QVERIFY leaves just this helper, which therefore has to return void. The failure
    // is recorded and the caller carries on.
    QVERIFY(!rs->NoMatch());
}

// At the end of the recordset there is no current row to read, so a marker is returned, and it
// shows up in the failed comparison.
QString sheetHeadword(frmVocab* w)
{
    store::Recordset* rs = w->Vocabulary->recordset();
    return rs->isEOF() ? QStringLiteral("<none>") : rs->field(QStringLiteral("Headword")).toString();
}

// The sheet has a row for each definition, so for an entry with several this is the one on the
// current row: dům after sheetOn() is expected to give "house", not "home".
QString sheetDefinition(frmVocab* w)
{
    store::Recordset* rs = w->Vocabulary->recordset();
    return rs->isEOF() ? QStringLiteral("<none>") : rs->field(QStringLiteral("Definition")).toString();
}

// Types over the current cell of the sheet and stores it with Enter.
void editCell(frmVocab* w, const QString& headword, int column, const QString& text)
{
    sheetOn(w, headword);
    w->Grid->setFocus();
    QTRY_VERIFY(w->Grid->hasFocus());
    // The arrow key picks the column: Left for 0, the headword, and Right for 1, the definition.
    // Finding the row alone does not settle which of the two cells is current.
    QTest::keyClick(w->Grid, column == 0 ? Qt::Key_Left : Qt::Key_Right);
    // No widget is named as the target, because the cell's editor does not exist until the first
    // key opens it.
    testutil::typeKeys(nullptr, text + QLatin1Char('\n'));
    // Waits until the editor has closed, so that a caller reading the file next finds the stored
    // text.
    QTRY_VERIFY(!w->Grid->isEditingCell());
}

// Opens the entry window on the sheet's entry `headword` (F6).
frmAdd* editWindow(frmVocab* w, const QString& headword)
{
    sheetOn(w, headword);
    w->mnuEntryEdit->trigger();
    frmAdd* f = newestEntryWindow();
    if (f && !QTest::qWaitForWindowExposed(f))
        qWarning("entry window not shown");
    return f;
}

// The main window's keys work while it is the active window.
void activate(frmVocab* w)
{
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        qWarning("main window not active");
}

// Goes through the shortcut, unlike the tests that call trigger(), so a lost or ambiguous Ctrl+Z
// is noticed too.
void undoKey(frmVocab* w)
{
    activate(w);
    QTest::keyClick(w->Grid, Qt::Key_Z, Qt::ControlModifier);
}

// Redo has two shortcuts, Ctrl+Y and Ctrl+Shift+Z; shiftZ chooses the second.
void redoKey(frmVocab* w, bool shiftZ = false)
{
    activate(w);
    if (shiftZ)
        QTest::keyClick(w->Grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    else
        QTest::keyClick(w->Grid, Qt::Key_Y, Qt::ControlModifier);
}

} // namespace

// Qt Test runs all the tests and data rows on one object, so the directory and the file counter
// live through the whole run, while files and windows are made anew for each test that needs them.
class tst_undo : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Numbers the vocabulary files and, through makeStep(), the import lists: the fifth fixture is
    // v5.mdb and its list is list5.csv. Expected captions that name a list have to be built from
    // this number.
    int files = 0;

    // Returns the path of a new file with the three entries and statistics in it. These are
    // written before a window opens the file, so they are not steps in the history. Without
    // withAnswers no answers are added, and what a test finds later comes from its own run.
    QString fixture(bool withAnswers)
    {
        const QString path = testutil::makeVocabulary(dir, QStringLiteral("v%1.mdb").arg(++files), Entries);
        testutil::execSql(path, SomeStatistics);
        if (withAnswers)
            testutil::execSql(path, SomeAnswers);
        return path;
    }

    // Makes the step `kind` by keyboard and mouse, as a user does.
    void makeStep(frmVocab* w, Responder& r, const QString& kind)
    {
        if (kind == u"cell headword") {
            editCell(w, QStringLiteral("pes"), 0, QStringLiteral("psík"));
        } else if (kind == u"cell definition") {
            editCell(w, QStringLiteral("dům"), 1, QStringLiteral("building"));
        } else if (kind == u"add") {
            // Two lines in the definition box make two definitions, so undoing this step has to
            // take away three rows: the headword strom, tree and wood.
            w->mnuEntryAdd->trigger();
            frmAdd* f = newestEntryWindow();
            QVERIFY(f);
            testutil::typeKeys(f->txtHead, QStringLiteral("strom"));
            f->txtDef->setPlainText(QStringLiteral("tree\r\nwood"));
            QTest::mouseClick(f->cmdAdd, Qt::LeftButton);
            // Closed by hand here, while the edit and delete branches wait for the window to close
            // itself. Left open, it would be found by newestEntryWindow() later.
            f->close();
        } else if (kind == u"edit headword" || kind == u"edit definitions") {
            frmAdd* f = editWindow(w, QStringLiteral("pes"));
            QVERIFY(f);
            if (kind == u"edit headword")
                f->txtHead->setText(QStringLiteral("psisko"));
            else
                f->txtDef->setPlainText(QStringLiteral("dog\r\nhound"));
            QTest::mouseClick(f->cmdAdd, Qt::LeftButton);
            // The button that adds a new entry also stores an edit. The wait makes sure the window
            // has gone before the file is read.
            QTRY_VERIFY(!newestEntryWindow());
        } else if (kind == u"delete") {
            frmAdd* f = editWindow(w, QStringLiteral("pes"));
            QVERIFY(f);
            QTest::mouseClick(f->cmdDel, Qt::LeftButton);
            QTRY_VERIFY(!newestEntryWindow());
        } else if (kind == u"import") {
            // One entry new, one merged into pes, one already there as it is.
            const QString list = testutil::writeFile(dir, QStringLiteral("list%1.csv").arg(files),
                                                     "strom;tree\r\npes;hound\r\nkočka;cat\r\n");
            // All the answers are queued first, because trigger() does not return until the import
            // has finished: the file to choose, the two reports, and the click on the import
            // window.
            r.queueFile(list);
            r.queueMsgBox(vbOK);   // the report before
            r.queueMsgBox(vbOK);   // and after
            r.queueModal([](QWidget* form) {
                auto* f = qobject_cast<transfer::frmImport*>(form);
                QVERIFY(f);
                QTest::mouseClick(f->cmdImport, Qt::LeftButton);
            });
            w->mnuVocImport->trigger();
        } else {
            QFAIL("unknown step");
        }
    }

private Q_SLOTS:
    // Runs before each test and data row, so settings left by one window do not influence the
    // next.
    void init() { testutil::clearSettings(); }

    // The captions name the entry as it was before the step: changing pes to psík is still "Cell
    // Edit 'pes'".
    void stepsUndoAndRedo_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("undoCaption");
        QTest::addColumn<QString>("shownAfterUndo");   // the sheet's row: headword: definition
        QTest::addColumn<QString>("shownAfterRedo");
        QTest::newRow("cell headword") << "cell headword" << true << "&Undo Cell Edit 'pes'" << "pes: dog"
                                       << "psík: dog";
        QTest::newRow("cell definition") << "cell definition" << false << "&Undo Cell Edit 'dům'"
                                         << "dům: house" << "dům: building";
        // The expected rows fit a sheet in alphabetical order: when strom, the last entry, is
        // taken away the sheet falls back to pes, and when pes is deleted it falls back to kočka.
        QTest::newRow("add") << "add" << true << "&Undo Add 'strom'" << "pes: dog" << "strom: tree";
        QTest::newRow("edit headword") << "edit headword" << true << "&Undo Edit 'pes'" << "pes: dog"
                                       << "psisko: dog";
        // The row shown is the same both ways, since dog stays the first definition and hound is
        // added after it. The comparison of the file is what tells undo from redo here.
        QTest::newRow("edit definitions") << "edit definitions" << false << "&Undo Edit 'pes'" << "pes: dog"
                                          << "pes: dog";
        QTest::newRow("delete") << "delete" << true << "&Undo Delete 'pes'" << "pes: dog" << "kočka: cat";
        // The name list1.csv is replaced in the test by the real one, since the number depends on
        // how many fixtures were made before.
        QTest::newRow("import") << "import" << true << "&Undo Import 'list1.csv'" << "pes: dog" << "strom: tree";
    }

    // The file after an undo equals its copy from before the step, after the
    // redo its copy from after it; the sheet shows the row the step touched.
    void stepsUndoAndRedo()
    {
        QFETCH(QString, kind);
        QFETCH(bool, answers);
        QFETCH(QString, undoCaption);
        QFETCH(QString, shownAfterUndo);
        QFETCH(QString, shownAfterRedo);
        const QString path = fixture(answers);
        ResponderGuard r;
        testutil::Window w = testutil::openShown(path);
        // A vocabulary that has just been opened has nothing to take back, although its file
        // already holds statistics and answers.
        QVERIFY(!w->mnuEntryUndo->isEnabled());
        const QStringList before = tables(path);

        makeStep(w.get(), *r, kind);
        const QStringList after = tables(path);
        // Without this check a step that did nothing would pass all the comparisons below, as
        // before and after would be equal.
        QVERIFY(after != before);
        // QString::replace() changes undoCaption itself, so the redo caption below is built from
        // the corrected name as well. With files at 7, list1.csv becomes list7.csv.
        QCOMPARE(w->mnuEntryUndo->text(), undoCaption.replace(QLatin1String("list1"), QStringLiteral("list%1").arg(files)));
        QVERIFY(w->mnuEntryUndo->isEnabled());
        QVERIFY(!w->mnuEntryRedo->isEnabled());

        undoKey(w.get());
        QCOMPARE(tables(path), before);
        // Skips the five characters of "&Undo", so "&Undo Add 'strom'" gives "&Redo Add 'strom'".
        QCOMPARE(w->mnuEntryRedo->text(), QStringLiteral("&Redo") + undoCaption.mid(5));
        QVERIFY(!w->mnuEntryUndo->isEnabled());
        QCOMPARE(sheetHeadword(w.get()) + QStringLiteral(": ") + sheetDefinition(w.get()), shownAfterUndo);

        redoKey(w.get());
        QCOMPARE(tables(path), after);
        QCOMPARE(sheetHeadword(w.get()) + QStringLiteral(": ") + sheetDefinition(w.get()), shownAfterRedo);

        // And once more, the other key for redo.
        undoKey(w.get());
        // The second round shows that a redo leaves the step fit to be undone again, down to the
        // same IDs, statistics and answers.
        QCOMPARE(tables(path), before);
        redoKey(w.get(), true);
        QCOMPARE(tables(path), after);
        // The import's two reports are the only messages expected; undo and redo themselves show
        // none.
        QCOMPARE(r->msgBoxes().size(), kind == u"import" ? 2 : 0);
        QVERIFY(r->unexpected().isEmpty());
    }

    // Answers given after a step are not undone: undoing an edit keeps the
    // statistics a test wrote since, and the entry keeps them on its old ID.
    void undoAcrossATestRun_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("cell headword") << "cell headword";
        QTest::newRow("edit definitions") << "edit definitions";
    }

    void undoAcrossATestRun()
    {
        QFETCH(QString, kind);
        // Starts without answers, so the query of the history further down finds the run's answer
        // and nothing else.
        const QString path = fixture(false);
        ResponderGuard r;
        testutil::Window w = testutil::openShown(path);
        makeStep(w.get(), *r, kind);
        const QString edited = kind == u"cell headword" ? QStringLiteral("psík") : QStringLiteral("pes");

        // A run of "All": every entry answered right.
        r->queueModal([&](QWidget* form) {
            auto* t = qobject_cast<frmTest*>(form);
            QVERIFY(t);
            // At most one round for each of the three entries; the loop ends sooner if the OK
            // button disappears.
            for (int i = 0; i < 3 && t->cmdOK->isVisible(); ++i) {
                const QString shown = t->txtDef->toPlainText();
                // The answer is chosen by the definition shown, so the order of the questions does
                // not matter. startsWith() also covers entries with several definitions, such as
                // house and home.
                const QString answer = shown.startsWith(u"dog") ? edited
                                     : shown.startsWith(u"house") ? QStringLiteral("dům") : QStringLiteral("kočka");
                testutil::typeKeys(t->txtGuess, answer);
                QTest::keyClick(t->txtGuess, Qt::Key_Return);
            }
            QTest::mouseClick(t->cmdFinish, Qt::LeftButton);
        });
        // The result window opens after the test window has closed, so its handler is queued
        // second.
        r->queueModal([](QWidget* form) {
            auto* result = qobject_cast<frmResult*>(form);
            QVERIFY(result);
            QTest::keyClick(result->cmdOK, Qt::Key_Return);
        });
        activate(w.get());
        QTest::keyClick(w.get(), Qt::Key_F9);
        const QString stats = QStringLiteral("SELECT Tested || ',' || Correct || ',' || LastOK || ',' || LastTestedOn "
                                             "|| ',' || Streak FROM Headwords WHERE Headword = '%1'");
        const QString afterRun = fileValue(path, stats.arg(edited));
        // pes starts with 5 tests, 3 of them correct, and one right answer makes that 6 and 4. The
        // date that follows depends on the day of the run, so just the start is compared here, and
        // the whole string serves as the reference below.
        QVERIFY2(afterRun.startsWith(u"6,4,1,"), qPrintable(afterRun));
        // The run's answers, in the answer history of the entry as it is now.
        const QString answers = QStringLiteral("SELECT group_concat(Typed || '/' || Right, ' ') FROM "
                                               "(SELECT Typed, Right FROM Answers WHERE ID = %1 ORDER BY AnswerID)");
        // The entry's ID is looked up instead of assumed. After the undo the query uses 2, which
        // checks that the answers are found under the old ID.
        const QString runAnswers = fileValue(path, answers.arg(
            fileValue(path, QStringLiteral("SELECT ID FROM Headwords WHERE Headword = '%1'").arg(edited))));
        QCOMPARE(runAnswers, edited + QStringLiteral("/1"));

        w->mnuEntryUndo->trigger();
        // Had the undo put back the row as it was before the edit, this would read 5,3,1 again and
        // the run would be lost.
        QCOMPARE(fileValue(path, stats.arg(QStringLiteral("pes"))), afterRun);
        QCOMPARE(fileValue(path, answers.arg(2)), runAnswers);
        QCOMPARE(fileValue(path, QStringLiteral("SELECT ID FROM Headwords WHERE Headword = 'pes'")), QStringLiteral("2"));
        w->mnuEntryRedo->trigger();
        QCOMPARE(fileValue(path, stats.arg(edited)), afterRun);
        QVERIFY(r->unexpected().isEmpty());
    }

    // Another program changes what a step wrote: the step is refused with
    // a message naming the entry, nothing changes, the history stays.
    void changedUnderTheStepIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("foreign");   // written by another program after the step
        QTest::addColumn<QString>("named");
        QTest::addColumn<bool>("cycled");       // undone and redone before that
        QTest::newRow("cell, headword changed") << "cell headword" << "UPDATE Headwords SET Headword = 'pejsek' WHERE ID = 2"
                                                << "pes" << false;
        QTest::newRow("add, definition added") << "add"
                                               << "INSERT INTO Definitions (ID, Definition) SELECT ID, 'timber' FROM Headwords WHERE Headword = 'strom'"
                                               << "strom" << false;
        // After a redo the step has to recognise the rows the redo wrote, not just those of the
        // first time.
        QTest::newRow("add undone and redone, definition added")
            << "add" << "INSERT INTO Definitions (ID, Definition) SELECT ID, 'timber' FROM Headwords WHERE Headword = 'strom'"
            << "strom" << true;
        QTest::newRow("edit, entry deleted") << "edit headword" << "DELETE FROM Headwords WHERE Headword = 'psisko'"
                                             << "pes" << false;
        // Undoing the delete would have to put pes back on ID 2, which vlk now holds.
        QTest::newRow("delete, ID taken") << "delete" << "INSERT INTO Headwords (ID, Headword) VALUES (2, 'vlk')"
                                          << "pes" << false;
        QTest::newRow("import, merged definition changed") << "import"
                                                           << "UPDATE Definitions SET Definition = 'hound dog' WHERE Definition = 'hound'"
                                                           << "pes" << false;
        QTest::newRow("import, new entry's definition changed")
            << "import" << "UPDATE Definitions SET Definition = 'trees' WHERE Definition = 'tree'" << "strom" << false;
        // Strom and strom differ in case alone, and this still counts as a change, so the check
        // has to compare headwords exactly.
        QTest::newRow("import, new headword's case changed")
            << "import" << "UPDATE Headwords SET Headword = 'Strom' WHERE Headword = 'strom'" << "strom" << false;
        QTest::newRow("import undone and redone, merged definition changed")
            << "import" << "UPDATE Definitions SET Definition = 'hound dog' WHERE Definition = 'hound'" << "pes" << true;
    }

    void changedUnderTheStepIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, foreign);
        QFETCH(QString, named);
        QFETCH(bool, cycled);
        const QString path = fixture(true);
        ResponderGuard r;
        testutil::Window w = testutil::openShown(path);
        makeStep(w.get(), *r, kind);
        // Forgets the two reports of the import, so that the count of messages below is that of
        // the refusal alone.
        r->clear();
        if (cycled) {
            w->mnuEntryUndo->trigger();
            w->mnuEntryRedo->trigger();
            // An index of 1 means the single step is in force, the same state as in the rows that
            // are not cycled.
            QCOMPARE(w->History->index(), 1);
        }
        QCOMPARE(testutil::writeAsAnotherProgram(path, foreign, 2000), SQLITE_OK);
        // The keys the other program left empty the program makes again when
        // it reads the file anew: not a change of the undo's.
        const QStringList changed = tables(path, false);
        const QString caption = w->mnuEntryUndo->text();

        r->queueMsgBox(vbOK);
        w->mnuEntryUndo->trigger();
        // Nothing at all may have been written. For an import that covers the entries nobody
        // touched too, so it is not undone in part.
        QCOMPARE(tables(path, false), changed);
        QCOMPARE(r->msgBoxes().size(), 1);
        QCOMPARE(r->msgBoxes()[0].prompt,
                 QStringLiteral("The entry \"%1\" has been changed since, by another program or window.\r"
                                "Nothing has been undone.").arg(named));
        QCOMPARE(r->msgBoxes()[0].title, QStringLiteral("Quillon"));
        QCOMPARE(w->mnuEntryUndo->text(), caption);
        QVERIFY(w->mnuEntryUndo->isEnabled());
        QVERIFY(!w->mnuEntryRedo->isEnabled());
        // The refused step stays in force and is still offered, and no redo appears for an undo
        // that did not happen.
        QCOMPARE(w->History->index(), 1);
        QVERIFY(r->unexpected().isEmpty());
    }

    // Names of up to 20 characters stay whole; longer ones keep 19 and get an ellipsis, so the
    // result is again 20 long.
    void stepNames_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("plain") << "Delete" << "dům" << "Delete 'dům'" << "&Undo Delete 'dům'";
        QTest::newRow("20 characters") << "Add" << "abcdefghijklmnopqrst" << "Add 'abcdefghijklmnopqrst'"
                                       << "&Undo Add 'abcdefghijklmnopqrst'";
        QTest::newRow("21 characters") << "Add" << "abcdefghijklmnopqrstu" << "Add 'abcdefghijklmnopqrs\u2026'"
                                       << "&Undo Add 'abcdefghijklmnopqrs\u2026'";
        // A single ampersand in a Qt menu text marks the access key, so the caption doubles it.
        // The step's own text keeps it as it is.
        QTest::newRow("ampersand") << "Edit" << "R&D" << "Edit 'R&D'" << "&Undo Edit 'R&&D'";
        // These characters take two UTF-16 units each, so 21 of them are 42 units. The length is
        // counted in characters, and the cut after 19 must not split a pair.
        QTest::newRow("outside the BMP") << "Edit" << QString::fromUtf8("\xF0\x9D\x84\x9E").repeated(21)
                                         << "Edit '" + QString::fromUtf8("\xF0\x9D\x84\x9E").repeated(19) + "\u2026'"
                                         << "&Undo Edit '" + QString::fromUtf8("\xF0\x9D\x84\x9E").repeated(19) + "\u2026'";
    }

    void stepNames()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QCOMPARE(StepText(kind, name), text);
        QCOMPARE(UndoCaption(QStringLiteral("&Undo"), text), caption);
        // An empty step text gives the bare caption, as the menu shows it when there is nothing to
        // undo.
        QCOMPARE(UndoCaption(QStringLiteral("&Undo"), QString()), QStringLiteral("&Undo"));
    }

    // The items and buttons: after Find, hidden with no vocabulary, disabled
    // with nothing to take back, gone at closing; a read-only file has none.
    void menuAndToolbar()
    {
        const QString path = fixture(false);
        ResponderGuard r;
        testutil::Window w = testutil::loadWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(!w->toolbarButton(QStringLiteral("undo"))->isVisible());
        QVERIFY(!w->toolbarButton(QStringLiteral("redo"))->isVisible());
        QVERIFY(!w->mnuEntry->menuAction()->isVisible());
        w.reset();

        w = testutil::openShown(path);
        const QList<QAction*> entry = w->mnuEntry->actions();
        // Compares everything from Find to the end of the menu, so an item added after Redo fails
        // here as well.
        QCOMPARE(entry.mid(entry.indexOf(w->mnuEntryFind)),
                 (QList<QAction*>{w->mnuEntryFind, w->mnuSep11, w->mnuEntryUndo, w->mnuEntryRedo}));
        QVERIFY(w->mnuSep11->isSeparator());
        QCOMPARE(w->mnuEntryUndo->text(), QStringLiteral("&Undo"));
        QCOMPARE(w->mnuEntryRedo->text(), QStringLiteral("&Redo"));
        QCOMPARE(w->mnuEntryUndo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(w->mnuEntryRedo->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
        QAction* undo = w->toolbarButton(QStringLiteral("undo"));
        QAction* redo = w->toolbarButton(QStringLiteral("redo"));
        const QList<QAction*> bar = w->Toolbar1->actions();
        // The four toolbar actions have to stand side by side: testsep, undo, redo, redosep.
        QCOMPARE(bar.indexOf(undo), bar.indexOf(w->toolbarButton(QStringLiteral("testsep"))) + 1);
        QCOMPARE(bar.indexOf(redo), bar.indexOf(undo) + 1);
        QCOMPARE(bar.indexOf(w->toolbarButton(QStringLiteral("redosep"))), bar.indexOf(redo) + 1);
        QVERIFY(undo->isVisible() && redo->isVisible());
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());
        QVERIFY(!w->mnuEntryUndo->isEnabled() && !w->mnuEntryRedo->isEnabled());

        editCell(w.get(), QStringLiteral("kočka"), 1, QStringLiteral("R&D cat"));
        // The caption names the entry and not the text typed, so the ampersand in "R&D cat" does
        // not turn up in it.
        QCOMPARE(w->mnuEntryUndo->text(), QStringLiteral("&Undo Cell Edit 'kočka'"));
        QVERIFY(undo->isEnabled());
        // A tooltip has no access key, so it carries the text without the leading ampersand.
        QCOMPARE(undo->toolTip(), QStringLiteral("Undo Cell Edit 'kočka'"));
        // Clicks the real button, which the toolbar makes for the action, instead of triggering
        // the action.
        QTest::mouseClick(w->Toolbar1->widgetForAction(undo), Qt::LeftButton);
        QCOMPARE(fileValue(path, QStringLiteral("SELECT Definition FROM Definitions WHERE ID = 3")), QStringLiteral("cat"));
        QVERIFY(!undo->isEnabled());
        QVERIFY(redo->isEnabled());
        QCOMPARE(redo->toolTip(), QStringLiteral("Redo Cell Edit 'kočka'"));
        QTest::mouseClick(w->Toolbar1->widgetForAction(redo), Qt::LeftButton);
        QCOMPARE(fileValue(path, QStringLiteral("SELECT Definition FROM Definitions WHERE ID = 3")), QStringLiteral("R&D cat"));

        // A new change after an undo drops the redo step.
        undoKey(w.get());
        editCell(w.get(), QStringLiteral("dům"), 0, QStringLiteral("domek"));
        QVERIFY(!w->mnuEntryRedo->isEnabled());
        // The undone edit of kočka is dropped when the edit of dům is pushed; if it were kept, the
        // count would be 2.
        QCOMPARE(w->History->count(), 1);

        // The history ends at closing; opening the file again starts anew.
        w->mnuVocClose->trigger();
        QVERIFY(!undo->isVisible() && !redo->isVisible());
        QCOMPARE(w->History->count(), 0);
        // The actions belong to the window that is destroyed next, so the pointers are cleared
        // before they dangle.
        undo = redo = nullptr;
        w.reset();
        {
            // Holds for this block. The window is closed inside it, so the file stays read-only
            // for as long as the window has it open.
            testutil::NotWritable locked(path, false);
            r->queueMsgBox(vbOK);   // "... is read-only."
            w = testutil::openShown(path);
            QVERIFY(!w->toolbarButton(QStringLiteral("undo"))->isEnabled());
            QVERIFY(!w->mnuEntryUndo->isEnabled());
            w.reset();
        }
        QVERIFY(r->unexpected().isEmpty());
    }

    // Undoing a 100k-row import shows a progress window like the import's;
    // its Cancel rolls the undo back and keeps the step, to be undone later.
    void cancelledUndoOfALargeImport()
    {
        const QString path = fixture(false);
        QByteArray rows;
        for (int i = 0; i < 100000; ++i)
            rows += QStringLiteral("slovo%1;word %1\r\n").arg(i).toUtf8();
        rows += "pes;hound\r\n";
        const QString list = testutil::writeFile(dir, QStringLiteral("big.csv"), rows);
        ResponderGuard r;
        testutil::Window w = testutil::openShown(path);
        const QStringList before = tables(path);
        r->queueFile(list);
        r->queueMsgBox(vbOK);
        r->queueMsgBox(vbOK);
        r->queueModal([](QWidget* form) {
            auto* f = qobject_cast<transfer::frmImport*>(form);
            QVERIFY(f);
            QTest::mouseClick(f->cmdImport, Qt::LeftButton);
        });
        w->mnuVocImport->trigger();
        const QStringList after = tables(path);
        // 100000 new headwords with a definition each make 200000 rows, and the line for pes adds
        // one definition to an entry already there.
        QCOMPARE(after.size(), before.size() + 200001);
        QCOMPARE(w->mnuEntryUndo->text(), QStringLiteral("&Undo Import 'big.csv'"));

        // Cancel as soon as the undo's progress window shows.
        QString title, label;
        // trigger() does not return while the undo runs, so the click has to come from a timer
        // that fires when the progress window lets events through.
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* dlg = qobject_cast<QProgressDialog*>(top);
                // The title tells the undo's window from other progress windows.
                if (!dlg || !dlg->isVisible() || dlg->windowTitle() != u"Undo")
                    continue;
                // Copied now, because the dialog may be gone by the time trigger() returns.
                title = dlg->windowTitle();
                label = dlg->labelText();
                const QList<QPushButton*> buttons = dlg->findChildren<QPushButton*>();
                if (!buttons.isEmpty())
                    QTest::mouseClick(buttons.first(), Qt::LeftButton);
                // Stops after the first find, so Cancel is clicked once and the second undo below
                // runs undisturbed.
                poll.stop();
            }
        });
        poll.start();
        w->mnuEntryUndo->trigger();
        poll.stop();
        // If the progress window never appeared, title is still empty and the test fails here.
        QCOMPARE(title, QStringLiteral("Undo"));
        QCOMPARE(label, QStringLiteral("Undoing Import 'big.csv'..."));
        // The cancelled undo must leave no trace: rows it had already deleted are back, with their
        // IDs and keys.
        QCOMPARE(tables(path), after);
        QCOMPARE(w->History->index(), 1);
        QCOMPARE(w->mnuEntryUndo->text(), QStringLiteral("&Undo Import 'big.csv'"));
        QVERIFY(!w->mnuEntryRedo->isEnabled());

        // The same step again, this time with the timer stopped, so it runs to its end.
        w->mnuEntryUndo->trigger();
        QCOMPARE(tables(path), before);
        QCOMPARE(w->mnuEntryRedo->text(), QStringLiteral("&Redo Import 'big.csv'"));
        QVERIFY(r->unexpected().isEmpty());
    }

    // The redo of a large import stores the headword keys itself: the file
    // after it holds every row and key it held after the import, and the
    // key triggers are back as they were.
    void redoOfALargeImport()
    {
        const QString path = fixture(true);
        QByteArray rows;
        for (int i = 0; i < 1500; ++i)
            rows += QStringLiteral("Žába%1;Frog %1\r\n").arg(i).toUtf8();
        // The literal is split after the sharp s, because the e that follows is a hex digit and
        // would be read as part of the escape. Such letters and the control character try the key
        // making on unusual headwords.
        rows += "stra\xc3\x9f" "e;street\r\nDUM\x01X;odd\r\npes;hound\r\n";
        const QString list = testutil::writeFile(dir, QStringLiteral("keys.csv"), rows);
        ResponderGuard r;
        testutil::Window w = testutil::openShown(path);
        const QStringList before = tables(path);
        r->queueFile(list);
        r->queueMsgBox(vbOK);
        r->queueMsgBox(vbOK);
        r->queueModal([](QWidget* form) {
            auto* f = qobject_cast<transfer::frmImport*>(form);
            QVERIFY(f);
            QTest::mouseClick(f->cmdImport, Qt::LeftButton);
        });
        w->mnuVocImport->trigger();
        const QStringList after = tables(path);
        // 1500 numbered entries and the two odd ones give 1502 headwords. Their definitions and
        // the one merged into pes make 1503.
        QCOMPARE(after.size(), before.size() + 1502 + 1503);
        w->mnuEntryUndo->trigger();
        QCOMPARE(tables(path), before);
        w->mnuEntryRedo->trigger();
        // This snapshot includes the key columns, so a key the redo makes differently from the
        // import shows up here.
        QCOMPARE(tables(path), after);
        QCOMPARE(fileValue(path, QStringLiteral("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_schema "
                                                "WHERE name = 'HeadwordsKeysOnInsert')")),
                 QStringLiteral("HeadwordsKeysOnInsert"));

        // Undone again, and an entry's ID taken meanwhile: the redo is
        // refused with that entry named, and nothing is put back.
        const QString id = fileValue(path, QStringLiteral("SELECT ID FROM Headwords WHERE Headword = 'Žába700'"));
        w->mnuEntryUndo->trigger();
        QCOMPARE(testutil::writeAsAnotherProgram(
                     path, QStringLiteral("INSERT INTO Headwords (ID, Headword) VALUES (%1, 'vlk')").arg(id), 2000),
                 SQLITE_OK);
        // Taken without the key columns, as vlk was written without keys and the program may fill
        // them in later.
        const QStringList taken = tables(path, false);
        r->queueMsgBox(vbOK);
        w->mnuEntryRedo->trigger();
        QCOMPARE(tables(path, false), taken);
        // The import's two reports are still counted here, so the refusal is the third message, at
        // index 2.
        QCOMPARE(r->msgBoxes().size(), 3);
        QCOMPARE(r->msgBoxes()[2].prompt,
                 QStringLiteral("The entry \"Žába700\" has been changed since, by another program or window.\r"
                                "Nothing has been redone."));
        w.reset();
        // Keys another program writes are not trusted, as before.
        QCOMPARE(testutil::writeAsAnotherProgram(
                     path, QStringLiteral("INSERT INTO Headwords (Headword, HeadwordKey, HeadwordSort) VALUES ('x', 'y', 'z')"),
                     2000),
                 SQLITE_OK);
        QCOMPARE(fileValue(path, QStringLiteral("SELECT ifnull(HeadwordSort, 'empty') FROM Headwords WHERE Headword = 'x'")),
                 QStringLiteral("empty"));
        QVERIFY(r->unexpected().isEmpty());
    }

    // Inside a cell editor Ctrl+Z undoes the editor's text and nothing else.
    void keysInsideACellEditor()
    {
        const QString path = fixture(false);
        ResponderGuard r;
        testutil::Window w = testutil::openShown(path);
        // Puts a step in the history first. If Ctrl+Z got past the editor to the main window, it
        // would undo this edit and the file would differ from the copy.
        editCell(w.get(), QStringLiteral("kočka"), 1, QStringLiteral("kitten"));
        const QStringList edited = tables(path);
        sheetOn(w.get(), QStringLiteral("dům"));
        w->Grid->setFocus();
        QTest::keyClick(w->Grid, Qt::Key_Right);
        // No Enter at the end, so the editor stays open with text not yet stored.
        testutil::typeKeys(nullptr, QStringLiteral("xy"));
        QVERIFY(w->Grid->isEditingCell());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(w->Grid->isEditingCell());
        QCOMPARE(tables(path), edited);
        // The editor opened on "house"; the typing is taken back, no step.
        QCOMPARE(editor->text(), QStringLiteral("house"));
        // Redo stays within the editor too: the typing comes back and the file is still the same.
        QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor->text(), QStringLiteral("xy"));
        QCOMPARE(tables(path), edited);
        // Leaves the editor without storing xy before the window closes.
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(r->unexpected().isEmpty());
    }
};

// Supplies main() with a QApplication, which the widgets need. As the Q_OBJECT class is defined in
// a .cpp file, its moc output is included after it.
QTEST_MAIN(tst_undo)
#include "tst_undo.moc"
