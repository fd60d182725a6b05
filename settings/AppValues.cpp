/*
 * Turns stored texts into a separate AppValues; App() keeps its old values until a caller assigns
 * the result.
 */
#include "settings/AppValues.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"

AppValues& App()
{
    static AppValues values;
    return values;
}

AppValues ReadAppValues()
{
    using namespace SettingKeys;
    AppValues v;
    // The default replaces only an absent key: a stored "abc" reads as 0, not 1.
    v.StartUpOpen = ReadInt16Setting(StartUpOpen, DefaultStartUpOpen);
    v.StartupForm = ReadInt16Setting(StartupForm, DefaultStartupForm);
    v.SwapYZ = ReadInt16Setting(SwapYZ, DefaultSwapYZ);
    v.TildeSubstChar = GetSetting(TildeSubstChar, QString());
    v.TildeSubst = ReadInt16Setting(TildeSubst, DefaultTildeSubst);
    v.EntryForm = ReadInt16Setting(EntryForm, DefaultEntryForm);
    return v;
}
