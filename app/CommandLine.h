#pragma once
// The command line `[/add | /test] [filename]`: the rule that reads it, kept
// apart from the main window so it can be checked case by case.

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

} // namespace CommandLine
