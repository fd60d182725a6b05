#pragma once
// The text encodings a word list may use, and what the first bytes of a file
// say about which one it is.

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringDecoder>

namespace transfer {

enum class Encoding { Utf8, Utf16LE, Utf16BE, Windows1250, Windows1252 };

// The encodings offered, in the order the preview lists them.
QList<Encoding> Encodings();
QString EncodingName(Encoding e);
// The name QStringDecoder knows the encoding by.
const char* DecoderName(Encoding e);

// What the first bytes of a file say about its text.
struct Detected {
    Encoding encoding = Encoding::Utf8;
    bool bom = false;
    // Not text in any offered encoding but UTF-16 (zero bytes that no UTF-16
    // reading explains): the reason. A user who chooses UTF-16 anyway has the
    // file read as UTF-16.
    QString notText;
};
Detected DetectEncoding(const QByteArray& head);

// The separators a delimited file may use, and the one that splits the lines
// of `sample` most consistently (tab, then semicolon, then comma on a tie);
// a sample without any gives the comma.
QChar DetectSeparator(const QString& sample);

// A decoder that can tell whether its input stopped inside a character,
// which at the end of a file makes the text invalid.
class TextDecoder : public QStringDecoder {
public:
    explicit TextDecoder(transfer::Encoding e) : QStringDecoder(DecoderName(e), Flag::ConvertInvalidToNull) {}
    bool midCharacter() const { return state.remainingChars > 0; }
};

} // namespace transfer
