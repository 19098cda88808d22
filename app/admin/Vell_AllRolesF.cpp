/*
 * Shows the roles with their user counts in one window class that serves both as catalogue and as
 * picker. The window kind passed at creation decides the use: openAllRoles creates the form,
 * Init_Use takes the captions and layout of that use and runs the first read, and a chosen row
 * then either opens a role card or goes back to the calling window. The picker's answer travels
 * through the shared Appl_Info->Var_Arr, so CallBackWind has to be set before a row is chosen.
 */
#include "Vell_AllRolesF.h"

#include "Vell_OneRoleF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_CoreLib1.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>

#include <QAction>
#include <QKeySequence>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

struct TAllRolesUse
{
    QString section;
    QString caption;
    QString layoutName;
    QString layoutFile;
};

TAllRolesUse allRolesUse(bool picker)
{
    // Separate section and layout names keep the place and grid layout of the picker apart from
    // those of the catalogue.
    if (picker)
        return {u"SELECT_A_ROLE"_s, u"Διαθέσιμοι Ρόλοι Χειριστών"_s, u"SELECT_A_ROLE_GRID"_s,
                u"Select_ARole_Grid.dat"_s};
    return {u"ROLES_CATALOG"_s, u"Ρόλοι Χειριστών"_s, u"ROLES_GRID"_s, u"Roles_Grid.dat"_s};
}

constexpr int rolesTable = 17;

} // namespace

TVell_AllRolesF::TVell_AllRolesF(QWidget *parent)
    : TVell_AdminListF(u"ROLE_ID"_s, parent)
{
    DoInsertL = AddListAction(u"DoInsertL"_s, u"Δημιουργία Νέου Ρόλου"_s, [this] { DoInsertLExecute(); });
    DoReadDataL = AddListAction(u"DoReadDataL"_s, u"Ανανέωση από την Βάση"_s, [this] { DoReadDataLExecute(); });
    DoReadDataL->setShortcut(QKeySequence(Qt::Key_F5));
    DoDispEditL = AddListAction(u"DoDispEditL"_s, u"Εμφάνιση/Μεταβολή"_s, [this] { DoDispEditLExecute(); });
}

void TVell_AllRolesF::Init_Use()
{
    const TAllRolesUse use = allRolesUse(IsPicker());
    Begin_Use(use.section, use.caption, use.layoutName, use.layoutFile);
    DoInsertL->setEnabled(Perm_InsertAllowed(rolesTable));
    if (IsPicker())
        DoDispEditL->setToolTip(u"Επιλογή Ρόλου"_s);
    Finish_Use([this] { DoReadDataLExecute(); });
}

QString TVell_AllRolesF::Do_Prepare()
{
    // The counts are subqueries, so a role without users is still listed, with zeros. AROLE_ALL
    // ignores USR_ACT: with 5 users, 3 marked '+', 1 marked '-' and 1 with neither mark, the row
    // shows 5, 3 and 1.
    return u"select ROLE_ID, ROLE_NAME,  "
           "(select count(USR_ID) from T_USERS where USR_ROLE=ROLE_ID) AROLE_ALL,"
           "(select count(USR_ID) from T_USERS where USR_ROLE=ROLE_ID and USR_ACT='+') AROLE_ACT,"
           "(select count(USR_ID) from T_USERS where USR_ROLE=ROLE_ID and USR_ACT='-') AROLE_NONACT "
           "from T_ROLES where role_id>0"_s;
}

void TVell_AllRolesF::DoReadDataLExecute()
{
    ReadRows(Do_Prepare());
}

void TVell_AllRolesF::DoInsertLExecute()
{
    // Listed roles have IDs above 0, so -1 cannot be mistaken for one of them.
    Vell_OpenRoleCard(-1);
}

void TVell_AllRolesF::DoDispEditLExecute()
{
    // Both branches read the current row, and without an open, filled result there is none.
    if (!VQ->isActive() || VQ->isEmpty())
        return;
    if (IsPicker())
        ChooseRole();
    else
        OpenRole();
}

void TVell_AllRolesF::OpenRole()
{
    const int role = VQ->fieldByName(u"ROLE_ID"_s).asInteger();
    if (TOxalFormF *open = Find_WindowForm(VellKind_OneRole, role)) {
        open->BringToFront();
        return;
    }
    Vell_OpenRoleCard(role);
}

// The caller reads the choice during its CallBack; a caller gone since asks nothing.
void TVell_AllRolesF::ChooseRole()
{
    if (Appl_Info) {
        Appl_Info->Var_Arr[0] = VQ->fieldByName(u"ROLE_ID"_s).asInteger();
        Appl_Info->Var_Arr[1] = VQ->fieldByName(u"ROLE_NAME"_s).asString();
    }
    // Var_Arr is filled before this call because the caller reads it from inside CallBack.
    if (TOxalFormF *caller = CallBackWind)
        caller->CallBack(this, VellKind_GetRole, nullptr);
    CloseWindow();
}

namespace {

TVell_AllRolesF *openAllRoles(int kind)
{
    auto *form = TOxalFormF::CreateMDI<TVell_AllRolesF>(kind, 0, false, false);
    if (!form)
        return nullptr;
    form->Init_Use();
    form->show();
    form->BringToFront();
    form->View1->table()->setFocus();
    return form;
}

} // namespace

void Vell_ShowAllRoles()
{
    if (!Vell_BringListForward(VellKind_AllRoles))
        openAllRoles(VellKind_AllRoles);
}

void Vell_SelectRole(TOxalFormF *Caller, const QString &Message)
{
    if (!Message.isEmpty())
        OxalInfoMessage(Message);
    TOxalFormF *picker = Find_WindowForm(VellKind_GetRole, 0);
    if (picker)
        picker->BringToFront();
    else
        picker = openAllRoles(VellKind_GetRole);
    // An open picker serves the latest caller: its CallBackWind is replaced, so a different window
    // that asked earlier gets no answer.
    if (picker)
        picker->CallBackWind = Caller;
}
