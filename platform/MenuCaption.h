#pragma once
// Menu captions made of names the user chose: test modes (the file's stored
// queries) and file names. A menu reads "&" as the mark of an access key and
// a tab as the start of the shortcut column; a name is shown as it is.

#include <QString>

class QMenu;

namespace platform {

// `name` as a caption a menu shows letter for letter: each "&" doubled, and a
// tab or other control character (which no caption can show) as a space.
QString LiteralCaption(const QString& name);

// A menu that scrolls when it holds more items than fit on the screen, rather
// than running off it in columns (Fusion's menus never scroll).
void MakeScrollable(QMenu* menu);

} // namespace platform
