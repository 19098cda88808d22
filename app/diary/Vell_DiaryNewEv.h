#pragma once

#include "Vell_DiaryKinds.h"

#include <Oxal_Types.h>
#include <Vell_FormF.h>
#include <Vell_NewTaskEventForm.h>

#include <QPointer>
#include <QString>

#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;
class TOneEnClass;
class TOxalBitBtn;
class TOxalExpertTree;
class TOxalHTMLabel;
class TOxalKbmClientQuery;

// The wizard that makes a new action of a case from a slot of the diary
// (kind 189, one at a time): the user picks the case, then the action type,
// sees a summary and creates the action, which the ordinary action card of
// the case then completes and stores. A case whose lock someone holds gets
// nothing.
class TNewTaskEventF : public TVell_FormF, public TVell_NewTaskEventForm
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_NewTaskEvent;
    static constexpr int CaseAnswer = 285;
    static constexpr int TypeAnswer = 293;
    static constexpr int LastStep = 3;

    explicit TNewTaskEventF(QWidget *parent = nullptr);
    ~TNewTaskEventF() override;

    // The slot and handler the new action is for, and the diary it came from.
    void Init_Form(int user, TDateTime when, TDateTime upTo);
    void SelectPage(int step);
    int Step() const { return m_step; }
    void NextBClick();
    void PrevBClick();
    void SelectCaseBClick();
    void SelectTypeBClick();
    void Set_HTMLYpoth();
    void CreateLExecute();

    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;
    TVell_NewTaskEventCase NewTaskEventCase() const override;

    int EnType() const;
    TDateTime Coming_When = 0;
    TDateTime Coming_UpTo = 0;
    int Coming_user = 0;
    bool Apply_Enshma_Code = false;

    int yp_id = 0;
    QString yp_thema;
    QString yp_bdatestr;
    QString yp_arc1;
    QString yp_arc2;
    int cust_id = 0;
    QString cust_name;
    int anti_id = 0;
    QString anti_name;
    int Edik_ID = 0;
    QString edik_name;
    int CustStatus_ID = 0;
    int Case_User_ID = 0;
    int Case_Dikast_ID = 0;
    QString NewEnType_TreeCode;
    QString NewEnType_Has_status;

    TOxalExpertTree *StepTree;
    TOxalHTMLabel *LeftLab;
    QLabel *HeaderLab;
    QLabel *HelpLab;
    QStackedWidget *Pages;
    QPushButton *SelectCaseB;
    TOxalHTMLabel *CaseInfoLab;
    TOxalBitBtn *TypeB;
    TOxalHTMLabel *SummaryLab;
    QPushButton *PrevB;
    QPushButton *NextB;
    QPushButton *CreateB;
    QPushButton *CancelB;
    TOxalKbmClientQuery *ThreadQ;
    TOxalKbmClientQuery *AntiQ;
    TOxalKbmClientQuery *CaseEnshmaQ;

private:
    void buildWidgets();
    QWidget *buildCasePage();
    QWidget *buildTypePage();
    void takeCase(const TOxalDataSet &row);
    void readCaseDetails();
    void takeType(TOxalFormF *picker);

    int m_step = 1;
    std::unique_ptr<TOneEnClass> m_record;
};

// Opens the wizard for the slot, or brings the open one forward.
void Vell_ShowNewTaskEvent(int user, TDateTime when, TDateTime upTo);
// The diary's entry for a new item of a handler's slot: a free item at once,
// or the wizard for an action of a case, after the user's answer.
void Vell_StartNewTaskEvent(int user, TDateTime when, TDateTime upTo);
