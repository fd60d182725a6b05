#include "store/TextKey.h"

namespace store {

QString FoldKey(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C).toCaseFolded();
}

QString SortBase(const QString& text)
{
    const QString decomposed = FoldKey(text).normalized(QString::NormalizationForm_D);
    QString base;
    base.reserve(decomposed.size());
    for (QChar c : decomposed) {
        const auto cat = c.category();
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining
            || cat == QChar::Mark_Enclosing)
            continue;
        base.append(c);
    }
    // Letters that do not decompose but read as a base letter with a stroke.
    for (QChar& c : base) {
        switch (c.unicode()) {
        case 0x0142: c = QLatin1Char('l'); break; // ł
        case 0x00F8: c = QLatin1Char('o'); break; // ø
        case 0x0111: c = QLatin1Char('d'); break; // đ
        case 0x0127: c = QLatin1Char('h'); break; // ħ
        default: break;
        }
    }
    return base;
}

QString SortKey(const QString& text)
{
    return SortBase(text) + QChar(0x0001) + FoldKey(text);
}

QString SortPrefixEnd(const QString& base)
{
    // U+10FFFF is the largest code point, and UTF-8 keeps code point order.
    return base + QString::fromUcs4(U"\U0010FFFF");
}

} // namespace store
