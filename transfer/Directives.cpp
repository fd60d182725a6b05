/*
 * Reads the "#key:value" lines that can head a flash-card export, and turns HTML fields into plain
 * text. ReadDirectives collects settings until IsDirective refuses a line; DelimitedReader skips
 * leading rows by the same test, so a change to it affects both. The two HTML functions work on
 * one field at a time, and nothing here keeps state between calls.
 */
#include "transfer/Directives.h"

#include <QTextDocumentFragment>

namespace transfer {

// Needs at least one letter or space between # and the colon: "#tags column:3" passes, "#1: x" and
// "#:" do not.
bool IsDirective(const QString& line)
{
    if (!line.startsWith(QLatin1Char('#')))
        return false;
    qsizetype i = 1;
    while (i < line.size() && (line[i].isLetter() || line[i] == QLatin1Char(' ')))
        ++i;
    return i > 1 && i < line.size() && line[i] == QLatin1Char(':');
}

Directives ReadDirectives(const QString& head, QChar fallback)
{
    Directives d;
    QString columns;
    qsizetype from = 0;
    while (from < head.size()) {
        qsizetype end = head.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = head.size();
        QString line = head.mid(from, end - from);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (!IsDirective(line))
            break;
        ++d.lines;
        from = end + 1;
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        const QString key = line.mid(1, colon - 1).trimmed().toLower();
        // Left untrimmed, or a separator given as a bare tab or space would vanish; the named ones
        // are matched by the trimmed word.
        const QString value = line.mid(colon + 1);
        const QString word = value.trimmed().toLower();
        if (key == QLatin1String("separator")) {
            if (word == QLatin1String("tab"))
                d.separator = QLatin1Char('\t');
            else if (word == QLatin1String("comma"))
                d.separator = QLatin1Char(',');
            else if (word == QLatin1String("semicolon"))
                d.separator = QLatin1Char(';');
            else if (word == QLatin1String("pipe"))
                d.separator = QLatin1Char('|');
            else if (value.size() == 1)
                d.separator = value[0];
        } else if (key == QLatin1String("html")) {
            d.html = word == QLatin1String("true");
        } else if (key == QLatin1String("columns")) {
            columns = value;
        } else if (key.endsWith(QLatin1String(" column"))) {
            bool ok = false;
            const int n = word.toInt(&ok);
            // Columns count from 1 in the file and from 0 here, so "#tags column:3" adds 2. Zero,
            // negative and non-numeric values are ignored.
            if (ok && n >= 1)
                d.bookkeeping << n - 1;
        }
    }
    // Split only now, because the separator line may come after the columns line.
    if (!columns.isEmpty()) {
        const QChar sep = d.separator.isNull() ? fallback : d.separator;
        for (const QString& name : columns.split(sep))
            d.columns << name.trimmed();
    }
    return d;
}

// "<b>x</b>", "&amp;" and "&#39;" count as HTML; "a < b" and "AT&T" do not.
bool LooksLikeHtml(const QString& field)
{
    for (qsizetype i = 0; i + 1 < field.size(); ++i) {
        const QChar c = field[i], next = field[i + 1];
        if (c == QLatin1Char('<') && (next.isLetter() || next == QLatin1Char('/'))
            && field.indexOf(QLatin1Char('>'), i + 2) > 0)
            return true;
        if (c == QLatin1Char('&')) {
            qsizetype j = i + 1;
            if (next == QLatin1Char('#'))
                ++j;
            const qsizetype start = j;
            while (j < field.size() && field[j].isLetterOrNumber() && field[j].unicode() < 0x80)
                ++j;
            if (j > start && j < field.size() && field[j] == QLatin1Char(';'))
                return true;
        }
    }
    return false;
}

QString HtmlToText(const QString& field)
{
    // Plain text must skip the HTML parser, which would fold its line breaks and runs of spaces.
    if (!field.contains(QLatin1Char('<')) && !field.contains(QLatin1Char('&')))
        return field;
    QString text = QTextDocumentFragment::fromHtml(field).toPlainText();
    for (QChar& c : text) {
        if (c == QChar::Nbsp)
            c = QLatin1Char(' ');
        else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char('\n');
    }
    return text;
}

} // namespace transfer
