/*
 * Turns a headword or an entry's definitions into speech: the language comes from the data
 * source's speech settings, and Speak then adds the user's voice for it and drops what cannot be
 * spoken.
 */
#include "settings/Speaking.h"

#include "platform/Speech.h"
#include "settings/SettingsStore.h"
#include "store/Engine.h"
#include "store/SpeechSettings.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace settings {

QString SpeechVoiceKey(const QString& language) { return QStringLiteral("SpeechVoice-") + language; }

QString SpeechUnavailable(const QString& language) { return platform::TheSpeech().unavailable(language); }

void Speak(const QString& text, const QString& language)
{
    if (text.trimmed().isEmpty() || !SpeechUnavailable(language).isEmpty())
        return;
    // With no voice stored for the language, the engine gets an empty voice name.
    platform::TheSpeech().say(text, language, GetSetting(SpeechVoiceKey(language), QString()));
}

void SpeakHeadword(const store::DataSource* source, const QString& headword)
{
    if (source)
        Speak(headword, store::ReadSpeechSettings(source->connection()).headwordLanguage);
}

void SpeakDefinitions(const store::DataSource* source, const QString& definitions)
{
    if (!source)
        return;
    QStringList lines = QString(definitions).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (QString& l : lines)
        l = l.trimmed();
    // Runs after the trimming, so lines of blanks go too: "cat", "  ", "dog" is read as "cat,
    // dog". If nothing is left, Speak gets an empty text and returns.
    lines.removeAll(QString());
    Speak(lines.join(QStringLiteral(", ")), store::ReadSpeechSettings(source->connection()).definitionLanguage);
}

void AddSpeakKeys(QWidget* window, const std::function<void()>& speak, const std::function<void()>& speakDefinitions)
{
    // The window owns both shortcuts, and each connection keeps its own copy of the function, so
    // whatever that captures must stay valid as long as the window.
    auto* f8 = new QShortcut(QKeySequence(Qt::Key_F8), window);
    f8->setObjectName(QStringLiteral("keySpeak"));
    QObject::connect(f8, &QShortcut::activated, window, speak);
    auto* shiftF8 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8), window);
    shiftF8->setObjectName(QStringLiteral("keySpeakDefinitions"));
    QObject::connect(shiftF8, &QShortcut::activated, window, speakDefinitions);
}

} // namespace settings
