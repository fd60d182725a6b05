#pragma once
// One way to tell the user that the engine refused a command: the command's
// own first line, then "Error n: description", in a box with the stop icon.
// Windows catch the engine's error in the handler that reached the engine and
// pass it here, so no exception is left for the event loop.

#include <QString>

namespace platform {

// firstLine may be empty; then the box holds only "Error n: description".
// Returns the box's result (always vbOK).
int ShowError(const QString& firstLine, int number, const QString& description,
              const QString& title = QString());

// "Error n: description", as every error report words it.
QString ErrorText(int number, const QString& description);

// Any error that carries a number and a description (store::EngineError), so
// this layer needs no include of the engine.
template <class E>
int ShowEngineError(const QString& firstLine, const E& e, const QString& title = QString())
{
    return ShowError(firstLine, e.number, e.description, title);
}

// The last resort for an error no handler caught: logged by the caller, and
// shown here in the error box once the event loop runs again, never inside
// the event that failed. While one such box waits or shows, further ones are
// dropped (their errors are in the log).
void QueueErrorBox(const QString& text);
bool IsErrorBoxQueued();

// The "Application Error" box shown when a row that must exist is missing
// (an entry without definitions, a headword row gone), with help topic 57.
void ShowInconsistencyMessage();

} // namespace platform
