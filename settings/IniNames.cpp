/*
 * Scans the given names from front to back, so among case variants the list's order decides.
 */
#include "settings/IniNames.h"

namespace IniNames {

QString Matching(const QStringList& names, const QString& wanted)
{
    // The exact spelling wins over an earlier variant: with "swapyz" and "SwapYZ" stored, "SwapYZ"
    // finds itself, not the first.
    if (names.contains(wanted))
        return wanted;
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    }
    return QString();
}

QStringList AllMatching(const QStringList& names, const QString& wanted)
{
    QStringList found;
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            found.append(name);
    }
    return found;
}

bool IsPlainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\');
}

} // namespace IniNames
