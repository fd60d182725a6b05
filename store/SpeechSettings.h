#pragma once
// What a vocabulary says about speaking it: the languages of its headwords
// and of its definitions (BCP 47 names such as "cs" or "en-GB", FileInfo
// HeadwordLanguage and DefinitionLanguage) and whether a test speaks each
// answered headword (SpeakAfterAnswer "1"). A file without them speaks nothing.

#include "store/Engine.h"

#include <QString>

namespace store {

struct SpeechSettings {
    QString headwordLanguage;
    QString definitionLanguage;
    bool speakAfterAnswer = false;
};

// Never throws: a file whose FileInfo cannot be read has no speech settings.
SpeechSettings ReadSpeechSettings(const ConnectionPtr& conn);

} // namespace store
