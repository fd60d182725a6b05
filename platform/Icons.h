#pragma once
// The program's pictures as icons, each drawn at every size it is shown at, so
// nothing is scaled up blurry on a high-density screen.

#include <QIcon>
#include <QString>

namespace platform {

// The quill: the application's icon, set once for the whole application so
// every window (and every message box) carries it.
QIcon AppIcon();

// What every run of the program shares, set once before the first window: its
// name (the settings folder), version, desktop file (the task bar's grouping)
// and AppIcon().
void SetUpApplication();

// A toolbar picture by its button key ("new", "open", ...): the 16 px drawing
// and its 32 px companion for a scale factor of 2.
QIcon ToolbarIcon(const QString& key);

} // namespace platform
