/*
 * Routes help commands to the single help window or to a pop-up. For the window commands and
 * HELP_QUIT it then gives the Responder a record of the request. The help file path is shared
 * state that the F1 shortcuts read when pressed.
 */
#include "platform/Help.h"

#include "platform/HelpWindow.h"
#include "platform/Responder.h"
#include "platform/WhatsThis.h"

#include <QApplication>
#include <QCursor>
#include <QKeySequence>
#include <QShortcut>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

QString& appHelpFile()
{
    static QString file;
    return file;
}

// A help window asked for while a modal box is up must still take the mouse and
// keys (the box's Help button leaves the box open); windows that descend from
// the modal one are not blocked by it.
void unblock(HelpWindow* w)
{
    // Creates the native window now; before the first show windowHandle() would otherwise be null.
    w->winId();
    QWidget* modal = QApplication::activeModalWidget();
    // Decided anew at every request, so a parent taken from an earlier modal box is dropped once
    // no box is up.
    if (modal && modal != w && modal->windowHandle())
        w->windowHandle()->setTransientParent(modal->windowHandle());
    else
        w->windowHandle()->setTransientParent(nullptr);
}

} // namespace

const char* const WindowTopicProperty = "HelpTopic";

void SetHelpFile(const QString& path) { appHelpFile() = path; }

void SetWindowHelpTopic(QWidget* window, int topic)
{
    window->setProperty(WindowTopicProperty, topic);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    // The topic is fixed here, but HelpFile() is read at the key press, so a path set later still
    // counts.
    QObject::connect(f1, &QShortcut::activated, window,
                     [window, topic] { WinHelp(window, HelpFile(), HELP_CONTEXT, topic); });
}

int WindowHelpTopic(const QWidget* window)
{
    const QVariant v = window->property(WindowTopicProperty);
    // -1 keeps a window without a topic apart from one whose topic is 0.
    return v.isValid() ? v.toInt() : -1;
}
QString HelpFile() { return appHelpFile(); }

void RecordHelpCall(QWidget* owner, const QString& helpFile, unsigned command, int data, const QString& shownText)
{
    HelpCall c;
    c.helpFile = helpFile;
    c.command = command;
    c.data = data;
    c.owner = owner ? owner->window()->objectName() : QString();
    c.shownText = shownText;
    Responder::instance().recordHelp(c);
}

bool WinHelp(QWidget* owner, const QString& helpFile, unsigned command, int data)
{
    switch (command) {
    case HELP_CONTEXT:
    case HELP_CONTENTS:
    case HELP_FINDER: {
        HelpWindow* w = EnsureHelpWindow();
        if (command == HELP_CONTEXT)
            w->showTopic(helpFile, data);
        else
            w->showFinder(helpFile);
        // Comes before show, so the window already has its transient parent when it appears.
        unblock(w);
        w->show();
        w->raise();
        w->activateWindow();
        // Recorded after the page is set, because the record holds the text now on display.
        RecordHelpCall(owner, helpFile, command, data, w->currentText());
        return true;
    }
    case HELP_CONTEXTPOPUP:
        ShowHelpPopup(owner, helpFile, data, QCursor::pos());
        return true;
    case HELP_QUIT:
        // Uses the existing window if there is one; quitting must not create a window just to
        // close it.
        if (HelpWindow* w = CurrentHelpWindow())
            w->close();
        RecordHelpCall(owner, helpFile, command, data, QString());
        return true;
    default:
        return false;
    }
}

} // namespace platform
