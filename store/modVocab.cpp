#include "store/modVocab.h"

namespace modVocab {

QString DoubleQuotes(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return out;
}

} // namespace modVocab
