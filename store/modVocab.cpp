#include "store/modVocab.h"

#include "store/Engine.h"

#include <algorithm>

namespace modVocab {

QString DoubleQuotes(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return out;
}

QString FileTitle(const QString& path)
{
    // Paths here use "/"; names typed or stored elsewhere may use "\".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

qint32 MinLong(qint32 a, qint32 b) { return a < b ? a : b; }
qint32 MaxLong(qint32 a, qint32 b) { return a > b ? a : b; }

std::optional<QString> GetDefinitions(store::Recordset& definitions, qint32 entryId)
{
    const QString criterion = QStringLiteral("ID = %1").arg(entryId);
    definitions.FindFirst(criterion);
    if (definitions.NoMatch())
        return std::nullopt;
    QString result = definitions.field(QStringLiteral("Definition")).toString();
    for (;;) {
        definitions.FindNext(criterion);
        if (definitions.NoMatch())
            break;
        result += QLatin1String("\r\n") + definitions.field(QStringLiteral("Definition")).toString();
    }
    return result;
}

} // namespace modVocab
