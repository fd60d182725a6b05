#pragma once
// Speaking a text aloud in a language through the machine's speech engine.
// Languages are BCP 47 names ("cs", "en-GB"); voices belong to the machine,
// so the caller names one from voices() or none for the language's first.
//
// Tests put a RecordedSpeech in place of the engine (SetSpeech), which keeps
// what it was asked to say and reports the languages it is told it has.

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace platform {

class Speech {
public:
    virtual ~Speech();
    // Empty when the language can be spoken; otherwise why not, in words a
    // tooltip shows ("No voice for Czech is installed").
    virtual QString unavailable(const QString& language) = 0;
    virtual QStringList voices(const QString& language) = 0;
    // Says the text; a voice not among the language's voices is the first one.
    // Does nothing where unavailable() gives a reason.
    virtual void say(const QString& text, const QString& language, const QString& voice) = 0;
};

// The program's speech: the engine, started at the first call, or what a test set.
Speech& TheSpeech();
// Replaces the program's speech until called again with nullptr; the caller
// keeps ownership.
void SetSpeech(Speech* speech);

class RecordedSpeech : public Speech {
public:
    struct Said {
        QString text;
        QString language;
        QString voice;
        bool operator==(const Said&) const = default;
    };
    // The languages with a voice (matched as the engine matches them: "en"
    // serves "en-GB"), and the reason reported when there is no engine at all.
    QStringList languages;
    QString noEngine;
    QList<Said> said;

    QString unavailable(const QString& language) override;
    QStringList voices(const QString& language) override;
    void say(const QString& text, const QString& language, const QString& voice) override;
};

// The reason a language cannot be spoken, from what the engine offers: the
// empty text when one of `offered` (BCP 47 names) serves it.
// A language's name in the interface's language where the catalogue has it,
// else Qt's English name.
QString LanguageName(QLocale::Language language);
QString SpeechUnavailableReason(const QString& language, const QStringList& offered);
// What is wrong with the language's name itself (none named, not a language),
// whatever the engine offers; empty when nothing is.
QString LanguageFault(const QString& language);
// The offered name that serves the language best: the same name, else the
// same language in another country; empty when none does.
QString BestSpeechLocale(const QString& language, const QStringList& offered);

} // namespace platform
