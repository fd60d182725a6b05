#pragma once
// The text encodings a word list may use, and what the first bytes of a file
// say about which one it is.

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringDecoder>

namespace transfer {

enum class Encoding { Utf8, Utf16LE, Utf16BE, Windows1250, Windows1252, Iso8859_2 };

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
// A byte order mark first; then UTF-16 by its zero bytes, UTF-8 when the
// bytes are valid UTF-8, and otherwise the 8-bit set uchardet names: its
// Windows-1250 as such; its ISO-8859-2 as Windows-1250 unless a byte of the
// file means something else there (then ISO-8859-2); anything else
// (ISO-8859-1, ASCII, ...) as Windows-1252, as WHATWG reads Latin-1, since
// Latin-1 would turn „ € – into control characters.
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
