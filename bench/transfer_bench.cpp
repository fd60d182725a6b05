/*
 * Times how a large word list goes into a vocabulary and comes out again, and sets the import,
 * undo and export figures beside similar work done with plain SQLite statements. One generated CSV
 * list feeds an import through the main window, an import by the classes beneath it, and a check;
 * undo, redo, exports and a print preview are timed as well. The steps on the database at the
 * given path each build on what the one before left there, so their order matters. The window
 * import, its bare counterpart and the preview use databases of their own, made from the template
 * in a temporary directory.
 */
#include "bench/transfer_bench.h"
#include "bench/measure.h"

#include "app/UndoSteps.h"
#include "app/frmVocab.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "store/Engine.h"
#include "store/EntryChecks.h"
#include "transfer/Exporter.h"
#include "transfer/Importer.h"
#include "transfer/Printing.h"
#include "transfer/frmImport.h"

#include <QFile>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace bench {

namespace {

// Rows as a learner's list has them: a headword with diacritics, two
// definitions in one field, no statistics.
QString writeList(const QString& dir, int rows)
{
    // The name is fixed, so a second call for the same directory replaces the first list.
    const QString path = dir + QStringLiteral("/list.csv");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QByteArray chunk;
    for (int i = 0; i < rows; ++i) {
        // Row 7 reads "přínos7,gain 7; benefit 7": the comma parts the two fields, and the
        // semicolon parts the definitions within the second.
        chunk += QStringLiteral("přínos%1,gain %1; benefit %1\n").arg(i).toUtf8();
        // Rows are gathered to just over 1 MiB before a write; the last, shorter chunk goes out
        // after the loop.
        if (chunk.size() > (1 << 20)) {
            f.write(chunk);
            chunk.clear();
        }
    }
    f.write(chunk);
    return path;
}

// Splitting at the semicolon makes two definitions of each row's second field, so 100000 rows give
// 200000 definitions. The other settings stay at their defaults.
transfer::Mapping listMapping()
{
    transfer::Mapping m;
    m.split = QStringLiteral(";");
    return m;
}

// The import as the user makes it: the list chosen in the Import dialog of a
// main window on a new vocabulary, Return in the preview, both reports
// answered, until the preview is gone and the sheet refreshed.
Sample importThroughTheWindow(const QString& templatePath, const QString& dir, const QString& list,
                              QString& note)
{
    const QString vocab = dir + QStringLiteral("/window-import.mdb");
    QFile::remove(vocab);
    store::CompactDatabase(templatePath, vocab);
    // Declared before the window and so destroyed after it: the responder is still there while the
    // window closes.
    platform::ResponderGuard r;
    frmVocab w;
    w.Form_Load(QLatin1Char('"') + vocab + QLatin1Char('"'));
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) {
        note = QStringLiteral("the main window was not exposed");
        return {};
    }
    // The answers are queued before the menu action is triggered, because trigger() runs the whole
    // import before it returns and leaves no later chance to give them.
    r->queueFile(list);
    r->queueMsgBox(platform::vbOK);
    r->queueMsgBox(platform::vbOK);
    Clock::time_point t0;
    r->queueModal([&](QWidget* form) {
        // The clock starts as Return is about to be pressed, so the time to open the dialog and
        // load the preview is left out.
        t0 = Clock::now();
        QTest::keyClick(form, Qt::Key_Return);
    });
    w.mnuVocImport->trigger();
    const Sample s{msSince(t0), 1};
    const auto boxes = r->msgBoxes();
    // The second box holds the import's report. Its carriage returns become spaces so that the
    // note stays on one line; any count other than two is reported instead of the text.
    note = boxes.size() == 2 ? QString(boxes[1].prompt).replace(QLatin1Char('\r'), QLatin1Char(' '))
                             : QStringLiteral("the reports were not shown (%1 boxes)").arg(boxes.size());
    w.close();
    return s;
}

} // namespace

void runTransferBench(const QString& path, const QString& templatePath, Report& report)
{
    report.heading("import, export, print");
    QTemporaryDir dir;
    // The count also stands as a literal in the recursive SQL below (i < 99999, counted from 0)
    // and in the row titles as 100k. They must change together, or the two sides of a comparison
    // handle different amounts.
    constexpr int kRows = 100000;
    const QString list = writeList(dir.path(), kRows);

    // Bare: the same rows through plain statements, rolled back.
    Sample bare;
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        bare = once([&] {
            bareExec(db, "BEGIN");
            Bare head(db, "INSERT INTO Headwords (Headword) VALUES (?)");
            Bare def(db, "INSERT INTO Definitions (ID, Definition) VALUES (?, ?)");
            for (int i = 0; i < kRows; ++i) {
                head.text(1, QStringLiteral("přínos%1").arg(i)).step();
                // A stepped statement must be reset before it takes new values; SQLite refuses to
                // bind to it otherwise.
                sqlite3_reset(head.get());
                // Read before the definitions go in, since their own inserts move the last rowid
                // on.
                const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
                for (const QString& d : {QStringLiteral("gain %1").arg(i), QStringLiteral("benefit %1").arg(i)}) {
                    def.num(1, id).text(2, d).step();
                    sqlite3_reset(def.get());
                }
            }
            // Rolled back so that the timed import further down still meets these headwords as
            // new.
            bareExec(db, "ROLLBACK");
        });
        sqlite3_close_v2(db);
    }
    {
        QString note;
        const Sample window = importThroughTheWindow(templatePath, dir.path(), list, note);
        // Bare: the same rows as the import stores them into a new
        // vocabulary, made by SQLite itself: one INSERT ... SELECT a table,
        // keys given, the template's insert triggers and the non-unique
        // indexes set aside and made again, a 16 MB cache, committed.
        const QString copy = dir.path() + QStringLiteral("/bare-select.mdb");
        store::CompactDatabase(templatePath, copy);
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(copy).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const Sample bareSelect = once([&] {
            bareExec(db, "BEGIN");
            bareExec(db, "PRAGMA cache_size = -16384");
            bareExec(db, "DROP TRIGGER HeadwordsKeysOnInsert; DROP TRIGGER DefinitionsNeedHeadword; "
                         "DROP TRIGGER DefinitionsSortOnInsert");
            // The CREATE statements are saved before the drops, which remove them from the schema.
            // Rows without SQL are the indexes SQLite makes itself for UNIQUE and PRIMARY KEY;
            // those cannot be dropped.
            std::vector<std::string> indexes;
            {
                Bare list(db, "SELECT sql FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL "
                              "AND tbl_name IN ('Headwords', 'Definitions')");
                while (list.step())
                    indexes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0)));
            }
            // The names must cover every index saved above: running CREATE INDEX again for one
            // still in place would fail.
            bareExec(db, "DROP INDEX HeadwordsBySort; DROP INDEX HeadwordsByLastTested; DROP INDEX HeadwordsByWeakness; "
                         "DROP INDEX DefinitionsByID; DROP INDEX DefinitionsBySort");
            // With the triggers gone the derived columns are written out here. For i = 7 the ID is
            // 8, the key is přínos7, and the sort text is prinos7, then character 1, then přínos7.
            // In byte order character 1 comes before any digit, so přínos1 sorts ahead of
            // přínos10.
            bareExec(db, "WITH RECURSIVE c(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM c WHERE i < 99999) "
                         "INSERT INTO Headwords (ID, Headword, HeadwordKey, HeadwordSort, LastTestedOn) "
                         "SELECT i + 1, 'přínos' || i, 'přínos' || i, 'prinos' || i || char(1) || 'přínos' || i, "
                         "date('now', 'localtime') FROM c");
            // Each headword gets two rows: i = 7 gives DefID 15 "gain 7" and DefID 16 "benefit 7",
            // both with ID 8. The ORDER BY puts them in with rising DefID.
            bareExec(db, "WITH RECURSIVE c(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM c WHERE i < 99999) "
                         "INSERT INTO Definitions (DefID, ID, Definition, HeadwordSort) "
                         "SELECT 2 * i + k + 1, i + 1, iif(k = 0, 'gain ', 'benefit ') || i, "
                         "'prinos' || i || char(1) || 'přínos' || i FROM c, (SELECT 0 AS k UNION ALL SELECT 1) "
                         "ORDER BY i, k");
            // Built once over the full tables, within the timed transaction, instead of being kept
            // up row by row.
            for (const std::string& sql : indexes)
                bareExec(db, sql.c_str());
            bareExec(db, "COMMIT");
        });
        sqlite3_close_v2(db);
        report.row(QStringLiteral("import 100k rows through the Import window into a new vocabulary "
                                  "(Return to stored, windows gone)"), window, bareSelect, {{Goal::AtMostMs, 1000}});
        report.note(note);
    }

    // Kept outside the lambda because the undo part needs the IDs of what was written.
    transfer::Summary sum;
    const Sample imported = once([&] {
        // Opened inside the timed call, so the cost of opening counts towards the figure.
        auto conn = store::Connection::open(path);
        transfer::DelimitedReader rows(list, transfer::Encoding::Utf8, QLatin1Char(','));
        sum = transfer::Importer(conn, listMapping(), transfer::Existing::Merge, transfer::TooLong::Truncate)
                  .import(rows, {});
    });
    report.row(QStringLiteral("import 100k rows (200k definitions)"), imported, bare,
               {{Goal::AtMostMs, 3000}});
    report.note(QStringLiteral("%1 entries added, %2 existing, %3 refused").arg(sum.added).arg(sum.existing).arg(sum.refused));

    // Undo and redo of that import, as the main window's history runs them.
    {
        auto conn = store::Connection::open(path);
        std::unique_ptr<ImportStep> step;
        const Sample kept = once([&] {
            // As the main window keeps it: the checks the import made, or
            // where it made none, read.
            step = std::make_unique<ImportStep>(
                conn, QStringLiteral("list.csv"),
                sum.written.checks ? std::move(*sum.written.checks)
                                   : store::ReadChecks(conn, sum.written.entryIds, sum.written.mergedDefinitionIds));
            // Moving out of the optional leaves it engaged with a moved-from value; reset() makes
            // it plainly empty.
            sum.written.checks.reset();
        });
        // Left untimed, so that the redo measured below is the one that follows a real undo.
        step->redo();   // the step is done already: push() calls redo() once for nothing
        Sample bareDelete;
        {
            sqlite3* db = nullptr;
            sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            // Runs while the imported rows are still there, and is rolled back so that the undo
            // finds them too.
            bareDelete = once([&] {
                bareExec(db, "BEGIN");
                Bare del(db, "DELETE FROM Headwords WHERE ID = ?");
                for (qint64 id : sum.written.entryIds) {
                    del.num(1, id).step();
                    sqlite3_reset(del.get());
                }
                bareExec(db, "ROLLBACK");
            });
            sqlite3_close_v2(db);
        }
        const Sample undone = once([&] { step->undo(); });
        // Read between the two calls, because the same step reports the redo's outcome afterwards.
        const bool undoDone = step->outcome() == VocabStep::Outcome::Done;
        report.row(QStringLiteral("undo of that import (checked, kept for redo)"), undone, bareDelete,
                   {{Goal::AtMostMs, 2000}});
        const Sample redone = once([&] { step->redo(); });
        report.single(QStringLiteral("redo of it"), redone);
        report.single(QStringLiteral("keeping the step after the import (its rows' checks)"), kept);
        const bool redoDone = step->outcome() == VocabStep::Outcome::Done;
        report.note(QStringLiteral("%1 entries and %2 merged definitions; undo %3, redo %4")
                        .arg(sum.written.entryIds.size())
                        .arg(sum.written.mergedDefinitionIds.size())
                        .arg(undoDone ? QStringLiteral("done") : QStringLiteral("NOT DONE"),
                             redoDone ? QStringLiteral("done") : QStringLiteral("NOT DONE")));
    }

    // Relies on the redo above having put the rows back; after a bare undo they would count as
    // new.
    const Sample checked = once([&] {
        auto conn = store::Connection::open(path);
        transfer::DelimitedReader rows(list, transfer::Encoding::Utf8, QLatin1Char(','));
        transfer::Importer(conn, listMapping(), transfer::Existing::Merge, transfer::TooLong::Truncate).check(rows, {});
    });
    report.single(QStringLiteral("check of the same file (all existing now)"), checked);

    // Three runs each, alternated, so the machine's load falls on both ways
    // alike; beside each its statements stepped bare.
    std::vector<double> storedRuns, joinRuns, storedBare, joinBare;
    for (int run = 0; run < 3; ++run) {
        for (const auto read : {transfer::SheetRead::Stored, transfer::SheetRead::Join}) {
            const Sample s = once([&] {
                auto conn = store::Connection::open(path, true);
                QString error;
                // Each way has its own output file, since both are compared once the runs are
                // over.
                transfer::Export(conn, QString(), transfer::Format::Csv,
                                 dir.path() + (read == transfer::SheetRead::Stored ? QStringLiteral("/out.csv")
                                                                                  : QStringLiteral("/out-join.csv")),
                                 QStringLiteral("bench"), {}, error, true, read);
            });
            (read == transfer::SheetRead::Stored ? storedRuns : joinRuns).push_back(s.ms);
        }
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        // The stored way reads the order, the headwords and the definitions separately. One
        // transaction holds the three reads to the same state of the database; the join below is a
        // single statement and needs none.
        storedBare.push_back(once([&] {
            bareExec(db, "BEGIN");
            Bare(db, "SELECT ID, DefID FROM Definitions ORDER BY HeadwordSort, ID, DefID").drain();
            Bare(db, "SELECT ID, Headword, Tested, Correct, LastOK, LastTestedOn, Streak FROM Headwords").drain();
            Bare(db, "SELECT DefID, Definition FROM Definitions").drain();
            bareExec(db, "COMMIT");
        }).ms);
        joinBare.push_back(once([&] {
            Bare(db, "SELECT h.ID, h.Headword, h.Tested, h.Correct, h.LastOK, h.LastTestedOn, h.Streak, d.Definition "
                     "FROM Definitions AS d JOIN Headwords AS h ON h.ID = d.ID ORDER BY d.HeadwordSort, d.ID, d.DefID")
                .drain();
        }).ms);
        sqlite3_close_v2(db);
    }
    report.row(QStringLiteral("export the whole vocabulary to CSV"), sampleOf(storedRuns), sampleOf(storedBare),
               {{Goal::AtMostMs, 1500}});
    report.row(QStringLiteral("the same export by the ordered join"), sampleOf(joinRuns), sampleOf(joinBare));
    {
        QFile a(dir.path() + QStringLiteral("/out.csv")), b(dir.path() + QStringLiteral("/out-join.csv"));
        // A megabyte at a time, so the comparison adds nothing to the
        // window's peak memory.
        bool same = a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.size() == b.size();
        // Equal sizes were checked first, so reaching the end of one file means the end of both.
        // The loop stops at the first differing block; a file that would not open also ends in the
        // "different" note.
        while (same && !a.atEnd())
            same = a.read(1 << 20) == b.read(1 << 20);
        report.note(same ? QStringLiteral("both ways wrote the same bytes (%1 MB)").arg(double(a.size()) / 1e6, 0, 'f', 1)
                         : QStringLiteral("THE TWO WAYS WROTE DIFFERENT FILES"));
    }

    // Print preview of 10k entries, in a vocabulary of that size.
    const QString small = dir.path() + QStringLiteral("/small.mdb");
    store::CompactDatabase(templatePath, small);
    {
        auto conn = store::Connection::open(small);
        const QString tenK = dir.path() + QStringLiteral("/10k.csv");
        // writeList() writes over the 100k list, and the rename then takes that name away.
        // Whatever needs the large list has to run before this point.
        QFile::rename(writeList(dir.path(), 10000), tenK);
        transfer::DelimitedReader rows(tenK, transfer::Encoding::Utf8, QLatin1Char(','));
        transfer::Importer(conn, listMapping(), transfer::Existing::Merge, transfer::TooLong::Truncate).import(rows, {});
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPrintPreviewWidget preview(&printer);
    int pages = 0;
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter* p) {
        auto conn = store::Connection::open(small, true);
        // Assigned, not added up, so the count is that of the latest painting however often the
        // preview asks for one.
        pages = transfer::PaintLines(p, transfer::PrintLines(conn, QString()), QStringLiteral("small.mdb"));
    });
    preview.show();
    // The signal is handled within updatePreview(), so the time covers opening the database,
    // reading the lines and painting the pages.
    const Sample previewed = once([&] { preview.updatePreview(); });
    report.single(QStringLiteral("print preview of 10k entries"), previewed, {{Goal::AtMostMs, 2000}});
    report.note(QStringLiteral("%1 pages").arg(pages));
}

} // namespace bench
