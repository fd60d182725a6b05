#pragma once
// The large vocabulary the data sheet's tests open right after making it:
// more rows than the sheet reads before the rest of its keys come in the
// background, with the keys a fresh read lists to hold the sheet's against.

#include "store/Engine.h"
#include "store/FileFacts.h"
#include "testutil.h"

#include <QTemporaryDir>

#include <vector>

namespace largesheet {

inline constexpr int Entries = 20000;
inline constexpr long Rows = Entries + 10;

inline QString word(int n) { return QStringLiteral("slovo%1").arg(n, 5, 10, QLatin1Char('0')); }

// 20000 entries "slovo00001" ... in the sheet's order, one definition each
// but the last ten, which have two ("word", then "more"). With `editedView`,
// the file's own Vocabulary view lists the same rows in other words than the
// template's.
inline QString largeVocabulary(QTemporaryDir& dir, const QString& name = QStringLiteral("large.mdb"),
                               bool editedView = false)
{
    const QString path = testutil::makeVocabulary(dir, name, {});
    QString sql = QStringLiteral(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
        "INSERT INTO Headwords (ID, Headword) SELECT x, printf('slovo%05d', x) FROM n;"
        "INSERT INTO Definitions (ID, Definition) SELECT ID, 'word' FROM Headwords;"
        "INSERT INTO Definitions (ID, Definition) SELECT ID, 'more' FROM Headwords WHERE ID > %1 - 10;")
                      .arg(Entries);
    if (editedView) {
        QString view = store::FileFacts::TemplateObjectSql(QLatin1StringView("Vocabulary"));
        view.replace(QStringLiteral("ORDER BY"), QStringLiteral("-- the same order\nORDER BY"));
        sql += QStringLiteral("DROP VIEW Vocabulary; ") + view;
    }
    testutil::execSql(path, sql);
    return path;
}

// Every key of the sheet's source as a recordset of its own lists them, read
// to the end on a connection of its own.
inline std::vector<qint64> freshKeys(const QString& path)
{
    auto conn = store::Connection::open(path, /*readOnly=*/true);
    store::Recordset rs(conn, QStringLiteral("Vocabulary"));
    rs.fetchAll();
    std::vector<qint64> keys;
    for (long p = 0; p < rs.RecordCount(); ++p)
        keys.push_back(rs.keyAt(p).front());
    return keys;
}

inline std::vector<qint64> sheetKeys(store::Recordset* rs)
{
    std::vector<qint64> keys;
    for (long p = 0; p < rs->RecordCount(); ++p)
        keys.push_back(rs->keyAt(p).front());
    return keys;
}

} // namespace largesheet
