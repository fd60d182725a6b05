// The help as the program uses it: every help number of the real windows and
// every topic the program asks for is in the real help file, and Help Topics,
// a page's topic and a What's This pop-up show their text.

#include "app/frmVocab.h"
#include "platform/Forms.h"
#include "platform/Help.h"
#include "platform/HelpDocument.h"
#include "platform/HelpWindow.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "platform/WhatsThis.h"
#include "testutil.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QWhatsThis>

using namespace platform;

namespace {

using Uses = QMap<int, QStringList>; // help number -> where it is used

// What's This numbers of the window's controls, and the topic F1 shows in it.
void collect(QWidget* window, Uses& uses, Uses& windowTopics)
{
    if (const int topic = WindowHelpTopic(window); topic >= 0)
        windowTopics[topic].append(window->objectName());
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* c : widgets)
        if (const int id = WhatsThisHelpID(c); id > 0 && c->window() == window) // dialogs it owns count apart
            uses[id].append(window->objectName() + QLatin1Char('.') + c->objectName());
}

QWidget* topLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

void closeHelp()
{
    if (HelpWindow* h = CurrentHelpWindow())
        h->close();
    QWhatsThis::hideText();
}

} // namespace

class tst_help : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { closeHelp(); }
    void everyNumberHasItsTopic();
    void topicsOfTheHelpFile();
    void pageTopicAndWhatsThisInOptions();
};

// Opens every window the main window can open, as a user would, and gathers
// the What's This numbers of their controls and the topics the program asks
// the help for (Help Topics, the Options pages, the Help button of the
// inconsistency message).
void tst_help::everyNumberHasItsTopic()
{
    QTemporaryDir dir;
    ResponderGuard r;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("v.mdb"),
                                                  {{QStringLiteral("dům"), {QStringLiteral("house")}},
                                                   {QStringLiteral("pes"), {QStringLiteral("dog")}}});
    testutil::Window w = testutil::openShown(path);
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    const HelpDocument doc = LoadHelpFile(HelpFile());
    QVERIFY2(doc.loaded, qPrintable(HelpFile()));

    Uses uses, windowTopics;
    QList<int> asked; // topics passed to the help window or a box's Help button

    // F1 in the main window: Help Topics.
    QTest::keyClick(w.get(), Qt::Key_F1);
    QCOMPARE(r->helpCalls().size(), 1);
    QCOMPARE(r->helpCalls().last().command, HELP_FINDER);
    QCOMPARE(r->helpCalls().last().owner, QStringLiteral("frmVocab"));
    closeHelp();

    // The modeless windows. F1 in an entry window: its own topic.
    w->mnuEntryAdd->trigger();
    QWidget* add = topLevel(QStringLiteral("frmAdd"));
    QVERIFY(add);
    add->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), add);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QCOMPARE(r->helpCalls().last().command, HELP_CONTEXT);
    QCOMPARE(r->helpCalls().last().owner, QStringLiteral("frmAdd"));
    QCOMPARE(r->helpCalls().last().data, WindowHelpTopic(add));
    closeHelp();
    w->mnuEntryEdit->trigger();
    w->mnuVocabStats->trigger();
    w->mnuHelpAbout->trigger();
    w->mnuViewOptions->trigger();
    QWidget* options = topLevel(QStringLiteral("frmOptions"));
    QVERIFY(options);
    auto* tabs = options->findChild<QTabBar*>(QStringLiteral("tbsOptions"));
    auto* help = options->findChild<QPushButton*>(QStringLiteral("cmdHelp"));
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        QTest::mouseClick(help, Qt::LeftButton);
        QCOMPARE(r->helpCalls().last().command, HELP_CONTEXT);
        asked.append(r->helpCalls().last().data);
        closeHelp();
    }
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            collect(top, uses, windowTopics);

    // The modal windows, gathered while they wait.
    bool quickFind = false, test = false;
    r->queueModal([&](QWidget* m) {
        quickFind = m->objectName() == QLatin1String("frmQSearch");
        collect(m, uses, windowTopics);
        m->close();
    });
    w->activateWindow();
    w->mnuEntryFind->trigger();
    r->queueModal([&](QWidget* m) {
        test = m->objectName() == QLatin1String("frmTest");
        collect(m, uses, windowTopics);
        QTest::mouseClick(m->findChild<QPushButton*>(QStringLiteral("cmdFinish")), Qt::LeftButton);
    });
    w->mnuTestMode[0]->trigger();
    QVERIFY(quickFind);
    QVERIFY(test);

    // An entry another program deleted while the data sheet still showed it:
    // its edit window reports the inconsistency with a Help button.
    for (QWidget* entry : FormsNamed(QStringLiteral("frmAdd")))
        Unload(entry);
    testutil::execSql(path, QStringLiteral("DELETE FROM Headwords"));
    r->queueMsgBox(vbOK);
    r->queueMsgBox(vbOK);
    w->mnuEntryEdit->trigger();
    for (const MsgBoxRecord& box : r->msgBoxes())
        if (box.hasHelpButton()) {
            QCOMPARE(box.helpFile, HelpFile());
            asked.append(box.context);
        }
    QVERIFY2(asked.contains(57), qPrintable(r->msgBoxes().isEmpty() ? QString() : r->msgBoxes().last().prompt));

    // Each window that has What's This help was reached.
    QStringList windows;
    for (const QStringList& places : std::as_const(uses))
        for (const QString& p : places)
            windows.append(p.section(QLatin1Char('.'), 0, 0));
    windows.removeDuplicates();
    windows.sort();
    QCOMPARE(windows, (QStringList{QStringLiteral("frmOptions"), QStringLiteral("frmTest")}));

    // Every other window shows a topic of its own on F1.
    QStringList withTopic;
    for (const QStringList& names : std::as_const(windowTopics))
        withTopic += names;
    withTopic.sort();
    QCOMPARE(withTopic, (QStringList{"frmAbout", "frmAdd", "frmAdd", "frmQSearch", "frmStats"}));
    for (auto it = windowTopics.cbegin(); it != windowTopics.cend(); ++it)
        QVERIFY2(doc.topic(it.key()), qPrintable(QStringLiteral("no topic %1 for %2").arg(it.key()).arg(it.value().join(QLatin1String(", ")))));

    for (auto it = uses.cbegin(); it != uses.cend(); ++it)
        QVERIFY2(doc.topic(it.key()),
                 qPrintable(QStringLiteral("no topic %1 for %2").arg(it.key()).arg(it.value().join(QLatin1String(", ")))));
    for (int n : asked)
        QVERIFY2(doc.topic(n), qPrintable(QStringLiteral("no topic %1").arg(n)));
}

// Every topic of the real file reads as a page: its title once, at the top,
// and every link leads to a topic that exists.
void tst_help::topicsOfTheHelpFile()
{
    ResponderGuard r;
    testutil::clearSettings();
    testutil::Window w = testutil::loadWindow();
    const HelpDocument doc = LoadHelpFile(HelpFile());
    QVERIFY(doc.loaded);
    static const QRegularExpression link(QStringLiteral("href=\"topic:(\\d+)\""));
    for (const HelpTopic& t : doc.topics) {
        QVERIFY2(!t.title.isEmpty(), qPrintable(QString::number(t.number)));
        QVERIFY2(!HelpPlainText(t.body).trimmed().startsWith(t.title, Qt::CaseInsensitive),
                 qPrintable(QStringLiteral("topic %1 repeats its title").arg(t.number)));
        for (const QRegularExpressionMatch& m : link.globalMatch(t.body))
            QVERIFY2(doc.topic(m.captured(1).toInt()),
                     qPrintable(QStringLiteral("topic %1 links to %2").arg(t.number).arg(m.captured(1))));
        if (t.number >= 1000)
            continue; // pop-ups
        QVERIFY(WinHelp(w.get(), HelpFile(), HELP_CONTEXT, t.number));
        const QString shown = CurrentHelpWindow()->currentText();
        QVERIFY2(shown.startsWith(t.title + QLatin1Char('\n')), qPrintable(shown.left(80)));
    }

    // Help Topics: the contents page beside the list of the pages.
    QVERIFY(WinHelp(w.get(), HelpFile(), HELP_FINDER, 0));
    HelpWindow* h = CurrentHelpWindow();
    QVERIFY(h->currentText().startsWith(QStringLiteral("Contents\n")));
    auto* contents = h->findChild<QListWidget*>(QStringLiteral("lstContents"));
    QCOMPARE(contents->item(0)->text(), doc.topics.value(1).title);
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(contents->item(0)).center());
    QCOMPARE(h->currentTopic(), doc.topics.value(1).number);
}

// The Options dialog's Help opens the page's topic; in the dialog F1 and
// Shift+F1 stay What's This of a control, never Help Topics.
void tst_help::pageTopicAndWhatsThisInOptions()
{
    ResponderGuard r;
    testutil::clearSettings();
    testutil::Window w = testutil::loadWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    const HelpDocument doc = LoadHelpFile(HelpFile());
    w->mnuViewOptions->trigger();
    QWidget* options = topLevel(QStringLiteral("frmOptions"));
    QVERIFY(options);
    QTRY_COMPARE(QApplication::activeWindow(), options);

    options->findChild<QTabBar*>(QStringLiteral("tbsOptions"))->setCurrentIndex(2);
    QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("cmdHelp")), Qt::LeftButton);
    QCOMPARE(r->helpCalls().last().data, 21);
    QVERIFY(r->helpCalls().last().shownText.startsWith(doc.topic(21)->title + QLatin1Char('\n')));
    QVERIFY(r->helpCalls().last().shownText.contains(QStringLiteral("Enter twice")));
    closeHelp();
    options->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), options);

    // What's This mode, then a click on a control: its pop-up.
    QWidget* control = options->findChild<QWidget*>(QStringLiteral("chkEFMove"));
    const int id = WhatsThisHelpID(control);
    QVERIFY(doc.topic(id));
    QTest::keyClick(options, Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(QWhatsThis::inWhatsThisMode());
    QTest::mouseClick(control, Qt::LeftButton);
    QCOMPARE(r->helpCalls().last().command, HELP_CONTEXTPOPUP);
    QCOMPARE(r->helpCalls().last().data, id);
    QCOMPARE(r->helpCalls().last().shownText, HelpPlainText(doc.topic(id)->body));
    QWhatsThis::hideText();

    // F1 on the focused control.
    const qsizetype before = r->helpCalls().size();
    control->setFocus();
    QTest::keyClick(control, Qt::Key_F1);
    QCOMPARE(r->helpCalls().size(), before + 1);
    QCOMPARE(r->helpCalls().last().command, HELP_CONTEXTPOPUP);
    QCOMPARE(r->helpCalls().last().data, id);
}

QTEST_MAIN(tst_help)
#include "tst_help.moc"
