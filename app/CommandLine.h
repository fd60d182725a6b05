#pragma once
// The command line `[/add | /test] [filename]`: the rule that reads it, kept
// apart from the main window so it can be checked case by case.

#include <QList>
#include <QString>
#include <QStringList>

namespace CommandLine {

struct Parsed {
    bool ok = true;         // false: show the usage message and take nothing
    bool addFlag = false;
    bool testFlag = false;
    bool hasFileName = false;
    QString fileName;
};

inline QString UsageText() { return QStringLiteral("Usage: quillon [/add | /test] [filename]"); }

// Reads the text after the program's name. A flag needs no blank after it
// ("/addwords.mdb" is the add flag and words.mdb), a name with blanks stands
// between double quotes, and the name may come before, between or after the
// flags. Both flags, two names, a quote left open or an empty quoted name make
// the line wrong.
Parsed Parse(const QString& text);

// The command-line text rebuilt from the arguments the shell has already split
// (without the program's name): joined by blanks, an argument that contains a
// blank put between double quotes. An argument that names an existing file
// but begins like a flag (a path such as /testdata/french.mdb) is quoted too,
// since the text rule would otherwise read its first letters as the flag.
QString FromArguments(const QStringList& arguments);

// The program's arguments as the process received them (argv[0] first), shared
// between Qt and the rule above. Qt takes only the program name and the few
// options a desktop session passes to every program it starts (-session,
// -platform, -display, each with its value); every other argument, -style or
// -reverse included, belongs to our own rule: "quillon -style czech.mdb" is two
// file names to it (the usage message), never a widget style for Qt, and
// "-reverse" never mirrors the window.
struct Split {
    QList<int> qtIndexes;   // indexes into argv for Qt, 0 (the program) first
    QStringList ours;       // the rest, in order, without the program's name
};
Split SplitArguments(const QStringList& argv);

// The usual conventions of a command-line program, taken only when the whole
// command line is one of these exact words and no file of that name exists:
// anything else stays a file name, as the rule reads it.
enum class Convention { None, Help, Version };
Convention ConventionOf(const QStringList& ours);

// Printed for --help / -h: the usage line, then one line per form.
QString HelpText();
// Printed for --version: the program's name and version.
QString VersionText();

} // namespace CommandLine
