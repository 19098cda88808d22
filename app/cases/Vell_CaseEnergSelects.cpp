/*
 * Composes the SQL for a case's actions, threads, opponents and stamp moves and sets it on the
 * given queries. Vell_Prepare_EnergSelectSQL must run first, because it fills the shared
 * user-field lists that the action selects read; before that they are empty. The three action
 * selects go through the same helper and differ in table, amounts, user columns and invoice join.
 * Each carries its table code, so rows from different tables can be told apart.
 */
#include "Vell_CaseEnergSelects.h"

#include "Vell_EnergSelects.h"

#include <Oxal_KbmClientQuery.h>
#include <Vell_Fields.h>
#include <Vell_TreeCodes.h>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int EnergTable = 1024;
constexpr int EconomTable = 2048;
constexpr int RelFilesTable = 4096;
constexpr int StoredRow = 2;

// Both arrays are indexed by the value of TVell_EnGroup.
struct TEnergUserFields
{
    std::array<QString, 3> columns;
    std::array<QStringList, 3> names;
};

// One instance serves the whole program, so each preparation replaces the lists for every later
// select.
TEnergUserFields &energUserFields()
{
    static TEnergUserFields fields;
    return fields;
}

int groupIndex(TVell_EnGroup group)
{
    return int(group);
}

QString energHead(int table)
{
    return u"select %1 PHYS_TABLEID, %2 ENCALC_MEMSTATUS,"_s.arg(table).arg(StoredRow);
}

// The first line brings its own leading comma and the last ends without one, because "from"
// follows. Both subqueries filter on the table code as well as EN_ID; otherwise moves of an equal
// EN_ID in another table would be counted too.
QStringList energStampLines(int table, const QString &gap)
{
    const QString code = QString::number(table);
    return {u",case when (select count(ENSHMOVE_ID) from t_ensh_moves where ENSHMOVE_ENID=EN_ID and ENSHMOVE_ENTABLE="_s
                + code + u") = 0 "_s + gap + u"then '-' else '+' end HAS_ENSHMOVES,"_s,
            u"(select sum(ENSHMOVE_PIECES*ENSHTY_VALUE) from t_ensh_moves join T_ENSHMA_TYPES on ENSHTY_ID=ENSHMOVE_ENSHTYPE "
            "where ENSHMOVE_ENID=EN_ID and ENSHMOVE_ENTABLE="_s
                + code + u") ENCALC_ENSHMAVAL"_s};
}

// The fee rows with hidden amounts tell their stamps by 1 or 0, and their
// stamps' value in the money type.
QStringList energHiddenFeeStampLines()
{
    return {u",case when (select count(ENSHMOVE_ID) from t_ensh_moves where ENSHMOVE_ENID=EN_ID and ENSHMOVE_ENTABLE=2048) = 0  "
            "then 0 else 1 end HAS_ENSHMOVES,"_s,
            u"cast ((select sum(ENSHMOVE_PIECES*ENSHTY_VALUE) from t_ensh_moves join T_ENSHMA_TYPES on ENSHTY_ID=ENSHMOVE_ENSHTYPE "
            "where ENSHMOVE_ENID=EN_ID and ENSHMOVE_ENTABLE=2048) as EMONEY_TYPE) ENCALC_ENSHMAVAL"_s};
}

// The where clause comes last, so a caller can add further conditions simply by appending "and"
// lines.
QStringList energTail(const QString &fromTable, int table, const QString &invoiceJoin, int caseID)
{
    QStringList lines{u"from %1 "_s.arg(fromTable)};
    lines << Vell_EnergSelect_Joins().split(u'\n');
    lines << invoiceJoin << u"left join t_ext_allen_info on en_id=extaei_enid and extaei_subtable=%1"_s.arg(table)
          << u"where EN_YPOTH=%1"_s.arg(caseID);
    return lines;
}

QStringList energSelect(int table, const QString &amounts, TVell_EnGroup group, const QStringList &stampLines,
                        const QString &fromTable, const QString &invoiceJoin, int caseID)
{
    QStringList lines{energHead(table)};
    // No comma is added between the common columns and the amounts, so the common text must end
    // with its own. The optional user columns and stamp lines start with theirs.
    lines << Vell_EnergSelect_Cols().split(u'\n') << amounts;
    const QString userColumns = Vell_EnergSelect_UsrCols(group);
    if (!userColumns.isEmpty())
        lines << userColumns;
    lines << stampLines << energTail(fromTable, table, invoiceJoin, caseID);
    return lines;
}

// Keeps T_EXT_INVOICES in the select, so the common columns can refer to it, without tying an
// invoice to the row by EN_ID.
const QString NoInvoiceJoin = u"left join T_EXT_INVOICES on EINV_LAWENID=-1"_s;
const QString FeeCodeRoot = u"04001"_s;

} // namespace

void Vell_Prepare_EnergSelectSQL()
{
    Vell_InitEnTypeRoots();
    TEnergUserFields &fields = energUserFields();
    // The order must follow the values of TVell_EnGroup, as the position becomes the group index.
    const std::array<QString, 3> roles{u"REST"_s, u"ECONOM"_s, u"RELFILES"_s};
    for (int i = 0; i < 3; ++i) {
        const QString columns = Vell_MakeFieldsSQL(u"T_YPENERG"_s, roles[std::size_t(i)], &fields.names[std::size_t(i)], {}, {});
        // The comma is added only when there are columns, since a lone one would break the select.
        fields.columns[std::size_t(i)] = columns.isEmpty() ? QString() : u","_s + columns;
    }
}

QString Vell_EnergSelect_UsrCols(TVell_EnGroup group)
{
    return energUserFields().columns[std::size_t(groupIndex(group))];
}

const QStringList &Vell_UsrFieldLists(TVell_EnGroup group)
{
    return energUserFields().names[std::size_t(groupIndex(group))];
}

void Vell_Make_CaseEnergSelects(TOxalKbmClientQuery &RQ, TOxalKbmClientQuery &EcoQ, TOxalKbmClientQuery &RelQ,
                                bool Stamps, int FeesLevel, int CaseID)
{
    const auto stamps = [Stamps](int table, const QString &gap) {
        return Stamps ? energStampLines(table, gap) : QStringList();
    };
    // These actions have no amounts, so nulls under the same names give the result the same amount
    // columns as the economic select.
    RQ.setSQL(energSelect(EnergTable, u"null EN_CREDIT, null EN_DEBIT, null EN_FNAME, null EN_BALANCE"_s,
                          TVell_EnGroup::Rest, stamps(EnergTable, u" "_s), u"T_ENERG"_s, NoInvoiceJoin, CaseID));
    RelQ.setSQL(energSelect(RelFilesTable, u"null EN_CREDIT, null EN_DEBIT,  EN_FNAME, null EN_BALANCE"_s,
                            TVell_EnGroup::RelFiles, stamps(RelFilesTable, u"  "_s), u"T_RELFILES"_s, NoInvoiceJoin,
                            CaseID));
    QStringList economic = energSelect(
        EconomTable, u"EN_CREDIT, EN_DEBIT, cast(null as varchar(255)) EN_FNAME, EN_CREDIT - EN_DEBIT EN_BALANCE "_s,
        TVell_EnGroup::Econom, stamps(EconomTable, u" "_s), u"T_ECONOM"_s,
        u"left join T_EXT_INVOICES on EINV_LAWENID=EN_ID"_s, CaseID);
    // Any level but see-all drops the actions whose code starts with 04001; the hidden level then
    // brings them back through the second select with zero amounts.
    if (FeesLevel != Vell_FeesSeeAll)
        economic << u"and ET_KODID not starting with '%1'"_s.arg(FeeCodeRoot);
    if (FeesLevel == Vell_FeesSeeHidden) {
        economic << u"union"_s;
        // The halves of a union must agree in number and order of columns, so both use the Econom
        // user columns and both have or lack the two stamp lines. A column added to one must be
        // added to the other.
        economic << energSelect(EconomTable, u"0 EN_CREDIT, 0 EN_DEBIT,  cast(null as varchar(255)) EN_FNAME, 0 EN_BALANCE "_s,
                                TVell_EnGroup::Econom, Stamps ? energHiddenFeeStampLines() : QStringList(),
                                u"T_ECONOM"_s, u"left join T_EXT_INVOICES on EINV_LAWENID=EN_ID"_s, CaseID);
        economic << u"and ET_KODID starting with '%1'"_s.arg(FeeCodeRoot);
    }
    EcoQ.setSQL(economic);
}

void Vell_Make_CaseDetailSelects(int CaseID, TOxalKbmClientQuery &threads, TOxalKbmClientQuery &opponents,
                                 TOxalKbmClientQuery *stamps)
{
    threads.setSQL(u"select THR_ID,THR_CASE,THR_DESCR,THR_CASENUM, THR_ANTI, THR_WHEN_INS, "
                   "THR_WHEN_UPD, THR_USER_INS, THR_USER_UPD from T_THREADS where THR_CASE=%1 order by THR_CASENUM"_s.arg(CaseID));
    opponents.setSQL(u"select SY_ID,SY_LNAME||' '||SY_FNAME SY_NAME, SY_PNAME, CRY_MAIN,  CRY_NUM1,CRY_DATE1 from T_SYNALL "
                     "join T_CROSSYP on CRY_PERSON=SY_ID where CRY_YP=%1 and CRY_KIND=2"_s.arg(CaseID));
    if (!stamps)
        return;
    QStringList lines;
    // One select per action table, joined by union. Each joins its own table and also tests the
    // table code: with code 1024, a move stored for T_ECONOM under an equal EN_ID is not picked
    // up.
    for (const auto &[code, table] : {std::pair{EnergTable, "t_energ"}, std::pair{EconomTable, "t_ECONOM"},
                                      std::pair{RelFilesTable, "t_RELFILES"}}) {
        if (!lines.isEmpty())
            lines << u"union"_s;
        lines << u"select %1 ENSHMOVECALC_STATUS,"_s.arg(StoredRow)
              << u"t_ensh_moves.*, ENSHTY_VALUE, ENSHTY_CATEG, ENSHTY_VALUE*ENSHMOVE_PIECES AMOUNT "_s
              << u"from t_ensh_moves join T_ENSHMA_TYPES on ENSHTY_ID=ENSHMOVE_ENSHTYPE "_s
              << u"join %1 on EN_ID=ENSHMOVE_ENID "_s.arg(QString::fromLatin1(table))
              << u"where EN_YPOTH=%1 and ENSHMOVE_ENTABLE=%2"_s.arg(CaseID).arg(code);
    }
    stamps->setSQL(lines);
}
