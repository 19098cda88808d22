/*
 * Supplies the fragments from which the selects on the three action tables are put together, and
 * names the table and key generator for a table code. The column list relies on the aliases that
 * the joins introduce, so the two must be changed together. The codes 2048 and 4096 are told apart
 * the same way in each switch, and other codes fall to T_ENERG.
 */
#include "Vell_EnergSelects.h"

#include <QStringList>

using namespace Qt::StringLiterals;

// The list ends with a comma, so more columns must follow it. The display status is '*' when the
// type keeps no status, whatever EN_STATUS holds.
QString Vell_EnergSelect_Cols()
{
    return QStringList{
        u"case when EN_STATUS='+' and ET_HASSTATUS='+' then '+' when EN_STATUS='-' and ET_HASSTATUS='+' then '-' else '*' end ENCALC_DISPSTATUS,"_s,
        u"case when EN_INT1>0 then '1' else '0' end ENCALC_DISPINT1, EN_INT2, PRILIDET_VALUE, "_s,
        u"case when EINV_STATUS=1 then '1' when EINV_STATUS=2 then '5' else '0' end ENCALC_EXTINVID,coalesce(extaei_invstate,0) extaei_invstate, "_s,
        u"EINV_EXT_TYPENUM||' '||extract(day from EINV_EXT_DATE)||'.'||extract(month from EINV_EXT_DATE)||'.'||extract(year from EINV_EXT_DATE) EXTAEI_NUMDATESTR, "_s,
        u"EN_STATUS,case when EN_LG>0 then '1' else '0' end ENCALC_DISPLG, EN_ID,EN_DATE,EN_TIME,EN_LIMDATE,EN_DATE2,ET_HASSTATUS,"_s,
        u"EN_DURATION,ET_KODID, substring(ET_KODID from 1 for 5)||'0000000' LEV2CATEG, EN_CATEG,EN_MEMO,EN_USRSTR1,"_s,
        u"EN_USER,EN_YPOTH,EN_DIKAST,EN_CUSTST,EN_PRIVATE,EN_LANDREG,"_s,
        u"EN_DURATION_CONF, EN_INT1,EN_INT3,EN_INT4,EN_LG,EN_THREAD,  EN_THREAD THR_ANTI,"_s,
        u"EN_EDIK, EDIK.SY_LNAME||' '||EDIK.SY_FNAME EDIK_NAME, "_s,
        u"EN_DEP, DEP.SY_LNAME||' '||DEP.SY_FNAME DEP_NAME, "_s,
        u"EN_SYMB, SYMB.SY_LNAME||' '||SYMB.SY_FNAME SYMB_NAME,"_s,
        u"CR_USER,UPD_USER,CR_DATE,UPD_DATE,EN_WHEN_LUPD,"_s,
        u"EN_COLL_SENT COLL_SENT,EN_COLL_SENTDATE COLL_SENTDATE,EN_EXTERNAL_SENT EXT_SENT , EN_EXTERNAL_SENTDATE EXT_SENTDATE, EN_MGR_SENTDATE MGR_SENTDATE, "_s,
    }.join(u'\n');
}

// The inner joins drop an action whose type or SYMB person is not found; the left joins keep the
// row with nulls. CUST depends on YP_CUST, so the case must be joined before it, and the price
// list after both.
QString Vell_EnergSelect_Joins()
{
    return QStringList{
        u"join t_entypes on ET_ID=EN_CATEG"_s,
        u"left join t_synall EDIK on EDIK.SY_ID=EN_EDIK"_s,
        u"left join t_synall DEP on DEP.SY_ID=EN_DEP"_s,
        u"join t_synall SYMB on SYMB.SY_ID=EN_SYMB"_s,
        // A free event or task names case 0, which is no case row: it
        // still comes out, without a case or customer.
        u"left join T_YPOTHES on YP_ID=EN_YPOTH"_s,
        u"left join T_SYNALL CUST on CUST.SY_ID=YP_CUST"_s,
        u"left join T_PRICELISTS on CUST.SY_PRICELIST+0=PRILI_ID left join T_PRICELISTS_DET on PRILIDET_PRICELIST=PRILI_ID and PRILIDET_ENTYPE=EN_CATEG"_s,
    }.join(u'\n');
}

// The first four names are the same in each case, with nulls where the table has no such column. A
// credit of 100 and a debit of 30 give a balance of 70.
QString Vell_EnergSelect_OwnCols(int tableCode)
{
    switch (tableCode) {
    case 2048:
        return u"En_Credit, En_Debit, cast(null as varchar(255)) En_FName, En_Credit - En_Debit EN_BALANCE "_s;
    case 4096:
        return u"null En_Credit, null En_Debit,  En_FName, null EN_BALANCE "_s;
    default:
        return u"null En_Credit, null En_Debit, null En_FName, null EN_BALANCE, En_Di_Subject "_s;
    }
}

// Starts with a comma, so it must follow a column without one. The table code is matched along
// with En_ID, as the id alone does not say which table a move belongs to. Without moves the mark
// is '-' and the value null, not 0.
QString Vell_EnergSelect_StampCols(int tableCode)
{
    const QString code = QString::number(tableCode);
    return u" ,case when (select count(ENSHMOVE_ID) from t_ensh_moves where ENSHMOVE_ENID=En_ID and ENSHMOVE_ENTABLE="_s
        + code + u") = 0   then '-' else '+' end HAS_ENSHMOVES, \n"_s
        + u" (select sum(ENSHMOVE_PIECES*ENSHTY_VALUE) from t_ensh_moves join T_ENSHMA_TYPES on ENSHTY_ID=ENSHMOVE_ENSHTYPE where ENSHMOVE_ENID=En_ID and ENSHMOVE_ENTABLE="_s
        + code + u") ENCALC_ENSHMAVAL"_s;
}

QString Vell_EnTableName(int tableCode)
{
    switch (tableCode) {
    case 2048: return u"T_ECONOM"_s;
    case 4096: return u"T_RELFILES"_s;
    default: return u"T_ENERG"_s;
    }
}

QString Vell_EnTableGenerator(int tableCode)
{
    switch (tableCode) {
    case 2048: return u"GEN_ECONOM_ID"_s;
    case 4096: return u"GEN_RELFILES_ID"_s;
    default: return u"GEN_ENERG_ID"_s;
    }
}
