// A cell of the data sheet still being edited when a command reads the current
// row or leaves it: the command first stores the text as Enter would, or, when
// the file refuses it, does not run and gives the text back in the editor.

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
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

using namespace platform;

namespace {

// Rows of the sheet: dům / house, dům / home, pes / dog.
const std::vector<testutil::Entry> Entries = {
    {QStringLiteral("dům"), {QStringLiteral("house"), QStringLiteral("home")}},
    {QStringLiteral("pes"), {QStringLiteral("dog")}},
};

QString fileValue(const QString& path, const QString& sql)
{
    auto conn = store::Connection::open(path);
    store::Statement st(conn, sql);
    return st.step() ? st.column(0).toString() : QStringLiteral("<no row>");
}

const QString HeadwordOfDum = QStringLiteral("SELECT Headword FROM Headwords WHERE ID = 1");
const QString FirstDefinition = QStringLiteral("SELECT Definition FROM Definitions WHERE DefID = 1");

// The commands that read the current row or leave it, as the user gives them.
void runCommand(frmVocab* w, const QString& command, Responder& r)
{
    QWidget* focus = QApplication::focusWidget();
    if (command == u"F6")
        QTest::keyClick(focus, Qt::Key_F6);
    else if (command == u"edit button")
        w->toolbarButton(QStringLiteral("edit"))->trigger();
    else if (command == u"refresh")
        w->mnuViewRefresh->trigger();
    else if (command == u"close")
        w->mnuVocClose->trigger();
    else if (command == u"open") {
        r.queueFileCancel();
        w->mnuVocOpen->trigger();
    } else if (command == u"new") {
        r.queueFileCancel();
        w->mnuVocNew->trigger();
    } else if (command == u"recent")
        w->mnuVocabRecent[1]->trigger();
    else if (command == u"statistics")
        w->mnuVocabStats->trigger();
    else if (command == u"F9")
        QTest::keyClick(focus, Qt::Key_F9);
    else if (command == u"exit")
        w->mnuVocExit->trigger();
    else
        QFAIL(qPrintable(QStringLiteral("unknown command ") + command));
}

QLineEdit* cellEditor()
{
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return editor && editor->objectName() == u"VocabGridEditor" ? editor : nullptr;
}

// Starts editing the cell at row 0 and types `text` over it, without Enter.
void typeIntoCell(frmVocab* w, int column, const QString& text)
{
    w->Grid->setFocus();
    QTRY_VERIFY(w->Grid->hasFocus());
    w->Vocabulary->recordset()->setAbsolutePosition(0);
    if (column == 1)
        QTest::keyClick(w->Grid, Qt::Key_Right);
    testutil::typeKeys(nullptr, text);
    QVERIFY(w->Grid->isEditingCell());
    QVERIFY(cellEditor());
    QCOMPARE(cellEditor()->text(), text);
}

QList<frmAdd*> entryWindows() { return FormsOf<frmAdd>(); }

} // namespace

class tst_celledit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { testutil::clearSettings(); }
    void cleanup() { platform::UnloadAll(); }

    void commandStoresTheEdit_data();
    void commandStoresTheEdit();
    void refusedEditStopsTheCommand_data();
    void refusedEditStopsTheCommand();
};

void tst_celledit::commandStoresTheEdit_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");

    QTest::newRow("F6, headword") << "F6" << 0 << QStringLiteral("domek");
    QTest::newRow("F6, definition") << "F6" << 1 << QStringLiteral("cottage");
    QTest::newRow("edit button") << "edit button" << 0 << QStringLiteral("domek");
    QTest::newRow("refresh") << "refresh" << 0 << QStringLiteral("domek");
    QTest::newRow("close") << "close" << 1 << QStringLiteral("cottage");
    QTest::newRow("open, cancelled") << "open" << 0 << QStringLiteral("domek");
    QTest::newRow("new, cancelled") << "new" << 0 << QStringLiteral("domek");
    QTest::newRow("recent file") << "recent" << 0 << QStringLiteral("domek");
    QTest::newRow("statistics") << "statistics" << 0 << QStringLiteral("domek");
    QTest::newRow("test, F9") << "F9" << 0 << QStringLiteral("domek");
    QTest::newRow("exit") << "exit" << 1 << QStringLiteral("cottage");
}

void tst_celledit::commandStoresTheEdit()
{
    QFETCH(QString, command);
    QFETCH(int, column);
    QFETCH(QString, typed);

    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), Entries);
    ResponderGuard r;
    r->setModalTimeout(200);
    testutil::Window w = testutil::openShown(path);
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    typeIntoCell(w.get(), column, typed);

    runCommand(w.get(), command, *r);

    // Stored before the command went on, not when the editor lost the focus
    // later.
    QCOMPARE(fileValue(path, column == 0 ? HeadwordOfDum : FirstDefinition), typed);
    QVERIFY(!w->Grid->isEditingCell());

    if (command == u"F6" || command == u"edit button") {
        const QList<frmAdd*> forms = entryWindows();
        QCOMPARE(forms.size(), 1);
        // The window loaded what the file now holds: an OK there keeps it.
        if (column == 0)
            QCOMPARE(forms[0]->findChild<QLineEdit*>(QStringLiteral("txtHead"))->text(), typed);
        else
            QCOMPARE(forms[0]->txtDef->toPlainText().split(QLatin1Char('\n')).first().trimmed(), typed);
    }
    if (command == u"close")
        QCOMPARE(w->VocabPath, QString());
    if (command == u"exit")
        QVERIFY(!w->isVisible());
}

// A vocabulary whose own rule refuses a definition.
const char* const NoBadWords =
    "CREATE TRIGGER NoBadWords BEFORE UPDATE OF Definition ON Definitions "
    "WHEN NEW.Definition LIKE '%bad%' BEGIN SELECT RAISE(ABORT, 'no bad words'); END;";

void tst_celledit::refusedEditStopsTheCommand_data()
{
    QTest::addColumn<QString>("command");
    for (const char* command : {"F6", "refresh", "close", "open", "recent", "F9", "exit"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

void tst_celledit::refusedEditStopsTheCommand()
{
    QFETCH(QString, command);

    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), Entries);
    testutil::execSql(path, QString::fromLatin1(NoBadWords));
    ResponderGuard r;
    r->setModalTimeout(200);
    testutil::Window w = testutil::openShown(path);
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    typeIntoCell(w.get(), 1, QStringLiteral("bad colour"));
    r->queueMsgBox(vbOK);

    runCommand(w.get(), command, *r);

    // The file's message, then the refused text back in the cell's editor.
    QTRY_COMPARE(r->msgBoxes().size(), 1);
    QCOMPARE(r->msgBoxes()[0].prompt, QStringLiteral("no bad words"));
    QTRY_VERIFY(cellEditor());
    QCOMPARE(cellEditor()->text(), QStringLiteral("bad colour"));
    QCOMPARE(w->Grid->currentIndex().row(), 0);
    QCOMPARE(w->Grid->currentIndex().column(), 1);

    // And the command did not run.
    QCOMPARE(fileValue(path, FirstDefinition), QStringLiteral("house"));
    QVERIFY(w->isVisible());
    QCOMPARE(w->VocabPath, path);
    QVERIFY(entryWindows().isEmpty());
    QVERIFY(r->fileDialogs().isEmpty());
    QVERIFY(r->modals().isEmpty());
    QVERIFY(r->unexpected().isEmpty());
    QTest::keyClick(cellEditor(), Qt::Key_Escape);
}

QTEST_MAIN(tst_celledit)
#include "tst_celledit.moc"
