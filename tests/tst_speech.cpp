// Speak, as a learner uses it: F8 and Shift+F8 in the data sheet, the entry
// window and the test, the toolbar button that says why it cannot speak, the
// voice the user chose; the machine's speech replaced by a recording double
// (platform/Speech.h). Last, the real engine with a real voice, where the
// machine can play sound.

#include "app/frmVocab.h"
#include "drill/frmMistake.h"
#include "drill/frmTest.h"
#include "entry/frmAdd.h"
#include "platform/Forms.h"
#include "platform/Responder.h"
#include "platform/Speech.h"
#include "settings/SettingsStore.h"
#include "settings/Speaking.h"
#include "store/Connection.h"
#include "store/FileSettings.h"
#include "testutil.h"
#include "vocabsettings/SpeechPage.h"
#include "vocabsettings/frmVocabSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextToSpeech>
#include <QtTest>

using namespace platform;
using testutil::Entry;
using Said = RecordedSpeech::Said;

namespace {

// Two entries in a fixed order: the first has two definitions, so spoken text shows how they are
// joined, and the last is the row that Ctrl+End reaches. The expected lists below depend on both.
const std::vector<Entry> Entries = {
    {QStringLiteral("dům"), {QStringLiteral("house"), QStringLiteral("home")}},
    {QStringLiteral("pes"), {QStringLiteral("dog")}},
};

// Makes a vocabulary file holding Entries and adds a FileInfo row for each option that is not
// empty. An empty language therefore leaves no row at all: "cs", "" and false give a single
// INSERT, for HeadwordLanguage.
QString vocabulary(const QTemporaryDir& dir, const QString& name, const QString& headwords,
                   const QString& definitions, bool afterAnswer = false)
{
    const QString path = testutil::makeVocabulary(dir, name, Entries);
    QString sql;
    // The list's element type is deduced, so each pair must come out as a pair of QString. That is
    // why the last value is a QString on both sides of the condition.
    for (const auto& [key, value] : {std::pair{QStringLiteral("HeadwordLanguage"), headwords},
                                     std::pair{QStringLiteral("DefinitionLanguage"), definitions},
                                     std::pair{QStringLiteral("SpeakAfterAnswer"),
                                               afterAnswer ? QStringLiteral("1") : QString()}})
        if (!value.isEmpty())
            sql += QStringLiteral("INSERT INTO FileInfo (Name, Value) VALUES ('%1', '%2');").arg(key, value);
    // With no option given there is no statement to run, and the file stays as makeVocabulary left
    // it.
    if (!sql.isEmpty())
        testutil::execSql(path, sql);
    return path;
}

// Fetches the button's action from the window by its key. Visible, enabled and tooltip are read
// from the action itself, so they can be checked even while the window is not shown.
QAction* speakButton(frmVocab* w) { return w->toolbarButton(QStringLiteral("speak")); }

} // namespace

// QtTest runs the private slots in the order declared, with init() before and cleanup() after each
// test and each data row. A slot ending in _data only supplies rows for the slot of the same name.
class tst_speech : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void sheetSpeaksHeadwordAndDefinitions();
    void buttonSaysWhyItCannotSpeak_data();
    void buttonSaysWhyItCannotSpeak();
    void hiddenWithoutVocabulary();
    void entryWindowSpeaksItsBoxes();
    void testNeverGivesTheAnswerAway();
    void speechPageOfVocabularySettings();
    void realEngine();

private:
    // One folder serves the whole run and is removed with this object, so each test and each data
    // row must give its vocabulary a name of its own.
    QTemporaryDir dir_;
    RecordedSpeech speech_;
};

void tst_speech::init()
{
    // A fresh double drops what the last test said and any engine failure it set. This has to come
    // before the languages are filled in, since the assignment replaces them too.
    speech_ = RecordedSpeech();
    speech_.languages = {QStringLiteral("cs-CZ"), QStringLiteral("en-US")};
    // Hands over the address of a member, so tests may go on changing speech_ after this call and
    // the program sees the change.
    SetSpeech(&speech_);
}

// Takes the double out again, so no pointer to speech_ is left behind when the test object goes.
void tst_speech::cleanup() { SetSpeech(nullptr); }

// F8 says the current row's headword, Shift+F8 its entry's definitions, each
// in its own language and in the voice the user chose for that language.
void tst_speech::sheetSpeaksHeadwordAndDefinitions()
{
    // The double has English only as en-US, yet the file says en-GB. The expected list below holds
    // en-GB: what is passed on is the language the file names, not the locale of the voice found.
    testutil::Window w = testutil::openShown(vocabulary(dir_, QStringLiteral("sheet.mdb"), QStringLiteral("cs"),
                                                       QStringLiteral("en-GB")));
    // Stored after the window has opened, and the very next F8 must use it. Only Czech gets a
    // voice, so the English line below expects an empty one.
    SaveSetting(settings::SpeechVoiceKey(QStringLiteral("cs")), QStringLiteral("Ondřej"));
    QTest::keyClick(w.get(), Qt::Key_F8);
    QTest::keyClick(w.get(), Qt::Key_F8, Qt::ShiftModifier);
    auto* grid = w->findChild<QWidget*>(QStringLiteral("VocabGrid"));
    // Moves the current row to the last entry, so the button has to say "pes" and not the headword
    // F8 said before.
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    speakButton(w.get())->trigger();
    QCOMPARE(speech_.said, (QList<Said>{{QStringLiteral("dům"), QStringLiteral("cs"), QStringLiteral("Ondřej")},
                                        {QStringLiteral("house, home"), QStringLiteral("en-GB"), QString()},
                                        {QStringLiteral("pes"), QStringLiteral("cs"), QStringLiteral("Ondřej")}}));
}

// Without a voice for the headwords' language the button is disabled and its
// tooltip says why; F8 then says nothing and shows no box.
void tst_speech::buttonSaysWhyItCannotSpeak_data()
{
    // The columns are the locales the double offers, the reason it has no engine (empty when it
    // has one), the headwords' language in the file, and the full tooltip. A tooltip of just
    // "Speak" marks the rows where speaking works.
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QString>("noEngine");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("tooltip");
    const QStringList cz{QStringLiteral("cs-CZ")};
    QTest::newRow("a voice of the language") << cz << QString() << QStringLiteral("cs") << QStringLiteral("Speak");
    // Another country's voice will do: en-US serves a file that asks for en-GB.
    QTest::newRow("a voice of the language elsewhere")
        << QStringList{QStringLiteral("en-US")} << QString() << QStringLiteral("en-GB") << QStringLiteral("Speak");
    // The reason follows "Speak: " and gives the language by its English name, Czech, rather than
    // the code cs.
    QTest::newRow("no voice of the language")
        << QStringList{QStringLiteral("en-US")} << QString() << QStringLiteral("cs")
        << QStringLiteral("Speak: No voice for Czech is installed");
    QTest::newRow("no engine") << cz << QStringLiteral("No speech engine is installed") << QStringLiteral("cs")
                               << QStringLiteral("Speak: No speech engine is installed");
    // The empty language makes vocabulary() write no HeadwordLanguage row.
    QTest::newRow("no language named") << cz << QString() << QString()
                                       << QStringLiteral("Speak: The vocabulary names no language to speak");
    QTest::newRow("not a language") << cz << QString() << QStringLiteral("xx-12")
                                    << QStringLiteral("Speak: \"xx-12\" is not a language name");
    // What the file names is wrong whatever the machine has: said before
    // the engine is asked, which is then never started for it.
    QTest::newRow("no language named, no engine")
        << cz << QStringLiteral("No speech engine is installed") << QString()
        << QStringLiteral("Speak: The vocabulary names no language to speak");
    QTest::newRow("not a language, no engine") << cz << QStringLiteral("No speech engine is installed")
                                               << QStringLiteral("xx-12")
                                               << QStringLiteral("Speak: \"xx-12\" is not a language name");
}

void tst_speech::buttonSaysWhyItCannotSpeak()
{
    QFETCH(QStringList, voices);
    QFETCH(QString, noEngine);
    QFETCH(QString, language);
    QFETCH(QString, tooltip);
    // The double is set up before the window opens, because the tooltip is checked straight after
    // opening with nothing in between to refresh it.
    speech_.languages = voices;
    speech_.noEngine = noEngine;
    ResponderGuard r;
    // The row's tag becomes the file name, which keeps the files apart in the shared folder.
    testutil::Window w = testutil::openShown(
        vocabulary(dir_, QStringLiteral("%1.mdb").arg(QTest::currentDataTag()), language, QString()));
    QAction* button = speakButton(w.get());
    // Visible in every row, the failing ones too: a hidden button could not show its reason.
    QVERIFY(button->isVisible());
    QCOMPARE(button->toolTip(), tooltip);
    // The expected state follows from the tooltip, so a row cannot ask for a reason and an enabled
    // button at once.
    const bool speaks = tooltip == QLatin1String("Speak");
    QCOMPARE(button->isEnabled(), speaks);
    // Pressed twice, so that where speech works both presses must be recorded, and where it does
    // not the second is as silent as the first.
    QTest::keyClick(w.get(), Qt::Key_F8);
    QTest::keyClick(w.get(), Qt::Key_F8);
    QCOMPARE(speech_.said.size(), speaks ? 2 : 0);
    QVERIFY(r->msgBoxes().isEmpty());
}

void tst_speech::hiddenWithoutVocabulary()
{
    // With the settings cleared there is no start vocabulary for loadWindow to open.
    testutil::clearSettings();
    testutil::Window w = testutil::loadWindow();
    QVERIFY(!speakButton(w.get())->isVisible());
    QTest::keyClick(w.get(), Qt::Key_F8);
    QVERIFY(speech_.said.isEmpty());
    w->show();
    // The update runs once more on the shown window, where it could bring the button back; without
    // a vocabulary it must stay hidden.
    w->ContextUpdate();
    QVERIFY(!speakButton(w.get())->isVisible());
}

// The entry window says what its boxes hold, typed or loaded.
void tst_speech::entryWindowSpeaksItsBoxes()
{
    testutil::Window w = testutil::openShown(vocabulary(dir_, QStringLiteral("entry.mdb"), QStringLiteral("cs"),
                                                       QStringLiteral("en")));
    // F5 in the main window opens the entry window, which is then found among the open forms.
    QTest::keyClick(w.get(), Qt::Key_F5);
    const QList<frmAdd*> forms = FormsOf<frmAdd>();
    QCOMPARE(forms.size(), 1);
    frmAdd* e = forms.first();
    QVERIFY(QTest::qWaitForWindowExposed(e));
    // "les" is in none of the Entries, so hearing it proves that the text comes from the box and
    // not from the file.
    testutil::typeKeys(e->txtHead, QStringLiteral("les"));
    // One definition to a line; the line break is spoken as ", ", the same joining as in the
    // sheet.
    e->txtDef->setPlainText(QStringLiteral("forest\nwood"));
    QTest::keyClick(e->txtHead, Qt::Key_F8);
    // Sent to the headword box, yet it speaks the definitions: the Shift key decides what is said,
    // not the box with the focus.
    QTest::keyClick(e->txtHead, Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(speech_.said, (QList<Said>{{QStringLiteral("les"), QStringLiteral("cs"), QString()},
                                        {QStringLiteral("forest, wood"), QStringLiteral("en"), QString()}}));
    e->close();
}

// Before an answer the test speaks only the definitions, the mistake window
// the right headword; with SpeakAfterAnswer each answered headword is said as
// the next entry shows.
void tst_speech::testNeverGivesTheAnswerAway()
{
    testutil::Window w = testutil::openShown(vocabulary(dir_, QStringLiteral("test.mdb"), QStringLiteral("cs"),
                                                       QStringLiteral("en"), true));
    ResponderGuard r;
    // Queued steps answer modal windows in the order these open: test, mistake, then a last
    // dialog. They run while the F9 below is still being handled. A failing QVERIFY in a step
    // leaves only that step, not the test function.
    r->queueModal([&](QWidget* m) {
        auto* t = qobject_cast<frmTest*>(m);
        QVERIFY(t);
        // Keys sent before the guess box has the focus would not stand for what a learner does, so
        // the step waits for it.
        QTRY_VERIFY(t->txtGuess->hasFocus());
        // F8 and Shift+F8 must both give the definitions here, which is why "house, home" stands
        // twice in the expected list.
        QTest::keyClick(t->txtGuess, Qt::Key_F8);
        QTest::keyClick(t->txtGuess, Qt::Key_F8, Qt::ShiftModifier);
        testutil::typeKeys(t->txtGuess, QStringLiteral("dům"));
        QTest::keyClick(t->txtGuess, Qt::Key_Return);
        // A wrong guess for "pes", which brings up the mistake window that the second step
        // answers.
        testutil::typeKeys(t->txtGuess, QStringLiteral("kočka"));
        QTest::keyClick(t->txtGuess, Qt::Key_Return);
        QTest::mouseClick(t->cmdFinish, Qt::LeftButton);
    });
    r->queueModal([](QWidget* m) {
        auto* mistake = qobject_cast<frmMistake*>(m);
        QVERIFY(mistake);
        QTest::keyClick(mistake->cmdOK, Qt::Key_F8);
        QTest::keyClick(mistake->cmdOK, Qt::Key_Return);
    });
    r->queueModal([](QWidget* m) { qobject_cast<QDialog*>(m)->reject(); });
    QTest::keyClick(w.get(), Qt::Key_F9);
    QTRY_VERIFY(r->allAnswersUsed());
    // The last three lines are "dům" after its right answer, then "pes" twice: once for F8 in the
    // mistake window and once after the answer. This relies on the test asking the entries in file
    // order.
    QCOMPARE(speech_.said, (QList<Said>{{QStringLiteral("house, home"), QStringLiteral("en"), QString()},
                                        {QStringLiteral("house, home"), QStringLiteral("en"), QString()},
                                        {QStringLiteral("dům"), QStringLiteral("cs"), QString()},
                                        {QStringLiteral("pes"), QStringLiteral("cs"), QString()},
                                        {QStringLiteral("pes"), QStringLiteral("cs"), QString()}}));
}

// The Speech page: the languages and SpeakAfterAnswer go into the file, the
// voice into the user's settings, both on OK only; Speak follows at once.
void tst_speech::speechPageOfVocabularySettings()
{
    // Replaces the en-US of init(), because the page's definition language is picked as en-GB
    // further down.
    speech_.languages = {QStringLiteral("cs-CZ"), QStringLiteral("en-GB")};
    // No languages in the file, so the button starts disabled and only the page's OK can enable
    // it.
    const QString path = vocabulary(dir_, QStringLiteral("page.mdb"), QString(), QString());
    testutil::Window w = testutil::openShown(path);
    QVERIFY(!speakButton(w.get())->isEnabled());
    ResponderGuard r;
    // Filled inside the dialog step and compared after it, where a failed comparison ends the test
    // itself.
    QString noVoice;
    QStringList voices;
    r->queueModal([&](QWidget* m) {
        auto* d = qobject_cast<frmVocabSettings*>(m);
        QVERIFY(d);
        // The page has to be the visible tab before its check box can take a mouse click.
        d->tabPages->setCurrentWidget(d->pageSpeech);
        SpeechPage* p = d->pageSpeech;
        p->cboHeadwordLanguage->setCurrentText(QStringLiteral("hu"));
        noVoice = p->lblHeadwordSpeech->text();
        // Going from hu, which has no voice, to cs must clear the message again.
        p->cboHeadwordLanguage->setCurrentText(QStringLiteral("cs"));
        QCOMPARE(p->lblHeadwordSpeech->text(), QString());
        for (int i = 0; i < p->cboHeadwordVoice->count(); ++i)
            voices << p->cboHeadwordVoice->itemText(i);
        // Index 0 is the language's first voice, meaning no choice; index 1 is the only voice
        // named for Czech.
        p->cboHeadwordVoice->setCurrentIndex(1);
        p->cboDefinitionLanguage->setCurrentIndex(p->cboDefinitionLanguage->findData(QStringLiteral("en-GB")));
        // Clicks near the left edge, where the box is drawn. A check box stretched wider than its
        // text does not react to a click in its empty middle.
        QTest::mouseClick(p->chkSpeakAfterAnswer, Qt::LeftButton, {}, QPoint(8, p->chkSpeakAfterAnswer->height() / 2));
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    });
    // The call returns once the dialog has closed, so the checks below see what OK stored.
    w->findChild<QAction*>(QStringLiteral("mnuVocSettings"))->trigger();
    QVERIFY(r->allAnswersUsed());
    QCOMPARE(noVoice, QStringLiteral("No voice for Hungarian is installed"));
    QCOMPARE(voices, (QStringList{QStringLiteral("The language's first voice"), QStringLiteral("cs-CZ voice")}));
    auto conn = store::Connection::open(path, true);
    const store::FileSettings s = store::ReadFileSettings(conn);
    QCOMPARE(s.value(QStringLiteral("HeadwordLanguage")), QStringLiteral("cs"));
    QCOMPARE(s.value(QStringLiteral("DefinitionLanguage")), QStringLiteral("en-GB"));
    QCOMPARE(s.value(QStringLiteral("SpeakAfterAnswer")), QStringLiteral("1"));
    QCOMPARE(GetSetting(settings::SpeechVoiceKey(QStringLiteral("cs")), QString()), QStringLiteral("cs-CZ voice"));
    // Enabled in the window that was open all along, without opening the file again.
    QVERIFY(speakButton(w.get())->isEnabled());

    // Cancel stores neither: the file keeps its languages, the user the voice.
    r->queueModal([&](QWidget* m) {
        auto* d = qobject_cast<frmVocabSettings*>(m);
        // The reopened dialog must start from what was stored, before the step changes both and
        // cancels.
        QCOMPARE(SpeechPage::LanguageOf(d->pageSpeech->cboHeadwordLanguage), QStringLiteral("cs"));
        QCOMPARE(d->pageSpeech->cboHeadwordVoice->currentIndex(), 1);
        d->pageSpeech->cboHeadwordLanguage->setCurrentText(QStringLiteral("de"));
        d->pageSpeech->cboHeadwordVoice->setCurrentIndex(0);
        QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
    });
    w->findChild<QAction*>(QStringLiteral("mnuVocSettings"))->trigger();
    QCOMPARE(store::ReadFileSettings(conn).value(QStringLiteral("HeadwordLanguage")), QStringLiteral("cs"));
    QCOMPARE(GetSetting(settings::SpeechVoiceKey(QStringLiteral("cs")), QString()), QStringLiteral("cs-CZ voice"));
}

// flite with an English voice: Ready, then Speaking, then Ready again; where
// the machine has no sound output the engine reports a playback error, and
// the test says so and skips.
void tst_speech::realEngine()
{
    // Takes out the double that init() put in, so that TheSpeech() gives the program's own engine.
    SetSpeech(nullptr);
    if (!QTextToSpeech::availableEngines().contains(QStringLiteral("flite")))
        QSKIP("the flite engine is not installed (qt6-speech-flite-plugin)");
    // The program's own engine starts only once a language is named: a file
    // without one never pays for its voices.
    auto started = [] { return QCoreApplication::instance()->findChildren<QTextToSpeech*>().size(); };
    QCOMPARE(TheSpeech().unavailable(QString()), QStringLiteral("The vocabulary names no language to speak"));
    QCOMPARE(TheSpeech().unavailable(QStringLiteral("xx-12")), QStringLiteral("\"xx-12\" is not a language name"));
    QVERIFY(TheSpeech().voices(QString()).isEmpty());
    QCOMPARE(started(), 0);
    // Only the start of the engine matters here; the answer depends on the machine's voices and is
    // ignored.
    TheSpeech().unavailable(QStringLiteral("en"));
    QCOMPARE(started(), 1);
    QTextToSpeech engine(QStringLiteral("flite"));
    if (engine.state() == QTextToSpeech::Error)
        QSKIP(qPrintable(QStringLiteral("flite does not start: ") + engine.errorString()));
    QStringList offered;
    for (const QLocale& l : engine.availableLocales())
        offered << l.bcp47Name();
    const QString english = BestSpeechLocale(QStringLiteral("en"), offered);
    QVERIFY2(!english.isEmpty(), qPrintable(offered.join(u' ')));
    // Whatever English voice was found must also serve en-GB, so no reason is given.
    QCOMPARE(SpeechUnavailableReason(QStringLiteral("en-GB"), offered), QString());
    engine.setLocale(QLocale(english));
    QCOMPARE(engine.state(), QTextToSpeech::Ready);
    // Attached before say(), or the first change of state could be missed.
    QSignalSpy states(&engine, &QTextToSpeech::stateChanged);
    engine.say(QStringLiteral("house"));
    QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty(), 10000);
    const auto first = states.first().first().value<QTextToSpeech::State>();
    if (first == QTextToSpeech::Error)
        QSKIP(qPrintable(QStringLiteral("no sound output to speak to: ") + engine.errorString()));
    QCOMPARE(first, QTextToSpeech::Speaking);
    // Waits for the word to be spoken to its end; the long limit is for slow sound output.
    QTRY_COMPARE_WITH_TIMEOUT(engine.state(), QTextToSpeech::Ready, 20000);
}

// Supplies main(). The include after it is needed because a class with Q_OBJECT is defined in this
// source file, not in a header.
QTEST_MAIN(tst_speech)
#include "tst_speech.moc"
