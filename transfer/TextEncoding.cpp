#include "transfer/TextEncoding.h"

#include <QCoreApplication>

#include <uchardet.h>

#include <algorithm>
#include <memory>

namespace transfer {

namespace {

bool validUtf8(const QByteArray& bytes)
{
    QStringDecoder d(QStringDecoder::Utf8);
    // A head cut in the middle of a character is still UTF-8: leave the
    // last three bytes out of the check.
    const QByteArray part = bytes.size() > 4 ? bytes.left(bytes.size() - 3) : bytes;
    (void)QString(d(part));
    return !d.hasError();
}

// How well `head` reads as UTF-16 in one byte order: -1 when it cannot be
// text (an unpaired surrogate, a NUL, a control character other than tab and
// line ends, a code point no script has), else the number of ASCII
// characters, which the wrong order turns into other scripts.
qsizetype utf16Score(const QByteArray& head, bool littleEndian)
{
    const auto* b = reinterpret_cast<const uchar*>(head.constData());
    const qsizetype n = head.size() & ~qsizetype(1);
    qsizetype ascii = 0;
    for (qsizetype i = 0; i < n; i += 2) {
        const char16_t u = littleEndian ? char16_t(b[i] | b[i + 1] << 8) : char16_t(b[i] << 8 | b[i + 1]);
        if (QChar::isHighSurrogate(u)) {
            if (i + 2 >= n)
                break;   // the head ends inside a pair
            const char16_t low = littleEndian ? char16_t(b[i + 2] | b[i + 3] << 8) : char16_t(b[i + 2] << 8 | b[i + 3]);
            if (!QChar::isLowSurrogate(low))
                return -1;
            i += 2;
            continue;
        }
        if (QChar::isLowSurrogate(u) || u == 0)
            return -1;
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r')
            return -1;
        if (QChar::category(char32_t(u)) == QChar::Other_NotAssigned)
            return -1;
        if (u < 0x80)
            ++ascii;
    }
    return ascii;
}

// The 8-bit set of a text that is not UTF-8, as uchardet tells it.
Encoding eightBit(const QByteArray& head)
{
    const std::unique_ptr<uchardet, void (*)(uchardet_t)> detector(uchardet_new(), uchardet_delete);
    if (!detector || uchardet_handle_data(detector.get(), head.constData(), size_t(head.size())) != 0)
        return Encoding::Windows1252;
    uchardet_data_end(detector.get());
    const QByteArray name = QByteArray(uchardet_get_charset(detector.get())).toUpper();
    if (name == "WINDOWS-1250")
        return Encoding::Windows1250;
    if (name != "ISO-8859-2") {
        // Bytes that Windows-1252 leaves undefined and 1250 has as letters
        // (0x9D ť, 0x8D Ť, 0x8F Ź) rule it out, whatever the guess.
        for (char b : head)
            if (b == '\x8D' || b == '\x8F' || b == '\x9D')
                return Encoding::Windows1250;
        return Encoding::Windows1252;
    }
    // The two sets differ only in some bytes from 0xA1 to 0xBF.
    static const QByteArray differing = [] {
        QByteArray bytes;
        for (int b = 0xA1; b <= 0xBF; ++b) {
            const QByteArray one(1, char(b));
            if (QStringDecoder(DecoderName(Encoding::Iso8859_2))(one).operator QString()
                != QStringDecoder(DecoderName(Encoding::Windows1250))(one).operator QString())
                bytes += char(b);
        }
        return bytes;
    }();
    for (char b : head)
        if (differing.contains(b))
            return Encoding::Iso8859_2;
    return Encoding::Windows1250;
}

} // namespace

QList<Encoding> Encodings()
{
    return {Encoding::Utf8, Encoding::Utf16LE, Encoding::Utf16BE, Encoding::Windows1250, Encoding::Iso8859_2,
            Encoding::Windows1252};
}

QString EncodingName(Encoding e)
{
    switch (e) {
    case Encoding::Utf8: return QStringLiteral("UTF-8");
    case Encoding::Utf16LE: return QCoreApplication::translate("Import", "UTF-16 (little-endian)");
    case Encoding::Utf16BE: return QCoreApplication::translate("Import", "UTF-16 (big-endian)");
    case Encoding::Windows1250: return QCoreApplication::translate("Import", "Windows-1250 (Central European)");
    case Encoding::Windows1252: return QCoreApplication::translate("Import", "Windows-1252 (Western European)");
    case Encoding::Iso8859_2: return QCoreApplication::translate("Import", "ISO-8859-2 (Central European)");
    }
    return QString();
}

const char* DecoderName(Encoding e)
{
    switch (e) {
    case Encoding::Utf8: return "UTF-8";
    case Encoding::Utf16LE: return "UTF-16LE";
    case Encoding::Utf16BE: return "UTF-16BE";
    case Encoding::Windows1250: return "windows-1250";
    case Encoding::Windows1252: return "windows-1252";
    case Encoding::Iso8859_2: return "ISO-8859-2";
    }
    return "UTF-8";
}

Detected DetectEncoding(const QByteArray& head)
{
    Detected d;
    if (head.startsWith("\xEF\xBB\xBF")) {
        d.bom = true;
        return d;
    }
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
        d.encoding = head.startsWith("\xFF\xFE") ? Encoding::Utf16LE : Encoding::Utf16BE;
        d.bom = true;
        return d;
    }
    // UTF-16 without a mark: every line end, tab and Latin letter has a zero
    // byte, but so does a character such as Ā or 一 in the other place, so
    // the order that reads as text wins, not the place of the zeros.
    if (head.contains('\0')) {
        const qsizetype le = utf16Score(head, true), be = utf16Score(head, false);
        if (le < 0 && be < 0) {
            d.notText = QCoreApplication::translate("Import", "The file is not text: it holds zero bytes, as a program or a picture does.");
            return d;
        }
        d.encoding = le >= be ? Encoding::Utf16LE : Encoding::Utf16BE;
        return d;
    }
    if (!validUtf8(head))
        d.encoding = eightBit(head);   // the user may choose another
    return d;
}

QChar DetectSeparator(const QString& sample)
{
    const QChar candidates[] = {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(',')};
    QChar best = QLatin1Char(',');
    int bestScore = 0;
    for (QChar c : candidates) {
        // Count per line outside quotes; the score is the number of lines that
        // have the first line's count, when that count is not zero.
        QList<int> counts;
        int n = 0;
        bool quoted = false;
        for (QChar ch : sample) {
            if (ch == QLatin1Char('"'))
                quoted = !quoted;
            else if (!quoted && ch == c)
                ++n;
            else if (!quoted && ch == QLatin1Char('\n')) {
                counts << n;
                n = 0;
            }
        }
        if (n > 0)
            counts << n;
        if (counts.isEmpty() || counts.first() == 0)
            continue;
        const int score = int(std::count(counts.begin(), counts.end(), counts.first()));
        if (score > bestScore) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}

} // namespace transfer
