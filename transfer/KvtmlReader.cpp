/*
 * Streams a KVTML file as rows of text, one for each entry element, without holding the document
 * in memory. Construction opens the file and reads on to the entries element, collecting the
 * languages and fixing the column names; next() then picks up the same XML stream at that point
 * and fills one row a call. The two share the stream's position, so nothing else may advance it
 * between calls. The first failure is kept as the error and ends the reading for good.
 */
#include "transfer/TextInput.h"

#include <QCoreApplication>

#include <QXmlStreamReader>

namespace transfer {

KvtmlReader::KvtmlReader(const QString& path)
{
    // Leaves xml_ null, which next() checks before it touches the stream.
    if (!openFile(path))
        return;
    xml_ = std::make_unique<QXmlStreamReader>(&file_);
    // Never expand more than a handful of entities, whatever the file says;
    // a file declaring its own is refused below before any is used.
    xml_->setEntityExpansionLimit(0);
    readHeader();
}

// Defined here, where QXmlStreamReader is a complete type, as the unique_ptr needs to delete it.
KvtmlReader::~KvtmlReader() = default;

// Keeps the first message, since a later failure is often a result of it, and returns false so
// that callers can fail and return in one statement.
bool KvtmlReader::fail(const QString& what)
{
    if (error_.isEmpty())
        error_ = what;
    return false;
}

// Returns true with the stream standing on the entries start tag, so that next() meets that
// element's children first. Every other way out goes through fail().
bool KvtmlReader::readHeader()
{
    bool root = false;
    while (!xml_->atEnd()) {
        const auto token = xml_->readNext();
        if (token == QXmlStreamReader::DTD) {
            // A DTD that declares no entities is let through. The raw text is searched as well as
            // the parsed declarations.
            if (!xml_->entityDeclarations().isEmpty() || xml_->text().contains(QLatin1String("<!ENTITY")))
                return fail(QCoreApplication::translate("Import", "The file declares XML entities, which Quillon does not read."));
            continue;
        }
        // Predefined entities such as &amp; arrive as ordinary characters and do not come this
        // way.
        if (token == QXmlStreamReader::EntityReference)
            return fail(QCoreApplication::translate("Import", "Line %1: the file uses an XML entity, which Quillon does not read.")
                            .arg(xml_->lineNumber()));
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml_->name();
        // The first element must be the root. A version such as 2.0 passes; 1.5 or a missing
        // attribute is refused.
        if (!root) {
            if (name != QLatin1String("kvtml"))
                return fail(QCoreApplication::translate("Import", "The file is XML but not a KVTML vocabulary."));
            if (!xml_->attributes().value(QLatin1String("version")).startsWith(QLatin1String("2")))
                return fail(QCoreApplication::translate("Import", "Only KVTML version 2 files can be read."));
            root = true;
        } else if (name == QLatin1String("identifier")) {
            // A missing or non-numeric id reads as 0, which without a name gives the label
            // "Language 1".
            const int id = xml_->attributes().value(QLatin1String("id")).toInt();
            QString label;
            while (xml_->readNextStartElement()) {
                if (xml_->name() == QLatin1String("name"))
                    label = xml_->readElementText();
                else
                    xml_->skipCurrentElement();
            }
            // Tested before the append, so languages and statistics together stay within
            // kMaxFields.
            if (ids_.size() + kStatistics >= kMaxFields)
                return fail(QCoreApplication::translate("Import", "The file names more than %1 languages.").arg(kMaxFields - kStatistics));
            ids_ << id;
            names_ << (label.isEmpty() ? QCoreApplication::translate("Import", "Language %1").arg(id + 1) : label);
        } else if (name == QLatin1String("entries")) {
            if (ids_.isEmpty())
                return fail(QCoreApplication::translate("Import", "The file names no languages (identifiers)."));
            // The statistics follow the languages: with two languages they are columns 2 to 6.
            // Their order must match the keys and offsets that next() uses to fill them.
            names_ << QStringLiteral("Tested") << QStringLiteral("Correct") << QStringLiteral("LastOK")
                   << QStringLiteral("LastTestedOn") << QStringLiteral("Streak");
            return true;
        } else if (name == QLatin1String("information")) {
            while (xml_->readNextStartElement()) {
                if (xml_->name() == QLatin1String("generator"))
                    generator_ = xml_->readElementText(QXmlStreamReader::SkipChildElements);
                else
                    xml_->skipCurrentElement();
            }
        } else if (name != QLatin1String("identifiers")) {
            xml_->skipCurrentElement();
        }
    }
    // The loop also ends on a parse error, so that is told apart from a sound file without an
    // entries element.
    if (xml_->hasError())
        return fail(QCoreApplication::translate("Import", "Line %1: the file is not well-formed XML: %2.")
                        .arg(xml_->lineNumber()).arg(xml_->errorString()));
    return fail(QCoreApplication::translate("Import", "The file holds no entries."));
}

// False means either the end of the entries or a failure; the kept error tells which.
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
        // One field for each column name, so a language or statistic the entry lacks stays a null
        // string.
        row.fields = QStringList(names_.size(), QString());
        // This program's own statistics, exactly as it keeps them.
        const QXmlStreamAttributes own = xml_->attributes();
        // This one attribute decides the source: with it all the statistics come from the entry's
        // attributes, and the grade elements are ignored.
        const bool exact = own.hasAttribute(QLatin1String("quillon-lasttestedon"));
        // -1 means no grade element seen yet.
        int tested = -1, errors = 0, grade = 0;
        QString date;
        while (xml_->readNextStartElement()) {
            if (xml_->name() != QLatin1String("translation")) {
                xml_->skipCurrentElement();
                continue;
            }
            // The column is the id's position among the identifiers, not the id itself: with ids 3
            // and 7, a translation with id 7 fills column 1. An unknown id gives -1, and its text
            // is read but dropped.
            const int at = int(ids_.indexOf(xml_->attributes().value(QLatin1String("id")).toInt()));
            while (xml_->readNextStartElement()) {
                if (xml_->name() == QLatin1String("text")) {
                    const QString text = xml_->readElementText(QXmlStreamReader::SkipChildElements);
                    if (at >= 0)
                        row.fields[at] = text;
                } else if (xml_->name() == QLatin1String("grade") && tested < 0) {
                    // Set before the children are read, so the entry's first grade counts even
                    // without a count element, and later ones are skipped.
                    tested = 0;
                    while (xml_->readNextStartElement()) {
                        const QString v = xml_->readElementText(QXmlStreamReader::SkipChildElements);
                        // After readElementText() the stream stands on the end tag, which has the
                        // same name as the start tag, so the name can still be compared here.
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
        if (exact) {
            const char* keys[] = {"quillon-tested", "quillon-correct", "quillon-lastok", "quillon-lasttestedon",
                                  "quillon-streak"};
            for (int k = 0; k < kStatistics; ++k)
                row.fields[s + k] = own.value(QLatin1String(keys[k])).toString();
        } else if (tested > 0) {
            // A count of 10 with 3 errors gives 10 tested and 7 correct; more errors than tests
            // gives 0 correct. The streak has no counterpart here and stays null.
            row.fields[s] = QString::number(tested);
            row.fields[s + 1] = QString::number(std::max(0, tested - errors));
            row.fields[s + 2] = grade > 0 ? QStringLiteral("1") : QStringLiteral("0");
            row.fields[s + 3] = date;
        }
        return true;
    }
    if (xml_->hasError()) {
        if (xml_->error() == QXmlStreamReader::PrematureEndOfDocumentError)
            return fail(QCoreApplication::translate("Import", "The file ends in the middle of its XML."));
        return fail(QCoreApplication::translate("Import", "Line %1: the file is not well-formed XML: %2.")
                        .arg(xml_->lineNumber()).arg(xml_->errorString()));
    }
    // Past </entries>: the rest of the file is read for well-formedness only.
    while (!xml_->atEnd())
        xml_->readNext();
    // A file cut off after its entries has lost no row, so a premature end is accepted here, while
    // other errors in the tail still fail the reading.
    if (xml_->hasError() && xml_->error() != QXmlStreamReader::PrematureEndOfDocumentError)
        return fail(QCoreApplication::translate("Import", "Line %1: the file is not well-formed XML: %2.")
                        .arg(xml_->lineNumber()).arg(xml_->errorString()));
    return false;
}

} // namespace transfer
