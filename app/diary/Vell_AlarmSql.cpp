#include "Vell_Alarm.h"
#include "Vell_AlarmSql.h"

#include <OxalStrHlder.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DateTime.h>
#include <Oxal_SqlDateCondition.h>
#include <Oxal_SqlQuote.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_Lookups.h>
#include <Vell_TreeCodes.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// What one action table adds to the shared columns.
struct TAlarmTablePart
{
    QString name;
    int code;
    // This text and the next are appended to a select list as they are, so each begins with its
    // own comma.
    QString amounts;
    QString landRegistry;
};

const TAlarmTablePart &partOf(TAlarm_Info::TAlarmTable table)
{
    // The typed nulls fill the columns that a table lacks, keeping the parts of the union alike in
    // number and type.
    static const QString noAmounts = u",cast(null as EMONEY_TYPE) EN_CREDIT, cast(null as EMONEY_TYPE) EN_DEBIT"_s;
    static const std::array<TAlarmTablePart, 3> parts = {{
        {u"T_ENERG "_s, 1024, noAmounts + u", cast(null as varchar(255)) EN_FNAME"_s, u",EN_LANDREG, EN_DI_SUBJECT"_s},
        {u"T_ECONOM"_s, 2048, u",EN_CREDIT, EN_DEBIT, cast(null as varchar(255)) EN_FNAME"_s,
         u",EN_LANDREG, '' EN_DI_SUBJECT"_s},
        {u"T_RELFILES"_s, 4096, noAmounts + u", EN_FNAME"_s, u",EN_LANDREG, '' EN_DI_SUBJECT"_s},
    }};
    // The enum value is the index, so the entries above must stand in the order of TAlarmTable.
    return parts[table];
}

QString personName(const QString &alias, const QString &column)
{
    return u"%1.SY_LNAME||' '||%1.SY_FNAME %2"_s.arg(alias, column);
}

QString threadColumns()
{
    // An action with EN_THREAD 0 takes the opponent of its case, any other the opponent of its
    // thread.
    return u", case when EN_THREAD=0 then YP_ANTI else THR_ANTI end THR_ANTI"
           ", case when EN_THREAD=0 then ANTI.SY_LNAME||' '||ANTI.SY_FNAME else THRANTI.SY_LNAME||' '||THRANTI.SY_FNAME end THREADANTI_NAME "
           ", THR_DESCR"_s;
}

// The table each chosen type's actions are kept in.
TAlarm_Info::TAlarmTable tableOfType(const QString &code)
{
    // The first match wins, and a code that neither test claims falls to the general table.
    if (Is_Sxetika(code))
        return TAlarm_Info::AlarmRelFiles;
    if (Is_EcoType(code))
        return TAlarm_Info::AlarmEconom;
    return TAlarm_Info::AlarmEnerg;
}

} // namespace

QString Vell_InitAlarmColumnsSQL()
{
    const TVellEnTypeRoots &roots = Vell_EnTypeRoots();
    return u"EN_TIME, cast(1 as integer) WHENCATEG,\r\n"
           "case when EN_STATUS='+' and ET_HASSTATUS='+' then '+' when EN_STATUS='-' and ET_HASSTATUS='+' then '-' else '*' end ENCALC_DISPSTATUS,\r\n"
           "case when EN_INT1>0 then '1' else '0' end ENCALC_DISPINT1, EN_INT2,\r\n"
           "case when EINV_STATUS=1 then '1' when EINV_STATUS=2 then '5' else '0' end ENCALC_EXTINVID,\r\n"
           "coalesce(extaei_invstate,0) extaei_invstate, EN_STATUS, EN_ID, EN_DATE, EN_LIMDATE, EN_DATE2,\r\n"_s
           + u"%1, substring(%2 from 1 for %3)||'%4' LEV2CATEG,\r\n"_s.arg(u"ET_KODID"_s, u"ET_KODID"_s)
                 .arg(roots.level2Length)
                 .arg(roots.level2Filler)
           + u"ET_HASSTATUS, EN_DURATION, EN_USRSTR1, EN_CATEG, EN_MEMO, EN_USER, EN_YPOTH, YP_ARC1, YP_ARC2, EN_DIKAST, "
             "EN_CUSTST,\r\nYP_CATEG, EN_PRIVATE, "_s
           + personName(u"CUST"_s, u"CUST_NAME"_s) + u", "_s + personName(u"ANTI"_s, u"ANTI_NAME"_s)
           + u", YP_THEMA, YP_STATUS,\r\nEN_DURATION_CONF, EN_INT1, EN_INT3, EN_INT4, EN_LG, EN_THREAD,\r\n"
             "YP_PLACE, YP_CUST, YP_ANTI, EN_EDIK, EN_DEP, EN_SYMB, THR_CASENUM,\r\n"
             "EN_COLL_SENT COLL_SENT, EN_COLL_SENTDATE COLL_SENTDATE, EN_EXTERNAL_SENT EXT_SENT, "
             "EN_EXTERNAL_SENTDATE EXT_SENTDATE, EN_MGR_SENTDATE MGR_SENTDATE\r\n"_s;
}

QString Vell_AlarmTimeSQL(const QDateTime &now, double HowMuchBeforeTime)
{
    const TDateTime until = Oxal_FromQDateTime(now) + HowMuchBeforeTime;
    // The column keeps the day with the time; the time of day is compared.
    return u"(cast(EN_TIME as time) between '00:02' and %1)"_s.arg(Oxal_SQLTimeLiteral(diFirebird, until));
}

void TAlarm_Info::SplitTreeCodes()
{
    std::array<QStringList, 3> prefixes;
    for (int id : std::as_const(FTreeCodeLists)) {
        // An empty prefix is skipped because "starting with ''" would match every type.
        const QString prefix = Get_ET_RootSQLTreeCodeByID(id);
        if (prefix.isEmpty())
            continue;
        prefixes[tableOfType(prefix)] << u"(%1 starting with '%2')"_s.arg(u"ET_KODID"_s, Oxal_SqlDoubleQuotes(prefix));
    }
    for (std::size_t table = 0; table < prefixes.size(); ++table) {
        // The outer brackets hold the OR terms together once other conditions stand beside them.
        const QString joined = prefixes[table].join(u" OR "_s);
        FTableConditions[table] = joined.isEmpty() ? QString() : u"("_s + joined + u")"_s;
    }
    // While this is set, Create_FindGet_Alarm_SQL reuses the conditions; after a change of
    // FTreeCodeLists they must be split again.
    FIsSplitted = true;
}

QString TAlarm_Info::handlersList() const
{
    const QString own = QString::number(User_Info ? User_Info->User_id : 0);
    // For user 7 this gives "7,0", which also takes in the actions whose EN_USER is 0, or else
    // just "7". TableWhereSQL picks IN or = by the comma.
    return AlarmKindUser == 1 ? own + u",0"_s : own;
}

QString TAlarm_Info::TableWhereSQL(TAlarmTable table) const
{
    // Read once, so that the date and the time window below come from the same moment.
    const QDateTime now = Clock ? Clock() : QDateTime::currentDateTime();
    QStringList conditions;
    if (table == AlarmEnerg)
        conditions << u"((EN_CATEG<>981) and (EN_CATEG<>982))"_s;
    const QString handlers = handlersList();
    conditions << (handlers.contains(u',')
                       ? u"(EN_USER in ("_s + handlers + u"))"_s
                       : u"(EN_USER = "_s + handlers + u")"_s);
    conditions << u"(EN_DATE=%1)"_s.arg(Oxal_SQLDateLiteral(diFirebird, Oxal_FromQDate(now.date())));
    conditions << Vell_AlarmTimeSQL(now, HowMuchBeforeTime);
    conditions << u"(EN_ID<>0)"_s;
    if (!FTableConditions[table].isEmpty())
        conditions << FTableConditions[table];
    Oxal_MakeItWhereSQL(conditions);
    return conditions.join(u"\r\n"_s);
}

QString TAlarm_Info::tablePart(TAlarmTable table) const
{
    const TAlarmTablePart &part = partOf(table);
    // RSD_RECTYPE is a constant in each select; it tells the panels and notices which table to
    // load the action from. The case, type and customer are inner joins, so an action lacking one
    // of them is not listed, while a missing opponent or thread does not drop it.
    return u"select "_s + Vell_InitAlarmColumnsSQL() + u",%1 RSD_RECTYPE"_s.arg(part.code) + part.amounts
           + part.landRegistry + (Display_ThreadsInfo ? threadColumns() : QString()) + u"\r\n"_s
           + u"from "_s + part.name + u"\r\n"_s
           + u"join T_YPOTHES on EN_YPOTH=YP_ID\r\n"
             "join T_ENTYPES on EN_CATEG=ET_ID\r\n"
             "join T_SYNALL CUST on YP_CUST=CUST.SY_ID\r\n"
             "left join T_SYNALL ANTI on YP_ANTI=ANTI.SY_ID\r\n"
             "left join T_THREADS on EN_THREAD=THR_ID\r\n"
             "left join T_SYNALL THRANTI on THR_ANTI=THRANTI.SY_ID\r\n"
             // The invoices name their action by EINV_LAWENID; -1 matches none.
             "left join T_EXT_INVOICES on EINV_LAWENID=-1   \r\n"
             "left join t_ext_allen_info on en_id=extaei_enid and extaei_subtable=1024   \r\n"_s
           + TableWhereSQL(table) + u"\r\n"_s;
}

QString TAlarm_Info::Create_FindGet_Alarm_SQL()
{
    if (!FIsSplitted)
        SplitTreeCodes();
    WhichUsers = handlersList();
    // No condition at all means that every type is wanted. As soon as one table has a condition,
    // those without one are left out, since their select would otherwise return all their types.
    const bool allTypes = FTableConditions[AlarmEnerg].isEmpty() && FTableConditions[AlarmEconom].isEmpty()
                          && FTableConditions[AlarmRelFiles].isEmpty();
    QStringList parts;
    for (TAlarmTable table : {AlarmEnerg, AlarmEconom, AlarmRelFiles})
        if (allTypes || !FTableConditions[table].isEmpty())
            parts << tablePart(table);
    // The order applies to the whole union, and 1 is the first column, EN_TIME.
    return parts.join(u"union\r\n"_s) + u"order by 1"_s;
}
