#pragma once

#include <Oxal_RecSetInfo.h>
#include <Vell_ParamGridForm.h>

#include <QString>
#include <QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class TOxalBitBtn;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;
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
// with the row-limit warning and opens the case, its actions, the action card,
// the persons and the linked document of the current row. A descendant builds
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


    TRecSet_InfoType DispSet;
    TRecSet_InfoType SelectedSet;
    TOxalGrid *CurrGr = nullptr;
    TOxalGridDBTableView *CurrView = nullptr;
    TOxalDataSet *CurrDataSet = nullptr;
    TOxalKbmClientQuery *GAllEnQ;
    TOxalKbmClientQuery *GQ1; // the set's own row, for saving it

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
    QAction *MassAmendL;

protected:
    // The column choice: the defaults of the record until the chooser changes it.
    virtual void Prepare_DynamicFields_SQL(TVell_OnTheFly_AskedEnergFlds &flds);
    virtual void Get_Need_MoreJoins(TVell_OnTheFly_AskedEnergFlds &flds);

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
    // The second-level group column shown, filtered and sorted as its text.
    void SetUp_CategoryColumn(TOxalGridDBTableView *view);

private:
    void buildActions();
    void buildSetPanel();
    void connectActions();
    // The refusals both file actions share; true when the file may be reached.
    bool linkedFileReachable(const QString &fileName) const;
    QStringList subTableSelect(int subTable, const TUnionOptions &options) const;
    QStringList subTableJoins(int subTable, const TUnionOptions &options) const;
    // The description typed for the set; false when the user cancelled.
    bool askSetDescription(QString &descr) const;
};
