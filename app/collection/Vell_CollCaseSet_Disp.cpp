/*
 * Lists the saved sets of cases and works out collection figures for the rows the user
 * check-marks. Make_SQL opens each row with placeholder figures, and ListOpened then adds the
 * figure columns to the grid and offers DoGetMoreL. That action runs proc_each_set, which reads
 * the settings, has the database keep its per-member figures once for those settings, and then
 * lets computeSet total them set by set into the current row of GYQ. The figures live only in the
 * rows in memory, so opening the list again brings back the placeholders.
 */
#include "Vell_CollCaseSet_Disp.h"

#include "Vell_CollActionLists.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_KbmClientSP.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_TaggedText.h>
#include <Oxal_WindLib.h>
#include <Oxal_cxColumnLook.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DbIniCache.h>
#include <Vell_OneRecSet.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

const QString caseSetDispSection = u"ALL_REC_SETS"_s;
// Layouts are stored and restored under this name, so changing it leaves the layouts users have
// already saved unread.
const QString caseSetDispView = u"DisplaySet_Grid"_s;
// The tag under which computeSet looks up the target percentage inside RST_CRITERIO.
const QString caseSetTargetTag = u"ΑΡ1"_s;

// One computed grid column: the field it shows, its caption and the editor item it uses. The field
// must match an alias selected in Make_SQL, since the column is bound by name and computeSet
// writes to the row by the same names.
struct TCaseSetFigureColumn
{
    const char16_t *field;
    const char16_t *caption;
    const char16_t *item;
};
const TCaseSetFigureColumn caseSetFigureColumns[] = {
    {u"BALL", u"Επίτευξη", u"ExLogicalEd"},
    {u"WITH_YPO", u"Με Υπόσχεση", u"IntNumEd"},
    {u"WITH_YPO_AFTER", u"Με Υπόσχ.μετά την Λήξη", u"IntNumEd"},
    {u"WITH_SAME", u"Με Συν.Οφειλέτη", u"IntNumEd"},
    {u"WITH_YPO_BUTNOPAY", u"Με Υπόσχ./Χωρίς Καταβολή", u"IntNumEd"},
    {u"WITH_YPO_BUTNOFULLPAY", u"Με Υπόσχ/Χωρίς Εξόφληση", u"IntNumEd"},
    {u"TARGET_PCENT1", u"Στόχος %", u"PosoEd"},
    {u"TOTAL_PAY", u"Συν.Καταβολών", u"PosoEd"},
    {u"TOTAL_YPO", u"Σύν.Υποσχέσων", u"PosoEd"},
    {u"TOTAL_TOPAY", u"Σύνολο Αρχ.Οφειλών", u"PosoEd"},
    {u"PCENT1", u"%", u"PosoEd"},
};

// Turns the IDs into the text form the stored procedure takes, so 3, 7 and 12 become "3,7,12" with
// no trailing comma; an empty list gives an empty text.
QString caseSetCommaList(const QList<int> &ids)
{
    QStringList numbers;
    for (int id : ids)
        numbers.append(QString::number(id));
    return numbers.join(u',');
}

// Falls back to 0 when no user information is loaded, so the owner conditions can still be built.
int caseSetUserID()
{
    return User_Info ? User_Info->User_id : 0;
}

} // namespace

TVell_CollCaseSetDispF::TVell_CollCaseSetDispF(QWidget *parent)
    : TVell_BaseSetSelectF(parent)
    , RQ(new TOxalKbmClientQuery(this))
    , StatQ(new TOxalKbmClientQuery(this))
    , KeepSP(new TOxalKbmClientSP(this))
{
    KeepSP->setProcedureName(u"PR_RECSET_COLLFIG_KEEP"_s);
    IniSection = caseSetDispSection;
    DoGetMoreL = new QAction(u"Υπολογισμός Οικονομικών Στοιχείων"_s, this);
    DoGetMoreL->setObjectName(u"DoGetMoreL"_s);
    DoGetMoreL->setEnabled(false);
    // Stays hidden until ListOpened shows it, because there are no rows to compute before the list
    // has run.
    DoGetMoreL->setVisible(false);
    ToolBar->insertAction(DoReloadL, DoGetMoreL);
    connect(DoGetMoreL, &QAction::triggered, this, [this] { proc_each_set(); });
}

QString TVell_CollCaseSetDispF::layoutFile() const
{
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path + u"Display_RecSets.dat"_s : QString();
}

// Prepares a freshly created window and must run before Get_Data, since it ties the queries and
// the procedure to the application's data module. Rights, position and filter settings are read
// here, once for each window.
void TVell_CollCaseSetDispF::Init_Form_Once()
{
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule()) {
        dm->Assign_Queries({RQ, StatQ});
        dm->Assign_SP({KeepSP});
    }
    TheSetKinds = u"34"_s;
    Init_Form();
    bool query = false;
    bool insert = false;
    Perm_GetRights(SetRightsSelection, query, insert, Has_Permition_To_Rename, Has_Permition_To_Delete);
    SetBasCaption(u"Κατάλογος Set Εγγραφών Υποθέσεων"_s);
    ReadPosSize_FromIni();
    ReadFilterSettings();
    Apply_Restrictions();
    // The figure columns do not exist yet at this point, so makeFigureColumns restores the layout
    // a second time once they do.
    ReStore_TableViewLayout(View1, layoutFile(), caseSetDispView);
}

// Builds the column list of the set query. The figures are selected as constants only to give the
// opened rows fields that computeSet can fill in later; a figure added to the grid needs its alias
// here too.
void TVell_CollCaseSetDispF::Make_SQL()
{
    QStringList select;
    select << u"select 0 TEMP_SEL,'*' BALL,RST_ID,%1,RST_USER, RST_USER_INS,RST_RECTYPE "_s.arg(u"RST_WHEN"_s);
    // The department beside the Part's columns: the base's grid shows it and
    // its department filter reads it.
    select << u",RST_USER_UPD, RST_DEPT"_s;
    select << u",%1, %2, RST_DESCR, RST_CATEG,RST_WHEN_UPD, RST_WHEN_LUPD"_s.arg(u"RST_NUMOFRECS"_s, u"RST_NUMOFRECS_ACT"_s);
    select << u",0 WITH_YPO,0 WITH_YPO_AFTER,0 WITH_SAME,0 WITH_YPO_BUTNOPAY,0 WITH_YPO_BUTNOFULLPAY"_s;
    // The cast gives these fields the money type of the database, so that fractional amounts can
    // be written into them later.
    select << u",cast(0.0 as EMONEY_TYPE) TARGET_PCENT1, cast(0.0 as EMONEY_TYPE) PCENT1, cast(0.0 as EMONEY_TYPE) "
              "TOTAL_PAY, cast(0.0 as EMONEY_TYPE) TOTAL_YPO"_s;
    select << u",cast(0.0 as EMONEY_TYPE) TOTAL_TOPAY"_s;
    setListSql(select);
}

// Gives the SQL condition for the chosen kind of owner and leaves the kinds it does not know to
// the base class. For user 5, HeldByMe gives "(RST_USER = 5)", while HeldOrCreatedByMe also
// accepts rows with RST_USER_INS = 5 or a description matching the public pattern.
QString TVell_CollCaseSetDispF::OwnerCondition(int owner) const
{
    const int me = caseSetUserID();
    const QString open = publicPattern();
    switch (owner) {
    case CreatedByMe:
        // The pattern is filled in last, so that a percent sign inside it cannot be taken for a
        // place marker by a later arg().
        return u"((RST_USER = %1) or (RST_UDESCR like '%2'))"_s.arg(me).arg(open);
    case HeldByMe:
        return u"(RST_USER = %1)"_s.arg(me);
    case HeldOrCreatedByMe:
        return u"((RST_USER = %1) or (RST_USER_INS = %1) or (RST_UDESCR like '%2'))"_s.arg(me).arg(open);
    default:
        return TVell_BaseSetSelectF::OwnerCondition(owner);
    }
}

void TVell_CollCaseSetDispF::Get_Data()
{
    FindLExecute();
}

// Runs after the list has opened. The columns are made on the first opening only, as a second pass
// would add them to the grid again.
void TVell_CollCaseSetDispF::ListOpened()
{
    if (!m_columnsMade)
        makeFigureColumns();
    FindL->setEnabled(false);
    DoReloadL->setEnabled(true);
    DoGetMoreL->setVisible(true);
    DoGetMoreL->setEnabled(true);
}

// Adds the columns of caseSetFigureColumns to the grid, read-only because their values come from
// computeSet and not from the user.
void TVell_CollCaseSetDispF::makeFigureColumns()
{
    m_columnsMade = true;
    for (const TCaseSetFigureColumn &def : caseSetFigureColumns) {
        TOxalGridColumn *column = View1->createColumn(u"Col"_s + QString::fromUtf16(def.field));
        column->fieldName = QString::fromUtf16(def.field);
        column->caption = QString::fromUtf16(def.caption);
        column->editing = false;
        Oxal_cxUseItem(*column, QString::fromUtf16(def.item));
    }
    View1->columnsChanged();
    // Restored again so that the columns just added also take their saved width, place and
    // visibility.
    ReStore_TableViewLayout(View1, layoutFile(), caseSetDispView);
}

// The figures the database keeps for each member of a set of cases: one
// row per member, read through the set, as a plain count of the members is.
QString TVell_CollCaseSetDispF::StatisticsSql()
{
    // Each sum is coalesced on its own, because in SQL a null on either side of the plus would
    // make the whole total null. The counts rely on count() skipping nulls: a member with RCF_YPO
    // 100 and no RCF_PAY counts in WITH_YPO and WITH_YPO_BUTNOPAY, while one with RCF_YPO 50 and
    // RCF_PAY 20 counts in WITH_YPO only.
    return u"select coalesce(sum(RCF_YPO),0) TOTAL_YPO, coalesce(sum(RCF_PAY),0) TOTAL_PAY,\n"
           "cast(coalesce(sum(RCF_DEBT_FIELD),0) + coalesce(sum(RCF_DEBTS),0) as EMONEY_TYPE) TOTAL_TOPAY,\n"
           "count(RCF_YPO) WITH_YPO, count(RCF_LATE) WITH_YPO_AFTER,\n"
           "count(iif(RCF_PAY is null, RCF_YPO, null)) WITH_YPO_BUTNOPAY, count(RCF_SAME) WITH_SAME\n"
           "from T_RECSET_COLLFIG where RCF_RECSET=? and RCF_ACTIVE>0"_s;
}

// The values are bound by position, so their order must stay that of the procedure's parameters.
QVariantList TVell_CollCaseSetDispF::FiguresSettings(const TVell_CollActionLists &lists)
{
    return {caseSetCommaList(lists.Promises), caseSetCommaList(lists.Payments), caseSetCommaList(lists.Conversations),
            caseSetCommaList(lists.InitialDebts), lists.DebtColumn};
}

// Walks the list by position and computes the rows whose TEMP_SEL is 1. The first failure ends the
// walk, and sets computed before it keep their figures. An empty list, or a walk stopped through
// run.Step(), counts as success.
bool TVell_CollCaseSetDispF::proc_each_set()
{
    if (listEmpty())
        return true;
    TVell_CollActionLists lists;
    try {
        TOxalDataSet settings;
        if (TVellGlobF *globals = Vell_GlobalsForm())
            Vell_DbIni_OpenSections(*globals->DbIniT, settings);
        // A setting that cannot be converted ends the work here, before the procedure has run or a
        // row has changed.
        lists = Vell_ReadCollActionLists(settings, TVell_DebtFieldRule::WhenSwitchedOn);
    } catch (const EOxalConvertError &error) {
        OxalMessageDlgNoEsc(error.message(), mkStop, {Oxal_MsgCancelCaption()});
        return false;
    }
    const QString sql = StatisticsSql();
    TOxalDataSet &rows = *GYQ;
    const int selected = rows.fieldIndex(u"TEMP_SEL"_s);
    const int idField = rows.fieldIndex(u"RST_ID"_s);
    bool ok = true;
    bool kept = false; // asked only when a set is to be computed
    TOxalLongRun run(this);
    // Keeps the bound controls from following the cursor through each row while the loop moves it.
    rows.disableControls();
    for (int position = 0; ok && position < rows.recordCount() && run.Step(); ++position) {
        // computeSet writes to the current row, so the cursor has to be on this position before it
        // is called.
        if (rows.valueAt(position, selected).toInt() != 1 || !rows.setPosition(position))
            continue;
        // The procedure runs at the first marked row and not again in this walk, so nothing is
        // sent to the server when no row is marked. It has to come before computeSet, which reads
        // the figures it keeps.
        if (!kept)
            ok = kept = keepFiguresFor(lists);
        if (ok)
            ok = computeSet(*StatQ, sql, rows.valueAt(position, idField).toInt());
    }
    rows.enableControls();
    focusFirstComputed();
    return ok;
}

// Has the database keep the figures for these settings; on a server error the message is shown and
// the false result stops proc_each_set.
bool TVell_CollCaseSetDispF::keepFiguresFor(const TVell_CollActionLists &lists)
{
    try {
        KeepSP->setParams(FiguresSettings(lists));
        KeepSP->ExecProc();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mtaError, {Oxal_MsgCancelCaption()}, 1);
        return false;
    }
    return true;
}

// Reads the target and the totals of one set, then writes them to the current row of GYQ, which
// the caller must have placed on that same set. Both queries finish before the row is edited, so a
// server error leaves its figures as they were.
bool TVell_CollCaseSetDispF::computeSet(TOxalKbmClientQuery &statistics, const QString &sql, int setID)
{
    double target = 0;
    try {
        RQ->setSQL(u"select RST_ID,RST_CRITERIO from T_RECSETS where RST_ID=?"_s);
        RQ->setParams({setID});
        RQ->OxalOpen();
        // A set that is no longer in T_RECSETS gets the target 0.
        target = RQ->isEmpty() ? 0 : Oxal_GetTagFloatValue(RQ->fieldByName(u"RST_CRITERIO"_s).asString(),
                                                            caseSetTargetTag);
        statistics.setSQL(sql);
        // Binds the ID once for each question mark in the statement, so a further "?" for the set
        // needs no change here.
        statistics.setParams(QVariantList(sql.count(u'?'), setID));
        if (Appl_Info && Appl_Info->SQLDInfo)
            Appl_Info->SQLDInfo->Add_SQL(sql);
        statistics.OxalOpen();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mtaError, {Oxal_MsgCancelCaption()}, 1);
        return false;
    }
    const double paid = statistics.fieldByName(u"TOTAL_PAY"_s).asFloat();
    const double toPay = statistics.fieldByName(u"TOTAL_TOPAY"_s).asFloat();
    // Guards the division: with no debt the percentage is 0. With 250 paid of 1000 it is 25.
    const double percent = toPay != 0 ? paid * 100 / toPay : 0;
    TOxalDataSet &row = *GYQ;
    if (!row.edit())
        return false;
    row.fieldByName(u"TARGET_PCENT1"_s).setValue(target);
    for (const QString &figure : {u"TOTAL_YPO"_s, u"TOTAL_PAY"_s, u"TOTAL_TOPAY"_s, u"WITH_YPO"_s, u"WITH_YPO_AFTER"_s,
                                  u"WITH_SAME"_s, u"WITH_YPO_BUTNOPAY"_s})
        row.fieldByName(figure).setValue(statistics.fieldByName(figure).value());
    row.fieldByName(u"PCENT1"_s).setValue(percent);
    // At 25 percent paid, a target of 30 gives "-" and a target of 20 gives "+"; reaching the
    // target exactly also gives "+".
    row.fieldByName(u"BALL"_s).setValue(target > percent ? u"-"_s : u"+"_s);
    row.post();
    // The figures are for display, so they are not left in the change log as edits of the set.
    row.clearChangeLog();
    return true;
}

// Goes to the first set below its target, failing that to the first one that reached it, and to
// the top of the list when no row was computed.
void TVell_CollCaseSetDispF::focusFirstComputed()
{
    if (!GYQ->locate(u"BALL"_s, u"-"_s) && !GYQ->locate(u"BALL"_s, u"+"_s))
        GYQ->first();
}

void TVell_CollCaseSetDispF::SelectARow()
{
    if (!listEmpty())
        TVell_OneRecSetF::Create_SetCard(rowInt(u"RST_ID"_s));
}

// Saves the position, filters and grid layout while the window still has them, then hands over to
// the base class.
void TVell_CollCaseSetDispF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    WriteFilterSettings();
    Store_TableViewLayout(View1, layoutFile(), caseSetDispView);
    TVell_BaseSetSelectF::FormClose(Action);
}

// An open window is only brought forward, with its list left as it is.
void Vell_ShowCollCaseSetDisp()
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TVell_CollCaseSetDispF::WindowKind, 0, open))
        return;
    // Without the data module there is nothing to tie the queries to, so no window is created.
    if (!Oxal_ApplDataModule())
        return;
    auto *window = TOxalFormF::CreateMDI<TVell_CollCaseSetDispF>(TVell_CollCaseSetDispF::WindowKind, 0, true, true);
    if (!window)
        return;
    window->Init_Form_Once();
    window->show();
    if (window->AutoOn->isChecked())
        window->Get_Data();
}
