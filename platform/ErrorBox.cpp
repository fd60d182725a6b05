/*
 * Words error reports and shows them through MsgBox with the critical icon. Direct reports open
 * the box inside the call, while a queued one waits for a zero-length timer to fire from the event
 * loop. One flag covers the queued box from request to return, so at most one is pending.
 */
#include "platform/ErrorBox.h"

#include "platform/Help.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

namespace platform {

QString ErrorText(int number, const QString& description)
{
    // The description goes in last, so a percent sequence inside it, such as %1, stays as written.
    return QCoreApplication::translate("ErrorBox", "Error %1: %2").arg(number).arg(description);
}

int ShowError(const QString& firstLine, int number, const QString& description, const QString& title)
{
    const QString text = firstLine.isEmpty() ? ErrorText(number, description)
                                             : firstLine + QLatin1Char('\r') + ErrorText(number, description);
    return MsgBox(text, vbCritical, title);
}

namespace {
bool errorBoxQueued = false;
}

void QueueErrorBox(const QString& text)
{
    if (errorBoxQueued)
        return;
    errorBoxQueued = true;
    QTimer::singleShot(0, qApp, [text] {
        MsgBox(text, vbCritical);
        // Cleared only after MsgBox returns, so errors queued while the box is open are dropped
        // too.
        errorBoxQueued = false;
    });
}

bool IsErrorBoxQueued() { return errorBoxQueued; }

void ShowInconsistencyMessage()
{
    MsgBox(QCoreApplication::translate("ErrorBox", "Inconsistency in the Quillon database encountered!\r"
                                                   "Exit the application and try compacting the database.\r"
                                                   "If the problem persists, contact Quillon technical support."),
           vbOKOnly | vbCritical | vbMsgBoxHelpButton, QCoreApplication::translate("ErrorBox", "Application Error"),
           HelpFile(), 57);
}

} // namespace platform
