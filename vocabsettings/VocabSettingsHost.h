#pragma once
// What the Vocabulary Settings dialog works on. The window that owns the open
// vocabulary (the main window) implements it and hands itself to the dialog,
// so the dialog never reaches for it.

#include "store/Engine.h"

class VocabSettingsHost {
public:
    // The open vocabulary, whose FileInfo rows hold its settings; null when
    // none is open.
    virtual store::ConnectionPtr settingsFile() const = 0;
    // True when the file cannot be written: its settings are shown, not changed.
    virtual bool isSettingsFileReadOnly() const = 0;

protected:
    ~VocabSettingsHost() = default;
};
