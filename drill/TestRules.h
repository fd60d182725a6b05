#pragma once
// The rules of the test, mistake and result windows that need no window: the
// answer check, the statistics an answer writes, the texts of the details
// panel, the pie's geometry and the marks of a mistaken answer. The windows
// call these; tests call them directly.

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace TestRules {

// Right only when the answer is the headword: letter case, spaces,
// diacritics and punctuation all count, but canonically equivalent text is
// the same text (a letter stored decomposed, e + U+0301, matches it typed
// composed). The vocabulary's answer rules are store::CheckAnswer.
bool AnswerMatches(const QString& headword, const QString& answer);

// An entry's statistics as its row holds them. Streak counts the right
// answers since the last wrong one.
struct Statistics {
    int tested = 0;
    int correct = 0;
    int lastOK = -1;    // -1 never tested, 0 last answer wrong, 1 right
    int streak = 0;
};
// The statistics after one answer (the date is written beside them).
Statistics AfterAnswer(const Statistics& before, bool right);

// The whole part of correct × 100 ÷ tested + 0.5, computed without a 16-bit
// limit; tested must be above 0.
int Percentage(qint64 correct, qint64 tested);

// "3 of 25": the position counted from 1.
QString ProgressText(qint64 position, qint64 count);
// "7 / 9", and "78%" or "" when never tested.
QString RatioText(int correct, int tested);
QString PercentageText(int correct, int tested);
// "1 of 3 right, 33 %": a run's result and its pie in words, for a screen
// reader; the percentage is the pie's.
QString ResultSummaryText(qint64 correct, qint64 tested);
// "Created On" for an entry never tested, else "Last Tested On"; "Yes", "No"
// or "" for the last answer.
QString LastWhatText(int lastOK);
QString LastOKText(int lastOK);
// A stored date (ISO text, with a time only when one was given) in the
// system's short date form, the time of day only when it is stored, in the
// short time form without seconds.
QString DateText(const QString& stored);
QString DateText(const QString& stored, const QLocale& locale);

// The result window's chart, in twips of its client area.
struct PieGeometry {
    int centerX = 0;
    int centerY = 0;
    int correctPercent = 0;
    double correctArc = 0;   // in multiples of pi: 0 to 2
    int dx = 0;
    int dy = 0;
    double correctLabelLeft = 0;
    double correctLabelTop = 0;
    bool correctLabelVisible = false;
    double incorrectLabelLeft = 0;
    double incorrectLabelTop = 0;
    bool incorrectLabelVisible = false;
};
inline constexpr double Pi = 3.14159265;
inline constexpr float FullTurn = 6.2831855f;
inline constexpr int PieRadius = 700;
inline constexpr int ShadowOffset = 50;
inline constexpr int RuleTop = 1035;             // Frame1
inline constexpr int CorrectLabelWidth = 675;
inline constexpr int CorrectLabelHeight = 270;
inline constexpr int IncorrectLabelWidth = 675;
inline constexpr int IncorrectLabelHeight = 225;
// `clientWidth` is the window's inner width, `outerHeight` its height with
// title bar and borders, both in twips.
PieGeometry ComputePie(qint64 correct, qint64 tested, int clientWidth, int outerHeight);

// Which characters of the headword differ from the answer: true where the
// headword's character is not part of a longest common subsequence of the
// two, so a learner sees what to type differently. Characters are grapheme
// clusters (what a reader sees as one letter: a surrogate pair, a letter with
// its combining accents); the result has one value per UTF-16 unit of the
// headword, alike for every unit of one cluster.
std::vector<bool> DifferingCharacters(const QString& headword, const QString& answer);

// Where the answer had letters too many: the UTF-16 positions in the headword
// (0 to its length, ascending, each once, never inside a cluster) before
// which the answer held more characters than the headword has there. A
// letter typed in place of a marked one is no extra letter.
std::vector<qsizetype> ExtraLetters(const QString& headword, const QString& answer);

// The contrast ratio of two sRGB colours (0xRRGGBB), 1 to 21.
double ContrastRatio(unsigned rgbA, unsigned rgbB);

} // namespace TestRules
