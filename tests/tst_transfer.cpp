// Import, export and print from the main window's Vocabulary menu: the real
// windows, driven with real clicks, answered through the responder.
#include "app/VocabGrid.h"
#include "app/frmVocab.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "settings/SettingsStore.h"
#include "store/Engine.h"
#include "testutil.h"
#include "transfer/Exporter.h"
#include "transfer/frmExport.h"
#include "transfer/frmImport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTableWidget>
#include <QtTest>

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace platform;
using namespace transfer;

namespace {

// Reads the three preview cells of one row: headword, definitions, and the note that holds a
// refusal. A cell without an item gives a null QString, which compares equal to "", so the
// expected lists need not tell a missing item from an empty one. Row 0 is the first row of data; a
// ticked header row is not counted.
QStringList previewRow(frmImport* f, int row)
{
    QStringList out;
    for (int c = 0; c < 3; ++c)
        out << (f->grdPreview->item(row, c) ? f->grdPreview->item(row, c)->text() : QString());
    return out;
}

// Lists what the data sheet holds, as "headword: definition", in the sheet's own order. There is
// one line per record, so a headword with two definitions appears twice. It reads the window's own
// recordset, so it shows what the user would see after an import.
QStringList sheetHeadwords(frmVocab* w)
{
    store::Recordset* rs = w->Vocabulary->recordset();
    // RecordCount() bounds the loop below, so the rows are fetched first and the count stands for
    // the whole set.
    rs->fetchAll();
    QStringList out;
    for (long p = 0; p < rs->RecordCount(); ++p)
        out << rs->value(p, rs->fieldIndex(QStringLiteral("Headword"))).toString() + QStringLiteral(": ")
                + rs->value(p, rs->fieldIndex(QStringLiteral("Definition"))).toString();
    return out;
}

// Selects by the item's data, so the tests depend neither on the order of the items nor on their
// captions. On a missing value QVERIFY records the failure but returns from this helper only: the
// box keeps its choice and the calling lambda goes on.
void choose(QComboBox* box, const QVariant& data)
{
    const int i = box->findData(data);
    QVERIFY(i >= 0);
    box->setCurrentIndex(i);
}

} // namespace

// The tests share one temporary folder, so their files go by different names. Each one queues its
// answers before it triggers a menu action, because the trigger returns only when the dialogs are
// done. The lambda given to queueModal runs while the form is open; it copies what it sees into
// locals, which are compared after the trigger.
class TestTransfer : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    // A Windows-1250 list with a header: the preview shows the detected
    // encoding, the user picks Skip, the report is read and accepted, and the
    // data sheet shows the new entries.
    void importThroughThePreview()
    {
        const QString vocab = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"),
                                                       {{QStringLiteral("čaj"), {QStringLiteral("tea")}}});
        // In Windows-1250, 8E is Ž, E1 is á and C8 is Č; as UTF-8 these bytes are not valid. The
        // literals are split because a hex escape takes in as many hex digits as follow, and the
        // b, a and A after them would count as digits.
        const QString file = testutil::writeFile(dir, QStringLiteral("list.csv"),
            "Headword;Definition 1;Definition 2\r\n\x8E\xE1" "ba;frog;\r\n\xC8" "AJ;tea;chai\r\n;empty;\r\n");
        ResponderGuard r;
        testutil::Window w = testutil::openShown(vocab);
        QVERIFY(w->mnuVocImport->isVisible());

        r->queueFile(file);
        // One OK is for the report that asks before storing, the other for the message after it.
        // Both are queued ahead of the form although they are asked for while it runs: order
        // matters among answers of one kind, not between kinds.
        r->queueMsgBox(vbOK);
        r->queueMsgBox(vbOK);
        QStringList firstRow;
        QString detected;
        // A failed QVERIFY or QCOMPARE in here leaves the lambda only, not the test.
        r->queueModal([&](QWidget* form) {
            auto* f = qobject_cast<frmImport*>(form);
            QVERIFY(f);
            detected = f->cboEncoding->currentText();
            QCOMPARE(f->cboSeparator->currentData().toString(), QStringLiteral(";"));
            QVERIFY(f->chkHeader->isChecked());
            firstRow = previewRow(f, 0);
            // Row 2 is the file's fourth line, since the header is ticked and not shown. A refused
            // row stays in the preview with its reason in the third cell.
            QCOMPARE(previewRow(f, 2), (QStringList{"", "empty", "Refused: the headword is empty"}));
            // The click goes near the left edge, at mid height, where the button's indicator is.
            // The default point is the middle of the widget, which in a wide layout can lie beyond
            // the caption, where a radio button does not respond.
            QTest::mouseClick(f->optSkip, Qt::LeftButton, {}, QPoint(8, f->optSkip->height() / 2));
            QVERIFY(f->optSkip->isChecked());
            QTest::mouseClick(f->cmdImport, Qt::LeftButton);
        });
        w->mnuVocImport->trigger();
        QCOMPARE(detected, QStringLiteral("Windows-1250 (Central European) \u2013 detected"));
        QCOMPARE(firstRow, (QStringList{"Žába", "frog", ""}));
        QCOMPARE(r->fileDialogs().size(), 1);
        QCOMPARE(r->fileDialogs()[0].title, QStringLiteral("Import Words"));
        QCOMPARE(r->msgBoxes().size(), 2);
        QCOMPARE(r->msgBoxes()[0].title, QStringLiteral("Import"));
        QCOMPARE(r->msgBoxes()[0].prompt,
                 QStringLiteral("1 new entry will be added.\r"
                                "1 headword is already in the vocabulary: it is left as it is.\r"
                                "1 row is refused:\r"
                                "Line 4: the headword is empty\r"
                                "Import now?"));
        // Once stored, what the write stored.
        QCOMPARE(r->msgBoxes()[1].title, QStringLiteral("Import"));
        QCOMPARE(r->msgBoxes()[1].prompt,
                 QStringLiteral("1 new entry was added.\r"
                                "1 headword already in the vocabulary was left as it is.\r"
                                "1 row was refused."));
        // With Skip chosen, čaj keeps its single definition: the file's second one, chai, is not
        // added.
        QCOMPARE(sheetHeadwords(w.get()), (QStringList{"čaj: tea", "Žába: frog"}));
        QVERIFY(w->mnuVocExport->isVisible());
        QVERIFY(r->unexpected().isEmpty());
    }

    // Cancel on the report stores nothing; a file that is not text says so in
    // the preview and cannot be imported.
    void nothingStoredUnlessConfirmed()
    {
        const QString vocab = testutil::makeVocabulary(dir, QStringLiteral("empty.mdb"));
        const QString file = testutil::writeFile(dir, QStringLiteral("a.txt"), "Katze\tcat\n");
        // The length is given because the data ends in zero bytes, and a QByteArray made from the
        // bare literal would stop at the first of them: 1 + 3 + 3 + 3 = 10 bytes. The split after
        // 7f keeps the E from being read as a hex digit.
        const QString binary = testutil::writeFile(dir, QStringLiteral("b.csv"), QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0", 10));
        ResponderGuard r;
        testutil::Window w = testutil::openShown(vocab);
        // An empty vocabulary has nothing to export or print, so both menu items are hidden; the
        // first test sees Export appear once there are entries.
        QVERIFY(!w->mnuVocExport->isVisible());
        QVERIFY(!w->mnuVocPrint->isVisible());

        r->queueFile(file);
        // This answers the report that the click on Import brings up. The form stays open after
        // it, so the lambda has to reject it itself, or the trigger would not return.
        r->queueMsgBox(vbCancel);
        r->queueModal([](QWidget* form) {
            auto* f = qobject_cast<frmImport*>(form);
            QTest::mouseClick(f->cmdImport, Qt::LeftButton);
            QVERIFY(f->isVisible());   // back in the preview
            f->reject();
        });
        w->mnuVocImport->trigger();
        QCOMPARE(sheetHeadwords(w.get()), QStringList());

        r->queueFile(binary);
        QString message;
        // Starts as the opposite of what is expected, so the check below also fails if the lambda
        // never runs.
        bool importable = true;
        r->queueModal([&](QWidget* form) {
            auto* f = qobject_cast<frmImport*>(form);
            message = f->lblMessage->text();
            importable = f->cmdImport->isEnabled();
            f->reject();
        });
        w->mnuVocImport->trigger();
        QCOMPARE(message, QStringLiteral("The file is not text: it holds zero bytes, as a program or a picture does."));
        QVERIFY(!importable);
        QVERIFY(r->unexpected().isEmpty());
    }

    // The Import dialog starts where the last word list came from, not beside
    // the vocabulary (nor in the working folder), from one run to the next.
    void importStartsInTheListsFolder()
    {
        // The list needs a folder other than the vocabulary's, or the two starting folders
        // compared below would be the same.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("lists"))));
        const QString vocab = testutil::makeVocabulary(dir, QStringLiteral("folder.mdb"));
        const QString list = testutil::writeFile(dir, QStringLiteral("lists/w.csv"), "Katze,cat\n");
        ResponderGuard r;
        testutil::Window w = testutil::openShown(vocab);
        // The preview is rejected without importing, yet the folder is expected to be remembered:
        // choosing the file is enough.
        auto cancel = [](QWidget* form) { qobject_cast<QDialog*>(form)->reject(); };
        r->queueFile(list);
        r->queueModal(cancel);
        w->mnuVocImport->trigger();
        // The vocabulary lies in dir itself, and so do the lists of the tests before this one, so
        // the first dialog is expected to start there.
        QCOMPARE(r->fileDialogs().last().initDir, dir.path());
        // Only the starting folder of this second dialog matters. Cancelling it opens no preview,
        // so no modal answer is queued.
        r->queueFileCancel();
        w->mnuVocImport->trigger();
        QCOMPARE(r->fileDialogs().last().initDir, dir.filePath(QStringLiteral("lists")));
        // The stored setting is what carries the folder over to the next run, so it is checked as
        // well as the dialog.
        QCOMPARE(GetSetting(QStringLiteral("LastFolder"), QString()), dir.filePath(QStringLiteral("lists")));
        QVERIFY(r->unexpected().isEmpty());
    }

    // A file whose bytes read as no offered encoding is refused as not text,
    // until the user chooses UTF-16: then it is read as UTF-16.
    void chosenEncodingIsHonoured()
    {
        const QString vocab = testutil::makeVocabulary(dir, QStringLiteral("u16.mdb"));
        // Without the flag that asks for it, the encoder writes no byte order mark, so nothing at
        // the start of the file announces UTF-16.
        QStringEncoder enc(QStringEncoder::Utf16LE);
        // U+0378 is a code point Unicode leaves unassigned, which makes the text doubtful as
        // UTF-16. The ASCII characters each bring a zero byte in UTF-16LE, and this is what the
        // first message complains of.
        const QString file = testutil::writeFile(dir, QStringLiteral("odd.csv"),
                                                 enc.encode(QStringLiteral("\u0378;odd\nkočka;cat\n")));
        ResponderGuard r;
        testutil::Window w = testutil::openShown(vocab);
        r->queueFile(file);
        QString before, after;
        QStringList row;
        bool importable = false;
        r->queueModal([&](QWidget* form) {
            auto* f = qobject_cast<frmImport*>(form);
            before = f->lblMessage->text();
            choose(f->cboEncoding, int(Encoding::Utf16LE));
            choose(f->cboSeparator, QStringLiteral(";"));
            after = f->lblMessage->text();
            // Row 1 is the file's second line, so the first line is shown as data here and not
            // taken for a header.
            row = previewRow(f, 1);
            importable = f->cmdImport->isEnabled();
            f->reject();
        });
        w->mnuVocImport->trigger();
        QCOMPARE(before, QStringLiteral("The file is not text: it holds zero bytes, as a program or a picture does."));
        QCOMPARE(after, QString());
        QCOMPARE(row, (QStringList{"kočka", "cat", ""}));
        QVERIFY(importable);
        QVERIFY(r->unexpected().isEmpty());
    }

    // A row of a million fields: the preview offers the first 50 columns and
    // says so, and the row is refused with its line; the rows after it import.
    void millionColumns()
    {
        const QString vocab = testutil::makeVocabulary(dir, QStringLiteral("wide.mdb"));
        QByteArray wide;
        for (int i = 0; i < 1000000; ++i)
            wide += "a,";
        const QString file = testutil::writeFile(dir, QStringLiteral("wide.csv"), "Katze,cat\n" + wide + "b\nHund,dog\n");
        ResponderGuard r;
        testutil::Window w = testutil::openShown(vocab);
        r->queueFile(file);
        r->queueMsgBox(vbOK);
        r->queueMsgBox(vbOK);
        int headwordChoices = 0, definitionChoices = 0;
        QString columns;
        QStringList refused;
        r->queueModal([&](QWidget* form) {
            auto* f = qobject_cast<frmImport*>(form);
            headwordChoices = f->cboHeadword->count();
            definitionChoices = f->lstDefinitions->count();
            columns = f->lblColumns->text();
            refused = previewRow(f, 1);
            QTest::mouseClick(f->cmdImport, Qt::LeftButton);
        });
        w->mnuVocImport->trigger();
        QCOMPARE(headwordChoices, 50);
        QCOMPARE(definitionChoices, 50);
        // The label says "more than 1000" and not the real number, as does the refusal of the row:
        // past that limit the exact count is not reported.
        QCOMPARE(columns, QStringLiteral("Only the first 50 of more than 1000 columns are offered."));
        QCOMPARE(refused, (QStringList{"a", "a", "Refused: the row has more than 1000 fields"}));
        QCOMPARE(r->msgBoxes().size(), 2);
        QCOMPARE(r->msgBoxes()[0].prompt, QStringLiteral("2 new entries will be added.\r1 row is refused:\r"
                                                         "Line 2: the row has more than 1000 fields\rImport now?"));
        // Hund comes first although Katze is first in the file: the sheet sorts by headword.
        // Nothing of the refused row was stored, not even its first fields.
        QCOMPARE(sheetHeadwords(w.get()), (QStringList{"Hund: dog", "Katze: cat"}));
        QVERIFY(r->unexpected().isEmpty());
    }

    // A flash-card notes export: the preview reads its directives (tab, HTML,
    // column names), offers "Fields hold HTML" ticked, and shows the text only.
    void flashCardExport()
    {
        const QString vocab = testutil::makeVocabulary(dir, QStringLiteral("cards.mdb"));
        // The three directive lines are no entries, so the preview's row 0 is the file's fourth
        // line. The names in the columns directive are themselves parted by tabs.
        const QString file = testutil::writeFile(dir, QStringLiteral("notes.txt"),
            "#separator:tab\n#html:true\n#columns:Front\tBack\tTags\n"
            "<b>der Hund</b>\tthe dog\tanimals\n"
            "die&nbsp;Katze\tthe cat<br>puss\tanimals\n");
        ResponderGuard r;
        testutil::Window w = testutil::openShown(vocab);
        r->queueFile(file);
        r->queueMsgBox(vbOK);
        r->queueMsgBox(vbOK);
        QString separator, headword;
        // Both flags start opposite to the expected result, so a lambda that never ran could not
        // pass.
        bool html = false, header = true;
        QStringList rows;
        r->queueModal([&](QWidget* form) {
            auto* f = qobject_cast<frmImport*>(form);
            separator = f->cboSeparator->currentData().toString();
            html = f->chkHtml->isVisible() && f->chkHtml->isChecked();
            header = f->chkHeader->isChecked();
            headword = f->cboHeadword->currentText();
            rows << previewRow(f, 0).join(QLatin1Char('/')) << previewRow(f, 1).join(QLatin1Char('/'));
            QTest::mouseClick(f->cmdImport, Qt::LeftButton);
        });
        w->mnuVocImport->trigger();
        QCOMPARE(separator, QStringLiteral("\t"));
        QVERIFY(html);
        // The column names came from the directive, so there is no header row; ticking the box
        // would lose the entry for der Hund.
        QVERIFY(!header);
        QCOMPARE(headword, QStringLiteral("1: Front"));
        // The bold tags are dropped, the entity becomes a space, and the line break parts the
        // field into two definitions, which the preview joins with a bar. The empty end of each
        // string is the third cell: neither row is refused.
        QCOMPARE(rows, (QStringList{"der Hund/the dog/", "die Katze/the cat | puss/"}));
        // "the cat" and "puss" are stored as two definitions, hence two records for die Katze. The
        // Tags column is not among the definitions.
        QCOMPARE(sheetHeadwords(w.get()), (QStringList{"der Hund: the dog", "die Katze: the cat", "die Katze: puss"}));
        QVERIFY(r->unexpected().isEmpty());
    }

    // A header row in words of the list's own languages is ticked, and the
    // second of two columns holds the definitions.
    void headerRowRecognised()
    {
        const QString vocab = testutil::makeVocabulary(dir, QStringLiteral("hdr.mdb"));
        // The list is in UTF-8: C4 8D is č and C5 A1 is š, so the first line reads
        // čeština;angličtina. The literal is broken before the e because it would be read as part
        // of the hex escape.
        const QString file = testutil::writeFile(dir, QStringLiteral("cz.csv"),
            "\xC4\x8D" "e\xC5\xA1tina;angli\xC4\x8Dtina\npes;dog\nko\xC4\x8D" "ka;cat\n");
        ResponderGuard r;
        testutil::Window w = testutil::openShown(vocab);
        r->queueFile(file);
        bool header = false, secondTicked = false;
        QStringList first;
        r->queueModal([&](QWidget* form) {
            auto* f = qobject_cast<frmImport*>(form);
            header = f->chkHeader->isChecked();
            // The count is checked first: item() gives null past the end, and && stops before it
            // is used. The first column must be unticked, as it holds the headwords.
            secondTicked = f->lstDefinitions->count() == 2
                && f->lstDefinitions->item(1)->checkState() == Qt::Checked
                && f->lstDefinitions->item(0)->checkState() == Qt::Unchecked;
            first = previewRow(f, 0);
            f->reject();
        });
        w->mnuVocImport->trigger();
        QVERIFY(header);
        QVERIFY(secondTicked);
        QCOMPARE(first, (QStringList{"pes", "dog", ""}));
        QVERIFY(r->unexpected().isEmpty());
    }

    // Exports the mode "All" through the dialog and checks the suggested name, the column heads
    // and the order of the rows.
    void exportOneModeAsTsv()
    {
        // b is entered before a, so the order by ID differs from the alphabetical one and the two
        // cannot be confused. As a has two definitions, the file needs two definition columns.
        const QString vocab = testutil::makeVocabulary(dir, QStringLiteral("ex.mdb"), {
            {QStringLiteral("b"), {QStringLiteral("2")}}, {QStringLiteral("a"), {QStringLiteral("1"), QStringLiteral("one")}}});
        const QString out = dir.filePath(QStringLiteral("out.tsv"));
        ResponderGuard r;
        testutil::Window w = testutil::openShown(vocab);
        r->queueFile(out);
        r->queueModal([](QWidget* form) {
            auto* f = qobject_cast<frmExport*>(form);
            choose(f->cboEntries, QStringLiteral("All"));
            // The format is chosen by position; the suggested name ending in .tsv below confirms
            // that this was the tab-separated one.
            f->cboFormat->setCurrentIndex(1);
            QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        });
        w->mnuVocExport->trigger();
        QCOMPARE(r->fileDialogs().size(), 1);
        QVERIFY(r->fileDialogs()[0].save && r->fileDialogs()[0].overwritePrompt);
        QCOMPARE(r->fileDialogs()[0].fileName, QStringLiteral("ex - All.tsv"));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The last line ends in CR LF too, so the split leaves an empty part at the end. It is
        // skipped, which leaves the header and two entries.
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].startsWith(QLatin1String("Headword\tTested\t")));
        QVERIFY(lines[0].endsWith(QLatin1String("\tDefinition 1\tDefinition 2")));
        QVERIFY(lines[1].startsWith(QLatin1String("b\t0\t0\t-1\t")));   // the mode's order: by ID
        QVERIFY(lines[2].endsWith(QLatin1String("\t1\tone")));
        QVERIFY(r->unexpected().isEmpty());
    }

    // A mode whose rows never end, or far more of them than the file holds,
    // is refused with the query's error, and no file is written.
    void exportOfAFloodingModeIsRefused_data()
    {
        QTest::addColumn<QString>("view");
        // The counter c never ends, and each value finds a real headword: x = 1 gives ID 2, x = 2
        // gives ID 1, and so on. SQLite does not reorder a CROSS JOIN, so c stays the outer loop
        // and rows come out from the start.
        QTest::newRow("endless") << QStringLiteral(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
            "SELECT h.* FROM c CROSS JOIN Headwords AS h ON h.ID = 1 + c.x % 2");
        // This query does end, but fifteen uses of a table with two rows give 2^15 = 32768 rows
        // from a file that holds two headwords.
        QTest::newRow("far past the file's rows") << QStringLiteral(
            "SELECT h.* FROM Headwords AS h, Headwords, Headwords, Headwords, Headwords, Headwords, "
            "Headwords, Headwords, Headwords, Headwords, Headwords, Headwords, Headwords, Headwords, Headwords");
    }
    // Calls Export directly, without the window, so the engine's error reaches the catch below and
    // its number and text can be checked.
    void exportOfAFloodingModeIsRefused()
    {
        QFETCH(QString, view);
        const QString vocab = testutil::makeVocabulary(dir, QStringLiteral("flood.mdb"), {
            {QStringLiteral("a"), {QStringLiteral("1")}}, {QStringLiteral("b"), {QStringLiteral("2")}}});
        testutil::execSql(vocab, QStringLiteral("CREATE VIEW \"Flood\" AS %1;").arg(view));
        const QString out = dir.filePath(QStringLiteral("flood.csv"));
        auto conn = store::Connection::open(vocab);
        // Without a bound the export would never end: a watchdog interrupts
        // it, and SQLite's "interrupted" is not the query's own error.
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        std::thread watchdog([&] {
            std::unique_lock lock(m);
            // With a predicate, wait_for returns false only if done is still unset after 20
            // seconds. The predicate also covers an export that finishes before the thread starts
            // to wait, when the notification finds nobody waiting.
            if (!cv.wait_for(lock, std::chrono::seconds(20), [&] { return done; }))
                sqlite3_interrupt(conn->handle());
        });
        QString error, refused;
        int number = 0;
        try {
            transfer::Export(conn, QStringLiteral("Flood"), transfer::Format::Csv, out, QStringLiteral("flood"),
                             [](qint64, qint64) { return true; }, error);
        } catch (const store::EngineError& e) {
            number = e.number;
            refused = e.description;
        }
        {
            // The flag is set under the mutex the watchdog waits with, and the block ends before
            // notify_all, so the woken thread can take the lock at once.
            std::lock_guard lock(m);
            done = true;
        }
        cv.notify_all();
        // The join comes before the checks, since a failed QCOMPARE returns, and destroying a
        // thread that is still joinable ends the program. It also means that the watchdog is
        // finished with the connection's handle before the connection goes away.
        watchdog.join();
        QCOMPARE(number, 9);
        // The description must name the mode, which tells the query's own refusal from an
        // interruption by the watchdog.
        QVERIFY2(refused.contains(QLatin1String("\"Flood\"")), qPrintable(refused));
        QVERIFY(!QFile::exists(out));
    }

    // A CSV export guards a cell a spreadsheet would run, unless the user
    // turns the guard off.
    void exportGuardsFormulasByDefault()
    {
        const QString vocab = testutil::makeVocabulary(dir, QStringLiteral("calc.mdb"), {
            {QStringLiteral("=1+1"), {QStringLiteral("two")}}});
        ResponderGuard r;
        testutil::Window w = testutil::openShown(vocab);
        QStringList firstCells;
        // The guarded round comes first and leaves the box alone; the second turns it off. Each
        // round writes its own file, and both expect the box to open ticked and enabled.
        for (bool guard : {true, false}) {
            const QString out = dir.filePath(guard ? QStringLiteral("calc1.csv") : QStringLiteral("calc2.csv"));
            r->queueFile(out);
            bool ticked = false;
            r->queueModal([&](QWidget* form) {
                auto* f = qobject_cast<frmExport*>(form);
                ticked = f->chkFormulas->isChecked() && f->chkFormulas->isEnabled();
                if (!guard)
                    QTest::keyClick(f->chkFormulas, Qt::Key_Space);
                QTest::mouseClick(f->cmdOK, Qt::LeftButton);
            });
            w->mnuVocExport->trigger();
            QVERIFY(ticked);
            QFile f(out);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Takes the first cell of the first entry, which is the second line. Cutting at the
            // first comma is enough because this headword has none. If the line were missing,
            // value(1) would give an empty string and the comparison would fail.
            firstCells << QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n")).value(1).section(QLatin1Char(','), 0, 0);
        }
        // The guard puts an apostrophe before the equals sign and the cell in quotes; without it
        // the headword is written just as it is stored.
        QCOMPARE(firstCells, (QStringList{"\"'=1+1\"", "=1+1"}));
        QVERIFY(r->unexpected().isEmpty());
    }

    // The text export reads both tables in their stored order and puts the
    // sheet's order together itself; it must give the very bytes of the
    // ordered join. A fixture with ties (the same headword twice, headwords
    // that differ in case or accents only), definitions added out of the
    // sheet's order, and files another program changed: without the sort
    // indexes, with IDs too sparse for its arrays (the join then), with a
    // definition whose headword is gone or whose key is stale, with no
    // definitions at all.
    void sheetOrderExport_data()
    {
        // Each row holds SQL that is run on the finished fixture; an empty string leaves the file
        // as it was made.
        QTest::addColumn<QString>("change");
        QTest::newRow("as the program keeps it") << QString();
        QTest::newRow("no sort index on Definitions") << QStringLiteral("DROP INDEX DefinitionsBySort;");
        QTest::newRow("no indexes") << QStringLiteral(
            "DROP INDEX DefinitionsBySort; DROP INDEX DefinitionsByID; DROP INDEX HeadwordsBySort;");
        // One very high DefID stretches the range of IDs far beyond the number of definitions,
        // which is what makes arrays indexed by ID too costly.
        QTest::newRow("sparse DefIDs") << QStringLiteral("UPDATE Definitions SET DefID = 90000000 WHERE DefID = 3;");
        // The triggers go first, so that a definition can be added for ID 99, which no headword
        // has, and the key of DefID 2 can be set to a value that does not belong to its headword.
        QTest::newRow("a lost headword and a stale key") << QStringLiteral(
            "DROP TRIGGER DefinitionsNeedHeadword; DROP TRIGGER DefinitionsSortOnUpdate;"
            "INSERT INTO Definitions (ID, Definition, HeadwordSort) VALUES (99, 'lost', 'dum' || char(1) || 'dum');"
            "UPDATE Definitions SET HeadwordSort = 'zz' WHERE DefID = 2;");
        QTest::newRow("a text ID") << QStringLiteral(
            "DROP TRIGGER DefinitionsNeedHeadword;"
            "INSERT INTO Definitions (ID, Definition, HeadwordSort) VALUES ('x', 'stray', 'dum' || char(1) || 'dum');");
        QTest::newRow("no definitions") << QStringLiteral("DELETE FROM Definitions;");
    }

    void sheetOrderExport()
    {
        QFETCH(QString, change);
        // Counts the data rows, so each gets its own vocabulary and export files: ties1.mdb,
        // ties2.mdb and so on.
        static int n = 0;
        // The headwords get their IDs in this order, from Dum = 1 to ábc = 8; the statements and
        // checks below rely on that. The entry "alone" has no definitions and is expected to be
        // missing from the export.
        const QString vocab = testutil::makeVocabulary(dir, QStringLiteral("ties%1.mdb").arg(++n), {
            {QStringLiteral("Dum"), {QStringLiteral("house"), QStringLiteral("home")}},
            {QStringLiteral("dunaj"), {QStringLiteral("river")}},
            {QStringLiteral("dům"), {QStringLiteral("building")}},
            {QStringLiteral("Dum"), {QStringLiteral("=again"), QStringLiteral("a, \"quoted\" one")}},
            {QStringLiteral("DUM"), {QStringLiteral("loud")}},
            {QStringLiteral("alone"), {}},
            {QStringLiteral("Dům"), {QStringLiteral("capital"), QString(100, QChar(0x17e))}},
            {QStringLiteral("ábc"), {QStringLiteral("first")}}});
        // These definitions belong to the first, third and eighth headword but are stored after
        // all the others, so the stored order of the table is not the sheet's order. The update
        // gives the second Dum, ID 4, results that tell it from the first.
        testutil::execSql(vocab, QStringLiteral(
            "INSERT INTO Definitions (ID, Definition) VALUES (1, 'added later'), (3, 'later too'), (8, 'last');"
            "UPDATE Headwords SET Tested = 3, Correct = 2, LastOK = 1, Streak = 2 WHERE ID = 4;"));
        if (!change.isEmpty())
            testutil::execSql(vocab, change);
        auto conn = store::Connection::open(vocab, true);
        for (const Format format : {Format::Csv, Format::Tsv}) {
            // Both arrays are indexed by the value of SheetRead, so Stored and Join must stay 0
            // and 1.
            QByteArray bytes[2];
            qint64 written[2];
            for (const SheetRead read : {SheetRead::Stored, SheetRead::Join}) {
                const QString out = dir.filePath(QStringLiteral("ties%1-%2.txt").arg(n).arg(int(read)));
                QString error;
                // The empty mode name asks for the sheet's own order. Apart from the file name,
                // the two calls differ only in the way of reading, so a difference in the bytes
                // comes from there.
                written[int(read)] = Export(conn, QString(), format, out, QString(), {}, error, true, read);
                QVERIFY2(error.isEmpty(), qPrintable(error));
                QFile f(out);
                QVERIFY(f.open(QIODevice::ReadOnly));
                bytes[int(read)] = f.readAll();
            }
            QCOMPARE(written[0], written[1]);
            QCOMPARE(bytes[int(SheetRead::Stored)], bytes[int(SheetRead::Join)]);
            if (change.isEmpty() && format == Format::Csv) {
                // The ties by ID, the accents after, each entry's definitions
                // in the order they were added.
                const QList<QByteArray> lines = bytes[0].split('\n');
                // The header, seven entries and the empty part after the last line feed make nine.
                // Eight headwords were put in; "alone" is the one left out.
                QCOMPARE(lines.size(), 9);
                QVERIFY(lines[1].startsWith("\xc3\xa1""bc,"));
                // Three definitions are the most an entry has here, so there are three definition
                // columns, and this entry fills them. The CR is still there because the split was
                // at LF only.
                QVERIFY(lines[2].startsWith("Dum,") && lines[2].endsWith(",house,home,added later\r"));
                // This is the entry with ID 4: 3, 2 and 1 are its Tested, Correct and LastOK, and
                // the 2 before the definitions is its Streak. Inner quotes are doubled, and the
                // last comma stands for the empty third definition.
                QVERIFY(lines[3].startsWith("Dum,3,2,1,") && lines[3].endsWith(",2,\"'=again\",\"a, \"\"quoted\"\" one\",\r"));
                QVERIFY(lines[4].startsWith("DUM,"));
                QVERIFY(lines[5].startsWith("d\xc5\xafm,") && lines[5].endsWith(",building,later too,\r"));
                QVERIFY(lines[6].startsWith("D\xc5\xafm,"));
                QVERIFY(lines[7].startsWith("dunaj,"));
            }
        }
        // Read a few definitions at a time, an entry's definitions fall in
        // two parts; the entries are still the join's.
        for (const qint64 partRows : {1, 2, 3}) {
            // A null result means that the stored order cannot be used for this file. That does
            // not depend on the part size, so the loop ends instead of trying the next one.
            auto stored = SheetOrderWalk::open(conn, true, partRows);
            if (!stored)
                break;   // this file is read by the join
            EntryWalk join(conn, QString(), SheetRead::Join);
            Utf8Entry a, b;
            int entries = 0;
            for (;;) {
                const bool more = stored->next(a);
                // Both walks move in step and must end together; comparing the two results first
                // catches one that gives an entry more or less.
                QCOMPARE(more, join.next(b));
                if (!more)
                    break;
                ++entries;
                QCOMPARE(a.headword, b.headword);
                QCOMPARE(a.lastTestedOn + a.tested + a.streak, b.lastTestedOn + b.tested + b.streak);
                // Only the first count elements belong to the current entry. The same two objects
                // are filled again on each turn, so what lies beyond count is not compared.
                QCOMPARE(std::vector<std::string>(a.definitions.begin(), a.definitions.begin() + a.count),
                         std::vector<std::string>(b.definitions.begin(), b.definitions.begin() + b.count));
            }
            // Entries without definitions are left out, so once all definitions are deleted both
            // walks must end at once. For the other files at least one entry is required, so the
            // comparison cannot pass on nothing.
            QCOMPARE(entries > 0, !change.startsWith(QLatin1String("DELETE")));
        }
    }

    // Choosing the open vocabulary's own name in the save dialog (and
    // confirming the replace) would put a CSV or PDF where the vocabulary
    // was, while the connection goes on writing into the unlinked file:
    // everything would be gone at the next start. Both are refused.
    void savingOverTheOpenVocabularyIsRefused_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("export") << false;
        QTest::newRow("pdf") << true;
    }
    void savingOverTheOpenVocabularyIsRefused()
    {
        QFETCH(bool, pdf);
        const QString vocab = testutil::makeVocabulary(dir, QStringLiteral("self.mdb"), {
            {QStringLiteral("dům"), {QStringLiteral("house")}}});
        // The bytes are read before the window opens the file and compared at the end, which shows
        // that neither the refusal nor the open window changed the vocabulary.
        QFile before(vocab);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        ResponderGuard r;
        testutil::Window w = testutil::openShown(vocab);
        r->queueFile(vocab);
        r->queueMsgBox(vbOK);
        r->queueModal([pdf](QWidget* form) {
            if (pdf) {
                auto* f = qobject_cast<frmPrint*>(form);
                // Saving is refused with a message box and the preview stays open, so it is
                // rejected by hand to let the trigger return. The export form in the other branch
                // needs the same.
                f->mnuSavePdf->trigger();
                f->reject();
            } else {
                QTest::mouseClick(qobject_cast<frmExport*>(form)->cmdOK, Qt::LeftButton);
                qobject_cast<QDialog*>(form)->reject();
            }
        });
        (pdf ? w->mnuVocPrint : w->mnuVocExport)->trigger();
        // Exactly one box: the refusal comes without a further question or a report of success.
        QCOMPARE(r->msgBoxes().size(), 1);
        QCOMPARE(r->msgBoxes()[0].prompt,
                 QStringLiteral("%1 is the open vocabulary. Save to another file.").arg(vocab));
        QFile after(vocab);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QVERIFY(after.readAll() == bytes);
        QVERIFY(r->unexpected().isEmpty());
    }

    // Save as PDF and Print by keyboard: each has its access key, and Tab
    // goes from the entries to Save as PDF, then to Print.
    void printPreviewByKeyboard()
    {
        const QString vocab = testutil::makeVocabulary(dir, QStringLiteral("keys.mdb"), {
            {QStringLiteral("dům"), {QStringLiteral("house")}}});
        const QString pdf = dir.filePath(QStringLiteral("keys.pdf"));
        ResponderGuard r;
        testutil::Window w = testutil::openShown(vocab);
        r->queueFile(pdf);
        QStringList order;
        QList<QKeySequence> printKeys;
        r->queueModal([&](QWidget* form) {
            auto* f = qobject_cast<frmPrint*>(form);
            QVERIFY(f && f->actPrint);
            printKeys = f->actPrint->shortcuts();
            f->cboEntries->setFocus();
            // Focus arrives only once the window is active, which can take some turns of the event
            // loop, so the test waits before it sends the first Tab.
            QTRY_VERIFY(f->cboEntries->hasFocus());
            for (int i = 0; i < 2; ++i) {
                // Tab is sent to whichever widget has the focus at that moment, so the second
                // press starts where the first one led and the real tab order is followed.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* now = QApplication::focusWidget();
                order << (now ? now->accessibleName() : QString());
            }
            // Alt+D is the key of Save as PDF. It brings up the file dialog, which is answered
            // with the queued name, and the wait below lasts until the file is there.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
            QTRY_VERIFY(QFile::exists(pdf));
            f->reject();
        });
        w->mnuVocPrint->trigger();
        QCOMPARE(order, (QStringList{QStringLiteral("Save as PDF..."), QStringLiteral("Print")}));
        // Print's key is only looked up among the shortcuts and not pressed, so nothing is sent to
        // a printer.
        QVERIFY(printKeys.contains(QKeySequence(Qt::ALT | Qt::Key_P)));
        QCOMPARE(r->fileDialogs().size(), 1);
        QVERIFY(r->unexpected().isEmpty());
    }

    // The preview paints pages with the file's name and page numbers, and
    // saves the same pages as a PDF.
    void printPreviewAndPdf()
    {
        std::vector<testutil::Entry> many;
        // The number is padded to three digits, "Wort 000" to "Wort 149", so alphabetical and
        // numerical order agree. 150 entries with two definitions each are enough for at least
        // three pages.
        for (int i = 0; i < 150; ++i)
            many.push_back({QStringLiteral("Wort %1").arg(i, 3, 10, QLatin1Char('0')),
                            {QStringLiteral("word %1").arg(i), QStringLiteral("a rather longer second meaning")}});
        const QString vocab = testutil::makeVocabulary(dir, QStringLiteral("print.mdb"), many);
        const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
        ResponderGuard r;
        testutil::Window w = testutil::openShown(vocab);
        r->queueFile(pdf);
        int pages = 0;
        r->queueModal([&](QWidget* form) {
            auto* f = qobject_cast<frmPrint*>(form);
            // The number of pages may not be known as soon as the form shows, so the test waits
            // until there is more than one page before it notes the count to compare with the PDF.
            QTRY_VERIFY(f->pageCount() > 1);
            pages = f->pageCount();
            f->mnuSavePdf->trigger();
            f->reject();
        });
        w->mnuVocPrint->trigger();
        QVERIFY(pages >= 3);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // Counts the page objects in the PDF. "/Type /Page" alone would also match "/Type /Pages",
        // the node that groups them, so each pattern includes the character that may follow: a
        // line end, the closing brackets or a space.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page>>")
                     + bytes.count("/Type /Page "), pages);
        QVERIFY(r->unexpected().isEmpty());
    }
};

// Supplies main() with the application object that widgets need, and runs the private slots as
// tests; those ending in _data only feed the slot of the same name. The .moc file is included
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestTransfer)
#include "tst_transfer.moc"
