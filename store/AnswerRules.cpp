/*
 * Decides whether a typed answer matches a headword by rewriting both under the same set of rules
 * and comparing the results for equality. With the alternatives rule on, the headword is first
 * expanded into several forms, and one match is enough. The verdict and the settings' examples
 * both rest on that one test, run with different rule sets, so a change in how text is read alters
 * them too.
 */
#include "store/AnswerRules.h"

#include "store/TextKey.h"

#include <QRegularExpression>

#include <algorithm>
#include <bit>
#include <vector>

namespace store {

namespace {

QString nfc(const QString& text) { return text.normalized(QString::NormalizationForm_C); }

bool isSpacing(char16_t c)
{
    switch (c) {
    case u' ': case u'\t': case u'\n': case u'\r': case 0x00A0: case 0x2007: case 0x202F: case 0x3000:
        return true;
    default:
        // The range ends at U+200A, so the zero width space U+200B counts as an ordinary
        // character.
        return c >= 0x2000 && c <= 0x200A;
    }
}

char16_t asciiForm(char16_t c)
{
    switch (c) {
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x02BC: case 0x2032:
        return u'\'';
    case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033:
        return u'"';
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212:
        return u'-';
    default:
        return c;
    }
}

// The text as `rules` read it, so two answers the rules take as one are equal.
QString readAs(const QString& text, AnswerRules rules)
{
    QString t = nfc(text);
    if (rules & AcceptSpacing)
        t = NormalSpacing(t);
    if (rules & AcceptCase)
        t = FoldKey(t);
    // Accents go after the folding, and the text is composed again so that both sides are compared
    // in one form.
    if (rules & AcceptAccents)
        t = nfc(WithoutAccents(t));
    // Stripping may leave a capital the folding had kept (İ gives I).
    if (rules & AcceptCase)
        t = t.toCaseFolded();
    return t;
}

// "(se) dívat" as "se dívat" and "dívat". A part in parentheses that holds
// another parenthesis, or none at all, is literal.
constexpr int MaxOptionalParts = 6;

QStringList withOptionalParts(const QString& form)
{
    struct Part {
        qsizetype open, close;
    };
    std::vector<Part> parts;
    for (qsizetype i = 0; i < form.size() && int(parts.size()) < MaxOptionalParts; ++i) {
        if (form[i] != u'(')
            continue;
        const qsizetype close = form.indexOf(u')', i + 1);
        if (close < 0)
            break;
        // The outer parenthesis is passed over but the scan goes on inside it: in "((a) b)" only
        // "(a)" becomes optional.
        const qsizetype nested = form.indexOf(u'(', i + 1);
        if (nested >= 0 && nested < close)
            continue;
        if (close > i + 1)
            parts.push_back({i, close});
        i = close;
    }
    if (parts.empty())
        return {};
    // An omitted part leaves a mark, so the space beside it goes with it.
    const QChar omitted(0xFFFF);
    static const QRegularExpression spaceBefore(QStringLiteral(" \\x{FFFF}(?= |$)"));
    static const QRegularExpression spaceAfter(QStringLiteral("^\\x{FFFF} "));
    QStringList out;
    // Bit p of mask keeps part p, so n parts give 2^n strings, at most 64 with the limit of 6;
    // parts past the sixth stay literal.
    for (unsigned mask = 0; mask < (1u << parts.size()); ++mask) {
        QString s;
        qsizetype from = 0;
        for (size_t p = 0; p < parts.size(); ++p) {
            s += form.mid(from, parts[p].open - from);
            if (mask & (1u << p))
                s += form.mid(parts[p].open + 1, parts[p].close - parts[p].open - 1);
            else
                s += omitted;
            from = parts[p].close + 1;
        }
        s += form.mid(from);
        QString before;
        // "dívat (se) na" without its part loses the mark and the space before it, leaving "dívat
        // na". A mark joined to a word has no such space and is removed after the loop.
        do {
            before = s;
            s.replace(spaceBefore, QString());
            s.replace(spaceAfter, QString());
        } while (s != before);
        s.remove(omitted);
        out << s;
    }
    return out;
}

// The sets of rules within `pool`, fewest rules first.
std::vector<AnswerRules> subsetsOf(AnswerRules pool)
{
    std::vector<AnswerRules> sets;
    for (AnswerRules s = 0; s <= AllAnswerRules; ++s)
        if ((s & ~pool) == 0)
            sets.push_back(s);
    // The stable sort keeps sets of equal size in numeric order: pool 7 gives 0, 1, 2, 4, 3, 5, 6,
    // 7.
    std::stable_sort(sets.begin(), sets.end(),
                     [](AnswerRules a, AnswerRules b) { return std::popcount(a) < std::popcount(b); });
    return sets;
}

} // namespace

QString NormalSpacing(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool space = false;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (isSpacing(c)) {
            // The space is only noted here and written before the next character, so white space
            // at either end leaves nothing.
            space = !out.isEmpty();
            continue;
        }
        if (space)
            out += u' ';
        space = false;
        out += QChar(asciiForm(c));
    }
    return out;
}

QStringList AnswerForms(const QString& headword)
{
    const QString whole = nfc(headword);
    QStringList forms{whole};
    // The separator includes its spaces, so "a/b" stays one part.
    const QStringList parts = whole.split(QStringLiteral(" / "));
    for (const QString& part : parts) {
        if (parts.size() > 1)
            forms << part;
        forms << withOptionalParts(part);
    }
    QStringList kept;
    for (const QString& f : forms)
        if (!f.trimmed().isEmpty() && !kept.contains(f))
            kept << f;
    return kept;
}

bool AnswerAccepted(const QString& headword, const QString& typed, AnswerRules rules)
{
    const QString answer = readAs(typed, rules);
    // Tested after reading: under the spacing rule an answer of blanks alone becomes empty and is
    // refused.
    if (answer.isEmpty())
        return false;
    const QStringList forms = (rules & AcceptAlternatives) ? AnswerForms(headword) : QStringList{headword};
    for (const QString& form : forms)
        if (readAs(form, rules) == answer)
            return true;
    return false;
}

AnswerVerdict CheckAnswer(const QString& headword, const QString& typed, AnswerRules rules)
{
    rules &= AllAnswerRules;
    if (nfc(headword) == nfc(typed))
        return {true, 0};
    if (AnswerAccepted(headword, typed, rules)) {
        // The subsets end with rules itself, which has just accepted, so this loop returns. "zena"
        // for "Žena" with all rules on fails with each single rule and passes with case and
        // accents, 3.
        for (AnswerRules s : subsetsOf(rules))
            if (AnswerAccepted(headword, typed, s))
                return {true, s};
    }
    // The missing rules are tried on top of those in force, but only the added ones are reported:
    // with case alone on, "zena" for "Žena" gives accents, 2. The empty set is skipped because
    // rules alone has just failed.
    for (AnswerRules s : subsetsOf(AllAnswerRules & ~rules))
        if (s && AnswerAccepted(headword, typed, rules | s))
            return {false, s};
    return {false, 0};
}

QString ExampleAnswer(const QString& headword, AnswerRule rule)
{
    const QString h = nfc(headword);
    QString ex;
    switch (rule) {
    case AcceptCase:
        ex = h.toLower();
        if (ex == h) {
            // A headword already in lower case shows the rule by its first letter that has a
            // capital: "žena" gives "Žena".
            ex = h;
            for (qsizetype i = 0; i < ex.size(); ++i)
                if (ex[i].isLetter() && ex[i].toUpper() != ex[i]) {
                    ex[i] = ex[i].toUpper();
                    break;
                }
        }
        break;
    case AcceptAccents:
        ex = nfc(WithoutAccents(h));
        break;
    case AcceptSpacing:
        if (h.contains(u'\''))
            ex = QString(h).replace(u'\'', QChar(0x2019));
        else if (h.contains(u'-'))
            ex = QString(h).replace(u'-', QChar(0x2013));
        else if (h.contains(u' '))
            ex = QString(h).replace(u' ', QStringLiteral("  "));
        else
            ex = h + u' ';
        break;
    case AcceptAlternatives: {
        const QStringList forms = AnswerForms(h);
        for (const QString& f : forms)
            if (f != h && (ex.isEmpty() || f.size() < ex.size()))
                ex = f;
        break;
    }
    }
    // The candidate counts only if this rule alone accepts it and no rule at all does not, so "42"
    // has no example for letter case.
    if (ex == h || !AnswerAccepted(h, ex, rule) || AnswerAccepted(h, ex, 0))
        return QString();
    return ex;
}

} // namespace store
