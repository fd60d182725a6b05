/*
 * Turns the process's arguments into the flags and file name the program starts with.
 * SplitArguments sets aside the arguments meant for Qt, and ConventionOf and FromArguments take a
 * list such as the one it leaves over. FromArguments joins that list into a single text, and Parse
 * reads such a text from left to right. The quoting in FromArguments exists for the rule in Parse,
 * so a change to one needs a look at the other. Nothing is remembered between calls.
 */
#include "app/CommandLine.h"

#include "Version.h"

#include <QFileInfo>

namespace CommandLine {

namespace {

// Only blanks count, as in the rule: a tab is part of a name.
QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

QString trimLeadingBlanks(const QString& s)
{
    qsizetype b = 0;
    while (b < s.size() && s[b] == QLatin1Char(' '))
        ++b;
    return s.mid(b);
}

// Tests a prefix in any letter case, so /ADD counts too; a text shorter than the flag never
// matches.
bool startsWithFlag(const QString& s, QLatin1StringView flag)
{
    return s.left(flag.size()).compare(flag, Qt::CaseInsensitive) == 0;
}

} // namespace

Parsed Parse(const QString& text)
{
    Parsed p;
    bool error = false;
    QString rest = trimBlanks(text);
    while (!rest.isEmpty()) {
        if (startsWithFlag(rest, QLatin1StringView("/add"))) {
            p.addFlag = true;
            rest = rest.mid(4);
        } else if (startsWithFlag(rest, QLatin1StringView("/test"))) {
            p.testFlag = true;
            rest = rest.mid(5);
        } else {
            // Flags are looked for only where a piece begins, so words/add stays one name.
            if (p.hasFileName) {
                error = true;
                break;
            }
            if (rest.startsWith(QLatin1Char('"'))) {
                const qsizetype close = rest.indexOf(QLatin1Char('"'), 1);
                if (close < 0) {
                    error = true;
                    break;
                }
                // For "my words.mdb" the closing quote is at 13, so the 12 characters between the
                // quotes are taken.
                p.fileName = rest.mid(1, close - 1);
                rest = rest.mid(close + 1);
            } else {
                const qsizetype blank = rest.indexOf(QLatin1Char(' '));
                if (blank < 0) {
                    p.fileName = rest;
                    rest.clear();
                } else {
                    p.fileName = rest.left(blank);
                    rest = rest.mid(blank + 1);
                }
            }
            p.hasFileName = true;
        }
        rest = trimLeadingBlanks(rest);
    }
    // A wrong line gives up everything read so far, so a caller never sees half a result. Only a
    // quoted name can be empty here.
    if ((p.addFlag && p.testFlag) || error || (p.hasFileName && p.fileName.isEmpty()))
        return Parsed{false, false, false, false, QString()};
    return p;
}

QString FromArguments(const QStringList& arguments)
{
    QStringList parts;
    for (const QString& a : arguments) {
        // The disk decides: /add stays a flag unless a file of that name exists.
        const bool flagLike = startsWithFlag(a, QLatin1StringView("/add"))
            || startsWithFlag(a, QLatin1StringView("/test"));
        // An empty argument ("" typed in the shell) stays an empty quoted name,
        // which the parser refuses, rather than vanishing.
        if (a.isEmpty() || a.contains(QLatin1Char(' ')) || (flagLike && QFileInfo(a).isFile()))
            parts << QLatin1Char('"') + a + QLatin1Char('"');
        else
            parts << a;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace CommandLine

namespace CommandLine {

namespace {

// Qt reads "--name" as "-name".
QString SingleDash(const QString& arg)
{
    return arg.startsWith(QLatin1String("--")) ? arg.mid(1) : arg;
}

} // namespace

Split SplitArguments(const QStringList& argv)
{
    Split s;
    if (argv.isEmpty())
        return s;
    s.qtIndexes << 0;
    for (int i = 1; i < argv.size(); ++i) {
        // The single-dash form serves only the comparison; the argument is passed on as typed,
        // because ConventionOf looks for both dashes.
        const QString opt = SingleDash(argv[i]);
        const bool desktopOption = opt == QLatin1String("-session") || opt == QLatin1String("-platform")
            || opt == QLatin1String("-display");
        // Without its value the option is only a word, which our rule reads.
        if (desktopOption && i + 1 < argv.size()) {
            // The value goes along with its option, or Parse would take it for a file name:
            // -platform xcb a.mdb gives indexes 0, 1, 2 and leaves a.mdb.
            s.qtIndexes << i << i + 1;
            ++i;
        } else {
            s.ours << argv[i];
        }
    }
    return s;
}

Convention ConventionOf(const QStringList& ours)
{
    if (ours.size() != 1 || QFileInfo::exists(ours.first()))
        return Convention::None;
    const QString& a = ours.first();
    if (a == QLatin1String("--help") || a == QLatin1String("-h"))
        return Convention::Help;
    if (a == QLatin1String("--version"))
        return Convention::Version;
    return Convention::None;
}

QString HelpText()
{
    // The usage line has no line end of its own, so the text added here starts with one.
    return UsageText() + QStringLiteral("\n"
        "  filename     open this vocabulary (put a name with spaces between double quotes)\n"
        "  /add         open an entry window for a new entry after start-up\n"
        "  /test        start a test of all entries after start-up\n"
        "  --help, -h   show this help and exit\n"
        "  --version    show the version and exit\n");
}

QString VersionText()
{
    return QStringLiteral(QUILLON_NAME_VERSION "\n");
}

} // namespace CommandLine
