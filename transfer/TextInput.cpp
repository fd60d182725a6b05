/*
 * Guesses how a word list is encoded and separated from its first bytes, and reads it row by row,
 * as delimited text or as KVTML. Both readers share the base class's file and error text: a
 * constructor that fails only records the error, and next() then gives false. A false from next()
 * therefore means either the end or a failure, and error() has to be looked at to tell which.
 * DelimitedReader decodes chunks into a buffer and parses that; KvtmlReader lets the XML reader
 * pull from the file, having read the languages before the first row is asked for.
 */
#include "transfer/TextInput.h"

#include <QFileInfo>
#include <QXmlStreamReader>

namespace transfer {

namespace {

constexpr qint64 kChunk = 64 * 1024;

// Encodings are chosen by name because QStringDecoder's own enumeration has no values for the
// Windows code pages.
const char* decoderName(Encoding e)
{
    switch (e) {
    case Encoding::Utf8: return "UTF-8";
    case Encoding::Utf16LE: return "UTF-16LE";
    case Encoding::Utf16BE: return "UTF-16BE";
    case Encoding::Windows1250: return "windows-1250";
    case Encoding::Windows1252: return "windows-1252";
    }
    return "UTF-8";
}

bool validUtf8(const QByteArray& bytes)
{
    QStringDecoder d(QStringDecoder::Utf8);
    // A head cut in the middle of a character is still UTF-8: leave the
    // last three bytes out of the check.
    const QByteArray part = bytes.size() > 4 ? bytes.left(bytes.size() - 3) : bytes;
    (void)QString(d(part));
    // The decoder does its work only when its result is turned into a string, hence the discarded
    // QString above; without it there would be no error to ask about.
    return !d.hasError();
}

} // namespace

QList<Encoding> Encodings()
{
    return {Encoding::Utf8, Encoding::Utf16LE, Encoding::Utf16BE, Encoding::Windows1250, Encoding::Windows1252};
}

QString EncodingName(Encoding e)
{
    switch (e) {
    case Encoding::Utf8: return QStringLiteral("UTF-8");
    case Encoding::Utf16LE: return QStringLiteral("UTF-16 (little-endian)");
    case Encoding::Utf16BE: return QStringLiteral("UTF-16 (big-endian)");
    case Encoding::Windows1250: return QStringLiteral("Windows-1250 (Central European)");
    case Encoding::Windows1252: return QStringLiteral("Windows-1252 (Western European)");
    }
    return QString();
}

// The tests run from the surest sign to the weakest: a byte order mark, the pattern of zero bytes,
// then whether the bytes are valid UTF-8. An empty head passes through them all and comes out as
// UTF-8.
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
    // UTF-16 without a mark: text in a Latin script has a zero byte in every
    // other place.
    qsizetype zeroEven = 0, zeroOdd = 0;
    for (qsizetype i = 0; i < head.size(); ++i)
        if (head[i] == '\0')
            ++(i % 2 ? zeroOdd : zeroEven);
    // In a head of 1000 bytes, half is 500, so more than 150 zeros in the odd places and none in
    // the even ones mean little-endian: a Latin letter has its zero in the high byte, which comes
    // second there.
    const qsizetype half = head.size() / 2;
    if (half > 0 && zeroOdd > half * 3 / 10 && zeroEven == 0) {
        d.encoding = Encoding::Utf16LE;
        return d;
    }
    if (half > 0 && zeroEven > half * 3 / 10 && zeroOdd == 0) {
        d.encoding = Encoding::Utf16BE;
        return d;
    }
    if (zeroEven + zeroOdd > 0) {
        d.notText = QStringLiteral("The file is not text: it holds zero bytes, as a program or a picture does.");
        return d;
    }
    // Plain ASCII passes as UTF-8 and reads the same in either Windows code page. Accented letters
    // in a single-byte code page seldom form valid UTF-8 sequences, which is what gives such a
    // file away.
    if (!validUtf8(head))
        d.encoding = Encoding::Windows1252;   // the user may choose 1250 instead
    return d;
}

// For the sample "a;b,c" and "d;e" on two lines, the tab counts 0 and 0 and is passed over, the
// semicolon counts 1 and 1 and scores 2, the comma counts 1 and 0 and scores 1, so the semicolon
// wins.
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
            // A doubled quote flips the state twice and so leaves it as it was, which is right for
            // an escaped quote inside a field.
            if (ch == QLatin1Char('"'))
                quoted = !quoted;
            else if (!quoted && ch == c)
                ++n;
            else if (!quoted && ch == QLatin1Char('\n')) {
                counts << n;
                n = 0;
            }
        }
        // A last line without a line break still counts, but only if it has the candidate; a
        // sample ending in a line break adds no empty line here.
        if (n > 0)
            counts << n;
        if (counts.isEmpty() || counts.first() == 0)
            continue;
        const int score = int(std::count(counts.begin(), counts.end(), counts.first()));
        // Strictly greater, so on a tie the candidate tried earlier stays.
        if (score > bestScore) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}

// The suffix alone is enough. A wrongly named file is then turned down by KvtmlReader, which
// checks the root element itself.
bool IsKvtml(const QString& path, const QByteArray& head)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("kvtml"), Qt::CaseInsensitive) == 0)
        return true;
    return head.contains("<kvtml");
}

// ---------------------------------------------------------------- reader

qint64 RowReader::bytesRead() const { return file_.isOpen() ? file_.pos() : 0; }

bool RowReader::openFile(const QString& path)
{
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("The file cannot be read: %1.").arg(file_.errorString());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- delimited

DelimitedReader::DelimitedReader(const QString& path, Encoding encoding, QChar separator)
    : decoder_(decoderName(encoding), QStringDecoder::Flag::ConvertInvalidToNull), sep_(separator)
{
    openFile(path);
}

// Drops the characters already parsed, appends the next decoded chunk and moves pos_ back to 0, so
// any other index into buf_ is void after a call. False means that nothing was added; error_ tells
// a decoding failure from the end of the file.
bool DelimitedReader::fill()
{
    if (eof_ || !file_.isOpen())
        return false;
    const QByteArray bytes = file_.read(kChunk);
    if (bytes.isEmpty()) {
        eof_ = true;
        return false;
    }
    buf_.remove(0, pos_);
    pos_ = 0;
    // The same decoder serves every chunk, as it remembers a character whose bytes are split
    // between two of them.
    const QString text = decoder_(bytes);
    if (decoder_.hasError() || text.contains(QChar(0))) {
        error_ = QStringLiteral("Line %1: the text is not valid in the chosen encoding.").arg(line_);
        eof_ = true;
        return false;
    }
    buf_ += text;
    // Only the start of the file can hold a byte order mark; a U+FEFF further on is part of the
    // text.
    if (first_) {
        first_ = false;
        if (buf_.startsWith(QChar(0xFEFF)))
            pos_ = 1;
    }
    return true;
}

// Walks the buffer one character at a time and refills it whenever it runs out, so a field may
// span chunks. The row a,"b ""c""",d gives the three fields a, b "c" and d: the doubled quotes
// each add one, and the single quote before the comma ends the quoting.
bool DelimitedReader::next(Row& row)
{
    row.fields.clear();
    if (!error_.isEmpty())
        return false;
    // Running out of text here, between rows, is the normal end, so a file that ends in a line
    // break yields no empty last row. A last line without a break ends inside the loop and is
    // still returned.
    if (pos_ >= buf_.size() && !fill())
        return false;
    row.line = line_;
    QString field;
    bool quoted = false;      // inside quotes
    bool wasQuoted = false;   // the field began with a quote
    // line_ moves on with each line break inside quotes; an unclosed quote is reported with the
    // line where its row began, which is of more use than the end of the file.
    const qint64 startLine = line_;
    for (;;) {
        if (pos_ >= buf_.size()) {
            if (!fill()) {
                if (!error_.isEmpty())
                    return false;
                if (quoted) {
                    error_ = QStringLiteral("Line %1: a quoted field is never closed (a \" is missing).")
                                 .arg(startLine);
                    return false;
                }
                row.fields << field;
                return true;
            }
        }
        const QChar c = buf_[pos_];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Whether this quote closes the field depends on the next character, which may lie
                // in the next chunk. fill() keeps the quote, now at index 0, so pos_ still points
                // to it. At the end of the file it is the closing quote, and the top of the loop
                // finishes the row.
                if (pos_ + 1 >= buf_.size() && !fill()) {
                    if (!error_.isEmpty())
                        return false;
                    ++pos_;
                    quoted = false;
                    continue;
                }
                if (buf_[pos_ + 1] == QLatin1Char('"')) {
                    field += c;
                    pos_ += 2;
                } else {
                    quoted = false;
                    ++pos_;
                }
                continue;
            }
            // Only LF is counted, so a CR LF inside quotes is one line; both characters stay in
            // the field.
            if (c == QLatin1Char('\n'))
                ++line_;
            field += c;
            ++pos_;
        } else if (c == sep_) {
            row.fields << field;
            field.clear();
            wasQuoted = false;
            ++pos_;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            ++pos_;
            // A CR LF may be split between two chunks. Without the refill, the LF would start the
            // next call and be taken for an empty row. Should the refill fail, this row is still
            // delivered and the error stops the next call.
            if (c == QLatin1Char('\r')) {
                if (pos_ >= buf_.size())
                    fill();
                if (pos_ < buf_.size() && buf_[pos_] == QLatin1Char('\n'))
                    ++pos_;
            }
            ++line_;
            row.fields << field;
            return true;
        } else if (c == QLatin1Char('"') && field.isEmpty() && !wasQuoted) {
            // A quote opens quoting only as the first character of a field; in 5" pipe it is
            // ordinary text. Text after a closing quote is appended, so "a"b reads as ab.
            quoted = wasQuoted = true;
            ++pos_;
        } else {
            field += c;
            ++pos_;
        }
        // A field of exactly kMaxField characters still passes. Beyond that, being inside quotes
        // points to a missing closing quote, so the message says so.
        if (field.size() > kMaxField) {
            error_ = quoted ? QStringLiteral("Line %1: a quoted field is never closed (a \" is missing).")
                                  .arg(startLine)
                            : QStringLiteral("Line %1: a field is longer than %2 characters.")
                                  .arg(startLine).arg(kMaxField);
            return false;
        }
    }
}

// ---------------------------------------------------------------- KVTML

KvtmlReader::KvtmlReader(const QString& path)
{
    // xml_ stays null when the file cannot be opened, which next() tests for.
    if (!openFile(path))
        return;
    xml_ = std::make_unique<QXmlStreamReader>(&file_);
    // Never expand more than a handful of entities, whatever the file says;
    // a file declaring its own is refused below before any is used.
    xml_->setEntityExpansionLimit(0);
    readHeader();
}

// Defined here, where QXmlStreamReader is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
KvtmlReader::~KvtmlReader() = default;

// Keeps the first error and returns false, so that callers can report and leave in one statement.
bool KvtmlReader::fail(const QString& what)
{
    if (error_.isEmpty())
        error_ = what;
    return false;
}

// Reads up to the start tag of <entries> and stops just inside it, where next() takes over. On the
// way it fills ids_ and names_ in parallel, then adds the statistics names.
bool KvtmlReader::readHeader()
{
    bool root = false;
    while (!xml_->atEnd()) {
        const auto token = xml_->readNext();
        if (token == QXmlStreamReader::DTD) {
            if (!xml_->entityDeclarations().isEmpty() || xml_->text().contains(QLatin1String("<!ENTITY")))
                return fail(QStringLiteral("The file declares XML entities, which Quillon does not read."));
            continue;
        }
        if (token == QXmlStreamReader::EntityReference)
            return fail(QStringLiteral("Line %1: the file uses an XML entity, which Quillon does not read.")
                            .arg(xml_->lineNumber()));
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml_->name();
        if (!root) {
            if (name != QLatin1String("kvtml"))
                return fail(QStringLiteral("The file is XML but not a KVTML vocabulary."));
            if (!xml_->attributes().value(QLatin1String("version")).startsWith(QLatin1String("2")))
                return fail(QStringLiteral("Only KVTML version 2 files can be read."));
            root = true;
        } else if (name == QLatin1String("identifier")) {
            // The loop below consumes the whole element, so its children never reach the outer
            // loop. An identifier with id 0 and no name is called "Language 1".
            const int id = xml_->attributes().value(QLatin1String("id")).toInt();
            QString label;
            while (xml_->readNextStartElement()) {
                if (xml_->name() == QLatin1String("name"))
                    label = xml_->readElementText();
                else
                    xml_->skipCurrentElement();
            }
            ids_ << id;
            names_ << (label.isEmpty() ? QStringLiteral("Language %1").arg(id + 1) : label);
        } else if (name == QLatin1String("entries")) {
            if (ids_.isEmpty())
                return fail(QStringLiteral("The file names no languages (identifiers)."));
            // next() fills these four by position, and statisticsColumn() subtracts their number,
            // so the three places have to change together.
            names_ << QStringLiteral("Tested") << QStringLiteral("Correct") << QStringLiteral("LastOK")
                   << QStringLiteral("LastTestedOn");
            return true;
        } else if (name != QLatin1String("identifiers")) {
            xml_->skipCurrentElement();
        }
    }
    if (xml_->hasError())
        return fail(QStringLiteral("Line %1: the file is not well-formed XML: %2.")
                        .arg(xml_->lineNumber()).arg(xml_->errorString()));
    return fail(QStringLiteral("The file holds no entries."));
}

bool KvtmlReader::next(Row& row)
{
    if (!error_.isEmpty() || !xml_)
        return false;
    while (xml_->readNextStartElement()) {
        if (xml_->name() != QLatin1String("entry")) {
            xml_->skipCurrentElement();
            continue;
        }
        row.line = xml_->lineNumber();
        // Every row has a field for each name, so a translation or grade the entry lacks leaves an
        // empty field and does not shift the others.
        row.fields = QStringList(names_.size(), QString());
        // A tested of -1 means that no grade has been met yet in this entry.
        int tested = -1, errors = 0, grade = 0;
        QString date;
        while (xml_->readNextStartElement()) {
            if (xml_->name() != QLatin1String("translation")) {
                xml_->skipCurrentElement();
                continue;
            }
            // The position in ids_ is also the field's position. An id the header did not list
            // gives -1; its text is read all the same, to move past it, and dropped.
            const int at = int(ids_.indexOf(xml_->attributes().value(QLatin1String("id")).toInt()));
            while (xml_->readNextStartElement()) {
                if (xml_->name() == QLatin1String("text")) {
                    const QString text = xml_->readElementText(QXmlStreamReader::SkipChildElements);
                    if (at >= 0)
                        row.fields[at] = text;
                } else if (xml_->name() == QLatin1String("grade") && tested < 0) {
                    // Set at the element itself, so a grade without a count still stops later
                    // grades in the entry from being used.
                    tested = 0;
                    while (xml_->readNextStartElement()) {
                        // Reading the text leaves the reader on the element's end tag, which has
                        // the same name, so name() can still be compared afterwards.
                        const QString v = xml_->readElementText(QXmlStreamReader::SkipChildElements);
                        if (xml_->name() == QLatin1String("count"))
                            tested = v.toInt();
                        else if (xml_->name() == QLatin1String("errorcount"))
                            errors = v.toInt();
                        else if (xml_->name() == QLatin1String("currentgrade"))
                            grade = v.toInt();
                        else if (xml_->name() == QLatin1String("date"))
                            date = v.left(10);
                    }
                } else {
                    xml_->skipCurrentElement();
                }
            }
        }
        const int s = statisticsColumn();
        // A count of 5 with 2 errors gives Tested 5 and Correct 3; more errors than tests give 0.
        // An entry never tested keeps all four fields empty.
        if (tested > 0) {
            row.fields[s] = QString::number(tested);
            row.fields[s + 1] = QString::number(std::max(0, tested - errors));
            row.fields[s + 2] = grade > 0 ? QStringLiteral("1") : QStringLiteral("0");
            row.fields[s + 3] = date;
        }
        return true;
    }
    // The loop above ends both at </entries> and on an error, so the two are told apart here.
    if (xml_->hasError()) {
        if (xml_->error() == QXmlStreamReader::PrematureEndOfDocumentError)
            return fail(QStringLiteral("The file ends in the middle of its XML."));
        return fail(QStringLiteral("Line %1: the file is not well-formed XML: %2.")
                        .arg(xml_->lineNumber()).arg(xml_->errorString()));
    }
    // Past </entries>: the rest of the file is read for well-formedness only.
    while (!xml_->atEnd())
        xml_->readNext();
    // A file cut off after </entries> is accepted, as all its entries have been delivered by then.
    if (xml_->hasError() && xml_->error() != QXmlStreamReader::PrematureEndOfDocumentError)
        return fail(QStringLiteral("Line %1: the file is not well-formed XML: %2.")
                        .arg(xml_->lineNumber()).arg(xml_->errorString()));
    return false;
}

} // namespace transfer
