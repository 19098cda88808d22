#include "Vell_PersonDetailSQL.h"
#include "Vell_Fields.h"

#include <Oxal_KbmClientQuery.h>

#include <QStringList>

using namespace Qt::StringLiterals;

void Vell_PrepareContactsQuery(TOxalKbmClientQuery &ContactsQ, int PersonID)
{
    QStringList sql{u"select CC.*, "_s,
                    u"SY_ID,SY_KIND,SY_LNAME||' '||SY_FNAME SY_NAME,SY_EMAIL,\r\nSY_SEX,SY_EPAGID,SY_TAYT,SY_IDENT_ISSUE,"
                    "SY_EPAGLEKT,SY_DOY,SY_AFM,SY_ADDR1,SY_ADDR2,SY_CITY1,SY_CITY2,\r\nSY_COUNTRY,SY_ZIP1,SY_ZIP2,SY_TEL1,"
                    "SY_TEL2,SY_MOBILE,SY_FAX,SY_USER_INS,SY_USER_UPD,SY_WHEN_INS,\r\nSY_CONTACT,SY_ARM1"_s};
    const QString userColumns = Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"CONT"_s, nullptr, {}, {});
    if (!userColumns.isEmpty())
        sql.append(u","_s + userColumns);
    sql.append({u",SY_POST_ON"_s, u"from T_SYNALL_CROSS CC join T_SYNALL CONT on SYCR_SLAVE = SY_ID "_s,
                u"where SYCR_MASTER=%1 "_s.arg(PersonID)});
    ContactsQ.setSQL(sql);
}

// The statements travel in one multi-query, which carries no parameters: the
// ID is an integer of the card, written into the text. A simple CASE never
// matches a NULL, so the map flag is a searched one.
void Vell_PrepareDetailQueries(TOxalKbmClientQuery &DetQ, TOxalKbmClientQuery &ColltelQ,
                               TOxalKbmClientQuery &DetPlus1Q, TOxalKbmClientQuery &DetPlus2Q, int PersonID)
{
    DetQ.setSQL(u"select T_SYNALL_COLL.*,case when SCO_LAT is not null then 1 else 0 end HAS_GMAP from T_SYNALL_COLL "
                "where SCO_SYNALL=%1"_s.arg(PersonID));
    ColltelQ.setSQL(u"select * from T_COLL_TELS where CTE_SYNALL=%1"_s.arg(PersonID));
    DetPlus1Q.setSQL(u"select SENTTO.SY_LNAME||' '||SENTTO.SY_FNAME SY_NAME,SENTTO.SY_ID  from T_SYNALL SENTTO join "
                     "T_SYNALL MAIN on MAIN.SY_SYSXID_COLL=SENTTO.SY_ID where MAIN.SY_ID=%1"_s.arg(PersonID));
    DetPlus2Q.setSQL(u"select SY_ID,SY_LNAME||' '||SY_FNAME SY_NAME from T_SYNALL join T_COLL_SAME "
                     "on CS_SYNALL=SY_ID where CS_SYNALL_TO=%1"_s.arg(PersonID));
}
