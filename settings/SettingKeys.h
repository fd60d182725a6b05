#pragma once
#include <QString>

// The keys of section "Settings" and the defaults their readers pass. Keys
// match without regard to letter case: the Options dialog writes the start
// form as "StartUpForm" (StartUpFormWritten) and start-up reads "StartupForm",
// and both name one setting.
namespace SettingKeys {

inline const QString Recent = QStringLiteral("Recent");   // followed by 1 to 4
inline const QString MainWidth = QStringLiteral("MainWidth");
inline const QString MainHeight = QStringLiteral("MainHeight");
inline const QString Toolbar = QStringLiteral("Toolbar");
inline const QString StartUpOpen = QStringLiteral("StartUpOpen");
inline const QString StartupDB = QStringLiteral("StartupDB");
inline const QString StartupForm = QStringLiteral("StartupForm");
inline const QString StartUpFormWritten = QStringLiteral("StartUpForm");
inline const QString SwapYZ = QStringLiteral("SwapYZ");
inline const QString TildeSubstChar = QStringLiteral("TildeSubstChar");
inline const QString TildeSubst = QStringLiteral("TildeSubst");
inline const QString EntryForm = QStringLiteral("EntryForm");
inline const QString Details = QStringLiteral("Details");
inline const QString LastFolder = QStringLiteral("LastFolder");   // where file dialogs start
inline const QString ImportFolder = QStringLiteral("ImportFolder");   // where the last word list came from

inline const QString DefaultMainWidth = QStringLiteral("8508");
inline const QString DefaultMainHeight = QStringLiteral("5760");
inline const QString DefaultToolbar = QStringLiteral("Yes");
inline const QString DefaultStartUpOpen = QStringLiteral("1");
inline const QString DefaultStartupForm = QStringLiteral("0");
inline const QString DefaultSwapYZ = QStringLiteral("0");
inline const QString DefaultTildeSubst = QStringLiteral("0");
inline const QString DefaultEntryForm = QStringLiteral("1");
inline const QString DefaultDetails = QStringLiteral("No");

// "Recent1" to "Recent4".
inline QString RecentKey(int i) { return Recent + QString::number(i); }

} // namespace SettingKeys
