#pragma once
// Speaking through the machine's engine (platform/Speech.h) in the voice the
// user chose for the language: voices belong to the machine, so the choice is
// a per-user setting ("SpeechVoice-" and the language's name), not the file's.

#include <QString>

#include <functional>

class QWidget;

namespace store {
class DataSource;
}

namespace settings {

QString SpeechVoiceKey(const QString& language);

// Empty when the language can be spoken, else why not (a tooltip's text).
QString SpeechUnavailable(const QString& language);
// Says the text, nothing when the language cannot be spoken: a press of
// Speak never shows a box, the button's tooltip has said why.
void Speak(const QString& text, const QString& language);

// Says a headword, or an entry's definitions (one a line, read with a pause
// between them), of the vocabulary behind `source`, in the language the file
// names for it.
void SpeakHeadword(const store::DataSource* source, const QString& headword);
void SpeakDefinitions(const store::DataSource* source, const QString& definitions);

// F8 and Shift+F8 in a window: each calls its function, which speaks what the
// window shows. Window-wide, so they work whichever control has the focus.
void AddSpeakKeys(QWidget* window, const std::function<void()>& speak, const std::function<void()>& speakDefinitions);

} // namespace settings
