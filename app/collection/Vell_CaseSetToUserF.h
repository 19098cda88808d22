#pragma once

#include "Vell_CollectionKinds.h"

#include <Oxal_RecSetInfo.h>
#include <Vell_FormF.h>

class QAction;
class QLabel;
class TOxalBitBtn;
class TOxalDateEdit;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;
class TOxalKbmClientSP;

// Gives every case of a saved set to one collection handler from a date, in
// one call of the database's procedure, after showing the cases where the
// new assignment meets existing ones and asking.
class TCaseSetToUserF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_CaseSetToUser;

    explicit TCaseSetToUserF(QWidget *parent = nullptr);

    void Init_Form();
    void SelSetBClick();
    void SelUserBClick();
    // Shows the chosen set on the button and its labels.
    void ShowSet(const TRecSet_InfoType &set);
    void ShowUser(int userID);
    // False when it stopped before assigning (a refusal, or the user's "no").
    bool DoSetLExecute();
    void FormClose(TOxalCloseAction &Action) override;

    TRecSet_InfoType TheSet;
    TOxalBitBtn *SelSetB;
    QLabel *SetLab;
    QLabel *SetInfoLab;
    TOxalBitBtn *SelUserB;
    TOxalDateEdit *DateEd;
    TOxalKbmClientQuery *ReportQ;
    TOxalKbmClientSP *AssignSP;
    TOxalGrid *Grid1;
    TOxalGridDBTableView *View1;
    QAction *DoSetL;
    QAction *ExpandL;
    QAction *CollapseL;
    QAction *DoFlatL;
    QAction *BestWidthL;

private:
    void buildActions(class QToolBar *tools);
    QWidget *buildChoices();
    bool askAboutWarnings(int warned);
    void runReport(int userID, TDateTime date);
    void makeReportColumns();
};

// Brings the open window forward, or opens it.
void Vell_ShowCaseSetToUser();
