#include "drill/TestRules.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace TestRules {

bool AnswerMatches(const QString& headword, const QString& answer)
{
    // QString's == compares UTF-16 units: no folding, no normalisation.
    return headword == answer;
}

Statistics AfterAnswer(const Statistics& before, bool right)
{
    Statistics after = before;
    after.tested = std::min(before.tested + 1, StatisticsLimit);
    if (right) {
        after.correct = std::min(before.correct + 1, StatisticsLimit);
        after.lastOK = 1;
        after.streak = std::min(std::max(before.streak, 0) + 1, StatisticsLimit);
    } else {
        after.lastOK = 0;
        after.streak = 0;
    }
    return after;
}

int Percentage(qint64 correct, qint64 tested)
{
    return int(std::floor(double(correct) * 100.0 / double(tested) + 0.5));
}

QString ProgressText(qint64 position, qint64 count)
{
    // QString::number never groups digits: 1000, not 1,000.
    return QString::number(position) + QStringLiteral(" of ") + QString::number(count);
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

QString LastWhatText(int lastOK)
{
    return lastOK == -1 ? QStringLiteral("Created On") : QStringLiteral("Last Tested On");
}

QString LastOKText(int lastOK)
{
    if (lastOK == -1)
        return QString();
    return lastOK == 1 ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString DateText(const QString& stored)
{
    const QString text = stored.trimmed();
    const QLocale locale = QLocale::system();
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid())
        return text;   // not a date the program wrote: shown as it is
    QString out = locale.toString(date, QLocale::ShortFormat);
    if (text.size() > 10) {
        QTime time = QTime::fromString(text.mid(11), Qt::ISODate);
        if (!time.isValid())
            time = QTime::fromString(text.mid(11, 5), QStringLiteral("HH:mm"));
        if (time.isValid())
            out += QLatin1Char(' ') + locale.toString(time, QLocale::ShortFormat);
    }
    return out;
}

PieGeometry ComputePie(qint64 correct, qint64 tested, int clientWidth, int outerHeight)
{
    PieGeometry g;
    // std::rint rounds halves to the even number, as the design's rounding does.
    g.centerX = int(std::rint(clientWidth / 2.0));
    g.centerY = int(std::rint((outerHeight - RuleTop) / 2.0 + RuleTop - 300));
    g.correctPercent = tested > 0 ? Percentage(correct, tested) : 0;
    g.correctArc = g.correctPercent / 50.0;
    if (g.correctPercent > 0 && g.correctPercent < 100) {
        const double angle = -g.correctArc / 2 * Pi;
        g.dx = int(std::floor(350 * std::cos(angle)));
        g.dy = int(std::floor(350 * std::sin(angle)));
    }
    g.correctLabelLeft = (g.centerX + g.dx) - CorrectLabelWidth / 2.0 + 50;
    g.correctLabelTop = (g.centerY + g.dy) - CorrectLabelHeight / 2.0;
    g.correctLabelVisible = g.correctArc >= 0.3;
    g.incorrectLabelLeft = (g.centerX - g.dx) - IncorrectLabelWidth / 2.0 + 50;
    g.incorrectLabelTop = (g.centerY - g.dy) - IncorrectLabelHeight / 2.0;
    g.incorrectLabelVisible = g.correctArc <= 1.7;
    return g;
}

std::vector<bool> DifferingCharacters(const QString& headword, const QString& answer)
{
    const qsizetype n = headword.size();
    const qsizetype m = answer.size();
    // lcs[i][j]: the longest common subsequence of headword[i..] and answer[j..].
    std::vector<int> lcs(size_t((n + 1) * (m + 1)), 0);
    auto at = [m1 = m + 1, &lcs](qsizetype i, qsizetype j) -> int& { return lcs[size_t(i * m1 + j)]; };
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            at(i, j) = headword[i] == answer[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    std::vector<bool> differs(size_t(n), true);
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < n && j < m) {
        if (headword[i] == answer[j]) {
            differs[size_t(i)] = false;
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return differs;
}

namespace {

double linear(unsigned channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(unsigned rgb)
{
    return 0.2126 * linear((rgb >> 16) & 0xff) + 0.7152 * linear((rgb >> 8) & 0xff) + 0.0722 * linear(rgb & 0xff);
}

} // namespace

double ContrastRatio(unsigned rgbA, unsigned rgbB)
{
    const double a = luminance(rgbA);
    const double b = luminance(rgbB);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace TestRules
