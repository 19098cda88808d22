#include "Oxal_NoticeHooks.h"

namespace {

template<typename Hook, typename... Args> void call(const Hook &hook, Args... args)
{
    if (hook)
        hook(args...);
}

// The variable categories: their own number, or the ID minus 900.
int variableCategory(int table)
{
    if ((table >= 901 && table <= 913) || (table >= 1001 && table <= 1011))
        return table - 900;
    const int group = table / 1000;
    const int item = table % 1000;
    const bool grouped = (group >= 1 && group <= 7) || group == 10;
    if (grouped && item >= 301 && item <= 306)
        return table;
    return 0;
}

} // namespace

void Oxal_DispatchTableRefresh(const TOxalNoticeHooks &hooks, int table)
{
    switch (table) {
    case 16: return call(hooks.Vell_Load_EnTypes);
    case 27: return call(hooks.Vell_Load_LGAccounts);
    case 29: return call(hooks.Vell_Load_LGPeriods);
    case 68: return call(hooks.Vell_Load_PriceLists);
    case 201: return call(hooks.Vell_Load_CollCaseAggr);
    case 202: return call(hooks.Vell_Load_UserDefSets, 0, 0);
    case 100004: return call(hooks.Vell_Load_UsrLekt);
    default:
        if (const int category = variableCategory(table))
            call(hooks.Vell_ReLoad_VarCateg, category);
    }
}

void Oxal_DispatchRecordRefresh(const TOxalNoticeHooks &hooks, int table, int recordId, int action)
{
    switch (table) {
    case 61: return call(hooks.Vell_ReLoad_CollCustEnTypes, recordId);
    case 200: return call(hooks.Vell_ReLoad_OneScript, recordId);
    case 202: return call(hooks.Vell_Load_UserDefSets, recordId, action);
    default: return;
    }
}
