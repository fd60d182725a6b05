#pragma once
// Shell services: opening a document or address with the desktop's default
// program, and the alert sound.

#include <QString>

#include <functional>

class QObject;

namespace platform {

// Hands a web address or a file path to the desktop's opener (xdg-open, run as
// a program of its own, never through a shell) and returns at once. `done`
// learns the outcome, on `context`'s thread, unless `context` is gone by then:
// a shell-style result, greater than 32 when the opener exited without error
// or was still running after OpenerPatienceMs (it may wait for the browser it
// started), 32 or less when it could not be started or exited with an error.
// Later exits are ignored. Under the responder nothing is opened: the text is
// recorded and `done` is called before OpenURL returns with the next queued
// result (success when none is queued).
inline constexpr int OpenerPatienceMs = 2000;
void OpenURL(const QString& url, QObject* context = nullptr, std::function<void(int result)> done = {});

// The platform's default alert sound; recorded (and silent) under the responder.
void PlayAlert();

} // namespace platform
