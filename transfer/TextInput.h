#pragma once
// Reading a word list from a file: its text encoding, and rows of fields from
// delimited text (CSV with quotes, TSV, semicolons) or from a KVTML 2.0 file.
// Everything streams: a reader holds one row and one buffer of the file.

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <memory>
#include <optional>

class QXmlStreamReader;

namespace transfer {

enum class Encoding { Utf8, Utf16LE, Utf16BE, Windows1250, Windows1252 };

// The encodings offered, in the order the preview lists them.
QList<Encoding> Encodings();
QString EncodingName(Encoding e);

// What the first bytes of a file say about its text.
struct Detected {
    Encoding encoding = Encoding::Utf8;
    bool bom = false;
    // Not text in any offered encoding (NUL bytes outside UTF-16): the reason.
    QString notText;
};
Detected DetectEncoding(const QByteArray& head);

// The separators a delimited file may use, and the one that splits the lines
// of `sample` most consistently (tab, then semicolon, then comma on a tie);
// a sample without any gives the comma.
QChar DetectSeparator(const QString& sample);

// One row of a source: its fields, and the line of the file it began on.
struct Row {
    QStringList fields;
    qint64 line = 0;
};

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
// quote is one quote. Lines end with CR LF or LF. A BOM is skipped.
class DelimitedReader : public RowReader {
public:
    DelimitedReader(const QString& path, Encoding encoding, QChar separator);
    bool next(Row& row) override;

    // The longest field read; a quote never closed would otherwise read the
    // whole file into one field.
    static constexpr qsizetype kMaxField = 100000;

private:
    bool fill();
    QStringDecoder decoder_;
    QChar sep_;
    QString buf_;
    qsizetype pos_ = 0;
    qint64 line_ = 1;
    bool eof_ = false;
    bool first_ = true;
};

// KVTML 2.0: each entry's translations, one field per language in the order
// of the file's identifiers, and (for the first two languages) the grade's
// count, error count and date as three more fields: Tested, Correct,
// LastTestedOn. The file is read without its DTD: a file that declares
// entities is refused, so no entity is ever expanded.
class KvtmlReader : public RowReader {
public:
    explicit KvtmlReader(const QString& path);
    ~KvtmlReader() override;
    bool next(Row& row) override;

    // Index of the first statistics field (after the languages).
    int statisticsColumn() const { return int(names_.size()) - 4; }

private:
    bool readHeader();
    bool fail(const QString& what);
    std::unique_ptr<QXmlStreamReader> xml_;
    QList<int> ids_;   // identifier ids, in the order of names_
};

// Opens the reader for a file by its name: .kvtml (or XML content) is KVTML,
// everything else delimited text.
bool IsKvtml(const QString& path, const QByteArray& head);

} // namespace transfer
