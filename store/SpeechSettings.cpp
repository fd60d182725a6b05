#include "store/SpeechSettings.h"

#include "store/FileFacts.h"

namespace store {

SpeechSettings ReadSpeechSettings(const ConnectionPtr& conn)
{
    SpeechSettings s;
    if (!conn)
        return s;
    try {
        using namespace FileFacts;
        s.headwordLanguage = ReadInfo(conn, InfoKey::HeadwordLanguage).toString().trimmed();
        s.definitionLanguage = ReadInfo(conn, InfoKey::DefinitionLanguage).toString().trimmed();
        s.speakAfterAnswer = ReadInfo(conn, InfoKey::SpeakAfterAnswer).toString() == QLatin1String("1");
    } catch (const EngineError&) {
        // Speech is an extra: a file that cannot say stays silent.
    }
    return s;
}

} // namespace store
