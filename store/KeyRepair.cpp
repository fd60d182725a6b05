#include "store/KeyRepair.h"
#include "store/FileFacts.h"
#include "store/StoredLength.h"
#include "store/TextKey.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <sqlite3.h>
#include <vector>

namespace store {

namespace {

// The file's own triggers that mark keys written elsewhere; a file rebuilt
// from an earlier build gets the template's.
const QLatin1StringView kKeyTriggers[] = {
    FileFacts::Trigger::HeadwordsSortToDefinitions, FileFacts::Trigger::HeadwordsKeysOnInsert,
    FileFacts::Trigger::DefinitionsSortOnInsert, FileFacts::Trigger::HeadwordsKeysOnUpdate};

void createTemplateTrigger(const ConnectionPtr& conn, QLatin1StringView name)
{
    conn->exec(FileFacts::TemplateTriggerSql(name).toUtf8().constData());
}

// The program's writes are keyed at once by triggers of its own connection,
// which can call its functions. The file's triggers empty the keys of every
// changed headword; emptying them is what sets these off, so the order in
// which SQLite runs the two sets does not matter.
const char* const kConnectionTriggers =
    "CREATE TEMP TRIGGER IF NOT EXISTS HeadwordsKeysFill AFTER INSERT ON main.Headwords\n"
    "WHEN NEW.HeadwordKey IS NULL OR NEW.HeadwordSort IS NULL\n"
    "BEGIN\n"
    "    UPDATE Headwords SET HeadwordKey = quillon_fold(NEW.Headword),\n"
    "        HeadwordSort = quillon_sortkey(NEW.Headword) WHERE ID = NEW.ID;\n"
    "END;\n"
    "CREATE TEMP TRIGGER IF NOT EXISTS HeadwordsKeysRefill\n"
    "AFTER UPDATE OF HeadwordKey, HeadwordSort ON main.Headwords\n"
    "WHEN NEW.HeadwordKey IS NULL OR NEW.HeadwordSort IS NULL\n"
    "BEGIN\n"
    "    UPDATE Headwords SET HeadwordKey = quillon_fold(NEW.Headword),\n"
    "        HeadwordSort = quillon_sortkey(NEW.Headword) WHERE ID = NEW.ID;\n"
    "END;\n";

struct KeyColumns {
    bool present = false;     // both key columns are there
    bool generated = false;   // ... as generated columns (an earlier build)
};

KeyColumns keyColumns(const ConnectionPtr& conn)
{
    KeyColumns out;
    int found = 0;
    Statement st(conn, QStringLiteral(
        "SELECT name, hidden FROM pragma_table_xinfo('Headwords') "
        "WHERE name IN ('HeadwordKey', 'HeadwordSort')"));
    while (st.step()) {
        ++found;
        if (st.columnInt64(1) == 2 || st.columnInt64(1) == 3)
            out.generated = true;
    }
    out.present = found == 2;
    return out;
}

bool exists(const ConnectionPtr& conn, const QString& sql)
{
    Statement st(conn, sql);
    return st.step();
}

int stampedRule(const ConnectionPtr& conn)
{
    return FileFacts::ReadInfo(conn, FileFacts::InfoKey::KeyRule).toInt();
}

void stampRule(const ConnectionPtr& conn)
{
    FileFacts::WriteInfo(conn, FileFacts::InfoKey::KeyRule, kKeyRule);
}

bool needsRepair(const ConnectionPtr& conn)
{
    // Both are ranges of an index: cheap enough for every opening.
    return exists(conn, QStringLiteral("SELECT 1 FROM Headwords WHERE HeadwordSort IS NULL LIMIT 1"))
        || exists(conn, QStringLiteral(
               "SELECT 1 FROM Definitions AS d JOIN Headwords AS h ON h.ID = d.ID "
               "WHERE d.HeadwordSort IS NULL AND h.HeadwordSort IS NOT NULL LIMIT 1"));
}

// FileInfo's KeysChecked: the change counter the file had when the program
// last knew every key to match its headword (the commit of its last write).
// Another program's commit raises the counter past it.
qint64 checkedStamp(const ConnectionPtr& conn)
{
    const QVariant v = FileFacts::ReadInfo(conn, FileFacts::InfoKey::KeysChecked);
    return v.typeId() == QMetaType::LongLong ? v.toLongLong() : -1;
}

// Written in the transaction whose commit raises the counter to `counter`.
void stampChecked(sqlite3* db, qint64 counter)
{
    FileFacts::WriteInfoNumber(db, FileFacts::InfoKey::KeysChecked, counter);
}

// A few headwords picked at random: their keys must be the headword's. A
// tool that wrote keys and the stamp alike is caught now and then.
bool sampleMatches(const ConnectionPtr& conn)
{
    // Two statements: SQLite reads min() or max() alone from the end of the
    // index, both together by a scan of the table.
    Statement first(conn, QStringLiteral("SELECT min(ID) FROM Headwords"));
    Statement last(conn, QStringLiteral("SELECT max(ID) FROM Headwords"));
    if (!first.step() || first.column(0).isNull() || !last.step())
        return true;
    const qint64 low = first.columnInt64(0), high = last.columnInt64(0);
    Statement one(conn, QStringLiteral("SELECT Headword, HeadwordKey, HeadwordSort FROM Headwords "
                                       "WHERE ID >= ? ORDER BY ID LIMIT 1"));
    for (int i = 0; i < 32; ++i) {
        one.bind(1, low + qint64(QRandomGenerator::global()->bounded(quint64(high - low + 1))));
        if (one.step() && !one.column(2).isNull()) {
            const QString headword = one.column(0).toString();
            if (one.column(1).toString() != FoldKey(headword) || one.column(2).toString() != SortKey(headword))
                return false;
        }
        one.reset();
    }
    return true;
}

// Makes the keys of every headword (all) or of those with an empty key, and
// writes those that differ; the file's trigger copies a new sort key to the
// headword's definitions.
void rekey(const ConnectionPtr& conn, bool all)
{
    struct Row {
        qint64 id;
        QString key, sort;
    };
    std::vector<Row> changed;
    {
        Statement sel(conn, all ? QStringLiteral("SELECT ID, Headword, HeadwordKey, HeadwordSort FROM Headwords")
                                : QStringLiteral("SELECT ID, Headword, HeadwordKey, HeadwordSort FROM Headwords "
                                                 "WHERE HeadwordSort IS NULL OR HeadwordKey IS NULL"));
        while (sel.step()) {
            const QString headword = sel.column(1).toString();
            Row r{sel.columnInt64(0), FoldKey(headword), SortKey(headword)};
            if (sel.column(2).toString() != r.key || sel.column(3).toString() != r.sort
                || sel.column(3).isNull())
                changed.push_back(std::move(r));
        }
    }
    // Written after the scan: changing an indexed key under a running scan of
    // that index could visit a row twice.
    Statement upd(conn, QStringLiteral("UPDATE Headwords SET HeadwordKey = ?, HeadwordSort = ? WHERE ID = ?"));
    for (const Row& r : changed) {
        upd.bind(1, r.key);
        upd.bind(2, r.sort);
        upd.bind(3, r.id);
        upd.step();
        upd.reset();
    }
    // Definitions added by another tool while their headword's key was empty.
    conn->exec("UPDATE Definitions SET HeadwordSort = "
               "(SELECT h.HeadwordSort FROM Headwords AS h WHERE h.ID = Definitions.ID) "
               "WHERE HeadwordSort IS NULL");
}

QStringList column(const ConnectionPtr& conn, const QString& sql)
{
    QStringList out;
    Statement st(conn, sql);
    while (st.step())
        out << st.column(0).toString();
    return out;
}

// Rebuilds Headwords with plain key columns. SQLite cannot turn a generated
// column into a plain one in place, so the table is made anew under another
// name, filled, and renamed; views and triggers are set aside while the table
// is missing (renaming checks every one of them) and put back in their order,
// so the test modes keep theirs. Returns false, with nothing changed, when the
// table's definition is not one this program wrote.
bool rebuildHeadwords(const ConnectionPtr& conn)
{
    const QStringList tableSql = column(conn, QStringLiteral(
        "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'Headwords'"));
    if (tableSql.size() != 1)
        return false;
    QString ddl = tableSql.first();
    static const QRegularExpression generated(QStringLiteral(
        R"(\s+GENERATED\s+ALWAYS\s+AS\s*\(\s*quillon_(?:fold|sortkey)\s*\(\s*"?Headword"?\s*\)\s*\)(?:\s*(?:STORED|VIRTUAL))?)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression head(QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(?:"Headwords"|Headwords)\s*\()"),
                                         QRegularExpression::CaseInsensitiveOption);
    ddl.replace(generated, QString());
    if (!head.match(ddl).hasMatch() || ddl.contains(QLatin1String("GENERATED"), Qt::CaseInsensitive))
        return false;
    ddl.replace(head, QStringLiteral("CREATE TABLE HeadwordsRebuilt ("));

    const QStringList columns = column(conn, QStringLiteral("SELECT name FROM pragma_table_xinfo('Headwords')"));
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QuoteIdentifier(c);
    const QString list = quoted.join(QStringLiteral(", "));

    // Everything that names Headwords, in the order it was made.
    struct Object {
        QString type, name, sql;
    };
    std::vector<Object> kept;
    {
        Statement st(conn, QStringLiteral(
            "SELECT type, name, sql FROM sqlite_schema WHERE type IN ('view', 'trigger') "
            "OR (type = 'index' AND tbl_name = 'Headwords' AND sql IS NOT NULL) ORDER BY rowid"));
        while (st.step())
            kept.push_back({st.column(0).toString(), st.column(1).toString(), st.column(2).toString()});
    }
    const bool analysed = exists(conn, QStringLiteral(
        "SELECT 1 FROM sqlite_schema WHERE name = 'sqlite_stat1'"));
    qint64 sequence = -1;
    if (exists(conn, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = 'sqlite_sequence'"))) {
        Statement st(conn, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'Headwords'"));
        if (st.step())
            sequence = st.columnInt64(0);
    }

    for (const Object& o : kept)
        if (o.type != QLatin1String("index"))
            conn->exec(QStringLiteral("DROP %1 %2").arg(o.type.toUpper(), QuoteIdentifier(o.name)).toUtf8().constData());
    conn->exec(ddl.toUtf8().constData());
    conn->exec(QStringLiteral("INSERT INTO HeadwordsRebuilt (%1) SELECT %1 FROM Headwords").arg(list).toUtf8().constData());
    conn->exec("DROP TABLE Headwords");
    conn->exec("ALTER TABLE HeadwordsRebuilt RENAME TO Headwords");
    if (sequence >= 0) {
        Statement st(conn, QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = 'Headwords'"));
        st.bind(1, sequence);
        st.step();
    }
    for (const Object& o : kept) {
        bool replaced = false;
        for (QLatin1StringView name : kKeyTriggers)
            replaced = replaced || o.name == name;
        if (!replaced)
            conn->exec(o.sql.toUtf8().constData());
    }
    for (QLatin1StringView name : kKeyTriggers)
        createTemplateTrigger(conn, name);
    conn->exec("PRAGMA user_version = 2");
    if (analysed)
        conn->exec("ANALYZE Headwords");
    return true;
}

} // namespace

void SuspendKeyTriggers(const ConnectionPtr& conn)
{
    conn->exec("DROP TRIGGER IF EXISTS temp.HeadwordsKeysFill; DROP TRIGGER IF EXISTS temp.HeadwordsKeysRefill;"
               "DROP TRIGGER IF EXISTS main.HeadwordsKeysOnInsert");
}

void RestoreKeyTriggers(const ConnectionPtr& conn)
{
    createTemplateTrigger(conn, FileFacts::Trigger::HeadwordsKeysOnInsert);
    conn->exec(kConnectionTriggers);
}

void PrepareKeys(const ConnectionPtr& conn)
{
    if (sqlite3_db_readonly(conn->handle(), "main") == 1)
        return;
    KeyColumns keys = keyColumns(conn);
    if (!keys.present)
        return;
    const bool stale = stampedRule(conn) != kKeyRule;
    // Read before the transaction: its commit raises the counter by one.
    const qint64 counter = FileChangeCounter(conn->handle());
    // A key another program wrote with its headword left as it was is not
    // emptied by the file's triggers: every key is checked when anything but
    // this program has written the file since its last write.
    const bool all = stale || keys.generated || counter < 0 || checkedStamp(conn) != counter || !sampleMatches(conn);
    if (!all && !needsRepair(conn)) {
        conn->exec(kConnectionTriggers);
        conn->keyCheck = {conn->dataVersion(), true};
        return;
    }
    {
        Transaction tx(conn);
        conn->beforeWrite();
        if (keys.generated && !rebuildHeadwords(conn)) {
            // Not a table this program made: it keeps working as it is, with
            // keys the functions of this connection generate.
            tx.commit();
            return;
        }
        rekey(conn, all);
        stampRule(conn);
        if (counter >= 0)
            stampChecked(conn->handle(), counter + 1);
        tx.commit();
    }
    conn->exec(kConnectionTriggers);
    conn->keyCheck = {conn->dataVersion(), true};
}

void RepairForeignKeys(const ConnectionPtr& conn)
{
    if (conn->keyCheck.dataVersion < 0 || conn->isReadOnly())
        return;
    const qint64 version = conn->dataVersion();
    if (version == conn->keyCheck.dataVersion)
        return;
    // Another program committed: what it wrote is checked at the next
    // opening, and rows it added get their keys now.
    conn->keyCheck = {version, false};
    if (!needsRepair(conn))
        return;
    Transaction tx(conn);
    conn->beforeWrite();
    rekey(conn, false);
    tx.commit();
}

void StampCheckedKeys(Connection& conn)
{
    sqlite3* db = conn.handle();
    if (conn.keyCheck.dataVersion < 0 || sqlite3_db_readonly(db, "main") == 1 || !sqlite3_get_autocommit(db))
        return;
    // Another program's commit since the keys were last looked at: they are
    // checked again at the next opening, and the file's length still counted
    // here (a count of the rows as they are now is true whoever wrote them).
    bool keysTrusted = conn.keyCheck.trusted;
    try {
        keysTrusted = keysTrusted && conn.dataVersion() == conn.keyCheck.dataVersion;
    } catch (const EngineError&) {
        return;
    }
    // Unchanged since both were recorded: nothing to write, no lock taken.
    qint64 counter = FileChangeCounter(db);
    if (counter < 0)
        return;
    const bool keys = keysTrusted && FileFacts::ReadInfoNumber(db, FileFacts::InfoKey::KeysChecked) != counter;
    // A file from an earlier build, or one only read this session, gets
    // its length once too: without it every opening counts again.
    const bool length = FileFacts::ReadInfoNumber(db, FileFacts::InfoKey::DefinitionRowsAt) != counter;
    if (!keys && !length)
        return;
    // The length alone is not worth keeping the close waiting for another
    // program that holds the file: without it the next opening counts.
    if (!keys)
        sqlite3_busy_timeout(db, 100);
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    // Under the write lock nobody else commits: this transaction's commit
    // gives the file counter + 1.
    counter = FileChangeCounter(db);
    try {
        keysTrusted = keysTrusted && conn.dataVersion() == conn.keyCheck.dataVersion;
    } catch (const EngineError&) {
        counter = -1;
    }
    bool ok = counter >= 0;
    // Both stamps name the counter this commit gives; the keys' stamp is
    // written even when it was current, as the commit moves the file past it.
    if (ok && length)
        StampStoredRows(db, counter + 1);
    if (ok && keysTrusted)
        stampChecked(db, counter + 1);
    if (!ok || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace store
