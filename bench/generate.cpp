// The benchmark's vocabularies, and why they look as they do.
//
// A learner's own list of a Central European language, typed in from lessons
// and a dictionary, is what the program is used on, so the generated file is
// shaped after one:
// - Headwords are made of 1 to 4 syllables (2 or 3 most often) from
//   Czech- and German-looking onsets, vowels and endings: about 9.5
//   characters on average, most between 5 and 13, cut at 50. About 4% are two-word phrases and 12% start with a capital
//   (German nouns, names), so case folding is exercised.
// - About 28% carry one or two diacritics (Czech háčky and čárky, German
//   umlauts and ß). That share makes the folded key and the sort key differ
//   from the typed text on a good part of the rows, so quick find's
//   accent-blind prefix search and the sheet's order do their real work
//   instead of running on plain ASCII.
// - Every headword is unique by its folded key, as the add window's check
//   keeps a real list.
// - Each entry has 1, 2 or 3 definitions, equally often: two on average, so
//   N definitions make about N/2 entries (1M definitions, 500k entries) and
//   the sheet's rows and the entries differ as they do in use. Definitions
//   are 1 to 3 short English words (about 13 characters), some verbs with
//   "to", some with a second sense after a comma.
// - The statistics are those of two years of testing: last tested on a day
//   of the past 730, a fifth never tested, the rest tested up to 40 times
//   with a skill of their own, so that every test mode has rows to show.
// The generator is seeded by the size: the same size gives the same file.

#include "bench/generate.h"

#include "store/Engine.h"
#include "store/TextKey.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace bench {

namespace {

// Raise when the generated contents change, so older cached files are rebuilt.
constexpr int generatorVersion = 2;

class Rng {
public:
    explicit Rng(quint64 seed) : g_(seed) {}
    int below(int n) { return int(g_() % quint64(n)); }
    double unit() { return double(g_() >> 11) * (1.0 / 9007199254740992.0); }
    bool chance(double p) { return unit() < p; }

private:
    std::mt19937_64 g_;
};

// Syllables that read like Central European words without being any language.
const char* const onsets[] = {"",   "",   "b",  "br", "c",  "ch", "d",  "dr", "f",   "g",  "h",
                              "j",  "k",  "kl", "kr", "l",  "m",  "n",  "p",  "pl",  "pr", "r",
                              "s",  "sl", "sp", "st", "str", "t", "tr", "v",  "z",   "sch", "w",
                              "zv", "sn", "hl", "gr", "fr", "bl", "pn"};
const char* const vowels[] = {"a", "e", "i", "o", "u", "a", "e", "o", "y", "ei", "au", "ie", "ou"};
const char* const codas[] = {"", "", "", "", "n", "m", "l", "r", "s", "t", "k", "ch", "st", "ng", "nd", "ck", "z"};

// Letters with a Czech or a German accented form, and the forms.
struct Accent {
    char16_t base;
    const char16_t* czech;   // alternatives, one of which is taken
    const char16_t* german;  // empty: none
};
const Accent accents[] = {
    {u'a', u"á", u"ä"}, {u'e', u"éě", u""}, {u'i', u"í", u""}, {u'o', u"ó", u"ö"},
    {u'u', u"úů", u"ü"}, {u'y', u"ý", u""}, {u'c', u"č", u""},  {u'd', u"ď", u""},
    {u'n', u"ň", u""},  {u'r', u"ř", u""},  {u's', u"š", u"ß"}, {u't', u"ť", u""},
    {u'z', u"ž", u""},
};

const char* const meanings[] = {
    "house", "water", "tree", "river", "mountain", "bread", "table", "window", "door", "street",
    "city", "village", "friend", "mother", "father", "child", "book", "letter", "word", "song",
    "night", "morning", "evening", "summer", "winter", "spring", "autumn", "light", "shadow", "stone",
    "field", "forest", "garden", "flower", "bird", "fish", "horse", "dog", "cat", "mouse",
    "red", "green", "blue", "white", "black", "small", "large", "old", "young", "new",
    "quick", "slow", "warm", "cold", "bright", "dark", "quiet", "loud", "kind", "brave",
    "walk", "run", "write", "read", "speak", "listen", "think", "sleep", "eat", "drink",
    "build", "carry", "open", "close", "wait", "answer", "remember", "forget", "begin", "finish",
    "bridge", "market", "church", "castle", "island", "harbour", "kitchen", "pocket", "ticket", "coin",
    "cloud", "storm", "snow", "rain", "wind", "fire", "smoke", "salt", "sugar", "honey",
};
constexpr int meaningCount = int(sizeof(meanings) / sizeof(meanings[0]));

QString plainWord(Rng& r)
{
    static const int syllableWeights[] = {1, 2, 2, 2, 3, 3, 3, 4};
    const int syllables = syllableWeights[r.below(8)];
    std::string w;
    for (int i = 0; i < syllables; ++i) {
        w += onsets[r.below(int(std::size(onsets)))];
        w += vowels[r.below(int(std::size(vowels)))];
        if (i == syllables - 1 || r.chance(0.3))
            w += codas[r.below(int(std::size(codas)))];
    }
    return QString::fromLatin1(w);
}

QString accentuate(QString w, Rng& r)
{
    const bool german = r.chance(0.3);
    int marks = 1 + (r.chance(0.35) ? 1 : 0);
    for (int tries = 0; marks > 0 && tries < 12; ++tries) {
        const qsizetype at = r.below(int(w.size()));
        for (const Accent& a : accents) {
            if (w[at].unicode() != a.base)
                continue;
            const std::u16string_view forms = german ? a.german : a.czech;
            if (forms.empty())
                break;
            w[at] = QChar(forms[size_t(r.below(int(forms.size())))]);
            --marks;
            break;
        }
    }
    return w;
}

QString headword(Rng& r)
{
    QString w = plainWord(r);
    if (r.chance(0.04))
        w += QLatin1Char(' ') + plainWord(r);
    // About a quarter carry diacritics (the odds make up for words without a
    // letter that takes one).
    if (r.chance(0.27))
        w = accentuate(w, r);
    if (r.chance(0.12))
        w[0] = w[0].toUpper();
    return w.left(50);
}

QString definition(Rng& r)
{
    QString d;
    if (r.chance(0.2))
        d = QStringLiteral("to ");
    const int words = 1 + r.below(3);
    for (int i = 0; i < words; ++i) {
        if (i)
            d += QLatin1Char(' ');
        d += QLatin1String(meanings[r.below(meaningCount)]);
    }
    if (r.chance(0.15)) {
        d += QStringLiteral(", ");
        d += QLatin1String(meanings[r.below(meaningCount)]);
    }
    return d.left(100);
}

QString fileName(qint64 definitions)
{
    return QStringLiteral("quillon-%1-g%2.mdb").arg(definitions).arg(generatorVersion);
}

// The schema as the file holds it: a cached file made from an older template
// is built again rather than measured.
QString schemaSignature(const QString& path)
{
    auto conn = store::Connection::open(path, /*readOnly=*/true);
    store::Statement st(conn, QStringLiteral(
        "SELECT (SELECT user_version FROM pragma_user_version) || char(10) || "
        "group_concat(type || ':' || name || ':' || ifnull(sql, ''), char(10)) FROM "
        "(SELECT type, name, sql FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY type, name)"));
    st.step();
    return st.column(0).toString();
}

qint64 countDefinitions(const QString& path)
{
    auto conn = store::Connection::open(path, /*readOnly=*/true);
    store::Statement st(conn, QStringLiteral("SELECT count(*) FROM Definitions"));
    st.step();
    return st.columnInt64(0);
}

} // namespace

QString cachedVocabulary(const QString& templatePath, const QString& cacheDir, qint64 definitions)
{
    const QString path = QDir(cacheDir).filePath(fileName(definitions));
    if (!QFileInfo::exists(path))
        return QString();
    // A file that cannot be read just now (another run holding it, a full
    // disk) is reported, not built again: the largest take many minutes.
    try {
        if (schemaSignature(path) != schemaSignature(templatePath))
            return QString();
        if (countDefinitions(path) != definitions)
            return QString();
    } catch (const store::EngineError& e) {
        throw std::runtime_error("cannot check the cached " + path.toStdString() + ": " + e.what()
                                 + " (remove it to have it built again)");
    }
    return path;
}

VocabularyFile ensureVocabulary(const QString& templatePath, const QString& cacheDir, qint64 definitions)
{
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    VocabularyFile out;
    if (!QDir().mkpath(cacheDir))
        throw std::runtime_error("cannot create the cache folder " + cacheDir.toStdString());
    out.path = cachedVocabulary(templatePath, cacheDir, definitions);
    if (!out.path.isEmpty()) {
        auto conn = store::Connection::open(out.path, true);
        store::Statement st(conn, QStringLiteral("SELECT count(*) FROM Headwords"));
        st.step();
        out.headwords = st.columnInt64(0);
        out.definitions = definitions;
        out.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        return out;
    }

    out.path = QDir(cacheDir).filePath(fileName(definitions));
    // Built under a name of this process's own, so that runs sharing the
    // cache never write into one another's file; the rename is atomic.
    const QString part = out.path + QStringLiteral(".part%1").arg(QCoreApplication::applicationPid());
    QFile::remove(part);
    QFile::remove(out.path);
    // The template copied the way a new vocabulary is made.
    store::CompactDatabase(templatePath, part);
    {
        auto conn = store::Connection::open(part);
        // Room for the headword index while it is filled in random order.
        conn->exec("PRAGMA cache_size = -262144");
        store::Transaction tx(conn);
        store::Statement head(conn, QStringLiteral(
            "INSERT INTO Headwords (ID, Headword, LastTestedOn, Tested, Correct, LastOK) "
            "VALUES (?, ?, ?, ?, ?, ?)"));
        store::Statement def(conn, QStringLiteral("INSERT INTO Definitions (DefID, ID, Definition) VALUES (?, ?, ?)"));
        Rng r(0x5155494C4C4F4EULL + quint64(definitions));
        std::unordered_set<std::string> seen;
        seen.reserve(size_t(definitions / 2 + 16));
        const QDate today = QDate::currentDate();
        qint64 defs = 0, id = 0;
        while (defs < definitions) {
            QString word = headword(r);
            if (!seen.insert(store::FoldKey(word).toStdString()).second)
                continue;
            ++id;
            // Statistics of a learner who has been at it for two years.
            const QDate last = today.addDays(-r.below(730));
            int tested = 0, correct = 0, lastOk = -1;
            if (!r.chance(0.2)) {
                tested = 1 + int(std::pow(r.unit(), 2.0) * 40);
                const double skill = 0.2 + 0.8 * r.unit();
                correct = int(tested * skill + 0.5);
                lastOk = r.chance(skill) ? 1 : 0;
            }
            head.bind(1, id);
            head.bind(2, word);
            head.bind(3, last.toString(Qt::ISODate));
            head.bind(4, tested);
            head.bind(5, correct);
            head.bind(6, lastOk);
            head.step();
            head.reset();
            const int n = int(std::min<qint64>(1 + r.below(3), definitions - defs));
            for (int i = 0; i < n; ++i) {
                def.bind(1, ++defs);
                def.bind(2, id);
                def.bind(3, definition(r));
                def.step();
                def.reset();
            }
        }
        // As many answers as definitions, over the last year, in the order
        // they were given: a right one typed as the headword, a wrong one
        // with its last letter changed; about three in four right.
        store::Statement ans(conn, QStringLiteral(
            "INSERT INTO Answers (ID, AnsweredOn, Mode, Right, Typed) "
            "SELECT ?1, ?2, ?3, ?4, CASE WHEN ?4 THEN Headword ELSE substr(Headword, 1, length(Headword) - 1) || 'x' END "
            "FROM Headwords WHERE ID = ?1"));
        const QDateTime now = QDateTime::currentDateTime();
        const char* const modes[] = {"All", "Due Today", "Weakest First", "Trouble Words"};
        for (qint64 i = 0; i < definitions; ++i) {
            const qint64 secondsAgo = (definitions - i) * 365 * 86400 / std::max<qint64>(definitions, 1);
            ans.bind(1, 1 + qint64(r.below(int(std::min<qint64>(id, 2000000000)))));
            ans.bind(2, now.addSecs(-secondsAgo).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            ans.bind(3, QString::fromLatin1(modes[r.below(4)]));
            ans.bind(4, r.chance(0.75) ? 1 : 0);
            ans.step();
            ans.reset();
        }
        tx.commit();
        out.headwords = id;
        out.definitions = defs;
    }
    if (!QFile::rename(part, out.path))
        throw std::runtime_error("cannot rename " + part.toStdString());
    out.built = true;
    out.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    return out;
}

} // namespace bench
