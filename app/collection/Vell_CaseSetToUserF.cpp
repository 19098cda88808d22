#include "Vell_CaseSetToUserF.h"

#include "Vell_CollGrids.h"
#include "Vell_CollUserPick.h"

#include <OxalGlobals.h>
#include <Oxal_ApplImages.h>
#include <Oxal_ApplLib.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_Alert.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_ClientParamByName.h>
#include <Oxal_DateCheck.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_KbmClientSP.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <Vell_CaseSetPick.h>
#include <Vell_PickerButtons.h>
#include <Vell_Routes.h>
#include <Vell_ToolActions.h>
#include <Oxal_WrappingToolBar.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString ReportSql =
    u"select * from pr_caseset_TO_ccc_user(:REALLY_DOIT,%1,:ADATE,%2,%3) where R_CODE>0"_s;

QDate caseSetDay(TDateTime date)
{
    return Oxal_ToQDate(std::floor(date));
}

int loggedInUser()
{
    return User_Info ? User_Info->User_id : 0;
}

} // namespace

TCaseSetToUserF::TCaseSetToUserF(QWidget *parent)
    : TVell_FormF(parent)
    , SelSetB(new TOxalBitBtn(this))
    , SetLab(new QLabel(this))
    , SetInfoLab(new QLabel(this))
    , SelUserB(new TOxalBitBtn(this))
    , DateEd(new TOxalDateEdit(this))
    , ReportQ(new TOxalKbmClientQuery(this))
    , AssignSP(new TOxalKbmClientSP(this))
    , Grid1(new TOxalGrid(this))
    , View1(Vell_ReadOnlyView(Grid1, u"View1"_s, ReportQ))
{
    SelSetB->setObjectName(u"SelSetB"_s);
    SelSetB->setText(u"Επιλογή Set Υποθέσεων"_s);
    SetLab->setObjectName(u"SetLab"_s);
    SetInfoLab->setObjectName(u"SetInfoLab"_s);
    SetInfoLab->setTextFormat(Qt::RichText);
    SelUserB->setObjectName(u"SelUserB"_s);
    SelUserB->setText(u"-"_s);
    DateEd->setObjectName(u"DateEd"_s);
    ReportQ->setObjectName(u"ReportQ"_s);
    AssignSP->setObjectName(u"AssignSP"_s);
    AssignSP->setProcedureName(u"PR_CASESET_TO_CCC_USER"_s);
    Grid1->setObjectName(u"Grid1"_s);
    ToExportGrid = Grid1;
    auto *tools = new TOxalWrappingToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    buildActions(tools);
    auto *report = new QGroupBox(u"Κατάλογος Υποθέσεων με πιθανά προβλήματα στην Ανάθεση"_s, this);
    auto *reportLayout = new QVBoxLayout(report);
    reportLayout->addWidget(Grid1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(tools);
    layout->addWidget(buildChoices());
    layout->addWidget(report, 1);
    connect(SelSetB, &QPushButton::clicked, this, [this] { SelSetBClick(); });
    connect(SelUserB, &QPushButton::clicked, this, [this] { SelUserBClick(); });
    SetClientSize(760, 560);
}

void TCaseSetToUserF::buildActions(QToolBar *tools)
{
    DoSetL = Vell_AddToolAction(this, tools, u"DoSetL"_s, u"Ανάθεση Set"_s, [this] { DoSetLExecute(); });
    ExpandL = Vell_AddToolAction(this, tools, u"ExpandL"_s, u"Ανάπτυξη Όλων [Ctrl+]"_s, [this] { View1->fullExpand(); });
    CollapseL =
        Vell_AddToolAction(this, tools, u"CollapseL"_s, u"Σύμπτυξη Όλων (Ctrl -)"_s, [this] { View1->fullCollapse(); });
    DoFlatL = Vell_AddToolAction(this, tools, u"DoFlatL"_s, u"Κατάργηση Ομαδοποιήσεων"_s,
                                 [this] { Oxal_MakeView_Flat(View1); });
    BestWidthL = Vell_AddToolAction(this, tools, u"BestWidthL"_s, u"Άριστο Πλάτος"_s, [this] {
        for (int column = 0; column < View1->columnCount(); ++column)
            View1->applyBestFit(column);
    });
    ExpandL->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus));
    CollapseL->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    DoFlatL->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    MultiSelectL->setToolTip(u"Όταν το ειδκονίδιο είναι επιλεγμένο\r\nεπιτρέπεται η ταυτόχρονη επιλογή πολλών εγγραφών"_s);
    MultiSelectL->setIcon(Oxal_MainImageIcon(OxalImages::MultiSelect));
    tools->addAction(MultiSelectL);
    tools->addAction(DoExportViewL);
}

QWidget *TCaseSetToUserF::buildChoices()
{
    auto *box = new QWidget(this);
    auto *setColumn = new QVBoxLayout;
    setColumn->addWidget(SelSetB);
    setColumn->addWidget(SetLab);
    setColumn->addWidget(SetInfoLab);
    auto *form = new QFormLayout;
    form->addRow(u"Ανάθεση σε:"_s, SelUserB);
    form->addRow(u"Από:"_s, DateEd);
    auto *layout = new QHBoxLayout(box);
    layout->addLayout(setColumn, 1);
    layout->addLayout(form);
    return box;
}

void TCaseSetToUserF::Init_Form()
{
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule()) {
        dm->Assign_SP({AssignSP});
        dm->Assign_Queries({ReportQ});
    }
    IniSection = u"CASESET_TO_CCCUSER"_s;
    ReadPosSize_FromIni();
    DateEd->SetDate(Oxal_Today());
    Init_CxGrids({Grid1}, false);
}

void TCaseSetToUserF::SelSetBClick()
{
    TRecSet_InfoType picked = TheSet;
    if (Vell_PickCaseSet(QString(), picked))
        ShowSet(picked);
}

void TCaseSetToUserF::ShowSet(const TRecSet_InfoType &set)
{
    TheSet = set;
    SelSetB->IntValue = set.SetID;
    SetLab->setText(u"ID: %1 με %2/%3 Υποθέσεις"_s.arg(set.SetID).arg(set.Recs_Act).arg(set.Recs));
    const QString updated = set.When_Upd > 0 ? Oxal_FormatDateTime(u"dd.mm.yyyy"_s, set.When_Upd) : u"-"_s;
    SetInfoLab->setText(u"Περιγραφή: <b>%1</b><br>Δημιουργία: <b>%2</b> Τελ.Τροπ/ση: <b>%3</b> <br>Κάτοχος: %4"_s.arg(
        set.Descr.toHtmlEscaped(), Oxal_FormatDateTime(u"ddd, dd.mm.yy hh:nn"_s, set.When_Ins), updated,
        set.OwnerName.toHtmlEscaped()));
}

void TCaseSetToUserF::SelUserBClick()
{
    const int picked = Vell_CollPickUser(u"Επιλογή Χειριστή"_s, this, u"Επιλογή Χειριστή"_s);
    if (picked > 0)
        ShowUser(picked);
}

void TCaseSetToUserF::ShowUser(int userID)
{
    Vell_BtnShowUser(SelUserB, userID, false);
    AssignSP->close();
}

void TCaseSetToUserF::makeReportColumns()
{
    Create_cxView_Fields(View1, nullptr, {u"CASE_ID|1"_s}, true);
    SetCaption_byFieldName(View1, {u"CASE_ID"_s, u"R_CODE"_s, u"PREV_USER"_s, u"PREV_BEGDATE"_s, u"PREV_ENDATE"_s},
                           {u"Υπόθεση"_s, u"Warning"_s, u"Προηγ.Χειρ.Ανάθεσης"_s, u"Από..."_s, u"...Έως"_s});
}

// The set, the handler and the user are integers of the window; the flag and
// the date go as parameters.
void TCaseSetToUserF::runReport(int userID, TDateTime date)
{
    ReportQ->close();
    ReportQ->setSQL(ReportSql.arg(TheSet.SetID).arg(userID).arg(loggedInUser()));
    ReportQ->setParams({});
    Oxal_SetClientParamByName(*ReportQ, u"REALLY_DOIT"_s, 0);
    Oxal_SetClientParamByName(*ReportQ, u"ADATE"_s, caseSetDay(date));
    ReportQ->OxalOpen();
    makeReportColumns();
}

bool TCaseSetToUserF::askAboutWarnings(int warned)
{
    const QString text = u"Σε <b>%1</b> υποθέσεις η επιχειρούμενη ανάθεση εμφανίζει τα παρακάτω Warnings <br><br>"_s.arg(warned)
                         + u"2: Υπάρχει ήδη Ανάθεση στην ίδια Ημ/νία<br>"_s
                         + u"4: Υπάρχει ήδη Ανάθεση με Λήξη μεταγενέστερη της Ημ/νίας<br>"_s
                         + u"8: Υπάρχουν μεταγενέστερες Αναθέσεις !!!<br>"_s
                         + u"(Warning με άλλους Κωδικούς αποτελούν συνδυασμό των παραπάνω)<br><br>"_s
                         + u"Θέλετε να προχωρήσετε στην Ανάθεση;"_s;
    return OxalMessageDlg(text, mkWarning, {u"^Ακυρο για να το ψάξω"_s, OxalCap_Yes}, 1) == 2;
}

bool TCaseSetToUserF::DoSetLExecute()
{
    SelSetB->setFocus();
    TDateTime date = 0;
    if (!Oxal_TakeDate(DateEd, date))
        return false;
    if (date <= 0) {
        Oxal_RefuseDate(DateEd, u"Κενή Ημερομηνία Ανάθεσης!"_s, mkInformation);
        return false;
    }
    const int userID = SelUserB->IntValue;
    if (userID == 0) {
        OxalMessageDlg(u"Δεν έχετε επιλέξει Χειριστή!"_s, mkInformation, {Oxal_MsgOKCaption()}, 1);
        return false;
    }
    runReport(userID, date);
    if (!ReportQ->isEmpty()) {
        if (!askAboutWarnings(ReportQ->recordCount()))
            return false;
        ReportQ->close();
    }
    // One call for the whole set: the procedure assigns every case before
    // it answers, or none.
    AssignSP->setParams({1, TheSet.SetID, caseSetDay(date), userID, loggedInUser()});
    AssignSP->ExecProc();
    OxalMessageDlg(u"Η ανάθεση πραγματοποιήθηκε!"_s, mkInformation, {Oxal_MsgOKCaption()}, 1);
    return true;
}

void TCaseSetToUserF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void Vell_ShowCaseSetToUser()
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TCaseSetToUserF::WindowKind, 0, open) || !Oxal_ApplDataModule())
        return;
    auto *window = TOxalFormF::CreateMDI<TCaseSetToUserF>(TCaseSetToUserF::WindowKind, 0, true, true);
    if (!window)
        return;
    window->Init_Form();
    window->SetBasCaption(u"Ανάθεση Set Υποθέσεων σέ Χειριστή"_s);
    window->Update_Caption();
    window->show();
    QTimer::singleShot(0, window->SelSetB, [window] { window->SelSetB->setFocus(); });
}
