// The entry window driven as a user drives it: real windows, real keys and
// clicks, a real vocabulary file, message boxes answered by the responder.

#include "app/frmVocab.h"
#include "entry/ShowEntryForm.h"
#include "entry/EntryRules.h"
#include "entry/frmAdd.h"
#include "platform/Forms.h"
#include "platform/Modal.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "platform/Twips.h"
#include "settings/AppValues.h"
#include "store/Engine.h"
#include "testutil.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QtTest>

#include <optional>

using namespace platform;
using testutil::Entry;

namespace {

// One Headwords row together with its definitions in DefID order, copied into plain values so that
// they can still be compared after the connection that read them is gone.
struct Stored {
    qint64 id = 0;
    QString headword;
    QString lastTestedOn;
    int tested = 0;
    int correct = 0;
    int lastOK = 0;
    QStringList definitions;
};

// What the file holds, read through a connection of its own: only what was
// committed shows.
QList<Stored> storedEntries(const QString& path)
{
    auto conn = store::Connection::open(path, true);
    store::Statement heads(conn, QStringLiteral(
        "SELECT ID, Headword, LastTestedOn, Tested, Correct, LastOK FROM Headwords ORDER BY ID"));
    // One statement serves the definitions of every headword: the loop below binds the current ID,
    // steps through the rows and resets the statement before the next ID is bound.
    store::Statement defs(conn, QStringLiteral("SELECT Definition FROM Definitions WHERE ID = ? ORDER BY DefID"));
    QList<Stored> out;
    while (heads.step()) {
        Stored s;
        s.id = heads.columnInt64(0);
        s.headword = heads.column(1).toString();
        s.lastTestedOn = heads.column(2).toString();
        s.tested = heads.column(3).toInt();
        s.correct = heads.column(4).toInt();
        s.lastOK = heads.column(5).toInt();
        defs.bind(1, s.id);
        while (defs.step())
            s.definitions << defs.column(0).toString();
        defs.reset();
        out << s;
    }
    return out;
}

// Returns the first column of the query's first row. The result of the step is not looked at, so
// pass a query that is sure to yield a row, such as a count or the lookup of an ID known to exist.
qint64 countOf(const QString& path, const QString& sql)
{
    auto conn = store::Connection::open(path, true);
    store::Statement st(conn, sql);
    st.step();
    return st.columnInt64(0);
}

// Keeps the order of the list it is given. For a result of storedEntries that is ID order, so an
// entry written last comes last.
QStringList headwordsOf(const QList<Stored>& entries)
{
    QStringList out;
    for (const Stored& s : entries)
        out << s.headword;
    return out;
}

// Definitions typed line by line, Enter between them.
void typeLines(QWidget* w, const QStringList& lines)
{
    // Enter goes before each line except the first, so n lines take n - 1 Enters and none follows
    // the last. An empty string in the middle gives two Enters in a row, which submits the form
    // when bit 2 of EntryForm is set.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i)
            QTest::keyClick(w, Qt::Key_Return);
        testutil::typeKeys(w, lines[i]);
    }
}

// Flattens a message box to title|prompt|buttons, so that one comparison covers the wording, the
// buttons and the icon, and a failure prints the whole box. The button flags and the icon are one
// combined number.
QString record(const MsgBoxRecord& r)
{
    return QStringLiteral("%1|%2|%3").arg(r.title, r.prompt).arg(r.buttons);
}

// The boxes shown since the responder was installed or last cleared, in the order they appeared. A
// test with several stages has to clear the responder between them or expect the earlier boxes
// too.
QStringList records()
{
    QStringList out;
    for (const MsgBoxRecord& r : Responder::instance().msgBoxes())
        out << record(r);
    return out;
}

// Tells whether the window has been destroyed, not merely hidden. Deferred deletes would otherwise
// wait for the event loop, so they are delivered here first; the QPointer turns null when its
// window goes. A negated call is therefore a real check as well: the window was not even scheduled
// for deletion. Raw pointers to a closed window dangle after this call.
bool closed(const QPointer<frmAdd>& f)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !f;
}

// The record, in the form made by record(), of the box shown when an entry's Headwords row cannot
// be found, both on loading and on saving. The %1 stands in the buttons place and takes the
// combined flags.
const QString Inconsistency = QStringLiteral(
    "Application Error|Inconsistency in the Quillon database encountered!\r"
    "Exit the application and try compacting the database.\r"
    "If the problem persists, contact Quillon technical support.|%1")
                                  .arg(vbOKOnly | vbCritical | vbMsgBoxHelpButton);

} // namespace

// Fixture for the entry window. Qt Test runs init and cleanup around each test and each data row,
// so every run gets a new main window, default settings and a new responder. A test then calls
// open() for its vocabulary, queues the answers it expects to give, opens a window with openAdd or
// openEdit, and checks the boxes, the main window's sheet and the file. Answers must be queued
// before the action that raises the box.
class TestEntry : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Created in init and deleted in cleanup after the entry windows, which work on its data
    // sources.
    frmVocab* main_ = nullptr;
    // The file opened last. A test that calls open() twice must save the first path itself.
    QString path_;
    // Counts over the whole run and is not reset between tests: they share one directory, so the
    // number keeps their file names apart.
    int files_ = 0;
    // Optional so that the guard can begin in init and end in cleanup, where it is released after
    // its results have been read.
    std::optional<ResponderGuard> responder_;

    Responder& r() { return Responder::instance(); }

    // A vocabulary with these entries (IDs 1, 2, ... in order), after `sql`,
    // bound to the main window's four sources.
    void open(const std::vector<Entry>& entries, const QString& sql = QString())
    {
        path_ = testutil::makeVocabulary(dir_, QStringLiteral("v%1.mdb").arg(++files_), entries);
        // The extra SQL runs before the sources are bound, so the main window sees the changed
        // file from its first Refresh and no stale rows have to be reckoned with.
        if (!sql.isEmpty())
            testutil::execSql(path_, sql);
        // All four sources have to point at the same file. Each is refreshed after its name is
        // set, so that its recordset comes from the new file and not from the one before.
        for (store::DataSource* s : {main_->Vocabulary, main_->Headwords, main_->Definitions, main_->TestWords}) {
            s->setDatabaseName(path_);
            s->Refresh();
        }
        // The main window is told the path and brought up to date after its sources are ready.
        // Entry windows opened earlier stay open through this, which the test with two
        // vocabularies makes use of.
        main_->VocabPath = path_;
        main_->DataRefresh();
        main_->ContextUpdate();
    }

    // Takes the last form in the list for the one created last, and gives null when there is none.
    frmAdd* newest()
    {
        const QList<frmAdd*> all = FormsOf<frmAdd>();
        return all.isEmpty() ? nullptr : all.last();
    }

    // A null ID asks for a new entry and the 0 for a window that does not block. An activation
    // that fails gives a warning only, so that the test goes on and its own focus checks report
    // what went wrong.
    frmAdd* openAdd()
    {
        modVocab::ShowEntryForm(*main_, QVariant(), 0);
        frmAdd* f = newest();
        if (f && !QTest::qWaitForWindowActive(f))
            qWarning("entry window not active");
        return f;
    }

    // Meant for an entry that has no window yet. For one already open ShowEntryForm brings the
    // existing window forward, and newest() could then return a different one.
    frmAdd* openEdit(qint64 id)
    {
        modVocab::ShowEntryForm(*main_, QVariant(id), 0);
        frmAdd* f = newest();
        if (f && !QTest::qWaitForWindowActive(f))
            qWarning("entry window not active");
        return f;
    }

    // The rows shown in the main window, one for each definition, so an entry with two definitions
    // takes two neighbouring rows.
    store::Recordset& sheet() { return *main_->Vocabulary->recordset(); }
    // With no current row there is no field to read, so a marker is returned; a failed comparison
    // then says plainly that the sheet was past its end.
    QString sheetHeadword() { return sheet().isEOF() ? QStringLiteral("<none>") : sheet().field(QStringLiteral("Headword")).toString(); }
    void putSheetOn(const QString& headword)
    {
        // Uses the same criterion builder as the entry rules, so quotes in a headword are handled
        // alike. It stops on the first matching row. A failed check leaves this helper only: the
        // calling test carries on, though it is marked as failed.
        sheet().FindFirst(EntryRules::HeadwordCriterion(headword));
        QVERIFY(!sheet().NoMatch());
    }

private Q_SLOTS:
    // When this fails Qt Test runs none of the test functions, which spares a failure in each of
    // them for want of a directory.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void init()
    {
        // The settings are global to the process, so they are put back to their defaults before
        // the main window is built and could read them.
        App() = AppValues();
        // In place before any window exists, so that a box raised during construction is caught as
        // well and does not wait for a person.
        responder_.emplace();
        main_ = new frmVocab;
    }

    void cleanup()
    {
        // The entry windows go first, while the main window they refer to still lives. Their
        // deletion is deferred, so it is forced before the main window itself is deleted.
        UnloadAll(main_);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete main_;
        main_ = nullptr;
        // Read before the guard is released, and judged only at the very end: a failing QVERIFY
        // returns at once, and an earlier one would skip the rest of the clearing up and spoil the
        // next test.
        const QStringList unexpected = r().unexpected();
        const bool unused = r().allAnswersUsed();
        responder_.reset();
        App() = AppValues();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));
        // An answer left in the queue means that a box the test counted on did not appear, even if
        // everything else matched.
        QVERIFY2(unused, "answers left unused");
    }

    // ------------------------------------------------------------ rules

    void collectDefinitions_data()
    {
        // The answers are used up in order, one for each overlong line. The column stored says
        // whether a list comes back at all, and asked holds the shortened texts offered to the
        // callback.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("asked");
        const QString a100(100, QLatin1Char('a'));
        // One character outside the basic plane: four bytes in UTF-8 and two units in a QString.
        // It makes the count of characters differ from QString::size().
        const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("trimmed, blank lines skipped")
            << QStringLiteral(" word \r\n\r\n   \r\n second") << QList<bool>{} << true
            << QStringList{"word", "second"} << QStringList{};
        QTest::newRow("text after the last line break is a line")
            << QStringLiteral("a\r\nb") << QList<bool>{} << true << QStringList{"a", "b"} << QStringList{};
        QTest::newRow("trailing line break dropped")
            << QStringLiteral("a\r\n") << QList<bool>{} << true << QStringList{"a"} << QStringList{};
        // A tab and a no-break space stay in place. QString::trimmed would take both away, so it
        // cannot stand in for the trimming used by the rules.
        QTest::newRow("only spaces are trimmed")
            << QString::fromUtf8("\tx\xC2\xA0") << QList<bool>{} << true << QStringList{QString::fromUtf8("\tx\xC2\xA0")}
            << QStringList{};
        QTest::newRow("exactly 100 not asked") << a100 << QList<bool>{} << true << QStringList{a100} << QStringList{};
        QTest::newRow("101 agreed is cut") << (a100 + QStringLiteral("b")) << QList<bool>{true} << true
                                           << QStringList{a100} << QStringList{a100};
        // The refusal throws away the line x that was already accepted, and the second overlong
        // line is not asked about: the single question ends the whole collection.
        QTest::newRow("101 declined stops at once")
            << (QStringLiteral("x\r\n") + a100 + QStringLiteral("b\r\n") + a100 + QStringLiteral("c"))
            << QList<bool>{false} << false << QStringList{} << QStringList{a100};
        // 99 letters, the smiley and b make 101 characters in 102 units. The cut keeps 100
        // characters, which is 101 units; a cut after 100 units would leave half a surrogate pair.
        QTest::newRow("length counts characters, not halves")
            << (QString(99, QLatin1Char('a')) + smiley + QStringLiteral("b")) << QList<bool>{true} << true
            << QStringList{QString(99, QLatin1Char('a')) + smiley} << QStringList{QString(99, QLatin1Char('a')) + smiley};
        // 100 characters but 101 units, so a limit tested against QString::size() would wrongly
        // ask here.
        QTest::newRow("100 with a letter beyond the basic plane fits")
            << (QString(99, QLatin1Char('a')) + smiley) << QList<bool>{} << true
            << QStringList{QString(99, QLatin1Char('a')) + smiley} << QStringList{};
    }

    void collectDefinitions()
    {
        QFETCH(QString, text);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, stored);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, asked);
        QStringList questions;
        // The question is noted before the answer is looked up, hence the index size() - 1. A
        // question beyond the prepared answers is declined, and the comparison of asked then shows
        // it.
        const auto got = EntryRules::CollectDefinitions(text, [&](const QString& cut) {
            questions << cut;
            return answers.value(questions.size() - 1, false);
        });
        QCOMPARE(got.has_value(), stored);
        if (got)
            QCOMPARE(*got, expected);
        QCOMPARE(questions, asked);
    }

    void caretInFirstLine_data()
    {
        // The caret counts units of the raw text, where a line break is one unit. With CR LF it
        // becomes two, so the caret has to be converted along with the text.
        QTest::addColumn<QString>("raw");   // the box's raw text, U+2029 between lines
        QTest::addColumn<int>("caret");     // in the raw text
        QTest::addColumn<bool>("first");
        const QString ps(QChar(0x2029));
        QTest::newRow("no line break, at the end") << QStringLiteral("abc") << 3 << true;
        QTest::newRow("end of the first line") << (QStringLiteral("ab") + ps + QStringLiteral("cd")) << 2 << true;
        // Raw caret 3 in ab, break, cd becomes 4 in the CR LF text: two letters and the two units
        // of the break stand before it. Caret 2, at the end of ab, is the last position that still
        // counts as the first line.
        QTest::newRow("start of the second line") << (QStringLiteral("ab") + ps + QStringLiteral("cd")) << 3 << false;
        QTest::newRow("empty first line") << (ps + QStringLiteral("x")) << 0 << true;
        QTest::newRow("third line") << (QStringLiteral("a") + ps + ps + QStringLiteral("c")) << 3 << false;
        // Shift+Enter puts U+2028 into the box and not U+2029. It must count as a break all the
        // same, or Up would leave the box from the second line.
        QTest::newRow("shift-enter break counts") << (QStringLiteral("ab") + QChar(0x2028) + QStringLiteral("cd")) << 4 << false;
    }

    void caretInFirstLine()
    {
        QFETCH(QString, raw);
        QFETCH(int, caret);
        QFETCH(bool, first);
        // Both conversions start from the same raw text. Passing the raw caret with the converted
        // text would be off by one for each break before it.
        QCOMPARE(EntryRules::CaretInFirstLine(EntryRules::BoxTextToCrLf(raw), EntryRules::CrLfCaret(raw, caret)), first);
    }

    // ------------------------------------------------------------ layout

    void layout_data()
    {
        // Geometry is given in twips. Edit mode hides the labels and moves what is visible up by
        // 270: the headword box from 315 to 45, the definitions box from 720 to 450 and the
        // buttons from 3195 to 2925.
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("text");
        QTest::newRow("add Label1") << false << "Label1" << QRect(45, 45, 825, 240) << true << "Headword";
        QTest::newRow("add txtHead") << false << "txtHead" << QRect(45, 315, 4525, 360) << true << "";
        QTest::newRow("add txtDef") << false << "txtDef" << QRect(45, 720, 4525, 2400) << true << "";
        QTest::newRow("add Label2") << false << "Label2" << QRect(3744, 3156, 828, 240) << true << "Definitions";
        QTest::newRow("add cmdAdd") << false << "cmdAdd" << QRect(45, 3195, 1095, 375) << true << "Add";
        QTest::newRow("add cmdClose") << false << "cmdClose" << QRect(1215, 3195, 1095, 375) << true << "Close";
        // Delete exists in add mode too, hidden and at the same place as Close. In edit mode it
        // appears there and Cancel moves one button further, from 1215 to 2385.
        QTest::newRow("add cmdDel") << false << "cmdDel" << QRect(1215, 3195, 1095, 375) << false << "Delete";
        QTest::newRow("edit Label1") << true << "Label1" << QRect(45, 45, 825, 240) << false << "Headword";
        QTest::newRow("edit txtHead") << true << "txtHead" << QRect(45, 45, 4525, 360) << true << "dům";
        QTest::newRow("edit txtDef") << true << "txtDef" << QRect(45, 450, 4525, 2400) << true << "house\r\nhome";
        // The hidden label keeps its add mode position, since nothing depends on where it lies.
        QTest::newRow("edit Label2") << true << "Label2" << QRect(3744, 3156, 828, 240) << false << "Definitions";
        QTest::newRow("edit cmdAdd") << true << "cmdAdd" << QRect(45, 2925, 1095, 375) << true << "OK";
        QTest::newRow("edit cmdDel") << true << "cmdDel" << QRect(1215, 2925, 1095, 375) << true << "Delete";
        QTest::newRow("edit cmdClose") << true << "cmdClose" << QRect(2385, 2925, 1095, 375) << true << "Cancel";
    }

    void layout()
    {
        QFETCH(bool, edit);
        QFETCH(QString, control);
        QFETCH(QRect, twips);
        QFETCH(bool, visible);
        QFETCH(QString, text);
        open({{QStringLiteral("dům"), {QStringLiteral("house"), QStringLiteral("home")}}});
        frmAdd* f = edit ? openEdit(1) : openAdd();
        QVERIFY(f);
        QWidget* w = f->findChild<QWidget*>(control);
        QVERIFY(w);
        QCOMPARE(f->twipsGeometry(w), twips);
        // Checks the real pixel geometry besides the recorded twips, so that a control whose
        // record is right but which was not moved still fails.
        QCOMPARE(w->geometry(), TwipsRect(twips.left(), twips.top(), twips.width(), twips.height()));
        QCOMPARE(w->isVisible(), visible);
        // Each kind of control gives its text in its own way. What remains is the definitions box,
        // whose text is read with CR LF between the lines, as the edit row for txtDef expects.
        if (auto* l = qobject_cast<QLabel*>(w))
            QCOMPARE(l->text(), text);
        else if (auto* b = qobject_cast<QPushButton*>(w))
            QCOMPARE(b->text(), text);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            QCOMPARE(e->text(), text);
        else
            QCOMPARE(f->definitionsText(), text);
    }

    void windowsOfBothModes()
    {
        open({{QStringLiteral("dům"), {QStringLiteral("house")}}});
        frmAdd* add = openAdd();
        QCOMPARE(add->windowTitle(), QStringLiteral("Add New Entry"));
        // The add window is 270 twips taller than the edit window checked below, 3615 against
        // 3345, by the same amount as its controls are shifted.
        QCOMPARE(add->size(), TwipsSize(4620, 3615));
        QVERIFY(!(add->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(add->txtDef->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(add->txtDef->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(add->txtHead->font().pointSizeF(), 9.75);
        QCOMPARE(add->txtDef->font().pointSizeF(), 9.75);
        QCOMPARE(add->focusWidget(), add->txtHead);
        for (const frmAdd::Connector& c : add->connectors())
            QVERIFY2(c.visible, qPrintable(c.name));
        // Without the count the loop above would pass on an empty list. The same holds for the
        // edit window, whose loop expects the lines to be hidden.
        QCOMPARE(add->connectors().size(), size_t(6));

        frmAdd* edit = openEdit(1);
        QCOMPARE(edit->windowTitle(), QStringLiteral("dům - Edit Entry"));
        QCOMPARE(edit->size(), TwipsSize(4620, 3345));
        QCOMPARE(edit->focusWidget(), edit->txtHead);
        // The window's own focus widget says nothing about activation. This also proves that the
        // new window took the keyboard from the add window, which is still open.
        QCOMPARE(QApplication::focusWidget(), edit->txtHead);
        for (const frmAdd::Connector& c : edit->connectors())
            QVERIFY2(!c.visible, qPrintable(c.name));
        // Left to right: OK, Delete, Cancel.
        QList<QPushButton*> buttons = edit->findChildren<QPushButton*>();
        // findChildren does not promise an order by position, so the buttons are sorted by their
        // left edge before the captions are compared.
        std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
        QStringList captions;
        for (QPushButton* b : buttons)
            captions << b->text();
        QCOMPARE(captions, (QStringList{"OK", "Delete", "Cancel"}));
    }

    // ------------------------------------------------------------ adding

    void addByKeyboardAlone()
    {
        open({{QStringLiteral("pes"), {QStringLiteral("dog")}}});
        // Both bits together: bit 1 lets Enter move from the headword to the definitions, and bit
        // 2 lets a second Enter in the definitions box submit the form.
        App().EntryForm = 3;
        QPointer<frmAdd> f = openAdd();
        QCOMPARE(QApplication::focusWidget(), f->txtHead);
        testutil::typeKeys(nullptr, QStringLiteral("dům"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->txtDef);
        // The first Enter breaks the line after house, the second completes the pair and submits.
        // The checks below show the result: the window stays, both boxes are empty and the
        // headword box has the focus again.
        testutil::typeKeys(nullptr, QStringLiteral("house\n\n"));

        QVERIFY(f);
        QCOMPARE(f->txtHead->text(), QString());
        QCOMPARE(f->definitionsText(), QString());
        QCOMPARE(QApplication::focusWidget(), f->txtHead);
        QCOMPARE(sheetHeadword(), QStringLiteral("dům"));

        // And the next one at once, with two definitions.
        testutil::typeKeys(nullptr, QStringLiteral("kočka\ncat\npuss\n\n"));
        // The keys ran through both boxes in one go: the first Enter moved to the definitions, the
        // second parted cat from puss and the last two submitted. So the form was ready for input
        // the moment the first entry was stored.
        QCOMPARE(f->txtHead->text(), QString());
        QCOMPARE(sheetHeadword(), QStringLiteral("kočka"));

        const QList<Stored> all = storedEntries(path_);
        QCOMPARE(all.size(), 3);
        QCOMPARE(all[1].headword, QStringLiteral("dům"));
        QCOMPARE(all[1].definitions, QStringList{"house"});
        QCOMPARE(all[1].tested, 0);
        // The value is -1 and not the 0 that Stored starts with, so it must have come from the
        // file.
        QCOMPARE(all[1].lastOK, -1);
        QCOMPARE(all[2].headword, QStringLiteral("kočka"));
        QCOMPARE(all[2].definitions, (QStringList{"cat", "puss"}));
        QCOMPARE(r().msgBoxes().size(), 0);
    }

    void validation_data()
    {
        // The answers match the messages one to one. For a refused entry the definitions column is
        // not used, as the boxes are then compared with what was typed.
        QTest::addColumn<QString>("headword");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("definitions");

        const QString a100(100, QLatin1Char('a'));
        const QString trunc = QStringLiteral("Definition Too Long|Truncate the definition to \"%1\" ?|%2").arg(a100).arg(vbYesNo);
        const QString noHead = QStringLiteral("Bad Entry|Please enter a headword!|%1").arg(vbExclamation);
        const QString noDef = QStringLiteral("Bad Entry|Please enter a definition!|%1").arg(vbExclamation);
        // One definition more than the limit, so that the same list gives the refused case and,
        // cut to its first 26, the largest one that is stored.
        QStringList many;
        for (int i = 1; i <= 27; ++i)
            many << QStringLiteral("d%1").arg(i);

        // This box has no icon, hence the 0 for its buttons, while the boxes for a single missing
        // part carry the exclamation mark.
        QTest::newRow("both empty") << "" << QStringList{} << QList<int>{vbOK}
                                    << QStringList{"Bad Entry|Please enter a headword and a definition|0"} << false
                                    << QStringList{};
        // The box does hold text here, so it is the trimming that leaves no definition, and the
        // message for a missing definition appears and not the one for an empty form.
        QTest::newRow("only blank lines") << "pes" << QStringList{"", "   ", ""} << QList<int>{vbOK}
                                          << QStringList{noDef} << false << QStringList{};
        QTest::newRow("no headword") << "" << QStringList{"dog"} << QList<int>{vbOK} << QStringList{noHead} << false
                                     << QStringList{};
        // The definitions are collected before the headword is checked. Even the agreed cut stores
        // nothing here, and the box keeps the full 101 letters because the cut is applied to the
        // collected list and not to the box.
        QTest::newRow("truncation asked before the missing headword")
            << "" << QStringList{a100 + "b"} << QList<int>{vbYes, vbOK} << QStringList{trunc, noHead} << false << QStringList{};
        QTest::newRow("truncation declined") << "pes" << QStringList{"x", a100 + "b"} << QList<int>{vbNo}
                                             << QStringList{trunc} << false << QStringList{};
        QTest::newRow("truncation agreed") << "pes" << QStringList{a100 + "b"} << QList<int>{vbYes}
                                           << QStringList{trunc} << true << QStringList{a100};
        QTest::newRow("exactly 100") << "pes" << QStringList{a100} << QList<int>{} << QStringList{} << true
                                     << QStringList{a100};
        // Unlike definitions, a headword is not trimmed, and one made of spaces does not count as
        // missing.
        QTest::newRow("headword of spaces stored as typed")
            << "   " << QStringList{"x"} << QList<int>{} << QStringList{} << true << QStringList{"x"};
        // typeLines sends two Enters in a row here. The row relies on the default EntryForm taking
        // the second as a plain line break; with bit 2 set it would submit before hound was typed.
        QTest::newRow("trimmed, blank line skipped")
            << "pes" << QStringList{"  dog ", "", " hound"} << QList<int>{} << QStringList{} << true
            << QStringList{"dog", "hound"};
        QTest::newRow("27 definitions refused")
            << "pes" << many << QList<int>{vbOK}
            << QStringList{QStringLiteral("Bad Entry|Please enter at most 26 definitions!|%1").arg(vbExclamation)}
            << false << QStringList{};
        QTest::newRow("26 definitions stored") << "pes" << many.mid(0, 26) << QList<int>{} << QStringList{} << true
                                               << many.mid(0, 26);
    }

    void validation()
    {
        QFETCH(QString, headword);
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, messages);
        QFETCH(bool, stored);
        QFETCH(QStringList, definitions);
        open({{QStringLiteral("kočka"), {QStringLiteral("cat")}}});
        for (int a : answers)
            r().queueMsgBox(a);
        frmAdd* f = openAdd();
        testutil::typeKeys(f->txtHead, headword);
        typeLines(f->txtDef, lines);
        // Taken before the click, with its outer spaces and blank lines, because a refused entry
        // must leave the box exactly as typed.
        const QString typedDefs = f->definitionsText();
        QTest::mouseClick(f->cmdAdd, Qt::LeftButton);

        QCOMPARE(records(), messages);
        const QList<Stored> all = storedEntries(path_);
        // kočka is there from the start, so a stored entry makes two and a refused one leaves one.
        QCOMPARE(all.size(), stored ? 2 : 1);
        // Every save attempt ends in the headword box; the empty form is refused before one.
        if (!headword.isEmpty() || !lines.isEmpty())
            QCOMPARE(f->focusWidget(), f->txtHead);
        if (stored) {
            QCOMPARE(all[1].headword, headword);
            QCOMPARE(all[1].definitions, definitions);
            QCOMPARE(f->txtHead->text(), QString());
            QCOMPARE(f->definitionsText(), QString());
            QCOMPARE(sheetHeadword(), headword);
        } else {
            QCOMPARE(f->txtHead->text(), headword);
            QCOMPARE(f->definitionsText(), typedDefs);
        }
    }

    void existingHeadword_data()
    {
        // Headwords are compared without regard to letter case, beyond ASCII as well, but an
        // accent makes a different word. The typed form, not the existing one, appears in the
        // question and is what gets stored.
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");   // 0: no question expected
        QTest::newRow("same text, OK") << "pes" << "pes" << vbOK;
        QTest::newRow("ž and Ž, OK") << "žába" << "Žába" << vbOK;
        QTest::newRow("Ü and ü, Cancel") << "Über" << "über" << vbCancel;
        // A double quote in the headword must survive being put into a search criterion. The later
        // row with a lone quote is the hardest case, as it would leave an unescaped string open.
        QTest::newRow("double quotes, OK") << "say \"hi\"" << "say \"hi\"" << vbOK;
        QTest::newRow("double quotes, Cancel") << "\"" << "\"" << vbCancel;
        QTest::newRow("accents differ: no question") << "dum" << "dům" << 0;
    }

    void existingHeadword()
    {
        QFETCH(QString, existing);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        // The existing entry gets ID 2 and stands between two others, so that the sheet can be put
        // on zeta and its move to the existing entry can be seen.
        open({{QStringLiteral("alpha"), {QStringLiteral("a")}},
              {existing, {QStringLiteral("old")}},
              {QStringLiteral("zeta"), {QStringLiteral("z")}}});
        // Nothing is queued where no question is expected, for an unused answer fails the test in
        // cleanup.
        if (answer)
            r().queueMsgBox(answer);
        // The question is owned by the main window, so this test needs it on the screen.
        main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(main_));
        frmAdd* f = openAdd();
        putSheetOn(QStringLiteral("zeta"));
        testutil::typeKeys(f->txtHead, typed);
        testutil::typeKeys(f->txtDef, QStringLiteral("new"));
        QTest::mouseClick(f->cmdAdd, Qt::LeftButton);

        const QList<Stored> all = storedEntries(path_);
        if (!answer) {
            QCOMPARE(r().msgBoxes().size(), 0);
            QCOMPARE(all.size(), 4);
            return;
        }
        QCOMPARE(records(), QStringList{QStringLiteral("Headword \"%1\" already in the vocabulary|Create new entry?|%2")
                                            .arg(typed)
                                            .arg(vbOKCancel)});
        // The sheet was moved to the existing entry before asking, and the
        // box belongs to the main window that shows it, not to this window,
        // which a window manager would raise over it with its box.
        QCOMPARE(sheetHeadword(), existing);
        QCOMPARE(r().msgBoxes()[0].owner, QStringLiteral("frmVocab"));
        if (answer == vbOK) {
            QCOMPARE(all.size(), 4);
            // storedEntries sorts by ID and the three entries at the start hold 1 to 3, so the new
            // one is at index 3.
            QCOMPARE(all[3].headword, typed);
            QCOMPARE(all[3].definitions, QStringList{"new"});
            QCOMPARE(f->txtHead->text(), QString());
            // The ID is compared because the headword cannot tell the two entries apart when they
            // are spelled the same.
            QCOMPARE(sheet().field(QStringLiteral("ID")).toLongLong(), 2);   // the first of the two in the sheet
        } else {
            QCOMPARE(all.size(), 3);
            QCOMPARE(f->txtHead->text(), typed);
            QCOMPARE(f->definitionsText(), QStringLiteral("new"));
        }
        // The main window came forward for the question; the caret returns here
        // once the window system has handled the activations.
        QCoreApplication::processEvents();
        // Activation is settled by the window system in its own time, so the check is repeated
        // until it holds or times out. The focus is compared only after that, since it follows the
        // active window.
        QTRY_COMPARE(QApplication::activeWindow(), f);
        QCOMPARE(QApplication::focusWidget(), f->txtHead);
    }

    // ------------------------------------------------------------ editing

    void editKeepsStatisticsWithNewId()
    {
        // The statistics all differ from one another and from those of a new entry, apart from
        // LastOK, so a value dropped or put in the wrong column shows up.
        open({{QStringLiteral("pes"), {QStringLiteral("dog")}}, {QStringLiteral("kočka"), {QStringLiteral("cat")}}},
             QStringLiteral("UPDATE Headwords SET Tested = 7, Correct = 4, LastOK = 0, Streak = 2, "
                            "LastTestedOn = '2023-05-06' WHERE ID = 1"));
        QPointer<frmAdd> f = openEdit(1);
        QCOMPARE(f->definitionsText(), QStringLiteral("dog"));
        // The new line has to follow dog; typed at any other caret position it would split or
        // precede the old definition.
        f->txtDef->moveCursor(QTextCursor::End);
        testutil::typeKeys(f->txtDef, QStringLiteral("\nhound"));
        QTest::mouseClick(f->cmdAdd, Qt::LeftButton);

        QCOMPARE(r().msgBoxes().size(), 0);   // its own headword is not "already in the vocabulary"
        QVERIFY(closed(f));
        const QList<Stored> all = storedEntries(path_);
        QCOMPARE(all.size(), 2);
        QCOMPARE(all[0].headword, QStringLiteral("kočka"));
        const Stored& s = all[1];
        QCOMPARE(s.headword, QStringLiteral("pes"));
        // An edit is stored as a new row and the old one is removed. IDs 1 and 2 were taken, so
        // the result is 3 and the edited entry now sorts behind kočka. Code that keeps an ID
        // across an edit would point to nothing.
        QCOMPARE(s.id, 3);
        QCOMPARE(s.definitions, (QStringList{"dog", "hound"}));
        QCOMPARE(s.tested, 7);
        QCOMPARE(s.correct, 4);
        QCOMPARE(s.lastOK, 0);
        QCOMPARE(s.lastTestedOn, QStringLiteral("2023-05-06"));
        QCOMPARE(countOf(path_, QStringLiteral("SELECT Streak FROM Headwords WHERE ID = 3")), 2);
        // cat, dog and hound. A fourth row would mean that the definitions of the replaced entry
        // were left behind.
        QCOMPARE(countOf(path_, QStringLiteral("SELECT count(*) FROM Definitions")), 3);
        QCOMPARE(sheetHeadword(), QStringLiteral("pes"));
    }

    void editHeadword_data()
    {
        // A headword left as it was is not asked about, but changing only its letter case is
        // enough to raise the question, as the entry being edited still matches without regard to
        // case.
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("headwords");   // by ID afterwards
        QTest::newRow("letter case only, OK") << "Pes" << vbOK << QStringList{"kočka", "Pes"};
        QTest::newRow("letter case only, Cancel") << "Pes" << vbCancel << QStringList{"pes", "kočka"};
        // Saving under another entry's headword replaces the edited entry only. kočka with ID 2
        // stays, and KOČKA is stored beside it as ID 3.
        QTest::newRow("another entry's headword, OK") << "KOČKA" << vbOK << QStringList{"kočka", "KOČKA"};
    }

    void editHeadword()
    {
        QFETCH(QString, to);
        QFETCH(int, answer);
        QFETCH(QStringList, headwords);
        open({{QStringLiteral("pes"), {QStringLiteral("dog")}}, {QStringLiteral("kočka"), {QStringLiteral("cat")}}},
             QStringLiteral("UPDATE Headwords SET Tested = 2, Correct = 1, LastOK = 1 WHERE ID = 1"));
        r().queueMsgBox(answer);
        QPointer<frmAdd> f = openEdit(1);
        f->txtHead->selectAll();
        testutil::typeKeys(f->txtHead, to);
        QTest::mouseClick(f->cmdAdd, Qt::LeftButton);

        QCOMPARE(records(), QStringList{QStringLiteral("Headword \"%1\" already in the vocabulary|Create new entry?|%2")
                                            .arg(to)
                                            .arg(vbOKCancel)});
        const QList<Stored> all = storedEntries(path_);
        QCOMPARE(headwordsOf(all), headwords);
        if (answer == vbOK) {
            QVERIFY(closed(f));
            const Stored& s = all.last();
            // OK answers the question about a new entry, yet the edited one is still replaced: its
            // row is gone, and its definitions and statistics move to the new row.
            QCOMPARE(s.id, 3);
            QCOMPARE(s.definitions, QStringList{"dog"});
            QCOMPARE(s.tested, 2);
            QCOMPARE(s.lastOK, 1);
        } else {
            QVERIFY(!closed(f));
            QCOMPARE(f->txtHead->text(), to);
            QCOMPARE(f->focusWidget(), f->txtHead);
        }
    }

    void okWithoutChangesWritesNothing()
    {
        open({{QStringLiteral("pes"), {QStringLiteral("dog"), QStringLiteral("hound")}}});
        QPointer<frmAdd> f = openEdit(1);
        QTest::mouseClick(f->cmdAdd, Qt::LeftButton);
        QVERIFY(closed(f));
        // A save would have replaced the row and given it a new ID, so the old ID proves that
        // nothing was written.
        QCOMPARE(storedEntries(path_)[0].id, 1);
        QCOMPARE(r().msgBoxes().size(), 0);
    }

    // ------------------------------------------------------------ deleting

    void deleteNavigation_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("sheetOn");
        QTest::addColumn<QString>("typedHeadword");   // empty: the box as loaded
        QTest::addColumn<QString>("after");
        // beta takes two rows in the sheet, so going to the next headword must skip its second row
        // as well and not merely advance by one.
        QTest::newRow("shown entry: the next headword") << 2 << "beta" << "" << "gamma";
        QTest::newRow("shown last entry: the one before") << 3 << "gamma" << "" << "beta";
        QTest::newRow("another entry shown: it stays") << 3 << "alpha" << "" << "alpha";
        // With the box untouched, alpha would be followed by beta. The navigation compares with
        // the text in the box, so zz in it leads to gamma.
        QTest::newRow("shown entry: the box as edited counts") << 1 << "alpha" << "zz" << "gamma";
    }

    void deleteNavigation()
    {
        QFETCH(int, id);
        QFETCH(QString, sheetOn);
        QFETCH(QString, typedHeadword);
        QFETCH(QString, after);
        open({{QStringLiteral("alpha"), {QStringLiteral("a")}},
              {QStringLiteral("beta"), {QStringLiteral("b1"), QStringLiteral("b2")}},
              {QStringLiteral("gamma"), {QStringLiteral("c")}}});
        QPointer<frmAdd> f = openEdit(id);
        // Set after the window is open, so that the sheet is on the wanted row at the moment of
        // the delete.
        putSheetOn(sheetOn);
        if (!typedHeadword.isEmpty()) {
            f->txtHead->selectAll();
            testutil::typeKeys(f->txtHead, typedHeadword);
        }
        QTest::mouseClick(f->cmdDel, Qt::LeftButton);

        QCOMPARE(r().msgBoxes().size(), 0);   // no question
        QVERIFY(closed(f));
        const QList<Stored> all = storedEntries(path_);
        QCOMPARE(all.size(), 2);
        for (const Stored& s : all)
            QVERIFY(s.id != id);
        // Deleting the headword must take its definitions with it. The first row makes this count
        // most, because beta has two of them.
        QCOMPARE(countOf(path_, QStringLiteral("SELECT count(*) FROM Definitions WHERE ID = %1").arg(id)), 0);
        QCOMPARE(sheetHeadword(), after);
    }

    void deleteLastEntry()
    {
        open({{QStringLiteral("pes"), {QStringLiteral("dog")}}});
        QPointer<frmAdd> f = openEdit(1);
        QTest::mouseClick(f->cmdDel, Qt::LeftButton);
        QVERIFY(closed(f));
        QVERIFY(storedEntries(path_).isEmpty());
        // With the only entry gone there is no row before or after it to go to, so the sheet has
        // to end up without a current one.
        QVERIFY(sheet().isEOF());
    }

    // ------------------------------------------------------------ windows

    void oneWindowPerEntry()
    {
        open({{QStringLiteral("pes"), {QStringLiteral("dog")}}, {QStringLiteral("kočka"), {QStringLiteral("cat")}}});
        frmAdd* edit = openEdit(1);
        frmAdd* add1 = openAdd();
        frmAdd* add2 = openAdd();
        // Add windows are not shared, since there is no ID to match them by, and a second request
        // must not bring back a half filled form.
        QVERIFY(add1 != add2);
        QCOMPARE(add2->windowTitle(), QStringLiteral("Add New Entry"));
        QCOMPARE(QApplication::activeWindow(), add2);
        // The ID as the data sheet gives it (64-bit) or as a test gives it.
        modVocab::ShowEntryForm(*main_, QVariant(qlonglong(1)), 0);
        // Still three: the request found the window of entry 1 and brought it forward. The types
        // of the two IDs differ between the calls, so the match has to go by value.
        QCOMPARE(FormsOf<frmAdd>().size(), 3);
        QTRY_COMPARE(QApplication::activeWindow(), edit);
        modVocab::ShowEntryForm(*main_, QVariant(int(1)), 0);
        QCOMPARE(FormsOf<frmAdd>().size(), 3);
        modVocab::ShowEntryForm(*main_, QVariant(int(2)), 0);
        QCOMPARE(FormsOf<frmAdd>().size(), 4);
        QCOMPARE(r().msgBoxes().size(), 0);
    }

    void modalGuard()
    {
        open({{QStringLiteral("pes"), {QStringLiteral("dog")}}, {QStringLiteral("kočka"), {QStringLiteral("cat")}}});
        openEdit(1);
        r().queueMsgBox(vbOK);
        // The last argument 1 asks for a modal window. Entry 1 is open already, so the request
        // ends in a message and no second window appears that could save over the first.
        modVocab::ShowEntryForm(*main_, QVariant(1), 1);
        QCOMPARE(records(), QStringList{QStringLiteral("Quillon|The headword is being edited in another window.\r\n"
                                                       "Please make your changes after you've finished testing.|%1")
                                            .arg(vbOKOnly | vbInformation)});
        QCOMPARE(FormsOf<frmAdd>().size(), 1);

        // An entry not open elsewhere opens modally, and the caller waits.
        QString caption;
        bool wasModal = false;
        // ShowEntryForm does not return while the modal window is up, so the checks are made from
        // this callback. It must close the window, or the call would wait on. A failed check
        // inside leaves only the callback, so the findings are carried out and compared
        // afterwards.
        r().queueModal([&](QWidget* w) {
            auto* f = qobject_cast<frmAdd*>(w);
            QVERIFY(f);
            caption = f->windowTitle();
            wasModal = IsShownModal(f);
            QTest::mouseClick(f->cmdClose, Qt::LeftButton);
        });
        modVocab::ShowEntryForm(*main_, QVariant(2), 1);
        QCOMPARE(caption, QStringLiteral("kočka - Edit Entry"));
        QVERIFY(wasModal);
        QCOMPARE(r().modals().size(), 1);
        // The one left is the window of entry 1 from the start of the test; the modal one is gone.
        QCOMPARE(FormsOf<frmAdd>().size(), 1);
    }

    void cancelReturnsTheSheet()
    {
        open({{QStringLiteral("alpha"), {QStringLiteral("a")}},
              {QStringLiteral("beta"), {QStringLiteral("b1"), QStringLiteral("b2")}},
              {QStringLiteral("gamma"), {QStringLiteral("c")}}});
        // Positions count rows from 0: alpha is 0, beta's two definitions are 1 and 2, and gamma
        // is 3. The second row of beta shows that the exact row is restored and not just the
        // headword.
        sheet().setAbsolutePosition(2);   // beta's second row
        QPointer<frmAdd> f = openEdit(3);
        // Moves away from the remembered row, as otherwise Cancel could do nothing and still pass.
        sheet().MoveFirst();
        QTest::mouseClick(f->cmdClose, Qt::LeftButton);
        QCOMPARE(r().msgBoxes().size(), 0);   // untouched: no question
        QVERIFY(closed(f));
        QCOMPARE(sheet().AbsolutePosition(), 2L);

        // With no current row when the window opened, Cancel leaves the sheet alone.
        sheet().MoveLast();
        // One step past the last row leaves no current row, which is reported as position -1.
        // There is then nothing for the window to remember.
        sheet().MoveNext();
        QCOMPARE(sheet().AbsolutePosition(), -1L);
        f = openEdit(2);
        sheet().setAbsolutePosition(1);
        QTest::mouseClick(f->cmdClose, Qt::LeftButton);
        QVERIFY(closed(f));
        QCOMPARE(sheet().AbsolutePosition(), 1L);

        // An add window that added an entry leaves the sheet on it.
        sheet().MoveFirst();
        f = openAdd();
        testutil::typeKeys(f->txtHead, QStringLiteral("delta"));
        testutil::typeKeys(f->txtDef, QStringLiteral("d"));
        QTest::mouseClick(f->cmdAdd, Qt::LeftButton);
        // The sheet was on the first row when this window opened. After an entry has been added,
        // Close no longer returns there, so the new entry stays in view.
        QCOMPARE(sheetHeadword(), QStringLiteral("delta"));
        QTest::mouseClick(f->cmdClose, Qt::LeftButton);
        QVERIFY(closed(f));
        QCOMPARE(sheetHeadword(), QStringLiteral("delta"));
        QCOMPARE(r().msgBoxes().size(), 0);
    }

    void closeAsksBeforeDiscarding()
    {
        open({{QStringLiteral("pes"), {QStringLiteral("dog")}}});
        QPointer<frmAdd> f = openAdd();
        // Text in the definitions box alone is enough to count as a change, even with the headword
        // empty.
        testutil::typeKeys(f->txtDef, QStringLiteral("x"));
        // Puts the focus in the other box, so that its return to the headword after the answer No
        // is a real effect and was not there before.
        f->txtDef->setFocus();
        r().queueMsgBox(vbNo);
        QTest::mouseClick(f->cmdClose, Qt::LeftButton);
        QCOMPARE(records(), QStringList{QStringLiteral("Cancel Add Confirmation|Discard changes?|%1").arg(vbYesNo)});
        QVERIFY(!closed(f));
        QCOMPARE(f->definitionsText(), QStringLiteral("x"));
        QCOMPARE(f->focusWidget(), f->txtHead);
        r().queueMsgBox(vbYes);
        QTest::mouseClick(f->cmdClose, Qt::LeftButton);
        QVERIFY(closed(f));

        // Drops the two earlier questions, so that records() below holds just the one from the
        // edit window.
        r().clear();
        f = openEdit(1);
        testutil::typeKeys(f->txtHead, QStringLiteral("x"));
        r().queueMsgBox(vbYes);
        QTest::mouseClick(f->cmdClose, Qt::LeftButton);
        QCOMPARE(records(), QStringList{QStringLiteral("Cancel Edit Confirmation|Discard changes?|%1").arg(vbYesNo)});
        QVERIFY(closed(f));
        QCOMPARE(headwordsOf(storedEntries(path_)), QStringList{"pes"});

        // The title bar closes at once.
        r().clear();
        f = openEdit(1);
        testutil::typeKeys(f->txtHead, QStringLiteral("x"));
        // No answer is queued, so a question here would be reported as unexpected in cleanup. The
        // typed x is lost without asking, unlike with the Cancel button.
        f->close();
        QVERIFY(closed(f));
        QCOMPARE(r().msgBoxes().size(), 0);
    }

    // ------------------------------------------------------------ failures

    void missingHeadwordRowAtLoad()
    {
        // The trigger would delete the definitions along with the headword. It is dropped first,
        // so that entry 2 keeps its definition but has no Headwords row.
        open({{QStringLiteral("pes"), {QStringLiteral("dog")}}, {QStringLiteral("kočka"), {QStringLiteral("cat")}}},
             QStringLiteral("DROP TRIGGER HeadwordsDeleteDefinitions; DELETE FROM Headwords WHERE ID = 2;"));
        r().queueMsgBox(vbOK);
        frmAdd* f = openEdit(2);
        QCOMPARE(records(), QStringList{Inconsistency});
        QCOMPARE(r().msgBoxes().at(0).context, 57);
        // The window stays partly in edit mode: layout, OK caption and definitions are those of
        // the entry, while the title and the empty headword box are as in an add window because no
        // headword could be read.
        QCOMPARE(f->windowTitle(), QStringLiteral("Add New Entry"));
        QCOMPARE(f->twipsGeometry(f->txtHead), QRect(45, 45, 4525, 360));
        QCOMPARE(f->cmdAdd->text(), QStringLiteral("OK"));
        QCOMPARE(f->definitionsText(), QStringLiteral("cat"));
        QCOMPARE(f->txtHead->text(), QString());
    }

    void entryDeletedElsewhereWhileEditing()
    {
        open({{QStringLiteral("pes"), {QStringLiteral("dog")}}, {QStringLiteral("kočka"), {QStringLiteral("cat")}}},
             QStringLiteral("UPDATE Headwords SET Tested = 3, Correct = 3, LastOK = 1 WHERE ID = 1"));
        QPointer<frmAdd> f = openEdit(1);
        // Another window deletes it meanwhile.
        store::Recordset& heads = *main_->Headwords->recordset();
        heads.FindFirst(QStringLiteral("ID = 1"));
        // Deletes through the main window's own source, behind the back of the open edit window,
        // which still shows the entry.
        heads.Delete();
        f->txtDef->moveCursor(QTextCursor::End);
        testutil::typeKeys(f->txtDef, QStringLiteral("\nhound"));
        r().queueMsgBox(vbOK);
        QTest::mouseClick(f->cmdAdd, Qt::LeftButton);
        // Its own headword is gone, so nothing asks about it; the save goes on.
        QCOMPARE(records(), QStringList{Inconsistency});
        QVERIFY(closed(f));
        const QList<Stored> all = storedEntries(path_);
        QCOMPARE(headwordsOf(all), (QStringList{"kočka", "pes"}));
        QCOMPARE(all[1].definitions, (QStringList{"dog", "hound"}));
        // The row that held the statistics no longer exists at the time of the save, so they must
        // have been read when the window was opened and kept in it.
        QCOMPARE(all[1].tested, 3);
        QCOMPARE(all[1].lastOK, 1);
    }

    void windowFromAnotherVocabularyWritesNothing()
    {
        open({{QStringLiteral("pes"), {QStringLiteral("dog")}}, {QStringLiteral("kočka"), {QStringLiteral("cat")}}});
        // open() below replaces path_, and the first file has to be checked as well at the end.
        const QString first = path_;
        QPointer<frmAdd> edit = openEdit(1);
        QPointer<frmAdd> add = openAdd();
        // Another vocabulary is opened while both windows stay open: the same
        // IDs name other entries there.
        open({{QStringLiteral("slovo"), {QStringLiteral("word")}}, {QStringLiteral("věc"), {QStringLiteral("thing")}}});
        const QString second = path_;
        edit->txtDef->moveCursor(QTextCursor::End);
        testutil::typeKeys(edit->txtDef, QStringLiteral("\nhound"));
        testutil::typeKeys(add->txtHead, QStringLiteral("kůň"));
        testutil::typeKeys(add->txtDef, QStringLiteral("horse"));
        r().queueMsgBox(vbOK);
        QTest::mouseClick(edit->cmdAdd, Qt::LeftButton);
        r().queueMsgBox(vbOK);
        QTest::mouseClick(edit->cmdDel, Qt::LeftButton);
        r().queueMsgBox(vbOK);
        QTest::mouseClick(add->cmdAdd, Qt::LeftButton);
        // The second open() raised the counter once more, so the first file has the number before
        // it: with v8.mdb open now, the message names v7.mdb.
        const QString refused = QStringLiteral("This window belongs to the vocabulary v%1.mdb, which is no longer open.\r"
                                               "Nothing has been stored.").arg(files_ - 1);
        // One refusal each for saving the edit, deleting and adding. The delete matters most, as
        // ID 1 would name slovo in the file now open.
        QCOMPARE(r().msgBoxes().size(), 3);
        for (const MsgBoxRecord& m : r().msgBoxes())
            QCOMPARE(m.prompt, refused);
        QVERIFY(!closed(edit));
        QCOMPARE(headwordsOf(storedEntries(second)), (QStringList{"slovo", "věc"}));
        QCOMPARE(headwordsOf(storedEntries(first)), (QStringList{"pes", "kočka"}));
        // Asking for entry 1 of the open file opens its own window.
        modVocab::ShowEntryForm(*main_, QVariant(1), 0);
        // The window of the first file also stands for an entry 1, but it belongs to another
        // vocabulary and is not reused. So the two old windows are joined by a third.
        QCOMPARE(FormsOf<frmAdd>().size(), 3);
        QCOMPARE(newest()->txtHead->text(), QStringLiteral("slovo"));
    }

    void failedAddLeavesNothing()
    {
        // The trigger lets the first definition pass and refuses the second. By then the save is
        // under way, so the test shows whether what was already written is taken back.
        open({{QStringLiteral("pes"), {QStringLiteral("dog")}}},
             QStringLiteral("CREATE TRIGGER Refuse BEFORE INSERT ON Definitions WHEN NEW.Definition = 'boom' "
                            "BEGIN SELECT RAISE(ABORT, 'refused by the file'); END;"));
        frmAdd* f = openAdd();
        testutil::typeKeys(f->txtHead, QStringLiteral("nový"));
        typeLines(f->txtDef, {QStringLiteral("fine"), QStringLiteral("boom")});
        r().queueMsgBox(vbOK);
        QTest::mouseClick(f->cmdAdd, Qt::LeftButton);

        QCOMPARE(r().msgBoxes().size(), 1);
        const MsgBoxRecord m = r().msgBoxes().at(0);
        QCOMPARE(m.title, QStringLiteral("Quillon"));
        QCOMPARE(m.icon(), vbCritical);
        // The error number between the two checked parts is left open, as only the wording around
        // it and the text from the trigger matter here.
        QVERIFY2(m.prompt.startsWith(QStringLiteral("Cannot store the entry.\rError ")), qPrintable(m.prompt));
        QVERIFY2(m.prompt.endsWith(QStringLiteral(": refused by the file")), qPrintable(m.prompt));
        QCOMPARE(headwordsOf(storedEntries(path_)), QStringList{"pes"});
        // Only dog is left: the definition fine, which the trigger had let through, was undone
        // with the rest.
        QCOMPARE(countOf(path_, QStringLiteral("SELECT count(*) FROM Definitions")), 1);
        QCOMPARE(f->txtHead->text(), QStringLiteral("nový"));
        QCOMPARE(f->definitionsText(), QStringLiteral("fine\r\nboom"));

        // The window goes on working after the failure.
        f->txtDef->selectAll();
        testutil::typeKeys(f->txtDef, QStringLiteral("new"));
        QTest::mouseClick(f->cmdAdd, Qt::LeftButton);
        QCOMPARE(r().msgBoxes().size(), 1);
        const QList<Stored> all = storedEntries(path_);
        QCOMPARE(headwordsOf(all), (QStringList{"pes", "nový"}));
        QCOMPARE(all[1].definitions, QStringList{"new"});
        // No definition is without its headword, so neither the failed attempt nor the second one
        // left loose rows.
        QCOMPARE(countOf(path_, QStringLiteral("SELECT count(*) FROM Definitions WHERE ID NOT IN (SELECT ID FROM Headwords)")), 0);
        QCOMPARE(sheetHeadword(), QStringLiteral("nový"));
    }

    void failedEditLeavesTheOldEntry()
    {
        // The file refuses to give up row 1. Saving an edit has to remove that row, so the whole
        // save must fail, including the new row meant to replace it.
        open({{QStringLiteral("pes"), {QStringLiteral("dog")}}},
             QStringLiteral("UPDATE Headwords SET Tested = 5 WHERE ID = 1;"
                            "CREATE TRIGGER Keep BEFORE DELETE ON Headwords WHEN OLD.ID = 1 "
                            "BEGIN SELECT RAISE(ABORT, 'kept by the file'); END;"));
        QPointer<frmAdd> f = openEdit(1);
        f->txtDef->moveCursor(QTextCursor::End);
        testutil::typeKeys(f->txtDef, QStringLiteral("\nhound"));
        r().queueMsgBox(vbOK);
        QTest::mouseClick(f->cmdAdd, Qt::LeftButton);

        QCOMPARE(r().msgBoxes().size(), 1);
        QVERIFY(r().msgBoxes().at(0).prompt.endsWith(QStringLiteral(": kept by the file")));
        QVERIFY(!closed(f));
        QCOMPARE(f->definitionsText(), QStringLiteral("dog\r\nhound"));
        const QList<Stored> all = storedEntries(path_);
        // A single entry with its old ID and definition: the replacement was taken back and did
        // not stay beside the original.
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].id, 1);
        QCOMPARE(all[0].definitions, QStringList{"dog"});
        QCOMPARE(all[0].tested, 5);
        QCOMPARE(countOf(path_, QStringLiteral("SELECT count(*) FROM Definitions")), 1);

        // A delete the file refuses is reported the same way; the window stays.
        r().queueMsgBox(vbOK);
        // Delete meets the same trigger. Only the opening of the prompt differs, which tells the
        // user which action failed.
        QTest::mouseClick(f->cmdDel, Qt::LeftButton);
        QCOMPARE(r().msgBoxes().size(), 2);
        QVERIFY2(r().msgBoxes().at(1).prompt.startsWith(QStringLiteral("Cannot delete the entry.\rError ")),
                 qPrintable(r().msgBoxes().at(1).prompt));
        QVERIFY(!closed(f));
        QCOMPARE(storedEntries(path_).size(), 1);
    }

    // ------------------------------------------------------------ keys

    void headwordBoxKeys_data()
    {
        // Bit 1 of EntryForm lets Enter and Down leave the headword box; bit 2 concerns the
        // definitions box and has no effect here. So 1 and 3 move, while 0, 2 and 4 do not.
        QTest::addColumn<int>("entryForm");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("moves");
        QTest::newRow("0 Enter") << 0 << int(Qt::Key_Return) << 0 << false;
        QTest::newRow("0 Down") << 0 << int(Qt::Key_Down) << 0 << false;
        QTest::newRow("1 Enter") << 1 << int(Qt::Key_Return) << 0 << true;
        // Qt reports the Enter on the keypad as a key of its own with the keypad modifier, so a
        // test for the main Enter key alone would miss it.
        QTest::newRow("1 keypad Enter") << 1 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("1 Down") << 1 << int(Qt::Key_Down) << 0 << true;
        QTest::newRow("1 Shift+Down") << 1 << int(Qt::Key_Down) << int(Qt::ShiftModifier) << true;
        QTest::newRow("2 Enter") << 2 << int(Qt::Key_Return) << 0 << false;
        QTest::newRow("3 Down") << 3 << int(Qt::Key_Down) << 0 << true;
        QTest::newRow("bits beyond 1 and 2 mean nothing") << 4 << int(Qt::Key_Return) << 0 << false;
    }

    void headwordBoxKeys()
    {
        QFETCH(int, entryForm);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, moves);
        open({});
        App().EntryForm = qint16(entryForm);
        frmAdd* f = openAdd();
        testutil::typeKeys(f->txtHead, QStringLiteral("ab"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The cast gives both branches one common type, without which the conditional would not
        // compile, since the two boxes are of unrelated classes.
        QCOMPARE(QApplication::focusWidget(), moves ? static_cast<QWidget*>(f->txtDef) : f->txtHead);
        // The key is used up by the move: it must not change the headword or put a line break into
        // the box it moves to.
        QCOMPARE(f->txtHead->text(), QStringLiteral("ab"));
        QCOMPARE(f->definitionsText(), QString());
    }

    void enterTwice_data()
    {
        // Keys: letters typed; \n Enter; < Left; D Delete; \b Backspace;
        // # a click into the headword box and back.
        QTest::addColumn<int>("entryForm");
        QTest::addColumn<QString>("headword");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("left");      // the definitions box afterwards
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("messages");
        const QString noHead = QStringLiteral("Bad Entry|Please enter a headword!|%1").arg(vbExclamation);
        // Bit 1 does not reach the definitions box, so this row and the next behave alike: both
        // Enters are ordinary line breaks.
        QTest::newRow("0: two line breaks") << 0 << "pes" << "dog\n\n" << "dog\r\n\r\n" << false << QStringList{};
        QTest::newRow("1: two line breaks") << 1 << "pes" << "dog\n\n" << "dog\r\n\r\n" << false << QStringList{};
        QTest::newRow("2: submits") << 2 << "pes" << "dog\n\n" << "" << true << QStringList{};
        // The second Enter is swallowed as the submit command before it can break the line, so the
        // refused form shows one break and not two.
        QTest::newRow("2: refused keeps the first break only")
            << 2 << "" << "dog\n\n" << "dog\r\n" << false << QStringList{noHead};
        QTest::newRow("2: Enter Left Enter submits") << 2 << "pes" << "dog\n<\n" << "" << true << QStringList{};
        // Left goes back before the break and Delete removes it, so the text is dog again, yet the
        // pair still counts. What matters is the keys pressed in between and not what is in the
        // box.
        QTest::newRow("2: Enter Left Delete Enter submits") << 2 << "pes" << "dog\n<D\n" << "" << true << QStringList{};
        // Backspace does end the pair, so the next Enter counts as a first one and only breaks the
        // line.
        QTest::newRow("2: Backspace breaks the pair") << 2 << "pes" << "dog\n\b\n" << "dog\r\n" << false << QStringList{};
        QTest::newRow("2: focus away and back keeps the pair") << 2 << "pes" << "dog\n#\n" << "" << true << QStringList{};
        // The refused submit uses up the pair and leaves the focus in the headword box. After the
        // click back, the third Enter is again a first one and adds a break, where otherwise it
        // would submit a second time.
        QTest::newRow("2: the pair starts again after a submit")
            << 2 << "" << "dog\n\n#\n" << "dog\r\n\r\n" << false << QStringList{noHead};
    }

    void enterTwice()
    {
        QFETCH(int, entryForm);
        QFETCH(QString, headword);
        QFETCH(QString, keys);
        QFETCH(QString, left);
        QFETCH(bool, stored);
        QFETCH(QStringList, messages);
        open({});
        App().EntryForm = qint16(entryForm);
        for (qsizetype i = 0; i < messages.size(); ++i)
            r().queueMsgBox(vbOK);
        frmAdd* f = openAdd();
        testutil::typeKeys(f->txtHead, headword);
        // Set directly, because Enter moves out of the headword box only when bit 1 is on, which
        // it is not in most of these rows.
        f->txtDef->setFocus();
        for (QChar k : keys) {
            // Looked up anew for each key, as a submit moves the focus to the headword box in the
            // middle of the sequence.
            QWidget* w = QApplication::focusWidget();
            if (k == QLatin1Char('<')) {
                QTest::keyClick(w, Qt::Key_Left);
            } else if (k == QLatin1Char('D')) {
                QTest::keyClick(w, Qt::Key_Delete);
            } else if (k == QLatin1Char('\b')) {
                QTest::keyClick(w, Qt::Key_Backspace);
            } else if (k == QLatin1Char('#')) {
                QTest::mouseClick(f->txtHead, Qt::LeftButton);
                QCOMPARE(QApplication::focusWidget(), f->txtHead);
                // A text edit takes its mouse events through the viewport, so the click goes
                // there. The point lies in the first line, to the right of dog.
                QTest::mouseClick(f->txtDef->viewport(), Qt::LeftButton, {}, QPoint(200, 5));
                QCOMPARE(QApplication::focusWidget(), f->txtDef);
            } else {
                testutil::typeKeys(w, QString(k));
            }
        }
        QCOMPARE(f->definitionsText(), left);
        QCOMPARE(records(), messages);
        const QList<Stored> all = storedEntries(path_);
        QCOMPARE(all.size(), stored ? 1 : 0);
        if (stored) {
            // The line break from the first Enter is still in the text when it is submitted; the
            // blank line is dropped on storing.
            QCOMPARE(all[0].definitions, QStringList{"dog"});
            QCOMPARE(QApplication::focusWidget(), f->txtHead);
        }
    }

    void upArrow_data()
    {
        QTest::addColumn<int>("entryForm");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("toHeadword");
        QTest::newRow("end of the first line") << 1 << "ab\ncd" << 2 << true;
        QTest::newRow("start of the first line") << 1 << "ab\ncd" << 0 << true;
        QTest::newRow("start of the second line") << 1 << "ab\ncd" << 3 << false;
        QTest::newRow("no line break, at the end") << 1 << "abcdef" << 6 << true;
        QTest::newRow("bit off") << 2 << "abc" << 1 << false;
        // The box wraps 200 letters over several visible rows, and the caret at 190 is not in the
        // top one. The first line reaches to the line break, so Up still goes to the headword.
        QTest::newRow("long first line wrapped") << 1 << QString(200, QLatin1Char('w')) + "\nx" << 190 << true;
    }

    void upArrow()
    {
        QFETCH(int, entryForm);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(bool, toHeadword);
        open({});
        App().EntryForm = qint16(entryForm);
        frmAdd* f = openAdd();
        f->txtDef->setFocus();
        testutil::typeKeys(f->txtDef, text);
        QTextCursor c = f->txtDef->textCursor();
        // The document counts a line break as one position, so 3 in ab, break, cd is the start of
        // the second line.
        c.setPosition(caret);
        f->txtDef->setTextCursor(c);
        QTest::keyClick(f->txtDef, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), toHeadword ? static_cast<QWidget*>(f->txtHead) : f->txtDef);
        // Skipped for text without a line break, where there is no line above for the caret to go
        // to.
        if (!toHeadword && text.contains(QLatin1Char('\n')))
            QCOMPARE(f->txtDef->textCursor().blockNumber(), 0);   // the caret moved up as usual
    }

    void entryFormReadAtEachKey()
    {
        open({});
        frmAdd* f = openAdd();
        QTest::keyClick(f->txtHead, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->txtDef);
        // Changed while the window is open. The same key that moved the focus a moment ago must
        // now leave it alone, so the window may not keep a copy of the setting.
        App().EntryForm = 0;
        f->txtHead->setFocus();
        QTest::keyClick(f->txtHead, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->txtHead);
        App().EntryForm = 3;
        QTest::keyClick(f->txtHead, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), f->txtDef);
    }

    void remapping_data()
    {
        // Each box has its own bit: 4 is the headword box and 8 the definitions box, so 12 swaps
        // in both. The lower bits belong to the data sheet and must not affect this window.
        QTest::addColumn<int>("swapYZ");
        QTest::addColumn<int>("tildeSubst");
        QTest::addColumn<QString>("tildeChar");
        QTest::addColumn<QString>("headword");
        QTest::addColumn<QString>("definition");
        const QString typed = QStringLiteral("yYzZ;žů");
        QTest::newRow("swap in the headword box") << 4 << 0 << "" << "zZyY;žů" << typed;
        QTest::newRow("swap in both boxes") << 12 << 0 << "" << "zZyY;žů" << "zZyY;žů";
        QTest::newRow("tilde in the definitions box only") << 0 << 8 << ";" << typed << "yYzZ~žů";
        QTest::newRow("tilde without a character") << 0 << 8 << "" << typed << typed;
        QTest::newRow("data sheet bits do nothing here") << 3 << 2 << ";" << typed << typed;
        // Both changes apply to the same text: y and z trade places in either case, and the
        // semicolon becomes a tilde.
        QTest::newRow("swap and tilde together") << 8 << 8 << ";" << typed << "zZyY~žů";
    }

    void remapping()
    {
        QFETCH(int, swapYZ);
        QFETCH(int, tildeSubst);
        QFETCH(QString, tildeChar);
        QFETCH(QString, headword);
        QFETCH(QString, definition);
        open({});
        App().SwapYZ = qint16(swapYZ);
        App().TildeSubst = qint16(tildeSubst);
        App().TildeSubstChar = tildeChar;
        frmAdd* f = openAdd();
        testutil::typeKeys(f->txtHead, QStringLiteral("yYzZ;žů"));
        testutil::typeKeys(f->txtDef, QStringLiteral("yYzZ;žů"));
        QCOMPARE(f->txtHead->text(), headword);
        QCOMPARE(f->definitionsText(), definition);
        // Control keys are not letters: Ctrl+Z stays undo, whatever the swap.
        App().SwapYZ = 15;
        // Were the swap applied to this key, it would arrive as Ctrl+Y and nothing would be
        // undone.
        QTest::keyClick(f->txtDef, Qt::Key_Z, Qt::ControlModifier);
        // Only a shorter text is asked for, since it is up to the text box how many typed letters
        // one undo takes back.
        QVERIFY(f->definitionsText().size() < definition.size());
    }

    // The headword box holds 50 characters, whatever plane they come from.
    void headwordTypedPastTheLimit_data()
    {
        QTest::addColumn<QString>("typed");      // one key per character
        QTest::addColumn<QString>("kept");
        const QString wide = QString::fromUcs4(U"\U00020000");   // two UTF-16 units
        QString wide60, wide50;
        // The first 50 characters go into one string and the last 10 into the other; putting the
        // first in front of the second then gives 60 in all.
        for (int i = 0; i < 60; ++i)
            (i < 50 ? wide50 : wide60) += wide;
        wide60.prepend(wide50);
        // 55 characters of one unit each, so left(50), which counts units, is right here. It would
        // not be for the wide row.
        const QString latin = QString::fromUtf8("ž") + QString(54, QLatin1Char('x'));
        QTest::newRow("basic plane") << latin << latin.left(50);
        QTest::newRow("beyond the basic plane") << wide60 << wide50;
    }

    void headwordTypedPastTheLimit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        open({});
        frmAdd* f = openAdd();
        for (qsizetype i = 0; i < typed.size(); ++i) {
            // Sends both halves of a surrogate pair in one key event, as a keyboard would. Sent
            // singly, each half would arrive as a character of its own.
            const qsizetype n = typed.at(i).isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, f->txtHead, Qt::Key_unknown, typed.mid(i, n), Qt::NoModifier);
            i += n - 1;
        }
        QCOMPARE(f->txtHead->text(), kept);
        testutil::typeKeys(f->txtDef, QStringLiteral("d"));
        QTest::mouseClick(f->cmdAdd, Qt::LeftButton);
        // The stored headword is compared too. In the wide row it is 50 characters in 100 units,
        // so a limit in units on the way to the file would show here.
        QCOMPARE(headwordsOf(storedEntries(path_)), QStringList{kept});
    }

    void pasteIntoANearlyFullHeadword()
    {
        open({});
        frmAdd* f = openAdd();
        const QString wide = QString::fromUcs4(U"\U00020000");
        // 48 of the 50 characters are taken, which leaves room for two: the wide one and the X. Y
        // and Z do not fit.
        f->txtHead->setText(QString(10, QLatin1Char('a')) + QString(38, QLatin1Char('b')));
        f->txtHead->setCursorPosition(10);
        QApplication::clipboard()->setText(wide + QStringLiteral("XYZ"));
        QTest::keyClick(f->txtHead, Qt::Key_V, Qt::ControlModifier);
        // What does not fit is dropped from the end of the pasted text; the
        // text after the caret stays.
        QCOMPARE(f->txtHead->text(), QString(10, QLatin1Char('a')) + wide + QStringLiteral("X") + QString(38, QLatin1Char('b')));
        // 13 counts units: the 10 letters before the caret, two for the wide character and one for
        // the X.
        QCOMPARE(f->txtHead->cursorPosition(), 13);
    }

    // Editing only the definitions of an entry whose headword is 40 letters
    // beyond the basic plane (80 UTF-16 units) keeps the whole headword.
    void longHeadwordBeyondTheBasicPlaneKept()
    {
        // 40 characters are within the limit of 50, but their 80 units are not. A limit in units
        // would cut the headword on loading, and saving the definitions would then store the
        // shortened one.
        QString headword;
        for (int i = 0; i < 40; ++i)
            headword += QString::fromUcs4(U"\U00020000");
        open({{headword, {QStringLiteral("a tree")}}});
        QPointer<frmAdd> f = openEdit(1);
        QCOMPARE(f->txtHead->text(), headword);
        f->txtDef->moveCursor(QTextCursor::End);
        testutil::typeKeys(f->txtDef, QStringLiteral("\nforest"));
        QTest::mouseClick(f->cmdAdd, Qt::LeftButton);
        QVERIFY(closed(f));
        QCOMPARE(r().msgBoxes().size(), 0);
        const QList<Stored> all = storedEntries(path_);
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].headword, headword);
        QCOMPARE(all[0].definitions, (QStringList{"a tree", "forest"}));
    }
};

// Supplies the main function with the QApplication that real windows need. The generated file is
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestEntry)
#include "tst_entry.moc"
