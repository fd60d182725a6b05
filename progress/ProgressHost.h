#pragma once
// What the Progress window works on. The main window implements it and hands
// itself to the window, which never reaches for the main window itself.

#include <QtGlobal>

class QWidget;

namespace store {
class DataSource;
}

class ProgressHost {
public:
    // Any data source of the open vocabulary: the window reads the file
    // through its connection and neither moves nor refreshes it.
    virtual store::DataSource* progressSource() const = 0;
    // Opens an entry as the main window's Edit command does (not modal).
    virtual void showEntryWindow(qint32 entryId) = 0;

protected:
    ~ProgressHost() = default;
};
