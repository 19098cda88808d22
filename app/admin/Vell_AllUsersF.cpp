/*
 * Lists the users and leads from there to their cards and to the print. Do_Prepare builds the
 * statement from the tick box and the logged-in user's ID, ReadDataLExecute runs it, and both the
 * box and F5 come back to that read. Vell_ShowAllUsers is the way in: it checks the right, brings
 * an open list forward or creates one, and calls Init_Use before showing it. Cards and the print
 * are reached through the registry.
 */
#include "Vell_AllUsersF.h"
#include "Vell_UsersRight.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_CoreLib1.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <OxalGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_FeatureNotReady.h>
#include <Vell_Registry.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QKeySequence>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {


int loggedInUser()
{
    // Without User_Info the result is 0, and the own-user part of the statement then matches only
    // a row with ID 0.
    return User_Info ? User_Info->User_id : 0;
}

} // namespace

TVell_AllUsersF::TVell_AllUsersF(QWidget *parent)
    : TVell_AdminListF(u"USR_ID"_s, parent)
    , OnlyActiveOn(new TOxalHTMLCheckBox(this))
{
    ReadDataL = AddListAction(u"ReadDataL"_s, u"Ανανέωση από τη Βάση"_s, [this] { ReadDataLExecute(); });
    ReadDataL->setShortcut(QKeySequence(Qt::Key_F5));
    OpenL = AddListAction(u"OpenL"_s, u"Άνοιγμα Κάρτας"_s, [this] { OpenLExecute(); });
    InsertL = AddListAction(u"InsertL"_s, u"Νέος Χρήστης"_s, [this] { InsertLExecute(); });
    PrintL = AddListAction(u"PrintL"_s, u"Εκτύπωση"_s, [this] { PrintLExecute(); });
    OnlyActiveOn->setObjectName(u"OnlyActiveOn"_s);
    OnlyActiveOn->SetCaption(u"Εμφανίζονται μόνο οι <B>«Ενεργοί»</B> Χειριστές"_s);
    // Ticked before the click handler is connected, so setting the start state cannot start a read
    // ahead of Init_Use.
    OnlyActiveOn->SetState(cbChecked);
    connect(OnlyActiveOn, &TOxalHTMLCheckBox::OnClick, this, [this] { ReadDataLExecute(); });
    GridColumn->insertWidget(0, OnlyActiveOn);
    resize(640, 420);
}

void TVell_AllUsersF::Init_Use()
{
    Begin_Use(u"USERS_CATALOG"_s, u"Χειριστές Εφαρμογής"_s, u"USERS_GRID"_s, u"Users_Grid.dat"_s);
    InsertL->setEnabled(Perm_InsertAllowed(Vell_UsersSelection));
    Finish_Use([this] { ReadDataLExecute(); });
}

QString TVell_AllUsersF::Do_Prepare(bool onlyActive, int currentUser)
{
    // With the box ticked and current user 7, the list holds every active user with a positive ID,
    // plus user 7 even if inactive. With current user -1 it holds the same active users plus that
    // one built-in user.
    const QString condition = onlyActive ? u"  ((usr_id > 0 and usr_act='+') or (usr_id=%1))"_s.arg(currentUser)
                                         : u" (usr_id >0 or usr_id= %1 )"_s.arg(currentUser);
    // The left join keeps users whose USR_ROLE matches no role, with an empty ROLE_NAME; an inner
    // join would drop them.
    return u"select USR_ID,USR_NAME,USR_ACT,USR_CONNECT,USR_DIAKR, "
           "USR_GROUP, "
           "ROLE_NAME from t_users left join T_ROLES on USR_ROLE = ROLE_ID where "_s
           + condition + u" order by usr_uname"_s;
}

void TVell_AllUsersF::ReadDataLExecute()
{
    // Remembered before ReadRows, because the caption is replaced only on the read that started
    // without columns. Later reads leave the caption as it stands.
    const bool first = !ColumnsCreated;
    ReadRows(Do_Prepare(OnlyActiveOn->Checked(), loggedInUser()));
    if (!first)
        return;
    if (TOxalGridColumn *key = View1->columnByFieldName(u"USR_ID"_s))
        key->caption = u"ID"_s;
}

void TVell_AllUsersF::OpenLExecute()
{
    if (!VQ->isActive() || VQ->isEmpty())
        return;
    const int user = VQ->fieldByName(u"USR_ID"_s).asInteger();
    if (user < 1) {
        OxalMessageDlg(u"Δεν επιτρέπεται να αλλάξετε τις ιδιότητες του συγκεκριμένου χειριστή!\n"
                       "Μπορείτε μόνο να αλλάξετε το Κωδικό Πρόσβασης του μέσω\n"
                       "του μενού: [Θέση Εργασίας]\\[Αλλαγή Κωδικού Πρόσβασης]"_s,
                       mtaInformation, {u"&ΟΚ"_s}, 1);
        return;
    }
    // A card already open for this user is brought forward first, so the registry is asked only
    // when there is none.
    if (TOxalFormF *open = Find_WindowForm(VellKind_OneUser, user)) {
        open->BringToFront();
        return;
    }
    if (!Vell_ApplInfo->Registry->ShowWindow(VellKind_OneUser, user))
        Vell_FeatureNotReady(OpenL->text());
}

void TVell_AllUsersF::InsertLExecute()
{
    if (!Vell_ApplInfo->Registry->ShowWindow(VellKind_OneUser, -1))
        Vell_FeatureNotReady(InsertL->text());
}

void TVell_AllUsersF::PrintLExecute()
{
    // Both print conditions require USR_ID>0, so a built-in user who is listed because he is
    // logged in does not get into the print.
    const bool onlyActive = OnlyActiveOn->Checked();
    Vell_ApplInfo->Registry->Routes.Administration.Vell_ShowUserPrint.Run(
        PrintL->text(), onlyActive ? u"USR_ACT='+' and USR_ID>0"_s : u"USR_ID>0"_s,
        onlyActive ? u"Eκτύπωση Ενεργών Χειριστών"_s : u"Eκτύπωση Χειριστών"_s);
}

void Vell_ShowAllUsers()
{
    // The right is tested first: without it, even a list that is already open is not brought
    // forward.
    if (!Vell_UsersOpenAllowed() || Vell_BringListForward(VellKind_AllUsers))
        return;
    auto *form = TOxalFormF::CreateMDI<TVell_AllUsersF>(VellKind_AllUsers, 0, false, false);
    if (!form)
        return;
    form->Init_Use();
    form->show();
    form->BringToFront();
    form->View1->table()->setFocus();
}
