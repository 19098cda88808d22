// The statement of the action list of a set: one select per action table,
// joined by "union", each with the columns the other tables lack as nulls.
#include "Vell_AllEnerg.h"

#include <QAction>
#include <Vell_ApplInfo.h>

using namespace Qt::StringLiterals;

namespace {

// These numbers also go into the SQL, compared with RSD_RECTYPE and extaei_subtable, so they must
// agree with what the database rows hold.
constexpr int energTable = 1024;
constexpr int economTable = 2048;
constexpr int relFilesTable = 4096;

QString allEnergTableName(int subTable)
{
    switch (subTable) {
    case economTable:
        return u"T_ECONOM"_s;
    case relFilesTable:
        return u"T_RELFILES"_s;
    default:
        return u"T_ENERG"_s;
    }
}

// An empty list must add nothing, since a lone comma would break the select.
void allEnergAddIfAny(QStringList &sql, const QString &columns)
{
    if (!columns.isEmpty())
        sql << u","_s + columns;
}

} // namespace

// A union matches columns by position, so each branch gives credit, debit and file name in that
// order. The casts give the nulls a type that fits the real column in the other selects.
QString TVell_AllEnergF::moneyAndFileColumns(int subTable) const
{
    switch (subTable) {
    case economTable:
        return u",EN_CREDIT, EN_DEBIT, cast(null as varchar(255)) EN_FNAME"_s;
    case relFilesTable:
        return u",cast(null as EMONEY_TYPE) EN_CREDIT, cast(null as EMONEY_TYPE) EN_DEBIT, EN_FNAME"_s;
    default:
        return u",cast(null as EMONEY_TYPE) EN_CREDIT, cast(null as EMONEY_TYPE) EN_DEBIT, "
               "cast(null as varchar(255)) EN_FNAME"_s;
    }
}

QStringList TVell_AllEnergF::subTableJoins(int subTable) const
{
    // Case, action type and customer are inner joins: an action lacking one of them is not listed.
    // They also drop a set row whose action no longer exists, which the right join on T_RECSET_DET
    // lets in with nulls. The opponent and the other persons are optional, hence the left joins.
    QStringList sql{u"join T_YPOTHES on EN_YPOTH=YP_ID\r\njoin T_ENTYPES on EN_CATEG=ET_ID\r\n"
                    "join T_SYNALL CUST on YP_CUST=CUST.SY_ID\r\nleft Join T_SYNALL ANTI on YP_ANTI=ANTI.SY_ID\r\n"
                    "left JOIN T_SYNALL EDIK on EN_EDIK=EDIK.SY_ID\r\nleft join T_SYNALL DEP on EN_DEP=DEP.SY_ID\r\n"
                    "left join T_THREADS on EN_THREAD=THR_ID\r\nleft join T_SYNALL SYMB on EN_SYMB=SYMB.SY_ID"_s};
    if (NeedJoin_Cust_Arm1)
        sql << u"left join T_SYNALL CUSTARM1 on CUSTARM1.sy_ID=CUST.SY_ARM1"_s;
    if (NeedJoin_Cust_Orig)
        sql << u"left join T_SYNALL CUSTORIG on CUSTORIG.sy_ID=CUST.SY_ORIGINATOR"_s;
    if (NeedJoin_4ProyPol)
        sql << u"left join T_PRICELISTS on CUST.SY_PRICELIST+0=PRILI_ID left join T_PRICELISTS_DET on "
               "PRILIDET_PRICELIST=PRILI_ID and PRILIDET_ENTYPE=EN_CATEG"_s;
    // Depends on the same switch as the THRANTI columns in subTableSelect; those columns without
    // this join would name an unknown alias.
    if (DisplayThreadsL->isChecked())
        sql << u"left join T_SYNALL THRANTI on THR_ANTI=THRANTI.SY_ID"_s;
    // Only economic moves are invoiced; the other tables join no invoice.
    sql << (subTable == economTable ? u"left join T_EXT_INVOICES on EN_ID=EINV_ZEPHENID"_s
                                    : u"left join T_EXT_INVOICES on EINV_ZEPHENID=-1"_s);
    // The table number is part of the match because an ID alone does not tell which action table
    // it belongs to.
    sql << u"left join t_ext_allen_info on en_id=extaei_enid and extaei_subtable=%1"_s.arg(subTable);
    return sql;
}

QStringList TVell_AllEnergF::subTableSelect(int subTable) const
{
    QStringList sql{u"select 0 TEMP_SEL,"_s, Vell_AllEnergFields()};
    // Unlike the lists below, this one is added as it stands, so it has to start with its own
    // comma.
    const QString &userFields = subTable == economTable    ? Econom_UsrDefSQL
                                : subTable == relFilesTable ? RelFiles_UsrDefSQL
                                                            : Rest_UsrDefSQL;
    if (!userFields.isEmpty())
        sql << userFields;
    allEnergAddIfAny(sql, Energ_CnsFldSQL);
    allEnergAddIfAny(sql, Case_UsrDefSQL);
    allEnergAddIfAny(sql, Case_CnsFldSQL);
    sql << moneyAndFileColumns(subTable) << u",EN_LANDREG"_s;
    allEnergAddIfAny(sql, Anti_UsrDefSQL);
    allEnergAddIfAny(sql, Anti_CnsFldSQL);
    if (DisplayThreadsL->isChecked()) {
        // An action with thread 0 falls back on the opponent of its case, for both the ID and the
        // name.
        sql << u", case when EN_THREAD=0 then YP_ANTI else THR_ANTI end THR_ANTI"_s
            << u", case when EN_THREAD=0 then ANTI.SY_LNAME||' '||ANTI.SY_FNAME else "
               "THRANTI.SY_LNAME||' '||THRANTI.SY_FNAME end THREADANTI_NAME "_s
            << u", THR_DESCR"_s;
        allEnergAddIfAny(sql, ThrAnti_UsrDefSQL);
        allEnergAddIfAny(sql, ThrAnti_CnsFldSQL);
    }
    allEnergAddIfAny(sql, Cust_UsrDefSQL);
    allEnergAddIfAny(sql, Cust_CnsFldSQL);
    sql << u"from %1 right join T_RECSET_DET on RSD_REC=EN_ID"_s.arg(allEnergTableName(subTable));
    sql << subTableJoins(subTable);
    // RSD_RECTYPE keeps each select to the set rows of its own table; without it an equal ID from
    // another table would match. Rows with RSD_ATTR of 0 or less are left out.
    sql << u"where RSD_RECTYPE=%1 and RSD_RECSET=%2 and RSD_ATTR>0"_s.arg(subTable).arg(DispSet.SetID);
    return sql;
}

QString TVell_AllEnergF::Make_SQL()
{
    // The join flags and the shared column list must be ready before the first subTableSelect,
    // which reads both.
    Get_Need_MoreJoins(Vell_ApplInfo->OnTheFly.AllEnerg_AskedFlds);
    Vell_InitAllEnergFields();
    // A plain union removes equal rows, but RSD_RECTYPE is among the columns and differs per
    // select, so actions of different tables are not merged.
    QStringList sql = subTableSelect(energTable);
    for (int subTable : {economTable, relFilesTable})
        sql << u"union"_s << subTableSelect(subTable);
    // The fetch limit covers the whole union.
    if (const int limit = Vell_ApplInfo->MaxRR.MaxYpEnergGen; limit > 0)
        sql << u"rows %1"_s.arg(limit);
    sql << u"  "_s;
    // The thread opponent's card follows the same switch as the columns it needs.
    ThrAntiCardL->setVisible(DisplayThreadsL->isChecked());
    ThrAntiCardL->setEnabled(DisplayThreadsL->isChecked());
    return sql.join(u"\r\n"_s);
}
