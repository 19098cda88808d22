#pragma once

#include <Vell_OneRecF.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QPainter;
class QRect;
class QSplitter;
class QTabBar;
class QTabWidget;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalMenuItem;
class TOxalPopupMenu;
class TOxalStrings;
class TOneEnClass;

class TYpEnF;
class TYpEnStoreUndo;
class TVell_CommonScript;

// Opens the window of a case's actions, or brings its open window forward;
// with RestorePos the window takes its stored position and size. None when
// it could not be created.
TYpEnF *Vell_ShowCaseActions(int CaseID, bool RestorePos = false);

// Draws Text at (X, Y) in the painter's font turned by Angle degrees
// (counter-clockwise, so 90 reads upwards), clipped to Rect.
void Vell_DrawRotatedText(QPainter &Painter, const QString &Text, const QRect &Rect, int Angle, int X, int Y);

// The window of all actions of one case (window kind 301, keyed by the case
// ID): the progress, other, economic and related-file actions with the
// case's threads, opponents, stamp moves, external-invoicing states and the
// calls to its opponents, read in one request into memory tables, and shown
// on five pages of one grid, each page with its own layout and saved filter.
// RQ is the select of progress and other actions.
class TYpEnF : public TVell_OneRecF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 301;
    static constexpr int RecordType = 9;
    static constexpr int PageCount = 5;
    static constexpr int ColumnFlagCount = 9;

    explicit TYpEnF(QWidget *parent = nullptr);
    ~TYpEnF() override;

    void Open_Card() override;
    void Read_Data() override;
    void FRT_EventHandler(QObject *Sender) override;
    // The form script of the window's kind; none when the office has none.
    std::unique_ptr<TVell_CommonScript> FormScript;
    void LockFields(bool Lock) override;
    void Prepare_Read() override;
    void Fill_Form() override;
    int Fill_KBMRec() override;
    int TryDeletion() override;
    void FormClose(TOxalCloseAction &Action) override;

    void Init_Form();
    void Create_CloneTables();
    void AssignCloneTables(bool Attach);
    void Get_YpInfo();
    bool IsCase_Accessible();
    void Init_CallGrids();

    // Pages, layouts and filters.
    void Do_WhatNeed_ForJustOpened();
    void TBChange(int PageIndex);
    void SelectPage(int PageIndex);
    int CurrentPage() const { return m_page; }
    QString CurrentViewName() const { return m_viewName; }
    static QString PageViewName(int PageIndex);
    static QString PageFilterFile(int PageIndex);
    TOxalDataSet *PageTable(int PageIndex) const;
    void Load_Filtering();
    void SaveFilteringLExecute();
    void RemoveFilteringLExecute();
    void SaveOptLExecute();
    void ShowSubTotalsLExecute();
    void OneDispEnAfterScroll(TOxalDataSet &Table);
    void PGChange(int Index);
    void Calls_ReLoad();
    void ShowHeaderPerson(int PersonID);

    // Adding, opening, deleting, finding and re-reading actions, with the
    // window's action locks (Vell_YpEnActions.cpp).
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void DorefreshLExecute() override;
    void WhenPressEdit();
    void AddByTreeCodeLExecute();
    void AddQ1LExecute();
    void DelEnergeiaLExecute();
    void AddSeiraEnLExecute();
    void FindEnByIDLExecute();
    // True when the action's lock (and with the first one the case's server
    // lock) is held.
    bool SpecialEnterEditMode(int TableID, int EnID);
    void Delete_YpEn_Lock();
    // 0 when the minutes were applied to the action, -1 when not (the work
    // timer is then kept by its window).
    int Update_with_Chrono(int EnTypeID, int EnID, double Duration);
    QString Get_CalledPhoneNr(int TypeID, const QString &TreeCode, bool AllOnFail);
    // The action's physical table by its type's tree code.
    static int TableOfTreeCode(const QString &TreeCode);
    // The page of the action's group, or -1 for none.
    static int PageOfAction(int TableID, const QString &TreeCode);

    // The threads of the case (Vell_YpEnThreads.cpp).
    int Create_New_Thread();
    void Multi_Add_Threads_for_Each_Anti();
    void AmendThreadLExecute(bool FromThreadsGrid = false);
    void DelThreadLExecute();
    void ApplyThreadLExecute();
    void DisplayThreadLExecute();
    bool ThreadLock();
    // The number shown in a thread text of NhmaList, 0 for the general thread.
    static int ThreadNumberOfText(const QString &Text);
    // The opponent's name shortened to surname and initial, for descriptions.
    QString AntiShortName(int AntiID) const;
    // The display texts of the thread columns: the action's thread ("???"
    // for one not in the case), the thread's opponent ("Μ.Ο." for the
    // general thread) and the opponent column of the threads grid.
    QString ThreadColumnText(const QVariant &ThreadID) const;
    QString ThreadAntiColumnText(const QVariant &ThreadID) const;
    QString ThreadGridAntiText(const QVariant &AntiID) const;
    // The source rows of the current page selected in the grid.
    QList<int> selectedActionRows() const;

    // Storing every change of the case in one write-back (Vell_YpEnStore.cpp).
    // A store that is refused, fails to draw its IDs or is refused by the
    // database leaves the window as it was: the rows keep their states and
    // their temporary IDs, and the next store draws new ones.
    void DoStoreRecLExecute() override;
    // False, after the message, when a row may not be stored.
    bool Check_Before_Store();
    // False when a generator gave no IDs; the row errors raise.
    bool Make_AllUpdQueries_Ready_For_Resolve();
    // The steps on the current row of AllEnT.
    void Apply_NewlId_4EachRec_Both2MemAndQueries();
    void Upd_AQRecData_ByMemTable();
    void DelARec_FromQDataset();
    void Set_EnID_InEnshma_Table(int TableID, int OldEnID, int RowState, int NewEnID);
    // The update query of a physical table, or none for an unknown one.
    TOxalKbmClientQuery *UpdQueryOf(int TableID) const;

    // The queries; RQ of the base is the progress and other actions.
    TOxalKbmClientQuery *EcoQ;
    TOxalKbmClientQuery *RelQ;
    TOxalKbmClientQuery *CaseQ;
    TOxalKbmClientQuery *ThreadQ;
    TOxalKbmClientQuery *AntiQ;
    TOxalKbmClientQuery *CaseEnshmaQ;
    TOxalKbmClientQuery *ExtAllEnInfoQ;
    TOxalKbmClientQuery *CallsQ;
    TOxalKbmClientQuery *HelpQ;
    QList<TOxalKbmClientQuery *> EnReadTables;
    QList<TOxalKbmClientQuery *> EnUpdTables;

    // All actions, and the page tables sharing its rows.
    TOxalDataSet *AllEnT;
    TOxalDataSet *DispAllEnT;
    TOxalDataSet *ExelT;
    TOxalDataSet *EcoT;
    TOxalDataSet *RelT;
    TOxalDataSet *RestT;
    TOxalDataSet *ThreadClonedT;

    // Controls.
    QWidget *HeaderPanel;
    QLabel *CustLab;
    QLabel *UserLab;
    QLabel *CourtLab;
    QLabel *AntiLab;
    QLabel *DeptLab;
    QLabel *StatusLab;
    QTabWidget *PageControl;
    QWidget *ActionsSheet;
    QWidget *CallsSheet;
    QWidget *LeftStrip;
    QTabBar *TB;
    TOxalGrid *EnGrid;
    TOxalGridDBTableView *EnView;
    QSplitter *ThreadSplitter;
    TOxalGrid *ThreadGrid;
    TOxalGridDBTableView *ThreadView;
    TOxalGrid *CallsGrid;
    TOxalGridDBTableView *CallsView;
    QLabel *CallsStatus;
    TOxalPopupMenu *ToolsPopup;
    QAction *ToolsL;

    TOxalAction *ShowSubTotalsL;
    TOxalAction *DoFlatL;
    TOxalAction *DoExpandL;
    TOxalAction *DoCollapseL;
    TOxalAction *SaveOptL;
    TOxalAction *SaveFilteringL;
    TOxalAction *RemoveFilteringL;
    TOxalAction *OpenDocL;
    TOxalAction *OpenFolderL;
    TOxalAction *LgDocL;
    TOxalAction *OpenEnergeiaL;
    TOxalAction *AddByTreeCodeL;
    TOxalAction *AddQ1L;
    TOxalAction *DelEnergeiaL;
    TOxalAction *AddSeiraEnL;
    TOxalAction *FindEnByIDL;
    TOxalAction *DisplayThreadL;
    TOxalAction *AddNewThreadL;
    TOxalAction *MultiAddThreadL;
    TOxalAction *DelThreadL;
    TOxalAction *ApplyThreadL;
    TOxalAction *AmendThreadL;
    // The return point of a re-read.
    int SP_table = 0;
    int SP_enid = 0;

    // What the window holds of the case.
    int yp_antiid = 0;
    QString yp_antiname;
    int yp_custid = 0;
    QString yp_custname;
    QString yp_arc1;
    QString yp_arc2;
    int Case_MainUser = 0;
    QString Case_MainUserName;
    int yp_dikastid = 0;
    QString yp_dikname;
    QString yp_thema;
    int Case_DeptID = 0;
    int yp_custst = 0;
    int Yp_Edik = 0;
    QString yp_edikname;
    int Case_Status = 0;
    QString case_allUsers;

    int Amoibes_See_Way = -1;
    bool Apply_Enshma_Code = false;
    int DefTabIndex = 0;
    bool SpecialLockWritten = false;
    bool IsJustEntered = true;
    bool Disp_Calls = false;
    bool ThreadsShown = false;
    std::unique_ptr<TOxalStrings> NhmaList;
    std::unique_ptr<TOxalStrings> AntiList;
    std::unique_ptr<TOxalStrings> TableList;
    std::unique_ptr<TOneEnClass> OneEn4DDInsert;

    // The store's counters and the next ID of each drawn block.
    int CntNew_Energ = 0;
    int CntNew_Econom = 0;
    int CntNew_RelFiles = 0;
    int CntNew_Enshma = 0;
    int New_EnergID = 0;
    int New_EconomID = 0;
    int New_RelFilesID = 0;
    int New_EnshmaID = 0;
    QString Econom_IDs_UdpDel;

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader();
    void buildActionsSheet();
    void buildCallsSheet();
    void buildToolBar();
    void buildToolsMenu();
    void buildEditActions();
    void buildThreadActions();
    TOxalAction *newAction(const char *name, const QString &caption, const QString &hint = {});
    // The current page's table when it has a current row, else none.
    TOxalDataSet *currentRowTable() const;
    // Positions AllEnT on the action; false when it is not there.
    bool locateAction(int TableID, int EnID);
    void startNewAction(int TypeID);
    void markRowChanged(TOxalDataSet &Rows);
    void addThreadRow(int Number, const QString &Descr, int AntiID);
    void threadsChanged();
    QLabel *headerValue(const char *name);
    void loadAllEn();
    void fillExtAllEnInfo();
    void showStatusLabel(const QString &text);
    void setPageColumns();
    void applyPageFlags(int PageIndex);
    void setupActionColumns();
    void setupThreadColumns();
    void setupCallsColumns();
    void storeCurrentLayout();
    void storeLayoutsOnClose();
    void readSettings();
    void logLastOpened(bool Edited);
    void setOrigins();
    void markStored();
    void dropDeletedStamps();
    void storeInvoicingStates();
    void openCurrentDocument(bool Folder);

    int m_page = -1;
    QString m_viewName;
    bool m_callsColumnsMade = false;
    QStringList m_pageColumns;
    std::array<std::array<bool, ColumnFlagCount>, PageCount> m_pageFlags{};
    // What the store in progress has changed, to be undone when it fails.
    std::unique_ptr<TYpEnStoreUndo> m_storeUndo;
};
