#include "store/TextKey.h"

namespace store {

QString FoldKey(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C).toCaseFolded();
}

namespace {

// One letter the table files as a base letter or two, case kept.
bool fileLetter(QChar c, QString& out)
{
    switch (c.unicode()) {
    case 0x0142: out += QLatin1Char('l'); return true;        // ł
    case 0x0141: out += QLatin1Char('L'); return true;        // Ł
    case 0x00F8: out += QLatin1Char('o'); return true;        // ø
    case 0x00D8: out += QLatin1Char('O'); return true;        // Ø
    case 0x0111: out += QLatin1Char('d'); return true;        // đ
    case 0x0110: out += QLatin1Char('D'); return true;        // Đ
    case 0x0127: out += QLatin1Char('h'); return true;        // ħ
    case 0x0126: out += QLatin1Char('H'); return true;        // Ħ
    case 0x0131: out += QLatin1Char('i'); return true;        // ı
    case 0x00DF: out += QLatin1String("ss"); return true;     // ß
    case 0x1E9E: out += QLatin1String("SS"); return true;     // ẞ
    case 0x00E6: out += QLatin1String("ae"); return true;     // æ
    case 0x00C6: out += QLatin1String("AE"); return true;     // Æ
    case 0x0153: out += QLatin1String("oe"); return true;     // œ
    case 0x0152: out += QLatin1String("OE"); return true;     // Œ
    case 0x00FE: out += QLatin1String("th"); return true;     // þ
    case 0x00DE: out += QLatin1String("TH"); return true;     // Þ
    default: return false;
    }
}

} // namespace

QString WithoutAccents(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString base;
    base.reserve(decomposed.size());
    for (QChar c : decomposed) {
        const auto cat = c.category();
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining
            || cat == QChar::Mark_Enclosing)
            continue;
        // Letters that do not decompose but read as a base letter with a
        // stroke, or as two letters, are filed as dictionaries of their
        // languages file them: ß as ss, æ as ae.
        if (!fileLetter(c, base))
            base.append(c);
    }
    return base;
}

namespace {

// SortBase of a text already folded. Only the sort key files ß as ss;
// FoldKey keeps it, so "Strasse" and "Straße" stay two different headwords.
// Folded text holds no capitals the table knows, so its upper-case rows
// change no key. Simple case folding keeps İ, whose decomposition leaves a
// capital I: folded once more.
QString baseOfFolded(const QString& folded) { return WithoutAccents(folded).toCaseFolded(); }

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
