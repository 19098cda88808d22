#include "Vell_AllRolesF.h"

#include "Vell_OneRoleF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_CoreLib1.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WaitCursor.h>
#include <Oxal_WindLib.h>
#include <Vell_ToolActions.h>

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QTableView>
#include <QToolBar>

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
    if (picker)
        return {u"SELECT_A_ROLE"_s, u"Διαθέσιμοι Ρόλοι Χειριστών"_s, u"SELECT_A_ROLE_GRID"_s,
                u"Select_ARole_Grid.dat"_s};
    return {u"ROLES_CATALOG"_s, u"Ρόλοι Χειριστών"_s, u"ROLES_GRID"_s, u"Roles_Grid.dat"_s};
}

constexpr int rolesTable = 17;

} // namespace

TVell_AllRolesF::TVell_AllRolesF(QWidget *parent)
    : TVell_FormF(parent)
    , VQ(new TOxalKbmClientQuery(this))
    , Grid1(new TOxalGrid(this))
    , View1(new TOxalGridDBTableView)
    , Buttons(new QToolBar(this))
{
    VQ->setObjectName(u"VQ"_s);
    VQ->setKeyFields(u"ROLE_ID"_s);
    Grid1->setObjectName(u"Grid1"_s);
    View1->setObjectName(u"View1"_s);
    Grid1->addView(View1);
    View1->setDataSet(VQ);
    View1->setEditing(false);
    View1->setAppending(false);
    View1->setInserting(false);
    View1->setDeleting(false);
    Buttons->setOrientation(Qt::Vertical);
    Buttons->setToolButtonStyle(Qt::ToolButtonTextOnly);
    DoExitL = Vell_AddToolAction(this, Buttons, u"DoExitL"_s, u"Έξοδος"_s, [this] { CloseWindow(); });
    DoExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    DoInsertL = Vell_AddToolAction(this, Buttons, u"DoInsertL"_s, u"Δημιουργία Νέου Ρόλου"_s,
                                   [this] { DoInsertLExecute(); });
    DoReadDataL = Vell_AddToolAction(this, Buttons, u"DoReadDataL"_s, u"Ανανέωση από την Βάση"_s,
                                     [this] { DoReadDataLExecute(); });
    DoReadDataL->setShortcut(QKeySequence(Qt::Key_F5));
    DoDispEditL = Vell_AddToolAction(this, Buttons, u"DoDispEditL"_s, u"Εμφάνιση/Μεταβολή"_s,
                                     [this] { DoDispEditLExecute(); });
    connect(View1->table(), &QAbstractItemView::doubleClicked, this, [this] { DoDispEditLExecute(); });
    connect(View1->table(), &QAbstractItemView::activated, this, [this] { DoDispEditLExecute(); });
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Buttons);
    layout->addWidget(Grid1, 1);
    resize(560, 380);
}

QString TVell_AllRolesF::LayoutFile() const
{
    const QString file = allRolesUse(IsPicker()).layoutFile;
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path + file : file;
}

QString TVell_AllRolesF::LayoutName() const
{
    return allRolesUse(IsPicker()).layoutName;
}

void TVell_AllRolesF::Init_Use()
{
    const TAllRolesUse use = allRolesUse(IsPicker());
    IniSection = use.section;
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({VQ});
    ReadPosSize_FromIni();
    SetBasCaption(use.caption);
    DoInsertL->setEnabled(Perm_InsertAllowed(rolesTable));
    if (IsPicker())
        DoDispEditL->setToolTip(u"Επιλογή Ρόλου"_s);
    Init_CxGrids({Grid1}, false);
    DoReadDataLExecute();
    ReStore_TableViewLayout(View1, LayoutFile(), LayoutName());
}

QString TVell_AllRolesF::Do_Prepare()
{
    return u"select ROLE_ID, ROLE_NAME,  "
           "(select count(USR_ID) from T_USERS where USR_ROLE=ROLE_ID) AROLE_ALL,"
           "(select count(USR_ID) from T_USERS where USR_ROLE=ROLE_ID and USR_ACT='+') AROLE_ACT,"
           "(select count(USR_ID) from T_USERS where USR_ROLE=ROLE_ID and USR_ACT='-') AROLE_NONACT "
           "from T_ROLES where role_id>0"_s;
}

void TVell_AllRolesF::DoReadDataLExecute()
{
    TOxalWaitCursor waiting;
    VQ->close();
    VQ->setSQL(Do_Prepare());
    VQ->OxalOpen();
    if (!ColumnsCreated) {
        Create_cxView_Fields(View1, nullptr, {}, true);
        ColumnsCreated = true;
    }
    RecCount = VQ->recordCount();
}

void TVell_AllRolesF::DoInsertLExecute()
{
    Vell_OpenRoleCard(-1);
}

void TVell_AllRolesF::DoDispEditLExecute()
{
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
    if (TOxalFormF *caller = CallBackWind)
        caller->CallBack(this, VellKind_GetRole, nullptr);
    CloseWindow();
}

void TVell_AllRolesF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    Store_TableViewLayout(View1, LayoutFile(), LayoutName());
    TVell_FormF::FormClose(Action);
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
    if (TOxalFormF *open = Find_WindowForm(VellKind_AllRoles, 0)) {
        open->BringToFront();
        return;
    }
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
    if (picker)
        picker->CallBackWind = Caller;
}
