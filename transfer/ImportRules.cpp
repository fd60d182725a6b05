#include "transfer/ImportRules.h"

#include <QCoreApplication>
#include "store/FileFacts.h"
#include "transfer/Directives.h"

#include <QRegularExpression>

namespace transfer {

using store::FileFacts::MaxCount;
using store::FileFacts::MaxDefinitionLength;
using store::FileFacts::MaxDefinitions;
using store::FileFacts::MaxHeadwordLength;

// A surrogate pair counts as one character, and an unpaired surrogate also counts as one. An "a"
// followed by one pair is three QChars but two characters.
int CharacterCount(const QString& text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++n)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    return n;
}

// Steps over whole pairs, so the cut never falls between the two halves of one. For "a", a pair
// and "b", a count of 2 keeps three QChars. A text shorter than the count comes back whole.
QString TruncateCharacters(const QString& text, int count)
{
    qsizetype i = 0;
    for (int n = 0; n < count && i < text.size(); ++n)
        i += (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
    return text.left(i);
}

namespace {

// A column of -1 or one beyond the end of a short row reads as empty, so callers need no checks of
// their own.
QString field(const QStringList& fields, int column)
{
    return column >= 0 && column < fields.size() ? fields[column].trimmed() : QString();
}

// A whole number in [low, high], or the reason it is not.
QVariant number(const QString& text, int low, int high, const char* name, QString& refusal)
{
    if (text.isEmpty())
        return QVariant();
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < low || v > high) {
        if (refusal.isEmpty())
            refusal = QCoreApplication::translate("Import", "%1 is not a whole number from %2 to %3").arg(QLatin1String(name)).arg(low).arg(high);
        return QVariant();
    }
    return v;
}

} // namespace

Mapped MapRow(const QStringList& fields, const Mapping& m, TooLong tooLong)
{
    Mapped out;
    // A quoted field may hold line breaks: in a headword they are spaces; in
    // definitions, which the program keeps one a line, each line is one.
    // Tags and entities of an HTML field are read first: its <br> and block
    // ends are line breaks like any other.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    auto text = [&](int column) {
        const QString raw = field(fields, column);
        return m.html ? HtmlToText(raw).trimmed() : raw;
    };
    auto broken = [](const QString& t) { return t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r')); };
    out.headword = text(m.headword);
    if (broken(out.headword))
        out.headword = out.headword.replace(lineBreak, QStringLiteral(" ")).trimmed();
    for (int column : m.definitions) {
        const QString all = text(column);
        for (const QString& line : broken(all) ? all.split(lineBreak) : QStringList{all}) {
            const QStringList parts = m.split.isEmpty() ? QStringList{line} : line.split(m.split);
            for (const QString& p : parts)
                if (!p.trimmed().isEmpty())
                    out.definitions << p.trimmed();
        }
    }
    QString& why = out.refusal;
    if (out.headword.isEmpty()) {
        why = QCoreApplication::translate("Import", "the headword is empty");
        return out;
    }
    if (out.definitions.isEmpty()) {
        why = QCoreApplication::translate("Import", "there is no definition");
        return out;
    }

    QStringList cut;
    if (CharacterCount(out.headword) > MaxHeadwordLength) {
        if (tooLong == TooLong::Skip) {
            why = QCoreApplication::translate("Import", "the headword is longer than %1 characters").arg(MaxHeadwordLength);
            return out;
        }
        out.headword = TruncateCharacters(out.headword, MaxHeadwordLength).trimmed();
        cut << QCoreApplication::translate("Import", "headword cut to %1 characters").arg(MaxHeadwordLength);
    }
    if (out.definitions.size() > MaxDefinitions) {
        if (tooLong == TooLong::Skip) {
            why = QCoreApplication::translate("Import", "more than %1 definitions").arg(MaxDefinitions);
            return out;
        }
        out.definitions = out.definitions.mid(0, MaxDefinitions);
        cut << QCoreApplication::translate("Import", "only the first %1 definitions kept").arg(MaxDefinitions);
    }
    for (QString& d : out.definitions) {
        if (CharacterCount(d) <= MaxDefinitionLength)
            continue;
        if (tooLong == TooLong::Skip) {
            why = QCoreApplication::translate("Import", "a definition is longer than %1 characters").arg(MaxDefinitionLength);
            return out;
        }
        d = TruncateCharacters(d, MaxDefinitionLength).trimmed();
        const QString definitionCut = QCoreApplication::translate("Import", "definition cut to %1 characters").arg(MaxDefinitionLength);
        if (!cut.contains(definitionCut))
            cut << definitionCut;
    }
    out.cut = cut.join(QStringLiteral("; "));

    out.tested = number(field(fields, m.tested), 0, MaxCount, "Tested", why);
    out.correct = number(field(fields, m.correct), 0, MaxCount, "Correct", why);
    out.lastOK = number(field(fields, m.lastOK), -1, 1, "LastOK", why);
    out.streak = number(field(fields, m.streak), 0, MaxCount, "Streak", why);
    const QString date = field(fields, m.lastTestedOn);
    if (!date.isEmpty()) {
        // ISO dates as the file stores them, with a time only when one was given.
        const QDate d = QDate::fromString(date.left(10), Qt::ISODate);
        if (!d.isValid() && why.isEmpty())
            why = QCoreApplication::translate("Import", "LastTestedOn is not a date (YYYY-MM-DD)");
        else
            out.lastTestedOn = date;
    }
    if (why.isEmpty() && out.tested.isValid() && out.correct.isValid()
        && out.correct.toInt() > out.tested.toInt())
        why = QCoreApplication::translate("Import", "Correct is larger than Tested");
    return out;
}

Mapping GuessMapping(const QStringList& firstRow, int columns)
{
    Mapping m;
    // The default mapping already lists column 1, which would otherwise stay in front of the
    // columns found by name.
    m.definitions.clear();
    int headword = -1;
    for (int i = 0; i < firstRow.size(); ++i) {
        const QString name = firstRow[i].trimmed();
        // Letter case is ignored. If a name occurs twice the later column wins, except for
        // definitions, which are all collected.
        auto is = [&](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
        if (is("Headword"))
            headword = i;
        else if (name.startsWith(QLatin1String("Definition"), Qt::CaseInsensitive))
            m.definitions << i;
        else if (is("Tested"))
            m.tested = i;
        else if (is("Correct"))
            m.correct = i;
        else if (is("LastOK"))
            m.lastOK = i;
        else if (is("LastTestedOn"))
            m.lastTestedOn = i;
        else if (is("Streak"))
            m.streak = i;
    }
    // Both a headword and a definition column must be named before the row counts as a header.
    // Otherwise it is treated as data and any other names that matched are dropped, because the
    // fallback starts from a fresh Mapping.
    if (headword >= 0 && !m.definitions.isEmpty()) {
        m.headword = headword;
        m.header = true;
        return m;
    }
    Mapping plain;
    // With a single column there is nothing to take definitions from, so MapRow will refuse the
    // rows until the mapping is changed.
    plain.definitions = columns > 1 ? QList<int>{1} : QList<int>{};
    return plain;
}

namespace {

bool isNumber(const QString& text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

// What sets a column's cells apart from its name, each a yes or no, with the
// side that has it: numbers, phrases or digits below a name without; a name
// with letters beyond ASCII, or a capital, above cells without. (A name
// without diacritics above words with them is no sign: a Czech column has
// both kinds of word.)
struct Features {
    bool number = false, phrase = false, digit = false, nonAscii = false, capital = false;
};

Features features(const QString& cell)
{
    Features f;
    f.number = isNumber(cell);
    for (QChar c : cell) {
        f.phrase = f.phrase || c.isSpace();
        f.nonAscii = f.nonAscii || (c.unicode() >= 0x80 && c.isLetter());
        f.digit = f.digit || c.isDigit();
    }
    f.capital = !cell.isEmpty() && cell.front().isUpper();
    return f;
}

} // namespace

bool FirstRowNamesColumns(const QList<QStringList>& rows)
{
    if (rows.size() < 3 || rows.first().size() < 2)
        return false;
    const QStringList& first = rows.first();
    // Each name is a word, and none is found among the entries.
    for (const QString& raw : first) {
        const QString name = raw.trimmed();
        if (name.isEmpty() || isNumber(name))
            return false;
        for (qsizetype r = 1; r < rows.size(); ++r)
            for (const QString& cell : rows[r])
                if (cell.trimmed().compare(name, Qt::CaseInsensitive) == 0)
                    return false;
    }
    // And in one column at least, the name is unlike every cell below it in
    // a way those cells agree on: numbers below a word, phrases below a
    // word, words with diacritics below one without, lower case below a
    // capital.
    for (qsizetype c = 0; c < first.size(); ++c) {
        const Features name = features(first[c].trimmed());
        // Each sign holds while every cell below agrees with it.
        bool number = !name.number, phrase = !name.phrase, digit = !name.digit;
        bool nonAscii = name.nonAscii, capital = name.capital;
        bool any = false;
        for (qsizetype r = 1; r < rows.size(); ++r) {
            const QString cell = rows[r].value(c).trimmed();
            if (cell.isEmpty())
                continue;
            any = true;
            const Features f = features(cell);
            number = number && f.number;
            phrase = phrase && f.phrase;
            digit = digit && f.digit;
            nonAscii = nonAscii && !f.nonAscii;
            capital = capital && !f.capital;
        }
        if (any && (number || phrase || digit || nonAscii || capital))
            return true;
    }
    return false;
}

Mapping GuessMapping(const QList<QStringList>& rows)
{
    if (rows.isEmpty())
        return Mapping{};
    int width = 0;
    for (const QStringList& r : rows)
        width = std::max(width, int(r.size()));
    Mapping m = GuessMapping(rows.first(), width);
    if (!m.header)
        m.header = FirstRowNamesColumns(rows);
    return m;
}

} // namespace transfer
