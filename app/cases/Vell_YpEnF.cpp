// The window of a case's actions: its queries, opening and the one-request read.
#include "Vell_YpEnF.h"
#include "Vell_CommonScript.h"

#include "Vell_CaseAccess.h"
#include "Vell_CaseEnergSelects.h"
#include "Vell_CaseThreadTexts.h"
#include "Vell_OneEnClass.h"
#include "Vell_YpEnDrop.h"
#include "Vell_YpEnStoreUndo.h"
#include "Vell_YpEnFields.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_Strings.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>

#include <QLabel>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// These numbers are compared with PHYS_TABLEID in the page filters and kept as the objects of
// TableList, so they must stay equal to the values the selects put in that column.
constexpr int YpEnEnergTable = 1024;
constexpr int YpEnEconomTable = 2048;
constexpr int YpEnRelFilesTable = 4096;
constexpr int YpEnFeesRight = 100003;

// Makes a query owned by the parent. The object name also heads the query's text in the SQL log of
// Read_Data. Table and key names are given only for queries whose rows can be written back; CaseQ,
// AntiQ, CallsQ and HelpQ go without.
TOxalKbmClientQuery *ypEnQuery(QObject *parent, const char *name, const QString &table = {}, const QString &keys = {})
{
    auto *query = new TOxalKbmClientQuery(parent);
    query->setObjectName(QString::fromLatin1(name));
    query->setTableName(table);
    query->setKeyFields(keys);
    return query;
}

TOxalDataSet *ypEnTable(QObject *parent, const char *name)
{
    auto *table = new TOxalDataSet(parent);
    table->setObjectName(QString::fromLatin1(name));
    return table;
}

// The page filters, run on every action row: their two fields are found once.
struct TYpEnPageFilters
{
    int table;
    int treeCode;

    // Takes the two column positions from the table that owns the rows, so that table must already
    // have its structure. The positions hold for the page tables too, because they share its rows.
    explicit TYpEnPageFilters(const TOxalDataSet &rows)
        : table(rows.fieldByName(u"PHYS_TABLEID"_s).index()), treeCode(rows.fieldByName(u"ET_KODID"_s).index())
    {
    }

    TOxalDataSet::Filter ofTable(int wanted) const
    {
        // The position is copied into the filter, which therefore goes on working after this
        // short-lived object is gone.
        return [table = table, wanted](const TOxalDataSet &rows) { return rows.field(table)->asInteger() == wanted; };
    }

    TOxalDataSet::Filter ofTableUnder(int wanted, const QString &root) const
    {
        // The tree code is matched by its beginning: with root "01" the codes "01" and "0103"
        // pass, while "1001" does not. The table is compared as well, so an action of another
        // table with the same code stays out.
        return [table = table, treeCode = treeCode, wanted, root](const TOxalDataSet &rows) {
            return rows.field(table)->asInteger() == wanted && rows.field(treeCode)->asString().startsWith(root);
        };
    }
};

} // namespace

TYpEnF *Vell_ShowCaseActions(int CaseID, bool RestorePos)
{
    TOxalFormF *open = nullptr;
    // A window already open for this case is returned as it stands, and RestorePos has no effect
    // on it.
    if (ShowOpenWindow(TYpEnF::WindowKind, CaseID, open))
        return qobject_cast<TYpEnF *>(open);
    // Held in a QPointer, so that a window destroyed before the next lines reads as null and is
    // not touched.
    QPointer<TYpEnF> window = TVell_OneRecF::CreateMDIRec<TYpEnF>(TYpEnF::WindowKind, CaseID);
    if (window && RestorePos)
        window->ReadPosSize_FromIni();
    return window;
}

TYpEnF::TYpEnF(QWidget *parent)
    : TVell_OneRecF(parent)
    , EcoQ(ypEnQuery(this, "EcoQ", u"T_ECONOM"_s, u"EN_ID"_s))
    , RelQ(ypEnQuery(this, "RelQ", u"T_RELFILES"_s, u"EN_ID"_s))
    , CaseQ(ypEnQuery(this, "CaseQ"))
    , ThreadQ(ypEnQuery(this, "ThreadQ", u"T_THREADS"_s, u"THR_ID"_s))
    , AntiQ(ypEnQuery(this, "AntiQ"))
    , CaseEnshmaQ(ypEnQuery(this, "CaseEnshmaQ", u"T_ENSH_MOVES"_s, u"ENSHMOVE_ID"_s))
    , ExtAllEnInfoQ(ypEnQuery(this, "ExtAllEnInfoQ", u"T_EXT_ALLEN_INFO"_s, u"EXTAEI_ENID;EXTAEI_SUBTABLE"_s))
    , CallsQ(ypEnQuery(this, "CallsQ"))
    , HelpQ(ypEnQuery(this, "HelpQ"))
    , AllEnT(ypEnTable(this, "AllEnT"))
    , DispAllEnT(ypEnTable(this, "DispAllEnT"))
    , ExelT(ypEnTable(this, "ExelT"))
    , EcoT(ypEnTable(this, "EcoT"))
    , RelT(ypEnTable(this, "RelT"))
    , RestT(ypEnTable(this, "RestT"))
    , ThreadClonedT(ypEnTable(this, "ThreadClonedT"))
{
    // RQ belongs to the base card, so its names are set here and not in the initializer list like
    // those of the window's own queries.
    RQ->setObjectName(u"RQ"_s);
    RQ->setTableName(u"T_ENERG"_s);
    RQ->setKeyFields(u"EN_ID"_s);
    PhysTable_prefix = u"EN_"_s;
    IniSection = u"ONE_CASE"_s;
    buildHeader();
    buildActionsSheet();
    buildCallsSheet();
    buildToolsMenu();
    buildToolBar();
    buildEditActions();
    buildThreadActions();
    new TYpEnDrop(*this);
    // Wide enough for the header's three columns and the action's date,
    // type and remarks, high enough for the five page tabs; a size the user
    // left is restored over it.
    resize(1180, 660);
}

TYpEnF::~TYpEnF()
{
    // The page tables must let go of AllEnT, and the thread clone of ThreadQ, while all of them
    // still exist. Afterwards the QObject destructor deletes them as children, in an order that
    // should not be relied on.
    AssignCloneTables(false);
}

// The rest of the opening, after the record steps of the base card.
void TYpEnF::Open_Card()
{
    Vell_Prepare_EnergSelectSQL();
    Create_CloneTables();
    // Sets the rights, the query lists and Amoibes_See_Way. The visibility of the left strip below
    // and the selects and request of Read_Data depend on them, so this step cannot move further
    // down.
    Init_Form();
    readSettings();
    LeftStrip->setVisible(Amoibes_See_Way != Vell_FeesSeeAll);
    setPageColumns();
    // Read_Data can show a message and close the window. The pointer is tested before immed_exit,
    // because that member may no longer exist once the window is gone.
    QPointer<TYpEnF> alive(this);
    Read_Data();
    if (!alive || immed_exit)
        return;
    // The two codes are filled by Get_YpInfo during the read, so the caption can only be built
    // now. Case 57 with codes A and B ends in "[57]  [Κ.Φ: A • B]".
    bas_caption = u"Ενέργειες Υπόθεσης:"_s + u" [%1]  [Κ.Φ: %2 • %3]"_s.arg(rec_id.toInt()).arg(yp_arc1, yp_arc2);
    Update_Caption();
    logLastOpened(false);
    // Created after the read, so that RT_AfterInit finds the case loaded.
    FormScript = std::make_unique<TVell_CommonScript>(WindowKind, *this);
    if (FormScript->exists())
        FormScript->call(u"RT_AfterInit"_s);
}

void TYpEnF::FRT_EventHandler(QObject *Sender)
{
    // There is no script until the end of Open_Card; events that arrive during building and the
    // first read are dropped.
    if (FormScript)
        FormScript->Notify(Sender);
}

void TYpEnF::Init_Form()
{
    // The second list holds the queries that have a table and key names, the first those that are
    // only read. Without a data module no query is assigned and OneEn4DDInsert stays null.
    if (TOxal_ClientKbm_DM *dm = DataModule()) {
        dm->Assign_Queries({CallsQ, AntiQ, CaseQ, HelpQ});
        dm->Assign_Queries_WOrigin({RQ, EcoQ, RelQ, ThreadQ, CaseEnshmaQ, ExtAllEnInfoQ});
        OneEn4DDInsert = std::make_unique<TOneEnClass>(*dm);
    }
    NhmaList = std::make_unique<TOxalStrings>();
    AntiList = std::make_unique<TOxalStrings>();
    TableList = std::make_unique<TOxalStrings>();
    TableList->AddObject(u"Εξέλιξης και Λοιπές"_s, YpEnEnergTable);
    TableList->AddObject(u"Οικονομικές"_s, YpEnEconomTable);
    TableList->AddObject(u"Σχετικά Έγγραφα"_s, YpEnRelFilesTable);
    Apply_Enshma_Code = Vell_ApplInfo && Vell_ApplInfo->LocalInfo.Local_EnshmaEn_On;
    Amoibes_See_Way = Perm_QueryLevel(YpEnFeesRight);
    table_id = RecordType;
    Perm_GetRights(RecordType, CanQuery, CanInsert, CanUpdate, CanDelete);
    DoDeleteL->setEnabled(CanDelete);
    DoEnterEditL->setEnabled(CanUpdate);
    SpecialLockWritten = false;
    IsJustEntered = true;
    TheGridIniName = (Appl_Info ? Appl_Info->FilesInfo->Private_Path : QString()) + u"OneCase_Grids.dat"_s;
    Init_CallGrids();
    // Read_Data requests exactly the queries of EnReadTables. The stamp moves join both lists only
    // when Apply_Enshma_Code is on, since otherwise Prepare_Read gives CaseEnshmaQ no select. The
    // calls are left out because Calls_ReLoad reads them separately.
    EnReadTables = {RQ, EcoQ, RelQ, CaseQ, ThreadQ, AntiQ};
    EnUpdTables = {RQ, EcoQ, RelQ, ThreadQ};
    if (Apply_Enshma_Code) {
        EnReadTables << CaseEnshmaQ;
        EnUpdTables << CaseEnshmaQ;
    }
    EnReadTables << ExtAllEnInfoQ;
    EnUpdTables << ExtAllEnInfoQ;
    Temp_Selection_View = EnView;
    Temp_Selection_PK = u"PHYS_TABLEID;EN_ID"_s;
    ToExportGrid = EnGrid;
}

void TYpEnF::Create_CloneTables()
{
    for (TOxalDataSet *page : {DispAllEnT, ExelT, EcoT, RelT, RestT})
        page->afterScroll = [this](TOxalDataSet &table) { OneDispEnAfterScroll(table); };
}

// The page tables share AllEnT's rows with a filter each; the thread clone
// shares ThreadQ's.
void TYpEnF::AssignCloneTables(bool Attach)
{
    // Only attached tables are detached, so this branch may run before the first attachment and
    // more than once.
    if (!Attach) {
        for (TOxalDataSet *page : {DispAllEnT, ExelT, EcoT, RelT, RestT})
            if (page->isAttached())
                page->detach();
        if (ThreadClonedT->isAttached())
            ThreadClonedT->detach();
        return;
    }
    // AllEnT must have its columns by now, which is why Read_Data calls loadAllEn first.
    const TYpEnPageFilters filters(*AllEnT);
    // An empty filter leaves DispAllEnT with every action. A progress row with code "0105" also
    // shows in ExelT and one with "1002" in RestT, while one with "02" shows in DispAllEnT alone.
    const QList<std::pair<TOxalDataSet *, TOxalDataSet::Filter>> pages{
        {DispAllEnT, {}},
        {ExelT, filters.ofTableUnder(YpEnEnergTable, u"01"_s)},
        {EcoT, filters.ofTable(YpEnEconomTable)},
        {RelT, filters.ofTable(YpEnRelFilesTable)},
        {RestT, filters.ofTableUnder(YpEnEnergTable, u"10"_s)},
    };
    for (const auto &[page, filter] : pages) {
        page->attachTo(*AllEnT);
        if (filter) {
            page->setFilter(filter);
            page->setFiltered(true);
        }
        page->open();
    }
    ThreadClonedT->attachTo(*ThreadQ);
    ThreadClonedT->open();
}

void TYpEnF::Prepare_Read()
{
    const int id = rec_id.toInt();
    Vell_Make_CaseEnergSelects(*RQ, *EcoQ, *RelQ, Apply_Enshma_Code, Amoibes_See_Way, id);
    Vell_Make_CaseDetailSelects(id, *ThreadQ, *AntiQ, Apply_Enshma_Code ? CaseEnshmaQ : nullptr);
    // The left joins keep the case's row when it has no opponent, customer or third person; the
    // name concerned is then null. ALL_USERS comes back as one comma-separated text, which
    // Read_Data wraps for searching.
    CaseQ->setSQL({u"select ANTI.SY_LNAME||' '||ANTI.SY_FNAME ANTI_NAME,"_s,
                   u"EDIK.SY_LNAME||' '||EDIK.SY_FNAME EDIK_NAME, "_s,
                   u"CUST.SY_LNAME||' '||CUST.SY_FNAME CUST_NAME, "_s,
                   u"YP_ARC1,YP_ARC2,YP_THEMA, YP_DIKAST,YP_USER,YP_STATUS,YP_CUST,YP_ANTI,YP_CUSTST,YP_EDIK"_s,
                   u",YP_PLACE"_s,
                   u",(select list(CRY_PERSON) from T_CROSSYP where CRY_YP=YP_ID and CRY_KIND=512) ALL_USERS"_s,
                   u" from T_ypothes left join T_SYNALL ANTI on ANTI.SY_ID=YP_ANTI"_s,
                   u" left join T_SYNALL CUST on YP_CUST=CUST.SY_ID"_s,
                   u" left join T_SYNALL EDIK on YP_EDIK=EDIK.SY_ID"_s,
                   u"where yp_id=%1"_s.arg(id)});
    // Asks only for the key -1/-1, so the select serves to bring the columns; fillExtAllEnInfo
    // appends the rows from the loaded actions.
    ExtAllEnInfoQ->setSQL({u"select extaei_enid,extaei_subtable,extaei_invstate,extaei_when_ins,extaei_when_upd,extaei_when_lupd"_s,
                           u"from T_EXT_ALLEN_INFO where EXTAEI_ENID=-1 and EXTAEI_SUBTABLE=-1"_s});
}

// Everything in one request; the grids hold their redrawing meanwhile, and
// get it back however the read ends.
void TYpEnF::Read_Data()
{
    Prepare_Read();
    {
        const TOxalSqlCursor cursor;
        Trap_changes = false;
        EnView->beginUpdate();
        ThreadView->beginUpdate();
        struct Redraw {
            TYpEnF *w;
            ~Redraw()
            {
                w->ThreadView->endUpdate();
                w->EnView->endUpdate();
            }
        } redraw{this};
        // The page tables share AllEnT's rows, so they are detached before it is closed and
        // refilled, and attached again after loadAllEn.
        AssignCloneTables(false);
        if (Appl_Info && Appl_Info->SQLDInfo) {
            QString text;
            for (TOxalKbmClientQuery *query : std::as_const(EnReadTables))
                text += u"=========== "_s + query->objectName() + u'\n' + query->SqlText() + u'\n';
            Appl_Info->SQLDInfo->Add_SQL(text);
        }
        AllEnT->close();
        if (TOxal_ClientKbm_DM *dm = DataModule())
            dm->GetMulti(EnReadTables);
        // With a comma at both ends each user can be found whole: in ",12,40," a search for ",4,"
        // does not hit 40. It must be set after the request and before IsCase_Accessible uses it.
        case_allUsers = u","_s + Vell_YpEnText(*CaseQ, "ALL_USERS") + u","_s;
        loadAllEn();
        AssignCloneTables(true);
        // Comes after the attachment, because the thread texts are read from ThreadClonedT.
        Fill_Form();
    }
    Trap_changes = true;
    if (TOxal_ClientKbm_DM *dm = DataModule())
        dm->DataSetsFieldsAsNoRequired({RQ, EcoQ, RelQ});
    // The calls are read again only if they were loaded before; opening the window does not fetch
    // them.
    if (CallsQ->isActive())
        Calls_ReLoad();
    is_changed = false;
    DoStoreRecL->setVisible(false);
    // The check needs the department, main user, users and status just read, so it cannot precede
    // the request. It also stands outside the block above, so the wait cursor and the held
    // redrawing are released before the message appears.
    if (IsCase_Accessible()) {
        TB->setVisible(true);
        return;
    }
    OxalMessageDlg(u"Βάσει του τμήματος σας, του τμήματος της υπόθεσης και του status της,\rδεν έχετε πρόσβαση στη "
                   "συγκεκριμένη υπόθεση!"_s,
                   mkWarning, {OxalCap_Cancel}, 1);
    // Set before closing, so that Open_Card stops after Read_Data even if the window object still
    // exists.
    immed_exit = true;
    CloseWindow();
}

// Economic rows first (their select gives the table its structure), then
// progress and other actions, then related files.
void TYpEnF::loadAllEn()
{
    // The structure is made once and kept for later reads. Required marks are taken off because
    // the columns come from the economic select but also hold rows of the other two tables.
    if (AllEnT->fieldCount() == 0) {
        AllEnT->copyStructureFrom(*EcoQ);
        for (int i = 0; i < AllEnT->fieldCount(); ++i)
            AllEnT->field(i)->setRequired(false);
        AllEnT->addIndex(u"IDX_TREECODE"_s, u"ET_KODID"_s);
        // The table is part of the key because EN_ID is the key of each physical table separately,
        // so two actions of different tables may share a number. Temp_Selection_PK names the same
        // two fields.
        AllEnT->addIndex(u"IDX_MULTI"_s, u"PHYS_TABLEID;EN_ID"_s);
    }
    AllEnT->open();
    // Logging is off while the rows are appended, so that loaded actions do not count as new ones
    // to be stored; it is on again before the user can change anything.
    AllEnT->setLogChanges(false);
    const QList<TOxalKbmClientQuery *> sources{EcoQ, RQ, RelQ};
    int rows = 0;
    for (TOxalKbmClientQuery *query : sources)
        rows += query->isActive() ? query->recordCount() : 0;
    AllEnT->reserve(rows); // the columns grow once, not once per table
    for (TOxalKbmClientQuery *query : sources)
        if (query->isActive())
            AllEnT->appendRowsFrom(*query);
    AllEnT->setLogChanges(true);
    AllEnT->first();
}

void TYpEnF::Fill_Form()
{
    fillExtAllEnInfo();
    Get_YpInfo();
    Vell_Fill_ThreadTexts(*NhmaList, *ThreadClonedT);
    if (IsJustEntered)
        Do_WhatNeed_ForJustOpened();
}

// The invoicing states come with the actions; kept as stored rows, so that
// only a state changed later is written.
void TYpEnF::fillExtAllEnInfo()
{
    if (!ExtAllEnInfoQ->isActive())
        return;
    const int state = AllEnT->fieldIndex(u"EXTAEI_INVSTATE"_s);
    const int table = AllEnT->fieldIndex(u"PHYS_TABLEID"_s);
    const int id = AllEnT->fieldIndex(u"EN_ID"_s);
    // Rows are addressed by number, without moving the current row of AllEnT. An action whose
    // state is null, zero or negative gets no row here.
    for (int i = 0; i < AllEnT->recordCount(); ++i) {
        if (AllEnT->valueAt(i, state).toInt() <= 0)
            continue;
        ExtAllEnInfoQ->append();
        ExtAllEnInfoQ->fieldByName(u"EXTAEI_INVSTATE"_s).setInteger(AllEnT->valueAt(i, state).toInt());
        ExtAllEnInfoQ->fieldByName(u"EXTAEI_SUBTABLE"_s).setInteger(AllEnT->valueAt(i, table).toInt());
        ExtAllEnInfoQ->fieldByName(u"EXTAEI_ENID"_s).setInteger(AllEnT->valueAt(i, id).toInt());
        ExtAllEnInfoQ->post();
    }
    ExtAllEnInfoQ->clearChangeLog();
}

void TYpEnF::Get_YpInfo()
{
    const TOxalDataSet &row = *CaseQ;
    yp_antiid = Vell_YpEnInt(row, "YP_ANTI");
    yp_antiname = Vell_YpEnText(row, "ANTI_NAME");
    yp_custid = Vell_YpEnInt(row, "YP_CUST");
    yp_custname = Vell_YpEnText(row, "CUST_NAME");
    yp_arc1 = Vell_YpEnText(row, "YP_ARC1");
    yp_arc2 = Vell_YpEnText(row, "YP_ARC2");
    Case_MainUser = Vell_YpEnInt(row, "YP_USER");
    Case_MainUserName = Get_UserName(Case_MainUser);
    yp_dikastid = Vell_YpEnInt(row, "YP_DIKAST");
    yp_dikname = Get_MPL_Descr(yp_dikastid);
    yp_thema = Vell_YpEnText(row, "YP_THEMA");
    Case_DeptID = Vell_YpEnInt(row, "YP_PLACE");
    yp_custst = Vell_YpEnInt(row, "YP_CUSTST");
    Yp_Edik = Vell_YpEnInt(row, "YP_EDIK");
    yp_edikname = Vell_YpEnText(row, "EDIK_NAME");
    Case_Status = Vell_YpEnInt(row, "YP_STATUS");
    CustLab->setText(yp_custname);
    UserLab->setText(Case_MainUserName);
    CourtLab->setText(yp_dikname);
    AntiLab->setText(yp_antiname);
    // Department 0, which a null also gives, is not looked up and leaves the label empty.
    DeptLab->setText(Case_DeptID ? Get_VC_FullDescr(Case_DeptID) : QString());
    showStatusLabel(Get_VC_Descr(Case_Status));
    Vell_Fill_ThreadAntiTexts(*AntiList, *AntiQ);
}

bool TYpEnF::IsCase_Accessible()
{
    // Meaningful only after a read: Get_YpInfo sets three of these values and Read_Data the list
    // of users.
    return Vell_IsCaseAccessible(Case_DeptID, Case_MainUser, case_allUsers, Case_Status);
}

// The case ID is the calls' one parameter: client queries bind their values
// by place.
void TYpEnF::Init_CallGrids()
{
    PageControl->tabBar()->setVisible(true);
    Disp_Calls = true;
    // SUCC tests two bits at once, as 260 is 256 + 4: a history of 4 gives '+', one of 3 gives
    // '-'. A null history also gives '+', because the comparison is then not true. The inner joins
    // leave out telephone numbers without calls.
    CallsQ->setSQL({u"select "_s, u"case when (bin_and(TCD_HISTORY,260) = 0)  then '-' else '+' end SUCC"_s,
                    u",TCD_INOUT,TCD_ID,SY_LNAME||' '||SY_FNAME SY_NAME,CTE_TEL,TCD_WHEN,TCD_USER,TCD_REPLIED"_s,
                    u",TCD_DURATION_CONN,TCD_CALL_KIND,TCD_ORIGINKIND,TCD_DURATION,TCD_HISTORY"_s,
                    u"from t_coll_tels"_s, u"join t_crossyp on CRY_PERSON = CTE_SYNALL"_s,
                    u"join t_coll_telcalls_done on TCD_TEL = CTE_ID"_s, u"join T_SYNALL on SY_ID=CTE_SYNALL"_s,
                    u"where CRY_YP=? and CRY_KIND=2"_s});
}

void TYpEnF::Calls_ReLoad()
{
    const TOxalSqlCursor cursor;
    CallsView->beginUpdate();
    // The text set by Init_CallGrids has only a placeholder for the case, so the value must be
    // given before the query is opened.
    CallsQ->setParams({rec_id.toInt()});
    CallsQ->OxalOpen();
    CallsView->endUpdate();
}

// The window has no fields of its own to lock.
void TYpEnF::LockFields(bool) {}

// The actions are written back by the window's own store, not the base card's.
int TYpEnF::Fill_KBMRec()
{
    return 0;
}

// The case is not deleted from its actions window.
int TYpEnF::TryDeletion()
{
    return 0;
}

void TYpEnF::logLastOpened(bool Edited)
{
    // Nothing is logged without the application's information and a data module, or unless both
    // log switches are on. The entry goes under RecordType, not under the window kind.
    if (!Vell_ApplInfo || !DataModule())
        return;
    const TUserLog_Info &log = Vell_ApplInfo->UserLogInfo;
    if (log.User_DbLog_Enabled && log.Last_CaseEnergLog)
        DataModule()->UpdDb_for_LastOpenRec(RecordType, rec_id.toInt(), log.Max_LastCaseEnerg, Edited);
}
