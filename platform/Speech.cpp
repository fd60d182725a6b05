/*
 * Tells whether a language can be spoken, lists its voices and speaks text through QTextToSpeech.
 * A request to the engine-backed class checks the language name first, then starts the engine if
 * no earlier request did, then matches the name against the locales gathered at that start.
 * TheSpeech picks between that class and a replacement given to SetSpeech; RecordedSpeech shares
 * the matching but appends to a list instead of making sound. The state is unlocked and the engine
 * becomes a child of the application object, so calls belong on the application's thread.
 */
#include "platform/Speech.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QTextToSpeech>
#include <QVoice>


namespace platform {

Speech::~Speech() = default;

// Two passes, so an exact name wins wherever it stands in the list: "en-GB" against {"en-AU",
// "en-GB"} gives "en-GB", against {"en-AU"} alone gives "en-AU". The result keeps the spelling of
// the offered list, which useLocale relies on when it compares with ==.
QString BestSpeechLocale(const QString& language, const QStringList& offered)
{
    const QLocale wanted(language);
    for (const QString& o : offered)
        if (o.compare(language, Qt::CaseInsensitive) == 0)
            return o;
    for (const QString& o : offered)
        if (QLocale(o).language() == wanted.language())
            return o;
    return QString();
}

// The languages a learner most likely studies, named in the interface's own
// language through the catalogue; Qt names every language in English only.
// Any other language keeps its English name.
[[maybe_unused]] const char* const kLanguageNames[] = {
    QT_TRANSLATE_NOOP("Speech", "Czech"), QT_TRANSLATE_NOOP("Speech", "German"),
    QT_TRANSLATE_NOOP("Speech", "English"), QT_TRANSLATE_NOOP("Speech", "French"),
    QT_TRANSLATE_NOOP("Speech", "Spanish"), QT_TRANSLATE_NOOP("Speech", "Italian"),
    QT_TRANSLATE_NOOP("Speech", "Portuguese"), QT_TRANSLATE_NOOP("Speech", "Dutch"),
    QT_TRANSLATE_NOOP("Speech", "Polish"), QT_TRANSLATE_NOOP("Speech", "Slovak"),
    QT_TRANSLATE_NOOP("Speech", "Slovenian"), QT_TRANSLATE_NOOP("Speech", "Croatian"),
    QT_TRANSLATE_NOOP("Speech", "Hungarian"), QT_TRANSLATE_NOOP("Speech", "Romanian"),
    QT_TRANSLATE_NOOP("Speech", "Bulgarian"), QT_TRANSLATE_NOOP("Speech", "Russian"),
    QT_TRANSLATE_NOOP("Speech", "Ukrainian"), QT_TRANSLATE_NOOP("Speech", "Greek"),
    QT_TRANSLATE_NOOP("Speech", "Swedish"), QT_TRANSLATE_NOOP("Speech", "Danish"),
    QT_TRANSLATE_NOOP("Speech", "Finnish"), QT_TRANSLATE_NOOP("Speech", "Turkish"),
    QT_TRANSLATE_NOOP("Speech", "Latin"), QT_TRANSLATE_NOOP("Speech", "Chinese"),
    QT_TRANSLATE_NOOP("Speech", "Japanese"), QT_TRANSLATE_NOOP("Speech", "Korean"),
};

QString LanguageName(QLocale::Language language)
{
    // The array above is only there for the catalogue; this lookup happens at run time and returns
    // the English name itself when no translation is loaded.
    return QCoreApplication::translate("Speech", QLocale::languageToString(language).toUtf8().constData());
}

QString LanguageFault(const QString& language)
{
    if (language.trimmed().isEmpty())
        return QCoreApplication::translate("Speech", "The vocabulary names no language to speak");
    const QLocale wanted(language);
    // QLocale turns a name it cannot parse into the C locale, so C is the sign of a bad name.
    if (wanted.language() == QLocale::C || wanted.language() == QLocale::AnyLanguage)
        return QCoreApplication::translate("Speech", "\"%1\" is not a language name").arg(language);
    return QString();
}

QString SpeechUnavailableReason(const QString& language, const QStringList& offered)
{
    if (const QString fault = LanguageFault(language); !fault.isEmpty())
        return fault;
    const QLocale wanted(language);
    // For example, "cs" against {"en-AU"} finds nothing and the reason names Czech.
    if (BestSpeechLocale(language, offered).isEmpty())
        return QCoreApplication::translate("Speech", "No voice for %1 is installed").arg(LanguageName(wanted.language()));
    return QString();
}

namespace {

// Qt's engine, started at the first question: the first plugin that starts
// (speech-dispatcher may be installed and not running; flite then serves).
class EngineSpeech : public Speech {
public:
    QString unavailable(const QString& language) override
    {
        // A vocabulary that names no language to speak never starts the
        // engine: its voices and sound libraries cost some 11 MB.
        if (const QString fault = LanguageFault(language); !fault.isEmpty())
            return fault;
        if (!start())
            return reason_;
        return SpeechUnavailableReason(language, offered_);
    }

    QStringList voices(const QString& language) override
    {
        QStringList out;
        // The order matters: start() fills offered_ and engine_, which useLocale reads, and
        // availableVoices() covers only the engine's current locale. Asking for voices therefore
        // switches that locale.
        if (!LanguageFault(language).isEmpty() || !start() || !useLocale(language))
            return out;
        for (const QVoice& v : engine_->availableVoices())
            out << v.name();
        return out;
    }

    void say(const QString& text, const QString& language, const QString& voice) override
    {
        if (!LanguageFault(language).isEmpty() || !start() || !useLocale(language))
            return;
        const QList<QVoice> all = engine_->availableVoices();
        for (const QVoice& v : all)
            if (v.name() == voice) {
                engine_->setVoice(v);
                break;
            }
        // Returns before the text has been spoken; the engine carries on by itself.
        engine_->say(text);
    }

private:
    bool start()
    {
        // Tests started_ rather than engine_, so a failed start is not tried again and reason_
        // stays valid for later calls.
        if (started_)
            return !engine_.isNull();
        started_ = true;
        const QStringList engines = QTextToSpeech::availableEngines();
        for (const QString& name : engines) {
            // Owned by the application, so it goes before the plugins unload.
            auto* e = new QTextToSpeech(name, QCoreApplication::instance());
            if (e->state() == QTextToSpeech::Error) {
                // Without this the failed engine would live on as a child of the application.
                delete e;
                continue;
            }
            for (const QLocale& l : e->availableLocales())
                offered_ << l.bcp47Name();
            engine_ = e;
            return true;
        }
        reason_ = engines.isEmpty() ? QCoreApplication::translate("Speech", "No speech engine is installed")
                                    : QCoreApplication::translate("Speech", "The speech engine does not start");
        return false;
    }

    bool useLocale(const QString& language)
    {
        const QString best = BestSpeechLocale(language, offered_);
        if (best.isEmpty())
            return false;
        // Finds the QLocale behind the matched name; bcp47Name() must be used here as in start(),
        // or the names would not compare equal.
        for (const QLocale& l : engine_->availableLocales())
            if (l.bcp47Name() == best) {
                if (engine_->locale() != l)
                    engine_->setLocale(l);
                return true;
            }
        return false;
    }

    bool started_ = false;
    // Becomes null when the application deletes the engine, so this object, a static that may
    // outlive it, holds no dangling pointer.
    QPointer<QTextToSpeech> engine_;
    QStringList offered_;
    QString reason_;
};

Speech* g_speech = nullptr;

} // namespace

// A reference taken earlier still means the old object after SetSpeech, so ask again for each use.
Speech& TheSpeech()
{
    if (g_speech)
        return *g_speech;
    static EngineSpeech engine;
    return engine;
}

void SetSpeech(Speech* speech) { g_speech = speech; }

QString RecordedSpeech::unavailable(const QString& language)
{
    if (const QString fault = LanguageFault(language); !fault.isEmpty())
        return fault;
    // A faulty name is reported before noEngine, the same order as in EngineSpeech.
    return noEngine.isEmpty() ? SpeechUnavailableReason(language, languages) : noEngine;
}

QStringList RecordedSpeech::voices(const QString& language)
{
    const QString best = BestSpeechLocale(language, languages);
    // Makes up one voice from the matched name: with languages {"en"}, "en-GB" gets "en voice".
    return best.isEmpty() || !noEngine.isEmpty() ? QStringList() : QStringList{best + QStringLiteral(" voice")};
}

void RecordedSpeech::say(const QString& text, const QString& language, const QString& voice)
{
    // Keeps the language as asked, not the matched name, and does not check the voice.
    if (unavailable(language).isEmpty())
        said.append({text, language, voice});
}

} // namespace platform
