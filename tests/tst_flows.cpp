// Whole user stories through the real program: the main window, its dialogs
// answered by the responder, entry windows and quick find typed into with
// real keys, a real file, and a restart reading what the exit wrote.
#include "app/frmVocab.h"
#include "entry/frmAdd.h"
#include "entry/frmQSearch.h"
#include "platform/Forms.h"
#include "platform/Responder.h"
#include "settings/AppValues.h"
#include "store/Engine.h"
#include "testutil.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace platform;

namespace {

QStringList sheetRows(frmVocab* w)
{
    store::Recordset* rs = w->Vocabulary->recordset();
    rs->fetchAll();
    QStringList rows;
    for (long p = 0; p < rs->RecordCount(); ++p)
        rows << rs->value(p, 0).toString() + QLatin1Char('=') + rs->value(p, 1).toString();
    return rows;
}

frmAdd* newestEntryWindow()
{
    const QList<frmAdd*> all = FormsOf<frmAdd>();
    return all.isEmpty() ? nullptr : all.last();
}

QString sheetHeadword(frmVocab* w)
{
    return w->Vocabulary->recordset()->field(QStringLiteral("Headword")).toString();
}

} // namespace

class TestFlows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        testutil::clearSettings();
        App() = AppValues();
    }

    // A learner's first session: a new vocabulary, entries typed in, found,
    // corrected and removed, and the next start opening the same file.
    void firstVocabularyFromScratch()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("french.mdb"));
        ResponderGuard r;
        {
            testutil::Window w = testutil::loadWindow();
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            QCOMPARE(w->windowTitle(), QStringLiteral("Quillon"));

            // F2: the save dialog, a name typed without its extension.
            r->queueFile(dir.filePath(QStringLiteral("french")));
            w->mnuVocNew->trigger();
            QCOMPARE(w->VocabPath, path);
            QCOMPARE(w->windowTitle(), QStringLiteral("french.mdb - Quillon"));
            QVERIFY(!w->mnuTest->menuAction()->isVisible());
            QVERIFY(!w->mnuEntryEdit->isEnabled());

            // F5: two entries by keyboard, Enter taking the caret to the definitions.
            w->mnuEntryAdd->trigger();
            frmAdd* add = newestEntryWindow();
            QVERIFY(add);
            QVERIFY(QTest::qWaitForWindowActive(add));
            testutil::typeKeys(nullptr, QStringLiteral("maison\nhouse\nhome"));
            QTest::mouseClick(add->cmdAdd, Qt::LeftButton);
            QCOMPARE(add->txtHead->text(), QString());
            testutil::typeKeys(nullptr, QStringLiteral("chat\ncat"));
            QTest::mouseClick(add->cmdAdd, Qt::LeftButton);
            QTest::mouseClick(add->cmdClose, Qt::LeftButton);
            QTRY_VERIFY(FormsOf<frmAdd>().isEmpty());
            QCOMPARE(sheetRows(w.get()), (QStringList{"chat=cat", "maison=house", "maison=home"}));
            QVERIFY(w->mnuTest->menuAction()->isVisible());
            QVERIFY(w->mnuEntryEdit->isEnabled());

            // F7: quick find moves the sheet as the learner types.
            r->queueModal([](QWidget* m) {
                auto* f = qobject_cast<frmQSearch*>(m);
                QVERIFY(f);
                QTest::keyClicks(f->txtWord, QStringLiteral("MA"));
                QTest::keyClick(f->txtWord, Qt::Key_Return);
            });
            w->mnuEntryFind->trigger();
            QCOMPARE(sheetHeadword(w.get()), QStringLiteral("maison"));

            // F6: one more definition for the entry the sheet shows.
            w->mnuEntryEdit->trigger();
            frmAdd* edit = newestEntryWindow();
            QVERIFY(edit);
            QCOMPARE(edit->windowTitle(), QStringLiteral("maison - Edit Entry"));
            QVERIFY(QTest::qWaitForWindowActive(edit));
            edit->txtDef->moveCursor(QTextCursor::End);
            edit->txtDef->setFocus();
            testutil::typeKeys(nullptr, QStringLiteral("\nhousehold"));
            QTest::mouseClick(edit->cmdAdd, Qt::LeftButton);
            QTRY_VERIFY(FormsOf<frmAdd>().isEmpty());
            QCOMPARE(sheetRows(w.get()),
                     (QStringList{"chat=cat", "maison=house", "maison=home", "maison=household"}));
            QCOMPARE(sheetHeadword(w.get()), QStringLiteral("maison"));

            // Delete "chat": the sheet goes on to the next headword.
            w->Vocabulary->recordset()->FindFirst(QStringLiteral("Headword = \"CHAT\""));
            w->mnuEntryEdit->trigger();
            frmAdd* del = newestEntryWindow();
            QVERIFY(del);
            QTest::mouseClick(del->cmdDel, Qt::LeftButton);
            QTRY_VERIFY(FormsOf<frmAdd>().isEmpty());
            QCOMPARE(sheetRows(w.get()), (QStringList{"maison=house", "maison=home", "maison=household"}));
            QCOMPARE(sheetHeadword(w.get()), QStringLiteral("maison"));

            w->mnuVocExit->trigger();
        }
        QCOMPARE(r->msgBoxes().size(), 0);

        // The next start opens the vocabulary of the last exit.
        {
            testutil::Window w = testutil::loadWindow();
            QCOMPARE(w->VocabPath, path);
            QCOMPARE(w->mnuVocabRecent[1]->data().toString(), path);
            QCOMPARE(sheetRows(w.get()), (QStringList{"maison=house", "maison=home", "maison=household"}));
        }
        QVERIFY2(r->unexpected().isEmpty(), qPrintable(r->unexpected().join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestFlows)
#include "tst_flows.moc"
