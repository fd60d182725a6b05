#pragma once
// Reading a word list from a file: its text encoding, and rows of fields from
// delimited text (CSV with quotes, TSV, semicolons) or from a KVTML 2.0 file.
// Everything streams: a reader holds one row and one buffer of the file.

#include "transfer/TextEncoding.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QXmlStreamReader;

namespace transfer {

// One row of a source: its fields, and the line of the file it began on.
struct Row {
    QStringList fields;
    qint64 line = 0;
    // The row had more fields than a reader keeps (kMaxFields); the rest
    // were read past, and the row is refused.
    bool tooManyFields = false;
};

// The fields of a row a reader keeps: far more than any word list has, few
// enough that a line of millions of fields costs no memory.
inline constexpr int kMaxFields = 1000;
// Why such a row is refused.
QString TooManyFieldsRefusal();

// A source of rows. next() gives false at the end or on an error; error() is
// then set for an error, with its line.
class RowReader {
public:
    virtual ~RowReader() = default;
    virtual bool next(Row& row) = 0;
    const QString& error() const { return error_; }
    // Column names the file itself carries (KVTML's languages); empty for text.
    const QStringList& names() const { return names_; }
    qint64 bytesRead() const;
    qint64 size() const { return file_.size(); }

protected:
    bool openFile(const QString& path);
    QFile file_;
    QString error_;
    QStringList names_;
};

// Delimited text as RFC 4180 has it: a field may be put between double quotes,
// inside which separators and line breaks are part of the field and a doubled
// quote is one quote; a quote inside an unquoted field is an ordinary
// character. Lines end with CR LF or LF. A BOM is skipped, and so are the
// directive lines a flash-card export begins with (#separator:tab). A text
// that ends inside a character is not valid in the encoding, as any other bad
// byte.
class DelimitedReader : public RowReader {
public:
    DelimitedReader(const QString& path, Encoding encoding, QChar separator);
    bool next(Row& row) override;

    // The longest field read; a quote never closed would otherwise read the
    // whole file into one field.
    static constexpr qsizetype kMaxField = 100000;

private:
    bool readRow(Row& row);
    bool fill();
    bool invalidText();
    TextDecoder decoder_;
    QChar sep_;
    QString buf_;
    qsizetype pos_ = 0;
    qint64 line_ = 1;
    bool eof_ = false;
    bool first_ = true;
    bool dataSeen_ = false;   // past the directives a file may begin with
};

// KVTML 2.0: each entry's translations, one field per language in the order
// of the file's identifiers, then five statistics fields: Tested, Correct,
// LastOK, LastTestedOn, Streak. A file of this program carries them exactly;
// from another program's, the first grade's count, error count and date give
// the first four. The file is read without its DTD: a file that declares
// entities is refused, so no entity is ever expanded.
class KvtmlReader : public RowReader {
public:
    explicit KvtmlReader(const QString& path);
    ~KvtmlReader() override;
    bool next(Row& row) override;

    static constexpr int kStatistics = 5;
    // Index of the first statistics field (after the languages).
    int statisticsColumn() const { return int(names_.size()) - kStatistics; }
    // A file of this program since its first release puts an entry's
    // definitions one a line into one text; the first release and other
    // programs separate them with ";".
    bool definitionsOneALine() const { return generator_.startsWith(QLatin1String("Quillon ")); }

private:
    bool readHeader();
    bool fail(const QString& what);
    std::unique_ptr<QXmlStreamReader> xml_;
    QList<int> ids_;   // identifier ids, in the order of names_
    QString generator_;
};

// Opens the reader for a file by its name: .kvtml (or XML content) is KVTML,
// everything else delimited text.
bool IsKvtml(const QString& path, const QByteArray& head);

} // namespace transfer
