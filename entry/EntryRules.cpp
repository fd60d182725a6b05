/*
 * Plain string functions, with no state of their own, that turn the text of the definitions box
 * into a list of definitions and build the entry window's messages and search criteria.
 * BoxTextToCrLf has to come first, because SplitLines, CollectDefinitions and CaretInFirstLine
 * look for CR LF and know nothing of the box's own separators. CrLfCaret moves a caret into that
 * same text, so the two must be used together.
 */
#include "entry/EntryRules.h"

#include <QCoreApplication>

#include "store/FileFacts.h"
#include "store/modVocab.h"

namespace EntryRules {

namespace {
constexpr char16_t ParagraphSeparator = 0x2029;
constexpr char16_t LineSeparator = 0x2028;

bool isBoxLineBreak(QChar c) { return c == QChar(ParagraphSeparator) || c == QChar(LineSeparator); }
} // namespace

// Text of nothing but spaces gives an empty string: the first loop runs `from` up to `to`, and the
// second then has nothing to do.
QString TrimSpaces(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

int CharacterCount(const QString& text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A pair is stepped over as one character, while a lone surrogate still counts as one: a
        // letter followed by a pair is three units but gives 2.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

QString LeftCharacters(const QString& text, int count)
{
    // Steps as CharacterCount does, so the two agree on where a limit falls; a count beyond the
    // end returns the whole text.
    qsizetype i = 0;
    for (int n = 0; n < count && i < text.size(); ++n) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++i;
    }
    return text.left(i);
}

QStringList SplitLines(const QString& crlfText)
{
    return crlfText.split(QLatin1String("\r\n"));
}

std::optional<QStringList> CollectDefinitions(const QString& crlfText,
                                              const std::function<bool(const QString&)>& agreeToTruncate)
{
    QStringList definitions;
    for (const QString& line : SplitLines(crlfText)) {
        QString d = TrimSpaces(line);
        if (d.isEmpty())
            continue;
        // Measured after trimming, so outer spaces never use up the limit.
        if (CharacterCount(d) > store::FileFacts::MaxDefinitionLength) {
            const QString cut = LeftCharacters(d, store::FileFacts::MaxDefinitionLength);
            // A refusal drops the definitions gathered so far; nullopt thus differs from an empty
            // list, which means that no line held text.
            if (!agreeToTruncate(cut))
                return std::nullopt;
            d = cut;
        }
        definitions.append(d);
    }
    return definitions;
}

QString TruncationPrompt(const QString& cut)
{
    return QCoreApplication::translate("EntryRules", "Truncate the definition to \"%1\" ?").arg(cut);
}

QString ExistingHeadwordTitle(const QString& headword)
{
    return QCoreApplication::translate("EntryRules", "Headword \"%1\" already in the vocabulary").arg(headword);
}

QString EditCaption(const QString& headword)
{
    return QCoreApplication::translate("EntryRules", "%1 - Edit Entry").arg(headword);
}

QString HeadwordCriterion(const QString& headword)
{
    return QStringLiteral("Headword = \"") + modVocab::DoubleQuotes(headword) + QLatin1Char('"');
}

QString HeadwordAtOrAfterCriterion(const QString& headword)
{
    return QStringLiteral("Headword >= \"") + modVocab::DoubleQuotes(headword) + QLatin1Char('"');
}

QString HeadwordBeforeCriterion(const QString& headword)
{
    return QStringLiteral("Headword < \"") + modVocab::DoubleQuotes(headword) + QLatin1Char('"');
}

QString IdCriterion(qint64 id) { return QStringLiteral("ID = %1").arg(id); }

QString BoxTextToCrLf(const QString& rawText)
{
    QString out;
    // Each break grows from one unit to two; the extra sixteenth is only an estimate, and the
    // string still grows past it.
    out.reserve(rawText.size() + rawText.size() / 16);
    for (QChar c : rawText) {
        if (isBoxLineBreak(c))
            out += QLatin1String("\r\n");
        else
            out += c;
    }
    return out;
}

int CrLfCaret(const QString& rawText, int rawCaret)
{
    int breaks = 0;
    const qsizetype end = std::min<qsizetype>(rawCaret, rawText.size());
    for (qsizetype i = 0; i < end; ++i)
        if (isBoxLineBreak(rawText.at(i)))
            ++breaks;
    // With one break after "ab", raw caret 3 (before the next line) becomes 4, while caret 2 stays
    // 2.
    return rawCaret + breaks;
}

bool CaretInFirstLine(const QString& crlfText, int crlfCaret)
{
    // For "ab", CR LF, "cd" this is 3, so carets 0 to 2 pass and 4 does not.
    const qsizetype p = crlfText.indexOf(QLatin1Char('\r')) + 1;   // 1-based, 0 when none
    return p == 0 || crlfCaret < p;
}

} // namespace EntryRules
