/*
 * Runs the case list window from opening to closing. Vell_ShowCaseListOfSet finds or creates the
 * window, and ShowSet then either offers the chooser or puts the ID into DispSet and displays it.
 * Display_A_Set rebuilds the statement from DispSet.SetID, so DispSet has to be filled before it
 * is called. Printing, saving and the change of handler also work on DispSet, while a set picked
 * in the chooser stays in SelectedSet until DisplayTheSetLExecute copies it over. Init_Form reads
 * the settings that FormClose writes back.
 */
#include "Vell_AllYp.h"

#include "Vell_MassChangeUser.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_RecSetForm.h>
#include <Oxal_ServerError.h>
#include <Oxal_WindLib.h>
#include <OxalcxGridForm.h>
#include <Vell_ApplInfo.h>
#include <Vell_DeptAccess.h>
#include <Vell_Fields.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTableView>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

const QString allYpSection = u"CASES_GRID"_s;
const QString allYpSubTotalsKey = u"ShowSubTotals"_s;
const QString allYpAltSetKey = u"UDInfo_SetID"_s;
const QString allYpLayoutFile = u"CasesList_Grid"_s;
const QString allYpLayoutName = u"CasesGrid"_s;
const QString allYpSetCaption = u"Κατάλογος Υποθέσεων (Set)"_s;
const QString allYpCaption = u"Κατάλογος Υποθέσεων "_s;
// Written to RST_ATTR when the user saves the set under a description.
constexpr int allYpSavedAttr = 1;
constexpr int allYpDescrMaxLength = 255;

// One field-dictionary column list, preceded by its own comma line.
void allYpAddFields(QStringList &sql, const QString &columns)
{
    // An empty column list must not leave its comma behind, because the next part of the statement
    // starts with a comma of its own.
    if (columns.isEmpty())
        return;
    sql << u","_s << columns;
}

} // namespace

TVell_AllYpF::TVell_AllYpF(QWidget *parent)
    : TVell_BaseAllYpF(parent)
{
    // Set here so that the section is known before Init_Form reads its settings.
    IniSection = allYpSection;
    LockWindL->setCheckable(true);
    // Both actions go in before ExitL, so the bar ends with the person search, the lock and the
    // exit, in that order.
    ToolBar->insertAction(ExitL, DoFindPersonL);
    ToolBar->insertAction(ExitL, LockWindL);
    CaseToolsPM->insertAction(MassAmendL, LockWindL);
    connect(DisplayTheSetL, &QAction::triggered, this, &TVell_AllYpF::DisplayTheSetLExecute);
    connect(DoSaveSetL, &QAction::triggered, this, &TVell_AllYpF::DoSaveSetLExecute);
    connect(MassAmendL, &QAction::triggered, this, &TVell_AllYpF::MassAmendLExecute);
    connect(MasterL, &QAction::triggered, this, &TVell_AllYpF::MasterLExecute);
    connect(PrintL, &QAction::triggered, this, &TVell_AllYpF::PrintLExecute);
    connect(DoFindPersonL, &QAction::triggered, this, &TVell_AllYpF::DoFindPersonLExecute);
    connect(YpView->table(), &QAbstractItemView::doubleClicked, this, &TVell_AllYpF::Do_PressEnter);
}

TVell_AllYpF::~TVell_AllYpF() = default;

void TVell_AllYpF::Init_Form()
{
    Init_Form_Common();
    ReadPosSize_FromIni();
    ShowSumL->setChecked(IniReadDefBool(allYpSubTotalsKey, true));
    // setChecked does not emit triggered, so the handler is called directly to apply the stored
    // choice.
    ShowSumLExecute();
    Alt_UserDef_DescrSet_ID = IniReadDefInteger(allYpAltSetKey, 0);
    Prepare_Alt_UserDef_Descr_Caption();
    // The layout file and the view names have to be in place before the first display, when
    // Custom_ReStore_Views is called.
    Set_GridIniName(allYpLayoutFile);
    SetViewArray({YpView});
    SetViewNameArray({allYpLayoutName});
    can_be_maxed = true;
    // Without the right the action is both hidden and disabled, and MassAmendLExecute tests both
    // states again.
    const bool mayAmend = Perm_Allowed(MassAmendRight);
    MassAmendL->setVisible(mayAmend);
    MassAmendL->setEnabled(mayAmend);
}

void TVell_AllYpF::ShowSet(int setID)
{
    SetPanel->setVisible(setID < 0);
    Shape1->setVisible(Vell_IsDeptRestricted_Cases());
    DoSaveSetL->setVisible(true);
    DoSaveSetL->setEnabled(true);
    // A negative ID also closes the query, so rows of a set shown earlier do not stay beside the
    // chooser, and saving is withdrawn until a set is displayed.
    if (setID < 0) {
        DisplayTheSetL->setEnabled(false);
        SetEdit->clear();
        SetEdit->setToolTip(QString());
        SetBasCaption(allYpSetCaption);
        GYQ->close();
        DoSaveSetL->setVisible(false);
        DoSaveSetL->setEnabled(false);
        return;
    }
    SetBasCaption(allYpCaption);
    // Only the ID is assigned here; the record counts are read from T_RECSETS when the set is
    // saved.
    DispSet.SetID = setID;
    Display_A_Set();
}

QStringList TVell_AllYpF::CaseListSQL(int setID, int rowLimit)
{
    QStringList sql;
    // A limit of 1000 gives "select first (1000)", and 0 a select without a limit.
    sql << (rowLimit != 0 ? u"select first (%1)"_s.arg(rowLimit) : u"select "_s)
        << u"0 TEMP_SEL,"_s
        << u"YP_ID,YP_ARC1,YP_ARC2,YP_THEMA,YP_BEGDATE,YP_ENDDATE,YP_CUSTST,YP_USER, YP_DIKAST, YP_STATUS,"_s
        << u"CUST.SY_LNAME||' '||CUST.SY_FNAME CUST_NAME,CUST.SY_ISFP CUST_ISFP,"_s
        << u"ANTI.SY_LNAME||' '||ANTI.SY_FNAME ANTI_NAME,ANTI.SY_ISFP ANTI_ISFP, "_s
        << u"EDIK.SY_LNAME||' '||EDIK.SY_FNAME EDIK_NAME,EDIK.SY_ISFP EDIK_ISFP,"_s
        << u"YP_CATEG, YP_PLACE, EXTRACT(YEAR from YP_BEGDATE) YP_BEGYEAR, YP_WHEN_INS, YP_WHEN_UPD"_s
        << u", (select FIRST 1 CCC_USER from T_CROSSCASE_COLL where CCC_CASE=YP_ID and CCC_BEGDATE<=current_Date "
           "and CCC_RENDDATE>=current_Date)"_s
        << u"CURRENT_CCC_USER"_s;
    // The case's own fields go in without an alias. T_SYNALL is joined several times, so its user
    // fields are asked for once as CUST and once as ANTI to keep the columns unambiguous.
    allYpAddFields(sql, Vell_MakeFieldsSQL(u"T_YPOTHES"_s, QString(), nullptr, {}, {}));
    allYpAddFields(sql, Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"CUST"_s, nullptr, {}, {}));
    allYpAddFields(sql, Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"ANTI"_s, nullptr, {}, {}));
    // YP_RESTUSERS has a comma at both ends: handlers 7 and 12 give ",7,12,", so a search for
    // ",7," cannot hit 17. A case without such handlers gives null. The right join keeps a set
    // member whose case row is gone, with a null YP_ID, and Do_PressEnter skips such a row.
    sql << u",EXTRACT(YEAR FROM YP_ENDDATE) YP_ENDYEAR"_s
        << u",YP_CUST,YP_ANTI,YP_ADIK,YP_EDIK,YP_DEBITWAY"_s
        << u",cast ((select ','||list(distinct CRY_PERSON)||',' from T_CROSSYP where CRY_KIND=512 and CRY_MAIN='-' "
           "and CRY_YP=YP_ID) as varchar(128)) YP_RESTUSERS"_s
        << u"from T_YPOTHES right join T_RECSET_DET on RSD_REC=YP_ID"_s
        << u"left join T_SYNALL CUST on CUST.SY_ID=YP_CUST"_s
        << u"left join T_SYNALL ANTI on ANTI.SY_ID=YP_ANTI"_s
        << u"left join T_SYNALL EDIK on EDIK.SY_ID=YP_EDIK"_s
        << u"where RSD_ATTR=1 and RSD_RECSET=%1"_s.arg(setID);
    return sql;
}

void TVell_AllYpF::Make_SQL()
{
    // Without application info the limit is 0 and the list is read uncut.
    GYQ->setSQL(CaseListSQL(DispSet.SetID, Vell_ApplInfo ? Vell_ApplInfo->MaxRR.MaxCasesGen : 0));
    GYQ->setParams({});
}

void TVell_AllYpF::Display_A_Set()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    YpView->beginUpdate();
    {
        // The guard ends the view update and restores the cursor even if opening the query throws.
        // Its block closes before AfterListRead, which therefore runs with the normal cursor and
        // an updated view.
        const auto restore = qScopeGuard([this] {
            YpView->endUpdate();
            QGuiApplication::restoreOverrideCursor();
        });
        GYQ->close();
        Make_SQL();
        GYQ->OxalOpen();
        // The columns are built once, after the first open, and later sets reuse them together
        // with the user's arrangement. The flag is set last, so a build that throws is tried again
        // at the next display.
        if (!YpViewBuilt) {
            Make_CaseColumns({u"YP_ID"_s}, true, [this] {
                YpView->setEditing(false);
                Custom_ReStore_Views();
            });
            YpViewBuilt = true;
        }
    }
    AfterListRead();
}

void TVell_AllYpF::DisplayTheSetLExecute()
{
    if (SelectedSet.SetID <= 0) {
        OxalMessageDlg(u"Δεν έχετε επιλέξει ακόμη Set!"_s, mtaInformation, {Oxal_MsgCancelCaption()}, 0);
        return;
    }
    // The whole record is copied, so the description and counts of the chosen set come along with
    // its ID. Until this point printing and saving still refer to the set shown before.
    DispSet = SelectedSet;
    Display_A_Set();
    DoSaveSetL->setVisible(true);
    DoSaveSetL->setEnabled(true);
    DoReloadL->setEnabled(true);
}

void TVell_AllYpF::Do_PressEnter()
{
    if (!GYQ->isActive() || GYQ->isEmpty())
        return;
    // The field may be missing or null, and then no card is opened.
    const TOxalField *caseID = GYQ->findField(u"Yp_Id"_s);
    if (!caseID || caseID->isNull())
        return;
    Vell_Routes().Cases.Vell_ShowCaseCard.Run(MasterL->text(), caseID->asInteger());
}

void TVell_AllYpF::MasterLExecute()
{
    Do_PressEnter();
}

void TVell_AllYpF::PrintLExecute()
{
    // The print route gets the set's ID from DispSet, not the chooser's selection.
    Vell_Routes().Documents.Vell_ShowPrExCases.Run(PrintL->text(), DispSet.SetID, this);
}

void TVell_AllYpF::DoFindPersonLExecute()
{
    PersonPopup->popup(QCursor::pos());
}

bool TVell_AllYpF::askSetDescription(QString &descr, int &dept, int &categ, bool &withDeptCateg)
{
    // The flag is handed back so that writeSetRow touches the department and category only when
    // the dialog that asks for them was used.
    withDeptCateg = Vell_ApplInfo && Vell_ApplInfo->RecSets_WithDeptCateg;
    if (withDeptCateg) {
        TOxal_RecSetFormInfo &info = Oxal_TheRecSetFormInfo;
        // The info record is shared by the whole program, so what an earlier use left in it is
        // reset before the dialog opens.
        Oxal_RecSetFormInfo_Reset(info);
        info.MemoText.clear();
        info.FSetID = 0;
        if (!Oxal_AskNewRecSetInfo(&info))
            return false;
        descr = info.MemoText;
        dept = info.DeptID;
        categ = info.CategID;
        return true;
    }
    descr.clear();
    const int answer = OxalMessageDlgWithMemo(
        u"Πρόκειται να καταγράψετε τις συγκεκριμένες εγγραφές ως Σετ.<br>Συμπληρώστε την περιγραφή του και πατήστε το "
        "<b>«Εντάξει»</b>για να συνεχίσετε<br>ή το <b>«Άκυρο»</b> για να ακυρώστε την διαδικασία..."_s,
        mtaConfirmation, {Oxal_MsgCancelCaption(), u"^&ΟΚ"_s}, 1, descr, allYpDescrMaxLength);
    // The answer is the button's position counted from 1: cancel is 1 and OK is 2.
    return answer == 2;
}

bool TVell_AllYpF::writeSetRow(const QString &descr, int dept, int categ, bool withDeptCateg)
{
    auto *dm = Oxal_ApplDataModule();
    if (!dm)
        return false;
    try {
        GQ1->close();
        GQ1->setSQL(u"select * from T_RECSETS where rst_id=?"_s);
        GQ1->setParams({DispSet.SetID});
        GQ1->setTableName(u"T_RECSETS"_s);
        GQ1->setKeyFields(u"RST_ID"_s);
        GQ1->OxalOpen();
        // The set's row may be gone by now; then nothing is written and the caller gets false.
        if (GQ1->isEmpty()) {
            OxalMessageDlg(u"Σφάλμα κατά την Ενημέρωση του Set!"_s, mtaError, {Oxal_MsgCancelCaption()}, 1);
            return false;
        }
        // The counts are taken from the row because the closing message of DoSaveSetLExecute shows
        // Recs_Act.
        DispSet.Recs_Act = GQ1->fieldByName(u"RST_NUMOFRECS_ACT"_s).asInteger();
        DispSet.Recs = GQ1->fieldByName(u"RST_NUMOFRECS"_s).asInteger();
        GQ1->edit();
        GQ1->fieldByName(u"RST_DESCR"_s).setValue(descr);
        GQ1->fieldByName(u"RST_ATTR"_s).setValue(allYpSavedAttr);
        if (withDeptCateg) {
            GQ1->fieldByName(u"RST_DEPT"_s).setValue(dept);
            GQ1->fieldByName(u"RST_CATEG"_s).setValue(categ);
        }
        GQ1->post();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mtaError, {Oxal_MsgCancelCaption()}, 1);
        return false;
    }
    // Posting alone does not count as saved; the result of SmartResolve decides what the caller
    // reports.
    return dm->SmartResolve({GQ1});
}

void TVell_AllYpF::DoSaveSetLExecute()
{
    if (DispSet.SetID <= 0)
        return;
    QString descr;
    int dept = 0;
    int categ = 0;
    bool withDeptCateg = false;
    // The order matters: a cancelled question ends the test before writeSetRow can run.
    if (!askSetDescription(descr, dept, categ, withDeptCateg) || !writeSetRow(descr, dept, categ, withDeptCateg))
        return;
    // The description is taken over only after the write has succeeded, so a failed save leaves
    // DispSet.Descr as it was.
    DispSet.Descr = descr;
    OxalMessageDlg(u"Δημιουργήθηκε καί Καταγράφηκε επιτυχώς Set με ID: <b>%1</b> και Αριθμό Εγγραφών: <b>%2</b>!<br>"
                   "Μπορείτε να δείτε ή να τυπώσετε τις εγγραφές του επιλέγοντας το για εμφάνιση ή εκτύπωση..."_s
                       .arg(DispSet.SetID)
                       .arg(DispSet.Recs_Act),
                   mtaInformation, {Oxal_MsgOKCaption()}, 1);
}

void TVell_AllYpF::MassAmendLExecute()
{
    // The method is public and can be called without the action, so the right is tested here
    // through the action's state.
    if (!MassAmendL->isVisible() || !MassAmendL->isEnabled() || DispSet.SetID <= 0)
        return;
    Vell_ShowMassChangeCaseUser(DispSet.SetID);
}

bool TVell_AllYpF::FormKeyDown(QKeyEvent *event)
{
    // Where export is not permitted, the copy key is reported as handled and goes no further, so
    // it cannot take the rows out either.
    if (event->matches(QKeySequence::Copy) && !DoExportViewL->isEnabled())
        return true;
    const bool plainEnter =
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier;
    if (!plainEnter)
        return TVell_BaseAllYpF::FormKeyDown(event);
    // The base sees the Enter key first, but its answer is ignored: the case card is opened and
    // the key counts as handled in either case.
    TVell_BaseAllYpF::FormKeyDown(event);
    Do_PressEnter();
    return true;
}

void TVell_AllYpF::storeLayout()
{
    // A window closed before its first display has no columns, and storing that empty view would
    // replace the user's saved layout.
    if (YpView->columnCount() > 0)
        Custom_Store_Views();
}

void TVell_AllYpF::FormCloseQuery(bool &CanClose)
{
    // The base decides first; the question appears only if it allows closing and the lock is
    // ticked. Yes is the first button here, hence the comparison with 1.
    TVell_BaseAllYpF::FormCloseQuery(CanClose);
    if (!CanClose || !LockWindL->isChecked())
        return;
    CanClose = OxalMessageDlg(u"Θέλετε όντως να κλείσει ο Κατάλογος Υποθέσεων;"_s, mtaConfirmation,
                              {u"&Ναί"_s, u"^"_s + Oxal_MsgCancelCaption()}, 2) == 1;
}

void TVell_AllYpF::FormClose(TOxalCloseAction &Action)
{
    // Settings and layout are saved while the view and its columns still stand, and the base's own
    // closing comes last.
    iniWriteBool(allYpSubTotalsKey, ShowSumL->isChecked());
    WritePosSize_ToIni();
    storeLayout();
    GYQ->close();
    TVell_BaseAllYpF::FormClose(Action);
}

void Vell_ShowCaseListOfSet(int setID)
{
    TOxalFormF *open = nullptr;
    TVell_AllYpF *list = nullptr;
    if (ShowOpenWindow(TVell_AllYpF::WindowKind, 0, open)) {
        list = qobject_cast<TVell_AllYpF *>(open);
        // A window of another class under this kind is left alone, and nothing is shown.
        if (!list)
            return;
        list->JustCreated = false;
    } else {
        list = TOxalFormF::CreateMDI<TVell_AllYpF>(TVell_AllYpF::WindowKind, 0, false, false);
        if (!list)
            return;
        list->JustCreated = true;
        // Init_Form runs once per window and before ShowSet, because the first display already
        // needs the layout names it sets. A window that was already open keeps its state and only
        // changes its set.
        list->Init_Form();
        list->show();
    }
    list->ShowSet(setID);
}
