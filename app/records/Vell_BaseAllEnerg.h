#pragma once

#include <Oxal_RecSetInfo.h>
#include <Vell_ParamGridForm.h>

#include <QString>
#include <QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QToolButton;
class TOxalBitBtn;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;
class TVell_EnergFieldChooser;
struct TVell_OnTheFly_AskedEnergFlds;

// The shared column list of every action list: progress actions, economic
// moves and related files with their case, persons and thread. Rebuilt from
// the action-type roots before every list query; the query that uses it joins
// CUST, ANTI, EDIK, DEP, SYMB, T_EXT_INVOICES and t_ext_allen_info.
const QString &Vell_InitAllEnergFields();
const QString &Vell_AllEnergFields();

// The base of the windows that list actions of the three action tables out of
// a server-side record set. A row is keyed by "RSD_RECTYPE;EN_ID": an action
// ID is unique only within its table. It picks a saved set of actions, reloads
// with the row-limit warning, opens the case, its actions, the action card,
// the persons and the linked document of the current row, lets the user
// choose further columns, takes the checked rows out of the set or keeps only
// them, and makes sets of the cases and persons the rows name. A descendant builds
// its grid over GAllEnQ, points CurrGr, CurrView and CurrDataSet at it, calls
// Common_Init and shows DispSet in Display_A_Set.
class TVell_BaseAllEnergF : public TGridParamFormF
{
    Q_OBJECT
public:
    static constexpr int ExportRight = 100040;
    static constexpr int ProtectedFileRight = 100013;
    static constexpr int FeesRight = 100003;
    static constexpr int FeesQueryLevel = 10;
    // The set kinds the picker admits: each action table and their sums.
    static constexpr const char *ActionSetKinds = "1024,2048,4096,3072,6144,7168,5120";
    static constexpr const char *RowKey = "RSD_RECTYPE;EN_ID";
    // The related-records menu's items by tag, after the person kind each opens.
    enum RelatedTag { RelatedCases = 1, RelatedExtLawyers = 16, RelatedNotaries = 32, RelatedBailiffs = 64 };

    explicit TVell_BaseAllEnergF(QWidget *parent = nullptr);
    ~TVell_BaseAllEnergF() override;

    static constexpr int EnergTable = 1024;
    static constexpr int EconomTable = 2048;
    static constexpr int RelFilesTable = 4096;

    virtual void TsekLimits();
    virtual void Display_A_Set() = 0;
    virtual void Force_Reset_And_ReLoad() = 0;

    void Common_Init();
    // The row-limit warning when the list holds exactly `limit` rows.
    void Warn_IfAtLimit(int limit);

    // The column choice of the window's list kind, kept for the run, and
    // whether it was read from the settings in this run.
    TVell_OnTheFly_AskedEnergFlds &AskedFlds();
    bool &AskedFldsLoaded();
    // The column chooser: ticking its lists from the choice, reading back the
    // lists the user touched, the SQL fragments of the choice, and the joins.
    void Apply_DynamicFields_Selection(TVell_OnTheFly_AskedEnergFlds &flds);
    void Get_DynamicFields_Changes(TVell_OnTheFly_AskedEnergFlds &flds);
    virtual void Prepare_DynamicFields_SQL(TVell_OnTheFly_AskedEnergFlds &flds);
    virtual void Get_Need_MoreJoins(TVell_OnTheFly_AskedEnergFlds &flds);
    // The choice from the window's settings section once per run, and back
    // for the chooser lists the user touched.
    void Read_AskedFlds_FromIni();
    void Write_AskedFlds_ToIni();
    // A new set of the cases or persons of one kind that the shown rows name,
    // opened in its list.
    void OnRelatedRecords(int tag);


    TRecSet_InfoType DispSet;
    TRecSet_InfoType SelectedSet;
    TOxalGrid *CurrGr = nullptr;
    TOxalGridDBTableView *CurrView = nullptr;
    TOxalDataSet *CurrDataSet = nullptr;
    TOxalKbmClientQuery *GAllEnQ;
    // The set's own row for saving it; the counts and batches of the tools.
    TOxalKbmClientQuery *GQ1;
    // Reads the shown set's header for the changes of the checked rows.
    TOxalKbmClientQuery *SetInfoQ;

    bool Permit_OpenProtectedFile = false;
    bool CheckListsFilled = false;
    bool UseCustEconom = false;

    // The column chooser's SQL fragments; empty until a choice is made.
    QString Case_UsrDefSQL, Cust_UsrDefSQL, Anti_UsrDefSQL, ThrAnti_UsrDefSQL;
    QString Rest_UsrDefSQL, Econom_UsrDefSQL, RelFiles_UsrDefSQL;
    QString Case_CnsFldSQL, Cust_CnsFldSQL, Anti_CnsFldSQL, ThrAnti_CnsFldSQL, Energ_CnsFldSQL;
    bool NeedJoin_Cust_Arm1 = false;
    bool NeedJoin_Cust_Orig = false;
    bool NeedJoin_4ProyPol = false;

    QStringList NoWantedFld;
    QStringList NotedSH;
    QStringList UnNotedSH;

    QTabWidget *SettPages;
    TVell_EnergFieldChooser *FieldChooser;
    QLabel *FldInfoLab;
    QToolButton *SettImageCloseB;
    QMenu *PersonPopup;
    QWidget *SetPanel;
    QLineEdit *SetEdit;
    QToolButton *SetEditButton;
    TOxalBitBtn *DispSetB;
    QLabel *Shape1;
    QMenu *EnToolsPM;

    QAction *DoReloadL;
    QAction *DoExitL;
    QAction *MasterL;
    QAction *GoToYpEnL;
    QAction *OpenEnergL;
    QAction *OpenEggrL;
    QAction *OpenFolderL;
    QAction *OpenLGDocL;
    QAction *CustCardL;
    QAction *AntiCardL;
    QAction *ThrAntiCardL;
    QAction *DoFindL;
    QAction *ExpandL;
    QAction *CollapseL;
    QAction *DoFlatL;
    QAction *BestWidthL;
    QAction *ShowSumL;
    QAction *DisplayThreadsL;
    QAction *DispSettingsL;
    QAction *DisplayToolsL;
    QAction *DoSelectSetL;
    QAction *DisplayTheSetL;
    QAction *DoSaveSetL;
    QAction *PrintL;
    // The shown actions into the calendar and tasks.
    QAction *SendToOutLookL;
    QAction *MassAmendL;
    QAction *FindRelRecsL;

protected:
    virtual void DoReloadLExecute();
    virtual void DoSelectSetLExecute();
    virtual void DisplayTheSetLExecute() = 0;
    // Names the displayed set and marks it saved.
    virtual void DoSaveSetLExecute();
    // Asks whether to reload at once with the thread opponents switched.
    virtual void DisplayThreadsLExecute();
    virtual void DoFindLExecute();
    void MasterLExecute();
    void GoToYpEnLExecute();
    void OpenEnergLExecute();
    void CustCardLExecute();
    void AntiCardLExecute();
    void ThrAntiCardLExecute();
    void OpenEggrLExecute();
    void OpenFolderLExecute();
    void OpenLGDocLExecute();
    void DispSettingsLExecute();
    void GetNotedIDsLExecute();
    void GetUnNotedIDSLExecute();
    void RemoveNotedLExecute();
    void KeepOnlyNotedLExecute();

    // The current row's value; 0 or empty when the list is closed or empty.
    int rowInt(const QString &field) const;
    QString rowText(const QString &field) const;
    bool hasCurrentRow() const;
    void showSelectedSet();

    // What the two lists' statements differ in: the fixed fields of the
    // case and its persons with the originator and arm joins, and the cap.
    struct TUnionOptions
    {
        bool withFixedPersonFields = true;
        int rowLimit = 0; // 0: no cap
    };
    // The union over the three action tables of DispSet's active members.
    QString Union_SQL(const TUnionOptions &options);
    // Closes GAllEnQ, reads it again with `sql` (also kept in the SQL
    // history) under the hourglass; false after a refusal is shown.
    bool ReadDisplayedSet(TOxalGridDBTableView *view, const QString &sql);

private:
    void buildActions();
    void buildSetPanel();
    void connectActions();
    void buildSettPanel();
    void buildPersonPopup();
    // Removing (keep false) or keeping only (keep true) the checked rows.
    void changeNoted(bool keep);
    QStringList subTableSelect(int subTable, const TUnionOptions &options) const;
    QStringList subTableJoins(int subTable, const TUnionOptions &options) const;
    // The description typed for the set; false when the user cancelled.
    bool askSetDescription(QString &descr) const;
};
