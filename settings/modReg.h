#pragma once
#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

// Read-only access to the machine-wide values the installer records, chiefly
// ProgramDir (the program's share folder, ending with "/").
//
// A registry key path "Software\<dir>\...\<name>" below the machine root is
// the INI file "<dir>/.../<name>.ini" in the first folder of XDG_CONFIG_DIRS
// (default /etc/xdg) that holds it; the machine key of the program,
// "Software\Morvane Software\Quillon", is "Morvane Software/Quillon.ini". Its
// values are the keys of the INI's [General] section; value names match
// without regard to letter case. `cmake --install` and the build write it;
// the program only reads it.
//
// Only a plain string value counts, as only REG_SZ does in the registry:
// a value that QSettings reads as something other than a QString (an unquoted
// comma list, @ByteArray(...), @Variant(...), @Invalid()) is no string, and
// neither is a value whose text begins with "@Name(" - QSettings' notation for
// a typed value, which it passes through as text when it does not know the
// type. The expandable string of the registry is written that way,
// ProgramDir=@ExpandSz(...), and so counts as missing. (QSettings writes a
// plain text beginning with "@" with the "@" doubled and reads it back with one,
// so a plain text of the form "@Name(..." cannot be told from a typed value and
// does not count either; a directory path never looks like that.)
//
// A NUL reaches a value through the escapes \0 (or \x0) or QSettings'
// @String(...) form; everything from the first NUL on is dropped. Note that \0
// followed by an octal digit is one octal escape ("\0123" is "S").
namespace modReg {

// The one root key the program reads below.
enum class RootKey { LocalMachine };

// An opened key; closed by CloseRegKey or when it goes out of scope.
class RegKey {
public:
    RegKey();
    ~RegKey();
    RegKey(RegKey&&) noexcept;
    RegKey& operator=(RegKey&&) noexcept;
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;

    bool isOpen() const;
    // The INI file the key was found in; empty when not open.
    QString filePath() const;

private:
    friend bool OpenRegKey(RootKey, const QString&, RegKey&);
    friend bool QueryRegString(const RegKey&, const QString&, QString&);
    friend bool CloseRegKey(RegKey&);
    QString filePath_;
    std::unique_ptr<QSettings> settings_;
};

// "Software\Morvane Software\" followed by the program's title.
QString AppRegKeyPath();

// The folders searched for machine-wide files, most important first: the
// absolute entries of XDG_CONFIG_DIRS, or /etc/xdg when it has none; then the
// xdg folder of the program's own prefix (P/etc/xdg, /etc/xdg for /usr), which
// the desktop's list does not name for prefixes such as /usr/local or /opt/q.
QStringList SystemConfigDirs();

// The prefix a program is installed under: the folder above the executable's
// real folder when that folder is the prefix's bin folder; empty otherwise (a
// program run from a build or test folder). With no argument, the running
// program's own (its real path, whatever name or link started it).
QString InstallPrefixOf(const QString& executablePath);
QString InstallPrefix();

// The folder of the template and the help file, ending with "/": ProgramDir
// from the machine-wide file when it gives one; else the share folder under the
// program's own prefix when it holds the template, so a program that has lost
// its machine-wide file (a package unpacked elsewhere) still works wherever it
// is started from; else empty, leaving the bare names.
QString ProgramDir();

// The value `name` of the program's machine key as text, or `deflt` when the
// key, the value or its string form is missing.
QString GetAppRegValue(const QString& name, const QString& deflt);

// Opens an existing key (never creates one); any key previously held in `key`
// is closed first. False when the path is malformed or no file holds the key.
bool OpenRegKey(RootKey root, const QString& keyPath, RegKey& key);

// True only when the value exists and is a plain string; `value` is then set to
// its text up to the first NUL. `value` is left untouched otherwise.
bool QueryRegString(const RegKey& key, const QString& name, QString& value);

// True when `key` was open.
bool CloseRegKey(RegKey& key);

// The text before the first NUL character, or all of it when there is none.
QString TrimAtNul(const QString& text);

} // namespace modReg
