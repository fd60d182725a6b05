// Builds a vocabulary file: the schema script, then optionally a list of
// entries, one a line: headword, a tab, definitions separated by " | ", and
// optionally a tab and Tested,Correct,LastOK,LastTestedOn.
#include "store/Engine.h"
#include "store/KeyRepair.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <sqlite3.h>

int main(int argc, char** argv)
{
    // QCoreApplication supplies the arguments as QStrings. The program's own name is args[0], so
    // the two required paths make three, and a fourth is the entries file.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: mkvocab SCHEMA.sql OUT.mdb [ENTRIES.txt]\n");
        return 2;
    }
    try {
        QFile schema(args[1]);
        if (!schema.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "mkvocab: cannot read %s\n", qPrintable(args[1]));
            return 1;
        }
        auto conn = store::Connection::create(args[2]);
        conn->exec(schema.readAll().constData());
        store::PrepareKeys(conn);   // the entries below are keyed as they are stored
        if (args.size() > 3) {
            QFile entries(args[3]);
            if (!entries.open(QIODevice::ReadOnly | QIODevice::Text)) {
                std::fprintf(stderr, "mkvocab: cannot read %s\n", qPrintable(args[3]));
                return 1;
            }
            // One transaction spans the whole list. The returns for a malformed line leave before
            // the commit, so no entry from a list that fails part way is kept.
            store::Transaction tx(conn);
            store::Statement head(conn, QStringLiteral("INSERT INTO Headwords (Headword) VALUES (?)"));
            store::Statement def(conn, QStringLiteral("INSERT INTO Definitions (ID, Definition) VALUES (?, ?)"));
            store::Statement stats(conn, QStringLiteral(
                "UPDATE Headwords SET Tested = ?, Correct = ?, LastOK = ?, LastTestedOn = ? WHERE ID = ?"));
            QTextStream in(&entries);
            while (!in.atEnd()) {
                const QString line = in.readLine();
                if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                    continue;
                // For example, "cat", a tab, "animal | pet", a tab and "5,3,1,2024-01-05" give
                // three parts: two definitions, Tested 5, Correct 3, LastOK 1 and the date. A
                // trailing tab after the definitions makes an empty third part, which then fails
                // the test for four values.
                const QStringList parts = line.split(QLatin1Char('\t'));
                if (parts.size() != 2 && parts.size() != 3) {
                    std::fprintf(stderr, "mkvocab: bad line: %s\n", qPrintable(line));
                    return 1;
                }
                head.bind(1, parts[0]);
                head.step();
                head.reset();
                // This must be read before the definitions go in, since each later insert on the
                // connection can change it. The statistics and definitions are tied to the
                // headword by this value.
                const qlonglong id = sqlite3_last_insert_rowid(conn->handle());
                if (parts.size() == 3) {
                    const QStringList st = parts[2].split(QLatin1Char(','));
                    if (st.size() != 4) {
                        std::fprintf(stderr, "mkvocab: bad statistics: %s\n", qPrintable(line));
                        return 1;
                    }
                    stats.bind(1, st[0].toInt());
                    stats.bind(2, st[1].toInt());
                    stats.bind(3, st[2].toInt());
                    stats.bind(4, st[3]);
                    stats.bind(5, id);
                    stats.step();
                    stats.reset();
                }
                for (const QString& d : parts[1].split(QStringLiteral(" | "))) {
                    def.bind(1, id);
                    def.bind(2, d.trimmed());
                    def.step();
                    def.reset();
                }
            }
            tx.commit();
        }
        // SQLite refuses VACUUM inside a transaction, so this comes after the commit.
        conn->exec("VACUUM");
    } catch (const store::EngineError& e) {
        // conn is local to the try block, so unwinding has already released it and its statements
        // when the unfinished output is removed.
        std::fprintf(stderr, "mkvocab: error %d: %s\n", e.number, qPrintable(e.description));
        QFile::remove(args[2]);
        return 1;
    }
    return 0;
}
