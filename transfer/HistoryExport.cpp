/*
 * Counts the answers for the progress, then streams them, joined to their headwords, through one
 * row-writing lambda into a QSaveFile that the final commit puts in place.
 */
#include "transfer/HistoryExport.h"
#include "transfer/Exporter.h"

#include <QSaveFile>

namespace transfer {

QStringList AnswerHistoryColumns()
{
    // The order must match the SELECT in ExportAnswerHistory, whose values are written by
    // position.
    return {QStringLiteral("Headword"), QStringLiteral("AnsweredOn"), QStringLiteral("Mode"),
            QStringLiteral("Right"), QStringLiteral("Typed")};
}

qint64 ExportAnswerHistory(const store::ConnectionPtr& conn, const QString& path, const Progress& progress,
                           QString& error, bool guard)
{
    // Serves the progress alone: it also counts answers the join below drops, so n may end below
    // it.
    qint64 total = 0;
    {
        store::Statement count(conn, QStringLiteral("SELECT count(*) FROM Answers"));
        if (count.step())
            total = count.columnInt64(0);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return -1;
    }
    const QChar sep = QLatin1Char(',');
    QString line;
    auto put = [&](const QStringList& fields) {
        line.clear();
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i)
                line += sep;
            line += CsvField(fields[i], sep, guard);
        }
        line += QLatin1String("\r\n");
        file.write(line.toUtf8());
    };
    put(AnswerHistoryColumns());
    // An answer whose entry another program deleted without the file's
    // cascade names no headword: it is left out, as the entry is.
    store::Statement st(conn, QStringLiteral(
        "SELECT h.Headword, a.AnsweredOn, a.Mode, a.Right, a.Typed FROM Answers AS a "
        "JOIN Headwords AS h ON h.ID = a.ID ORDER BY a.AnswerID"));
    qint64 n = 0;
    while (st.step()) {
        // Asked at n = 0, 1024, 2048 and so on; a cancel leaves error untouched, unlike a failed
        // open or commit.
        if ((n & 1023) == 0 && progress && !progress(n, total))
            return -1;   // the save file is discarded unwritten
        put({st.column(0).toString(), st.column(1).toString(), st.column(2).toString(), st.column(3).toString(),
             st.column(4).toString()});
        ++n;
    }
    // QSaveFile remembers a failed write and refuses the commit, so a full disk met in put is
    // reported here.
    if (!file.commit()) {
        error = file.errorString();
        return -1;
    }
    return n;
}

} // namespace transfer
