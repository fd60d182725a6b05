#include "transfer/TextInput.h"

#include <QCoreApplication>
#include "transfer/Directives.h"

namespace transfer {

namespace {

constexpr qint64 kChunk = 64 * 1024;

// The ' an export put before a cell a spreadsheet would take for a formula
// (=, +, -, @, tab or CR first, also after other 's) comes off again, so the
// round trip is exact.
void unguard(QString& field)
{
    if (field.size() < 2 || field[0] != QLatin1Char('\''))
        return;
    qsizetype i = 1;
    while (i < field.size() && field[i] == QLatin1Char('\''))
        ++i;
    if (i >= field.size())
        return;
    const QChar c = field[i];
    if (c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@')
        || c == QLatin1Char('\t') || c == QLatin1Char('\r'))
        field.remove(0, 1);
}

} // namespace

DelimitedReader::DelimitedReader(const QString& path, Encoding encoding, QChar separator)
    : decoder_(encoding), sep_(separator)
{
    openFile(path);
}

bool DelimitedReader::invalidText()
{
    error_ = QCoreApplication::translate("Import", "Line %1: the text is not valid in the chosen encoding.").arg(line_);
    eof_ = true;
    return false;
}

// Adds at least one character to the buffer, or gives false at the end of
// the file or on an error. A read can end inside a character and yield none:
// then the next bytes are read at once, so no caller ever finds the buffer as
// it was after a fill that succeeded.
bool DelimitedReader::fill()
{
    if (eof_ || !file_.isOpen())
        return false;
    buf_.remove(0, pos_);
    pos_ = 0;
    for (;;) {
        const QByteArray bytes = file_.read(kChunk);
        if (bytes.isEmpty()) {
            eof_ = true;
            // The last character was cut off: an invalid byte like any other.
            return decoder_.midCharacter() ? invalidText() : false;
        }
        const QString text = decoder_(bytes);
        if (decoder_.hasError() || text.contains(QChar(0)))
            return invalidText();
        if (text.isEmpty())
            continue;
        buf_ += text;
        if (first_) {
            first_ = false;
            if (buf_.startsWith(QChar(0xFEFF)))
                pos_ = 1;
            if (pos_ >= buf_.size())
                continue;
        }
        return true;
    }
}

bool DelimitedReader::next(Row& row)
{
    // A flash-card program's export begins with lines that say how to read
    // it; they are not rows.
    while (readRow(row)) {
        if (!dataSeen_ && IsDirective(row.fields.join(sep_)))
            continue;
        dataSeen_ = true;
        return true;
    }
    return false;
}

bool DelimitedReader::readRow(Row& row)
{
    row.fields.clear();
    row.tooManyFields = false;
    if (!error_.isEmpty())
        return false;
    if (pos_ >= buf_.size() && !fill())
        return false;
    row.line = line_;
    QString field;
    bool quoted = false;      // inside quotes
    bool wasQuoted = false;   // the field began with a quote
    const qint64 startLine = line_;
    // Past kMaxFields the fields are read over and dropped.
    auto endField = [&] {
        if (row.fields.size() < kMaxFields) {
            unguard(field);
            row.fields << std::move(field);
            field = QString();
        } else {
            row.tooManyFields = true;
            field.truncate(0);   // its memory serves the next one
        }
    };
    auto tooLong = [&] {
        error_ = quoted ? QCoreApplication::translate("Import", "Line %1: a quoted field is never closed (a \" is missing).").arg(startLine)
                        : QCoreApplication::translate("Import", "Line %1: a field is longer than %2 characters.").arg(startLine).arg(kMaxField);
        return false;
    };
    const char16_t sep = sep_.unicode();
    for (;;) {
        if (pos_ >= buf_.size()) {
            if (!fill()) {
                if (!error_.isEmpty())
                    return false;
                if (quoted) {
                    error_ = QCoreApplication::translate("Import", "Line %1: a quoted field is never closed (a \" is missing).")
                                 .arg(startLine);
                    return false;
                }
                endField();
                return true;
            }
        }
        // The characters up to the next one that means something are taken
        // as one piece: a line of millions of fields is read at the speed of
        // the scan.
        const QChar* d = buf_.constData();
        const qsizetype n = buf_.size();
        qsizetype q = pos_;
        if (quoted) {
            while (q < n && d[q] != u'"') {
                if (d[q] == u'\n')
                    ++line_;
                ++q;
            }
        } else {
            while (q < n && d[q] != sep && d[q] != u'\n' && d[q] != u'\r' && d[q] != u'"')
                ++q;
        }
        if (q > pos_) {
            field.append(d + pos_, q - pos_);
            pos_ = q;
            if (field.size() > kMaxField)
                return tooLong();
            continue;
        }
        const QChar c = d[pos_];
        if (quoted) {   // at a quote
            ++pos_;
            if (pos_ >= buf_.size() && !fill()) {
                if (!error_.isEmpty())
                    return false;
                quoted = false;
                continue;
            }
            if (buf_[pos_] == QLatin1Char('"')) {
                field += c;
                ++pos_;
            } else {
                quoted = false;
            }
        } else if (c == sep_) {
            endField();
            wasQuoted = false;
            ++pos_;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            ++pos_;
            ++line_;
            if (c == QLatin1Char('\r')) {
                if (pos_ >= buf_.size() && !fill() && !error_.isEmpty())
                    return false;
                if (pos_ < buf_.size() && buf_[pos_] == QLatin1Char('\n'))
                    ++pos_;
            }
            endField();
            return true;
        } else if (field.isEmpty() && !wasQuoted) {   // a quote opens a field
            quoted = wasQuoted = true;
            ++pos_;
        } else {   // a quote inside an unquoted field is a character
            field += c;
            ++pos_;
            if (field.size() > kMaxField)
                return tooLong();
        }
    }
}

} // namespace transfer
