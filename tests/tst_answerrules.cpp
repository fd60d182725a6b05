// The vocabulary's answer rules: the rules as one table, then real test runs
// in which they accept an answer and say so, the mistake window names the
// rule that would have, and the letters at hand are typed into the answer box
// and the entry window's boxes.

#include "app/frmVocab.h"
#include "drill/AnswerNotes.h"
#include "entry/ShowEntryForm.h"
#include "entry/frmAdd.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "drill/frmMistake.h"
#include "drill/frmTest.h"
#include "platform/Responder.h"
#include "settings/AppValues.h"
#include "store/AnswerRules.h"
#include "store/Engine.h"
#include "store/FileSettings.h"
#include "store/LettersAtHand.h"
#include "store/TextKey.h"
#include "transfer/frmImport.h"
#include "typing/LetterPalette.h"
#include "testutil.h"

#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QWhatsThis>
#include <QtTest>

using namespace platform;
using testutil::Entry;
using store::AnswerRules;

// Checks the answer rules from the bare functions up to the windows that use them. The data-driven
// tests call the store and note functions directly, without a file or a window. The later ones
// build a vocabulary in a temporary directory, open it in the real main window, type into the
// test, entry or import window, and read the outcome from the widgets or over a new connection to
// the file. A window that opens modally needs its handler queued on the ResponderGuard before the
// key or click that opens it, because the call does not come back until that window is closed.
Q_DECLARE_METATYPE(store::AnswerRules)

namespace {

// Single flags that combine with |, under short names so that a table row fits on a line or two.
constexpr AnswerRules Case = store::AcceptCase;
constexpr AnswerRules Accents = store::AcceptAccents;
constexpr AnswerRules Spacing = store::AcceptSpacing;
constexpr AnswerRules Alternatives = store::AcceptAlternatives;
constexpr AnswerRules All = store::AllAnswerRules;

QString u(const char16_t* s) { return QString::fromUtf16(s); }

// The three counters of one headword's row. The zero defaults are also what storedStats returns
// when no row has the ID, so a test that expects a 1 fails on a wrong ID too.
struct Stats {
    int tested = 0;
    int correct = 0;
    int lastOK = 0;
};

// Reads the counters from the file over a connection of its own, so a test sees what the window
// has stored and not what it holds in memory. The second argument is true here as in the other
// places that just read.
Stats storedStats(const QString& path, qint64 id)
{
    auto conn = store::Connection::open(path, true);
    store::Statement st(conn, QStringLiteral("SELECT Tested, Correct, LastOK FROM Headwords WHERE ID = ?"));
    st.bind(1, id);
    Stats s;
    // The braces fill Stats in the order of its fields, so the SELECT list and the struct must
    // keep the same order. Columns count from 0, while the parameter bound above counts from 1.
    if (st.step())
        s = {st.column(0).toInt(), st.column(1).toInt(), st.column(2).toInt()};
    return s;
}

// Reads the current settings first, because AnswerRuleChanges works out what to write from the
// difference between them and the wanted rules. Rules that are on in the file and missing from the
// argument are turned off.
void setRules(const QString& path, AnswerRules rules)
{
    auto conn = store::Connection::open(path);
    store::WriteFileSettings(conn, store::AnswerRuleChanges(store::ReadFileSettings(conn), rules));
}

// Shows the test window without running it modally, so control returns and the caller can type
// answer after answer. Mode is set before Form_Load, which is called by hand here. The window is
// built on a reference to the main window, so callers declare the main window first and it is
// destroyed last.
std::unique_ptr<frmTest> openTest(frmVocab* main)
{
    auto t = std::make_unique<frmTest>(*main);
    t->Mode = QStringLiteral("All");
    t->Form_Load();
    t->show();
    // A warning and not QVERIFY, since that macro leaves the function with a plain return and this
    // one has a value to give back.
    if (!QTest::qWaitForWindowExposed(t.get()))
        qWarning("test window not exposed");
    return t;
}

// Types the text and presses Return, which checks the answer. A wrong one opens the mistake window
// inside this call, so its handler must be queued beforehand.
void answer(frmTest* t, const QString& text)
{
    testutil::typeKeys(t->txtGuess, text);
    QTest::keyClick(t->txtGuess, Qt::Key_Return);
}

} // namespace

class TestAnswerRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row. Resetting App()
    // matters because lettersAtHandSkipTheRemapping changes the typing settings there and does not
    // put them back: a later test that types y would otherwise get z.
    void init() { testutil::clearSettings(); App() = AppValues(); }

    void verdict_data();
    void verdict();
    void forms_data();
    void forms();
    void notes_data();
    void notes();
    void examples_data();
    void examples();
    void withoutAccentsKeepsTheSortKey();
    void lettersOfACzechVocabulary();

    void acceptedAnswerSaysWhy();
    void mistakeNamesTheRuleThatWouldAccept();
    void rulesTravelWithTheFile();

    void lettersAtHandInTheAnswerBox();
    void lettersAtHandSkipTheRemapping();
    void lettersAreCountedAgainAfterAnImport();
    void aSampleSpreadsOverTheFile();
};

// ---------------------------------------------------------------- the rules

void TestAnswerRules::verdict_data()
{
    // The stream operator takes its type from the value, so no rule is written 0u: a plain 0 would
    // be an int and not fit the column. Combined rules stand in parentheses because << binds
    // tighter than |.
    QTest::addColumn<QString>("headword");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<AnswerRules>("rules");
    QTest::addColumn<bool>("right");
    QTest::addColumn<AnswerRules>("reason");   // right: the rules it needed; wrong: those that would accept

    // An e followed by a combining acute accent. The first two rows show that composition is no
    // rule of its own: both sides match in either form with no rule on and no reason given. The
    // third shows that the accent itself still counts.
    const QString nfd = u(u"cafe\u0301");
    QTest::newRow("stored NFD, typed NFC, no rule") << nfd << u(u"café") << 0u << true << 0u;
    QTest::newRow("stored NFC, typed NFD, no rule") << u(u"café") << nfd << 0u << true << 0u;
    QTest::newRow("NFD still needs its accent") << nfd << QStringLiteral("cafe") << 0u << false << Accents;
    // With the rule off the verdict is wrong, yet the reason names Spacing. Pairs of rows like
    // this one and the next check both readings of the reason column for the same input.
    QTest::newRow("nbsp, rule off") << u(u"dobrý den") << u(u"dobrý\u00A0den") << 0u << false << Spacing;
    QTest::newRow("nbsp, spacing") << u(u"dobrý den") << u(u"dobrý\u00A0den") << Spacing << true << Spacing;
    QTest::newRow("tab and runs, spacing") << u(u"dobrý den") << u(u" dobrý \t  den ") << Spacing << true << Spacing;
    QTest::newRow("été/ete, rule off") << u(u"été") << QStringLiteral("ete") << 0u << false << Accents;
    QTest::newRow("été/ete, accents") << u(u"été") << QStringLiteral("ete") << Accents << true << Accents;
    // The reason for a wrong answer leaves out the rules already on. Ete for été needs Accents and
    // Case; Accents is on, so just Case is reported. The dum and strasse rows below work the same
    // way.
    QTest::newRow("été/Ete, accents keep case") << u(u"été") << QStringLiteral("Ete") << Accents << false << Case;
    QTest::newRow("Maison/maison, rule off") << QStringLiteral("Maison") << QStringLiteral("maison") << 0u << false << Case;
    QTest::newRow("Maison/maison, case") << QStringLiteral("Maison") << QStringLiteral("maison") << Case << true << Case;
    QTest::newRow("Žába/žÁBA, case") << u(u"Žába") << u(u"žÁBA") << Case << true << Case;
    QTest::newRow("Dům/dum, case keeps accents") << u(u"Dům") << QStringLiteral("dum") << Case << false << Accents;
    // One letter may become two, Straße having six and Strasse seven, so a comparison letter by
    // letter would fail. Neither ß nor the ø below decomposes in Unicode, which means that
    // dropping combining marks is not enough for this rule.
    QTest::newRow("Straße/Strasse, accents") << u(u"Straße") << QStringLiteral("Strasse") << Accents << true << Accents;
    QTest::newRow("Straße/strasse, accents") << u(u"Straße") << QStringLiteral("strasse") << Accents << false << Case;
    QTest::newRow("Straße/strasse, case and accents") << u(u"Straße") << QStringLiteral("strasse") << (Case | Accents)
                                                      << true << (Case | Accents);
    QTest::newRow("smørrebrød, accents") << u(u"smørrebrød") << QStringLiteral("smorrebrod") << Accents << true << Accents;
    QTest::newRow("trailing space, rule off") << QStringLiteral("house") << QStringLiteral("house ") << 0u << false << Spacing;
    // With the three other rules on, the trailing space still makes the answer wrong: none of them
    // may trim as a side effect. The next row does the same for letter case.
    QTest::newRow("trailing space, every other rule") << QStringLiteral("house") << QStringLiteral("house ")
                                                      << (Case | Accents | Alternatives) << false << Spacing;
    QTest::newRow("house/House, every other rule") << QStringLiteral("House") << QStringLiteral("house")
                                                   << (Accents | Spacing | Alternatives) << false << Case;
    // Spacing covers more than blanks: here the typographic apostrophe, and in the next row en
    // dashes typed for hyphens.
    QTest::newRow("typographic apostrophe, spacing") << QStringLiteral("aujourd'hui") << u(u"aujourd’hui") << Spacing
                                                     << true << Spacing;
    QTest::newRow("en dash, spacing") << QStringLiteral("rock-and-roll") << u(u"rock–and–roll") << Spacing << true << Spacing;
    QTest::newRow("colour / color, rule off") << QStringLiteral("colour / color") << QStringLiteral("color") << 0u
                                             << false << Alternatives;
    QTest::newRow("colour / color, alternatives") << QStringLiteral("colour / color") << QStringLiteral("color")
                                                 << Alternatives << true << Alternatives;
    // The headword typed exactly as stored is right with no rule on, slash included, and so
    // reports none.
    QTest::newRow("colour / color typed whole, no rule") << QStringLiteral("colour / color")
                                                        << QStringLiteral("colour / color") << 0u << true << 0u;
    // All four rules are on but the reason lists the two that were needed. A right answer must not
    // be credited to a rule that merely happened to be on.
    QTest::newRow("colour / colór, alternatives and accents") << u(u"colour / colór") << QStringLiteral("color") << All
                                                             << true << (Accents | Alternatives);
    // Parentheses mark a part that may be left out. The answer without it and, in the next row,
    // the answer with it but without the parentheses both need Alternatives, since neither is the
    // stored text.
    QTest::newRow("(se) dívat without, alternatives") << u(u"(se) dívat") << u(u"dívat") << Alternatives << true
                                                      << Alternatives;
    QTest::newRow("(se) dívat with, alternatives") << u(u"(se) dívat") << u(u"se dívat") << Alternatives << true
                                                   << Alternatives;
    QTest::newRow("(se) dívat, rule off") << u(u"(se) dívat") << u(u"dívat") << 0u << false << Alternatives;
    // Expanding the optional part does not loosen the blanks inside it: "se  dívat" has two
    // spaces, so Spacing is still missing although Alternatives is on.
    QTest::newRow("(se) dívat, two spaces need spacing") << u(u"(se) dívat") << u(u"se  dívat") << Alternatives
                                                         << false << Spacing;
    // An optional part may also be attached to a word. No space is put in, so the form is Straßen
    // and not "Straße n".
    QTest::newRow("Straße(n), alternatives") << u(u"Straße(n)") << u(u"Straßen") << Alternatives << true << Alternatives;
    // A slash separates alternatives when it has spaces around it. In km/h it is part of the word,
    // so km stays wrong with all rules on, and the reason is 0 because no rule would help.
    QTest::newRow("km/h is never split") << QStringLiteral("km/h") << QStringLiteral("km") << All << false << 0u;
    QTest::newRow("km/h typed whole") << QStringLiteral("km/h") << QStringLiteral("km/h") << All << true << 0u;
    // Splitting "colour / " leaves an empty piece, which must not turn an empty answer into a
    // right one. The next two rows come to emptiness by other ways: a blank answer that Spacing
    // would reduce to nothing, and a headword that is empty once its optional part is dropped.
    QTest::newRow("empty alternative accepts no empty answer") << QStringLiteral("colour / ") << QString() << All
                                                               << false << 0u;
    QTest::newRow("empty middle alternative") << QStringLiteral("colour /  / color") << QStringLiteral(" ") << All
                                              << false << 0u;
    QTest::newRow("empty optional part alone") << QStringLiteral("(se)") << QString() << All << false << 0u;
    // The empty piece is ignored without spoiling the other one: colour is still accepted as an
    // alternative.
    QTest::newRow("beside an empty alternative") << QStringLiteral("colour / ") << QStringLiteral("colour")
                                                 << Alternatives << true << Alternatives;
    QTest::newRow("empty answer, every rule") << u(u"dům") << QString() << All << false << 0u;
    QTest::newRow("wrong stays wrong, every rule") << u(u"dům") << QStringLiteral("pes") << All << false << 0u;
}

void TestAnswerRules::verdict()
{
    QFETCH(QString, headword);
    QFETCH(QString, typed);
    QFETCH(AnswerRules, rules);
    QFETCH(bool, right);
    QFETCH(AnswerRules, reason);
    // CheckAnswer gives the verdict with its reason and AnswerAccepted a plain yes or no. Both are
    // held to the same expected value, so the two cannot drift apart unnoticed.
    const store::AnswerVerdict v = store::CheckAnswer(headword, typed, rules);
    QCOMPARE(v.right, right);
    QCOMPARE(v.rules, reason);
    QCOMPARE(store::AnswerAccepted(headword, typed, rules), right);
}

void TestAnswerRules::forms_data()
{
    // The whole headword comes first in the list, then its forms. The lists are compared element
    // by element, so their order is part of what is tested.
    QTest::addColumn<QString>("headword");
    QTest::addColumn<QStringList>("forms");
    QTest::newRow("plain") << QStringLiteral("dům") << QStringList{QStringLiteral("dům")};
    QTest::newRow("two alternatives") << QStringLiteral("colour / color")
                                      << QStringList{QStringLiteral("colour / color"), QStringLiteral("colour"),
                                                     QStringLiteral("color")};
    QTest::newRow("optional in front") << QStringLiteral("(se) dívat")
                                       << QStringList{QStringLiteral("(se) dívat"), QStringLiteral("dívat"),
                                                      QStringLiteral("se dívat")};
    // Two optional parts give four combinations, and with the whole headword five forms. The order
    // is neither, b alone, c alone, both. Leaving out both gives "a d" with one space, not the
    // three that stood around the parts.
    QTest::newRow("two optional parts")
        << QStringLiteral("a (b) (c) d")
        << QStringList{QStringLiteral("a (b) (c) d"), QStringLiteral("a d"), QStringLiteral("a b d"),
                       QStringLiteral("a c d"), QStringLiteral("a b c d")};
    // Without its last part the form is "jít", with no space left at the end. A leftover space
    // would make a correct "jít" depend on the spacing rule.
    QTest::newRow("optional at the end") << QStringLiteral("jít (pěšky)")
                                         << QStringList{QStringLiteral("jít (pěšky)"), QStringLiteral("jít"),
                                                        QStringLiteral("jít pěšky")};
    // The innermost pair is the optional part and the outer pair is plain text. Dropping (b)
    // leaves "a () c", keeping it leaves "a (b) c", and that result is not expanded a second time.
    QTest::newRow("nested parentheses, the inner part") << QStringLiteral("a ((b)) c")
                                                        << QStringList{QStringLiteral("a ((b)) c"), QStringLiteral("a () c"),
                                                                       QStringLiteral("a (b) c")};
    // The first parenthesis has no partner and the pair after b holds nothing, so no part is
    // optional and the headword is its own single form.
    QTest::newRow("unclosed and empty parentheses are literal")
        << QStringLiteral("a (b () c") << QStringList{QStringLiteral("a (b () c")};
    QTest::newRow("no spaces, no split") << QStringLiteral("km/h") << QStringList{QStringLiteral("km/h")};
}

void TestAnswerRules::forms()
{
    QFETCH(QString, headword);
    QFETCH(QStringList, forms);
    QCOMPARE(store::AnswerForms(headword), forms);
}

void TestAnswerRules::notes_data()
{
    // One set of rules is worded twice: as the note on an accepted answer, which quotes the
    // headword, and as the sentence of the mistake window, which does not. No rules gives an empty
    // text for both.
    QTest::addColumn<AnswerRules>("rules");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<QString>("wouldBe");
    QTest::newRow("none") << 0u << QString() << QString();
    QTest::newRow("accents") << Accents << u(u"Accepted: the accents differ (café)")
                             << QStringLiteral("Would be right with accents ignored");
    QTest::newRow("case") << Case << u(u"Accepted: the letter case differs (café)")
                          << QStringLiteral("Would be right with letter case ignored");
    QTest::newRow("spacing") << Spacing << u(u"Accepted: the spacing differs (café)")
                             << QStringLiteral("Would be right with spacing ignored");
    QTest::newRow("case and accents") << (Case | Accents) << u(u"Accepted: the letter case and the accents differ (café)")
                                      << QStringLiteral("Would be right with letter case and accents ignored");
    QTest::newRow("alternatives") << Alternatives << u(u"Accepted: another form of the answer (café)")
                                  << QStringLiteral("Would be right with alternatives accepted");
    // The two wordings order the rules differently: the accepted note begins with the other form
    // of the answer, while the mistake sentence ends with the alternatives. The rules that are
    // "ignored" share one verb, and "accepted" needs its own.
    QTest::newRow("all") << All
                         << u(u"Accepted: another form of the answer, the letter case, the accents and the spacing "
                              u"differ (café)")
                         << QStringLiteral("Would be right with letter case, accents and spacing ignored and "
                                           "alternatives accepted");
}

void TestAnswerRules::notes()
{
    QFETCH(AnswerRules, rules);
    QFETCH(QString, accepted);
    QFETCH(QString, wouldBe);
    // The headword is shown composed, whatever the file holds.
    QCOMPARE(AnswerNotes::AcceptedNote(rules, u(u"cafe\u0301")), accepted);
    QCOMPARE(AnswerNotes::WouldBeRight(rules), wouldBe);
}

void TestAnswerRules::examples_data()
{
    // The rule travels as a uint, a type Qt already knows, and examples() turns it back into the
    // enum. An empty example means that the rule has nothing to change in that headword.
    QTest::addColumn<QString>("headword");
    QTest::addColumn<uint>("rule");
    QTest::addColumn<QString>("example");
    // The example flips the case of the first letter, whichever it is: a capital becomes small
    // here and a small letter becomes a capital in the next row. 42 has no letter to flip.
    QTest::newRow("case, a capital") << u(u"Žába") << uint(store::AcceptCase) << u(u"žába");
    QTest::newRow("case, all small") << u(u"žába") << uint(store::AcceptCase) << u(u"Žába");
    QTest::newRow("case, no letter") << QStringLiteral("42") << uint(store::AcceptCase) << QString();
    QTest::newRow("accents") << u(u"dům") << uint(store::AcceptAccents) << QStringLiteral("dum");
    QTest::newRow("accents, none to drop") << QStringLiteral("pes") << uint(store::AcceptAccents) << QString();
    // The spacing example swaps the apostrophe where there is one. In the next row, which has
    // none, it doubles the space.
    QTest::newRow("spacing, apostrophe") << QStringLiteral("aujourd'hui") << uint(store::AcceptSpacing)
                                         << u(u"aujourd’hui");
    QTest::newRow("spacing, a space") << QStringLiteral("dobry den") << uint(store::AcceptSpacing)
                                      << QStringLiteral("dobry  den");
    QTest::newRow("alternatives") << QStringLiteral("colour / color") << uint(store::AcceptAlternatives)
                                  << QStringLiteral("color");
    QTest::newRow("alternatives, optional part") << u(u"(se) dívat") << uint(store::AcceptAlternatives) << u(u"dívat");
    // km/h has a single form, itself, so there is no other form to offer as an example.
    QTest::newRow("alternatives, none") << QStringLiteral("km/h") << uint(store::AcceptAlternatives) << QString();
}

void TestAnswerRules::examples()
{
    QFETCH(QString, headword);
    QFETCH(uint, rule);
    QFETCH(QString, example);
    QCOMPARE(store::ExampleAnswer(headword, store::AnswerRule(rule)), example);
}

void TestAnswerRules::withoutAccentsKeepsTheSortKey()
{
    // WithoutAccents keeps the case, even where one letter becomes two: ẞ gives SS and Æ gives AE.
    // The sort key of similar words, checked below, is all lower case.
    QCOMPARE(store::WithoutAccents(u(u"Dům ŁÓDŹ Øre ẞ Æsir")), u(u"Dum LODZ Ore SS AEsir"));
    // Capitals never reach the sort key's table: its keys stay as they were.
    QCOMPARE(store::SortBase(u(u"ŁÓDŹ Øre ẞ Æsir Þór")), u(u"lodz ore ss aesir thor"));
}

void TestAnswerRules::lettersOfACzechVocabulary()
{
    // Plain letters are left out of the result although some are as frequent: e stands in four of
    // these words, just as ů does.
    const QStringList headwords = {u(u"dům"), u(u"kůň"), u(u"růže"), u(u"Žába"), u(u"že"), u(u"čaj"),
                                   QStringLiteral("pes"), u(u"ru\u030Aže")};
    // ů four times (one of them stored decomposed), ž four (one a capital),
    // then á, č and ň once each; of as frequent, the lower code point first.
    QCOMPARE(store::CountLetters(headwords), QStringList({u(u"ů"), u(u"ž"), u(u"á"), u(u"č"), u(u"ň")}));
}

// ---------------------------------------------------------------- real runs

void TestAnswerRules::acceptedAnswerSaysWhy()
{
    QTemporaryDir dir;
    // The words are asked in the order of this list, so the first answer below is for café, whose
    // row has ID 1, and the second for thé.
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("french.mdb"),
                                                  {{u(u"café"), {QStringLiteral("coffee")}},
                                                   {u(u"thé"), {QStringLiteral("tea")}},
                                                   {QStringLiteral("eau"), {QStringLiteral("water")}}});
    setRules(path, Accents);
    ResponderGuard r;
    auto main = testutil::loadWindow(QLatin1Char('"') + path + QLatin1Char('"'));
    auto t = openTest(main.get());

    answer(t.get(), QStringLiteral("cafe"));
    // No handler was queued for a modal window and none was recorded, so the mistake window stayed
    // away. The progress then shows that the test has moved on to the second word.
    QVERIFY(r->modals().isEmpty());
    QCOMPARE(t->lblProgress->text(), QStringLiteral("2 of 3"));
    QCOMPARE(t->txtGuess->text(), QString());
    QCOMPARE(t->txtGuess->placeholderText(), u(u"Accepted: the accents differ (café)"));
    // The same note goes to the accessible description, so a screen reader can tell it as well as
    // the eye.
    QCOMPARE(t->txtGuess->accessibleDescription(), u(u"Accepted: the accents differ (café)"));
    // Counted right in the file, as any right answer.
    Stats s = storedStats(path, 1);
    QCOMPARE(s.tested, 1);
    QCOMPARE(s.correct, 1);
    QCOMPARE(s.lastOK, 1);
    QCOMPARE(t->CorrectCount, 1);

    // The note stays until the learner types, then goes.
    QTest::keyClick(t->txtGuess, Qt::Key_T);
    QCOMPARE(t->txtGuess->placeholderText(), QString());
    QCOMPARE(t->txtGuess->accessibleDescription(), QString());
    // Takes the t away again; otherwise the next answer would be typed behind it.
    QTest::keyClick(t->txtGuess, Qt::Key_Backspace);

    // An exact answer says nothing.
    answer(t.get(), u(u"thé"));
    QCOMPARE(t->txtGuess->placeholderText(), QString());
    QCOMPARE(t->lblProgress->text(), QStringLiteral("3 of 3"));
}

void TestAnswerRules::mistakeNamesTheRuleThatWouldAccept()
{
    QTemporaryDir dir;
    // No rules are set on this file, so "cafe" is wrong and the mistake window has a rule to name.
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("french.mdb"),
                                                  {{u(u"café"), {QStringLiteral("coffee")}},
                                                   {QStringLiteral("eau"), {QStringLiteral("water")}}});
    ResponderGuard r;
    auto main = testutil::loadWindow(QLatin1Char('"') + path + QLatin1Char('"'));
    auto t = openTest(main.get());

    // Filled in by the handler while the mistake window is open and compared after answer() has
    // returned, when that window has been closed.
    QString sentence, shown;
    bool visible = false;
    QRect labelRow, sentenceRow;
    // Runs while the mistake window is open. It copies what the test needs, then presses Return on
    // the OK button; without that the answer() call that opened the window would not return. A
    // failed QVERIFY leaves just the handler, not the test function.
    auto readMistake = [&](QWidget* w) {
        auto* m = qobject_cast<frmMistake*>(w);
        QVERIFY(m);
        sentence = m->lblWouldBe->accessibleName();
        shown = m->lblWouldBe->text();
        visible = m->lblWouldBe->isVisible();
        labelRow = m->Label1->geometry();
        // A label can be wider than its text. Cutting the rectangle to the width of the text lets
        // the check below compare with where the words end.
        labelRow.setWidth(m->Label1->fontMetrics().horizontalAdvance(m->Label1->text()));
        sentenceRow = m->lblWouldBe->geometry();
        QTest::keyClick(m->cmdOK, Qt::Key_Return);
    };
    r->queueModal(readMistake);
    answer(t.get(), QStringLiteral("cafe"));
    QCOMPARE(sentence, QStringLiteral("Would be right with accents ignored"));
    QCOMPARE(shown, sentence);
    QVERIFY(visible);
    // On the caption's row, right of its text.
    QCOMPARE(sentenceRow.top(), labelRow.top());
    QVERIFY(sentenceRow.left() > labelRow.right());
    // Stored as wrong: naming a rule that would have accepted the answer does not make it count.
    QCOMPARE(storedStats(path, 1).lastOK, 0);
    QCOMPARE(t->txtGuess->placeholderText(), QString());

    // An answer no rule would accept says nothing of the rules.
    r->queueModal(readMistake);
    answer(t.get(), QStringLiteral("vin"));
    // The first run left a sentence and visible set to true, so an empty text and a hidden label
    // also prove that the handler ran a second time.
    QCOMPARE(sentence, QString());
    QVERIFY(!visible);
}

void TestAnswerRules::rulesTravelWithTheFile()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("german.mdb"),
                                                  {{u(u"Straße"), {QStringLiteral("street")}}});
    {
        auto conn = store::Connection::open(path);
        // A new vocabulary starts with no rule on.
        QCOMPARE(store::ReadAnswerRules(conn), 0u);
        store::WriteFileSettings(conn, store::AnswerRuleChanges(store::ReadFileSettings(conn), Case | Accents));
    }
    {
        // A new connection, so the rules are read from the file and not from anything the first
        // connection kept.
        auto conn = store::Connection::open(path, true);
        QCOMPARE(store::ReadAnswerRules(conn), Case | Accents);
        const store::FileSettings s = store::ReadFileSettings(conn);
        // A rule that is on is a row named after it with the value 1. One that is off has no row
        // at all, as the Spacing check shows.
        QCOMPARE(s.value(QStringLiteral("AcceptCase")), QStringLiteral("1"));
        QCOMPARE(s.value(QStringLiteral("AcceptAccents")), QStringLiteral("1"));
        QVERIFY(!s.contains(QStringLiteral("AcceptSpacing")));
        // The key rule's row is left alone.
        QVERIFY(s.contains(QStringLiteral("KeyRule")));
    }
    // A rule turned off loses its row; a "0" or any other value is off.
    testutil::execSql(path, QStringLiteral("UPDATE FileInfo SET Value = 'yes' WHERE Name = 'AcceptAccents'"));
    {
        // "yes" is not "1", so Accents now counts as off and Case alone is left of the two.
        auto conn = store::Connection::open(path);
        QCOMPARE(store::ReadAnswerRules(conn), Case);
        store::WriteFileSettings(conn, store::AnswerRuleChanges(store::ReadFileSettings(conn), 0));
        QCOMPARE(store::ReadAnswerRules(conn), 0u);
        store::Statement st(conn, QStringLiteral("SELECT COUNT(*) FROM FileInfo WHERE Name LIKE 'Accept%'"));
        QVERIFY(st.step());
        QCOMPARE(st.columnInt64(0), 1);   // the 'yes' row, which AnswerRuleChanges saw as off
    }
    // A file without FileInfo reads as the exact rule and gets the table on
    // its first write.
    QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral("DROP TABLE FileInfo"), 1000), 0);
    {
        // Reading must cope with the missing table, giving no rules and no settings instead of an
        // error.
        auto conn = store::Connection::open(path, true);
        QCOMPARE(store::ReadAnswerRules(conn), 0u);
        QVERIFY(store::ReadFileSettings(conn).isEmpty());
    }
    {
        auto conn = store::Connection::open(path);
        store::WriteFileSettings(conn, {{QStringLiteral("AcceptSpacing"), QStringLiteral("1")}});
        QCOMPARE(store::ReadAnswerRules(conn), Spacing);
    }
}

// ---------------------------------------------------------------- letters at hand

namespace {

// ů and ž three times each, then á, č, ň, š and ť once: seven letters.
const std::vector<Entry> CzechLetters = {
    {QStringLiteral("dům"), {QStringLiteral("house")}},   {QStringLiteral("kůň"), {QStringLiteral("horse")}},
    {QStringLiteral("růže"), {QStringLiteral("rose")}},   {QStringLiteral("žena"), {QStringLiteral("woman")}},
    {QStringLiteral("že"), {QStringLiteral("that")}},     {QStringLiteral("čaj"), {QStringLiteral("tea")}},
    {QStringLiteral("pes"), {QStringLiteral("dog")}},     {QStringLiteral("šťáva"), {QStringLiteral("juice")}},
};
// A letter's place in this list is its digit: ů is Ctrl+1, á is Ctrl+3 and ť is Ctrl+7. The five
// letters that occur once follow their code points: á U+00E1, č U+010D, ň U+0148, š U+0161, ť
// U+0165.
const QStringList CzechLetterOrder = {QStringLiteral("ů"), QStringLiteral("ž"), QStringLiteral("á"),
                                      QStringLiteral("č"), QStringLiteral("ň"), QStringLiteral("š"),
                                      QStringLiteral("ť")};

void chord(QWidget* box, Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier)
{
    QTest::keyClick(box, key, mods);
}

// Presses Ctrl+0 and looks the palette up by name among the children of the box's window. The
// result may be null, with just a warning, because QVERIFY cannot be used in a function that
// returns a value. A closed palette disappears, so callers must fetch a new pointer for each
// opening.
typing::LetterPalette* openPalette(QWidget* box)
{
    chord(box, Qt::Key_0);
    typing::LetterPalette* p = box->window()->findChild<typing::LetterPalette*>(QStringLiteral("LetterPalette"));
    if (!p || !QTest::qWaitForWindowExposed(p))
        qWarning("no palette");
    return p;
}

} // namespace

void TestAnswerRules::lettersAtHandInTheAnswerBox()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("czech.mdb"), CzechLetters);
    ResponderGuard r;
    auto main = testutil::loadWindow(QLatin1Char('"') + path + QLatin1Char('"'));
    auto t = openTest(main.get());
    QLineEdit* box = t->txtGuess;

    chord(box, Qt::Key_3);
    QCOMPARE(box->text(), QStringLiteral("á"));
    // Ctrl+Shift types upper case, whatever the layout reports for the
    // shifted digit key: "#" on a US layout.
    chord(box, Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(box->text(), QStringLiteral("áÁ"));
    // A Czech layout reports Š (0x160) for the key of 3; its key code is the digit's.
    QKeyEvent czech(QEvent::KeyPress, Qt::Key(0x0160), Qt::ControlModifier, 12, 0, 0, QStringLiteral("š"));
    // sendEvent delivers at once, so an event on the stack will do. Neither the key nor the text
    // of this event mentions a 3; the native scan code, 12, is what identifies the digit key.
    QApplication::sendEvent(box, &czech);
    QCOMPARE(box->text(), QStringLiteral("áÁá"));
    // Seven letters: Ctrl+8 and Ctrl+9 type nothing.
    chord(box, Qt::Key_8);
    chord(box, Qt::Key_9);
    // Ctrl+1 adds a letter after the two chords that should do nothing. Had either of them typed
    // something, it would stand between the last á and the ů.
    chord(box, Qt::Key_1);
    QCOMPARE(box->text(), QStringLiteral("áÁáů"));
    box->clear();

    // The palette: every letter, most frequent first, numbered, under the caret.
    testutil::typeKeys(box, QStringLiteral("r"));
    // An r is typed first, so the caret is not at the start of the box when the palette is placed
    // under it.
    typing::LetterPalette* p = openPalette(box);
    QVERIFY(p);
    QStringList shown, spoken;
    for (int i = 0; i < p->lstLetters->count(); ++i) {
        shown << p->lstLetters->item(i)->text();
        // The list shows the bare letter, while the accessible text puts its number in front,
        // counted from 1 as the digit keys are.
        spoken << p->lstLetters->item(i)->data(Qt::AccessibleTextRole).toString();
    }
    QCOMPARE(shown, CzechLetterOrder);
    QCOMPARE(spoken.first(), QStringLiteral("1: ů"));
    QCOMPARE(spoken.last(), QStringLiteral("7: ť"));
    const QRect caret = typing::LetterPalette::CaretRect(box);
    QVERIFY(p->geometry().top() >= caret.bottom());
    // Two pixels of play are allowed between the palette's left edge and the caret.
    QVERIFY(qAbs(p->geometry().left() - caret.left()) <= 2);
    // A digit types its letter and closes the palette.
    QTest::keyClick(p->lstLetters, Qt::Key_2);
    // The palette may go away a moment after the key, so the check keeps running the event loop
    // until it is gone.
    QTRY_VERIFY(!box->window()->findChild<typing::LetterPalette*>());
    QCOMPARE(box->text(), QStringLiteral("rž"));
    QVERIFY(box->hasFocus());
    // Arrows move, Enter types.
    p = openPalette(box);
    // The first letter is the current one when the palette opens, so two steps to the right go
    // from ů over ž to á.
    QTest::keyClick(p->lstLetters, Qt::Key_Right);
    QTest::keyClick(p->lstLetters, Qt::Key_Right);
    QTest::keyClick(p->lstLetters, Qt::Key_Return);
    QTRY_VERIFY(!box->window()->findChild<typing::LetterPalette*>());
    QCOMPARE(box->text(), QStringLiteral("ržá"));
    // Esc types nothing.
    p = openPalette(box);
    QTest::keyClick(p->lstLetters, Qt::Key_Escape);
    QTRY_VERIFY(!box->window()->findChild<typing::LetterPalette*>());
    QCOMPARE(box->text(), QStringLiteral("ržá"));
    // A click types the letter clicked; with Shift, in upper case.
    p = openPalette(box);
    // Item 4, counted from 0, is ň. Its rectangle is in the coordinates of the viewport, so the
    // click goes to the viewport and not to the list itself.
    const QRect fifth = p->lstLetters->visualItemRect(p->lstLetters->item(4));
    QTest::mouseClick(p->lstLetters->viewport(), Qt::LeftButton, Qt::ShiftModifier, fifth.center());
    QTRY_VERIFY(!box->window()->findChild<typing::LetterPalette*>());
    QCOMPARE(box->text(), QStringLiteral("ržáŇ"));

    // The box's What's This names the keys.
    QVERIFY(QTest::qWaitForWindowActive(t.get()));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F1);
    QVERIFY(!r->helpCalls().isEmpty());
    QCOMPARE(r->helpCalls().last().data, 1100);
    QVERIFY(r->helpCalls().last().shownText.contains(QStringLiteral("Ctrl+1 to Ctrl+9")));
    QVERIFY(r->helpCalls().last().shownText.contains(QStringLiteral("Ctrl+0 opens a palette")));
    // Puts the help text away before the typing goes on.
    QWhatsThis::hideText();

    // The answer is checked as typed.
    box->clear();
    testutil::typeKeys(box, QStringLiteral("d"));
    chord(box, Qt::Key_1);
    // d, Ctrl+1 and m make dům, the first word, and the newline presses Return. The letter put in
    // by the chord has to be equal to the stored one, as the file has no rule on that would
    // forgive a difference.
    testutil::typeKeys(box, QStringLiteral("m\n"));
    QVERIFY(r->modals().isEmpty());
    QCOMPARE(storedStats(path, 1).correct, 1);
}

void TestAnswerRules::lettersAtHandSkipTheRemapping()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("czech.mdb"), CzechLetters);
    // ů typed in the definitions box becomes a tilde; the letter at hand stays ů.
    ResponderGuard r;
    auto main = testutil::loadWindow(QLatin1Char('"') + path + QLatin1Char('"'));
    // These settings rewrite typed keys: y comes out as z in the headword box and ů as a tilde in
    // the definitions box. init() clears them before the next test.
    App().TildeSubst = 8;
    App().TildeSubstChar = QStringLiteral("ů");
    App().SwapYZ = 4;
    modVocab::ShowEntryForm(*main, QVariant(), 0);
    const QList<frmAdd*> forms = FormsOf<frmAdd>();
    QCOMPARE(forms.size(), 1);
    frmAdd* f = forms.first();
    QVERIFY(QTest::qWaitForWindowExposed(f));

    f->txtHead->setFocus();
    testutil::typeKeys(f->txtHead, QStringLiteral("y"));
    chord(f->txtHead, Qt::Key_2);
    chord(f->txtHead, Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
    // Three keys, three routes: the typed y was remapped to z, Ctrl+2 gave ž untouched, and
    // Ctrl+Shift+1 gave the capital Ů.
    QCOMPARE(f->txtHead->text(), QStringLiteral("zžŮ"));

    f->txtDef->setFocus();
    testutil::typeKeys(f->txtDef, QStringLiteral("ů"));
    chord(f->txtDef, Qt::Key_1);
    typing::LetterPalette* p = openPalette(f->txtDef);
    QVERIFY(p);
    QTest::keyClick(p->lstLetters, Qt::Key_1);
    QTRY_VERIFY(!f->findChild<typing::LetterPalette*>());
    // The tilde is the ů that was typed. The two that follow came from Ctrl+1 and from the
    // palette, and neither was turned into a tilde.
    QCOMPARE(f->txtDef->toPlainText(), QStringLiteral("~ůů"));
    f->close();
}

void TestAnswerRules::lettersAreCountedAgainAfterAnImport()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("czech.mdb"), CzechLetters);
    // Seven ť in two headwords, which with the one in šťáva make eight in the file, against three
    // ů.
    const QString list = testutil::writeFile(dir, QStringLiteral("more.txt"),
                                             QStringLiteral("ťťť\tx\nťťťť\ty\n").toUtf8());
    ResponderGuard r;
    testutil::Window w = testutil::openShown(path);
    // Opens a test window of its own for each call and destroys it on return, so the second call
    // gets the letters as they are after the import. The text is copied out before the window
    // goes.
    auto firstLetter = [&w] {
        auto t = openTest(w.get());
        chord(t->txtGuess, Qt::Key_1);
        return t->txtGuess->text();
    };
    QCOMPARE(firstLetter(), QStringLiteral("ů"));

    // The three answers are for different kinds of window: the file dialog, a message box and the
    // import form. They must be in place before the command is triggered, since the import runs to
    // its end inside trigger().
    r->queueFile(list);
    r->queueMsgBox(vbOK);
    r->queueModal([](QWidget* form) {
        auto* f = qobject_cast<transfer::frmImport*>(form);
        QVERIFY(f);
        QTest::mouseClick(f->cmdImport, Qt::LeftButton);
    });
    w->mnuVocImport->trigger();
    // Proves that the file dialog, the form and the message box all appeared. Without it an import
    // that stopped early would show up just as a wrong letter.
    QVERIFY(r->allAnswersUsed());
    QCOMPARE(firstLetter(), QStringLiteral("ť"));
}

void TestAnswerRules::aSampleSpreadsOverTheFile()
{
    QTemporaryDir dir;
    std::vector<Entry> entries;
    // Row w1 has ID 1 and so on up to w30, which lets the deletion below choose rows by number.
    for (int i = 1; i <= 30; ++i)
        entries.push_back({QStringLiteral("w%1").arg(i), {QStringLiteral("d")}});
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("many.mdb"), entries);
    // A gap in the IDs: runs that would start inside it read on after it,
    // never the same row twice.
    testutil::execSql(path, QStringLiteral("DELETE FROM Headwords WHERE ID BETWEEN 5 AND 25"));
    auto conn = store::Connection::open(path, true);
    // IDs 1 to 4 and 26 to 30 are left, nine rows, so asking for nine must return them all in
    // spite of the gap.
    QCOMPARE(store::SampleHeadwords(conn, 9).size(), 9);
    // Not simply the first five rows: w2 to w4 are passed over and the sample reaches across the
    // gap as far as w29.
    QCOMPARE(store::SampleHeadwords(conn, 5),
             QStringList({QStringLiteral("w1"), QStringLiteral("w26"), QStringLiteral("w27"), QStringLiteral("w28"),
                          QStringLiteral("w29")}));
    // A sample may hold fewer rows than asked for, but no row twice. removeDuplicates works in
    // place and returns how many it took out, so 0 means there was no repeat, and the list cannot
    // be const.
    QStringList spread = store::SampleHeadwords(conn, 8);
    QVERIFY(spread.size() <= 8);
    QCOMPARE(spread.removeDuplicates(), 0);
    QCOMPARE(spread.first(), QStringLiteral("w1"));
    QCOMPARE(spread.last(), QStringLiteral("w30"));
}

// Supplies a main() that creates the QApplication the windows need. The class with Q_OBJECT is
// defined in a .cpp, so its moc output has to be included below, after the class.
QTEST_MAIN(TestAnswerRules)
#include "tst_answerrules.moc"
