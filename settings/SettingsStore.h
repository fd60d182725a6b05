#pragma once
#include <QList>
#include <QString>
#include <QtGlobal>

#include <utility>

// The per-user settings store: named text values by application, section and
// key, kept in $XDG_CONFIG_HOME/<application>/<application>.ini (XDG_CONFIG_HOME
// defaulting to ~/.config), one INI section per settings section.
//
// - Key and section names match without regard to letter case: "StartUpForm"
//   written and "StartupForm" read are one setting, and a write replaces the
//   stored key whatever its spelling, so the file never holds two spellings.
// - Values are plain text and come back exactly as written, commas, quotes,
//   a leading "@", blanks at either end and line breaks included. A key written
//   with the empty text reads as the empty text; an absent key reads as the
//   caller's default. A value that is not text (a hand-edited comma list, an
//   @ByteArray(...) or @Variant(...) value) reads as absent.
// - Reading never creates the file. Writing rewrites the file atomically, and
//   SaveSettings writes several values in one such rewrite, so a crash in the
//   middle of an exit leaves the old settings or the new, never a mix.
//   Nothing here ever reports a problem: an unreadable store reads as empty,
//   a failed write is dropped.
// - Names containing "/" or "\" are not valid key or section names; such a
//   key reads as absent and is never written.

// The application and section every caller of the short forms uses.
inline constexpr char SettingsAppName[] = "Quillon";
inline constexpr char SettingsSectionName[] = "Settings";

// The file that holds the store of `app` (whether or not it exists yet).
QString SettingsFilePath(const QString& app = QString::fromLatin1(SettingsAppName));

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& deflt);
void SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value);

// Key and value pairs, written in their order as SaveSetting would write each,
// but all in one commit of the file. A pair with an invalid key is skipped.
using SettingValues = QList<std::pair<QString, QString>>;
void SaveSettings(const QString& app, const QString& section, const SettingValues& values);

// Application "Quillon", section "Settings".
QString GetSetting(const QString& key, const QString& deflt);
void SaveSetting(const QString& key, const QString& value);
void SaveSettings(const SettingValues& values);

// ---- Numbers and yes/no values read from settings texts ----

// The decimal number at the start of `text`: blanks before it are skipped,
// then an optional sign, digits with an optional fraction ("12", "-3", "2.5",
// ".5") and an optional exponent ("1e3"). Whatever follows is ignored ("5x" is
// 5); a text that does not begin with a number is 0 ("abc", "", "-", "0x10").
// Only ASCII digits count. The result is always finite: a number too large for
// a double gives the largest double of its sign, one too small gives 0.
double ValPrefix(const QString& text);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4), then clamps to the 16-bit signed range: a hand-edited 70000 is
// 32767 and -70000 is -32768.
qint16 ToInt16(double value);

// Same rounding, clamped to the 32-bit signed range.
qint32 ToInt32(double value);

// A mode or bit set: the setting's number (or the default's, when the key is
// absent) rounded to 16 bits as ToInt16 does.
qint16 ReadInt16Setting(const QString& key, const QString& deflt);

// A size or other number kept as read (ValPrefix of the setting or default).
double ReadNumberSetting(const QString& key, const QString& deflt);

// Only the exact text "Yes" (letter case counts) is yes.
bool IsYes(const QString& text);
QString YesNo(bool yes);
bool ReadYesSetting(const QString& key, const QString& deflt);
