#include "Vell_AllYpCollSql.h"

#include "Vell_CollGroups.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DbIni.h>
#include <Oxal_FbNamedParams.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_KbmClientSP.h>
#include <Vell_Fields.h>

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QString CollSettingsSection = u"COLL_SETTINGS"_s;
constexpr int CaseFieldGroup = 10000;
constexpr int NumberFieldType = 200;

// A field list of the settings as the field builders take it: empty for
// every field, null for none.
QString askedFields(const QString &choice)
{
    const QString upper = choice.trimmed().toUpper();
    if (upper == u"DEFAULT" || upper == u"ALL")
        return u""_s;
    if (upper == u"NONE" || upper.isEmpty())
        return QString();
    return choice;
}

QString withLeadingComma(const QString &piece)
{
    return piece.isEmpty() ? QString() : u","_s + piece;
}

// A user's name inside the leading comment cannot close it.
QString commentSafe(QString text)
{
    return text.replace(u"*/"_s, u"* /"_s);
}

// The whole positive IDs of a comma list, joined again.
QString wholeIds(const QString &list)
{
    QStringList ids;
    for (const QString &part : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok && id > 0)
            ids.append(QString::number(id));
    }
    return ids.join(u',');
}

const QString DisplayStatus =
    u"case when EN_STATUS='+' and ET_HASSTATUS='+' then '+' when EN_STATUS='-' and ET_HASSTATUS='+' then '-' "
    "else '*' end EN_DISPSTATUS"_s;

QString movesSql(const QString &table, bool amounts, const QString &types)
{
    if (types.isEmpty())
        return {};
    return QStringList{
        u"select "_s + DisplayStatus + u", EN_STATUS, EN_ID, EN_DATE, EN_TIME,"_s
            + (amounts ? u" EN_DEBIT, EN_CREDIT,"_s : QString()),
        u" EN_LIMDATE, ET_HASSTATUS, EN_DURATION, ET_KODID, EN_CATEG, EN_MEMO, EN_USRSTR1, EN_USER, EN_YPOTH,"_s,
        u" CR_USER, UPD_USER, CR_DATE, UPD_DATE, EN_WHEN_LUPD"_s,
        u"from "_s + table + u" join T_ENTYPES on ET_ID=EN_CATEG"_s,
        u"where EN_YPOTH=:CASE_ID"_s,
        u"and EN_CATEG+0 in ("_s + types + u")"_s,
        u"order by EN_DATE"_s}
        .join(u'\n');
}

QString allActionsPart(const QString &table, int tableId, const QString &amounts, const QString &fileName,
                       const QString &condition)
{
    return u"select "_s + DisplayStatus
           + u", EN_STATUS, EN_ID, EN_DATE, EN_TIME, EN_LIMDATE, ET_HASSTATUS, EN_DURATION, ET_KODID, EN_CATEG,"
             " EN_MEMO, EN_USRSTR1, EN_USER, EN_YPOTH, CR_USER, UPD_USER, CR_DATE, UPD_DATE, %1 TABLE_ID,"
             " EN_WHEN_LUPD, %2, %3 EN_FNAME\nfrom %4 join T_ENTYPES on ET_ID=EN_CATEG where EN_YPOTH=:CASE_ID%5"_s
                 .arg(QString::number(tableId), amounts, fileName, table, condition);
}

const QString PhoneColumns = u"CTE_ID,CTE_TEL,CTE_TYPESTR,CTE_VALUE,CTE_HAND_VALUE,"_s;

// The last call to any phone of any debtor of the case. The outer joins keep
// the walk from the case's debtors to their phones and calls: left to choose,
// the engine may start from every call of the office for each row.
const QString LastCallSQL =
    u"select cast(max(TCD_WHEN) as Date) from t_crossyp left join T_COLL_TELS on CTE_SYNALL=CRY_PERSON \n"
    "left join T_COLL_TELCALLS_DONE on TCD_TEL=CTE_ID where (CRY_KIND=2) and (CRY_YP=:YP_ID) into :LAST_CALL_WHEN;"_s;

} // namespace

void TVell_AllYpCollSql::ReadFromMemIni(TOxalDataSet &dbIni, TOxalDataSet &groups, int noCallFieldId)
{
    OfeiliFldID = 0;
    OfeiliFldName.clear();
    if (DbReadBool(dbIni, CollSettingsSection, u"OFEILH_FIELD_USE"_s, false)) {
        const int id = DbReadInteger(dbIni, CollSettingsSection, u"OFEILH_FIELD"_s, 0);
        // Only a number field of the cases can hold a debt; another ID of
        // the settings names no column at all.
        if (id > 0 && Vell_UsrFieldGroup(id) == CaseFieldGroup && Vell_UsrFieldType(id) == NumberFieldType) {
            OfeiliFldID = id;
            OfeiliFldName = Vell_UsrFieldName(id, 0);
        }
    }
    for (int slot = 1; slot <= Vell_CollAggrSlots; ++slot)
        Aggr[slot] = Vell_CollAggr_Load(groups, slot);
    Vell_CollAggr_SetTypes(Aggr[Vell_CollAggrSuccess], Vell_CollAggr_JoinTypes(Aggr[1].Types, Aggr[2].Types));
    Vell_CollAggr_SetTypes(Aggr[Vell_CollAggrFailed], Vell_CollAggr_JoinTypes(Aggr[4].Types, Aggr[5].Types));
    if (!OfeiliFldName.isEmpty()) {
        // The debt field's amount is part of the initial debts: group 7 runs
        // and computes a value to carry it, even without types of its own.
        TCollAggrInfo &start = Aggr[Vell_CollAggrStartDebts];
        if (start.Types.isEmpty())
            start.Active = true;
        if (start.ValueName().isEmpty()) {
            if (start.Kind1 == 0)
                start.Kind1 = Vell_CollAggrValue;
            else
                start.Kind2 = Vell_CollAggrValue;
            start.Caption1 = Vell_CollAggr_Caption(start.Kind1, start.Description);
            start.Caption2 = Vell_CollAggr_Caption(start.Kind2, start.Description);
        }
    }
    AllOfeiles_and_Debits_IDs =
        Vell_CollAggr_JoinTypes(Aggr[Vell_CollAggrStartDebts].Types, Aggr[Vell_CollAggrAddedCharges].Types);
    AntiNeededInAnyCaseIds = noCallFieldId > 0 ? QString::number(noCallFieldId) + u',' : QString();
    Prepare_UsrFldsSQL();
}

void TVell_AllYpCollSql::Prepare_UsrFldsSQL()
{
    const QString caseAsked = askedFields(Case_UDF_IDs);
    if (caseAsked.isNull()) {
        CaseUserDefFields.clear();
        CaseUserDefFieldsAsParams.clear();
        CaseUserDefFieldsSqlDef.clear();
    } else {
        CaseUserDefFields = withLeadingComma(Vell_MakeFieldsSQL(u"T_YPOTHES"_s, {}, nullptr, caseAsked, {}));
        CaseUserDefFieldsAsParams = withLeadingComma(Vell_MakeFieldsParamSQL(u"T_YPOTHES"_s, {}, caseAsked, {}));
        CaseUserDefFieldsSqlDef = withLeadingComma(Vell_MakeFieldsDeclSQL(u"T_YPOTHES"_s, {}, caseAsked, {}));
    }
    // The debtors' fields the workbench needs whatever the choice (the
    // no-call date) come along even with "NONE", which then asks for no ID.
    QString antiAsked = askedFields(Anti_UDF_IDs);
    if (antiAsked.isNull() && AntiNeededInAnyCaseIds.isEmpty()) {
        AntiUserDefFields.clear();
        AntiUserDefFieldsAsParams.clear();
        AntiUserDefFieldsSqlDef.clear();
        return;
    }
    if (antiAsked.isNull())
        antiAsked = u"0"_s;
    AntiUserDefFields = withLeadingComma(
        Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"ANTI"_s, nullptr, antiAsked, AntiNeededInAnyCaseIds));
    AntiUserDefFieldsAsParams =
        withLeadingComma(Vell_MakeFieldsParamSQL(u"T_SYNALL"_s, u"ANTI"_s, antiAsked, AntiNeededInAnyCaseIds));
    AntiUserDefFieldsSqlDef =
        withLeadingComma(Vell_MakeFieldsDeclSQL(u"T_SYNALL"_s, u"ANTI"_s, antiAsked, AntiNeededInAnyCaseIds));
}

QString TVell_AllYpCollSql::DebtFieldRefusal() const
{
    if (OfeiliFldID <= 0)
        return {};
    const QString upper = Case_UDF_IDs.trimmed().toUpper();
    bool admitted = upper == u"ALL" || upper == u"DEFAULT";
    if (!admitted && upper != u"NONE") {
        for (const QString &part : Case_UDF_IDs.split(u',', Qt::SkipEmptyParts))
            admitted = admitted || part.trimmed() == QString::number(OfeiliFldID);
    }
    // The block reads the debt from the case's own column: a field that is
    // out of use or hidden from the user is no column of it.
    const QRegularExpression declared(u"(^|[,\\s])"_s + OfeiliFldName + u"\\s"_s);
    if (admitted && declared.match(CaseUserDefFieldsSqlDef).hasMatch())
        return {};
    return u"Το πεδίο <b>"_s + Get_UserDefName(OfeiliFldID)
           + u"</b> των [Υποθέσεων που αφορά για την Αρχική Οφειλή<br>πρέπει να συμπεριλαμβάνεται στα εμφανιζόμενα "
             "πεδία!<br>Εμφάνιση Ρυθμίσεων/Εμφανιζόμενα Πεδία/Υποθέσεις)"_s;
}

bool TVell_AllYpCollSql::Make_Case_SQL(QString &refusal)
{
    refusal = DebtFieldRefusal();
    if (!refusal.isEmpty())
        return false;
    FSetCaseSQL = composeCase(false);
    FOneCaseSQL = composeCase(true);
    return true;
}

QString TVell_AllYpCollSql::composeCase(bool oneRow) const
{
    const TVell_AllYpCollSwitches &s = Switches;
    QStringList sql;
    if (!oneRow)
        sql << u"/*  RUN USER: %1  */"_s.arg(commentSafe(RunUserName));
    sql << (oneRow ? u"execute block (ARECSET integer =:ARECSET, THIS_CASE integer =:THIS_CASE, THIS_ANTI integer "
                     "=:THIS_ANTI)  returns ("_s
                   : u"execute block (ARECSET integer =:ARECSET)  returns ("_s);
    sql << u"TEMP_SEL integer, AA integer, YP_ID integer, YP_BEGDATE Date, YP_ENDDATE Date, YP_THEMA varchar(80),"
           "YP_COLL_NEXTCALL DATE,YP_COLL_NOTCALL_UPTO DATE, YP_CUST INTEGER "_s;
    sql << u",YP_STATUS integer, YP_ARC1 varchar(36),YP_ARC2 varchar(36)"_s;
    if (s.CaseAgeOn)
        sql << u",AGE_CASE integer"_s;
    if (s.LastEnergOn)
        sql << u",LAST_DATE DATE, LAST_EN_CATEG integer"_s;
    if (s.CustOn)
        sql << u",CUST_NAME varchar(105)"_s;
    sql << u",CRY_MAIN varchar(1), CRY_KINDDESCR varchar(20), NEW_TEL integer, ANTI_ID integer,  ANTI_NAME varchar(105) "_s;
    sql << u",SY_PNAME varchar(35), SY_MNAME varchar(35),sy_afm varchar(17), SY_TAYT varchar(20), users integer "_s;
    sql << CaseUserDefFieldsSqlDef << AntiUserDefFieldsSqlDef;
    sql << u",LAST_CALL_WHEN TIMESTAMP"_s;
    for (int slot = 1; slot <= Vell_CollAggrSlots; ++slot)
        sql << Vell_CollAggr_DeclSQL(Aggr[slot]);
    if (s.AddCnt_3_6_On)
        sql << u", CNT_3_PLUS_6 integer"_s;
    sql << u",YP_USER integer, YP_PLACE integer, Current_Ofeilh emoney_type"_s;
    if (s.UserAnathOn)
        sql << u",CURRENT_CCC_USER integer"_s;
    sql << u") as"_s;
    sql << u"declare variable temp1 emoney_type;"_s << u"declare variable temp2 emoney_type;"_s
        << u"declare variable temp3 emoney_type;"_s << u"declare variable LAST_ENID integer;"_s;
    if (s.CustOn)
        sql << u"declare variable NAMED_CUST integer;"_s;
    if (s.AutoNewTelOn)
        sql << u"declare variable NEW_TEL_SINCE timestamp;"_s;
    sql << u"begin"_s << u"aa=0; temp_sel=0;"_s;
    // A phone is new when entered fewer than the days ago, that is from the
    // start of the day after the last one too old: that moment is worked out
    // once, and each phone's entry compared with it stops at the first new
    // one, where counting a sub-select's rows did day arithmetic per phone.
    if (s.AutoNewTelOn)
        sql << u"NEW_TEL_SINCE = cast(dateadd(%1 day to CURRENT_DATE) as timestamp);"_s.arg(1 - qMax(0, s.Day_Diff_ED));
    sql << caseWalkSQL(oneRow) << u"end"_s;
    sql.removeAll(QString());
    return sql.join(u'\n');
}

// The walk over the set's cases, and inside each case over its debtors: what
// belongs to the case (its columns, its kept figures, its customer, its
// handler and the sums made of its figures) is read once for all its
// debtors' rows, which keep it in the outputs.
QStringList TVell_AllYpCollSql::caseWalkSQL(bool oneRow) const
{
    const TVell_AllYpCollSwitches &s = Switches;
    const QList<std::pair<QString, QString>> kept = keptFigures();
    QStringList sql;
    sql << u"for select "_s << u"YP_ID,YP_BEGDATE,YP_ENDDATE,YP_THEMA,YP_COLL_NEXTCALL,YP_COLL_NOTCALL_UPTO, YP_CUST"_s
        << u",YP_STATUS, YP_ARC1, YP_ARC2,YP_USER, YP_PLACE"_s;
    if (s.CaseAgeOn)
        sql << u",CURRENT_DATE - YP_BEGDATE AGE_CASE"_s;
    sql << CaseUserDefFields;
    for (const auto &[column, target] : kept)
        sql << u","_s + column;
    sql << u"from t_recset_det "_s << u"join T_YPOTHES on YP_ID=RSD_REC"_s;
    if (s.OnlyCCCUSEROn)
        sql << u"join T_CROSSCASE_COLL on CCC_CASE=YP_ID"_s;
    sql << u"left join T_COLL_CASEFIG on CCF_CASE=YP_ID"_s
        << u"where (RSD_RECSET=:ARECSET) and (RSD_ATTR=1) and (YP_ID is not null)"_s;
    if (s.OnlyCCCUSEROn)
        sql << u"and (current_date between CCC_BEGDATE and CCC_RENDDATE) and (CCC_USER=%1)"_s.arg(RunUserId);
    if (oneRow)
        sql << u"and (RSD_REC=:THIS_CASE) "_s;
    sql << u"into "_s << u":YP_ID,:YP_BEGDATE,:YP_ENDDATE,:YP_THEMA,:YP_COLL_NEXTCALL,:YP_COLL_NOTCALL_UPTO, :YP_CUST"_s
        << u",:YP_STATUS, :YP_ARC1, :YP_ARC2, :YP_USER"_s << u",:YP_PLACE "_s;
    if (s.CaseAgeOn)
        sql << u",:AGE_CASE"_s;
    sql << CaseUserDefFieldsAsParams;
    for (const auto &[column, target] : kept)
        sql << u",:"_s + target;
    sql << u"do begin"_s;
    // The cases of a set mostly share their creditor: his name is read again
    // only when the customer changes from one case to the next.
    if (s.CustOn)
        sql << u"if (YP_CUST is distinct from NAMED_CUST) then begin"_s << u"NAMED_CUST = YP_CUST; CUST_NAME = null;"_s
            << u"select CUST.SY_LNAME||' '||CUST.SY_FNAME from T_SYNALL CUST where CUST.SY_ID=:YP_CUST into :CUST_NAME;"_s
            << u"end"_s;
    if (s.UserAnathOn)
        sql << u"CURRENT_CCC_USER=0;"_s
            << u"select first 1 ccc_user from T_CROSSCASE_COLL where CCC_CASE=:YP_ID and CURRENT_DATE between "
               "CCC_BEGDATE and CCC_RENDDATE into :CURRENT_CCC_USER;"_s;
    sql << caseFiguresSQL();
    sql << u"for select CRY_MAIN,CRY_KINDDESCR"_s
        << u",ANTI.SY_ID ANTI_ID, ANTI.SY_LNAME||' '||ANTI.SY_FNAME ANTI_NAME, ANTI.SY_PNAME, ANTI.SY_MNAME, "
           "ANTI.sy_afm,ANTI.SY_TAYT"_s
        << AntiUserDefFields << u"from T_CROSSYP "_s << u"join T_SYNALL ANTI on CRY_PERSON=ANTI.SY_ID"_s
        << u"where (CRY_YP=:YP_ID) and (CRY_KIND=2)"_s;
    if (oneRow)
        sql << u"and (CRY_PERSON=:THIS_ANTI) "_s;
    sql << u"into "_s << u":CRY_MAIN, :CRY_KINDDESCR"_s << u",:ANTI_ID,:ANTI_NAME, :SY_PNAME, :SY_MNAME, :sy_afm, :SY_TAYT"_s
        << AntiUserDefFieldsAsParams << u"do begin"_s << u"aa=aa+1;"_s;
    if (s.AutoNewTelOn)
        sql << u"NEW_TEL=0;"_s
            << u"if (exists(select CTE_ID from T_COLL_TELS where (CTE_SYNALL=:ANTI_ID) and (CTE_WHEN_INS>=:NEW_TEL_SINCE))) "
               "then NEW_TEL=1;"_s;
    else
        sql << u"NEW_TEL=0;"_s;
    sql << u"suspend;"_s << u"end"_s << u"end"_s;
    return sql;
}

// The case's figures the triggers keep in its row of T_COLL_CASEFIG, each
// with the output it fills: its users, each group's computations, its last
// action by the chosen date and its last call. A case without its row
// reads as one without actions.
QList<std::pair<QString, QString>> TVell_AllYpCollSql::keptFigures() const
{
    const TVell_AllYpCollSwitches &s = Switches;
    QList<std::pair<QString, QString>> kept{{u"coalesce(CCF_USERS, 0)"_s, u"users"_s}};
    const auto computation = [](int group, int kind) {
        const QString column = u"CCF_G%1_"_s.arg(group);
        switch (kind) {
        case Vell_CollAggrCount: return u"coalesce(%1CNT, 0)"_s.arg(column);
        case Vell_CollAggrLastDate: return column + u"LAST"_s;
        case Vell_CollAggrFirstDate: return column + u"FIRST"_s;
        case Vell_CollAggrValue: return u"coalesce(%1VALUE, 0)"_s.arg(column);
        default: return QString();
        }
    };
    for (int slot = 1; slot <= Vell_CollAggrSlots; ++slot) {
        const TCollAggrInfo &aggr = Aggr[slot];
        if (!aggr.HasStatement() || aggr.Types.isEmpty())
            continue;
        kept.append({computation(slot, aggr.Kind1), aggr.Name1});
        if (aggr.Kind2 != 0)
            kept.append({computation(slot, aggr.Kind2), aggr.Name2});
    }
    if (s.LastEnergOn) {
        const QString last = u"CCF_LAST%1%2_"_s.arg(s.AlsoRelFilesOn ? u"R"_s : QString()).arg(qBound(0, s.LastEnergCB, 2));
        kept.append({last + u"DATE"_s, u"LAST_DATE"_s});
        kept.append({u"coalesce(%1CATEG, 0)"_s.arg(last), u"LAST_EN_CATEG"_s});
    }
    kept.append({u"CCF_LAST_CALL"_s, u"LAST_CALL_WHEN"_s});
    return kept;
}

QVariantList TVell_AllYpCollSql::FiguresLists() const
{
    QVariantList lists;
    for (int slot = 1; slot <= Vell_CollAggrSlots; ++slot)
        if (!Aggr[slot].BaseName.isEmpty() && !Vell_CollGroupIsDerived(slot))
            lists << Aggr[slot].Types;
    return lists;
}

// What a case makes of its kept figures: the groups without types,
// the debt field among the initial debts, the sum of contacts and the
// current debt.
QStringList TVell_AllYpCollSql::caseFiguresSQL() const
{
    const TVell_AllYpCollSwitches &s = Switches;
    QStringList sql;
    for (int slot = 1; slot <= Vell_CollAggrSlots; ++slot) {
        const TCollAggrInfo &aggr = Aggr[slot];
        if (aggr.HasStatement() && aggr.Types.isEmpty())
            sql << Vell_CollAggr_ResetSQL(aggr) << Vell_CollAggr_FallbackSQL(aggr);
    }
    // A case without the debt field filled in owes what its moves say.
    const TCollAggrInfo &start = Aggr[Vell_CollAggrStartDebts];
    if (start.HasStatement() && !OfeiliFldName.isEmpty() && !start.ValueName().isEmpty())
        sql << u"%1 = :%1 + coalesce(:%2, 0); "_s.arg(start.ValueName(), OfeiliFldName);

    if (s.AddCnt_3_6_On) {
        sql << u"CNT_3_PLUS_6=0;"_s;
        for (const int slot : {Vell_CollAggrSuccess, Vell_CollAggrFailed})
            if (Aggr[slot].HasStatement())
                sql << u"if (not(:%1 is null)) then CNT_3_PLUS_6 = :CNT_3_PLUS_6+:%1; "_s.arg(Aggr[slot].Name1);
    }
    sql << u"temp1=0; temp2=0; temp3=0; "_s << currentDebtSQL();
    return sql;
}

// Each of the initial debts, the added charges and the payments counts by its
// value computation; a group that computes no value adds nothing.
QString TVell_AllYpCollSql::currentDebtSQL() const
{
    if (AllOfeiles_and_Debits_IDs.isEmpty() && OfeiliFldName.isEmpty() && Aggr[Vell_CollAggrPayments].Types.isEmpty())
        return u"Current_Ofeilh=-1.0;"_s;
    QString text = u"Current_Ofeilh=0;"_s;
    const auto add = [&text, this](int slot, const QString &target) {
        const QString value = Aggr[slot].ValueName();
        if (!value.isEmpty())
            text += u" if (:%1<>0.0) then %2= :%2+  :%1; "_s.arg(value, target);
    };
    add(Vell_CollAggrStartDebts, u"TEMP1"_s);
    add(Vell_CollAggrAddedCharges, u"TEMP1"_s);
    add(Vell_CollAggrPayments, u"TEMP2"_s);
    return text + u"Current_Ofeilh = Current_Ofeilh + :TEMP1 - :TEMP2;"_s;
}

void TVell_AllYpCollSql::Make_Detail_SQL()
{
    const QStringList columns{u"select 0 IS_PASSED_FORCALL,"_s, PhoneColumns + u' ',
                              u"CTE_DESCR,CTE_NOTES,CTE_CALLS,CTE_REPLIES, "_s, u"CTE_WHEN_LASTCALL,CTE_WHEN_LASTREPLY, "_s,
                              u"CTE_USER_INS,CTE_USER_UPD,CTE_WHEN_INS,CTE_WHEN_UPD "_s};
    // Greek Tau and Delta before the zero; Greek Rho, Latin R and S, Greek
    // Mu; Latin W, Greek Iota and Nu, Latin D: the kinds as the sources
    // write them.
    const QString kinds = Show_OtherInfos ? QString()
                                          : u"\n and ((CTE_TYPESTR LIKE '%\u03A40%') or (CTE_TYPESTR like '%\u03940%') or "
                                            "(CTE_TYPESTR like '%\u03A1RS\u039C%') or (CTE_TYPESTR like '%W\u0399\u039DD%'))"_s;
    TelSQL = columns.join(u'\n') + u"\nfrom T_COLL_TELS where CTE_SYNALL=:SYNALL "_s + kinds;
    QStringList debtors;
    for (int i = 1; i <= Vell_CollPhonePageDebtors; ++i)
        debtors << u":SYNALL%1"_s.arg(i);
    TelPageSQL = columns.join(u'\n') + u",CTE_SYNALL\nfrom T_COLL_TELS where CTE_SYNALL in ("_s + debtors.join(u',')
                 + u") "_s + kinds;
    YpoSQL = movesSql(u"T_ECONOM"_s, true, Aggr[Vell_CollAggrPromises].Types);
    PaySQL = movesSql(u"T_ECONOM"_s, true, Aggr[Vell_CollAggrPayments].Types);
    EpiSQL = movesSql(u"T_ENERG"_s, false, Aggr[Vell_CollAggrSuccess].Types);
    TrySQL = movesSql(u"T_ENERG"_s, false, Aggr[Vell_CollAggrFailed].Types);
    const QString failed = Aggr[Vell_CollAggrFailed].Types;
    const QString nullAmounts = u"cast(null as emoney_type) EN_CREDIT, cast(null as emoney_type) EN_DEBIT"_s;
    AlmostAllSQL =
        QStringList{allActionsPart(u"T_ENERG"_s, 4, nullAmounts, u"cast(null as varchar(255))"_s,
                                   failed.isEmpty() ? QString() : u" and EN_CATEG not in (%1)"_s.arg(failed)),
                    allActionsPart(u"T_RELFILES"_s, 6, nullAmounts, u"EN_FNAME"_s, {}),
                    allActionsPart(u"T_ECONOM"_s, 5, u"EN_CREDIT, EN_DEBIT"_s, u"cast(null as varchar(255))"_s, {})}
            .join(u"\nunion all\n"_s)
        + u"\norder by 4"_s;
    SmallSQL_Make_OtherCases();
    SmallSQL_Make_OtherPersons();
}

QString TVell_AllYpCollSql::customerFilter() const
{
    const QString ids = wholeIds(OnlyTheseCustIDs);
    return Switches.OnlyForTheseCustOn && !ids.isEmpty() ? u"and YP_CUST in (%1)"_s.arg(ids) : QString();
}

void TVell_AllYpCollSql::SmallSQL_Make_OtherCases()
{
    QStringList sql{u"select YP_ID,YP_THEMA,YP_STATUS,CRY_MAIN"_s,
                    withLeadingComma(Vell_MakeFieldsSQL(u"T_YPOTHES"_s, {}, nullptr, {}, {})),
                    u",YP_COLL_NEXTCALL,YP_COLL_NOTCALL_UPTO,"_s, u"SY_LNAME||' '||SY_FNAME CUST_NAME"_s,
                    u"from T_YPOTHES join T_SYNALL on YP_CUST=SY_ID join T_CROSSYP on CRY_YP=YP_ID"_s,
                    u"where CRY_PERSON=:PERSON and CRY_KIND=2 and YP_ID<>:SELECTED_CASE"_s, customerFilter()};
    sql.removeAll(QString());
    RestCasesSQL = sql.join(u'\n');
}

// For every other debtor of the case, each of his other cases, or one row of
// him alone when he has none.
void TVell_AllYpCollSql::SmallSQL_Make_OtherPersons()
{
    const QString decl = withLeadingComma(Vell_MakeFieldsDeclSQL(u"T_YPOTHES"_s, {}, {}, {}));
    const QString fields = withLeadingComma(Vell_MakeFieldsSQL(u"T_YPOTHES"_s, {}, nullptr, {}, {}));
    const QString params = withLeadingComma(Vell_MakeFieldsParamSQL(u"T_YPOTHES"_s, {}, {}, {}));
    QStringList sql{
        u"execute block (PERSON integer =:PERSON, SELECTED_CASE integer =:SELECTED_CASE) returns ("_s,
        u"CRY_ID integer, ANTI_ID integer, YP_ID integer, CRY_MAIN varchar(1), ANTI_NAME varchar(105), "
        "CUST_NAME varchar(105), YP_THEMA varchar(80), YP_ARC1 varchar(40), YP_ARC2 varchar(40)"_s,
        decl,
        u") as"_s,
        u"declare variable FOUND integer;"_s,
        u"begin"_s,
        u"for select O.CRY_ID, O.CRY_PERSON, P.SY_LNAME||' '||P.SY_FNAME from T_CROSSYP O join T_SYNALL P on "
        "P.SY_ID=O.CRY_PERSON"_s,
        u"where (O.CRY_YP=:SELECTED_CASE) and (O.CRY_KIND=2) and (O.CRY_PERSON<>:PERSON)"_s,
        u"into :CRY_ID, :ANTI_ID, :ANTI_NAME do begin"_s,
        u"FOUND=0;"_s,
        u"for select YP_ID, I.CRY_MAIN, CUST.SY_LNAME||' '||CUST.SY_FNAME, YP_THEMA, YP_ARC1, YP_ARC2"_s,
        fields,
        u"from T_CROSSYP I join T_YPOTHES on YP_ID=I.CRY_YP left join T_SYNALL CUST on CUST.SY_ID=YP_CUST"_s,
        u"where (I.CRY_PERSON=:ANTI_ID) and (I.CRY_KIND=2) and (YP_ID<>:SELECTED_CASE)"_s,
        Switches.OtherPersonsOnlyMainOn ? u"and (I.CRY_MAIN='+')"_s : QString(),
        customerFilter(),
        u"into :YP_ID, :CRY_MAIN, :CUST_NAME, :YP_THEMA, :YP_ARC1, :YP_ARC2"_s,
        params,
        u"do begin FOUND=1; suspend; end"_s,
        u"if (FOUND=0) then begin"_s,
        u"YP_ID=null; CRY_MAIN=null; CUST_NAME=null; YP_THEMA=null; YP_ARC1=null; YP_ARC2=null;"_s,
        u"suspend;"_s,
        u"end"_s,
        u"end"_s,
        u"end"_s};
    sql.removeAll(QString());
    RestPersonSQL = sql.join(u'\n');
}

QString TVell_AllYpCollSql::UpdCTESQL(int phoneId) const
{
    return QStringList{u"select "_s + PhoneColumns, u"CTE_DESCR,CTE_NOTES,CTE_CALLS,CTE_REPLIES, CTE_WHEN_LASTCALL,CTE_WHEN_LASTREPLY, "_s,
                       u"CTE_USER_INS,CTE_USER_UPD,CTE_WHEN_INS,CTE_WHEN_UPD from T_COLL_TELS"_s,
                       u"where CTE_ID=%1"_s.arg(phoneId)}
        .join(u'\n');
}

QString TVell_AllYpCollSql::UpdACaseTelSQL(int setId, int caseId, int debtorId) const
{
    return QStringList{u"execute block returns (YP_ID integer, YP_CUST integer, ANTI_ID integer "_s,
                       u",LAST_CALL_WHEN TIMESTAMP"_s, u") as"_s, u"begin"_s,
                       u"for select YP_ID, YP_CUST, CRY_PERSON"_s, u"from T_YPOTHES "_s,
                       u"join T_CROSSYP on CRY_YP=YP_ID"_s, u"join t_recset_det on RSD_REC=YP_ID"_s,
                       u"where "_s + u"(RSD_RECSET=%1)"_s.arg(setId)
                           + u" and (RSD_ATTR=1) and (YP_ID is not null) and (CRY_KIND=2)"_s,
                       u"and (RSD_REC=%1) and (CRY_PERSON=%2)"_s.arg(caseId).arg(debtorId),
                       u"into :YP_ID, :YP_CUST, :ANTI_ID"_s, u"do begin"_s, LastCallSQL, u"suspend;"_s, u"end"_s,
                       u"end"_s}
        .join(u'\n');
}

void Vell_AllYpColl_Open(TOxalKbmClientQuery &query, const QString &sql, const QVariantMap &values)
{
    Vell_AllYpColl_Open(query, sql, Oxal_FbNamedParams(sql), values);
}

void Vell_AllYpColl_Open(TOxalKbmClientQuery &query, const QString &sql, const TOxalFbNamedSql &named,
                         const QVariantMap &values)
{
    if (Appl_Info && Appl_Info->SQLDInfo)
        Appl_Info->SQLDInfo->Add_SQL(sql);
    QVariantMap byName;
    for (auto it = values.begin(); it != values.end(); ++it)
        byName.insert(it.key().toUpper(), it.value());
    QVariantList params;
    for (const QString &name : named.names)
        params.append(byName.value(name.toUpper()));
    query.close();
    query.setSQL(named.sql);
    query.setParams(params);
    query.OxalOpen();
}

void Vell_AllYpColl_KeepFigures(TOxalKbmClientSP &keep, const TVell_AllYpCollSql &sql)
{
    keep.setProcedureName(u"PR_COLL_CASEFIG_KEEP"_s);
    keep.setParams(sql.FiguresLists());
    keep.ExecProc();
}
