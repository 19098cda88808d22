/*
 * Fills the globals form's in-memory help tables from the database. One set of five queries serves
 * every batch: request puts the selects on the first queries and sends them together, the loaders
 * take the rows by position, and closeAll frees the queries for the next batch. Position is
 * therefore the contract between a batch's selects and its loaders. The remaining functions supply
 * SQL text or read and apply the ledger period codes, and the whole load hands back the few values
 * that belong to the application information instead of a table.
 */
#include "Vell_HelpTablesLoad.h"

#include "VellGlobals.h"
#include "Vell_DbIniCache.h"
#include "Vell_FieldCaptions.h"
#include "Vell_FieldRestrictions.h"
#include "Vell_HelpTableLoaders.h"
#include "Vell_LedgerDocCategs.h"
#include "Vell_ServerReads.h"

#include <Vell_ApplInfo.h>

#include "Oxal_ApplLib.h"
#include "Oxal_ClientKbm_DM.h"
#include "Oxal_Field.h"
#include "Oxal_KbmClientQuery.h"
#include "Oxal_LongRun.h"
#include "Vell_SchemaLevel.h"

#include <QScopeGuard>

#include <array>
#include <memory>

namespace {

using TMultiQueries = std::array<std::unique_ptr<TOxalKbmClientQuery>, 5>;

// The commas lead each piece, so the pieces form one valid select with or without line breaks
// between them. The last column is a constant 0 under the name usr_tempselect; it is not read from
// the view.
const QStringList UsersSql = {
    QStringLiteral("select USR_ID,usr_name,usr_role, usr_email,usr_act,usr_lawyer,usr_connect,USR_DIAKR,USR_GROUP"),
    QStringLiteral(",usr_lgacc,usr_usrcat1,usr_usrcat2,usr_usrcat3,usr_usrcat4,usr_usrnum1,usr_usrnum2 "),
    QStringLiteral(",usr_usrnum3,usr_usrnum4,usr_usrnum5,usr_usrnum6,usr_usrnum7,usr_usrnum8,usr_usrnum9 "),
    QStringLiteral(",usr_addr1,usr_city1,usr_zip1,usr_tel1,usr_mobile,usr_telcode,usr_memo,usr_usrstr1 "),
    QStringLiteral(",usr_usrstr2,usr_usrstr3,usr_user_ins,usr_user_upd,usr_when_ins,usr_fname,usr_lname"),
    QStringLiteral(",usr_am,usr_sex,usr_when_upd,cast(0 as smallint) usr_tempselect from V_USERS_SHARED order by USR_ID")};

// Runs the selects on the first queries in one request.
void request(TOxal_ClientKbm_DM &dm, TMultiQueries &queries, std::initializer_list<QStringList> selects)
{
    // Collects just the queries that got a select, so a batch of three does not send the other two
    // again. The order of the selects fixes the index under which their rows are read later, and a
    // batch may hold five selects at most, the size of the array.
    QList<TOxalKbmClientQuery *> used;
    int i = 0;
    for (const QStringList &select : selects) {
        queries[std::size_t(i)]->setSQL(select);
        used.append(queries[std::size_t(i++)].get());
    }
    dm.GetMulti(used);
}

// Called once the loaders of a batch have run, because they read from these same query objects. It
// closes all five, including those the batch did not use.
void closeAll(TMultiQueries &queries)
{
    for (auto &query : queries)
        query->close();
}

// The SQL debug window offers the tables the dictionary names; filled once.
void noteTableNames(const TOxalDataSet &fields)
{
    // Without the dictionary nothing is noted and the list stays empty, so a later load that does
    // read T_FIELDS can still fill it.
    if (!Appl_Info || !Appl_Info->SQLDInfo || !Appl_Info->SQLDInfo->TblNames().isEmpty() || !fields.isActive())
        return;
    const int table = fields.fieldByName(QStringLiteral("FID_TABLE")).index();
    for (int row = 0; row < fields.recordCount(); ++row) {
        const QString name = fields.valueAt(row, table).toString();
        // A table name is handed over once for each dictionary row that carries it, so a table
        // with ten fields comes ten times.
        if (!name.isEmpty())
            Appl_Info->SQLDInfo->AddTblName(name);
    }
}

// An inactive query counts like a missing row: both give an absent value, which is different from
// a stored 0.
std::optional<int> codeValue(const TOxalKbmClientQuery &codes, int id, const char *column)
{
    const QVariant value = codes.isActive()
        ? codes.lookup(QStringLiteral("ID"), {id}, QString::fromLatin1(column)) : QVariant();
    return value.isValid() ? std::optional<int>(value.toInt()) : std::nullopt;
}

} // namespace

// The first two steps need a version above the limit, the last one accepts the limit itself. With
// 04.080 the select gets MPL_EXTCODE1 but not MPL_EXTCODE2; with 04.107 it gets every column. The
// limits are zero-padded so that comparing them as text gives the numeric order.
QString Vell_PlacesSql(const QString &schemaVersion)
{
    QString sql = QStringLiteral("select MPL_ID,MPL_KIND,MPL_NAME,MPL_COUNTRY,MPL_LEVEL");
    if (Vell_SchemaAbove(schemaVersion, QStringLiteral("04.078")))
        sql += QStringLiteral("\n,MPL_EXTCODE1");
    if (Vell_SchemaAbove(schemaVersion, QStringLiteral("04.080")))
        sql += QStringLiteral("\n,MPL_EXTCODE2,MPL_ISLANDREG,MPL_ISLANDOFF");
    if (Vell_SchemaAtLeast(schemaVersion, QStringLiteral("04.107")))
        sql += QStringLiteral("\n,MPL_EXTCODEARO, MPL_NOTES2");
    return sql + QStringLiteral("\nfrom T_MPL");
}

// Both periods stand in row 201, the previous one in INT1 and the current one in INT2.
// enMemoIsBlob stays absent in this result.
TVell_HelpTablesFacts Vell_Read_LedgerPeriodCodes(TOxal_ClientKbm_DM &dm)
{
    const TVell_Query codes = Vell_OpenQuery(dm, QStringLiteral("Select * from T_VARKODS where (ID=201) or (ID=202)"));
    TVell_HelpTablesFacts facts;
    facts.prevLedgerPeriod = codeValue(*codes, 201, "INT1");
    facts.currLedgerPeriod = codeValue(*codes, 201, "INT2");
    return facts;
}

// Each period falls back on its own: with no previous period and a current period of 12,
// LG_Prev_Period stays and LG_Curr_Period becomes 12.
void Vell_Apply_LedgerPeriodCodes(TVell_LGInfo &info, const TVell_HelpTablesFacts &facts)
{
    info.LG_Prev_Period = facts.prevLedgerPeriod.value_or(info.LG_Prev_Period);
    info.LG_Curr_Period = facts.currLedgerPeriod.value_or(info.LG_Curr_Period);
}

QString Vell_PriceListsSql()
{
    return QStringLiteral("select PRILI_ID,PRILI_DESCR from T_PRICELISTS order by PRILI_ID");
}

// Sorted by the row's own ID and not by price list, so the rows of one list need not stand
// together.
QString Vell_PriceListRowsSql()
{
    return QStringLiteral("select PRILIDET_ID,PRILIDET_ENTYPE,PRILIDET_PRICELIST,PRILIDET_KIND,PRILIDET_VALUE "
                          "from T_PRICELISTS_DET order by PRILIDET_ID");
}

// The columns are named one by one, so a new column of T_ENTYPES reaches the loader only after it
// is added here.
QString Vell_EnTypesSql()
{
    return QStringLiteral("select et_id, et_lekt, et_cat, et_kodid, et_attr, et_hasstatus, et_elekt, et_code,\n"
                          "et_disp, et_color, et_di_subject, et_di_state, et_newattr, et_vatid, et_when_ins, "
                          "et_when_upd \nfrom T_ENTYPES order by ET_ID");
}

// An SQL fragment that has to follow a column name; the leading blank separates the two. The
// seventeen codes are the same ones that LookupCreditors in Vell_Lookups.cpp names, so a new
// creditor belongs in both places to be loaded and shown.
QString Vell_CollCreditorCategList()
{
    return QStringLiteral(" in (140,144,141,142,143,901,902,903,145,174,146,147,148,149,150,160,170)");
}

TVell_HelpTablesFacts Vell_Load_HelpTables(TVellGlobF &form, TOxal_ClientKbm_DM &dm, quint8 flags,
                                           const QString &schemaVersion, const TVell_BusyIndicator &busy)
{
    // The parameter defaults to an empty function, and calling an empty std::function throws,
    // hence the test here and in the guard.
    if (busy)
        busy(true);
    TOxalLongRun::DeliverPending();
    // Runs on every way out, also when a request throws. It is declared before the queries, so
    // these are destroyed first and the indicator turns idle last.
    const auto idle = qScopeGuard([&busy] {
        if (busy)
            busy(false);
        TOxalLongRun::DeliverPending();
    });
    TMultiQueries q;
    for (auto &query : q)
        query.reset(dm.NewQuery());
    // Gives a reference to the query itself, not a copy of its rows, so it serves only until the
    // next closeAll.
    const auto at = [&q](int i) -> const TOxalDataSet & { return *q[std::size_t(i)]; };
    TVell_HelpTablesFacts facts;

    const QStringList roles{QStringLiteral("select ROLE_ID,ROLE_NAME from T_ROLES order by ROLE_ID")};
    const QStringList settings{Vell_DbIni_SelectAllSql};
    const QStringList categories{QStringLiteral("select * from T_VARCATEG order by VC_KOD")};
    // Only bit 7 counts here: 128 or 129 reads the dictionary, 127 does not.
    const bool withFields = flags & 0x80;
    if (withFields) {
        request(dm, q, {{QStringLiteral("select * from T_FIELDS order by FID_ID")}, roles, UsersSql, settings,
                        categories});
        form.FieldsM->copyFrom(at(0));
    } else {
        request(dm, q, {roles, UsersSql, settings, categories});
    }
    // The dictionary takes position 0 when it is read and moves the others up by one: the roles
    // are at 1 instead of 0, the categories at 4 instead of 3.
    const int first = withFields ? 1 : 0;
    Vell_Load_Roles(form, at(first));
    Vell_Load_Users(form, at(first + 1));
    Vell_DbIni_Load(*form.DbIniT, at(first + 2));
    Vell_Load_VarCateg(form, at(first + 3));
    Vell_Register_FieldCaptions(form);
    // Works on the form's own dictionary and not on the query, so it also runs when this load
    // skipped T_FIELDS.
    noteTableNames(*form.FieldsM);
    closeAll(q);

    // The indexes below follow the order of these selects, not the order in which the loaders run:
    // the fourth select is loaded first.
    request(dm, q, {{Vell_EnTypesSql()}, {QStringLiteral("select * from T_USRLEKT order by UL_ID")},
                    {Vell_PlacesSql(schemaVersion)}, {QStringLiteral("select * from T_ENSHMA_TYPES order by ENSHTY_ID")},
                    {QStringLiteral("select * from T_LGACCOUNTS order by LG_ID")}});
    Vell_Load_EnshmaTypes(form, at(3));
    Vell_Load_EnTypes(form, at(0));
    Vell_Load_UsrLekt(form, at(1));
    // Has to follow the label load, since the restrictions apply to the labels just read. The
    // rights in CurrUserRights must be set before the whole load starts.
    Vell_Apply_UsrLektRestrictions(form, form.CurrUserRights.Role_Restriction_ForUsrDefFields,
                                   form.CurrUserRights.User_Restriction_ForUsrDefFields);
    // Gets the same version that chose the columns of the select, so both agree on which columns
    // are there.
    Vell_Load_Places(form, at(2), schemaVersion);
    Vell_Load_LGAccounts(form, at(4));
    closeAll(q);

    // Scripts whose RSCR_LANG is zero, negative or null are filtered out by the database and do
    // not reach the loader.
    request(dm, q, {{QStringLiteral("select * from T_LGPERIODS order by LGP_ID")},
                    {QStringLiteral("select * from T_RT_SCRIPTS where RSCR_LANG>0 order by RSCR_ID")},
                    {QStringLiteral("select * from T_PROCESS_DEF order by PRODEF_ID")},
                    {QStringLiteral("select * from T_PROCESS_DET order by PRODET_ID")}});
    Vell_Load_LGPeriods(form, at(0));
    // Runs as a query of its own outside the batch, while the batch's queries are still open for
    // the two loads below.
    const TVell_HelpTablesFacts periods = Vell_Read_LedgerPeriodCodes(dm);
    facts.prevLedgerPeriod = periods.prevLedgerPeriod;
    facts.currLedgerPeriod = periods.currLedgerPeriod;
    Vell_Load_RTScripts(form, at(1));
    Vell_Load_Processes(form, at(2), at(3));
    closeAll(q);

    request(dm, q, {{QStringLiteral("select * from T_VARKODS where ID=4")},
                    {Vell_PriceListsSql()}, {Vell_PriceListRowsSql()}});
    // Without row 4 the fact stays absent, so the caller can tell "unknown" from "no". With the
    // row, 1 means yes and any other number no.
    if (!at(0).isEmpty())
        facts.enMemoIsBlob = at(0).valueAt(0, at(0).fieldByName(QStringLiteral("INT1")).index()).toInt() == 1;
    Vell_Load_PriceLists(form, at(1), at(2));
    closeAll(q);

    const QString creditors = Vell_CollCreditorCategList();
    request(dm, q, {{QStringLiteral("select * from T_COLL_CUST_ENTYPES where CCET_CATEG ") + creditors +
                     QStringLiteral(" order by CCET_CATEG")},
                    {QStringLiteral("select * from T_COLL_CROSSCUST_ET where CCCET_CATEG ") + creditors +
                     QStringLiteral(" order by CCCET_CATEG,CCCET_ID")},
                    {QStringLiteral("select * from T_COLL_CASEAGGR order by CCA_ID")},
                    {QStringLiteral("select * from T_USERDEF_SETS order by UDS_ID")},
                    {QStringLiteral("select * from T_USERDEF_SETDET order by UDSD_SET,UDSD_UDEF")}});
    Vell_Load_CollCustEnTypes(form, at(0), at(1));
    Vell_Load_CollCaseAggr(form, at(2));
    Vell_Load_UserDefSets(form, at(3), at(4));
    closeAll(q);
    form.Load_Templ_IntoMem();
    // These rows come from constants in the program and need no query. A row that cannot be stored
    // throws TOxalDataSetError, unlike a failed request.
    Vell_Fill_Comm1T(form);
    return facts;
}
