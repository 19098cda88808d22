/*
 * Moves the cases of a record set from one user to another, along with their actions from a chosen
 * day on if asked. Vell_ShowMassChangeCaseUser() sets the kind and the set, has Init_Form() load
 * the case IDs into RQ, then shows the dialog modally. Both user buttons share one picker, whose
 * answer arrives through CallBack(). DoItLExecute() checks the input, then walks RQ and runs a
 * stored procedure through GQ one case at a time. ModalResult carries the outcome into
 * FormClose().
 */
#include "Vell_MassChangeUser.h"

#include "Vell_MassChangePick.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_WindLib.h>
#include <OxalcxGridForm.h>
#include <Vell_PickerButtons.h>

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString massUserSection = u"MASS_CHANGE_CASE_USER"_s;

QPushButton *massUserButton(QAction *action, QWidget *parent)
{
    auto *button = new QPushButton(action->text(), parent);
    button->setObjectName(action->objectName() + u"B"_s);
    // The click goes through the action, so the work hangs on the action's triggered signal alone;
    // DoItL, for example, gets a button named DoItLB.
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

} // namespace

TMassChangeUserF::TMassChangeUserF(QWidget *parent)
    : TVell_FormF(parent)
    , RQ(new TOxalKbmClientQuery(this))
    , GQ(new TOxalKbmClientQuery(this))
{
    bool_FreeAfterUse = true;
    RQ->setObjectName(u"RQ"_s);
    GQ->setObjectName(u"GQ"_s);
    buildWidgets();
    resize(620, 360);
}

TMassChangeUserF::~TMassChangeUserF() = default;

void TMassChangeUserF::buildWidgets()
{
    HeaderLab = new TOxalHTMLabel(this);
    HeaderLab->setObjectName(u"HeaderLab"_s);
    HeaderLab->SetHTMLText({u"Μαζική Αντικατάσταση Χειριστή σε Υποθέσεις<br>και προαιρετικά στις Ενέργειες των "
                            "Υποθέσεων<br>εφόσον η Ημερομηνία ή η Ημερ.Λήξης είναι ίση ή μεταγενέστερη από δοσμένη"_s});
    CountLab = new TOxalHTMLabel(this);
    CountLab->setObjectName(u"CountLab"_s);
    OldUserB = new TOxalBitBtn(this);
    OldUserB->setObjectName(u"OldUserB"_s);
    NewUSerB = new TOxalBitBtn(this);
    NewUSerB->setObjectName(u"NewUSerB"_s);
    AlsoEnergOn = new QCheckBox(u"Να αλλάξει και ο χειριστής των ενεργειών εφόσον η Ημερ.Ενέργειας ή η Ημερ.Λήξης "
                                "Προθεσμίας είναι ίση ή μεταγενέστερη της:"_s,
                                this);
    AlsoEnergOn->setObjectName(u"AlsoEnergOn"_s);
    AlsoEnergOn->setChecked(true);
    Date1 = new TOxalDateEdit(this);
    Date1->setObjectName(u"Date1"_s);
    WarningLab = new TOxalHTMLabel(this);
    WarningLab->setObjectName(u"WarningLab"_s);
    WarningLab->SetHTMLText({u"<b><u>ΠΡΟΣΟΧΗ:</b></u><br>Οι αλλαγές ΔΕΝ γίνεται να Ακυρωθούν!!!"_s});
    DoItL = new QAction(u"Προχώρησε"_s, this);
    DoItL->setObjectName(u"DoItL"_s);
    DoCancelL = new QAction(u"Άκυρο"_s, this);
    DoCancelL->setObjectName(u"DoCancelL"_s);
    // The grid form's noted-row and export actions mean nothing here.
    for (TOxalAction *inherited : {DoExportViewL, ReverseNotedL, NoteSelectedL, DeNoteSelectedL, RemoveNotedL,
                                   KeepOnlyNotedL, GetNotedIDsL, GetUnNotedIDSL}) {
        inherited->setVisible(false);
        inherited->setEnabled(false);
    }
    auto *users = new QGridLayout;
    users->addWidget(new QLabel(u"Ήδη Συνδεδεμένος Χειριστής:"_s, this), 0, 0);
    users->addWidget(OldUserB, 0, 1);
    users->addWidget(new QLabel(u"Νέος Χειριστής:"_s, this), 1, 0);
    users->addWidget(NewUSerB, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(massUserButton(DoItL, this));
    buttons->addWidget(massUserButton(DoCancelL, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(HeaderLab);
    layout->addWidget(CountLab);
    layout->addLayout(users);
    layout->addWidget(AlsoEnergOn);
    layout->addWidget(Date1);
    layout->addWidget(WarningLab);
    layout->addLayout(buttons);
    connect(OldUserB, &QPushButton::clicked, this, &TMassChangeUserF::OldUserBClick);
    connect(NewUSerB, &QPushButton::clicked, this, &TMassChangeUserF::NewUSerBClick);
    connect(DoItL, &QAction::triggered, this, &TMassChangeUserF::DoItLExecute);
    connect(DoCancelL, &QAction::triggered, this, &TMassChangeUserF::DoCancelLExecute);
}

QDateTime TMassChangeUserF::ZeroDate()
{
    // 30 December 1899 is day zero of the TDateTime scale, the same value inputAccepted() treats
    // as no date.
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

void TMassChangeUserF::Init_Form()
{
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({RQ, GQ});
    // TheKind and TheCaseSetID must be set before this method runs, since the caption, the
    // settings section and the query below depend on them.
    if (TheKind == KindCaseUser) {
        IniSection = massUserSection;
        SetBasCaption(u"Αλλαγή Χειριστή σε Υποθέσεις (προαιρετικά καί σε Ενέργειες)"_s);
    }
    Vell_BtnShowUser(OldUserB, 0, true);
    Vell_BtnShowUser(NewUSerB, 0, true);
    // The rows loaded here stay in RQ, and assignCases() later walks these same rows, so the
    // number shown to the user is the number of cases the run sets out to change.
    RQ->setSQL(u"select RSD_REC from T_RECSET_DET where (RSD_RECSET=?) and (RSD_ATTR>0)"_s);
    RQ->setParams({TheCaseSetID});
    RQ->OxalOpen();
    CountLab->SetHTMLText({u"H Αλλαγή θα εφαρμοσθεί σε <b><FONT color=\"CLRED\"> %1 </b><FONT> υποθέσεις όπως "
                           "αυτές επελέγησαν από Κατάλογο Υποθέσεων!"_s.arg(RQ->recordCount())});
    ReadPosSize_FromIni();
}

void TMassChangeUserF::OldUserBClick()
{
    // Both picks come back through the same CallBack() with the same kind, so the button is
    // remembered here before the picker opens.
    LastUserBitBtn = OldUserB;
    Vell_MassChange_PickUser(this, u"Επιλογή Ήδη Συνδ/νου Χειριστή"_s, OldUserB);
}

void TMassChangeUserF::NewUSerBClick()
{
    LastUserBitBtn = NewUSerB;
    Vell_MassChange_PickUser(this, u"Επιλογή Νέου Χειριστή"_s, NewUSerB);
}

void TMassChangeUserF::CallBack(TOxalFormF *W, int What, void *P)
{
    // Until a user button has been clicked LastUserBitBtn is null; the take step then returns
    // false and the callback goes on to the base class.
    if (!Vell_MassChange_TakePickedUser(What, LastUserBitBtn))
        TVell_FormF::CallBack(W, What, P);
}

bool TMassChangeUserF::inputAccepted()
{
    Date1->DoDate();
    const int oldUser = OldUserB->IntValue;
    const int newUser = NewUSerB->IntValue;
    // Init_Form() shows user 0 on both buttons, so a button nobody picked for fails the test.
    // Equal users are refused too: 7 to 7 would change nothing.
    if (oldUser <= 0 || newUser <= 0 || oldUser == newUser) {
        OxalMessageDlgNoEsc(u"Σφάλμα στον ορισμό των Χειριστών!"_s, mtaInformation, {Oxal_MsgOKCaption()});
        return false;
    }
    // The date matters just when the actions go along; with the box unticked an empty date passes
    // and ZeroDate() is sent in its place.
    if (AlsoEnergOn->isChecked() && (!Date1->DateCorrect() || Date1->Date() == 0)) {
        OxalMessageDlgNoEsc(u"Εφόσον θέλετε να αλλάξετε και τον Χειριστή των Ενεργειών, Ορίστε την Ημερομηνία!"_s,
                            mtaInformation, {Oxal_MsgOKCaption()});
        return false;
    }
    return true;
}

bool TMassChangeUserF::assignCases(const QDateTime &fromDate)
{
    TOxalLongRun run(this);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard gives the normal cursor back on whichever path leaves the method, including an
    // exception of another type.
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    GQ->setSQL(u"execute procedure PR_ASSIGN_CASE_ENERG_2_NEW_USER(?,?,?,?)"_s);
    const int oldUser = OldUserB->IntValue;
    const int newUser = NewUSerB->IntValue;
    try {
        for (RQ->first(); !RQ->eof() && run.Step(); RQ->next()) {
            // The values follow the procedure's four placeholders: case, old user, new user, first
            // day. The first server error ends the loop, so later cases are not attempted.
            GQ->setParams({RQ->fieldByName(u"RSD_REC"_s).asInteger(), oldUser, newUser, fromDate});
            GQ->ExecSQL();
        }
    } catch (const EOxalServerError &error) {
        // Qt keeps override cursors on a stack. The wait cursor is taken off for the message and
        // put back afterwards, so that the guard's own restore still has one to remove.
        QGuiApplication::restoreOverrideCursor();
        OxalMessageDlg(u"Σφάλμα:<br>"_s + error.message(), mtaInformation, {Oxal_MsgOKCaption()}, 1);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        return false;
    }
    // Broken off by a confirmed close: the cases up to here keep their new handler.
    return run.Going();
}

void TMassChangeUserF::DoItLExecute()
{
    if (!inputAccepted())
        return;
    // floor() drops the time of day, so the limit starts at midnight: 45000.75 becomes 45000,
    // which is 15 March 2023 at 00:00.
    const QDateTime fromDate =
        AlsoEnergOn->isChecked() ? QDateTime(Oxal_ToQDate(std::floor(Date1->Date())), QTime(0, 0)) : ZeroDate();
    // After a failure or a broken-off run the dialog is not closed from here and no success
    // message appears.
    if (!assignCases(fromDate))
        return;
    OxalMessageDlg(u"Η Διαδικασία Ολοκληρώθηκε Επιτυχώς!"_s, mtaInformation, {Oxal_MsgOKCaption()}, 1);
    // The result has to be set before the window closes, because FormClose() turns anything other
    // than ResultDone into ResultCancel.
    ModalResult = ResultDone;
    CloseWindow();
}

void TMassChangeUserF::DoCancelLExecute()
{
    ModalResult = ResultCancel;
    CloseWindow();
}

void TMassChangeUserF::FormClose(TOxalCloseAction &Action)
{
    // Closing the window without a finished run, for instance from its frame, thus counts as a
    // cancel.
    if (ModalResult != ResultDone)
        ModalResult = ResultCancel;
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void Vell_ShowMassChangeCaseUser(int caseSetID)
{
    if (FindOpenWindow(TMassChangeUserF::WindowKind, 0) >= 0)
        return;
    auto *dialog = TOxalFormF::CreateSDI<TMassChangeUserF>(TMassChangeUserF::WindowKind, 0, false);
    if (!dialog)
        return;
    // Both fields go in before Init_Form(), which picks the caption by the kind and loads the
    // cases by the set's ID.
    dialog->TheKind = TMassChangeUserF::KindCaseUser;
    dialog->TheCaseSetID = caseSetID;
    try {
        dialog->Init_Form();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mtaError, {Oxal_MsgCancelCaption()}, 1);
        // When the cases cannot be loaded the dialog is closed without having been shown, since it
        // would have no rows to work on.
        dialog->CloseWindow();
        return;
    }
    dialog->ShowModal();
}
