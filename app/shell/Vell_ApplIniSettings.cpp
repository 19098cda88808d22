#include "Vell_ApplIniSettings.h"

#include <Oxal_IniFiles.h>
#include <Vell_ApplInfo.h>
#include <Vell_TelInfo.h>

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

const QString IniRowLimits = u"MAX_NUM_OF_RECS"_s;

// Runs `work` on the open application .ini.
template <typename Work>
void withApplIni(TVell_ApplInfo &info, Work work)
{
    bool opened = false;
    if (!info.OpenApplIniIfNeeds(opened) || !info.IniFile)
        return;
    const auto close = qScopeGuard([&info, opened] {
        if (opened)
            info.CloseApplIni();
    });
    work(*info.IniFile);
}

} // namespace

const std::array<TVell_IniRowLimit, 10> Vell_IniRowLimits = {{
    {"MAX_CNT_YPOTH", &TMaxRecsRet::MaxCasesGen},          {"MAX_CNT_CASES_EACHCUST", &TMaxRecsRet::MaxCasesEachCust},
    {"MAX_CNT_CASES_EACHANTI", &TMaxRecsRet::MaxCasesEachAnti}, {"MAX_CNT_CASES_COLL", &TMaxRecsRet::MaxCasesColl},
    {"MAX_CNT_ENERG", &TMaxRecsRet::MaxYpEnergGen},        {"MAX_CNT_ENERG_CURR", &TMaxRecsRet::MaxYpEnergCurr},
    {"MAX_CNT_CUST", &TMaxRecsRet::MaxCustGen},            {"MAX_CNT_ANTI", &TMaxRecsRet::MaxAntiGen},
    {"MAX_CNT_LSP", &TMaxRecsRet::MaxLSPGen},              {"MAX_CNT_SYNALL", &TMaxRecsRet::MaxSynallGen},
}};

void ReStore_Appl_IniSettings(TVell_ApplInfo &info)
{
    withApplIni(info, [&info](TOxalIniFile &ini) {
        info.IsRemote = ini.ReadDefboolean(u"CONNECTION_TYPE"_s, u"RemoteConnection"_s, false);
        if (info.IsRemote)
            return;
        for (const TVell_IniRowLimit &limit : Vell_IniRowLimits)
            info.MaxRR.*limit.field = ini.ReadInteger(IniRowLimits, QString::fromLatin1(limit.key), 0);
        info.Show_OtherInfos = ini.ReadDefboolean(u"COLL_ATTR"_s, u"ShowAll"_s, true);
        const qint32 telApplID = ini.ReadDefInteger(u"TEL_SERVER"_s, u"TELZEPHAPPLID"_s, 1);
        if (info.Tel_Info)
            info.Tel_Info->TelZephApplID = telApplID;
    });
}

void Store_Appl_IniSettings(TVell_ApplInfo &info)
{
    withApplIni(info, [&info](TOxalIniFile &ini) {
        for (const TVell_IniRowLimit &limit : Vell_IniRowLimits)
            ini.WriteInteger(IniRowLimits, QString::fromLatin1(limit.key), info.MaxRR.*limit.field);
    });
}

void Vell_Install_ApplIniSettings(TVell_ApplInfo &info, bool install)
{
    info.Store_Appl_IniSettings_Holder = install ? TOxalprocedure([&info] { Store_Appl_IniSettings(info); }) : nullptr;
    info.ReStore_Appl_IniSettings_Holder =
        install ? TOxalprocedure([&info] { ReStore_Appl_IniSettings(info); }) : nullptr;
}
