// The Vocabulary Settings dialog driven as a user drives it: opened from the
// Vocabulary menu of the real main window on a real file, its boxes clicked,
// OK, Cancel and Help pressed, on a writable and on a read-only file.

#include "app/frmVocab.h"
#include "platform/Help.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "settings/AppValues.h"
#include "store/Engine.h"
#include "store/FileSettings.h"
#include "vocabsettings/AnswersPage.h"
#include "vocabsettings/frmVocabSettings.h"
#include "testutil.h"

#include <QAction>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace platform;
using testutil::Entry;

namespace {

// One headword for each rule the dialog illustrates: a capital letter, an accent, a space and a
// bracketed part. okWritesTheRulesTheBoxesSet expects these very words in the example lines, so a
// change here must be made there too.
const std::vector<Entry> Czech = {
    {QStringLiteral("Praha"), {QStringLiteral("Prague")}},
    {QStringLiteral("dům"), {QStringLiteral("house")}},
    {QStringLiteral("dobrý den"), {QStringLiteral("good day")}},
    {QStringLiteral("(se) dívat"), {QStringLiteral("to look")}},
};

// Hashes the whole file, so that comparing two digests notices any changed byte and not only a
// changed setting. A file that cannot be opened gives an empty array.
QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Reads through a connection of its own, so a test sees what reached the file and not what the
// dialog holds. The result is compared as a whole map: a missing, extra or left-over Accept row
// makes the comparison fail.
store::FileSettings stored(const QString& path)
{
    auto conn = store::Connection::open(path, true);
    // The answer rules' rows; the program keeps rows of its own beside them.
    store::FileSettings s;
    const store::FileSettings all = store::ReadFileSettings(conn);
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        if (it.key().startsWith(QLatin1String("Accept")))
            s.insert(it.key(), it.value());
    return s;
}

// Gives null, with a warning in the test log, when the window that came up is of another type.
frmVocabSettings* asSettings(QWidget* w)
{
    auto* d = qobject_cast<frmVocabSettings*>(w);
    if (!d)
        qWarning("not the Vocabulary Settings dialog");
    return d;
}

// On the box's own mark: a check box is as wide as its page, and takes a
// click only on its mark and its caption.
void click(QAbstractButton* b)
{
    // A check box 400 pixels wide and 20 high is clicked at (8, 10), on its mark; its centre, near
    // x 200, could lie beyond the caption and do nothing. Other buttons are hit in the middle.
    const bool check = qobject_cast<QCheckBox*>(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, check ? QPoint(8, b->height() / 2) : b->rect().center());
}

} // namespace

class TestVocabSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function, so neither stored settings nor the global App()
    // values carry over from one test to the next.
    void init() { testutil::clearSettings(); App() = AppValues(); }

    void offeredWhileAVocabularyIsOpen();
    void okWritesTheRulesTheBoxesSet();
    void cancelWritesNothing();
    void okWritesAllOrNothing();
    void readOnlyFileShowsThemDisabled();
    void helpOpensItsTopic();
};

void TestVocabSettings::offeredWhileAVocabularyIsOpen()
{
    // With no vocabulary loaded the item still exists but is hidden.
    testutil::Window none = testutil::loadWindow();
    QCOMPARE(none->findChild<QAction*>(QStringLiteral("mnuVocSettings"))->isVisible(), false);
    QTemporaryDir dir;
    testutil::Window w = testutil::openShown(testutil::makeVocabulary(dir, QStringLiteral("cz.mdb"), Czech));
    QAction* item = w->findChild<QAction*>(QStringLiteral("mnuVocSettings"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Vocabulary &Settings..."));
    QVERIFY(item->isVisible());
    QVERIFY(item->isEnabled());
}

void TestVocabSettings::okWritesTheRulesTheBoxesSet()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("cz.mdb"), Czech);
    ResponderGuard r;
    testutil::Window w = testutil::openShown(path);
    QStringList tabs, lines;
    QList<bool> before;
    // The handler is queued before the action is triggered, because trigger() returns only after
    // the modal dialog has closed, and the handler is what closes it. A QVERIFY in here leaves
    // only the lambda, so the values are copied out and compared afterwards.
    r->queueModal([&](QWidget* m) {
        frmVocabSettings* d = asSettings(m);
        QVERIFY(d);
        for (int i = 0; i < d->tabPages->count(); ++i)
            tabs << d->tabPages->tabText(i);
        AnswersPage* p = d->pageAnswers;
        for (QCheckBox* c : {p->chkAcceptCase, p->chkAcceptAccents, p->chkAcceptSpacing, p->chkAcceptAlternatives})
            before << c->isChecked();
        // Section 1 onwards drops the label's first line and keeps the example below it.
        for (QLabel* l : {p->lblAcceptCase, p->lblAcceptAccents, p->lblAcceptSpacing, p->lblAcceptAlternatives})
            lines << l->text().section(QLatin1Char('\n'), 1);
        QVERIFY(!d->lblReadOnly->isVisible());
        click(p->chkAcceptAccents);
        click(p->chkAcceptAlternatives);
        click(d->cmdOK);
    });
    w->findChild<QAction*>(QStringLiteral("mnuVocSettings"))->trigger();
    // Shows that the dialog really came up and the handler ran.
    QVERIFY(r->allAnswersUsed());
    QCOMPARE(tabs, (QStringList{QStringLiteral("&Answers"), QStringLiteral("S&peech")}));
    QCOMPARE(before, QList<bool>({false, false, false, false}));
    // Each example is a headword of this vocabulary.
    QCOMPARE(lines, QStringList({QStringLiteral("In this vocabulary: \u201Cpraha\u201D for \u201CPraha\u201D."),
                                 QStringLiteral("In this vocabulary: \u201Cdum\u201D for \u201Cdům\u201D."),
                                 QStringLiteral("In this vocabulary: \u201Cdobrý  den\u201D for \u201Cdobrý den\u201D."),
                                 QStringLiteral("In this vocabulary: \u201Cdívat\u201D for \u201C(se) dívat\u201D.")}));
    // A ticked box is stored as "1" and an unticked one has no row at all, so the map holds two
    // entries and not four.
    QCOMPARE(stored(path), store::FileSettings({{QStringLiteral("AcceptAccents"), QStringLiteral("1")},
                                                {QStringLiteral("AcceptAlternatives"), QStringLiteral("1")}}));

    // Opened again it shows them; one cleared loses its row.
    QList<bool> again;
    r->queueModal([&](QWidget* m) {
        AnswersPage* p = asSettings(m)->pageAnswers;
        for (QCheckBox* c : {p->chkAcceptCase, p->chkAcceptAccents, p->chkAcceptSpacing, p->chkAcceptAlternatives})
            again << c->isChecked();
        click(p->chkAcceptAccents);
        // The keyboard way to OK, where the first round used the mouse.
        QTest::keyClick(asSettings(m)->cmdOK, Qt::Key_Return);
    });
    w->findChild<QAction*>(QStringLiteral("mnuVocSettings"))->trigger();
    QCOMPARE(again, QList<bool>({false, true, false, true}));
    QCOMPARE(stored(path), store::FileSettings({{QStringLiteral("AcceptAlternatives"), QStringLiteral("1")}}));
}

void TestVocabSettings::cancelWritesNothing()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("cz.mdb"), Czech);
    ResponderGuard r;
    testutil::Window w = testutil::openShown(path);
    // Taken once the window is open, so that only the dialog's own doings lie between the two
    // digests.
    const QByteArray was = digest(path);
    // Round 0 leaves by the Cancel button, round 1 by Escape. Every box is clicked first, so that
    // a wrongly made write would have something to store.
    for (int way = 0; way < 2; ++way) {
        r->queueModal([way](QWidget* m) {
            frmVocabSettings* d = asSettings(m);
            AnswersPage* p = d->pageAnswers;
            for (QCheckBox* c : {p->chkAcceptCase, p->chkAcceptAccents, p->chkAcceptSpacing, p->chkAcceptAlternatives})
                click(c);
            if (way == 0)
                click(d->cmdCancel);
            else
                QTest::keyClick(d, Qt::Key_Escape);
        });
        w->findChild<QAction*>(QStringLiteral("mnuVocSettings"))->trigger();
        QVERIFY(r->allAnswersUsed());
    }
    QCOMPARE(digest(path), was);
    QVERIFY(stored(path).isEmpty());
}

void TestVocabSettings::okWritesAllOrNothing()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("cz.mdb"), Czech);
    // The file refuses the second of the two rows OK writes.
    testutil::execSql(path, QStringLiteral("CREATE TRIGGER NoSpacing BEFORE INSERT ON FileInfo "
                                           "WHEN NEW.Name = 'AcceptSpacing' BEGIN SELECT RAISE(ABORT, 'no spacing'); END"));
    ResponderGuard r;
    testutil::Window w = testutil::openShown(path);
    bool stillOpen = false;
    r->queueModal([&](QWidget* m) {
        frmVocabSettings* d = asSettings(m);
        click(d->pageAnswers->chkAcceptCase);
        click(d->pageAnswers->chkAcceptSpacing);
        // Queued before OK is clicked, since the message box comes up, and needs its answer,
        // during that click.
        r->queueMsgBox(vbOK);
        click(d->cmdOK);
        // Read before Cancel: after a failed write the dialog must stay open with the user's
        // choices. Cancel then closes it, so that trigger() can return.
        stillOpen = d->isVisible();
        click(d->cmdCancel);
    });
    w->findChild<QAction*>(QStringLiteral("mnuVocSettings"))->trigger();
    QVERIFY(r->allAnswersUsed());
    QCOMPARE(r->msgBoxes().size(), 1);
    QVERIFY(r->msgBoxes()[0].prompt.startsWith(QStringLiteral("The vocabulary's settings could not be stored.")));
    // The text raised by the trigger must reach the user as the reason, after the program's own
    // sentence.
    QVERIFY(r->msgBoxes()[0].prompt.contains(QStringLiteral("no spacing")));
    QVERIFY(stillOpen);
    QVERIFY(stored(path).isEmpty());
}

void TestVocabSettings::readOnlyFileShowsThemDisabled()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("cz.mdb"), Czech);
    {
        // The inner block closes this connection before the digest is taken and the file is
        // locked.
        auto conn = store::Connection::open(path);
        store::WriteFileSettings(conn, {{QStringLiteral("AcceptCase"), QStringLiteral("1")}});
    }
    const QByteArray was = digest(path);
    {
        // Declared first in its block and so destroyed last, after the window and the responder.
        testutil::NotWritable locked(path, false);
        ResponderGuard r;
        r->queueMsgBox(vbOK);   // the read-only notice at opening
        testutil::Window w = testutil::openShown(path);
        QList<bool> checked, enabled;
        bool notice = false;
        r->queueModal([&](QWidget* m) {
            frmVocabSettings* d = asSettings(m);
            AnswersPage* p = d->pageAnswers;
            notice = d->lblReadOnly->isVisible();
            for (QCheckBox* c : {p->chkAcceptCase, p->chkAcceptAccents, p->chkAcceptSpacing, p->chkAcceptAlternatives}) {
                click(c);   // a disabled box takes no click
                checked << c->isChecked();
                enabled << c->isEnabled();
            }
            click(d->cmdOK);
        });
        w->findChild<QAction*>(QStringLiteral("mnuVocSettings"))->trigger();
        QVERIFY(r->allAnswersUsed());
        QVERIFY(notice);
        // The first box is ticked from the row stored above. Had the clicks taken effect, the list
        // would read false, true, true, true.
        QCOMPARE(checked, QList<bool>({true, false, false, false}));
        QCOMPARE(enabled, QList<bool>({false, false, false, false}));
    }
    // Pressing OK on a read-only file closes the dialog and leaves every byte as it was.
    QCOMPARE(digest(path), was);
}

void TestVocabSettings::helpOpensItsTopic()
{
    QTemporaryDir dir;
    ResponderGuard r;
    testutil::Window w = testutil::openShown(testutil::makeVocabulary(dir, QStringLiteral("cz.mdb"), Czech));
    // Help leaves the dialog open, so Cancel is still needed to end it.
    r->queueModal([](QWidget* m) {
        click(asSettings(m)->cmdHelp);
        click(asSettings(m)->cmdCancel);
    });
    w->findChild<QAction*>(QStringLiteral("mnuVocSettings"))->trigger();
    QCOMPARE(r->helpCalls().size(), 1);
    QCOMPARE(r->helpCalls()[0].command, HELP_CONTEXT);
    // With HELP_CONTEXT the data is a topic number; the shown text is checked too, so that the
    // number must lead to the right topic.
    QCOMPARE(r->helpCalls()[0].data, 32);
    QVERIFY(r->helpCalls()[0].shownText.startsWith(QStringLiteral("Vocabulary settings")));
}

QTEST_MAIN(TestVocabSettings)
#include "tst_vocabsettings.moc"
