/*
 * One flag keeps at most one wait cursor from here on Qt's override stack, so a single EndWait
 * undoes repeated BeginWait calls.
 */
#include "platform/Cursor.h"

#include <QApplication>

namespace platform {

namespace {
bool waiting = false;
}

void BeginWait()
{
    if (waiting)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    waiting = true;
}

void EndWait()
{
    if (!waiting)
        return;
    QApplication::restoreOverrideCursor();
    waiting = false;
}

bool IsWaiting() { return waiting; }

WaitCursor::WaitCursor()
    : wasWaiting_(waiting)
{
    BeginWait();
}

WaitCursor::~WaitCursor()
{
    // The second branch puts the hourglass back if an EndWait inside the scope removed it.
    if (!wasWaiting_)
        EndWait();
    else
        BeginWait();
}

} // namespace platform
