#pragma once

#include "Vell_AllYpCollBaseF.h"
#include "Vell_CollectionKinds.h"

#include <QPointer>

// The collection workbench: "Κατάλογος Υποθέσεων Collection", one window at a
// time. The telephony client and the main window's tick reach the open one
// through Vell_TheAllYpColl.
class TTelephony_Info;

class TVell_AllYpCollF : public TVell_AllYpCollBaseF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_AllYpColl;
    // The telephony client's notices: a call ended, a call report arrived.
    static constexpr int CallEndedMessage = 33188;
    static constexpr int CallReportMessage = 33189;

    explicit TVell_AllYpCollF(QWidget *parent = nullptr);
    ~TVell_AllYpCollF() override;

    void DoAcceptMsg(int wParam, int lParam, bool &handled) override;
    // The customer picker's choice joins the other-cases filter.
    void CallBack(TOxalFormF *W, int What, void *P) override;
    static constexpr int CustomerPickerKind = 150;
    void MultiCall_Stop() override;

    // The origin of a call placed from here, and the way of a single call.
    static constexpr int CallOrigin = 25;
    static constexpr int SingleCallWay = 2;

    void CallTelLExecute();
    // False, after showing the date, while the debtor may not be disturbed.
    bool IsCallPermitted_ByNoCallDate();
    void CallTelEndLExecute();
    void MultiCallLExecute();
    void MultiToNextLExecute();
    void DispAntiCallsLExecute();
    void DispCaseCallsLExecute();
    void TelHistLExecute();
    void MultiCall_Start();
    void MultiCall_Break();
    // The main window's one-second tick during a dialling run.
    void Timer_InMultiCall();

    QAction *CallTelL;
    QAction *CallTelEndL;
    QAction *MultiCallL;
    QAction *MultiToNextL;
    QAction *DispAntiCallsL;
    QAction *DispCaseCallsL;
    QAction *TelHistL;
    QLabel *MultiCallLabel;
    QString MultiCall_CurrentPhone;
    int MultiCall_SecondsLimit = 0;

protected:
    void FormClose(TOxalCloseAction &Action) override;

private:
    TTelephony_Info *telInfo() const;
    bool onPhoneTabWithRows() const;
};

// The open workbench, none when it is closed.
extern QPointer<TVell_AllYpCollF> Vell_TheAllYpColl;

// Opens the workbench or brings it forward: a negative set ID shows the set
// panel and no set, any other ID that set at once.
void Vell_ShowAllYpColl(int SetID);
// The main window's tick for the open workbench; nothing without one.
void Vell_AllYpColl_MultiCallTick();
