// The column list every action list shares, in its fixed pieces.
#include "Vell_BaseAllEnerg.h"

#include <Vell_TreeCodes.h>

using namespace Qt::StringLiterals;

namespace {

// One string stands behind both functions below, so a reference got earlier sees the text of a
// later initialisation. Before the first one it is empty.
QString &allEnergFields()
{
    static QString fields;
    return fields;
}

// The two-argument arg fills %1 and %2, the next ones %3 and %4. A length of 4 and a filler of 00
// would give "substring(ET_KODID from 1 for 4)||'00' LEV2CATEG".
QString allEnergLevel2Piece()
{
    const TVellEnTypeRoots &roots = Vell_EnTypeRoots();
    return u"%1, substring(%2 from 1 for %3)||'%4' LEV2CATEG,\r\n"_s.arg(u"ET_KODID"_s, u"ET_KODID"_s)
        .arg(roots.level2Length)
        .arg(roots.level2Filler);
}

} // namespace

const QString &Vell_InitAllEnergFields()
{
    QString &fields = allEnergFields();
    // Assigned, not appended, so calling again does not double the list. A type without status
    // shows '*' whatever EN_STATUS holds.
    fields = u"case when EN_STATUS='+' and ET_HASSTATUS='+' then '+' when EN_STATUS='-' and ET_HASSTATUS='+' then '-' "
             "else '*' end ENCALC_DISPSTATUS,\r\ncase when EN_INT1='1' then '1' else '0' end ENCALC_DISPINT1,EN_INT2,\r\n"_s;
    // Status 1 gives '1', 2 gives '5', anything else '0', including the null of an action without
    // an invoice.
    fields += u"case when EINV_STATUS=1 then '1' when EINV_STATUS=2 then '5' else '0' end ENCALC_EXTINVID,"
              "coalesce(extaei_invstate,0) extaei_invstate, \r\n"_s;
    // Parts are not padded: day 7 of month 3 reads "7.3.". A null in any part makes the whole text
    // null.
    fields += u"EINV_EXT_TYPENUM||' '||extract(day from EINV_EXT_DATE)||'.'||extract(month from EINV_EXT_DATE)||'.'||"
              "extract(year from EINV_EXT_DATE) EXTAEI_NUMDATESTR, \r\n"_s;
    fields += u"EN_STATUS, EN_ID ,RSD_RECTYPE ,EN_DATE, EN_TIME, EN_LIMDATE, EN_DATE2, \r"_s;
    fields += u"\n"_s;
    fields += allEnergLevel2Piece();
    fields += u"ET_HASSTATUS, EN_DURATION,EN_USRSTR1,EN_CATEG,EN_MEMO,\r\n"_s;
    fields += u"EN_USER,EN_YPOTH,YP_ARC1, YP_ARC2,EN_DIKAST,EN_CUSTST,YP_CATEG,EN_PRIVATE,\r\n"_s;
    fields += u"CUST.SY_LNAME||' '||CUST.SY_FNAME CUST_NAME, \r\n"_s;
    fields += u"ANTI.SY_LNAME||' '||ANTI.SY_FNAME ANTI_NAME, \r\n"_s;
    fields += u"YP_THEMA,YP_STATUS,\r\n"_s;
    fields += u"EN_DURATION_CONF, EN_INT1,EN_INT3,EN_INT4,EN_LG,EN_THREAD,\r\n"_s;
    fields += u"EDIK.SY_LNAME||' '||EDIK.SY_FNAME EDIK_NAME,\r\n"_s;
    fields += u"DEP.SY_LNAME||' '||DEP.SY_FNAME DEP_NAME,\r\n"_s;
    fields += u"SYMB.SY_LNAME||' '||SYMB.SY_FNAME SYMB_NAME,\r\n"_s;
    fields += u"YP_PLACE,YP_CUST,YP_ANTI,EN_EDIK,EN_DEP,EN_SYMB,THR_CASENUM,\r\n"_s;
    fields += u"%1,%2,%3,%4,EN_WHEN_LUPD\r\n"_s.arg(u"CR_USER"_s, u"UPD_USER"_s, u"CR_DATE"_s, u"UPD_DATE"_s);
    // This piece starts with its own comma and the list ends without one, so whatever follows must
    // bring a comma.
    fields += u",EN_COLL_SENT COLL_SENT,EN_COLL_SENTDATE COLL_SENTDATE,EN_EXTERNAL_SENT EXT_SENT, "
              "EN_EXTERNAL_SENTDATE EXT_SENTDATE"_s;
    return fields;
}

const QString &Vell_AllEnergFields()
{
    return allEnergFields();
}
