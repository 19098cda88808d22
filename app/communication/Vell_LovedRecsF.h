#pragma once

#include "Vell_BaseLoveGridF.h"
#include "Vell_CommunicationKinds.h"

#include <QStringList>

class QTabBar;
class TOxalGrid;
class TOxalGridColumn;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;
struct TOxalGridCellDraw;

// The logged-in user's favourite persons and cases, on two tabs: a row
// opens its card, a case also its actions or its main customer's and
// opponent's cards, and ticked rows leave the list. One window (kind 911,
// key 0).
class TLoved1F : public TBaseLoveGridF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_LovedRecs;
    enum TTab { PersonsTab = 0, CasesTab = 1 };
    static constexpr int PersonsTableID = 100;
    static constexpr int CasesTableID = 34;
    // The most ID lines of the tick list one delete statement carries.
    static constexpr int LinesPerDelete = 10;

    explicit TLoved1F(QWidget *parent = nullptr);

    void Init_Form();
    void Make_SQL();
    void SwitchTab();
    void Read_Data();
    void AfterOpen_Customize();
    bool View1CustomDrawCell(const TOxalGridColumn &Sender, TOxalGridCellDraw &ACell);
    void Do_Enter();
    // Removes the rows of the ID lines (of the tick list) from the user's
    // list; the statements it ran.
    int Remove_LovedRecs(const QStringList &idLines);
    void refreshLExecute();
    void MasterLExecute();
    void ToPersonLExecute();
    void GoToYpEnLExecute();
    void GoToCustLExecute();
    void GoToAntiLExecute();
    void RemoveNotedLExecute();
    void FormClose(TOxalCloseAction &Action) override;

    QTabBar *TB;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    TOxalKbmClientQuery *SyQ;
    TOxalKbmClientQuery *CaseQ;
    TOxalKbmClientQuery *UQ1;
    TOxalKbmClientQuery *TheQ = nullptr;
    QStringList NotedSH;
    QStringList UnNotedSH;
    int TableID = PersonsTableID;
    TOxalGridColumn *Kind_Col = nullptr;
    QString NotedRecsFile;
    bool NeedColumns = true;

    QAction *ToPersonL;
    QAction *MasterL;
    QAction *GoToYpEnL;
    QAction *GoToCustL;
    QAction *GoToAntiL;

private:
    void buildActions();
    void TBChange();
    void storeLayout(int tab);
    QString layoutName(int tab) const;
    // The ID of the current row's field; 0 for a closed or empty query or a null value.
    int currentID(const QString &field) const;

    int m_shownTab = PersonsTab;
};

// Brings the open list forward or opens it.
void Vell_ShowLovedRecs();
