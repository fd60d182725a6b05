#include "store/TextKey.h"

namespace store {

QString FoldKey(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C).toCaseFolded();
}

namespace {

// SortBase of a text already folded.
QString baseOfFolded(const QString& folded)
{
    const QString decomposed = folded.normalized(QString::NormalizationForm_D);
    QString base;
    base.reserve(decomposed.size());
    for (QChar c : decomposed) {
        const auto cat = c.category();
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining
            || cat == QChar::Mark_Enclosing)
            continue;
        base.append(c);
    }
    // Letters that do not decompose but read as a base letter with a stroke,
    // or as two letters, are filed as dictionaries of their languages file
    // them: ß as ss, æ as ae. Only the sort key changes; FoldKey keeps them,
    // so "Strasse" and "Straße" stay two different headwords.
    QString filed;
    filed.reserve(base.size() + 4);
    for (QChar c : base) {
        switch (c.unicode()) {
        case 0x0142: filed += QLatin1Char('l'); break;        // ł
        case 0x00F8: filed += QLatin1Char('o'); break;        // ø
        case 0x0111: filed += QLatin1Char('d'); break;        // đ
        case 0x0127: filed += QLatin1Char('h'); break;        // ħ
        case 0x0131: filed += QLatin1Char('i'); break;        // ı
        case 0x00DF: filed += QLatin1String("ss"); break;     // ß (and ẞ, folded)
        case 0x00E6: filed += QLatin1String("ae"); break;     // æ
        case 0x0153: filed += QLatin1String("oe"); break;     // œ
        case 0x00FE: filed += QLatin1String("th"); break;     // þ
        default: filed += c; break;
        }
    }
    // Simple case folding keeps İ, whose decomposition leaves a capital I.
    return filed.toCaseFolded();
}

} // namespace

QString SortBase(const QString& text) { return baseOfFolded(FoldKey(text)); }

QString SortKey(const QString& text)
{
    const QString folded = FoldKey(text);
    return baseOfFolded(folded) + QChar(0x0001) + folded;
}

QString SortPrefixEnd(const QString& base)
{
    // U+10FFFF is the largest code point, and UTF-8 keeps code point order.
    return base + QString::fromUcs4(U"\U0010FFFF");
}

} // namespace store
