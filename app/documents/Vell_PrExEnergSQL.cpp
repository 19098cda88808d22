/*
 * Composes the SQL of the print of actions as text with bound parameters. The main statement
 * unites one select for each entry of PrExEnergTables, put together from shared column and join
 * pieces so that the branches match column for column. The sort list orders by column position, so
 * the order of FixedColumns and the position numbers in the sorts must change together. The other
 * statements fetch cases, persons, handlers and history by joining a derived table of the distinct
 * cases that the set's actions belong to.
 */
#include "Vell_PrExEnergSQL.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

using G = TVell_PrExEnergGroup;

// Positions 1 to 18 are those the sorts name; the court's short name comes
// last, at position 58, for the sort by the court's region.
const QString FixedColumns =
    u"EN_DATE, EN_TIME, YP_ARC1, YP_ARC2, EN_USER, CUST.SY_SNAME CUST_SORTNAME, ANTI.SY_SNAME ANTI_SORTNAME,"
    " EN_DIKAST, EN_LIMDATE, EN_EDIK, EDIK.SY_LNAME||' '||EDIK.SY_FNAME EDIK_NAME, EN_DEP,"
    " DEP.SY_LNAME||' '||DEP.SY_FNAME DEP_NAME, EN_CATEG, YP_PLACE, EN_YPOTH, ET_KODID ET_TREECODE,"
    " DIKAST_PLACE.VC_KOD DIK_PLACE_TREECODE, CUST.SY_USRCAT2 CUST__SY_USRCAT2,"
    " case when EN_STATUS='+' and ET_HASSTATUS='+' then '+' when EN_STATUS='-' and ET_HASSTATUS='+' then '-'"
    " else '*' end EN_DISPSTATUS,"
    " case when EN_INT1>0 then '1' else '0' end EN_DISPINT1, EN_INT2, EN_STATUS, EN_ID, RSD_RECTYPE, EN_DATE2,"
    " ET_HASSTATUS, EN_DURATION, EN_USRSTR1, EN_MEMO, EN_CUSTST, YP_CATEG, EN_PRIVATE,"
    " YP_CUST, CUST.SY_LNAME||' '||CUST.SY_FNAME CUST_NAME, CUST.SY_ISFP CUST_ISFP,"
    " YP_ANTI, ANTI.SY_LNAME||' '||ANTI.SY_FNAME ANTI_NAME, ANTI.SY_ISFP ANTI_ISFP, YP_THEMA, YP_STATUS,"
    " EN_DURATION_CONF, EN_INT1, EN_INT3, EN_INT4, EN_LG, EN_THREAD, EN_LANDREG, EDIK.SY_ISFP EDIK_ISFP,"
    " DEP.SY_ISFP DEP_ISFP, EN_SYMB, SYMB.SY_LNAME||' '||SYMB.SY_FNAME SYMB_NAME, SYMB.SY_ISFP SYMB_ISFP,"
    " CR_USER EN_USER_INS, UPD_USER EN_USER_UPD, CR_DATE EN_WHEN_INS, UPD_DATE EN_WHEN_UPD,"
    " DIKAST.MPL_SNAME DIKAST_SNAME"_s;

// These are placeholders that buildInvoiceRows overwrites in its copied rows. Their number must
// equal PrExInvoiceLeadingColumns, by which the order's positions are moved, and the cast leaves
// room for a kind of up to 20 characters.
const QString InvoiceLeadingColumnsSQL = u"0 AA, cast('---' as varchar(20)) AMOUNTKIND, "_s;

// The optional pieces start with their own comma, so they can be joined on without checking what
// stands before them.
const QString CollectionColumns =
    u", EN_COLL_SENT, EN_COLL_SENTDATE, EN_EXTERNAL_SENT, EN_EXTERNAL_SENTDATE, EN_USRSTR2"_s;
// An action with EN_THREAD 0 shows the opponent of its case; another shows the opponent of its
// thread. The columns read T_THREADS and THRANTI, so they are valid only together with
// ThreadJoins.
const QString ThreadColumns =
    u", case when EN_THREAD=0 then YP_ANTI else THR_ANTI end THR_ANTI,"
    " case when EN_THREAD=0 then ANTI.SY_LNAME||' '||ANTI.SY_FNAME"
    " else THRANTI.SY_LNAME||' '||THRANTI.SY_FNAME end THREADANTI_NAME, THR_DESCR, THRANTI.SY_ID THRANTI_SY_ID"_s;

// The case, the action type and the customer are inner joins, so an action lacking one of them
// drops out of the print. The rest are left joins: an action without an opponent, lawyer, bailiff
// or court stays, with nulls in those columns. T_SYNALL is joined once per role, and FixedColumns
// relies on these aliases.
const QString CommonJoins =
    u" join T_YPOTHES on EN_YPOTH=YP_ID join T_ENTYPES on EN_CATEG=ET_ID join T_SYNALL CUST on YP_CUST=CUST.SY_ID"
    " left join T_SYNALL ANTI on YP_ANTI=ANTI.SY_ID left join T_SYNALL EDIK on EN_EDIK=EDIK.SY_ID"
    " left join T_SYNALL DEP on EN_DEP=DEP.SY_ID left join T_SYNALL SYMB on EN_SYMB=SYMB.SY_ID"
    " left join T_MPL DIKAST on EN_DIKAST=DIKAST.MPL_ID"
    " left join T_VARCATEG DIKAST_PLACE on DIKAST.MPL_COUNTRY=DIKAST_PLACE.VC_ID"_s;
// Left joins, because an action with EN_THREAD 0 may have no thread row and must still be printed.
const QString ThreadJoins =
    u" left join T_THREADS on EN_THREAD=THR_ID left join T_SYNALL THRANTI on THR_ANTI=THRANTI.SY_ID"_s;
// The price is looked up by the customer's list and the action's type together. A customer without
// a list, or a type the list does not price, keeps the row with a null PRILIDET_VALUE.
const QString PriceJoins =
    u" left join T_PRICELISTS on CUST.SY_PRICELIST+0=PRILI_ID"
    " left join T_PRICELISTS_DET on PRILIDET_PRICELIST=PRILI_ID and PRILIDET_ENTYPE=EN_CATEG"_s;

// Gives the same four columns for every table: credit, debit, balance and file name. A table that
// lacks one gets a typed constant in its place, since the branches of a union must agree in number
// and type of columns.
QString amountColumns(const QString &table)
{
    // Only T_ECONOM carries real amounts; its balance is credit less debit, so 100 and 30 give 70.
    if (table == u"T_ECONOM"_s)
        return u", EN_CREDIT, EN_DEBIT, EN_CREDIT-EN_DEBIT EN_BALANCE, cast('' as varchar(255)) EN_FNAME"_s;
    const QString zeros = u", cast(0 as numeric(15,2)) EN_CREDIT, cast(0 as numeric(15,2)) EN_DEBIT,"
                          " cast(0 as numeric(15,2)) EN_BALANCE"_s;
    // T_RELFILES supplies its own file name, while T_ENERG gets an empty text of the same column.
    return zeros + (table == u"T_RELFILES"_s ? u", EN_FNAME"_s : u", cast('' as varchar(255)) EN_FNAME"_s);
}

// Opens the where clause, so it must be added after the last join. The join on RSD_REC=EN_ID
// compares IDs alone; the row kind is what ties a set row to the right table, as with 1024 for
// T_ENERG. The parameters are bound in the order of their question marks, row kind first and set
// second.
void addSetCondition(TVell_SqlBuilder &sql, int rowKind, int setId)
{
    sql.add(u" where RSD_RECTYPE=?"_s, rowKind);
    sql.add(u" and RSD_RECSET=? and RSD_ATTR>0"_s, setId);
}

// The distinct cases of the set's actions, as a derived table.
void addCaseList(TVell_SqlBuilder &sql, int setId)
{
    for (std::size_t i = 0; i < PrExEnergTables.size(); ++i) {
        if (i > 0)
            sql.add(u" union "_s);
        // Each select is distinct and the plain union drops repeats between tables, so a case with
        // both a T_ENERG and a T_ECONOM action appears once. Otherwise the statements that join
        // this list would repeat their rows.
        sql.add(u"select distinct EN_YPOTH from "_s + QString::fromUtf16(PrExEnergTables[i].table)
                + u" join T_RECSET_DET on RSD_REC=EN_ID"_s);
        addSetCondition(sql, PrExEnergTables[i].rowKind, setId);
    }
}

// Wraps the case list as the derived table CASES between a head and a tail. The head must end
// where a join may follow, and the tail must begin with the " on" condition that links its table
// to CASES.EN_YPOTH.
TVell_SqlText overCases(const QString &head, int setId, const QString &tail)
{
    TVell_SqlBuilder sql;
    sql.add(head + u" join ("_s);
    addCaseList(sql, setId);
    sql.add(u") CASES"_s + tail);
    return sql.take();
}

} // namespace

// The fixed columns come first, so their positions stay the same whatever extra columns or thread
// columns follow. extraColumns must bring its own leading comma when it is not empty.
QString Vell_PrExActionColumns(const QString &table, bool threadInfo, const QString &extraColumns)
{
    return FixedColumns + extraColumns + amountColumns(table) + CollectionColumns
           + (threadInfo ? ThreadColumns : QString());
}

// Call this with the same threadInfo as Vell_PrExActionColumns, or the thread columns would name
// tables that are not joined.
QString Vell_PrExActionJoins(bool threadInfo)
{
    return CommonJoins + (threadInfo ? ThreadJoins : QString());
}

// The positions count the entries of FixedColumns from 1. In "order by 7,16,1,2", 7 is
// ANTI_SORTNAME, 16 EN_YPOTH, 1 EN_DATE and 2 EN_TIME. The list is built on the first call and
// shared afterwards, so the reference stays valid.
const QList<TVell_PrExEnergSort> &Vell_PrExEnergSorts()
{
    static const QList<TVell_PrExEnergSort> sorts = {
        {u"Ημερομηνία"_s, u"order by 1,2"_s, u"EN_DATE;EN_TIME"_s, G::Date},
        {u"Ημερομηνία & Κωδ.Φακ.Α"_s, u"order by 1,3,2"_s, u"EN_DATE;YP_ARC1"_s, G::Date},
        {u"Ημερομηνία & Κωδ.Φακ.Β"_s, u"order by 1,4,2"_s, u"EN_DATE;YP_ARC2"_s, G::Date},
        {u"Χειριστή, Ημερομομηνία"_s, u"order by 5,1,2"_s, u"EN_USER;EN_DATE;EN_TIME"_s, G::User},
        {u"Χειριστή, Κωδ.Φακ.Α & Ημερομηνία"_s, u"order by 5,3,1,2"_s, u"EN_USER;YP_ARC1;EN_DATE"_s, G::User},
        {u"Κατηγορία Ενέργειας, Ημερομηνία"_s, u"order by 14,1,2"_s, u"ET_TREECODE;EN_DATE;EN_TIME"_s, G::Type},
        {u"Πελάτη (Ονομ/μο), Ημερομηνία "_s, u"order by 6,1,2"_s, u"CUST_NAME;EN_DATE;EN_TIME"_s, G::Customer},
        {u"Πελάτη (Ονομ/μο), Κωδ.Φακ.Α "_s, u"order by 6,3,1,2"_s, u"CUST_NAME;YP_ARC1"_s, G::Customer},
        {u"Άλλη Πλευρά(Ονομ/μο), Ημερομηνία "_s, u"order by 7,1,2"_s, u"ANTI_NAME;EN_DATE;EN_TIME"_s, G::Opponent},
        {u"Άλλη Πλευρά(Ονομ/μο), Κωδ.Φακ.Α "_s, u"order by 7,3,1,2"_s, u"ANTI_NAME;YP_ARC1"_s, G::Opponent},
        {u"Άλλη Πλευρά(Ονομ/μο), ID Υπόθ., Ημερ. "_s, u"order by 7,16,1,2"_s, u"ANTI_NAME;EN_YPOTH;EN_DATE"_s,
         G::Opponent},
        {u"Δικαστήριο, Ημερομηνία, Λήξη Προθ."_s, u"order by 8,1,2,9"_s, u"EN_DIKAST;EN_DATE;EN_LIMDATE"_s, G::Court},
        {u"Δικαστήριο, Κωδ.Φακ.Α, Ημερομ, Λήξη Προθ."_s, u"order by 8,3,1,2,9"_s,
         u"EN_DIKAST;YP_ARC1;EN_DATE;EN_LIMDATE"_s, G::Court},
        {u"Εξωτ.Δικηγόρο, Ημερομηνία, Λήξη Προθ."_s, u"order by 10,1,2,9"_s, u"EDIK_NAME;EN_DATE;EN_LIMDATE"_s,
         G::ExtLawyer},
        {u"Εξωτ.Δικηγόρο, Δικαστήριο, Κωδ.Φακ.Α, Ημερομηνία, Λήξη Προθ."_s, u"order by 10,8,1,2,9"_s,
         u"EDIK_NAME;EN_DIKAST;EN_DATE;EN_LIMDATE"_s, G::ExtLawyer},
        {u"Δικ.Επιμ/τή, Ημερομηνία, Λήξη Προθ."_s, u"order by 12,1,2,9"_s, u"DEP_NAME;EN_DATE;EN_LIMDATE"_s,
         G::Bailiff},
        {u"Δικ.Επιμ/τή, Δικαστήριο, Κωδ.Φακ.Α, Ημερομηνία, Λήξη Προθ."_s, u"order by 12,8,1,2,9"_s,
         u"DEP_NAME;EN_DIKAST;EN_DATE;EN_LIMDATE"_s, G::Bailiff},
        {u"Κωδ.Φακ.Α, Ημερομηνία"_s, u"order by 3,1"_s, u"YP_ARC1"_s, G::FileCodeA},
        {u"Κωδ.Φακ.B, Ημερομηνία"_s, u"order by 4,1"_s, u"YP_ARC2"_s, G::FileCodeB},
        {u"Πελάτης(Ονομ/μο), Είδος και Ημερ.Ενέργειας,"_s, u"order by 6,17,1"_s, u"CUST_NAME;ET_TREECODE;EN_DATE"_s,
         G::None},
        {u"Πελάτης(Ονομ/μο), Αντίδικος(Ονομ/μο), Είδος και Ημερ.Ενέργειας,"_s, u"order by 6,7,17,1"_s,
         u"CUST_NAME;ANTI_NAME;ET_TREECODE;EN_DATE"_s, G::None},
        {u"Πελάτης(Ονομ/μο), Αντίδικος(Ονομ/μο), ID Υπόθ, Είδος και Ημερ.Ενέργειας,"_s, u"order by 6,7,16,17,1"_s,
         u"CUST_NAME;ANTI_NAME;EN_YPOTH;ET_TREECODE;EN_DATE"_s, G::None},
        {u"Περιοχή Δικαστηρίου, Δικαστήριο και Ημερ.Ενέργειας,"_s, u"order by 18,58,1"_s,
         u"DIK_PLACE_TREECODE;EN_DIKAST;EN_DATE"_s, G::None},
        {u"Τμήμα,ID Υπόθεσης,Ημερομηνία"_s, u"order by 15,16,1"_s, u"YP_PLACE;EN_YPOTH;EN_DATE"_s, G::None},
    };
    return sorts;
}

// Customers and opponents are grouped by ID rather than by name, which keeps two persons of the
// same name in separate groups.
QString Vell_PrExEnergGroupField(TVell_PrExEnergGroup group)
{
    switch (group) {
    case G::Date: return u"EN_DATE"_s;
    case G::User: return u"EN_USER"_s;
    case G::Type: return u"ET_TREECODE"_s;
    case G::Customer: return u"YP_CUST"_s;
    case G::Opponent: return u"YP_ANTI"_s;
    case G::Court: return u"EN_DIKAST"_s;
    case G::ExtLawyer: return u"EDIK_NAME"_s;
    case G::Bailiff: return u"DEP_NAME"_s;
    case G::FileCodeA: return u"YP_ARC1"_s;
    case G::FileCodeB: return u"YP_ARC2"_s;
    case G::None: break;
    }
    return {};
}

// The groups by date, action type and file code take the default branch, as None does, and get an
// empty text.
QString Vell_PrExEnergGroupDisplayValue(TVell_PrExEnergGroup group)
{
    switch (group) {
    case G::User: return u"SD_EN_USERNAME"_s;
    case G::Customer: return u"SD_EN_CUSTNAME"_s;
    case G::Opponent: return u"SD_EN_ANTINAME"_s;
    case G::Court: return u"SD_EN_DIKASTNAME"_s;
    case G::ExtLawyer: return u"SD_EN_EDIKNAME"_s;
    case G::Bailiff: return u"SD_EN_DEPNAME"_s;
    default: return {};
    }
}

// Adds the shift to each run of digits and copies the text between them as it is: "order by
// 18,58,1" with a shift of 2 becomes "order by 20,60,3". The order must hold positions only,
// because digits inside a field name would be raised too.
QString Vell_PrExShiftedOrderBy(const QString &orderBy, int shift)
{
    static const QRegularExpression position(u"\\d+"_s);
    QString shifted;
    // Marks the end of the last number handled, so that each step copies just the text between two
    // numbers.
    qsizetype from = 0;
    for (auto match = position.globalMatch(orderBy); match.hasNext();) {
        const QRegularExpressionMatch one = match.next();
        shifted += orderBy.mid(from, one.capturedStart() - from) + QString::number(one.captured().toInt() + shift);
        from = one.capturedEnd();
    }
    return shifted + orderBy.mid(from);
}

// UserColumns runs parallel to PrExEnergTables by index, and its three texts must yield matching
// columns for the union to hold.
TVell_SqlText Vell_PrExEnergSQL(const TVell_PrExEnergAsk &ask)
{
    TVell_SqlBuilder sql;
    for (std::size_t i = 0; i < PrExEnergTables.size(); ++i) {
        const QString table = QString::fromUtf16(PrExEnergTables[i].table);
        if (i > 0)
            sql.add(u" union "_s);
        const QString leading = ask.InvoiceColumns ? InvoiceLeadingColumnsSQL : QString();
        // The union removes equal rows, but RSD_RECTYPE is among the columns and differs between
        // the branches, so rows of different tables are not merged.
        sql.add(u"select "_s + leading
                + Vell_PrExActionColumns(table, ask.ThreadInfo, ask.UserColumns[i] + ask.CaseColumns + u", PRILIDET_VALUE"_s)
                + u" from "_s + table + u" join T_RECSET_DET on RSD_REC=EN_ID"_s + Vell_PrExActionJoins(ask.ThreadInfo)
                + PriceJoins);
        addSetCondition(sql, PrExEnergTables[i].rowKind, ask.SetID);
    }
    // The order goes after the last select because it applies to the whole union. In the invoice
    // form position 1 is the serial number, so an order by 1,2 becomes 3,4 to reach date and time
    // again.
    if (!ask.OrderBy.isEmpty())
        sql.add(u' '
                + (ask.InvoiceColumns ? Vell_PrExShiftedOrderBy(ask.OrderBy, PrExInvoiceLeadingColumns) : ask.OrderBy));
    return sql.take();
}

TVell_SqlText Vell_PrExEnergCasesSQL(int setId)
{
    return overCases(u"select T_YPOTHES.* from T_YPOTHES"_s, setId, u" on YP_ID=CASES.EN_YPOTH order by YP_ID"_s);
}

// Orders by kind first, then by CRY_MAIN within it. A person linked to several cases comes once
// for each link.
TVell_SqlText Vell_PrExEnergPersonsSQL(int setId)
{
    return overCases(u"select T_CROSSYP.*, T_SYNALL.* from T_CROSSYP"_s, setId,
                     u" on CRY_YP=CASES.EN_YPOTH join T_SYNALL on CRY_PERSON=SY_ID where CRY_KIND in (1,2)"
                     " order by CRY_KIND, CRY_MAIN"_s);
}

TVell_SqlText Vell_PrExEnergUsersSQL(int setId)
{
    return overCases(u"select T_CROSSYP.* from T_CROSSYP"_s, setId,
                     u" on CRY_YP=CASES.EN_YPOTH where CRY_KIND=512 order by CRY_MAIN"_s);
}

// The set only chooses the cases here. A case that is in the set through T_ECONOM or T_RELFILES
// alone still brings its T_ENERG actions, whether or not those belong to the set.
TVell_SqlText Vell_PrExEnergHistorySQL(int setId)
{
    return overCases(u"select H.EN_DATE, H.EN_TIME, H.EN_USER, H.EN_CATEG, H.EN_MEMO, H.EN_ID, H.EN_YPOTH"
                     " from T_ENERG H"_s,
                     setId, u" on H.EN_YPOTH=CASES.EN_YPOTH order by H.EN_DATE, H.EN_TIME"_s);
}
