/*
 * Turns one typed comparison into a piece of SQL whose values are bound apart from it.
 * ParseCriterion walks the text once with a single index, taking field, operator and value in
 * turn, and either reaches the end or throws. BuildCondition then replaces the field by the
 * source's own spelling and picks the column or function through which a text is compared. The two
 * share just the Criterion, so a field name is first checked against a source in the second step.
 */
#include "store/Criteria.h"
#include "store/Engine.h"
#include "store/TextKey.h"

namespace store {

namespace {

[[noreturn]] void syntaxError(const QString& text)
{
    throw EngineError(errSyntax, QStringLiteral("Syntax error in criteria expression '%1'.").arg(text));
}

// May leave i at the end of the text, so callers test it against size() before reading a
// character.
void skipBlanks(const QString& s, qsizetype& i)
{
    while (i < s.size() && s[i].isSpace())
        ++i;
}

} // namespace

Criterion ParseCriterion(const QString& text)
{
    Criterion c;
    qsizetype i = 0;
    skipBlanks(text, i);
    // Field: a name, or a name in brackets.
    if (i < text.size() && text[i] == QLatin1Char('[')) {
        // A bracketed name is taken as it stands, blanks included, up to the first closing
        // bracket.
        const qsizetype end = text.indexOf(QLatin1Char(']'), i + 1);
        if (end < 0)
            syntaxError(text);
        c.field = text.mid(i + 1, end - i - 1);
        i = end + 1;
    } else {
        const qsizetype start = i;
        while (i < text.size() && (text[i].isLetterOrNumber() || text[i] == QLatin1Char('_')))
            ++i;
        c.field = text.mid(start, i - start);
    }
    // Reached by "[]" and by a text that starts with an operator.
    if (c.field.isEmpty())
        syntaxError(text);

    skipBlanks(text, i);
    // mid() past the end gives a shorter text, so a comparison near the end fails without reading
    // too far.
    auto rest = [&](int n) { return text.mid(i, n); };
    // The character after LIKE must not continue a word: "LIKELY" is no operator and ends in
    // syntaxError.
    if (rest(4).compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0
        && (i + 4 >= text.size() || !text[i + 4].isLetterOrNumber())) {
        c.op = Criterion::Like;
        i += 4;
    } else if (rest(2) == QLatin1String(">=")) {
        c.op = Criterion::Ge; i += 2;
    } else if (rest(2) == QLatin1String("<=")) {
        c.op = Criterion::Le; i += 2;
    } else if (rest(2) == QLatin1String("<>")) {
        c.op = Criterion::Ne; i += 2;
    } else if (rest(1) == QLatin1String("=")) {
        // One-character operators come after the longer ones; otherwise ">= 5" would match ">" and
        // leave "= 5" as the value.
        c.op = Criterion::Eq; i += 1;
    } else if (rest(1) == QLatin1String("<")) {
        c.op = Criterion::Lt; i += 1;
    } else if (rest(1) == QLatin1String(">")) {
        c.op = Criterion::Gt; i += 1;
    } else {
        syntaxError(text);
    }

    skipBlanks(text, i);
    if (i >= text.size())
        syntaxError(text);
    if (text[i] == QLatin1Char('"')) {
        QString value;
        ++i;
        bool closed = false;
        while (i < text.size()) {
            if (text[i] == QLatin1Char('"')) {
                // A doubled quote stands for one and does not close the text: "a""b" gives a"b.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    value.append(QLatin1Char('"'));
                    i += 2;
                    continue;
                }
                closed = true;
                ++i;
                break;
            }
            value.append(text[i]);
            ++i;
        }
        if (!closed)
            syntaxError(text);
        c.value = value;
    } else {
        const qsizetype start = i;
        if (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))
            ++i;
        while (i < text.size() && (text[i].isDigit() || text[i] == QLatin1Char('.')))
            ++i;
        const QString number = text.mid(start, i - start);
        bool ok = false;
        // Whole numbers are tried first, so 5 stays an integer. 5.5, or a number too large for 64
        // bits, becomes a double.
        const qlonglong whole = number.toLongLong(&ok);
        if (ok) {
            c.value = whole;
        } else {
            const double real = number.toDouble(&ok);
            if (!ok)
                syntaxError(text);
            c.value = real;
        }
    }
    skipBlanks(text, i);
    // Anything left over is refused, as the x in "ID = 5 x".
    if (i != text.size())
        syntaxError(text);
    // BuildCondition handles LIKE in its text branch alone.
    if (c.op == Criterion::Like && c.value.typeId() != QMetaType::QString)
        syntaxError(text);
    return c;
}

namespace {

const char* opSql(Criterion::Op op)
{
    switch (op) {
    case Criterion::Eq: return " = ?";
    case Criterion::Ne: return " <> ?";
    case Criterion::Lt: return " < ?";
    case Criterion::Le: return " <= ?";
    case Criterion::Gt: return " > ?";
    case Criterion::Ge: return " >= ?";
    case Criterion::Like: break;
    }
    // Reached for Like, whose SQL BuildCondition writes itself.
    return " = ?";
}

// The LIKE pattern of a criterion in SQLite's terms, with `\` as escape.
QString likePattern(const QString& folded)
{
    QString out;
    for (QChar ch : folded) {
        // Wildcards are translated and SQLite's own are escaped: 50%* becomes 50\%%, and a_b?
        // becomes a\_b_.
        switch (ch.unicode()) {
        case '*': out += QLatin1Char('%'); break;
        case '?': out += QLatin1Char('_'); break;
        case '%': case '_': case '\\':
            out += QLatin1Char('\\');
            out += ch;
            break;
        default: out += ch;
        }
    }
    return out;
}

} // namespace

SqlCondition BuildCondition(const Criterion& c, const QStringList& fields)
{
    QString field;
    for (const QString& f : fields) {
        if (f.compare(c.field, Qt::CaseInsensitive) == 0) {
            // The SQL gets the source's spelling, never the typed one.
            field = f;
            break;
        }
    }
    if (field.isEmpty())
        throw EngineError(errUnknownField,
                          QStringLiteral("Unknown field name '%1'.").arg(c.field));
    auto has = [&](const QString& name) {
        for (const QString& f : fields)
            if (f.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };

    SqlCondition out;
    const QString col = QuoteIdentifier(field);
    const bool text = c.value.typeId() == QMetaType::QString;
    if (!text) {
        out.sql = col + QLatin1String(opSql(c.op));
        out.binds.push_back(c.value);
        return out;
    }

    const QString value = c.value.toString();
    const QString sortCol = field + QLatin1String("Sort");
    const QString keyCol = field + QLatin1String("Key");
    if (c.op == Criterion::Like) {
        const QString folded = FoldKey(value);
        const QString keyExpr = has(keyCol) ? QuoteIdentifier(keyCol)
                                            : QStringLiteral("quillon_fold(%1)").arg(col);
        out.sql = keyExpr + QLatin1String(" LIKE ? ESCAPE '\\'");
        out.binds.push_back(likePattern(folded));
        // A literal beginning narrows the search to one range of the sort
        // index, so finding a prefix does not scan the whole vocabulary.
        qsizetype wild = 0;
        // For "ab*" wild is 2 and the range starts at the base of "ab"; for "*ab" it is 0 and no
        // range is added.
        while (wild < folded.size() && folded[wild] != QLatin1Char('*')
               && folded[wild] != QLatin1Char('?'))
            ++wild;
        if (wild > 0 && has(sortCol)) {
            const QString base = SortBase(folded.left(wild));
            out.sql = QStringLiteral("%1 >= ? AND %1 < ? AND ").arg(QuoteIdentifier(sortCol)) + out.sql;
            // The range's placeholders precede the pattern's, so its two values go in front.
            out.binds.insert(out.binds.begin(), {base, SortPrefixEnd(base)});
        }
        return out;
    }
    if (has(sortCol)) {
        out.sql = QuoteIdentifier(sortCol) + QLatin1String(opSql(c.op));
        out.binds.push_back(SortKey(value));
    } else {
        out.sql = QStringLiteral("quillon_fold(%1)").arg(col) + QLatin1String(opSql(c.op));
        out.binds.push_back(FoldKey(value));
    }
    return out;
}

} // namespace store
