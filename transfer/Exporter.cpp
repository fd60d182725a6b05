#include "transfer/Exporter.h"

#include <QCoreApplication>
#include "store/FileFacts.h"
#include "store/Modes.h"

#include "Version.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

#include <sqlite3.h>

namespace transfer {

using store::Statement;

EntryWalk::EntryWalk(const store::ConnectionPtr& conn, const QString& mode, SheetRead read) : conn_(conn)
{
    hasStreak_ = store::FileFacts::Probe(conn).streak;
    if (mode.isEmpty() && read == SheetRead::Stored)
        stored_ = SheetOrderWalk::open(conn, hasStreak_);
    if (stored_ && stored_->maxDefinitions() >= 0) {
        maxDefinitions_ = stored_->maxDefinitions();
    } else {
        Statement st(conn, QStringLiteral("SELECT max(n) FROM (SELECT count(*) AS n FROM Definitions GROUP BY ID)"));
        st.step();
        maxDefinitions_ = int(st.columnInt64(0));
    }
    if (mode.isEmpty()) {
        Statement st(conn, QStringLiteral("SELECT count(*) FROM Headwords"));
        st.step();
        count_ = st.columnInt64(0);
    } else {
        // A mode is the file author's query: counted under the query budget
        // and the row cap, as the statistics count it, so a mode whose rows
        // never end is refused rather than counted for ever.
        count_ = store::ModeRowCount(conn, mode);
        cap_ = store::QueryRowCap(conn);
        mode_ = mode;
    }
    if (stored_)
        return;
    if (mode.isEmpty()) {
        // The data sheet's order, from the index it is read by: an entry's
        // definitions come together, in the order they were added.
        all_ = Statement(conn, QStringLiteral(
            "SELECT h.ID, h.Headword, h.Tested, h.Correct, h.LastOK, h.LastTestedOn%1, d.Definition "
            "FROM Definitions AS d JOIN Headwords AS h ON h.ID = d.ID ORDER BY d.HeadwordSort, d.ID, d.DefID")
                               .arg(hasStreak_ ? QStringLiteral(", h.Streak") : QString()));
        pending_ = all_.step();
        return;
    }
    // A mode's own order is the order its view gives; the entries' values are
    // read from the table, whatever fields the view shows.
    ids_ = Statement(conn, QStringLiteral("SELECT ID FROM %1").arg(store::QuoteIdentifier(mode)));
    row_ = Statement(conn, QStringLiteral("SELECT Headword, Tested, Correct, LastOK, LastTestedOn%1 "
                                          "FROM Headwords WHERE ID = ?")
                               .arg(hasStreak_ ? QStringLiteral(", Streak") : QString()));
    defs_ = Statement(conn, QStringLiteral("SELECT Definition FROM Definitions WHERE ID = ? ORDER BY DefID"));
}

// Gathers consecutive rows with the same ID into one entry. With rows (7, a), (7, b), (9, c), the
// first call returns entry 7 with a and b and leaves the row of 9 current; the second starts from
// that row. This relies on the query's ORDER BY keeping an ID's rows together.
bool EntryWalk::nextOfAll(ExportEntry& e)
{
    if (!pending_)
        return false;
    // Definition is the last column selected, so an optional Streak at 6 moves it to 7.
    const int def = hasStreak_ ? 7 : 6;
    e.id = all_.columnInt64(0);
    e.headword = all_.column(1).toString();
    e.tested = int(all_.columnInt64(2));
    e.correct = int(all_.columnInt64(3));
    e.lastOK = int(all_.columnInt64(4));
    e.lastTestedOn = all_.column(5).toString();
    e.streak = hasStreak_ ? all_.column(6) : QVariant();
    e.definitions = {all_.column(def).toString()};
    // The step is stored before the ID is compared, so at the end of the rows pending_ becomes
    // false and no column is read. When the ID differs, pending_ stays true for the next call.
    while ((pending_ = all_.step()) && all_.columnInt64(0) == e.id)
        e.definitions << all_.column(def).toString();
    return true;
}

bool EntryWalk::stepIds()
{
    // Counted, the mode may still list more when walked (it reads the clock,
    // or another program wrote): past the cap its walk stops.
    if (!ids_.step())
        return false;
    if (++walked_ > cap_)
        throw store::QueryOverRowCap(conn_, mode_, cap_);
    return true;
}

bool EntryWalk::next(ExportEntry& e)
{
    Q_ASSERT(!stored_);
    if (all_)
        return nextOfAll(e);
    while (stepIds()) {
        e.id = ids_.columnInt64(0);
        row_.bind(1, e.id);
        const bool found = row_.step();
        if (found) {
            e.headword = row_.column(0).toString();
            e.tested = int(row_.columnInt64(1));
            e.correct = int(row_.columnInt64(2));
            e.lastOK = int(row_.columnInt64(3));
            e.lastTestedOn = row_.column(4).toString();
            e.streak = hasStreak_ ? row_.column(5) : QVariant();
        }
        row_.reset();
        if (!found)
            continue;
        e.definitions.clear();
        defs_.bind(1, e.id);
        while (defs_.step())
            e.definitions << defs_.column(0).toString();
        defs_.reset();
        return true;
    }
    return false;
}

namespace {

void take(std::string& to, const store::Statement& st, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), column));
    to.assign(text ? text : "", size_t(sqlite3_column_bytes(st.get(), column)));
}

void takeDefinition(Utf8Entry& e, const store::Statement& st, int column)
{
    if (size_t(e.count) == e.definitions.size())
        e.definitions.emplace_back();
    take(e.definitions[size_t(e.count++)], st, column);
}

} // namespace

bool EntryWalk::nextOfAll(Utf8Entry& e)
{
    if (!pending_)
        return false;
    const int def = hasStreak_ ? 7 : 6;
    const qint64 id = all_.columnInt64(0);
    take(e.headword, all_, 1);
    take(e.tested, all_, 2);
    take(e.correct, all_, 3);
    take(e.lastOK, all_, 4);
    take(e.lastTestedOn, all_, 5);
    if (hasStreak_)
        take(e.streak, all_, 6);
    e.count = 0;
    takeDefinition(e, all_, def);
    while ((pending_ = all_.step()) && all_.columnInt64(0) == id)
        takeDefinition(e, all_, def);
    return true;
}

bool EntryWalk::next(Utf8Entry& e)
{
    if (stored_)
        return stored_->next(e);
    if (all_)
        return nextOfAll(e);
    while (stepIds()) {
        const qint64 id = ids_.columnInt64(0);
        row_.bind(1, id);
        const bool found = row_.step();
        if (found) {
            take(e.headword, row_, 0);
            take(e.tested, row_, 1);
            take(e.correct, row_, 2);
            take(e.lastOK, row_, 3);
            take(e.lastTestedOn, row_, 4);
            if (hasStreak_)
                take(e.streak, row_, 5);
        }
        row_.reset();
        if (!found)
            continue;
        e.count = 0;
        defs_.bind(1, id);
        while (defs_.step())
            takeDefinition(e, defs_, 0);
        defs_.reset();
        return true;
    }
    return false;
}

// At least one definition column is always named, even in an empty vocabulary. With streak true
// and 2 definitions the row ends LastTestedOn, Streak, Definition 1, Definition 2. GuessMapping
// recognises these names, so a change here must be matched there.
QStringList ExportColumns(bool streak, int definitions)
{
    QStringList c{QStringLiteral("Headword"), QStringLiteral("Tested"), QStringLiteral("Correct"),
                  QStringLiteral("LastOK"), QStringLiteral("LastTestedOn")};
    if (streak)
        c << QStringLiteral("Streak");
    for (int i = 1; i <= std::max(1, definitions); ++i)
        c << QStringLiteral("Definition %1").arg(i);
    return c;
}

namespace {

bool formulaStart(char c)
{
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

// Whether a field begins or ends with white space, as QString::trimmed()
// sees it, so the import would lose it.
bool spaceAtEnds(std::string_view s)
{
    if (s.empty())
        return false;
    auto ascii = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const auto first = static_cast<unsigned char>(s.front()), last = static_cast<unsigned char>(s.back());
    if (ascii(first) || ascii(last))
        return true;
    if (first < 0x80 && last < 0x80)
        return false;
    const QString text = QString::fromUtf8(s.data(), qsizetype(s.size()));
    return text.front().isSpace() || text.back().isSpace();
}

} // namespace

void AppendCsvField(QByteArray& out, std::string_view s, char sep, bool guard)
{
    bool formula = false;
    if (guard) {
        size_t i = 0;
        while (i < s.size() && s[i] == '\'')
            ++i;
        formula = i < s.size() && formulaStart(s[i]);
    }
    bool quote = formula || spaceAtEnds(s);
    for (size_t i = 0; i < s.size() && !quote; ++i) {
        const char c = s[i];
        quote = c == sep || c == '"' || c == '\n' || c == '\r';
    }
    if (!quote) {
        out.append(s.data(), qsizetype(s.size()));
        return;
    }
    out += '"';
    if (formula)
        out += '\'';
    size_t from = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '"')
            continue;
        out.append(s.data() + from, qsizetype(i + 1 - from));
        out += '"';
        from = i + 1;
    }
    out.append(s.data() + from, qsizetype(s.size() - from));
    out += '"';
}

QString CsvField(const QString& text, QChar separator, bool guard)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    AppendCsvField(out, std::string_view(utf8.constData(), size_t(utf8.size())), char(separator.toLatin1()), guard);
    return QString::fromUtf8(out);
}

namespace {

// The first character XML 1.0 cannot carry at all (a control character
// other than tab and the line ends), or 0.
char16_t uncarried(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            return c.unicode() ? c.unicode() : char16_t(0xFFFF);
    return 0;
}

// Tab and the line ends as character references: a reader hands them back as
// they were, where a raw CR would come back as LF and a raw tab or LF may be
// taken for the file's own layout.
void writeText(QXmlStreamWriter& xml, const QString& text)
{
    xml.writeStartElement(QStringLiteral("text"));
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c != '\t' && c != '\n' && c != '\r')
            continue;
        if (i > from)
            xml.writeCharacters(text.mid(from, i - from));
        xml.writeEntityReference(QStringLiteral("#%1").arg(int(c)));
        from = i + 1;
    }
    if (from < text.size())
        xml.writeCharacters(text.mid(from));
    xml.writeEndElement();
}

// One entry: the headword and the definitions, one a line, as two
// translations that any KVTML program reads, the grade it reads for tested
// entries, and the statistics exactly as this program keeps them in
// attributes of their own, which other programs pass over.
void writeKvtmlEntry(QXmlStreamWriter& xml, const ExportEntry& e, qint64 n, bool streak)
{
    xml.writeStartElement(QStringLiteral("entry"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(n));
    xml.writeAttribute(QStringLiteral("quillon-tested"), QString::number(e.tested));
    xml.writeAttribute(QStringLiteral("quillon-correct"), QString::number(e.correct));
    xml.writeAttribute(QStringLiteral("quillon-lastok"), QString::number(e.lastOK));
    xml.writeAttribute(QStringLiteral("quillon-lasttestedon"), e.lastTestedOn);
    if (streak)
        xml.writeAttribute(QStringLiteral("quillon-streak"), e.streak.toString());
    xml.writeStartElement(QStringLiteral("translation"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("0"));
    writeText(xml, e.headword);
    if (e.tested > 0) {
        // Asked from the definitions, answered with the headword.
        xml.writeStartElement(QStringLiteral("grade"));
        xml.writeAttribute(QStringLiteral("fromid"), QStringLiteral("1"));
        xml.writeTextElement(QStringLiteral("currentgrade"), e.lastOK == 1 ? QStringLiteral("1") : QStringLiteral("0"));
        xml.writeTextElement(QStringLiteral("count"), QString::number(e.tested));
        xml.writeTextElement(QStringLiteral("errorcount"), QString::number(std::max(0, e.tested - e.correct)));
        const QString date = e.lastTestedOn.size() == 10 ? e.lastTestedOn + QStringLiteral("T00:00:00")
                                                         : QString(e.lastTestedOn).replace(QLatin1Char(' '), QLatin1Char('T'));
        xml.writeTextElement(QStringLiteral("date"), date);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("translation"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("1"));
    writeText(xml, e.definitions.join(QLatin1Char('\n')));
    xml.writeEndElement();
    xml.writeEndElement();
}

} // namespace

qint64 Export(const store::ConnectionPtr& conn, const QString& mode, Format format, const QString& path,
              const QString& title, const Progress& progress, QString& error, bool guardFormulas,
              SheetRead read)
{
    EntryWalk walk(conn, mode, format == Format::Kvtml ? SheetRead::Join : read);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return -1;
    }
    qint64 n = 0;
    ExportEntry e;
    auto tick = [&] { return (n & 1023) != 0 || !progress || progress(n, walk.count()); };

    if (format == Format::Kvtml) {
        QXmlStreamWriter xml(&file);
        xml.setAutoFormatting(true);
        xml.setAutoFormattingIndent(2);
        xml.writeStartDocument();
        xml.writeDTD(QStringLiteral("<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">"));
        xml.writeStartElement(QStringLiteral("kvtml"));
        xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
        xml.writeStartElement(QStringLiteral("information"));
        // The first release wrote "Quillon" alone and joined the definitions
        // with "; "; a version after the name says they are one a line.
        xml.writeTextElement(QStringLiteral("generator"), QStringLiteral(QUILLON_NAME_VERSION));
        xml.writeTextElement(QStringLiteral("title"), title);
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("identifiers"));
        const QString names[] = {QStringLiteral("Headword"), QStringLiteral("Definitions")};
        for (int i = 0; i < 2; ++i) {
            xml.writeStartElement(QStringLiteral("identifier"));
            xml.writeAttribute(QStringLiteral("id"), QString::number(i));
            xml.writeTextElement(QStringLiteral("name"), names[i]);
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("entries"));
        while (walk.next(e)) {
            if (!tick())
                return -1;   // the save file is discarded unwritten
            char16_t bad = uncarried(e.headword);
            for (const QString& d : e.definitions)
                bad = bad ? bad : uncarried(d);
            if (bad) {
                QString shown = e.headword;
                for (QChar& c : shown)
                    if (c.unicode() < 0x20)
                        c = QChar(0xFFFD);
                error = QCoreApplication::translate("Export", "The entry \u201c%1\u201d holds the control character U+%2, which a KVTML file "
                                                                 "cannot hold. Change the entry, or export to CSV or TSV.")
                            .arg(shown)
                            .arg(QString::number(bad == 0xFFFF ? 0 : int(bad), 16).toUpper().rightJustified(4, QLatin1Char('0')));
                return -1;   // the save file is discarded unwritten
            }
            writeKvtmlEntry(xml, e, n++, walk.hasStreak());
        }
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndDocument();
    } else {
        const char sep = format == Format::Tsv ? '\t' : ',';
        const int defs = std::max(1, walk.maxDefinitions());
        const QStringList columns = ExportColumns(walk.hasStreak(), defs);
        // The file's UTF-8 goes out as it is, a megabyte at a time.
        QByteArray out;
        out.reserve(1 << 21);
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (i)
                out += sep;
            out += columns[i].toUtf8();
        }
        out += "\r\n";
        Utf8Entry e8;
        static const std::string none;
        while (walk.next(e8)) {
            if (!tick())
                return -1;
            // Headwords and definitions only: the statistics are the
            // program's own numbers and dates, never formulas.
            AppendCsvField(out, e8.headword, sep, guardFormulas);
            for (const std::string* stat : {&e8.tested, &e8.correct, &e8.lastOK, &e8.lastTestedOn}) {
                out += sep;
                AppendCsvField(out, *stat, sep, false);
            }
            if (walk.hasStreak()) {
                out += sep;
                AppendCsvField(out, e8.streak, sep, false);
            }
            for (int i = 0; i < defs; ++i) {
                out += sep;
                AppendCsvField(out, i < e8.count ? e8.definitions[size_t(i)] : none, sep, guardFormulas);
            }
            out += "\r\n";
            ++n;
            if (out.size() >= (1 << 20)) {
                file.write(out);
                out.clear();
            }
        }
        file.write(out);
    }
    if (!file.commit()) {
        error = file.errorString();
        return -1;
    }
    return n;
}

} // namespace transfer
