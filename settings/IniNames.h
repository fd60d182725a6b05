#pragma once
#include <QString>
#include <QStringList>

// Name matching shared by the per-user store and the machine-wide file: both
// stand in for stores whose key and value names ignore letter case, over INI
// files whose names QSettings compares exactly.
namespace IniNames {

// The name in `names` that `wanted` refers to: `wanted` itself when stored with
// that spelling, else the first stored name equal to it ignoring case, else an
// empty text.
QString Matching(const QStringList& names, const QString& wanted);

// Every name in `names` equal to `wanted` ignoring case.
QStringList AllMatching(const QStringList& names, const QString& wanted);

// True for a name QSettings can hold as one key or section of its own: not
// empty, and without "/" or "\" (which QSettings reads as nesting).
bool IsPlainName(const QString& name);

} // namespace IniNames
