/*
 * Composes the select for the cases of one stored set and reads that set's header row. The select
 * is gathered as lines whose commas must fit together, with the caller's own text put in at the
 * start and after the case columns. Both functions write the set number into the SQL from an int.
 */
#include "Vell_CollCaseList.h"

#include <OxalGlobals.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_RecSetInfo.h>
#include <Vell_Fields.h>

#include <QStringList>

using namespace Qt::StringLiterals;

QString Vell_CollCaseListSql(const QString &lead, const QString &afterCase, const QString &handlerAlias, int setID)
{
    // The lead must open the select and end so that YP_ID can follow it directly.
    QStringList sql{lead,
                    u"YP_ID,YP_ARC1,YP_ARC2,YP_THEMA,YP_BEGDATE,YP_ENDDATE,YP_CUSTST,YP_USER, YP_DIKAST, YP_STATUS,"_s,
                    u"CUST.SY_LNAME||' '||CUST.SY_FNAME CUST_NAME,CUST.SY_ISFP CUST_ISFP,"_s,
                    u"ANTI.SY_LNAME||' '||ANTI.SY_FNAME ANTI_NAME,ANTI.SY_ISFP ANTI_ISFP, "_s,
                    u"EDIK.SY_LNAME||' '||EDIK.SY_FNAME EDIK_NAME,EDIK.SY_ISFP EDIK_ISFP,"_s,
                    u"YP_CATEG, YP_PLACE, EXTRACT(YEAR from YP_BEGDATE) YP_BEGYEAR, YP_WHEN_INS, YP_WHEN_UPD"_s};
    // The line before ends without a comma, so this text has to bring its own leading comma.
    if (!afterCase.isEmpty())
        sql << afterCase;
    // Takes one handler whose period covers today, both ends included; the alias on the next line
    // names the column. A case with no such row gets null.
    sql << u", (select FIRST 1 CCC_USER from T_CROSSCASE_COLL where CCC_CASE=YP_ID and "
           "CCC_BEGDATE<=current_Date and CCC_RENDDATE>=current_Date)"_s
        << handlerAlias;
    // Each part gets its comma only when it has fields, as a comma with nothing after it would
    // break the select.
    for (const QString &fields : {Vell_MakeFieldsSQL(u"T_YPOTHES"_s, QString(), nullptr, {}, {}),
                                  Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"CUST"_s, nullptr, {}, {}),
                                  Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"ANTI"_s, nullptr, {}, {})})
        if (!fields.isEmpty())
            sql << u", "_s + fields;
    // YP_RESTUSERS has a comma at both ends, as in ",12,40,", so a person can be searched for as
    // ",12,"; it is null when there are none. The right join starts from the set's rows, so an
    // entry whose case row is gone still comes back, with null case columns.
    sql << u",EXTRACT(YEAR FROM YP_ENDDATE) YP_ENDYEAR"_s << u",YP_CUST,YP_ANTI,YP_ADIK,YP_EDIK,YP_DEBITWAY"_s
        << u",cast ((select ','||list(distinct CRY_PERSON)||',' from T_CROSSYP where CRY_KIND=512 and CRY_MAIN='-' "
           "and CRY_YP=YP_ID) as varchar(128)) YP_RESTUSERS"_s
        << u"from T_YPOTHES right join T_RECSET_DET on RSD_REC=YP_ID"_s << u"left join T_SYNALL CUST on CUST.SY_ID=YP_CUST"_s
        << u"left join T_SYNALL ANTI on ANTI.SY_ID=YP_ANTI"_s << u"left join T_SYNALL EDIK on EDIK.SY_ID=YP_EDIK"_s
        << u"where RSD_ATTR=1 and RSD_RECSET=%1"_s.arg(setID);
    return sql.join(u'\n');
}

bool Vell_ReadCaseSetHeader(TOxalKbmClientQuery &query, int setID, TRecSet_InfoType &set)
{
    // The caller's query is reused, so whatever it had open is closed before its SQL changes.
    query.close();
    query.setSQL(u"select * from T_RECSETS where RST_ID=%1"_s.arg(setID));
    query.OxalOpen();
    // An unknown set leaves the caller's record untouched; it is cleared only after a row was
    // found, so no field keeps a value from an earlier set.
    if (query.isEmpty())
        return false;
    set = TRecSet_InfoType{};
    set.SetID = setID;
    set.SetKind = query.fieldByName(u"RST_RECTYPE"_s).asInteger();
    set.Recs = query.fieldByName(u"RST_NUMOFRECS"_s).asInteger();
    set.Recs_Act = query.fieldByName(u"RST_NUMOFRECS_ACT"_s).asInteger();
    set.Descr = query.fieldByName(u"RST_DESCR"_s).asString();
    set.OwnerID = query.fieldByName(u"RST_USER"_s).asInteger();
    set.OwnerName = Get_UserName(set.OwnerID);
    set.When_Ins = Oxal_FromQDateTime(query.fieldByName(u"RST_WHEN"_s).asDateTime());
    query.close();
    return true;
}
