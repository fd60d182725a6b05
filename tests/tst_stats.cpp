// The statistics window: one row per Test-menu mode with its count, a mode
// that cannot be counted, its caption and place, and its counts outliving
// the vocabulary they were taken from.

#include "app/frmVocab.h"
#include "platform/Forms.h"
#include "platform/Responder.h"
#include "platform/Twips.h"
#include "settings/AppValues.h"
#include "store/Engine.h"
#include "drill/frmStats.h"
#include "testutil.h"

#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <optional>

using platform::FormsOf;

namespace {

// Three entries: one answered right today, one answered wrong long ago, one
// never tested; and modes of the learner's own: a limited one, an empty one
// and one whose table is gone.
const char* const FixtureSql = R"sql(
UPDATE Headwords SET Tested = 2, Correct = 2, LastOK = 1, LastTestedOn = date('now', 'localtime') WHERE ID = 1;
UPDATE Headwords SET Tested = 1, Correct = 0, LastOK = 0, LastTestedOn = '2026-01-02' WHERE ID = 2;
CREATE VIEW "Two Newest" AS SELECT * FROM Headwords ORDER BY ID DESC LIMIT 2;
CREATE VIEW "Nothing" AS SELECT * FROM Headwords WHERE 0 ORDER BY ID;
CREATE TABLE Scratch (ID INTEGER PRIMARY KEY);
CREATE VIEW "Broken" AS SELECT * FROM Scratch;
DROP TABLE Scratch;
)sql";

QStringList column(const QTreeWidget* list, int c)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out.append(list->topLevelItem(i)->text(c));
    return out;
}

QStringList menuModes(const frmVocab& w)
{
    QStringList out;
    for (const QAction* item : w.mnuTestMode)
        out.append(item->data().toString());
    return out;
}

// A mode's rows counted the slow, sure way: its whole query read to the end.
QString readToEnd(const QString& path, const QString& mode)
{
    store::DataSource source(QStringLiteral("TestWords"));
    source.setDatabaseName(path);
    source.setRecordSource(mode);
    try {
        source.Refresh();
        store::Recordset* rs = source.recordset();
        if (!rs->isEOF())
            rs->MoveLast();
        return QString::number(rs->RecordCount());
    } catch (const store::EngineError&) {
        return frmStats::NoCount();
    }
}

} // namespace

class tst_stats : public QObject {
    Q_OBJECT

    std::optional<QTemporaryDir> dir_;
    std::optional<platform::ResponderGuard> responder_;

    QString fixture()
    {
        const QString path = testutil::makeVocabulary(
            *dir_, QStringLiteral("words.mdb"),
            {{QStringLiteral("dům"), {QStringLiteral("house")}},
             {QStringLiteral("pes"), {QStringLiteral("dog")}},
             {QStringLiteral("kočka"), {QStringLiteral("cat"), QStringLiteral("puss")}}});
        testutil::execSql(path, QString::fromLatin1(FixtureSql));
        return path;
    }

    static frmStats* newest()
    {
        const QList<frmStats*> all = FormsOf<frmStats>();
        return all.isEmpty() ? nullptr : all.last();
    }

private Q_SLOTS:
    void init()
    {
        dir_.emplace();
        App() = AppValues();
        responder_.emplace();
    }

    void cleanup()
    {
        for (frmStats* f : FormsOf<frmStats>())
            delete f;
        const QStringList unexpected = platform::Responder::instance().unexpected();
        responder_.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'\n')));
    }

    void countsPerMode()
    {
        const QString path = fixture();
        testutil::Window w = testutil::openShown(path);
        w->mnuVocabStats->trigger();
        frmStats* f = newest();
        QVERIFY(f);
        QVERIFY(f->isVisible());
        QVERIFY(!f->isModal());

        const QStringList modes = menuModes(*w);
        QCOMPARE(column(f->TestModes, 0), modes);
        QStringList expected;
        for (const QString& mode : modes)
            expected.append(readToEnd(path, mode));
        QCOMPARE(column(f->TestModes, 1), expected);

        auto count = [f, &modes](const char* mode) {
            const int row = int(modes.indexOf(QString::fromLatin1(mode)));
            return row < 0 ? QStringLiteral("<not listed>") : f->TestModes->topLevelItem(row)->text(1);
        };
        QCOMPARE(count("All"), QStringLiteral("3"));          // entries, not definitions
        QCOMPARE(count("Never Tested"), QStringLiteral("1"));
        QCOMPARE(count("Two Newest"), QStringLiteral("2"));   // its LIMIT counts
        QCOMPARE(count("Nothing"), QStringLiteral("0"));

        // The mode that cannot run says why, and the others are still there.
        const int broken = int(modes.indexOf(QStringLiteral("Broken")));
        QVERIFY(broken >= 0);
        const QTreeWidgetItem* row = f->TestModes->topLevelItem(broken);
        QCOMPARE(row->text(1), frmStats::NoCount());
        QVERIFY2(row->toolTip(1).contains(QStringLiteral("Scratch")), qPrintable(row->toolTip(1)));
        QCOMPARE(row->toolTip(0), row->toolTip(1));
        QVERIFY(platform::Responder::instance().msgBoxes().isEmpty());
    }

    // A mode whose count would never end is given up after the engine's
    // budget, says why, and keeps the window from hanging.
    void modeOverBudget()
    {
        const QString path = fixture();
        testutil::execSql(path, QStringLiteral(
            "CREATE VIEW \"Forever\" AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
            "SELECT x AS ID, 'w' AS Headword FROM c;"));
        testutil::Window w = testutil::openShown(path);
        const int forever = int(menuModes(*w).indexOf(QStringLiteral("Forever")));
        QVERIFY(forever >= 0);
        w->mnuVocabStats->trigger();
        frmStats* f = newest();
        QVERIFY(f);
        const QTreeWidgetItem* row = f->TestModes->topLevelItem(forever);
        QCOMPARE(row->text(1), frmStats::NoCount());
        QVERIFY2(row->toolTip(1).contains(QStringLiteral("Forever")), qPrintable(row->toolTip(1)));
        QCOMPARE(f->TestModes->topLevelItem(0)->text(1), QStringLiteral("3"));
        QVERIFY(platform::Responder::instance().msgBoxes().isEmpty());
    }

    void captionPlaceAndColumns()
    {
        testutil::Window w = testutil::openShown(fixture());
        w->mnuVocabStats->trigger();
        frmStats* f = newest();
        QVERIFY(f);
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QCOMPARE(f->windowTitle(), QStringLiteral("words.mdb Stats"));
        QCOMPARE(f->frameGeometry().topLeft(), w->frameGeometry().topLeft() + platform::TwipsPoint(50, 250));
        QCOMPARE(f->height(), platform::TwipsToPx(2040));
        QVERIFY(f->width() >= platform::TwipsToPx(2145));
        const QHeaderView* header = f->TestModes->header();
        QCOMPARE(f->TestModes->headerItem()->text(0), QStringLiteral("Mode"));
        QCOMPARE(f->TestModes->headerItem()->text(1), QStringLiteral("Records"));
        // The written widths, or wider where a mode name or the heading needs it;
        // the list shows both columns whole and OK stays at the window's right.
        QVERIFY(header->sectionSize(0) >= platform::TwipsToPx(980));
        QVERIFY(header->sectionSize(1) >= platform::TwipsToPx(500));
        QVERIFY(header->sectionSize(0) >= static_cast<const QAbstractItemView*>(f->TestModes)->sizeHintForColumn(0));
        QVERIFY(header->sectionSize(1) >= header->sectionSizeHint(1));
        QVERIFY(header->sectionSize(0) + header->sectionSize(1) <= f->TestModes->viewport()->width());
        QCOMPARE(f->width() - f->cmdOK->geometry().right() - 1, platform::TwipsToPx(2145 - 1035 - 1095));
        QVERIFY(f->TestModes->topLevelItem(0)->textAlignment(1) & Qt::AlignRight);
        QVERIFY(f->TestModes->headerItem()->textAlignment(1) & Qt::AlignRight);
        // OK is the default button: Enter closes the window.
        QTest::keyClick(f->TestModes, Qt::Key_Return);
        QTRY_VERIFY(FormsOf<frmStats>().isEmpty());
    }

    // Counts are taken once: a window keeps them when the file changes or
    // closes, and each command opens a new window with the counts of its moment.
    void countsOfTheirMoment()
    {
        const QString path = fixture();
        testutil::Window w = testutil::openShown(path);
        w->mnuVocabStats->trigger();
        frmStats* first = newest();
        QVERIFY(first);
        const QStringList before = column(first->TestModes, 1);
        const int neverTested = int(menuModes(*w).indexOf(QStringLiteral("Never Tested")));
        QCOMPARE(before.at(neverTested), QStringLiteral("1"));

        testutil::execSql(path, QStringLiteral("UPDATE Headwords SET LastOK = 0, Tested = 1 WHERE ID = 3"));
        w->mnuVocabStats->trigger();
        frmStats* second = newest();
        QVERIFY(second != first);
        QCOMPARE(FormsOf<frmStats>().size(), 2);
        QCOMPARE(second->TestModes->topLevelItem(neverTested)->text(1), QStringLiteral("0"));

        w->mnuVocClose->trigger();
        QVERIFY(w->VocabPath.isEmpty());
        QCOMPARE(column(first->TestModes, 1), before);
        QVERIFY(first->isVisible());
        QCOMPARE(first->windowTitle(), QStringLiteral("words.mdb Stats"));
    }
};

QTEST_MAIN(tst_stats)
#include "tst_stats.moc"
