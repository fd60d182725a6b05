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
    : m_wasWaiting(waiting)
{
    BeginWait();
}

WaitCursor::~WaitCursor()
{
    if (!m_wasWaiting)
        EndWait();
    else
        BeginWait();
}

} // namespace platform
