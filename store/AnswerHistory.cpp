/*
 * Stores answers in the vocabulary file and moves them when an entry's ID changes; each write
 * probes the connection for the table first, then steps one statement with bound values.
 */
#include "store/AnswerHistory.h"
#include "store/FileFacts.h"

namespace store {

QString AnsweredOnText(const QDateTime& when)
{
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString KeptTyped(const QString& typed)
{
    // end counts UTF-16 units while kept counts characters: a surrogate pair moves end by 2 but
    // kept by 1, so the result can hold more units than MaxTypedLength.
    qsizetype end = 0;
    for (int kept = 0; kept < FileFacts::MaxTypedLength && end < typed.size(); ++kept)
        end += (typed.at(end).isHighSurrogate() && end + 1 < typed.size() && typed.at(end + 1).isLowSurrogate()) ? 2 : 1;
    return typed.left(end);
}

void RecordAnswer(const ConnectionPtr& conn, qint64 entryId, const QString& mode, bool right,
                  const QString& typed, const QDateTime& when)
{
    if (!FileFacts::Probe(conn).answers)
        return;
    Statement st(conn, QStringLiteral(
        "INSERT INTO Answers (ID, AnsweredOn, Mode, Right, Typed) VALUES (?, ?, ?, ?, ?)"));
    st.bind(1, entryId);
    st.bind(2, AnsweredOnText(when));
    st.bind(3, mode);
    st.bind(4, right ? 1 : 0);
    st.bind(5, KeptTyped(typed));
    st.step();
}

void MoveAnswers(const ConnectionPtr& conn, qint64 fromId, qint64 toId)
{
    // With equal IDs the update would only rewrite rows unchanged.
    if (fromId == toId || !FileFacts::Probe(conn).answers)
        return;
    Statement st(conn, QStringLiteral("UPDATE Answers SET ID = ? WHERE ID = ?"));
    st.bind(1, toId);
    st.bind(2, fromId);
    st.step();
}

} // namespace store
