#pragma once
// The lines a flash-card program's notes export begins with
// ("#separator:tab", "#html:true", "#columns:Front<tab>Back", "#deck column:3"):
// how its rows are separated, whether its fields are HTML, and what its
// columns are. Plain functions, so the rules are tested without a file.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace transfer {

struct Directives {
    int lines = 0;             // directive lines at the start of the file
    QChar separator;           // null where the file does not say
    std::optional<bool> html;  // unset where the file does not say
    QStringList columns;       // the names #columns gives, split at the separator
    // Columns (from 0) that hold the program's own bookkeeping, not words:
    // #guid, #notetype, #deck and #tags column:N.
    QList<int> bookkeeping;
};

// Whether a line is one of those directives: '#', a name of letters and
// spaces, ':'.
bool IsDirective(const QString& line);

// The directives at the start of `head` (the first bytes of the file,
// decoded); `fallback` splits #columns when the file names no separator.
Directives ReadDirectives(const QString& head, QChar fallback);

// Whether a field holds HTML: a tag (<b>, </div>, <br/>) or an entity
// (&amp;, &nbsp;, &#233;). "a < b" and "R&D" do not.
bool LooksLikeHtml(const QString& field);

// The text of an HTML field, read by Qt's own HTML parser: tags removed,
// entities decoded, a no-break space a space, <br> and the end of a block a
// line break. A field without < or & is returned as it is, unparsed.
QString HtmlToText(const QString& field);

} // namespace transfer
