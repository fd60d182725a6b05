// The platform layer: message boxes (scripted and real), the file dialog, help,
// modal windows, the list of loaded windows and twips.

#include "platform/Platform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QScreen>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWhatsThis>

#include <functional>
#include <memory>

using namespace platform;

namespace {

// Acts once on the next visible modal window of type T, polling so it works
// however the code under test reaches its event loop. After the timeout the
// modal window is closed, so a failing test ends instead of hanging.
template <class T>
void whenModal(std::function<void(T*)> act, bool* timedOut = nullptr, int timeoutMs = 5000)
{
    // The timer belongs to the application object because the caller returns from here before its
    // modal window opens. The clock is shared so that the copying lambda below keeps it alive
    // after this function has ended.
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // The lambda copies act and the timedOut pointer, but whatever they refer to stays in the
    // caller. Those locals must outlive the modal call, which holds when the test arms this just
    // before a blocking MsgBox, ShowSave or ShowOpen.
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        // A modal window of another type is left alone and polling goes on, so a waiter for a
        // message box can be armed while a file dialog is still the active modal window.
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()); w && w->isVisible()) {
            // The timer stops before act runs because act may process events or open a nested
            // modal loop. A running timer would fire again in there and call act a second time on
            // the same window.
            timer->stop();
            timer->deleteLater();
            act(w);
            return;
        }
        // Reached only when no matching window was found on this tick. The window closed below is
        // whichever one is modal, of type T or not, since that is what keeps the caller blocked.
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            if (timedOut)
                *timedOut = true;
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
        }
    });
    // The first look comes after 10 ms at the earliest, by which time the caller is normally
    // inside its blocking call.
    timer->start(10);
}

// Gives the full path, or an empty string when the file cannot be opened. The file goes away with
// dir, so the caller must keep the directory alive as long as it uses the path.
QString writeText(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    // There is no explicit close: the QFile destructor flushes and closes on return, so the text
    // is on disk before the caller hands the path on.
    f.write(text.toUtf8());
    return path;
}

// The oddities here are input for helpFileParsing: text before the first topic, a comment, a
// doubled @, a repeated number 15 and a header whose number is not a number. Topics 0, 15, 57 and
// 1103 are expected to remain. Other tests rely on 57 and 1103 being present and on 21 and 1003
// being absent.
const char* const SampleHelp = R"(This line comes before any topic and is ignored.
@title Quillon Help
@# a comment
@topic 0 Contents
<p>Welcome.</p>
@topic 15 Startup Options
@keywords start-up; startup vocabulary
<p>Which vocabulary opens at start-up.</p>
@@topic is not a header here
@topic 57 Inconsistent Database
<p>Compact the vocabulary.</p>
@topic 15 Duplicate
<p>never shown</p>
@topic x Bad header
@topic 1103 OK
<p>Checks the answer.</p>
)";

// Returns the rows from top to bottom, so comparing the result checks the order of a list as well
// as its contents.
QStringList listTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// Keywords that differ only in case, one shared by two topics, a title that is
// also another topic's keyword, and a What's This topic.
const char* const IndexHelp = R"(@topic 0 Contents
<p>Start here.</p>
@topic 2 The data sheet
@keywords grid; Vocabulary
<p>Every definition beside its headword.</p>
@topic 3 Entries
@keywords vocabulary; headword; the data sheet
<p>A headword with its definitions. Type one definition a line.</p>
@topic 1101 Definitions box
@keywords definitions box
<p>The definitions of the entry asked.</p>
)";

// A window that turns down being closed until refuse is set to false. It stands for a form whose
// close handler says no, and lets the registry tests tell a refused close from an accepted one.
class Refusing : public QWidget {
    Q_OBJECT
public:
    bool refuse = true;
    int closeEvents = 0;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // Counted before the decision, so a refused attempt counts as well. unloadAll uses this to
        // see that the handler ran exactly once. A close event starts out accepted, so nothing
        // needs doing when refuse is false.
        ++closeEvents;
        if (refuse)
            e->ignore();
    }
};

// A window whose showing processes events before its modal loop starts, as
// window code that refreshes itself in its show handler does.
class BusyShow : public QDialog {
public:
    // showModalWithDriver expects this to be 1 after the window has been driven, which would fail
    // if the window were shown a second time.
    int shows = 0;

protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        ++shows;
        // Two rounds, so that events posted while the first round is handled also get their turn
        // before the modal loop starts. A driver started too early would run in here, with the
        // window not yet in its modal state.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

} // namespace

class tst_platform : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void twips_data();
    void twips();

    void scriptedBox_data();
    void scriptedBox();
    void unansweredDoesNotBlock();

    void realBoxHelpButtonKeepsBoxOpen();
    void realBoxButtonsAndText();
    void realBoxShowsWholeTitle_data();
    void realBoxShowsWholeTitle();

    void fileDialogScripted();
    void fileDialogDefaultExtension();
    void fileDialogOverwriteAndMustExist();

    void helpFileParsing();
    void helpWindow_data();
    void helpWindow();
    void helpIndex_data();
    void helpIndex();
    void helpSearch();
    void helpBackAndHome();
    void whatsThis();

    void showModalWithDriver();
    void showModalUndriven_data();
    void showModalUndriven();

    void formsRegistry();
    void unloadAll();

    void waitCursorAndShell();
    void openerOutcome_data();
    void openerOutcome();
};

// Qt Test runs this after each test function, and after each row of one with data. Tests that use
// no ResponderGuard depend on it: helpWindow expects exactly one recorded help call in each of its
// five rows, which holds because the calls of the row before are cleared here.
void tst_platform::cleanup()
{
    if (HelpWindow* w = CurrentHelpWindow())
        w->close();
    Responder::instance().clear();
}

void tst_platform::twips_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("px");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("just under half") << 7 << 0;
    QTest::newRow("just over half") << 8 << 1;
    QTest::newRow("1.47 rounds down") << 22 << 1;
    QTest::newRow("1.53 rounds up") << 23 << 2;
    QTest::newRow("negative rounds away from zero") << -8 << -1;
    QTest::newRow("toolbar height") << 420 << 28;
    QTest::newRow("about box width") << 5730 << 382;
    QTest::newRow("test window width") << 6375 << 425;
}

void tst_platform::twips()
{
    QFETCH(int, twips);
    QFETCH(int, px);
    QCOMPARE(TwipsToPx(twips), px);
    QCOMPARE(TwipsToPxF(double(twips)), px);
    // The way back multiplies the rounded pixel count, so it does not restore the twips started
    // from: 22 twips become 1 pixel, and 1 pixel becomes 15 twips.
    QCOMPARE(PxToTwips(px), px * 15);
    // Position and size go through the same rounding: the fixed 15 and 30 must come out as 1 and 2
    // beside the value of the row.
    QCOMPARE(TwipsRect(twips, 15, twips, 30), QRect(px, 1, px, 2));
    QCOMPARE(TwipsSize(twips, twips), QSize(px, px));
}

// The columns up to context go into MsgBox and answer is what the script replies. shownTitle and
// icon are what the record must hold. shownTitle differs from title in the row with the empty
// title, where the program's name takes its place.
void tst_platform::scriptedBox_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("helpFile");
    QTest::addColumn<int>("context");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<int>("icon");

    QTest::newRow("inconsistency with help")
        << QStringLiteral("Inconsistency in the Quillon database encountered!\rExit the application.")
        << (vbCritical | vbMsgBoxHelpButton) << QStringLiteral("Application Error")
        << QStringLiteral("/opt/q/Quillon.hlp") << 57 << vbOK << QStringLiteral("Application Error") << vbCritical;
    QTest::newRow("yes/no, no icon") << QStringLiteral("Discard changes?") << vbYesNo
                                     << QStringLiteral("Cancel Edit Confirmation") << QString() << 0 << vbNo
                                     << QStringLiteral("Cancel Edit Confirmation") << 0;
    QTest::newRow("empty title is the program's")
        << QStringLiteral("Usage: quillon [/add | /test] [filename]") << vbExclamation << QString() << QString() << 0
        << vbOK << QStringLiteral("Quillon") << vbExclamation;
    QTest::newRow("ok/cancel answered cancel") << QStringLiteral("Create new entry?") << vbOKCancel
                                               << QStringLiteral("Headword \"x\" already in the vocabulary")
                                               << QString() << 0 << vbCancel
                                               << QStringLiteral("Headword \"x\" already in the vocabulary") << 0;
}

void tst_platform::scriptedBox()
{
    QFETCH(QString, prompt);
    QFETCH(int, buttons);
    QFETCH(QString, title);
    QFETCH(QString, helpFile);
    QFETCH(int, context);
    QFETCH(int, answer);
    QFETCH(QString, shownTitle);
    QFETCH(int, icon);

    // While the guard lives, MsgBox takes its result from the queue instead of opening a window.
    // The answer has to be queued before the call.
    ResponderGuard r;
    r->queueMsgBox(answer);
    QCOMPARE(MsgBox(prompt, buttons, title, helpFile, context), answer);
    // A scripted box must leave no modal window behind, or the tests that follow would be blocked
    // by it.
    QVERIFY(QApplication::topLevelWidgets().isEmpty() || !QApplication::activeModalWidget());
    QCOMPARE(r->msgBoxes().size(), 1);
    const MsgBoxRecord& b = r->msgBoxes().first();
    QCOMPARE(b.prompt, prompt);
    QCOMPARE(b.title, shownTitle);
    QCOMPARE(b.buttons, buttons);
    QCOMPARE(b.icon(), icon);
    // The low three bits carry the button set, and the icon and help flags lie above them. vbYesNo
    // is 4 and stays 4, while vbCritical with the help button masks to 0, the plain OK box.
    QCOMPARE(b.buttonSet(), buttons & 7);
    QCOMPARE(b.hasHelpButton(), bool(buttons & vbMsgBoxHelpButton));
    QCOMPARE(b.helpFile, helpFile);
    QCOMPARE(b.context, context);
    QCOMPARE(b.result, answer);
    QVERIFY(b.answered);
    // The last two checks cover both ways a script can go wrong: a box that came without an
    // answer, and an answer that no box took.
    QVERIFY(r->unexpected().isEmpty());
    QVERIFY(r->allAnswersUsed());
}

// Shows what happens when the script runs out: nothing waits for a user, the call returns a
// default, and the event is kept as unexpected so that a test can fail on it afterwards.
void tst_platform::unansweredDoesNotBlock()
{
    ResponderGuard r;
    r->queueMsgBox(vbYes);
    // The one box here with a fitting answer. It comes first so that the later calls find the
    // queue empty.
    QCOMPARE(MsgBox(QStringLiteral("first"), vbYesNo), vbYes);
    // Nothing queued for these: each is recorded and gets its default button.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unexpected message box")));
    QCOMPARE(MsgBox(QStringLiteral("second"), vbYesNo | vbDefaultButton2), vbNo);
    // ignoreMessage has to come before the call that warns. It also works as a check, because Qt
    // Test fails the function if the announced warning never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unexpected message box")));
    // With no default button flag the first button counts, which for OK and Cancel is OK. The box
    // before it named the second button and so gave No.
    QCOMPARE(MsgBox(QStringLiteral("third"), vbOKCancel), vbOK);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unexpected open dialog")));
    CommonDialog dlg;
    dlg.DialogTitle = QStringLiteral("Open Vocabulary");
    dlg.FileName = QStringLiteral("/before.mdb");
    QVERIFY(!dlg.ShowOpen());
    // An unanswered file dialog behaves like a cancelled one: it returns false and leaves the
    // earlier file name alone.
    QCOMPARE(dlg.FileName, QStringLiteral("/before.mdb"));

    // A queued answer the box cannot give points at the wrong buttons.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("answer 6 is not a button")));
    r->queueMsgBox(vbYes);
    // The unfitting answer is still handed back as queued, 6 for vbYes, although the box offers OK
    // and Cancel. The mismatch shows up as a warning and as an entry in the unexpected list.
    QCOMPARE(MsgBox(QStringLiteral("Create new entry?"), vbOKCancel), vbYes);

    // The four entries are the second and third box, the open dialog and the answer that did not
    // fit. The count of message boxes below is also four, but made up differently: it includes the
    // first box and leaves out the dialog.
    QCOMPARE(r->unexpected().size(), 4);
    QVERIFY(r->unexpected().at(0).contains(QStringLiteral("second")));
    QCOMPARE(r->msgBoxes().size(), 4);
    QVERIFY(r->msgBoxes().at(0).answered);
    QVERIFY(!r->msgBoxes().at(1).answered);
    QVERIFY(r->fileDialogs().first().cancelled);
}

// Presses Help on a real message box, checks that the box stays open and that the help window can
// be used beside it, then answers OK. The lambda stores what it saw in locals, and these are
// checked once MsgBox has returned.
void tst_platform::realBoxHelpButtonKeepsBoxOpen()
{
    // With an active responder the box would be answered from the script and no window would
    // appear for whenModal to find.
    QVERIFY(!Responder::instance().isActive());
    QTemporaryDir dir;
    const QString hlp = writeText(dir, QStringLiteral("Quillon.hlp"), QString::fromUtf8(SampleHelp));

    bool timedOut = false;
    bool openAfterHelp = false;
    bool helpShownTopic = false;
    bool helpUsable = false;
    int callsAtHelp = 0;
    whenModal<QMessageBox>(
        [&](QMessageBox* box) {
            // A failing QVERIFY returns from the lambda alone, and by then the polling timer is
            // gone. Without this guard the box would stay open and MsgBox would never return. On
            // the normal path the box is already hidden and the guard does nothing.
            auto closeAnyway = qScopeGuard([box] {
                if (box->isVisible())
                    box->done(0);
            });
            QAbstractButton* help = box->button(QMessageBox::Help);
            QVERIFY(help);
            QTest::mouseClick(help, Qt::LeftButton);
            QCoreApplication::processEvents();
            openAfterHelp = box->isVisible();
            callsAtHelp = int(Responder::instance().helpCalls().size());
            HelpWindow* hw = CurrentHelpWindow();
            QVERIFY(hw);
            // The click further down is aimed at the native window, which has to be on the screen
            // before it can take one.
            QVERIFY(QTest::qWaitForWindowExposed(hw));
            helpShownTopic = hw->currentTopic() == 57
                && hw->currentText().contains(QStringLiteral("Compact the vocabulary."));
            // The help window takes clicks while the box waits for its answer.
            // The click goes through the window system, where a modal box
            // would block it.
            auto* contents = hw->findChild<QListWidget*>(QStringLiteral("lstContents"));
            QVERIFY(contents && contents->count() > 0);
            // The item rectangle is in viewport coordinates, but a click on a window handle is
            // measured from the corner of the window, so the centre of the row is mapped across
            // first.
            const QPoint at = contents->viewport()->mapTo(hw, contents->visualItemRect(contents->item(0)).center());
            QTest::mouseClick(hw->windowHandle(), Qt::LeftButton, {}, at);
            // The first row is topic 15 because topic 0, the contents page, is not listed. The
            // window showed 57 before, so a change to 15 proves that the click got through.
            helpUsable = hw->currentTopic() == 15;
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        },
        &timedOut);

    const int result = MsgBox(QStringLiteral("Inconsistency in the Quillon database encountered!"),
                              vbCritical | vbMsgBoxHelpButton, QStringLiteral("Application Error"), hlp, 57);
    // Checked first, so that a box which never appeared is reported as such and not as a string of
    // wrong values.
    QVERIFY(!timedOut);
    QVERIFY(openAfterHelp);
    QCOMPARE(callsAtHelp, 1);
    const HelpCall c = Responder::instance().helpCalls().first();
    QCOMPARE(c.helpFile, hlp);
    QCOMPARE(c.command, HELP_CONTEXT);
    QCOMPARE(c.data, 57);
    QVERIFY(helpShownTopic);
    QVERIFY(helpUsable);
    QCOMPARE(result, vbOK);
    QVERIFY(CurrentHelpWindow() && CurrentHelpWindow()->isVisible()); // help outlives the box
}

// Reads the properties of a real box while it is open and answers No. Everything is copied into
// locals because the box must not be touched after MsgBox has returned.
void tst_platform::realBoxButtonsAndText()
{
    bool timedOut = false;
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    whenModal<QMessageBox>(
        [&](QMessageBox* box) {
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            format = box->textFormat();
            for (QAbstractButton* b : box->buttons())
                buttons.append(box->standardButton(b));
            // A box may have no default button. In that case defaultButton keeps NoButton and the
            // comparison at the end fails instead of a null pointer being used.
            if (box->defaultButton())
                defaultButton = box->standardButton(box->defaultButton());
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        },
        &timedOut);
    // The prompt mixes a lone carriage return with a carriage return and line feed pair, and each
    // must become one line feed. The markup has to reach the user as typed, which is why the
    // format must be plain text. No title is passed, so the program's name is expected.
    const int result = MsgBox(QStringLiteral("Cannot open <b>/x.mdb</b>\rNot a Quillon database.\r\nEnd"),
                              vbYesNo | vbQuestion | vbDefaultButton2);
    QVERIFY(!timedOut);
    QCOMPARE(result, vbNo);
    QCOMPARE(text, QStringLiteral("Cannot open <b>/x.mdb</b>\nNot a Quillon database.\nEnd"));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(title, QStringLiteral("Quillon"));
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(buttons.size(), 2);
    QVERIFY(buttons.contains(QMessageBox::Yes) && buttons.contains(QMessageBox::No));
    QCOMPARE(defaultButton, QMessageBox::No);
}

// A box is at least as wide as its title in the bold font plus room for the
// window manager's buttons, however short its prompt, but never wider than the
// screen.
void tst_platform::realBoxShowsWholeTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("widerThanScreen");
    QTest::newRow("existing-headword question")
        << QStringLiteral("Headword \"kočka domácí evropská\" already exists in the vocabulary") << false;
    // Sixteen characters repeated 60 times give a title of 960 characters, meant to exceed the
    // screen in the test font.
    QTest::newRow("title wider than the screen") << QStringLiteral("Open Vocabulary ").repeated(60) << true;
}

void tst_platform::realBoxShowsWholeTitle()
{
    QFETCH(QString, title);
    QFETCH(bool, widerThanScreen);
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int titleWidth = QFontMetrics(bold).horizontalAdvance(title);
    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    // Checks the assumption behind the row before using it. On a screen too narrow for the first
    // title, or wide enough for the second, the test stops here instead of testing the wrong
    // branch.
    QCOMPARE(titleWidth + 120 > screenWidth, widerThanScreen);

    bool timedOut = false;
    int width = 0;
    whenModal<QMessageBox>(
        [&](QMessageBox* box) {
            // The width is taken while the box is open, before the click that ends it.
            width = box->width();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        },
        &timedOut);
    QCOMPARE(MsgBox(QStringLiteral("Create new entry?"), vbOKCancel | vbQuestion, title), vbOK);
    QVERIFY(!timedOut);
    // A title that does not fit must give exactly the width of the screen. Otherwise there is just
    // a lower bound: a title of 400 pixels needs a box of at least 520, and a long prompt may make
    // it wider.
    if (widerThanScreen)
        QCOMPARE(width, screenWidth);
    else
        QVERIFY2(width >= titleWidth + 120, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(titleWidth + 120)));
}

// Four scripted dialogs on one CommonDialog: a save, a cancelled save, an open and an open that is
// refused. Using the same object shows which values carry over from one call to the next.
void tst_platform::fileDialogScripted()
{
    QTemporaryDir dir;
    writeText(dir, QStringLiteral("have.mdb"), QStringLiteral("x"));
    ResponderGuard r;
    CommonDialog cDlg;
    cDlg.DialogTitle = QStringLiteral("Create New Vocabulary");
    cDlg.Filter = QStringLiteral("Microsoft Access Databases (*.mdb)|*.mdb");
    cDlg.DefaultExt = QStringLiteral(".mdb");
    cDlg.InitDir = dir.path();
    cDlg.Flags = cdlOFNOverwritePrompt | cdlOFNHideReadOnly;

    // A bare name is completed in two ways, with the starting folder in front and the default
    // extension behind, so "words" becomes words.mdb inside dir.
    r->queueFile(QStringLiteral("words"));
    QVERIFY(cDlg.ShowSave());
    QCOMPARE(cDlg.FileName, dir.filePath(QStringLiteral("words.mdb")));
    QCOMPARE(cDlg.FileTitle(), QStringLiteral("words.mdb"));
    r->queueFileCancel();
    QVERIFY(!cDlg.ShowSave());
    // Still the name from the save before, so cancelling does not clear it.
    QCOMPARE(cDlg.FileName, dir.filePath(QStringLiteral("words.mdb")));

    cDlg.DialogTitle = QStringLiteral("Open Vocabulary");
    // This replaces the earlier flags instead of adding to them, which is why the third record
    // must show mustExist without overwritePrompt.
    cDlg.Flags = cdlOFNFileMustExist;
    r->queueFile(QStringLiteral("have"));
    QVERIFY(cDlg.ShowOpen());
    QCOMPARE(cDlg.FileName, dir.filePath(QStringLiteral("have.mdb")));
    // The real dialog would not accept a missing file here.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("requires an existing file")));
    r->queueFile(QStringLiteral("missing.mdb"));
    // The refused file counts as unexpected and makes the call return false, as a cancel does. The
    // cancel that was queued on purpose is not counted, so the unexpected list holds one entry.
    QVERIFY(!cDlg.ShowOpen());

    QCOMPARE(r->fileDialogs().size(), 4);
    const FileDialogRecord& save = r->fileDialogs().at(0);
    QVERIFY(save.save);
    QCOMPARE(save.title, QStringLiteral("Create New Vocabulary"));
    QCOMPARE(save.filter, QStringLiteral("Microsoft Access Databases (*.mdb)|*.mdb"));
    QCOMPARE(save.defaultExt, QStringLiteral(".mdb"));
    QVERIFY(save.overwritePrompt);
    QVERIFY(!save.mustExist);
    QVERIFY(r->fileDialogs().at(1).cancelled);
    const FileDialogRecord& open = r->fileDialogs().at(2);
    QVERIFY(!open.save);
    QVERIFY(open.mustExist);
    QVERIFY(!open.overwritePrompt);
    QCOMPARE(r->unexpected().size(), 1);

    // A description that already names its pattern is passed on unchanged, so the pattern does not
    // appear twice. In the next check the descriptions have none, so it is added in brackets, with
    // the semicolon between patterns turned into a space.
    QCOMPARE(QtNameFilters(cDlg.Filter), QStringList{QStringLiteral("Microsoft Access Databases (*.mdb)")});
    QCOMPARE(QtNameFilters(QStringLiteral("Vocabularies|*.mdb;*.mdn|All|*.*")),
             (QStringList{QStringLiteral("Vocabularies (*.mdb *.mdn)"), QStringLiteral("All (*.*)")}));
}

// The same completion of a bare name as in the scripted test, but typed into the real dialog. The
// two must agree, or scripted tests would accept names that the dialog does not produce.
void tst_platform::fileDialogDefaultExtension()
{
    QTemporaryDir dir;
    bool timedOut = false;
    QString title;
    QStringList filters;
    whenModal<QFileDialog>(
        [&](QFileDialog* dlg) {
            // Rejects the dialog if a check in this lambda fails early, since nothing else would
            // end ShowSave once the timer has stopped.
            auto closeAnyway = qScopeGuard([dlg] {
                if (dlg->isVisible())
                    dlg->reject();
            });
            title = dlg->windowTitle();
            filters = dlg->nameFilters();
            // This is the object name of the name field in Qt's own file dialog. A native dialog
            // of the platform has no such child, so the check below would fail with one.
            auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            QTest::keyClicks(name, QStringLiteral("words"));
            QTest::keyClick(name, Qt::Key_Return);
        },
        &timedOut);
    CommonDialog cDlg;
    cDlg.DialogTitle = QStringLiteral("Create New Vocabulary");
    cDlg.Filter = QStringLiteral("Microsoft Access Databases (*.mdb)|*.mdb");
    cDlg.DefaultExt = QStringLiteral(".mdb");
    cDlg.InitDir = dir.path();
    cDlg.Flags = cdlOFNOverwritePrompt;
    QVERIFY(cDlg.ShowSave());
    QVERIFY(!timedOut);
    QCOMPARE(cDlg.FileName, dir.filePath(QStringLiteral("words.mdb")));
    QCOMPARE(title, QStringLiteral("Create New Vocabulary"));
    QCOMPARE(filters, QStringList{QStringLiteral("Microsoft Access Databases (*.mdb)")});
}

void tst_platform::fileDialogOverwriteAndMustExist()
{
    QTemporaryDir dir;
    writeText(dir, QStringLiteral("old.mdb"), QStringLiteral("x"));

    // Save over an existing file: the dialog asks, and Yes takes the file.
    bool timedOut = false;
    bool asked = false;
    whenModal<QFileDialog>(
        [&](QFileDialog* dlg) {
            auto closeAnyway = qScopeGuard([dlg] {
                if (dlg->isVisible())
                    dlg->reject();
            });
            // Armed before Return is pressed, because the question opens inside that key press and
            // blocks it. The outer waiter has already stopped its timer, so the two do not
            // compete.
            whenModal<QMessageBox>(
                [&](QMessageBox* box) {
                    asked = box->text().contains(QStringLiteral("old.mdb"));
                    QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
                },
                &timedOut);
            auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            QTest::keyClicks(name, QStringLiteral("old"));
            QTest::keyClick(name, Qt::Key_Return);
        },
        &timedOut);
    CommonDialog cDlg;
    // Written without the dot here and with it in the other dialogs. Both spellings must lead to a
    // name with a single dot, old.mdb in this case.
    cDlg.DefaultExt = QStringLiteral("mdb");
    cDlg.InitDir = dir.path();
    cDlg.Flags = cdlOFNOverwritePrompt;
    QVERIFY(cDlg.ShowSave());
    QVERIFY(!timedOut);
    QVERIFY(asked);
    QCOMPARE(cDlg.FileName, dir.filePath(QStringLiteral("old.mdb")));

    // Open a name that does not exist with "file must exist": the dialog says
    // so and stays; Cancel then leaves the file name as it was.
    bool stayed = false;
    bool toldMissing = false;
    whenModal<QFileDialog>(
        [&](QFileDialog* dlg) {
            auto closeAnyway = qScopeGuard([dlg] {
                if (dlg->isVisible())
                    dlg->reject();
            });
            auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            // The message about the missing file blocks the Return key press below in the same
            // way, so its waiter also has to be in place first.
            whenModal<QMessageBox>(
                [&](QMessageBox* box) {
                    toldMissing = box->text().contains(QStringLiteral("nothing.mdb"));
                    QTest::keyClick(box, Qt::Key_Return);
                },
                &timedOut);
            QTest::keyClicks(name, QStringLiteral("nothing"));
            QTest::keyClick(name, Qt::Key_Return);
            QCoreApplication::processEvents();
            // Read after the message has been answered and pending events have run, so a dialog
            // that closes with a delay is noticed too. Escape then ends ShowOpen with false.
            stayed = dlg->isVisible();
            QTest::keyClick(dlg, Qt::Key_Escape);
        },
        &timedOut);
    CommonDialog open;
    open.DefaultExt = QStringLiteral(".mdb");
    open.InitDir = dir.path();
    open.FileName = QStringLiteral("kept");
    open.Flags = cdlOFNFileMustExist;
    QVERIFY(!open.ShowOpen());
    QVERIFY(!timedOut);
    QVERIFY(toldMissing);
    QVERIFY(stayed);
    // The name comes back exactly as set, without folder or extension: completion applies to an
    // accepted name, not to the value from before a cancel.
    QCOMPARE(open.FileName, QStringLiteral("kept"));
}

void tst_platform::helpFileParsing()
{
    const HelpDocument doc = ParseHelpText(QString::fromUtf8(SampleHelp));
    QVERIFY(doc.loaded);
    QCOMPARE(doc.title, QStringLiteral("Quillon Help"));
    QList<int> numbers;
    for (const HelpTopic& t : doc.topics)
        numbers.append(t.number);
    // The numbers appear in file order. The second 15 is dropped in favour of the first, and the
    // header with x for a number adds no topic.
    QCOMPARE(numbers, (QList<int>{0, 15, 57, 1103}));
    const HelpTopic* startup = doc.topic(15);
    QVERIFY(startup);
    QCOMPARE(startup->title, QStringLiteral("Startup Options"));
    // Keywords are split at the semicolon and lose the space that follows it.
    QCOMPARE(startup->keywords, (QStringList{QStringLiteral("start-up"), QStringLiteral("startup vocabulary")}));
    // A doubled @ at the start of a line stands for a plain one, so the line stays in the body as
    // text instead of opening a topic.
    QCOMPARE(startup->body,
             QStringLiteral("<p>Which vocabulary opens at start-up.</p>\n@topic is not a header here"));
    // Also shows that the text under the repeated 15 is thrown away and not added to topic 57,
    // which comes just before it.
    QCOMPARE(doc.topic(57)->body, QStringLiteral("<p>Compact the vocabulary.</p>"));
    QCOMPARE(doc.topic(1103)->body, QStringLiteral("<p>Checks the answer.</p>"));
    QVERIFY(!doc.topic(99));
}

// The rows pair a present or missing help file with a topic request or a request for the start
// page. A page must appear even when the file or topic is missing, and it must name the file so
// that the user can tell what was looked for.
void tst_platform::helpWindow_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<uint>("command");
    QTest::addColumn<int>("data");
    QTest::addColumn<QStringList>("shows");

    QTest::newRow("topic from the file") << true << uint(HELP_CONTEXT) << 57
                                         << QStringList{QStringLiteral("Inconsistent Database"),
                                                        QStringLiteral("Compact the vocabulary.")};
    QTest::newRow("topic not in the file") << true << uint(HELP_CONTEXT) << 21
                                           << QStringList{QStringLiteral("Help topic 21"), QStringLiteral("no such topic"),
                                                          QStringLiteral("Quillon.hlp")};
    QTest::newRow("file missing") << false << uint(HELP_CONTEXT) << 57
                                  << QStringList{QStringLiteral("Help topic 57"), QStringLiteral("could not be opened"),
                                                 QStringLiteral("Quillon.hlp")};
    QTest::newRow("help topics") << true << uint(HELP_FINDER) << 0 << QStringList{QStringLiteral("Welcome.")};
    QTest::newRow("help topics, file missing") << false << uint(HELP_FINDER) << 0
                                               << QStringList{QStringLiteral("Help Topics"), QStringLiteral("Quillon.hlp")};
}

void tst_platform::helpWindow()
{
    QFETCH(bool, fileExists);
    QFETCH(uint, command);
    QFETCH(int, data);
    QFETCH(QStringList, shows);

    QTemporaryDir dir;
    // For a missing file the path still points into dir but nothing is written there, so it is
    // certain not to exist.
    const QString hlp = fileExists ? writeText(dir, QStringLiteral("Quillon.hlp"), QString::fromUtf8(SampleHelp))
                                   : dir.filePath(QStringLiteral("Quillon.hlp"));
    QWidget owner;
    owner.setObjectName(QStringLiteral("frmOptions"));
    // True in all rows: a missing file or topic is reported inside the window and does not make
    // the call fail.
    QVERIFY(WinHelp(&owner, hlp, command, data));
    HelpWindow* w = CurrentHelpWindow();
    QVERIFY(w && w->isVisible());
    for (const QString& s : shows)
        QVERIFY2(w->currentText().contains(s), qPrintable(w->currentText()));
    QCOMPARE(Responder::instance().helpCalls().size(), 1);
    const HelpCall& c = Responder::instance().helpCalls().first();
    QCOMPARE(c.helpFile, hlp);
    QCOMPARE(c.command, command);
    QCOMPARE(c.data, data);
    // The owner is recorded by its object name, so the window has to be named before the call.
    QCOMPARE(c.owner, QStringLiteral("frmOptions"));
    // The record keeps the same text that the window shows, so tests can check the text from the
    // record alone.
    QCOMPARE(c.shownText, w->currentText());
    if (command == HELP_FINDER && fileExists) {
        auto* contents = w->findChild<QListWidget*>(QStringLiteral("lstContents"));
        // Every titled topic but the contents page and the What's This pop-ups.
        QCOMPARE(listTexts(contents), (QStringList{QStringLiteral("Startup Options"), QStringLiteral("Inconsistent Database")}));
    }
    if (command == HELP_CONTEXT && fileExists && data == 57)
        QCOMPARE(w->currentText().count(QStringLiteral("Inconsistent Database")), 1); // the title once

    QVERIFY(WinHelp(&owner, hlp, HELP_QUIT, 0));
    // Retried for a while because the window may need the event loop to go away. Both a destroyed
    // window and a hidden one count as closed.
    QTRY_VERIFY(!CurrentHelpWindow() || !CurrentHelpWindow()->isVisible());
    // A command that is not known returns false, unlike a known command whose file or topic is
    // missing.
    QVERIFY(!WinHelp(&owner, hlp, 0x4242, 0));
}

void tst_platform::helpIndex_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("enterShows"); // the page's first line after Enter

    // The index mixes titles and keywords, sorted without regard to case, and leaves out the
    // contents page. With nothing typed, Enter opens the first of the six rows.
    QTest::newRow("everything, each word once")
        << QString() << QStringList{"definitions box", "Entries", "grid", "headword", "The data sheet", "Vocabulary"}
        << QStringLiteral("Definitions box\nThe definitions");
    QTest::newRow("only match opens its topic") << QStringLiteral("gr") << QStringList{"grid"}
                                               << QStringLiteral("The data sheet");
    // "Vocabulary" of topic 2 and "vocabulary" of topic 3 share one row. As two topics stand
    // behind it, Enter shows a page that lists them instead of opening either.
    QTest::newRow("keyword of two topics lists both") << QStringLiteral("VOC") << QStringList{"Vocabulary"}
                                                      << QStringLiteral("Vocabulary");
    // Topic 2 has this as its title and topic 3 has it as a keyword, so this entry also leads to a
    // list of topics found.
    QTest::newRow("title that is a keyword too") << QStringLiteral("the") << QStringList{"The data sheet"}
                                                 << QStringLiteral("The data sheet\nTopics found:");
    // The page stays on Contents, where the Help Topics request had put it.
    QTest::newRow("no match, Enter does nothing") << QStringLiteral("zz") << QStringList{}
                                                  << QStringLiteral("Contents");
}

void tst_platform::helpIndex()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    QFETCH(QString, enterShows);

    QTemporaryDir dir;
    const QString hlp = writeText(dir, QStringLiteral("Quillon.hlp"), QString::fromUtf8(IndexHelp));
    QVERIFY(WinHelp(nullptr, hlp, HELP_FINDER, 0));
    HelpWindow* w = CurrentHelpWindow();
    auto* find = w->findChild<QLineEdit*>(QStringLiteral("txtIndexFind"));
    auto* index = w->findChild<QListWidget*>(QStringLiteral("lstIndex"));
    find->clear();
    QTest::keyClicks(find, typed);
    QCOMPARE(listTexts(index), listed);
    QTest::keyClick(find, Qt::Key_Return);
    QVERIFY2(w->currentText().startsWith(enterShows), qPrintable(w->currentText()));
    if (typed == QLatin1String("VOC")) {
        // A list of found topics is not itself a topic, so the number is -1. The start page
        // reports the same in helpBackAndHome.
        QCOMPARE(w->currentTopic(), -1);
        QVERIFY2(w->currentText().contains(QStringLiteral("The data sheet\nEntries")), qPrintable(w->currentText()));
    }
    if (typed == QLatin1String("gr"))
        QCOMPARE(w->currentTopic(), 2);
    find->clear();
}

// Types into the search field as a user would and checks the results after the keys alone. Enter
// is pressed just to open a result.
void tst_platform::helpSearch()
{
    QTemporaryDir dir;
    const QString hlp = writeText(dir, QStringLiteral("Quillon.hlp"), QString::fromUtf8(IndexHelp));
    QVERIFY(WinHelp(nullptr, hlp, HELP_FINDER, 0));
    HelpWindow* w = CurrentHelpWindow();
    auto* find = w->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    auto* results = w->findChild<QListWidget*>(QStringLiteral("lstSearch"));
    auto* count = w->findChild<QLabel*>(QStringLiteral("lblSearchCount"));

    // Every word must be in the topic, in any case, in its text or its title.
    QTest::keyClicks(find, QStringLiteral("DEFINITION line"));
    // Three topics contain "definition", but "line" occurs in topic 3 alone. Parts of words match
    // as well, since that topic has "definitions".
    QCOMPARE(listTexts(results), QStringList{QStringLiteral("Entries")});
    QCOMPARE(count->text(), QStringLiteral("1 topic found"));
    find->clear();
    QTest::keyClicks(find, QStringLiteral("definition"));
    QCOMPARE(listTexts(results), (QStringList{"The data sheet", "Entries", "Definitions box"}));
    // Down moves from the first result to the second, so Enter opens Entries, topic 3, and not The
    // data sheet.
    QTest::keyClick(find, Qt::Key_Down);
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(w->currentTopic(), 3);
    // The opened page has the searched text selected, here the first ten letters of "definitions".
    QCOMPARE(w->findChild<QTextBrowser*>(QStringLiteral("txtTopic"))->textCursor().selectedText(),
             QStringLiteral("definition"));
    find->clear();
    // "sheet" is in the title of topic 2 and "zebra" is nowhere, so a search that accepted any one
    // of the words would fail here.
    QTest::keyClicks(find, QStringLiteral("sheet zebra"));
    QVERIFY(listTexts(results).isEmpty());
    QCOMPARE(count->text(), QStringLiteral("No topic holds these words."));
    find->clear();
}

void tst_platform::helpBackAndHome()
{
    QTemporaryDir dir;
    const QString hlp = writeText(dir, QStringLiteral("Quillon.hlp"), QString::fromUtf8(IndexHelp));
    QVERIFY(WinHelp(nullptr, hlp, HELP_FINDER, 0));
    HelpWindow* w = CurrentHelpWindow();
    auto* contents = w->findChild<QListWidget*>(QStringLiteral("lstContents"));
    auto* back = w->findChild<QPushButton*>(QStringLiteral("cmdBack"));
    auto* home = w->findChild<QPushButton*>(QStringLiteral("cmdHome"));
    // The click goes to the viewport, which is the part of a list widget that receives the mouse,
    // at the centre of the given row.
    auto click = [&](int row) {
        QTest::mouseClick(contents->viewport(), Qt::LeftButton, {},
                          contents->visualItemRect(contents->item(row)).center());
    };
    QVERIFY(!back->isEnabled()); // Help Topics starts a new history
    click(0);
    click(1);
    // Going home is a step in the history like any other and does not empty it, so Back still
    // leads to the topics opened before.
    QTest::mouseClick(home, Qt::LeftButton);
    QCOMPARE(w->currentTopic(), -1);
    // The pages visited are start, 2, 3 and start again, so three steps back give 3, 2 and -1.
    // After these nothing is left and the button must be disabled again.
    const QList<int> backThrough{3, 2, -1};
    for (int expected : backThrough) {
        QVERIFY(back->isEnabled());
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(w->currentTopic(), expected);
    }
    QVERIFY(w->currentText().startsWith(QStringLiteral("Contents\nStart here.")));
    QVERIFY(!back->isEnabled());
}

void tst_platform::whatsThis()
{
    QTemporaryDir dir;
    const QString hlp = writeText(dir, QStringLiteral("Quillon.hlp"), QString::fromUtf8(SampleHelp));
    const QString before = HelpFile();
    SetHelpFile(hlp);
    // The help file is a setting shared by the whole program, so it is put back however the test
    // ends, including by a failed check.
    auto restore = qScopeGuard([before] { SetHelpFile(before); });

    QDialog frmTest;
    frmTest.setObjectName(QStringLiteral("frmTest"));
    auto* layout = new QVBoxLayout(&frmTest);
    auto* frame = new QGroupBox(QStringLiteral("Last Test"));
    auto* inFrame = new QLabel(QStringLiteral("Tested:"), frame);
    (new QVBoxLayout(frame))->addWidget(inFrame);
    auto* cmdOK = new QPushButton(QStringLiteral("OK"));
    auto* plain = new QLabel(QStringLiteral("no number"));
    layout->addWidget(frame);
    layout->addWidget(cmdOK);
    layout->addWidget(plain);
    SetWhatsThisHelpID(frame, 1003);
    SetWhatsThisHelpID(cmdOK, 1103);
    EnableWhatsThisHelp(&frmTest);
    QVERIFY(frmTest.windowFlags() & Qt::WindowContextHelpButtonHint);
    frmTest.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frmTest));
    // The label has no number of its own and takes 1003 from the group box around it. The label in
    // the next check has no numbered parent either and gives 0.
    QCOMPARE(WhatsThisHelpIDAt(inFrame), 1003);
    QCOMPARE(WhatsThisHelpIDAt(plain), 0);

    // Kept as a reference and read again after each step below, so the test depends on helpCalls
    // giving the live list and not a snapshot.
    const QList<HelpCall>& calls = Responder::instance().helpCalls();
    QWhatsThis::enterWhatsThisMode();
    // In What's This mode a click asks about the button instead of pressing it. The mode ends with
    // the click, so it is entered again for each of the controls tried.
    QTest::mouseClick(cmdOK, Qt::LeftButton);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.last().command, HELP_CONTEXTPOPUP);
    QCOMPARE(calls.last().data, 1103);
    QCOMPARE(calls.last().helpFile, hlp);
    QCOMPARE(calls.last().shownText, QStringLiteral("Checks the answer."));
    // The pop-up is taken away before the next step, so that it does not receive the next click in
    // place of the control.
    QWhatsThis::hideText();

    QWhatsThis::enterWhatsThisMode();
    QTest::mouseClick(inFrame, Qt::LeftButton);
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.last().data, 1003);
    QVERIFY(calls.last().shownText.contains(QStringLiteral("Help topic 1003")));
    QWhatsThis::hideText();

    QWhatsThis::enterWhatsThisMode();
    QTest::mouseClick(plain, Qt::LeftButton);
    // A control without a number records no help call, so the count stays at two. The mode may
    // still be on after such a click and is left by hand, or it would affect the key press below.
    QCOMPARE(calls.size(), 2);
    if (QWhatsThis::inWhatsThisMode())
        QWhatsThis::leaveWhatsThisMode();

    // F1 shows the focused control's topic.
    cmdOK->setFocus();
    // The key goes to the dialog while the focus is on the button, so 1103 can come only from
    // looking up the focused control.
    QTest::keyClick(&frmTest, Qt::Key_F1);
    QCOMPARE(calls.size(), 3);
    QCOMPARE(calls.last().data, 1103);
    QWhatsThis::hideText();
}

void tst_platform::showModalWithDriver()
{
    ResponderGuard r;
    BusyShow outer;
    outer.setObjectName(QStringLiteral("frmTest"));
    QDialog inner;
    inner.setObjectName(QStringLiteral("frmResult"));
    QStringList steps;

    // Drivers are used in the order queued, one for each modal window. This one opens the second
    // window from within the first, so the driver queued after it runs before this one has
    // finished.
    r->queueModal([&](QWidget* w) {
        steps << QStringLiteral("outer driven:%1 modal:%2").arg(w->objectName()).arg(IsShownModal(w));
        const int innerResult = ShowModal(&inner);
        steps << QStringLiteral("inner returned %1").arg(innerResult);
        // Accepting makes ShowModal return 1 and rejecting makes it return 0. These are the
        // numbers in the "returned" steps.
        static_cast<QDialog*>(w)->accept();
    });
    r->queueModal([&](QWidget* w) {
        steps << QStringLiteral("inner driven:%1 blocks outer:%2")
                     .arg(w->objectName())
                     .arg(QApplication::activeModalWidget() == w);
        static_cast<QDialog*>(w)->reject();
    });

    steps << QStringLiteral("start");
    const int result = ShowModal(&outer);
    steps << QStringLiteral("outer returned %1").arg(result);

    // The order is the point of this check: the inner call has to return before the outer one, and
    // the driver must find the outer window already modal in spite of the events handled while it
    // was being shown.
    QCOMPARE(steps, (QStringList{QStringLiteral("start"), QStringLiteral("outer driven:frmTest modal:1"),
                                 QStringLiteral("inner driven:frmResult blocks outer:1"),
                                 QStringLiteral("inner returned 0"), QStringLiteral("outer returned 1")}));
    QCOMPARE(outer.shows, 1);
    QVERIFY(!outer.isVisible());
    QVERIFY(!IsShownModal(&outer));
    QCOMPARE(r->modals().size(), 2);
    QCOMPARE(r->modals().at(0).objectName, QStringLiteral("frmTest"));
    QVERIFY(r->modals().at(1).driven);
    QVERIFY(r->unexpected().isEmpty());
    QVERIFY(r->allAnswersUsed());
}

void tst_platform::showModalUndriven_data()
{
    QTest::addColumn<bool>("withDriver");
    QTest::newRow("no driver queued") << false;
    QTest::newRow("driver leaves it open") << true;
}

// A modal window that nobody closes must not hang a test run. After the timeout it is closed, with
// a warning and an entry that names it, whether or not a driver looked at it.
void tst_platform::showModalUndriven()
{
    QFETCH(bool, withDriver);
    ResponderGuard r;
    // A short limit of 50 ms, while the bound checked below is 3000 ms. The gap leaves room for a
    // slow machine and still catches a timeout that was ignored.
    r->setModalTimeout(50);
    bool driverRan = false;
    if (withDriver)
        r->queueModal([&](QWidget*) { driverRan = true; });
    // A plain widget and not a QDialog, so closing it cannot rely on accept or reject.
    QWidget frmStats;
    frmStats.setObjectName(QStringLiteral("frmStats"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("modal window .*frmStats")));
    QElapsedTimer clock;
    clock.start();
    ShowModal(&frmStats);
    QVERIFY(clock.elapsed() < 3000);
    QVERIFY(!frmStats.isVisible());
    QCOMPARE(driverRan, withDriver);
    // One entry in both rows: a driver that runs but leaves the window open counts the same as no
    // driver at all.
    QCOMPARE(r->unexpected().size(), 1);
    QVERIFY(r->unexpected().first().contains(QStringLiteral("frmStats")));
}

void tst_platform::formsRegistry()
{
    auto* frmVocab = new QWidget;
    frmVocab->setObjectName(QStringLiteral("frmVocab"));
    auto* frmAdd1 = new QWidget;
    frmAdd1->setObjectName(QStringLiteral("frmAdd"));
    auto* frmStats = new QWidget;
    frmStats->setObjectName(QStringLiteral("frmStats"));
    auto* frmAdd2 = new Refusing;
    frmAdd2->setObjectName(QStringLiteral("frmAdd"));
    // Captures the pointers by reference, so that a window deleted during the test and set to null
    // is not deleted again. Deleting a null pointer does nothing.
    auto cleanupForms = qScopeGuard([&] {
        delete frmVocab;
        delete frmAdd1;
        delete frmStats;
        delete frmAdd2;
    });
    // The cast gives all entries of the list one type, without which the loop could not deduce it.
    for (QWidget* w : {frmVocab, frmAdd1, frmStats, static_cast<QWidget*>(frmAdd2)}) {
        RegisterForm(w);
        w->show();
    }
    RegisterForm(frmAdd1); // twice is once
    auto names = [] {
        QStringList n;
        for (QWidget* w : Forms())
            n << w->objectName();
        return n;
    };
    // The list keeps the order of registration and allows two forms with the same name. The second
    // registration of frmAdd1 neither added it again nor moved it.
    QCOMPARE(names(), (QStringList{"frmVocab", "frmAdd", "frmStats", "frmAdd"}));
    QCOMPARE(FormsNamed(QStringLiteral("frmAdd")), (QList<QWidget*>{frmAdd1, frmAdd2}));
    QCOMPARE(FormsOf<Refusing>().size(), 1);

    frmStats->hide(); // hidden is still loaded
    QVERIFY(IsLoaded(frmStats));
    frmStats->show();

    QVERIFY(!frmAdd2->close()); // a refused close keeps it
    // Gives any work that was put off during the close a chance to run before the check that the
    // window is still listed.
    QCoreApplication::processEvents();
    QVERIFY(IsLoaded(frmAdd2));
    frmAdd2->hide(); // and the refused close does not make a later hide an unload
    QVERIFY(IsLoaded(frmAdd2));
    frmAdd2->show();

    // A plain close is enough here. The window object still exists afterwards, so being unloaded
    // is separate from being deleted.
    QVERIFY(frmAdd1->close()); // title bar close unloads it
    QVERIFY(!IsLoaded(frmAdd1));
    delete frmStats; // destroyed leaves the list
    frmStats = nullptr;
    QCOMPARE(names(), (QStringList{"frmVocab", "frmAdd"}));

    frmAdd2->refuse = false;
    QVERIFY(Unload(frmAdd2));
    QVERIFY(!IsLoaded(frmAdd2));
    // This takes the form off the list without closing it. The list belongs to the whole program
    // and has to be empty for unloadAll, which checks its full contents.
    UnregisterForm(frmVocab);
    QVERIFY(Forms().isEmpty());
}

void tst_platform::unloadAll()
{
    auto* frmVocab = new QWidget;
    frmVocab->setObjectName(QStringLiteral("frmVocab"));
    auto* frmAdd = new Refusing; // would refuse a close: closed without asking all the same
    frmAdd->setObjectName(QStringLiteral("frmAdd"));
    // This window deletes itself when closed, so a plain pointer would be left dangling. The
    // QPointer turns null, which is what the test waits for and what keeps the guard from deleting
    // it twice.
    QPointer<QWidget> frmStats = new QWidget;
    frmStats->setObjectName(QStringLiteral("frmStats"));
    frmStats->setAttribute(Qt::WA_DeleteOnClose);
    auto cleanupForms = qScopeGuard([&] {
        delete frmVocab;
        delete frmAdd;
        delete frmStats.data();
    });
    for (QWidget* w : {frmVocab, static_cast<QWidget*>(frmAdd), frmStats.data()}) {
        RegisterForm(w);
        w->show();
    }
    // The argument names the one window that stays. The refusing form must go too: its handler is
    // called and says no, but the answer is not followed.
    UnloadAll(frmVocab);
    QCOMPARE(Forms(), QList<QWidget*>{frmVocab});
    QCOMPARE(frmAdd->closeEvents, 1); // its close handler ran
    QVERIFY(!frmAdd->isVisible());
    // Deletion on close is put off until the event loop runs, so the null pointer appears a moment
    // later.
    QTRY_VERIFY(frmStats.isNull());
    QVERIFY(frmVocab->isVisible());
    UnregisterForm(frmVocab);
}

void tst_platform::waitCursorAndShell()
{
    QVERIFY(!IsWaiting());
    BeginWait();
    BeginWait(); // a state, not a count
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // One call ends both BeginWait calls above. The missing override cursor shows that nothing was
    // left on Qt's stack of cursors, where each set needs its own restore.
    EndWait();
    QVERIFY(!IsWaiting());
    QVERIFY(!QApplication::overrideCursor());
    {
        WaitCursor outer;
        {
            WaitCursor inner;
        }
        QVERIFY(IsWaiting()); // the inner scope put back the outer state
    }
    QVERIFY(!IsWaiting());
    QVERIFY(!QApplication::overrideCursor());

    ResponderGuard r;
    // Applies to the next address alone. Results up to 32 mean failure and higher ones success, so
    // the first call reports 2 as a failure, and the second, with nothing queued, is treated as
    // opened.
    r->queueOpenURLResult(2);
    int first = 0;
    int second = 0;
    OpenURL(QStringLiteral("https://quillon.example/"), nullptr, [&](int result) { first = result; });
    OpenURL(QStringLiteral("/tmp/file name.txt"), nullptr, [&](int result) { second = result; });
    // Can be read straight away because a scripted OpenURL reports before it returns. With a real
    // opener the result comes later, as openerOutcome shows.
    QVERIFY(first > 0 && first <= 32);
    QVERIFY(second > 32);
    QCOMPARE(r->urls(), (QStringList{QStringLiteral("https://quillon.example/"), QStringLiteral("/tmp/file name.txt")}));
    PlayAlert();
    PlayAlert();
    QCOMPARE(r->alerts(), 2);
}

// The desktop's opener is run as a program: a stand-in xdg-open on PATH
// exits, fails or keeps running, and the outcome comes as it would, without
// the caller waiting.
void tst_platform::openerOutcome_data()
{
    QTest::addColumn<QString>("script");   // empty: no opener at all
    QTest::addColumn<bool>("opened");
    QTest::addColumn<int>("atLeastMs");    // not decided before this
    QTest::newRow("exits 0") << QStringLiteral("exit 0") << true << 0;
    QTest::newRow("exits 3 (no browser)") << QStringLiteral("exit 3") << false << 0;
    QTest::newRow("fails after a while") << QStringLiteral("sleep 0.5; exit 4") << false << 400;
    // An opener that has not ended when the patience runs out counts as having opened the address.
    // The check allows 100 ms less than the limit to leave room for timer inaccuracy.
    QTest::newRow("still running") << QStringLiteral("sleep 3") << true << OpenerPatienceMs - 100;
    QTest::newRow("no opener") << QString() << false << 0;
}

void tst_platform::openerOutcome()
{
    QFETCH(QString, script);
    QFETCH(bool, opened);
    QFETCH(int, atLeastMs);
    QTemporaryDir bin;
    const QString argsFile = bin.filePath(QStringLiteral("args"));
    if (!script.isEmpty()) {
        QFile f(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1'\n%2\n").arg(argsFile, script).toUtf8());
        f.close();
        // Without the execute permission the file would not be found as a program, and the check
        // of the search path below would fail.
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ":/usr/bin:/bin");
    // The environment is shared by the whole process, so the old path is put back on every way
    // out, failed checks included.
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    if (!script.isEmpty())
        QCOMPARE(QStandardPaths::findExecutable(QStringLiteral("xdg-open")), bin.filePath(QStringLiteral("xdg-open")));
    else
        QVERIFY(QStandardPaths::findExecutable(QStringLiteral("xdg-open"), {bin.path()}).isEmpty());

    int result = 0;
    QObject context;
    QElapsedTimer clock;
    clock.start();
    OpenURL(QStringLiteral("https://quillon.example/a b?x=1&y=2"), &context, [&](int r) { result = r; });
    // The bound of 300 ms is shorter than the half second that the slowest failing script sleeps,
    // so a call that waited for that script would be caught.
    QVERIFY(clock.elapsed() < 300);   // never waits for the opener
    // The result must not be there yet when the call returns, even with no opener to start.
    // Callers can therefore count on the callback coming later from the event loop.
    QCOMPARE(result, 0);
    QTRY_VERIFY_WITH_TIMEOUT(result != 0, 5000);
    // Catches a result given too early. A script that fails after half a second must not be
    // reported before it has ended.
    QVERIFY2(clock.elapsed() >= atLeastMs, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(result > 32, opened);
    if (!script.isEmpty()) {
        // One argument, the address as it is, through no shell.
        QFile args(argsFile);
        QVERIFY(args.open(QIODevice::ReadOnly));
        // The first line is the argument count. The space arrives encoded as %20, and the &
        // arrives intact, where a shell would have cut the address at that point.
        QCOMPARE(QString::fromUtf8(args.readAll()), QStringLiteral("1\nhttps://quillon.example/a%20b?x=1&y=2\n"));
    }
}

// Creates the QApplication that the widgets and the qApp timers need, then runs the slots. The moc
// output is included below because the classes with Q_OBJECT are defined in this source file and
// not in a header.
QTEST_MAIN(tst_platform)
#include "tst_platform.moc"
