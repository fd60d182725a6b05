// Every window as a screen reader meets it: each window opened the way a user
// opens it (every command of the main window's menus, a whole test run), and
// every control it lets the keyboard reach read through its accessible
// interface, as AT-SPI hands it to a screen reader.

#include "app/SheetAccessible.h"
#include "app/frmVocab.h"
#include "drill/frmResult.h"
#include "drill/frmTest.h"
#include "platform/Forms.h"
#include "platform/Responder.h"
#include "platform/WhatsThis.h"
#include "testutil.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

using namespace platform;
using testutil::Entry;

namespace {

const std::vector<Entry> ThreeEntries = {
    {QStringLiteral("dům"), {QStringLiteral("house"), QStringLiteral("home")}},
    {QStringLiteral("pes"), {QStringLiteral("dog")}},
    {QStringLiteral("strom"), {QStringLiteral("tree")}},
};

QString describe(const QWidget* w)
{
    return QStringLiteral("%1/%2 (%3)")
        .arg(w->window()->objectName(), w->objectName().isEmpty() ? QStringLiteral("-") : w->objectName(),
             QLatin1String(w->metaObject()->className()));
}

// The header texts of the columns a view hides; none may reach its table interface.
QSet<QString> hiddenHeaders(const QAbstractItemView* view, int* shown)
{
    QSet<QString> hidden;
    *shown = 0;
    const QAbstractItemModel* m = view->model();
    if (!m)
        return hidden;
    for (int c = 0; c < m->columnCount(); ++c) {
        bool isHidden = false;
        if (auto* t = qobject_cast<const QTableView*>(view))
            isHidden = t->isColumnHidden(c);
        else if (auto* t = qobject_cast<const QTreeView*>(view))
            isHidden = t->isColumnHidden(c);
        if (isHidden)
            hidden.insert(m->headerData(c, Qt::Horizontal).toString());
        else
            ++*shown;
    }
    return hidden;
}

// What a screen reader would miss in one window as it is shown now.
QStringList problemsOf(QWidget* window)
{
    QStringList out;
    QAccessibleInterface* wi = QAccessible::queryAccessibleInterface(window);
    if (!wi)
        return {window->objectName() + QStringLiteral(": no accessible interface")};
    if (wi->role() != QAccessible::Dialog && wi->role() != QAccessible::Window)
        out << QStringLiteral("%1: window role %2").arg(window->objectName()).arg(int(wi->role()));
    if (wi->text(QAccessible::Name).isEmpty())
        out << window->objectName() + QStringLiteral(": window without a name");

    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A widget with a focus proxy never holds the focus itself.
        if (w->window() != window || !w->isVisible() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a) {
            out << describe(w) + QStringLiteral(": no accessible interface");
            continue;
        }
        if (a->text(QAccessible::Name).trimmed().isEmpty())
            out << describe(w) + QStringLiteral(": no name");
        if (a->role() == QAccessible::Client || a->role() == QAccessible::NoRole)
            out << describe(w) + QStringLiteral(": role %1").arg(int(a->role()));
        if (WhatsThisHelpID(w) > 0 && a->text(QAccessible::Description).isEmpty())
            out << describe(w) + QStringLiteral(": What's This has a topic, the description is empty");
        auto* view = qobject_cast<QAbstractItemView*>(w);
        if (QAccessibleTableInterface* table = a->tableInterface(); table && view) {
            int shown = 0;
            const QSet<QString> hidden = hiddenHeaders(view, &shown);
            if (table->columnCount() != shown)
                out << describe(w) + QStringLiteral(": %1 columns, %2 shown").arg(table->columnCount()).arg(shown);
            for (int c = 0; c < table->columnCount(); ++c)
                if (hidden.contains(table->columnDescription(c)))
                    out << describe(w) + QStringLiteral(": hidden column ") + table->columnDescription(c);
        }
    }
    return out;
}

// The window on every page of its tab bars, as a user who goes through the tabs.
QStringList walk(QWidget* window)
{
    QStringList out = problemsOf(window);
    for (QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (!bar->isVisible())
            continue;
        const int was = bar->currentIndex();
        for (int i = 0; i < bar->count(); ++i) {
            if (i == was || !bar->isTabEnabled(i))
                continue;
            bar->setCurrentIndex(i);
            QCoreApplication::processEvents();
            out << problemsOf(window);
        }
        bar->setCurrentIndex(was);
    }
    out.removeDuplicates();
    return out;
}

void closeWindow(QWidget* w)
{
    if (auto* d = qobject_cast<QDialog*>(w))
        d->reject();
    else
        w->close();
}

QSet<QWidget*> shownWindows()
{
    QSet<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            out.insert(w);
    return out;
}

} // namespace

class tst_access : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void mainWindow();
    void everyCommandsWindow();
    void testRun();
    void dataSheetTable();

private:
    QTemporaryDir dir_;
};

void tst_access::init()
{
    // Qt answers without an assistive technology attached; the windows must
    // be as a screen reader would find them all the same.
    QAccessible::setActive(true);
}

// The main window without a vocabulary and with one.
void tst_access::mainWindow()
{
    testutil::clearSettings();
    testutil::Window none = testutil::loadWindow();
    none->show();
    QVERIFY(QTest::qWaitForWindowExposed(none.get()));
    QVERIFY2(walk(none.get()).isEmpty(), qPrintable(walk(none.get()).join(u'\n')));
    none.reset();

    const QString path = testutil::makeVocabulary(dir_, QStringLiteral("main.mdb"), ThreeEntries);
    testutil::Window w = testutil::openShown(path);
    QVERIFY2(walk(w.get()).isEmpty(), qPrintable(walk(w.get()).join(u'\n')));
}

// Each command of the menus that opens a window, modal or not: that window
// and whatever it opens are walked, then closed.
void tst_access::everyCommandsWindow()
{
    const QString path = testutil::makeVocabulary(dir_, QStringLiteral("commands.mdb"), ThreeEntries);
    const QString list = testutil::writeFile(dir_, QStringLiteral("list.csv"), "Headword,Definition\nkočka,cat\n");
    ResponderGuard r;
    testutil::Window w = testutil::openShown(path);

    // Commands that open no window, or end the session, or are walked elsewhere.
    const QStringList skipped{QStringLiteral("mnuVocNew"),      QStringLiteral("mnuVocOpen"),
                              QStringLiteral("mnuVocClose"),    QStringLiteral("mnuVocExit"),
                              QStringLiteral("mnuVocabRecent"), QStringLiteral("mnuTestMode"),
                              QStringLiteral("mnuViewToolbar"), QStringLiteral("mnuViewRefresh"),
                              QStringLiteral("mnuEntryUndo"),   QStringLiteral("mnuEntryRedo"),
                              QStringLiteral("mnuSep")};
    QStringList walked;
    QStringList problems;
    for (QAction* menu : w->menuBar()->actions()) {
        if (!menu->menu() || !menu->isVisible())
            continue;
        for (QAction* a : menu->menu()->actions()) {
            const QString name = a->objectName();
            if (a->isSeparator() || !a->isVisible() || !a->isEnabled() || name.isEmpty()
                || std::any_of(skipped.begin(), skipped.end(), [&](const QString& s) { return name.startsWith(s); }))
                continue;
            r->clear();
            r->queueFile(list);
            // A modal window, and one more it may open over itself.
            for (int i = 0; i < 2; ++i)
                r->queueModal([&](QWidget* m) {
                    walked << name + QLatin1Char(':') + m->objectName();
                    problems << walk(m);
                    closeWindow(m);
                });
            const QSet<QWidget*> before = shownWindows();
            a->trigger();
            QCoreApplication::processEvents();
            for (QWidget* shown : shownWindows() - before) {
                walked << name + QLatin1Char(':') + shown->objectName();
                problems << walk(shown);
                closeWindow(shown);
            }
        }
    }
    r->clear();
    // The windows the written menus open, at the least.
    for (const char* expected : {"mnuVocabStats:frmStats", "mnuVocImport:frmImport", "mnuVocExport:frmExport",
                                 "mnuVocPrint:frmPrint", "mnuEntryAdd:frmAdd", "mnuEntryEdit:frmAdd",
                                 "mnuEntryFind:frmQSearch", "mnuViewOptions:frmOptions",
                                 "mnuHelpTopics:HelpWindow", "mnuHelpAbout:frmAbout", "mnuVocProgress:frmProgress",
                                 "mnuVocSettings:frmVocabSettings"})
        QVERIFY2(walked.contains(QLatin1String(expected)), qPrintable(walked.join(u' ')));
    problems.removeDuplicates();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

// F9: the test window with its details open, a wrong answer's mistake window,
// and the result window, whose numbers and pie read as words.
void tst_access::testRun()
{
    const QString path = testutil::makeVocabulary(dir_, QStringLiteral("test.mdb"), ThreeEntries);
    ResponderGuard r;
    testutil::Window w = testutil::openShown(path);
    QStringList problems;
    QString progressName;
    QString detailsName;
    QString summary;
    r->queueModal([&](QWidget* m) {
        auto* t = qobject_cast<frmTest*>(m);
        QVERIFY(t);
        QTRY_VERIFY(t->txtGuess->hasFocus());
        QTest::mouseClick(t->cmdDetails, Qt::LeftButton);
        problems << walk(t);
        // The letters at hand, opened under the answer box's caret.
        QTest::keyClick(t->txtGuess, Qt::Key_0, Qt::ControlModifier);
        QWidget* palette = QApplication::activePopupWidget();
        QVERIFY(palette);
        problems << walk(palette);
        QTest::keyClick(palette, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        progressName = QAccessible::queryAccessibleInterface(t->lblProgress)->text(QAccessible::Name);
        t->txtGuess->setFocus();
        testutil::typeKeys(t->txtGuess, QStringLiteral("dům"));
        QTest::keyClick(t->txtGuess, Qt::Key_Return);
        detailsName = QAccessible::queryAccessibleInterface(t->lblTested)->text(QAccessible::Name);
        testutil::typeKeys(t->txtGuess, QStringLiteral("kočka"));
        QTest::keyClick(t->txtGuess, Qt::Key_Return);
        testutil::typeKeys(t->txtGuess, QStringLiteral("les"));
        QTest::keyClick(t->txtGuess, Qt::Key_Return);
        QTest::mouseClick(t->cmdFinish, Qt::LeftButton);
    });
    for (int i = 0; i < 2; ++i)
        r->queueModal([&](QWidget* m) {
            problems << walk(m);
            closeWindow(m);
        });
    r->queueModal([&](QWidget* m) {
        problems << walk(m);
        summary = QAccessible::queryAccessibleInterface(m)->text(QAccessible::Description);
        closeWindow(m);
    });
    QTest::keyClick(w.get(), Qt::Key_F9);
    QTRY_VERIFY(r->allAnswersUsed());
    problems.removeDuplicates();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    QCOMPARE(progressName, QStringLiteral("1 of 3"));
    QCOMPARE(detailsName, QStringLiteral("Correct / All Answers: 0 / 0"));
    QCOMPARE(summary, QStringLiteral("1 of 3 right, 33 %"));
}

// The sheet's table: its name, the shown columns only, a cell's text and its
// place, and the focus event that names the current cell.
void tst_access::dataSheetTable()
{
    const QString path = testutil::makeVocabulary(dir_, QStringLiteral("sheet.mdb"), ThreeEntries);
    testutil::Window w = testutil::openShown(path);
    auto* grid = w->findChild<QTableView*>(QStringLiteral("VocabGrid"));
    QVERIFY(grid);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(grid);
    QCOMPARE(a->role(), QAccessible::Table);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Data sheet"));
    QAccessibleTableInterface* t = a->tableInterface();
    QVERIFY(t);
    QStringList headers;
    for (int c = 0; c < t->columnCount(); ++c)
        headers << t->columnDescription(c);
    QCOMPARE(headers, (QStringList{QStringLiteral("Headword"), QStringLiteral("Definition")}));
    QCOMPARE(t->rowCount(), 4);

    QStringList rows;
    for (int row = 0; row < t->rowCount(); ++row)
        rows << t->cellAt(row, 0)->text(QAccessible::Name) + QLatin1Char('|') + t->cellAt(row, 1)->text(QAccessible::Name);
    QCOMPARE(rows, (QStringList{"dům|house", "dům|home", "pes|dog", "strom|tree"}));
    QVERIFY(!t->cellAt(0, 2));

    QAccessibleInterface* cell = t->cellAt(2, 1);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->tableCellInterface()->rowIndex(), 2);
    QCOMPARE(cell->tableCellInterface()->columnIndex(), 1);
    QCOMPARE(cell->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name),
             QStringLiteral("Definition"));
    // Children: the header row first, then the cells row by row.
    QCOMPARE(a->childCount(), 5 * 2);
    QCOMPARE(a->indexOfChild(cell), 3 * 2 + 1);
    QCOMPARE(a->child(3 * 2 + 1), cell);
    QCOMPARE(a->child(1)->text(QAccessible::Name), QStringLiteral("Definition"));

    // Down and Right in the sheet: the focus is on the cell the user is on,
    // and the focus event names that child.
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(a->focusChild(), t->cellAt(1, 1));
    QCOMPARE(SheetAccessibleChild(grid, grid->currentIndex()), a->indexOfChild(t->cellAt(1, 1)));
    QCOMPARE(SheetAccessibleChild(grid, grid->model()->index(1, 2)), -1);
}

QTEST_MAIN(tst_access)
#include "tst_access.moc"
