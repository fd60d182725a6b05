/*
 * Tallies the non-ASCII letters of headwords and keeps each result in one list, by open
 * connection. LettersAtHand answers from that list, or counts a sample and adds it; RecountLetters
 * just drops the entry, so the next look-up counts afresh.
 */
#include "store/LettersAtHand.h"

#include "store/FileSettings.h"

#include <QHash>

#include <algorithm>
#include <memory>
#include <vector>

namespace store {

QStringList CountLetters(const QStringList& headwords)
{
    QHash<char32_t, qint64> counts;
    for (const QString& h : headwords) {
        // Composed first, so an e followed by a combining acute counts as é; apart, the e would be
        // skipped as ASCII and the mark as no letter.
        const QString composed = h.normalized(QString::NormalizationForm_C);
        for (char32_t c : composed.toUcs4()) {
            if (c < 0x80 || !QChar::isLetter(c))
                continue;
            ++counts[QChar::toLower(c)];
        }
    }
    std::vector<std::pair<char32_t, qint64>> sorted;
    sorted.reserve(size_t(counts.size()));
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        sorted.emplace_back(it.key(), it.value());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    QStringList letters;
    for (const auto& [c, n] : sorted)
        letters << QString::fromUcs4(&c, 1);
    return letters;
}

namespace {

// One count per open file; the connection is the file's for as long as it is
// open, and a closed one drops out at the next look-up.
struct Tally {
    // Weak, so a remembered count does not keep its file open.
    std::weak_ptr<Connection> conn;
    QStringList letters;
};
std::vector<Tally>& tallies()
{
    static std::vector<Tally> t;
    return t;
}

} // namespace

QStringList LettersAtHand(const ConnectionPtr& conn)
{
    if (!conn)
        return {};
    auto& t = tallies();
    t.erase(std::remove_if(t.begin(), t.end(), [](const Tally& x) { return x.conn.expired(); }), t.end());
    for (const Tally& x : t)
        if (x.conn.lock() == conn)
            return x.letters;
    // An empty result is kept too, so a file with no such letters is not sampled again.
    Tally fresh{conn, CountLetters(SampleHeadwords(conn, LetterSampleSize))};
    t.push_back(fresh);
    return fresh.letters;
}

void RecountLetters(const ConnectionPtr& conn)
{
    auto& t = tallies();
    t.erase(std::remove_if(t.begin(), t.end(), [&conn](const Tally& x) { return x.conn.lock() == conn; }), t.end());
}

} // namespace store
