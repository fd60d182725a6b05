#pragma once
// Writing a vocabulary, or the entries of one test mode, to a file other
// programs read: CSV or TSV in UTF-8, or KVTML 2.0.

#include "store/Engine.h"
#include "transfer/Importer.h"
#include "transfer/SheetOrderWalk.h"

#include <string>
#include <string_view>
#include <vector>

namespace transfer {

// AnswerHistory: the file's answer history as CSV (transfer/HistoryExport.h),
// whatever the entries chosen.
enum class Format { Csv, Tsv, Kvtml, AnswerHistory };

// One entry as the exports list it.
struct ExportEntry {
    qint64 id = 0;
    QString headword;
    QStringList definitions;
    int tested = 0, correct = 0, lastOK = -1;
    QString lastTestedOn;
    QVariant streak;   // null where the file has no Streak
};

// One entry as the file holds its text, UTF-8, for the text exports, which
// need no other form: the statistics as SQLite writes numbers. Its buffers
// are kept from entry to entry.
struct Utf8Entry {
    std::string headword, tested, correct, lastOK, lastTestedOn, streak;
    std::vector<std::string> definitions;   // the first `count` are this entry's
    int count = 0;
};

// How the whole vocabulary is read: by SQLite's ordered join, or (for the
// UTF-8 entries of the text exports) from both tables in their stored order
// by a SheetOrderWalk, which gives the same entries in the same order at a
// fraction of the join's time. A file whose IDs it cannot hold in arrays is
// read by the join all the same.
enum class SheetRead { Join, Stored };

// The entries of the whole vocabulary in headword order (mode empty), or of
// one test mode in the mode's own order, one at a time.
class EntryWalk {
public:
    // `read` Stored serves next(Utf8Entry&) alone.
    EntryWalk(const store::ConnectionPtr& conn, const QString& mode, SheetRead read = SheetRead::Join);
    bool next(ExportEntry& entry);
    bool next(Utf8Entry& entry);
    bool hasStreak() const { return hasStreak_; }
    int maxDefinitions() const { return maxDefinitions_; }
    qint64 count() const { return count_; }   // entries in the walk

private:
    bool nextOfAll(ExportEntry& entry);
    bool nextOfAll(Utf8Entry& entry);
    bool stepIds();
    store::ConnectionPtr conn_;
    QString mode_;
    qint64 cap_ = 0;        // the mode's row cap
    qint64 walked_ = 0;
    store::Statement ids_, row_, defs_;
    // The whole vocabulary: one ordered pass over the definitions with their
    // headwords, the current row waiting for the next entry.
    store::Statement all_;
    std::unique_ptr<SheetOrderWalk> stored_;
    bool pending_ = false;
    bool hasStreak_ = false;
    int maxDefinitions_ = 0;
    qint64 count_ = 0;
};

// The columns of a CSV or TSV export; a re-import maps them by name.
QStringList ExportColumns(bool streak, int definitions);

// One field of a CSV or TSV line, in UTF-8, quoted as RFC 4180 has it when
// it needs quotes. With `guard`, a field a spreadsheet would take for a
// formula (=, +, -, @, tab or CR first, also after leading 's), as the
// spreadsheet-export guidance of OWASP has it, gets one more ' in front,
// inside its quotes; the import takes that one away again.
void AppendCsvField(QByteArray& out, std::string_view text, char separator, bool guard);
// The same for one text.
QString CsvField(const QString& text, QChar separator, bool guard = false);

// Writes the file (replacing it only once it is complete) and returns the
// number of entries written; false from the progress cancels, and the file is
// then left as it was. Throws EngineError; a file that cannot be written, or
// an entry KVTML cannot carry, gives its reason in `error`. `guardFormulas`
// guards the headwords and definitions of a CSV or TSV file; `read` is how a
// CSV or TSV file of the whole vocabulary is read (KVTML always joins).
qint64 Export(const store::ConnectionPtr& conn, const QString& mode, Format format, const QString& path,
              const QString& title, const Progress& progress, QString& error, bool guardFormulas = true,
              SheetRead read = SheetRead::Stored);

} // namespace transfer
