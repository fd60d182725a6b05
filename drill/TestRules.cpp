/*
 * Holds the calculations behind testing as functions without shared state: counting an answer,
 * wording figures and dates, laying out the pie, and comparing a mistaken answer with its
 * headword. Percentage() feeds both the texts and the pie, so they round alike. For the marks,
 * clusterBounds() cuts both texts into visible letters, matchClusters() pairs those in common, and
 * DifferingCharacters() and ExtraLetters() read the same pairing from the headword's and the
 * answer's side.
 */
#include "drill/TestRules.h"
#include "store/FileFacts.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QStringView>
#include <QTextBoundaryFinder>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <utility>

namespace TestRules {

bool AnswerMatches(const QString& headword, const QString& answer)
{
    // Compared in composed form, then unit by unit: no folding.
    return headword.normalized(QString::NormalizationForm_C) == answer.normalized(QString::NormalizationForm_C);
}

Statistics AfterAnswer(const Statistics& before, bool right)
{
    Statistics after = before;
    // Counts stop at MaxCount instead of growing past it.
    after.tested = std::min(before.tested + 1, store::FileFacts::MaxCount);
    if (right) {
        after.correct = std::min(before.correct + 1, store::FileFacts::MaxCount);
        after.lastOK = 1;
        // A negative stored streak counts as 0, so the first right answer after it gives 1.
        after.streak = std::min(std::max(before.streak, 0) + 1, store::FileFacts::MaxCount);
    } else {
        after.lastOK = 0;
        after.streak = 0;
    }
    return after;
}

int Percentage(qint64 correct, qint64 tested)
{
    // Halves round up: 1 of 8 is 12.5 and gives 13. A tested count of 0 would divide by zero, so
    // callers check it first.
    return int(std::floor(double(correct) * 100.0 / double(tested) + 0.5));
}

QString ProgressText(qint64 position, qint64 count)
{
    // arg() without %L never groups digits: 1000, not 1,000.
    return QCoreApplication::translate("TestRules", "%1 of %2").arg(position).arg(count);
}

QString RatioText(int correct, int tested)
{
    return QString::number(correct) + QStringLiteral(" / ") + QString::number(tested);
}

QString PercentageText(int correct, int tested)
{
    if (tested == 0)
        return QString();
    return QString::number(Percentage(correct, tested)) + QLatin1Char('%');
}

QString ResultSummaryText(qint64 correct, qint64 tested)
{
    return QCoreApplication::translate("TestRules", "%1 of %2 right, %3 %")
        .arg(correct)
        .arg(tested)
        .arg(tested > 0 ? Percentage(correct, tested) : 0);
}

QString LastWhatText(int lastOK)
{
    return lastOK == -1 ? QCoreApplication::translate("TestRules", "Created On") : QCoreApplication::translate("TestRules", "Last Tested On");
}

QString LastOKText(int lastOK)
{
    if (lastOK == -1)
        return QString();
    return lastOK == 1 ? QCoreApplication::translate("TestRules", "Yes") : QCoreApplication::translate("TestRules", "No");
}

QString DateText(const QString& stored) { return DateText(stored, QLocale::system()); }

QString DateText(const QString& stored, const QLocale& locale)
{
    const QString text = stored.trimmed();
    // The first ten characters must be yyyy-MM-dd. The character after them is skipped unread, so
    // a T or a space may separate the time.
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid())
        return text;   // not a date the program wrote: shown as it is
    QString out = locale.toString(date, QLocale::ShortFormat);
    if (text.size() > 10) {
        QTime time = QTime::fromString(text.mid(11), Qt::ISODate);
        // If the rest is not a complete ISO time, its first five characters are tried as hours and
        // minutes; if that fails too, the date stands alone.
        if (!time.isValid())
            time = QTime::fromString(text.mid(11, 5), QStringLiteral("HH:mm"));
        if (time.isValid()) {
            // A learner's day has no seconds: the locale's short form loses
            // its seconds field and the separator before it.
            static const QRegularExpression seconds(QStringLiteral("[^\\w\\s']?s{1,2}"));
            // For example, HH:mm:ss becomes HH:mm, and h:mm:ss AP becomes h:mm AP.
            const QString format = locale.timeFormat(QLocale::ShortFormat).remove(seconds);
            out += QLatin1Char(' ') + locale.toString(time, format);
        }
    }
    return out;
}

PieGeometry ComputePie(qint64 correct, qint64 tested, int clientWidth, int outerHeight)
{
    PieGeometry g;
    // std::rint rounds halves to the even number, as the design's rounding does.
    g.centerX = int(std::rint(clientWidth / 2.0));
    // Centres the pie between RuleTop and the bottom, then lifts it by 300. An outer height of
    // 3000 gives 1717.5, which rounds to the even 1718.
    g.centerY = int(std::rint((outerHeight - RuleTop) / 2.0 + RuleTop - 300));
    g.correctPercent = tested > 0 ? Percentage(correct, tested) : 0;
    g.correctArc = g.correctPercent / 50.0;
    // With one slice only, dx and dy stay 0 and its label sits at the pie's centre.
    if (g.correctPercent > 0 && g.correctPercent < 100) {
        // The angle halves the correct slice, and the label goes half a radius out along it. At 25
        // % the arc is 0.5 and the angle -Pi / 4, so dx is 247 and dy -248, floor() rounding away
        // from zero on the negative side.
        const double angle = -g.correctArc / 2 * Pi;
        g.dx = int(std::floor(350 * std::cos(angle)));
        g.dy = int(std::floor(350 * std::sin(angle)));
    }
    g.correctLabelLeft = (g.centerX + g.dx) - CorrectLabelWidth / 2.0 + 50;
    g.correctLabelTop = (g.centerY + g.dy) - CorrectLabelHeight / 2.0;
    // An arc of 0.3 is 15 %: a thinner slice gets no label. The other label follows the same
    // limit, hidden above 85 % correct.
    g.correctLabelVisible = g.correctArc >= 0.3;
    // The middle of the incorrect slice lies exactly opposite, hence the subtracted offsets.
    g.incorrectLabelLeft = (g.centerX - g.dx) - IncorrectLabelWidth / 2.0 + 50;
    g.incorrectLabelTop = (g.centerY - g.dy) - IncorrectLabelHeight / 2.0;
    g.incorrectLabelVisible = g.correctArc <= 1.7;
    return g;
}

namespace {

// The boundaries of a text's grapheme clusters: 0, ..., size.
std::vector<qsizetype> clusterBounds(const QString& text)
{
    // The leading 0 is always there, so the number of clusters is the size minus one, also for an
    // empty text.
    std::vector<qsizetype> bounds{0};
    if (text.isEmpty())
        return bounds;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() > 0)
        bounds.push_back(finder.position());
    if (bounds.back() != text.size())
        bounds.push_back(text.size());
    return bounds;
}

// One longest common subsequence of two texts' clusters, as the pairs of
// cluster indexes it matches, in order.
struct ClusterMatch {
    // Cluster k runs from bounds[k] up to, not including, bounds[k + 1], in UTF-16 units.
    std::vector<qsizetype> headBounds;
    std::vector<qsizetype> answerBounds;
    std::vector<std::pair<qsizetype, qsizetype>> pairs;
};

ClusterMatch matchClusters(const QString& headword, const QString& answer)
{
    ClusterMatch match{clusterBounds(headword), clusterBounds(answer), {}};
    const qsizetype n = qsizetype(match.headBounds.size()) - 1;
    const qsizetype m = qsizetype(match.answerBounds.size()) - 1;
    auto cluster = [](const QString& text, const std::vector<qsizetype>& bounds, qsizetype k) {
        return QStringView(text).sliced(bounds[size_t(k)], bounds[size_t(k + 1)] - bounds[size_t(k)]);
    };
    auto same = [&](qsizetype i, qsizetype j) {
        return cluster(headword, match.headBounds, i) == cluster(answer, match.answerBounds, j);
    };
    // lcs[i][j]: the longest common subsequence of headword[i..] and answer[j..].
    std::vector<int> lcs(size_t((n + 1) * (m + 1)), 0);
    auto at = [m1 = m + 1, &lcs](qsizetype i, qsizetype j) -> int& { return lcs[size_t(i * m1 + j)]; };
    // Filled from the end, because each cell reads the row below and the column to its right. The
    // extra last row and column stay 0 and stand for an exhausted text.
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            at(i, j) = same(i, j) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < n && j < m) {
        // Taking a match at once loses nothing, since the table counted it the same way. On a tie
        // the headword's cluster is skipped: for headword ab and answer ba, only b is paired, a is
        // marked, and the extra letter falls at position 2.
        if (same(i, j)) {
            match.pairs.emplace_back(i, j);
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return match;
}

} // namespace

std::vector<bool> DifferingCharacters(const QString& headword, const QString& answer)
{
    const ClusterMatch match = matchClusters(headword, answer);
    // Everything starts as differing; only units of matched clusters are cleared.
    std::vector<bool> differs(size_t(headword.size()), true);
    for (const auto& [i, j] : match.pairs)
        for (qsizetype u = match.headBounds[size_t(i)]; u < match.headBounds[size_t(i + 1)]; ++u)
            differs[size_t(u)] = false;
    return differs;
}

std::vector<qsizetype> ExtraLetters(const QString& headword, const QString& answer)
{
    ClusterMatch match = matchClusters(headword, answer);
    const qsizetype n = qsizetype(match.headBounds.size()) - 1;
    const qsizetype m = qsizetype(match.answerBounds.size()) - 1;
    // Between two matched clusters (and before the first, after the last) the
    // headword has some unmatched clusters and the answer some: more in the
    // answer is a letter too many, marked at the end of the headword's gap.
    match.pairs.emplace_back(n, m);
    std::vector<qsizetype> extra;
    qsizetype i = 0;
    qsizetype j = 0;
    for (const auto& [pi, pj] : match.pairs) {
        // For headword cafe and answer caffe, the gap before e holds no headword cluster but one
        // answer cluster, so position 3 is added. As pi rises with every pair, positions come out
        // ascending and without duplicates.
        if (pj - j > pi - i)
            extra.push_back(match.headBounds[size_t(pi)]);
        i = pi + 1;
        j = pj + 1;
    }
    return extra;
}

namespace {

double linear(unsigned channel)
{
    const double c = channel / 255.0;
    // Undoes the sRGB transfer curve, which is a straight line near black and a power curve above
    // it.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(unsigned rgb)
{
    // The weights add up to 1, so white has luminance 1 and black 0.
    return 0.2126 * linear((rgb >> 16) & 0xff) + 0.7152 * linear((rgb >> 8) & 0xff) + 0.0722 * linear(rgb & 0xff);
}

} // namespace

double ContrastRatio(unsigned rgbA, unsigned rgbB)
{
    const double a = luminance(rgbA);
    const double b = luminance(rgbB);
    // The lighter colour goes on top, so argument order does not matter. Black and white give 1.05
    // / 0.05 = 21, equal colours 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace TestRules
