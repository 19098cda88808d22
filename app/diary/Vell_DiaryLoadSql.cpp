/*
 * Builds the text of the diary's load request and of the conditions that narrow it, for Firebird;
 * nothing is run here. Vell_DiaryLoadSQL makes the column list once, sets it into one select per
 * action table and joins the selects with union, so the selects must agree in their columns.
 * THE__SET__ID stays in the finished text as a placeholder. The condition functions work apart
 * from that statement, and those that begin with "and" have to follow another condition.
 */
#include "Vell_DiaryLoadSql.h"

#include <Oxal_DateTime.h>
#include <Oxal_SqlDateCondition.h>
#include <Vell_TreeCodes.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

constexpr int AllPendingTasks = 9999;

// One action table of the union: its code and the columns that only some
// tables have.
struct TDiaryLoadTable
{
    QString name;
    int code;
    // Holds credit, debit and file name in that order, with typed nulls for what the table lacks,
    // because a union matches columns by position.
    QString amounts;
    QString ownSubject;
    QString invoiceJoin;
};

QString personName(const QString &alias, const QString &column)
{
    // SQL's || gives null when either part is null, so a join that finds no person yields a null
    // name.
    return u"%1.SY_LNAME||' '||%1.SY_FNAME %2"_s.arg(alias, column);
}

QString tableSelect(const TDiaryLoadTable &table, const QString &columns)
{
    // Each arg call binds to its own literal before the pieces are added, so a percent sign in
    // columns is never taken for a placeholder. The right join keeps a record-set entry even when
    // its action row is not found; the RSD_RECTYPE test leaves just the entries of this table.
    return u"select "_s + columns + table.amounts + table.ownSubject
           + u", case when EN_THREAD=0 then YP_ANTI else THR_ANTI end THR_ANTI"
             ", case when EN_THREAD=0 then ANTI.SY_LNAME||' '||ANTI.SY_FNAME else THRANTI.SY_LNAME||' '||THRANTI.SY_FNAME end THREADANTI_NAME "
             ", THR_DESCR\r\n"_s
           + u"from %1 right join T_RECSET_DET on RSD_REC=EN_ID\r\n"_s.arg(table.name)
           // Left joins throughout: a free action belongs to no case, and its
           // row must still come out.
           + u"left join T_YPOTHES on EN_YPOTH=YP_ID\r\n"
             "left join T_ENTYPES on EN_CATEG=ET_ID\r\n"
             "left join T_SYNALL CUST on YP_CUST=CUST.SY_ID\r\n"
             "left join T_SYNALL ANTI on YP_ANTI=ANTI.SY_ID\r\n"
             "left join T_SYNALL EDIK on EN_EDIK=EDIK.SY_ID\r\n"
             "left join T_SYNALL DEP on EN_DEP=DEP.SY_ID\r\n"
             "left join T_THREADS on EN_THREAD=THR_ID\r\n"
             "left join T_SYNALL SYMB on EN_SYMB=SYMB.SY_ID\r\n"
             "left join T_SYNALL THRANTI on THR_ANTI=THRANTI.SY_ID\r\n"_s
           + table.invoiceJoin + u"\r\n"_s
           + u"left join t_ext_allen_info on en_id=extaei_enid and extaei_subtable=%1\r\n"_s.arg(table.code)
           + u"where RSD_RECTYPE=%1 and RSD_RECSET=THE__SET__ID and RSD_ATTR>0\r\n"_s.arg(table.code);
}

QString dateLiteral(const QDate &day)
{
    return Oxal_SQLDateLiteral(diFirebird, Oxal_FromQDate(day));
}

QString periodCondition(const QDate &start, const QDate &end)
{
    return SqlDateConditionIncl(diFirebird, u"EN_DATE"_s, sdkDate, Oxal_FromQDate(start), Oxal_FromQDate(end), false);
}

} // namespace

QString Vell_InitDiaryColumnsSQL(bool ForTasks)
{
    const TVellEnTypeRoots &roots = Vell_EnTypeRoots();
    // A type without status shows '*' whatever EN_STATUS holds, and an action with no matching
    // invoice has a null EINV_STATUS, which falls to '0'.
    QString columns =
        u"case when EN_STATUS='+' and ET_HASSTATUS='+' then '+' when EN_STATUS='-' and ET_HASSTATUS='+' then '-' else '*' end ENCALC_DISPSTATUS,\r\n"
        "case when EN_INT1>0 then '1' else '0' end ENCALC_DISPINT1, EN_INT2,\r\n"
        "case when EINV_STATUS=1 then '1' when EINV_STATUS=2 then '5' else '0' end ENCALC_EXTINVID,\r\n"
        "coalesce(extaei_invstate,0) extaei_invstate, EN_STATUS, EN_ID, RSD_RECTYPE, EN_DATE, EN_TIME, EN_LIMDATE, EN_DATE2,\r\n"_s;
    // The two-text arg fills %1 and %2; the next calls fill the lowest number left, %3 and then
    // %4. With length 4 and filler 00, an ET_KODID of 12345678 would give 123400.
    columns += u"%1, substring(%2 from 1 for %3)||'%4' LEV2CATEG,\r\n"_s.arg(u"ET_KODID"_s, u"ET_KODID"_s)
                   .arg(roots.level2Length)
                   .arg(roots.level2Filler);
    columns += u"ET_HASSTATUS, "_s;
    if (ForTasks)
        columns += u"ET_COLOR, ET_DISP, ET_DI_STATE, "_s;
    columns += u"EN_DURATION, EN_USRSTR1, EN_CATEG, EN_MEMO, EN_USER, EN_YPOTH, YP_ARC1, YP_ARC2, EN_DIKAST, EN_CUSTST,\r\n"
               "YP_CATEG, EN_PRIVATE, "_s
               + personName(u"CUST"_s, u"CUST_NAME"_s) + u", "_s + personName(u"ANTI"_s, u"ANTI_NAME"_s)
               + u", YP_THEMA, YP_STATUS,\r\nEN_DURATION_CONF, EN_INT1, EN_INT3, EN_INT4, EN_LG, EN_THREAD, "_s
               + personName(u"EDIK"_s, u"EDIK_NAME"_s) + u", "_s + personName(u"DEP"_s, u"DEP_NAME"_s) + u", "_s
               + personName(u"SYMB"_s, u"SYMB_NAME"_s)
               + u",\r\nYP_PLACE, YP_CUST, YP_ANTI, EN_EDIK, EN_DEP, EN_SYMB, THR_CASENUM,\r\n"
                 "EN_COLL_SENT COLL_SENT, EN_COLL_SENTDATE COLL_SENTDATE, EN_EXTERNAL_SENT EXT_SENT, "
                 "EN_EXTERNAL_SENTDATE EXT_SENTDATE, EN_MGR_SENTDATE MGR_SENTDATE\r\n"_s;
    return columns;
}

QString Vell_DiaryLoadSQL(bool ForTasks)
{
    const QString noAmounts = u",cast(null as EMONEY_TYPE) EN_CREDIT, cast(null as EMONEY_TYPE) EN_DEBIT"_s;
    // The invoices name their action by EINV_LAWENID; -1 matches none.
    const QList<TDiaryLoadTable> tables = {
        {u"T_ENERG"_s, 1024, noAmounts + u", cast(null as varchar(255)) EN_FNAME"_s, u",EN_LANDREG, EN_DI_SUBJECT"_s,
         u"left join T_EXT_INVOICES on EINV_LAWENID=-1"_s},
        {u"T_ECONOM"_s, 2048, u",EN_CREDIT, EN_DEBIT, cast(null as varchar(255)) EN_FNAME"_s,
         u",EN_LANDREG, '' EN_DI_SUBJECT"_s, u"left join T_EXT_INVOICES on EN_ID=EINV_LAWENID"_s},
        {u"T_RELFILES"_s, 4096, noAmounts + u", EN_FNAME"_s, u",EN_LANDREG, '' EN_DI_SUBJECT"_s,
         u"left join T_EXT_INVOICES on EINV_LAWENID=-1"_s},
    };
    const QString columns = Vell_InitDiaryColumnsSQL(ForTasks);
    QStringList selects;
    for (const TDiaryLoadTable &table : tables)
        selects << tableSelect(table, columns);
    // Plain union drops duplicate rows, but RSD_RECTYPE is among the columns and differs per
    // table, so rows of two tables never merge.
    return selects.join(u"union\r\n"_s);
}

QString Vell_DiaryDisplayBitSQL(int bit)
{
    // One arg fills both places. For bit 65536 a type with ET_DISP 196608 passes, since that is
    // 65536 plus 131072.
    return u"and ((BIN_AND(ET_DISP, %1)=%1))"_s.arg(bit);
}

QString Vell_DiaryEventsDateSQL(const QDate &start, const QDate &end)
{
    return u"and %1 "_s.arg(periodCondition(start, end));
}

QString Vell_DiaryTasksDateSQL(const QDate &start, const QDate &end, int PendingDays)
{
    const QString period = periodCondition(start, end);
    if (PendingDays <= 0)
        return u"and ( %1 )"_s.arg(period);
    if (PendingDays >= AllPendingTasks)
        return u"and ( %1  or ( (EN_DATE<=%2) and (EN_STATUS='-') and (ET_HASSTATUS='+')))"_s.arg(period,
                                                                                                dateLiteral(end));
    // With PendingDays 10, start 20 May and end 26 May, pending tasks count from 10 May. The outer
    // brackets keep the "or" from loosening the conditions before it.
    return u"and ( %1  or ( (EN_DATE>=%2) and (EN_DATE<=%3) and (EN_STATUS='-') and (ET_HASSTATUS='+')))"_s.arg(
        period, dateLiteral(start.addDays(-PendingDays)), dateLiteral(end));
}

QString Vell_DiaryUsersSQL(const QList<int> &handlers, bool WithUnassigned)
{
    QStringList ids;
    for (int id : handlers)
        ids << QString::number(id);
    QString list = ids.join(u',');
    // Handlers 5,7 become 0,5,7, while 0,5 stays as it is. A 0 further back is not noticed and
    // appears twice, which does not change what "in" matches.
    if (WithUnassigned && !list.startsWith(u"0,"_s))
        list.prepend(u"0,"_s);
    return u" (EN_USER in ("_s + list + u"))"_s;
}

QList<int> Vell_DiaryParseIDs(const QString &text)
{
    QList<int> ids;
    for (const QString &piece : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        // The text "3, x,,7" gives 3 and 7. A number too large for int fails the conversion and is
        // dropped too; duplicates and negative numbers are kept.
        const int id = piece.trimmed().toInt(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}
