#pragma once
// Shell services: opening a document or address with the desktop's default
// program, and the alert sound.

#include <QString>

namespace platform {

// Hands a web address or a file path to the desktop unchanged. Returns a
// shell-style result: greater than 32 on success, 32 or less on failure.
// Under the responder nothing is opened: the text is recorded and the result is
// the next queued one (success when none is queued).
int OpenURL(const QString& url);

// The platform's default alert sound; recorded (and silent) under the responder.
void PlayAlert();

} // namespace platform
