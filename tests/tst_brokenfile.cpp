// Every command of the main window on a vocabulary that another program
// broke while it was open (its definitions table and a test mode dropped):
// each reports the engine's refusal itself, and none is left for the event
// loop's last resort.

#include "app/Application.h"
#include "app/VocabGrid.h"
#include "app/frmVocab.h"
#include "drill/frmTest.h"
#include "entry/frmAdd.h"
#include "entry/frmQSearch.h"
#include "transfer/frmExport.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "testutil.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace platform;

// Runs one test body once for each command name, on a two-entry vocabulary that is opened sound
// and then broken by a write from outside the window. The moment of that write depends on the
// command: before it is triggered, inside the window it opened, or while a test is running.
// Message boxes, modal windows and file dialogs are answered through the Responder, which also
// records the boxes. A row passes when no exception reaches the test and no recorded box starts
// with the last-resort text.
class TestBrokenFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { testutil::clearSettings(); }

    // Names that begin with mnu are the action itself; the others stand for an action plus a
    // further step, which the test body spells out.
    void everyCommandReportsItsOwnError_data()
    {
        QTest::addColumn<QString>("command");
        for (const char* c : {"mnuVocabStats", "mnuVocProgress", "mnuVocImport", "mnuVocExport", "mnuVocPrint",
                              "mnuEntryAdd", "mnuEntryEdit", "mnuEntryFind", "mnuViewRefresh", "mnuVocClose",
                              "mnuTestMode0", "export OK", "add OK", "find typing", "answer", "skip",
                              "sheet typing", "edit then store", "edit then delete"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }

    void everyCommandReportsItsOwnError()
    {
        QFETCH(QString, command);
        QTemporaryDir dir;
        const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"),
                                                      {{QStringLiteral("dům"), {QStringLiteral("house")}},
                                                       {QStringLiteral("pes"), {QStringLiteral("dog")}}});
        ResponderGuard r;
        r->setModalTimeout(300);
        testutil::Window w = testutil::openShown(path);
        const bool inRun = command == u"answer" || command == u"skip";
        // These open their window on the sound file and break it there.
        const bool inWindow = command.startsWith(u"edit then") || command == u"sheet typing";
        // Run while the main window already has the file open, so the window holds state read from
        // tables that are then gone.
        auto breakFile = [&] {
            QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral(
                "DROP VIEW \"Vocabulary\"; DROP VIEW \"All\"; DROP TABLE Definitions;"), 2000), 0);
        };
        // In the two remaining groups the file must still be sound when their window or test
        // opens; breaking it here would stop them before the step under test.
        if (!inRun && !inWindow)
            breakFile();
        if (inWindow) {
            if (command == u"sheet typing") {
                w->Grid->setFocus();
                // Broken before the typing, so the Enter at the end of "x\n" tries to store the
                // cell in the broken file.
                breakFile();
                testutil::typeKeys(w->Grid, QStringLiteral("x\n"));
            } else {
                w->mnuEntryEdit->trigger();
                QVERIFY(!FormsOf<frmAdd>().isEmpty());
                frmAdd* f = FormsOf<frmAdd>().first();
                breakFile();
                // Queued before the click, because a question raised by the click is asked while
                // mouseClick is still running.
                r->queueMsgBox(vbYes);   // sure to delete
                QTest::mouseClick(command == u"edit then delete" ? f->cmdDel : f->cmdAdd, Qt::LeftButton);
            }
            QTest::qWait(50);
            for (const MsgBoxRecord& box : r->msgBoxes())
                QVERIFY2(!box.prompt.startsWith(QLatin1String("The command could not be completed.")),
                         qPrintable(box.prompt));
            for (QWidget* f : Forms())
                if (f != w.get())
                    f->close();
            return;
        }
        // Some commands go one step further, inside the window they open.
        QAction* a = command == u"mnuTestMode0" || command == u"answer" || command == u"skip"
            ? w->mnuTestMode.value(0)
            : command == u"export OK" ? w->mnuVocExport
            : command == u"add OK" ? w->mnuEntryAdd
            : command == u"find typing" ? w->mnuEntryFind
            : w->findChild<QAction*>(command);
        // A lookup by object name, or value(0) on an empty menu list, gives null; this stops the
        // row before the trigger.
        QVERIFY2(a, qPrintable(command));
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        // A modal window keeps trigger() from returning, so what happens inside it has to be
        // queued beforehand.
        r->queueModal([&](QWidget* m) {
            if (auto* e = qobject_cast<transfer::frmExport*>(m))
                QTest::mouseClick(e->cmdOK, Qt::LeftButton);
            else if (auto* q = qobject_cast<frmQSearch*>(m))
                testutil::typeKeys(q->txtWord, QStringLiteral("pe"));
            else if (auto* t = qobject_cast<frmTest*>(m); t && inRun) {
                // The test window is already up here, so the answer or the skip is the first step
                // to meet the broken file.
                breakFile();
                if (command == u"answer")
                    testutil::typeKeys(t->txtGuess, QStringLiteral("x\n"));
                else
                    QTest::mouseClick(t->cmdSkip, Qt::LeftButton);
            }
            // The step above may have closed the dialog already; one still open is rejected so
            // that trigger() can return.
            if (auto* d = qobject_cast<QDialog*>(m); d && d->isVisible())
                d->reject();
        });
        // Spare handlers for modal windows that follow the first one, each simply dismissed.
        for (int i = 0; i < 8; ++i)
            r->queueModal([](QWidget* m) { if (auto* d = qobject_cast<QDialog*>(m)) d->reject(); else m->close(); });
        r->queueFile(out);
        bool escaped = false;
        try {
            a->trigger();
            // The entry window is filled in after trigger() has returned, unlike the export and
            // find windows handled in the queued callback.
            if (command == u"add OK") {
                QVERIFY(!FormsOf<frmAdd>().isEmpty());
                frmAdd* f = FormsOf<frmAdd>().first();
                testutil::typeKeys(f->txtHead, QStringLiteral("kočka"));
                testutil::typeKeys(f->txtDef, QStringLiteral("cat"));
                QTest::mouseClick(f->cmdAdd, Qt::LeftButton);
            }
            // Still inside the try, so an exception from work the command left to the event loop
            // counts as escaped if it gets this far.
            QTest::qWait(50);
        } catch (const std::exception& e) {
            escaped = true;
            qWarning("escaped: %s", e.what());
        }
        QVERIFY2(!escaped, qPrintable(command));
        // What was refused was said in the command's own words, not by the
        // last resort.
        QTest::qWait(20);
        for (const MsgBoxRecord& box : r->msgBoxes())
            QVERIFY2(!box.prompt.startsWith(QLatin1String("The command could not be completed.")), qPrintable(box.prompt));
        // The main window is left out because w owns it and still needs it until the function
        // ends.
        for (QWidget* f : Forms())
            if (f != w.get())
                f->close();
    }
};

// The program's own application object: an error that escaped a handler,
// even inside a window's own event loop, ends in its last-resort box.
int main(int argc, char** argv)
{
    QuillonApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quillon"));
    TestBrokenFile t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_brokenfile.moc"
