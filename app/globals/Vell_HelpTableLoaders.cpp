#include "Vell_HelpTableLoaders.h"

#include "VellGlobals.h"
#include "Vell_EnTypeRights.h"
#include "Vell_HelpTableFill.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Vell_SchemaLevel.h"

#include <QDateTime>
#include <QScopeGuard>

namespace {

using Map = TVell_ColumnMap;
#define COL(cache, source) Map{QStringLiteral(cache), QStringLiteral(source)}
#define SAME(name) Map{QStringLiteral(name), QStringLiteral(name)}
#define ZERO(cache) Map{QStringLiteral(cache), QString()}

const Map ActionTypeColumns[] = {
    SAME("ET_ID"), COL("ET_TREECODE", "ET_KODID"), COL("ET_DESCR", "ET_LEKT"), COL("ET_EDESCR", "ET_ELEKT"),
    COL("ET_CATEG", "ET_CAT"), SAME("ET_CODE"), SAME("ET_HASSTATUS"), SAME("ET_DI_SUBJECT"), SAME("ET_ATTR"),
    SAME("ET_DISP"), SAME("ET_COLOR"), SAME("ET_DI_STATE"), SAME("ET_NEWATTR"), SAME("ET_VATID"),
    SAME("ET_WHEN_INS"), SAME("ET_WHEN_UPD"), ZERO("ET_WHEN_LUPD"), ZERO("ET_USER_INS"), ZERO("ET_USER_UPD")};

const Map CategoryColumns[] = {
    SAME("VC_ID"), COL("VC_Descr", "VC_PERIG"), COL("VC_TreeCode", "VC_KOD"), SAME("VC_CATEG"), SAME("VC_ATTR"),
    SAME("VC_CODE"), SAME("VC_USER_INS"), SAME("VC_USER_UPD"), SAME("VC_WHEN_INS"), SAME("VC_WHEN_UPD"),
    SAME("VC_WHEN_LUPD"), SAME("VC_USED")};

const Map LedgerAccountColumns[] = {
    SAME("LG_ID"), SAME("LG_DESCR"), COL("LG_TREECODE", "LG_TREEKOD"), COL("LG_CATEG", "LG_CAT"),
    COL("LG_BALANCE_TRANSFER", "LG_MOVE_TOT"), SAME("LG_ATTR"), SAME("LG_CODE"), SAME("LG_WHEN_INS"),
    SAME("LG_WHEN_UPD"), ZERO("LG_USER_INS"), ZERO("LG_USER_UPD"), ZERO("LG_WHEN_LUPD")};

const Map ScriptColumns[] = {
    COL("SCRIPT_ID", "RSCR_ID"), COL("SCRIPT_CATEG", "RSCR_CATEG"), COL("SCRIPT_CODE", "RSCR_CODE"),
    COL("SCRIPT_DESCR", "RSCR_DESCR"), COL("SCRIPT_LANG", "RSCR_LANG"), COL("SCRIPT_SOURCE", "RSCR_MEMO")};

const Map CreditorCodeColumns[] = {
    SAME("CCET_ID"), COL("CCET_EXTCUST", "CCET_CATEG"), SAME("CCET_TREECODE"), SAME("CCET_DESCR"),
    SAME("CCET_ATTR"), COL("CCET_CUSTCODE", "CCET_CODE"), SAME("CCET_CUSTCODE2"), SAME("CCET_USED"),
    SAME("CCET_POSSRES"), SAME("CCET_STR1"), SAME("CCET_WHEN_INS"), SAME("CCET_WHEN_UPD"), ZERO("CCET_WHEN_LUPD"),
    ZERO("CCET_USER_INS"), ZERO("CCET_USER_UPD")};

const Map CreditorLinkColumns[] = {
    SAME("CCCET_ID"), COL("CCCET_EXTCUST", "CCCET_CATEG"), COL("CCCET_ENCATEG", "CCCET_ET"), SAME("CCCET_CCET"),
    SAME("CCCET_ACTIVE"), SAME("CCCET_WHEN_INS"), ZERO("CCCET_WHEN_UPD"), ZERO("CCCET_WHEN_LUPD"),
    ZERO("CCCET_USER_INS"), ZERO("CCCET_USER_UPD")};

#undef COL
#undef SAME
#undef ZERO

// The departments are the rows of category list 7.
constexpr int DepartmentsList = 7;

// The department look-up of grid columns reads DeptsT, the names of the
// department categories.
void fillDepartments(TVellGlobF &form)
{
    TOxalDataSet &categories = *form.VCategT;
    TOxalDataSet &departments = *form.DeptsT;
    departments.emptyTable();
    const int list = categories.fieldByName(QStringLiteral("VC_CATEG")).index();
    const int id = categories.fieldByName(QStringLiteral("VC_ID")).index();
    const int name = categories.fieldByName(QStringLiteral("VC_Descr")).index();
    for (int row = 0; row < categories.recordCount(); ++row) {
        if (categories.valueAt(row, list).toInt() != DepartmentsList)
            continue;
        departments.append();
        departments.fieldByName(QStringLiteral("DEPT_ID")).setValue(categories.valueAt(row, id));
        departments.fieldByName(QStringLiteral("DEPT_NAME")).setValue(categories.valueAt(row, name));
        if (!departments.post())
            throw TOxalDataSetError(departments.lastError());
    }
    departments.clearChangeLog();
}

bool schemaAbove(const QString &version, const char *threshold)
{
    return Vell_SchemaAbove(version, QLatin1String(threshold));
}

void appendBuiltInSet(TOxalDataSet &sets)
{
    const QDateTime since(QDate(2017, 9, 1), QTime(0, 0));
    sets.append();
    sets.fieldByName(QStringLiteral("UDS_ID")).setInteger(0);
    sets.fieldByName(QStringLiteral("UDS_DESCR")).setString(QStringLiteral("Default Descriptions"));
    for (const char *name : {"UDS_WHEN_INS", "UDS_WHEN_UPD", "UDS_WHEN_LUPD"})
        sets.fieldByName(QString::fromLatin1(name)).setDateTime(since);
    for (const char *name : {"UDS_USER_INS", "UDS_USER_UPD"})
        sets.fieldByName(QString::fromLatin1(name)).setInteger(-21);
    if (!sets.post())
        throw TOxalDataSetError(sets.lastError());
    sets.clearChangeLog();
}

} // namespace

void Vell_Load_Roles(TVellGlobF &form, const TOxalDataSet &query)
{
    Vell_FillOpenTable(*form.RolesT, query, QStringLiteral("ROLE_ID_IDX"), QStringLiteral("ROLE_ID"));
}

void Vell_Load_Users(TVellGlobF &form, const TOxalDataSet &query)
{
    Vell_FillOpenTable(*form.UserT, query, QStringLiteral("USR_ID_IDX"), QStringLiteral("USR_ID"));
}

void Vell_Load_Places(TVellGlobF &form, const TOxalDataSet &query, const QString &schemaVersion)
{
    TOxalDataSet &places = *form.MplT;
    const QString codeIndex = QStringLiteral("MPL_EXTCODE1_IDX");
    if (schemaAbove(schemaVersion, "04.078") && !places.indexNames().contains(codeIndex)) {
        places.close();
        places.addIndex(codeIndex, QStringLiteral("MPL_EXTCODE1"));
    }
    Vell_FillByName(places, query);
    places.setIndexName(QStringLiteral("MPL_ID_IDX"));
}

void Vell_Load_EnshmaTypes(TVellGlobF &form, const TOxalDataSet &query)
{
    for (int i = 0; i < query.fieldCount(); ++i)
        form.EnshmaTypesT->fieldByName(query.field(i)->name());
    Vell_FillByName(*form.EnshmaTypesT, query);
}

void Vell_Load_VarCateg(TVellGlobF &form, const TOxalDataSet &query)
{
    Vell_FillDesignedTable(*form.VCategT, query, CategoryColumns);
    fillDepartments(form);
}

void Vell_ReLoad_VarCateg(TVellGlobF &form, int list, const TOxalDataSet &query)
{
    Vell_DeleteRowsWhere(*form.VCategT, QStringLiteral("VC_CATEG"), list);
    Vell_AppendMappedRows(*form.VCategT, query, CategoryColumns);
    fillDepartments(form);
}

void Vell_Load_EnTypes(TVellGlobF &form, const TOxalDataSet &query)
{
    Vell_FillDesignedTable(*form.ETypesT, query, ActionTypeColumns);
    Vell_Apply_EnTypesRestr(form);
}

void Vell_Load_LGAccounts(TVellGlobF &form, const TOxalDataSet &query)
{
    Vell_FillDesignedTable(*form.LGAccT, query, LedgerAccountColumns);
}

void Vell_Load_LGPeriods(TVellGlobF &form, const TOxalDataSet &query)
{
    Vell_FillOpenTable(*form.LgPerT, query);
}

void Vell_Load_RTScripts(TVellGlobF &form, const TOxalDataSet &query)
{
    Vell_FillDesignedTable(*form.RTScriptsT, query, ScriptColumns);
    form.AllFormScripts_AreChanged();
    form.CreditorScripts_AreChanged();
    form.OneEnEnshmaScript_IsChanged();
}

void Vell_Load_UsrLekt(TVellGlobF &form, const TOxalDataSet &query)
{
    form.UsrLekT->setFiltered(false);
    Vell_FillByName(*form.UsrLekT, query);
}

void Vell_Load_Processes(TVellGlobF &form, const TOxalDataSet &series, const TOxalDataSet &steps)
{
    Vell_FillOpenTable(*form.ProDefT, series, QStringLiteral("PRODEF_ID_IDX"), QStringLiteral("PRODEF_ID"));
    Vell_FillOpenTable(*form.ProDefDetT, steps, QStringLiteral("PRODET_PROC_IDX"),
                       QStringLiteral("PRODET_PROCESS;PRODET_SERIAL"));
}

void Vell_Load_PriceLists(TVellGlobF &form, const TOxalDataSet &lists, const TOxalDataSet &rows)
{
    Vell_FillOpenTable(*form.PriceListsT, lists);
    Vell_FillOpenTable(*form.PriceListsDetT, rows);
}

void Vell_Load_CollCustEnTypes(TVellGlobF &form, const TOxalDataSet &codes, const TOxalDataSet &links)
{
    // Refilling CrossCCET closes it; its cursor follows again afterwards, also after a failure.
    form.DetachFltCrossCCET();
    const auto reattach = qScopeGuard([&form] { form.AttachFltCrossCCET(); });
    form.CCET->setFiltered(false);
    Vell_FillDesignedTable(*form.CCET, codes, CreditorCodeColumns);
    form.CrossCCET->setFiltered(false);
    Vell_FillDesignedTable(*form.CrossCCET, links, CreditorLinkColumns);
}

void Vell_ReLoad_CollCustEnTypes(TVellGlobF &form, int creditor, const TOxalDataSet &codes, const TOxalDataSet &links)
{
    Vell_DeleteRowsWhere(*form.CCET, QStringLiteral("CCET_EXTCUST"), creditor);
    Vell_AppendMappedRows(*form.CCET, codes, CreditorCodeColumns);
    Vell_DeleteRowsWhere(*form.CrossCCET, QStringLiteral("CCCET_EXTCUST"), creditor);
    Vell_AppendMappedRows(*form.CrossCCET, links, CreditorLinkColumns);
}

void Vell_Load_CollCaseAggr(TVellGlobF &form, const TOxalDataSet &query)
{
    Vell_FillOpenTable(*form.CollCaseAggrT, query);
}

void Vell_Load_UserDefSets(TVellGlobF &form, const TOxalDataSet &sets, const TOxalDataSet &labels)
{
    Vell_FillOpenTable(*form.UDSetsT, sets);
    // A database row with ID 0 would make the built-in set appear twice.
    Vell_DeleteRowsWhere(*form.UDSetsT, QStringLiteral("UDS_ID"), 0);
    appendBuiltInSet(*form.UDSetsT);
    Vell_FillByName(*form.UDSetDetT, labels);
}

void Vell_ReLoad_UserDefSet(TVellGlobF &form, int setId, const TOxalDataSet &sets, const TOxalDataSet &labels)
{
    Vell_DeleteRowsWhere(*form.UDSetsT, QStringLiteral("UDS_ID"), setId);
    form.UDSetsT->appendRowsFrom(sets);
    Vell_DeleteRowsWhere(*form.UDSetDetT, QStringLiteral("UDSD_SET"), setId);
    form.UDSetDetT->appendRowsFrom(labels);
}

QString Vell_VarCategListSql(int list)
{
    return QStringLiteral("select * from T_VARCATEG where VC_CATEG=%1 order by VC_ID").arg(list);
}
