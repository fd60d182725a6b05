/*
 * Splits a view's SQL into tokens and reads from them how its rows are ordered, or cuts that order
 * off. Both public functions start from tokenize, find the first AS and then look only at tokens
 * outside parentheses, so that subqueries and function arguments do not pass for clauses of the
 * outer query. ParseViewShape gives up on what it cannot describe exactly; ViewQueryWithoutOrder
 * accepts more, since it copies the query's text instead of interpreting it.
 */
#include "store/ViewOrder.h"

namespace store {

namespace {

struct Token {
    enum Kind { Word, Quoted, String, Number, Punct } kind;
    QString text;   // a quoted identifier without its quotes
    // Both parentheses of a pair count as inside it: in a (b) the tokens have depths 0, 1, 1, 1.
    // Skipping depths other than 0 thus skips the whole group.
    int depth = 0;  // parentheses around it
    qsizetype at = 0;   // where it begins in the text
};

// SQLite too takes characters beyond ASCII as parts of a name.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() > 127; }

// Comments and spaces yield no token. A comment or quote left open gives nullopt, as everything
// after it would be misread.
std::optional<std::vector<Token>> tokenize(const QString& sql)
{
    std::vector<Token> out;
    int depth = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return std::nullopt;
            i = end + 2;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[') || c == QLatin1Char('\'')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            QString text;
            qsizetype j = i + 1;
            for (;; ++j) {
                if (j >= n)
                    return std::nullopt;
                if (sql[j] == close) {
                    // A doubled quote stands for one quote character: "a""b" gives the text a"b.
                    // Square brackets have no such escape, so the first ] closes them.
                    if (close != QLatin1Char(']') && j + 1 < n && sql[j + 1] == close) {
                        text += close;
                        ++j;
                        continue;
                    }
                    break;
                }
                text += sql[j];
            }
            out.push_back({c == QLatin1Char('\'') ? Token::String : Token::Quoted, text, depth, i});
            i = j + 1;
        } else if (c.isDigit()) {
            // Digits are tested before word characters, so 1.5 and 0x1F are each one number, while
            // t1 starts with a letter and stays a word.
            qsizetype j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('.')))
                ++j;
            out.push_back({Token::Number, sql.mid(i, j - i), depth, i});
            i = j;
        } else if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(sql[j]))
                ++j;
            out.push_back({Token::Word, sql.mid(i, j - i), depth, i});
            i = j;
        } else {
            if (c == QLatin1Char('('))
                ++depth;
            out.push_back({Token::Punct, QString(c), depth, i});
            if (c == QLatin1Char(')'))
                --depth;
            ++i;
        }
    }
    return out;
}

bool isKeyword(const Token& t, const char* word)
{
    // The kind is compared too, so a column written as "order" in quotes is a name and not the
    // keyword.
    return t.kind == Token::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isName(const Token& t) { return t.kind == Token::Word || t.kind == Token::Quoted; }

bool isPunct(const Token& t, char c) { return t.kind == Token::Punct && t.text == QLatin1Char(c); }

// Words that end a table's place in a FROM clause rather than name its alias.
bool endsTable(const Token& t)
{
    for (const char* w : {"WHERE", "JOIN", "LEFT", "RIGHT", "FULL", "INNER", "CROSS", "NATURAL", "OUTER", "ON",
                          "USING", "ORDER", "GROUP", "LIMIT", "WINDOW", "INDEXED", "NOT", "HAVING"})
        if (isKeyword(t, w))
            return true;
    return false;
}

} // namespace

std::optional<ViewShape> ParseViewShape(const QString& createViewSql)
{
    const auto tokens = tokenize(createViewSql);
    if (!tokens)
        return std::nullopt;
    const std::vector<Token>& t = *tokens;
    // CREATE [TEMP] VIEW [IF NOT EXISTS] name [(columns)] AS SELECT ...
    size_t i = 0;
    while (i < t.size() && !isKeyword(t[i], "AS"))
        ++i;
    // SELECT must follow at once, which turns away a view that begins with WITH.
    if (i + 1 >= t.size() || !isKeyword(t[i + 1], "SELECT"))
        return std::nullopt;
    i += 2;
    const size_t body = i;
    // 0 can mean "not found" because both words can only stand after the CREATE VIEW part.
    size_t from = 0, orderBy = 0;
    for (size_t k = body; k < t.size(); ++k) {
        if (t[k].depth != 0)
            continue;
        for (const char* w : {"DISTINCT", "GROUP", "LIMIT", "UNION", "INTERSECT", "EXCEPT", "WINDOW", "OVER", "VALUES"})
            if (isKeyword(t[k], w))
                return std::nullopt;
        // The first FROM is kept, but the last ORDER BY.
        if (isKeyword(t[k], "FROM") && !from)
            from = k;
        if (isKeyword(t[k], "ORDER") && k + 1 < t.size() && isKeyword(t[k + 1], "BY"))
            orderBy = k;
    }
    if (!from || !orderBy)
        return std::nullopt;

    ViewShape shape;
    // The FROM clause: table [AS] alias, joined by commas or JOIN ... ON ...
    bool expectTable = true;
    // expectTable is true at the start and after each comma or JOIN, and false once a table is
    // taken. That way the names in an ON condition, as in a JOIN b ON a.x = b.y, are not listed as
    // tables.
    for (size_t k = from + 1; k < orderBy; ++k) {
        const Token& tok = t[k];
        if (tok.depth != 0 || isPunct(tok, '(')) {
            if (expectTable)
                return std::nullopt;   // a subquery or a table-valued function
            continue;
        }
        if (isKeyword(tok, "WHERE"))
            break;
        if (isPunct(tok, ',') || isKeyword(tok, "JOIN")) {
            expectTable = true;
            continue;
        }
        if (!expectTable || !isName(tok) || endsTable(tok))
            continue;
        QString table = tok.text;
        size_t next = k + 1;
        // A prefix of main is dropped, so main.Words and Words give the same table name.
        if (next + 1 < orderBy && isPunct(t[next], '.') && isName(t[next + 1])) {
            if (tok.text.compare(QLatin1String("main"), Qt::CaseInsensitive) != 0)
                return std::nullopt;   // a table of another schema
            table = t[next + 1].text;
            next += 2;
        }
        QString alias = table;
        if (next < orderBy && isKeyword(t[next], "AS"))
            ++next;
        if (next < orderBy && t[next].depth == 0 && isName(t[next]) && !endsTable(t[next])) {
            alias = t[next].text;
            ++next;
        }
        // Words AS w is listed as (w, Words); without an alias the pair is (Words, Words), so a
        // qualifier in ORDER BY can be looked up either way.
        shape.tables.emplace_back(alias, table);
        expectTable = false;
        // The loop's own ++k then lands on the token after the alias, so a comma or JOIN there is
        // not missed.
        k = next - 1;
    }
    if (shape.tables.empty())
        return std::nullopt;

    // ORDER BY name [ASC|DESC], qualifier.name [ASC|DESC], ... to the end.
    size_t k = orderBy + 2;
    // Each round takes one term. ORDER BY w.Name DESC, Id gives Name with qualifier w, descending,
    // then Id with no qualifier, ascending. A position such as ORDER BY 1 fails the name test, and
    // an expression or COLLATE fails because neither a comma nor the end follows the name.
    for (;;) {
        if (k >= t.size() || !isName(t[k]))
            return std::nullopt;
        OrderColumn col;
        col.column = t[k].text;
        ++k;
        if (k + 1 < t.size() && isPunct(t[k], '.') && isName(t[k + 1])) {
            col.qualifier = col.column;
            col.column = t[k + 1].text;
            k += 2;
        }
        if (k < t.size() && (isKeyword(t[k], "ASC") || isKeyword(t[k], "DESC"))) {
            col.descending = isKeyword(t[k], "DESC");
            ++k;
        }
        shape.order.push_back(col);
        // One closing semicolon is allowed, and only as the very last token.
        if (k == t.size() || (k + 1 == t.size() && isPunct(t[k], ';')))
            break;
        if (!isPunct(t[k], ','))
            return std::nullopt;
        ++k;
    }
    return shape;
}

QString ViewQueryWithoutOrder(const QString& createViewSql)
{
    const auto tokens = tokenize(createViewSql);
    if (!tokens)
        return QString();
    const std::vector<Token>& t = *tokens;
    size_t i = 0;
    while (i < t.size() && !isKeyword(t[i], "AS"))
        ++i;
    if (i + 1 >= t.size())
        return QString();
    size_t orderBy = 0;
    for (size_t k = i + 1; k < t.size(); ++k) {
        if (t[k].depth != 0)
            continue;
        // With a LIMIT the order decides which rows are kept, so it cannot be dropped without
        // changing the result.
        if (isKeyword(t[k], "LIMIT"))
            return QString();
        if (isKeyword(t[k], "ORDER") && k + 1 < t.size() && isKeyword(t[k + 1], "BY"))
            orderBy = k;
    }
    if (!orderBy)
        return QString();
    // Whatever follows the ORDER BY must be its own terms, up to the end.
    for (size_t k = orderBy + 2; k < t.size(); ++k)
        if (t[k].depth == 0 && (isKeyword(t[k], "SELECT") || isKeyword(t[k], "UNION") || isKeyword(t[k], "FROM")))
            return QString();
    // The token positions index the original text, so the query is copied as written, quotes and
    // comments included: CREATE VIEW v AS SELECT a FROM t ORDER BY a gives SELECT a FROM t.
    const qsizetype from = t[i + 1].at;
    return createViewSql.mid(from, t[orderBy].at - from).trimmed();
}

} // namespace store
