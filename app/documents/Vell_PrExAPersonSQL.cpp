/*
 * Builds the SQL that collects one person's print from the server. The person's own row is found
 * by person ID, while cases, linked persons, links and totals are all reached through a saved
 * record set of cases, so one set ID ties those results together. The select statements carry
 * their ID as a bound value next to the text; the totals come back as finished text with the
 * number already inside.
 */
#include "Vell_PrExAPersonSQL.h"

#include <Vell_Fields.h>
#include <Vell_TreeCodes.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The cases of the set as a join: its rows are the cases themselves.
const QString CaseSetJoin = u"join T_RECSET_DET on RSD_REC=cry_yp where RSD_ATTR=1 and RSD_RECSET=?"_s;

// Leaves %1 open for the caller, who fills in the set ID with arg(). Markers inside the condition
// must be filled before it comes here, or they would take the set ID too.
QString sums(const QString &joins, const QString &condition, const QString &into)
{
    return QStringList{
        u"  select sum(en_debit),sum(en_credit)"_s,
        u"  from T_ECONOM join T_RECSET_DET on RSD_REC=EN_YPOTH "_s + joins,
        u"  where RSD_ATTR=1 and RSD_RECSET=%1 "_s + condition,
        u"  into "_s + into + u';',
    }.join(u'\n');
}

// "Starting with" also matches the deeper codes below the level 2 part, so moves of subtypes count
// in their group. The condition reads ET_KODID, so the statement must join T_ENTYPES.
QString groupCondition(const QString &groupCode)
{
    return u"and (%1 starting with '%2') "_s.arg(u"ET_KODID"_s, Get_FirstTreeCodePart_ByLevel(groupCode, 2));
}

} // namespace

TVell_SqlText Vell_PrExAPersonPersonSQL(int personId)
{
    return {u"select * from T_SYNALL where SY_ID=?"_s, {personId}};
}

TVell_SqlText Vell_PrExAPersonCasesSQL(int caseSetId, const QString &userColumns)
{
    // The left joins keep a case that lacks one of its four persons; its name columns are then
    // null.
    const QString text = QStringList{
        u"Select "_s + Vell_MakeBaseFieldsSQL(u"T_YPOTHES"_s, QString()),
        u",YP_PARAT"_s,
        u",YP_INTERNMEMO"_s,
        userColumns,
        u",CUST.SY_LNAME||' '||CUST.SY_FNAME CUST_NAME, ANTI.SY_LNAME||' '||ANTI.SY_FNAME ANTI_NAME"_s,
        u",EDIK.SY_LNAME||' '||EDIK.SY_FNAME EDIK_NAME"_s,
        u",ADIK.SY_LNAME||' '||ADIK.SY_FNAME ADIK_NAME"_s,
        u"  ,(SELECT COUNT(cry_id) FROM t_crossyp c JOIN t_ypothes b ON c.cry_yp=B.yp_id "_s,
        u"   WHERE B.yP_id=T_YPOTHES.yP_id and c.CRY_kind=2) YP_ANTI_COUNT"_s,
        u" ,CUST.SY_SNAME CUST_SNAME, ANTI.SY_SNAME ANTI_SNAME"_s,
        u"from T_YPOTHES"_s,
        u"join T_RECSET_DET on T_YPOTHES.YP_ID=RSD_REC and RSD_RECSET=? and RSD_ATTR<>0"_s,
        u"left join T_SYNALL CUST on CUST.SY_ID=YP_CUST"_s,
        u"left join T_SYNALL ANTI on ANTI.SY_ID=YP_ANTI"_s,
        u"left join T_SYNALL EDIK on EDIK.SY_ID=YP_EDIK"_s,
        u"left join T_SYNALL ADIK on ADIK.SY_ID=YP_ADIK"_s,
        u"order by yp_id"_s,
    }.join(u'\n');
    return {text, {caseSetId}};
}

TVell_SqlText Vell_PrExAPersonPersonsSQL(int caseSetId)
{
    // The inner distinct gives one row to a person linked to, say, three of the cases. CaseSetJoin
    // already ends in a where clause, so further conditions start with "and".
    const QString text = QStringList{
        u"select SY_ID,SY_KIND,SY_ISFP,SY_LNAME||' '||SY_FNAME SY_NAME, SY_ADDR1, SY_ADDR2, SY_TEL1,SY_TEL2, SY_CITY1,SY_CITY2,"_s,
        u"SY_ZIP1,SY_ZIP2, SY_EMAIL, SY_FAX, SY_MOBILE, SY_CONTACT, SY_TAYT, SY_DOY, SY_AFM, SY_COUNTRY, SY_EPAGLEKT, SY_EPAGID"_s,
        u"from T_SYNALL join ("_s,
        u"select distinct CRY_PERSON"_s,
        u"from t_crossyp "_s + CaseSetJoin,
        u"and CRY_KIND<>512"_s,
        u") Wanted on CRY_PERSON=SY_ID"_s,
        u"order by SY_KIND"_s,
    }.join(u'\n');
    return {text, {caseSetId}};
}

TVell_SqlText Vell_PrExAPersonLinksSQL(int caseSetId)
{
    return {u"select distinct T_CROSSYP.* from T_CROSSYP "_s + CaseSetJoin + u"\norder by CRY_KIND, CRY_MAIN"_s,
            {caseSetId}};
}

QString Vell_PrExAPersonTotalsSQL(int caseSetId)
{
    const QString types = u"join T_ENTYPES on ET_ID=EN_CATEG"_s;
    QStringList lines = {
        u"execute block returns (TotalDebit emoney_type, TotalCredit emoney_type,"_s,
        u"  ExodaDebit emoney_type, ExodaCredit emoney_type, AmoibesDebit emoney_type, AmoibesCredit emoney_type,"_s,
        u"  RestDebit emoney_type, RestCredit emoney_type)"_s,
        u"as"_s,
        u"begin"_s,
        sums(QString(), QString(), u":TotalDebit, :TotalCredit"_s).arg(caseSetId),
        sums(types, groupCondition(Vell_ExpensesGroupCode), u":ExodaDebit, :ExodaCredit"_s).arg(caseSetId),
        sums(types, groupCondition(Vell_FeesGroupCode), u":AmoibesDebit, :AmoibesCredit"_s).arg(caseSetId),
    };
    // A sum over no rows is null, and null would spread through the subtractions below, so zeros
    // go in first. With a total debit of 1000, expenses of 200 and no fees, the rest is
    // 1000-200-0=800.
    for (const QString &total : {u"TotalDebit"_s, u"TotalCredit"_s, u"ExodaDebit"_s, u"ExodaCredit"_s,
                                 u"AmoibesDebit"_s, u"AmoibesCredit"_s})
        lines << u"  if (%1 is null) then %1=0; "_s.arg(total);
    lines << u"  restdebit =  :TotalDebit-:ExodaDebit-:AmoibesDebit;"_s
          << u"  RestCredit =  :TotalCredit-:ExodaCredit-:AmoibesCredit;"_s << u"  suspend;"_s << u"end"_s;
    return lines.join(u'\n');
}
