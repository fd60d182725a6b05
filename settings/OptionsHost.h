#pragma once
// What the Options dialog needs from the window that opens it, without
// knowing that window: the vocabulary open at this moment, asked for each
// time "Use Current Vocabulary" is pressed, so a vocabulary opened while the
// dialog is up is the one it puts into the path box.

#include <QString>

class OptionsHost {
public:
    // The full path of the open vocabulary; empty when none is open.
    virtual QString vocabularyPath() const = 0;

protected:
    ~OptionsHost() = default;
};
