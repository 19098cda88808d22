#include "Vell_HelpTableReloads.h"

#include <Oxal_NoticeHooks.h>
#include <Oxal_SectionsCondition.h>
#include <Vell_FeatureKinds.h>

#include "VellGlobals.h"
#include "Vell_DbIniCache.h"
#include "Vell_DbIniSettings.h"
#include "Vell_FieldRestrictions.h"
#include "Vell_HelpTableFill.h"
#include "Vell_HelpTableLoaders.h"
#include "Vell_ServerReads.h"

#include <Vell_ApplInfo.h>

#include "Oxal_ClientKbm_DM.h"
#include "Oxal_Field.h"
#include "Oxal_KbmClientQuery.h"

#include <QScopeGuard>


namespace {

// The logical table IDs of the change notices.
constexpr int EnTypesTable = 16;
constexpr int LGAccountsTable = 27;
constexpr int LGPeriodsTable = 29;
constexpr int CollCustEnTypesTable = 61;
constexpr int PriceListsTable = 68;
constexpr int ScriptsTable = 200;
constexpr int CollCaseAggrTable = 201;
constexpr int UserDefSetsTable = 202;
constexpr int ProcessesTable = 44;
// The record ID of a series notice that stands for every series.
constexpr int AllProcesses = -9999;
constexpr int SettingsSectionsList = 1000;
constexpr int UsrLektTable = 100004;

// The notice tables of the variable categories, each with its list number.
// A list's definition window has the list's number as its kind, its picker
// that number plus this.
constexpr int VarCategPickerKindBase = 20000;

QList<std::pair<int, int>> variableCategoryTables()
{
    QList<std::pair<int, int>> tables;
    for (int table = 901; table <= 917; ++table)
        tables.append({table, table - 900});
    for (int table = 1001; table <= 1011; ++table)
        tables.append({table, table - 900});
    for (int group : {1, 2, 3, 4, 5, 6, 7, 10})
        for (int item = 301; item <= 306; ++item)
            tables.append({group * 1000 + item, group * 1000 + item});
    return tables;
}

// Runs a reload with the indicator busy, and idle again whatever happens.
template<typename Reload> auto withIndicator(const TVell_BusyIndicator &busy, Reload reload)
{
    if (busy)
        busy(true);
    const auto idle = qScopeGuard([&busy] {
        if (busy)
            busy(false);
    });
    return reload();
}

void upsertScript(TOxalDataSet &scripts, const TOxalDataSet &row)
{
    const auto value = [&row](const char *name) { return row.fieldByName(QString::fromLatin1(name)).value(); };
    if (scripts.locate(QStringLiteral("SCRIPT_ID"), value("RSCR_ID"))) {
        scripts.edit();
    } else {
        scripts.append();
        scripts.fieldByName(QStringLiteral("SCRIPT_ID")).setValue(value("RSCR_ID"));
        scripts.fieldByName(QStringLiteral("SCRIPT_CATEG")).setValue(value("RSCR_CATEG"));
        scripts.fieldByName(QStringLiteral("SCRIPT_CODE")).setValue(value("RSCR_CODE"));
        scripts.fieldByName(QStringLiteral("SCRIPT_DESCR")).setValue(value("RSCR_DESCR"));
        scripts.fieldByName(QStringLiteral("SCRIPT_LANG")).setValue(value("RSCR_LANG"));
    }
    scripts.fieldByName(QStringLiteral("SCRIPT_SOURCE")).setValue(value("RSCR_MEMO"));
    if (!scripts.post())
        throw TOxalDataSetError(scripts.lastError());
}

// A form script's row marks its window kind's object for rereading; any other row marks nothing.
void markFormScriptChanged(TVellGlobF &form, const TOxalDataSet &row)
{
    const int kind = row.fieldByName(QStringLiteral("RSCR_CATEG")).asInteger() - 100000;
    if (TVellGlobF::Get_FS_ArrayIdx_ByForm(kind, row.fieldByName(QStringLiteral("RSCR_CODE")).asString()) >= 0)
        form.FormScript_IsChanged(kind);
}

} // namespace

void Vell_ReLoad_VarCateg(TVellGlobF &form, TOxal_ClientKbm_DM &dm, int list)
{
    Vell_ReLoad_VarCateg(form, list, *Vell_OpenQuery(dm, Vell_VarCategListSql(list)));
}

void Vell_ReLoad_EnTypes(TVellGlobF &form, TOxal_ClientKbm_DM &dm)
{
    Vell_Load_EnTypes(form, *Vell_OpenQuery(dm, Vell_EnTypesSql()));
}

void Vell_ReLoad_LGAccounts(TVellGlobF &form, TOxal_ClientKbm_DM &dm)
{
    Vell_Load_LGAccounts(form, *Vell_OpenQuery(dm, QStringLiteral("select * from T_LGACCOUNTS order by LG_ID")));
}

TVell_HelpTablesFacts Vell_ReLoad_LGPeriods(TVellGlobF &form, TOxal_ClientKbm_DM &dm)
{
    Vell_Load_LGPeriods(form, *Vell_OpenQuery(dm, QStringLiteral("select * from T_LGPERIODS order by LGP_ID")));
    return Vell_Read_LedgerPeriodCodes(dm);
}

void Vell_ReLoad_LGPeriodsAndCodes(TVellGlobF &form, TOxal_ClientKbm_DM &dm)
{
    const TVell_HelpTablesFacts facts = Vell_ReLoad_LGPeriods(form, dm);
    if (Vell_ApplInfo && Vell_ApplInfo->LG_Info)
        Vell_Apply_LedgerPeriodCodes(*Vell_ApplInfo->LG_Info, facts);
}

void Vell_ReLoad_PriceLists(TVellGlobF &form, TOxal_ClientKbm_DM &dm)
{
    const auto [lists, rows] = Vell_OpenTwo(dm, Vell_PriceListsSql(), Vell_PriceListRowsSql());
    Vell_Load_PriceLists(form, *lists, *rows);
}

void Vell_ReLoad_CollCaseAggr(TVellGlobF &form, TOxal_ClientKbm_DM &dm)
{
    Vell_Load_CollCaseAggr(form, *Vell_OpenQuery(dm, QStringLiteral("select * from T_COLL_CASEAGGR order by CCA_ID")));
}

void Vell_ReLoad_UsrLekt(TVellGlobF &form, TOxal_ClientKbm_DM &dm)
{
    Vell_Load_UsrLekt(form, *Vell_OpenQuery(dm, QStringLiteral("select * from T_USRLEKT order by UL_ID")));
    Vell_Apply_UsrLektRestrictions(form, form.CurrUserRights.Role_Restriction_ForUsrDefFields,
                                   form.CurrUserRights.User_Restriction_ForUsrDefFields);
}

void Vell_ReLoad_AllUserDefSets(TVellGlobF &form, TOxal_ClientKbm_DM &dm)
{
    const auto [sets, labels] = Vell_OpenTwo(dm, QStringLiteral("select * from T_USERDEF_SETS"),
                                        QStringLiteral("select * from T_USERDEF_SETDET\norder by UDSD_SET,UDSD_UDEF"));
    Vell_Load_UserDefSets(form, *sets, *labels);
}

void Vell_ReLoad_OneUserDefSet(TVellGlobF &form, TOxal_ClientKbm_DM &dm, int setId, int operation)
{
    constexpr int Deleted = 4;
    if (operation == Deleted) {
        TOxalDataSet none;
        Vell_ReLoad_UserDefSet(form, setId, none, none);
        return;
    }
    const auto [sets, labels] = Vell_OpenTwo(
        dm, QStringLiteral("select * from T_USERDEF_SETS\nwhere UDS_ID=%1").arg(setId),
        QStringLiteral("select * from T_USERDEF_SETDET\nwhere UDSD_SET=%1\norder by UDSD_SET,UDSD_UDEF").arg(setId));
    Vell_ReLoad_UserDefSet(form, setId, *sets, *labels);
}

void Vell_ReLoad_AllProcesses(TVellGlobF &form, TOxal_ClientKbm_DM &dm)
{
    const auto [series, steps] = Vell_OpenTwo(dm, QStringLiteral("select * from T_PROCESS_DEF order by PRODEF_ID"),
                                         QStringLiteral("select * from T_PROCESS_DET order by PRODET_ID"));
    Vell_Load_Processes(form, *series, *steps);
}

void Vell_ReLoad_OneProcess(TVellGlobF &form, TOxal_ClientKbm_DM &dm, int processId, int operation)
{
    constexpr int Inserted = 1, Deleted = 4;
    if (operation != Inserted) {
        Vell_DeleteRowsWhere(*form.ProDefDetT, QStringLiteral("PRODET_PROCESS"), processId);
        Vell_DeleteRowsWhere(*form.ProDefT, QStringLiteral("PRODEF_ID"), processId);
    }
    if (operation == Deleted)
        return;
    const auto [series, steps] = Vell_OpenTwo(
        dm, QStringLiteral("select * from T_PROCESS_DEF where PRODEF_ID=%1").arg(processId),
        QStringLiteral("select * from T_PROCESS_DET where PRODET_PROCESS=%1 order by PRODET_SERIAL").arg(processId));
    form.ProDefT->appendRowsFrom(*series);
    form.ProDefDetT->appendRowsFrom(*steps);
}

void Vell_ReLoad_OneScript(TVellGlobF &form, TOxal_ClientKbm_DM &dm, int scriptId)
{
    const TVell_Query row = Vell_OpenQuery(dm, QStringLiteral("select * from T_RT_SCRIPTS where RSCR_ID=%1").arg(scriptId));
    if (row->recordCount() == 1) {
        row->first();
        upsertScript(*form.RTScriptsT, *row);
        markFormScriptChanged(form, *row);
        form.CreditorScripts_AreChanged();
        form.OneEnEnshmaScript_IsChanged();
    }
}

void Vell_ReLoad_CollCustEnTypes(TVellGlobF &form, TOxal_ClientKbm_DM &dm, int creditor)
{
    const auto [codes, links] = Vell_OpenTwo(
        dm, QStringLiteral("select * from T_COLL_CUST_ENTYPES where CCET_CATEG=%1 order by CCET_TREECODE").arg(creditor),
        QStringLiteral("select * from T_COLL_CROSSCUST_ET where CCCET_CATEG=%1 order by CCCET_ID").arg(creditor));
    Vell_ReLoad_CollCustEnTypes(form, creditor, *codes, *links);
}

void Vell_DbIni_ReadRows(TVellGlobF &form, TOxal_ClientKbm_DM &dm, const QString &condition)
{
    if (!Oxal_IsSectionsCondition(condition))
        return;
    Vell_DbIni_MergeRows(*form.DbIniT, *Vell_OpenQuery(dm, Vell_DbIni_ReadRowsSql(condition)));
}

void Vell_Install_HelpTableReloads(TOxalNoticeHooks &hooks, TVellGlobF &form, TOxal_ClientKbm_DM &dm,
                                   const TVell_BusyIndicator &busy, const TVell_ReloadNotice &reloaded)
{
    const auto notifying = [&form, &dm, busy, reloaded](auto reload, QList<int> windowKinds) {
        return [&form, &dm, busy, reloaded, reload, windowKinds](auto... args) {
            withIndicator(busy, [&] { reload(form, dm, args...); });
            for (int kind : windowKinds) {
                if (reloaded)
                    reloaded(kind);
            }
        };
    };
    const auto plain = [&notifying](auto reload) { return notifying(reload, {}); };
    hooks.OnTable(EnTypesTable, notifying([](TVellGlobF &f, TOxal_ClientKbm_DM &d) { Vell_ReLoad_EnTypes(f, d); },
                                          {VellKind_EnTypesTree, VellKind_EnTypesPicker}));
    hooks.OnTable(LGAccountsTable, notifying([](TVellGlobF &f, TOxal_ClientKbm_DM &d) { Vell_ReLoad_LGAccounts(f, d); },
                                             {VellKind_LGAccounts, VellKind_LGAccountsPicker}));
    hooks.OnTable(LGPeriodsTable,
                  notifying([](TVellGlobF &f, TOxal_ClientKbm_DM &d) { Vell_ReLoad_LGPeriodsAndCodes(f, d); },
                            {VellKind_LGPeriods}));
    hooks.OnTable(PriceListsTable, plain([](TVellGlobF &f, TOxal_ClientKbm_DM &d) { Vell_ReLoad_PriceLists(f, d); }));
    hooks.OnTable(CollCaseAggrTable,
                  plain([](TVellGlobF &f, TOxal_ClientKbm_DM &d) { Vell_ReLoad_CollCaseAggr(f, d); }));
    hooks.OnTable(UsrLektTable, notifying([](TVellGlobF &f, TOxal_ClientKbm_DM &d) { Vell_ReLoad_UsrLekt(f, d); },
                                          {VellKind_UsrLekt}));
    hooks.OnTable(UserDefSetsTable,
                  plain([](TVellGlobF &f, TOxal_ClientKbm_DM &d) { Vell_ReLoad_AllUserDefSets(f, d); }));
    hooks.OnRecord(UserDefSetsTable, plain([](TVellGlobF &f, TOxal_ClientKbm_DM &d, int setId, int operation) {
        if (setId == 0)
            Vell_ReLoad_AllUserDefSets(f, d);
        else
            Vell_ReLoad_OneUserDefSet(f, d, setId, operation);
    }));
    const QList<int> seriesWindows{VellKind_DefSeires, VellKind_GetSeires};
    hooks.OnTable(ProcessesTable,
                  notifying([](TVellGlobF &f, TOxal_ClientKbm_DM &d) { Vell_ReLoad_AllProcesses(f, d); }, seriesWindows));
    hooks.OnRecord(ProcessesTable, notifying([](TVellGlobF &f, TOxal_ClientKbm_DM &d, int seriesId, int operation) {
        if (seriesId == AllProcesses)
            Vell_ReLoad_AllProcesses(f, d);
        else
            Vell_ReLoad_OneProcess(f, d, seriesId, operation);
    }, seriesWindows));
    hooks.OnRecord(CollCustEnTypesTable, plain([](TVellGlobF &f, TOxal_ClientKbm_DM &d, int creditor, int) {
        Vell_ReLoad_CollCustEnTypes(f, d, creditor);
    }));
    hooks.OnRecord(ScriptsTable, plain([](TVellGlobF &f, TOxal_ClientKbm_DM &d, int id, int) {
        Vell_ReLoad_OneScript(f, d, id);
    }));
    hooks.OnSections(SettingsSectionsList, plain([](TVellGlobF &f, TOxal_ClientKbm_DM &d, const QString &condition) {
        Vell_DbIni_ReadRows(f, d, condition);
        Vell_Apply_DbIniSettings(*f.DbIniT);
    }));
    for (const auto &[table, list] : variableCategoryTables())
        hooks.OnTable(table, notifying([list](TVellGlobF &f, TOxal_ClientKbm_DM &d) { Vell_ReLoad_VarCateg(f, d, list); },
                                       {list, list + VarCategPickerKindBase}));
}
