/*
 * Copies the workstation's telephony settings between an ini file and the program's
 * TTelephony_Info, driven by one table. Each row pairs a key name with a pointer to a member and,
 * for numbers and flags, a default. Loading and saving walk the same table and choose the read or
 * write call by the row's type, so a new setting of these types needs one new row and no change to
 * either loop. Both return without touching the file while there is no telephony information.
 */
#include "Vell_TelLocalSettings.h"

#include <Oxal_IniFiles.h>
#include <Vell_ApplInfo.h>
#include <Vell_TelInfo.h>

#include <variant>

using namespace Qt::StringLiterals;

namespace {

// Text keys carry no default of their own: a missing one loads as an empty string.
struct TTextKey {
    QString TTelephony_Info::*field;
};
struct TIntKey {
    qint32 TTelephony_Info::*field;
    qint32 fallback;
};
struct TBoolKey {
    bool TTelephony_Info::*field;
    bool fallback;
};
struct TLocalKey {
    QString name;
    std::variant<TTextKey, TIntKey, TBoolKey> value;
};

// In the order they are written.
const QList<TLocalKey> &localKeys()
{
    using T = TTelephony_Info;
    // Built on the first call and shared by loading and saving. Renaming a key here makes the
    // value stored under the old name unreachable, and the setting falls back to its default.
    static const QList<TLocalKey> keys{
        {u"LINE_ID"_s, TTextKey{&T::LineID}},
        {u"ANSWER_NOISE_KIND"_s, TIntKey{&T::Answer_NoiseKind, 0}},
        {u"DisplayCallHistory"_s, TBoolKey{&T::DisplayCallHistory, false}},
        {u"DisplayConnectedMsg"_s, TBoolKey{&T::DisplayConnectedMsg, false}},
        {u"AutoConnect_2_TelServer"_s, TBoolKey{&T::AutoConnect_2_TelServer, false}},
        {u"Display_Offer_Calls"_s, TBoolKey{&T::Display_Offer_Calls, true}},
        {u"AutoRefresh_YpColl"_s, TBoolKey{&T::AutoRefresh_YpColl, true}},
        {u"AutoRefresh_SyCard"_s, TBoolKey{&T::AutoRefresh_SyCard, false}},
        {u"LocalWaveFn"_s, TTextKey{&T::LocalWaveFn}},
        {u"LocPre_NoHide_Mob"_s, TTextKey{&T::LocPre_NoHide_Mob}},
        {u"LocPre_NoHide_Dist"_s, TTextKey{&T::LocPre_NoHide_Dist}},
        {u"LocPre_NoHide_Rest"_s, TTextKey{&T::LocPre_NoHide_Rest}},
        {u"LocPre_Hide_Mob"_s, TTextKey{&T::LocPre_Hide_Mob}},
        {u"LocPre_Hide_Dist"_s, TTextKey{&T::LocPre_Hide_Dist}},
        {u"LocPre_Hide_Rest"_s, TTextKey{&T::LocPre_Hide_Rest}},
    };
    return keys;
}

// Joins several lambdas into one object with all their call operators, so std::visit picks the one
// that matches the type held in the variant. A key type without a lambda fails to compile.
template <class... Ts>
struct overloaded : Ts... {
    using Ts::operator()...;
};

TTelephony_Info *telephony()
{
    return Vell_ApplInfo ? Vell_ApplInfo->Tel_Info.get() : nullptr;
}

} // namespace

void Vell_LoadTelLocalSettings(TOxalIniFile &Ini)
{
    TTelephony_Info *tel = telephony();
    if (!tel)
        return;
    const QString section = QString::fromUtf16(Vell_TelSettingsSection);
    // Every field in the table is overwritten, also when its key is missing: the default then
    // replaces whatever the field held before.
    for (const TLocalKey &key : localKeys())
        std::visit(overloaded{
                       [&](const TTextKey &k) { tel->*k.field = Ini.ReadString(section, key.name, QString()); },
                       [&](const TIntKey &k) { tel->*k.field = Ini.ReadInteger(section, key.name, k.fallback); },
                       [&](const TBoolKey &k) { tel->*k.field = Ini.ReadBool(section, key.name, k.fallback); },
                   },
                   key.value);
}

void Vell_SaveTelLocalSettings(TOxalIniFile &Ini)
{
    const TTelephony_Info *tel = telephony();
    if (!tel)
        return;
    const QString section = QString::fromUtf16(Vell_TelSettingsSection);
    for (const TLocalKey &key : localKeys())
        std::visit(overloaded{
                       [&](const TTextKey &k) { Ini.WriteString(section, key.name, tel->*k.field); },
                       [&](const TIntKey &k) { Ini.WriteInteger(section, key.name, tel->*k.field); },
                       [&](const TBoolKey &k) { Ini.WriteBool(section, key.name, tel->*k.field); },
                   },
                   key.value);
}
