#pragma once

#include "Vell_ParamGridForm.h"

#include <Oxal_RecSetInfo.h>
#include <Vell_AltUDefSetDescr.h>

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;
class TOxalBitBtn;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// The base of the windows that list the cases of a server-side record set.
// It shows the set picker, reloads with the row-limit warning, removes or
// keeps the checked rows in the set itself or in a new copy of it, makes new
// sets of the shown cases' persons, shows the user-defined case fields under
// an alternative set of labels, and jumps to a case's actions and main
// persons. A descendant gives the query GYQ its statement over DispSet's
// active members and shows the set in Display_A_Set.
class TVell_BaseAllYpF : public TGridParamFormF
{
    Q_OBJECT
public:
    // Selection IDs of the function rights to export and to print the list.
    static constexpr int ExportRight = 100040;
    static constexpr int PrintRight = 100041;
    static constexpr int CaseSetKind = 34;
    // The person menu's items by tag; the set kind each makes.
    enum PersonTag { AllCustomers = 1, MainCustomers = 2, AllOpponents = 3, MainOpponents = 4, OppLawyers = 8,
                     ExtLawyers = 16 };

    explicit TVell_BaseAllYpF(QWidget *parent = nullptr);
    ~TVell_BaseAllYpF() override;

    void Update_Caption() override;
    virtual void Display_A_Set() = 0;
    virtual void Save2Ini_Alt_UDInfo_SetID();

    void Init_Form_Common();
    void Prepare_Alt_UserDef_Descr_Caption();
    void TsekLimits();
    // After every read of the list: the footers' colour and the row-limit warning.
    void AfterListRead();

    void DoReloadLExecute();
    void DoSelectSetLExecute();
    void GetNotedIDsLExecute();
    void GetUnNotedIDSLExecute();
    void RemoveNotedLExecute();
    void KeepOnlyNotedLExecute();
    void OnCasesMenu_GetOther(int tag);
    void SelectAltDescrSetLExecute();
    void GoToYpEnLExecute();
    void GoToCustLExecute();
    void GoToAntiLExecute();
    void DoFindLExecute();
    void ShowSumLExecute();
    void BestWidthLExecute();
    void DisplayToolsPMExecute();
    void FormResize();


    TRecSet_InfoType DispSet;
    TRecSet_InfoType SelectedSet;
    QString ANTI_ID_FIELD_NAME;
    QString Alt_UserDef_Descr_Caption;
    TAlt_UDef_SetDescr Alt_UDInfo;
    QStringList NotedSH;
    QStringList UnNotedSH;
    QStringList NoWantedFld;
    // The action-reason tree codes and period the print of cases marks the
    // actions by; empty until a caller hands them over.
    QStringList EnreasonH;
    QDate En_Pr_ReasonDate1;
    QDate En_Pr_ReasonDate2;
    // Whether YpView's columns stand for the present data; a descendant builds
    // them again from GYQ's fields while this is false.
    bool YpViewBuilt = false;

    TOxalKbmClientQuery *GYQ;
    TOxalKbmClientQuery *GQ1;
    TOxalGrid *YpGr;
    TOxalGridDBTableView *YpView;
    QToolBar *ToolBar;
    QWidget *SetPanel;
    QLineEdit *SetEdit;
    QToolButton *SetEditButton;
    TOxalBitBtn *DispSetB;
    QLabel *Shape1;
    QMenu *PersonPopup;
    QMenu *CaseToolsPM;

    QAction *DoReloadL;
    QAction *ExitL;
    QAction *PrintL;
    QAction *MasterL;
    QAction *DoFindL;
    QAction *ExpandL;
    QAction *CollapseL;
    QAction *DoFlatL;
    QAction *BestWidthL;
    QAction *GoToYpEnL;
    QAction *MassAmendL;
    QAction *GoToCustL;
    QAction *GoToAntiL;
    QAction *ToWordL;
    QAction *DoFindPersonL;
    QAction *DoSaveSetL;
    QAction *ShowSumL;
    QAction *LockWindL;
    QAction *Create_CTE_SETL;
    QAction *SaveLovedL;
    QAction *DoSelectSetL;
    QAction *DisplayTheSetL;
    QAction *DisplayToolsPM;
    QAction *SelectAltDescrSetL;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The case columns from the query, `lookAfter` giving them their looks;
    // the rows' check marks show in the form's own check column, made again
    // with them when shown.
    void Make_CaseColumns(const QStringList &footers, bool autoUseLockUpd, const std::function<void()> &lookAfter);

private:
    void buildQueries();
    void buildActions();
    void connectActions();
    void buildSetPanel();
    void buildMenus();
    void buildGrid();
    void showSelectedSet();
    int rowInt(const QString &field) const;

    // Removing (keep false) or keeping only (keep true) the checked rows.
    void changeNoted(bool keep);
    void showIDs(const QStringList &ids, const QString &caption);
};
