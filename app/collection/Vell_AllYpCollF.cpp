#include "Vell_AllYpCollF.h"

#include <Oxal_ControlColors.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ApplLib.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_CollDetailTabs.h>
#include <Vell_Routes.h>
#include <Vell_TelInfo.h>

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

QPointer<TVell_AllYpCollF> Vell_TheAllYpColl;

TVell_AllYpCollF::TVell_AllYpCollF(QWidget *parent)
    : TVell_AllYpCollBaseF(parent)
{
    CallTelL = WorkbenchAction(u"CallTelL"_s, u"Κλήση Τηλεφώνου"_s, QKeySequence(Qt::ALT | Qt::Key_T));
    CallTelEndL = WorkbenchAction(u"CallTelEndL"_s, u"Τέλος Κλήσης(εων)"_s);
    MultiCallL = WorkbenchAction(u"MultiCallL"_s, u"Κλήση όλων των Τηλεφώνων<br>του Ατόμου"_s);
    MultiToNextL = WorkbenchAction(u"MultiToNextL"_s,
                              u"Άμεσο Προχώρημα στο επόμενο τηλέφωνο<br>(Αφορά μόνο την Πολλαπλή Κλήση)"_s,
                              QKeySequence(Qt::Key_Insert));
    DispAntiCallsL = WorkbenchAction(u"DispAntiCallsL"_s,
                                u"Εμφάνιση των κλήσεων σε όλα τα τηλέφωνα<br>του επιλεγμένου οφειλέτη"_s);
    DispCaseCallsL = WorkbenchAction(
        u"DispCaseCallsL"_s,
        u"Εμφάνιση των Κλήσεων σε όλα τα τηλέφωνα<br>όλων των Οφειλετών της επιλεγμένης υπόθεσης"_s);
    TelHistL = WorkbenchAction(u"TelHistL"_s, u"Ιστορικό Κλήσεων"_s, QKeySequence(Qt::ALT | Qt::Key_I));
    MultiCallLabel = new QLabel(DetPanel);
    MultiCallLabel->setObjectName(u"MultiCallLabel"_s);
    MultiCallLabel->setVisible(false);
    DetPanel->layout()->addWidget(MultiCallLabel);
    ToolBar->insertActions(ExitL, {CallTelL, CallTelEndL, MultiCallL, TelHistL});
    TelBar->addActions({DispAntiCallsL, DispCaseCallsL});
    connect(CallTelL, &QAction::triggered, this, &TVell_AllYpCollF::CallTelLExecute);
    connect(CallTelEndL, &QAction::triggered, this, &TVell_AllYpCollF::CallTelEndLExecute);
    connect(MultiCallL, &QAction::triggered, this, &TVell_AllYpCollF::MultiCallLExecute);
    connect(MultiToNextL, &QAction::triggered, this, &TVell_AllYpCollF::MultiToNextLExecute);
    connect(DispAntiCallsL, &QAction::triggered, this, &TVell_AllYpCollF::DispAntiCallsLExecute);
    connect(DispCaseCallsL, &QAction::triggered, this, &TVell_AllYpCollF::DispCaseCallsLExecute);
    connect(TelHistL, &QAction::triggered, this, &TVell_AllYpCollF::TelHistLExecute);
}

TTelephony_Info *TVell_AllYpCollF::telInfo() const
{
    return Vell_ApplInfo ? Vell_ApplInfo->Tel_Info.get() : nullptr;
}

bool TVell_AllYpCollF::onPhoneTabWithRows() const
{
    return DetTabs->currentIndex() == TelTab && TelQ->isActive() && !TelQ->isEmpty();
}

bool TVell_AllYpCollF::IsCallPermitted_ByNoCallDate()
{
    const TOxalField *noCall = NOCall_FldName.isEmpty() || !GYQ->isActive() ? nullptr : GYQ->findField(NOCall_FldName);
    if (!noCall || noCall->isNull())
        return true;
    const QDate until = noCall->asDate();
    if (!until.isValid() || QDate::currentDate() > until)
        return true;
    OxalMessageDlgNoEsc(u"Μη επιτρεπόμενη όχληση μέχρι: "_s
                            + QLocale(QLocale::Greek, QLocale::Greece).toString(until, u"dddd, dd.MM.yyyy"_s),
                        mkInformation, {Oxal_MsgOKCaption()});
    return false;
}

void TVell_AllYpCollF::CallTelLExecute()
{
    if (!onPhoneTabWithRows() || !IsCallPermitted_ByNoCallDate())
        return;
    const QString number = TelQ->fieldByName(u"CTE_TEL"_s).asString().trimmed();
    if (number.isEmpty())
        return;
    if (TTelephony_Info *tel = telInfo(); tel && tel->Make_A_Call_Holder)
        tel->Make_A_Call_Holder(TelQ->fieldByName(u"CTE_ID"_s).asInteger(), GYQ->fieldByName(u"ANTI_ID"_s).asInteger(),
                                CallOrigin, TelQ->fieldByName(u"CTE_TYPESTR"_s).asString(),
                                GYQ->fieldByName(u"ANTI_NAME"_s).asString(), number, HideOn->isChecked(), SingleCallWay);
    // The call changes the phone's counts: shown again, it is read anew.
    ForgetShownPhones();
    TelQ->edit();
    TelQ->fieldByName(u"IS_PASSED_FORCALL"_s).setReadOnly(false);
    TelQ->fieldByName(u"IS_PASSED_FORCALL"_s).setInteger(1);
    TelQ->post();
    if (AutoCaseOn->isChecked() && !GYQ->isEmpty())
        Vell_Routes().Cases.Vell_ShowCaseActions.Run(GoToYpEnL->text(), GYQ->fieldByName(u"YP_ID"_s).asInteger(), true);
}

void TVell_AllYpCollF::CallTelEndLExecute()
{
    if (TTelephony_Info *tel = telInfo(); tel && tel->Cancel_A_Call_Holder)
        tel->Cancel_A_Call_Holder();
    if (TTelephony_Info *tel = telInfo(); tel && tel->Multi_Rec.InMultiCall)
        MultiCall_Stop();
}

// The run is prepared for but may not start from here yet.
void TVell_AllYpCollF::MultiCallLExecute()
{
    OxalMessageDlgNoEsc(u"Not Ready yet!"_s, mkInformation, {Oxal_MsgOKCaption()});
}

void TVell_AllYpCollF::MultiToNextLExecute()
{
    if (TTelephony_Info *tel = telInfo(); tel && tel->Cancel_A_Call_Holder)
        tel->Cancel_A_Call_Holder();
}

void TVell_AllYpCollF::DispAntiCallsLExecute()
{
    if (GYQ->isActive() && !GYQ->isEmpty())
        Vell_Routes().Communication.Vell_ShowCustCaseTelInfo.Run(DispAntiCallsL->text(), 2,
                                                                 GYQ->fieldByName(u"ANTI_ID"_s).asString());
}

void TVell_AllYpCollF::DispCaseCallsLExecute()
{
    if (GYQ->isActive() && !GYQ->isEmpty())
        Vell_Routes().Communication.Vell_ShowCustCaseTelInfo.Run(DispCaseCallsL->text(), 3,
                                                                 GYQ->fieldByName(u"YP_ID"_s).asString());
}

void TVell_AllYpCollF::TelHistLExecute()
{
    if (!TelQ->isActive() || TelQ->isEmpty() || GYQ->isEmpty())
        return;
    Vell_Routes().Communication.Vell_ShowTelHistory.Run(TelHistL->text(), TelQ->fieldByName(u"CTE_ID"_s).asInteger(),
                                                        GYQ->fieldByName(u"ANTI_ID"_s).asInteger(),
                                                        TelQ->fieldByName(u"CTE_TEL"_s).asString().trimmed(),
                                                        GYQ->fieldByName(u"ANTI_NAME"_s).asString());
}

void TVell_AllYpCollF::MultiCall_Start()
{
    if (TTelephony_Info *tel = telInfo())
        tel->Multi_Rec.InMultiCall = true;
    MultiCallLabel->setVisible(true);
    if (TOxalGridColumn *passed = ViewTel->columnByFieldName(u"IS_PASSED_FORCALL"_s))
        passed->visible = true;
}

void TVell_AllYpCollF::MultiCall_Break()
{
    if (TTelephony_Info *tel = telInfo()) {
        tel->Multi_Rec.InMultiCall = false;
        tel->Multi_Rec.Last_PBXCallID = -1;
    }
    ViewTel->table()->viewport()->update();
}

void TVell_AllYpCollF::Timer_InMultiCall()
{
    TTelephony_Info *tel = telInfo();
    if (!tel || !tel->Multi_Rec.InMultiCall)
        return;
    ++tel->Multi_Rec.MultiCall_Cnt;
    MultiCallLabel->setText(u" <b>%1</b> %2 secs"_s.arg(MultiCall_CurrentPhone).arg(tel->Multi_Rec.MultiCall_Cnt));
    MultiCallLabel->repaint();
    if (tel->Multi_Rec.MultiCall_Cnt >= MultiCall_SecondsLimit && tel->Cancel_A_Call_Holder)
        tel->Cancel_A_Call_Holder();
}

TVell_AllYpCollF::~TVell_AllYpCollF()
{
    if (Vell_TheAllYpColl == this)
        Vell_TheAllYpColl = nullptr;
}

void TVell_AllYpCollF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_AllYpCollBaseF::CallBack(W, What, P);
    if (What != CustomerPickerKind || !Appl_Info)
        return;
    const int picked = Appl_Info->Var_Arr[0].toInt();
    const QString name = Appl_Info->Var_Arr[1].toString();
    if (W)
        W->CloseWindow();
    AddCustomer(picked, name);
}

void TVell_AllYpCollF::DoAcceptMsg(int wParam, int lParam, bool &handled)
{
    if (wParam == CallReportMessage) {
        // The telephony client keeps the phone of the last call report.
        TTelephony_Info *tel = telInfo();
        Update_Single_CTE_AndOr_Case(tel ? tel->TCD_Rec.RE_CTE_ID : 0);
        handled = true;
        return;
    }
    if (wParam == CallEndedMessage) {
        if (CallTelEndL->isVisible())
            CallTelEndLExecute();
        handled = true;
        return;
    }
    TVell_AllYpCollBaseF::DoAcceptMsg(wParam, lParam, handled);
}

void TVell_AllYpCollF::MultiCall_Stop()
{
    TOxalGridColumn *passed = ViewTel->columnByFieldName(u"IS_PASSED_FORCALL"_s);
    TTelephony_Info *running = telInfo();
    // Every row change asks: without a run and a shown mark there is nothing to undo.
    if ((!running || !running->Multi_Rec.InMultiCall) && (!passed || !passed->visible) && MultiCallLabel->isHidden())
        return;
    if (TTelephony_Info *tel = running) {
        tel->Multi_Rec.InMultiCall = false;
        tel->Multi_Rec.MultiCall_Cnt = 0;
        tel->Multi_Rec.Last_PBXCallID = -1;
    }
    MultiCallLabel->setVisible(false);
    if (passed)
        passed->visible = false;
    ViewTel->table()->viewport()->update();
}

void Vell_AllYpColl_MultiCallTick()
{
    if (Vell_TheAllYpColl)
        Vell_TheAllYpColl->Timer_InMultiCall();
}

void TVell_AllYpCollF::FormClose(TOxalCloseAction &Action)
{
    if (Vell_TheAllYpColl == this)
        Vell_TheAllYpColl = nullptr;
    TVell_AllYpCollBaseF::FormClose(Action);
}

void Vell_ShowAllYpColl(int SetID)
{
    TOxalFormF *open = nullptr;
    TVell_AllYpCollF *window = nullptr;
    if (ShowOpenWindow(TVell_AllYpCollF::WindowKind, 0, open)) {
        window = qobject_cast<TVell_AllYpCollF *>(open);
        if (!window)
            return;
        window->JustCreated = false;
    } else {
        window = TOxalFormF::CreateMDI<TVell_AllYpCollF>(TVell_AllYpCollF::WindowKind, 0, false, false);
        if (!window)
            return;
        window->JustCreated = true;
        // Call reports and refused dials reach the workbench as window messages.
        window->AcceptMessages = true;
        Vell_TheAllYpColl = window;
        if (TTelephony_Info *tel = Vell_ApplInfo ? Vell_ApplInfo->Tel_Info.get() : nullptr)
            tel->MultiCall_Break_Holder = [] {
                if (Vell_TheAllYpColl)
                    Vell_TheAllYpColl->MultiCall_Break();
            };
        window->show();
    }
    window->Init_Once_Form();
    const bool showsSets = SetID < 0;
    window->SetPanel->setVisible(showsSets);
    if (showsSets) {
        window->DisplayTheSetL->setEnabled(false);
        window->SetEdit->clear();
        window->SetEdit->setToolTip(QString());
        window->SetBasCaption(TVell_AllYpCollBaseF::SetsCaption);
        window->GYQ->close();
        window->DoSaveSetL->setVisible(false);
        window->DoSaveSetL->setEnabled(false);
        QTimer::singleShot(0, window, [window] { window->SetEditButton->setFocus(); });
        return;
    }
    window->SetBasCaption(TVell_AllYpCollBaseF::SetCaption);
    window->DispSet.SetID = SetID;
    window->Display_A_Set();
}
