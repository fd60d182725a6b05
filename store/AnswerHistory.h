#pragma once
// The answer history a vocabulary keeps in its table Answers (res/vocab.sql):
// one row for every answer that changed an entry's statistics. Files made
// before the history have no such table (FileFacts::Probe tells) and keep
// working without one; these functions then write nothing.

#include "store/Engine.h"

#include <QDateTime>

namespace store {

// AnsweredOn as the file keeps it: local time, "YYYY-MM-DD HH:MM:SS".
QString AnsweredOnText(const QDateTime& when);

// The first FileFacts::MaxTypedLength characters of `typed`, never half a character.
QString KeptTyped(const QString& typed);

// Writes the history row of one answer, inside the caller's transaction that
// writes the entry's statistics; nothing in a file without the table.
void RecordAnswer(const ConnectionPtr& conn, qint64 entryId, const QString& mode, bool right,
                  const QString& typed, const QDateTime& when = QDateTime::currentDateTime());

// Gives an entry's answers to the entry that replaces it (an edited entry is
// stored anew under a new ID). The caller runs it in the transaction that
// deletes the old entry, before the delete, whose cascade would take them.
void MoveAnswers(const ConnectionPtr& conn, qint64 fromId, qint64 toId);

} // namespace store
