#include "Vell_HolListF.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateCheck.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>
#include <Vell_ReportHooks.h>
#include <Vell_Routes.h>
#include <Vell_ToolActions.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString holListDeleteQuestion = u"Είσθε σίγουροι για την διαγραφή της επιλεγμένης Εγγραφής;"_s;
const QString holListCancelFirst = u"^Ά&κυρο"_s;
const QString holListOk = u"&ΟΚ"_s;

} // namespace

TVell_HolListF::TVell_HolListF(int logicTable, QWidget *parent)
    : TVell_FormF(parent)
    , ListQ(new TOxalKbmClientQuery(this))
    , PrintQ(new TOxalKbmClientQuery(this))
    , Grid(new TOxalGrid(this))
    , View1(new TOxalGridDBTableView)
    , Tools(new TOxalWrappingToolBar(this))
    , EditPanel(new QFrame(this))
    , OkB(new QPushButton(u"OK"_s, EditPanel))
    , CancelB(new QPushButton(u"Άκυρο"_s, EditPanel))
    , RegionB(new QPushButton(EditPanel))
    , ClearRegionB(new QToolButton(EditPanel))
    , LogicTable(logicTable)
{
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({ListQ, PrintQ});
    can_be_maxed = true;
}

TVell_HolListF::~TVell_HolListF() = default;

QAction *TVell_HolListF::addTool(const QString &name, const QString &caption, void (TVell_HolListF::*step)())
{
    return Vell_AddToolAction(this, Tools, name, caption, [this, step] { (this->*step)(); });
}

void TVell_HolListF::buildActions(const TCaptions &captions)
{
    Tools->setObjectName(u"Tools"_s);
    Tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    NewL = addTool(u"NewL"_s, captions.newRow, &TVell_HolListF::NewLExecute);
    EditL = addTool(u"EditL"_s, captions.editRow, &TVell_HolListF::EditLExecute);
    DelL = addTool(u"DelL"_s, u"Διαγραφή Αργίας"_s, &TVell_HolListF::DelLExecute);
    StoreL = addTool(u"StoreL"_s, u"Καταγραφή στην Βάση"_s, &TVell_HolListF::StoreLExecute);
    RefreshL = addTool(u"RefreshL"_s, captions.refresh, &TVell_HolListF::RefreshLExecute);
    RefreshL->setShortcut(QKeySequence(Qt::Key_F5));
    PrintL = addTool(u"PrintL"_s, u"Εκτύπωση"_s, &TVell_HolListF::PrintLExecute);
}

void TVell_HolListF::BuildWindow(QWidget *fields, const TCaptions &captions)
{
    buildActions(captions);
    Grid->setObjectName(u"Grid"_s);
    View1->setObjectName(u"View1"_s);
    Grid->addView(View1);
    View1->setDataSet(ListQ);
    View1->setEditing(false);
    connect(View1->table(), &QTableView::doubleClicked, this, [this] {
        if (m_panelMode == PanelClosed && EditL->isEnabled())
            EditLExecute();
    });
    EditPanel->setObjectName(u"EditPanel"_s);
    EditPanel->setFrameShape(QFrame::StyledPanel);
    OkB->setObjectName(u"OkB"_s);
    CancelB->setObjectName(u"CancelB"_s);
    connect(OkB, &QPushButton::clicked, this, &TVell_HolListF::OkBClick);
    connect(CancelB, &QPushButton::clicked, this, &TVell_HolListF::CancelBClick);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkB);
    buttons->addWidget(CancelB);
    auto *panel = new QVBoxLayout(EditPanel);
    panel->addWidget(fields);
    panel->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Tools);
    layout->addWidget(Grid, 1);
    layout->addWidget(EditPanel);
    resize(760, 520);
    ClosePanel();
}

void TVell_HolListF::PrepareListQuery()
{
    ListQ->setTableName(TableName());
    ListQ->setKeyFields(IdField());
}

void TVell_HolListF::ApplyRights()
{
    Perm_GetRights(LogicTable, Can_Query, Can_Insert, Can_Update, Can_Delete);
    UpdateActions();
}

// While the panel is open only its buttons work; while it is closed the
// store shows only with unwritten changes and the print only without them.
void TVell_HolListF::UpdateActions()
{
    const bool browsing = m_panelMode == PanelClosed;
    const bool rows = ListQ->isActive() && !ListQ->isEmpty();
    Grid->setEnabled(browsing);
    NewL->setEnabled(browsing && Can_Insert);
    EditL->setEnabled(browsing && Can_Update && rows);
    DelL->setEnabled(browsing && Can_Delete && rows);
    RefreshL->setEnabled(browsing);
    StoreL->setVisible(browsing && is_changed);
    PrintL->setEnabled(browsing && !is_changed && Can_Query);
    EditPanel->setVisible(!browsing);
}

void TVell_HolListF::ShowChanged(bool changed)
{
    if (is_changed != changed) {
        is_changed = changed;
        Update_Caption();
    }
    UpdateActions();
}

void TVell_HolListF::OpenPanel(TPanelMode mode)
{
    m_panelMode = mode;
    UpdateActions();
    if (QWidget *first = EditPanel->nextInFocusChain(); first && EditPanel->isAncestorOf(first))
        first->setFocus();
}

void TVell_HolListF::ClosePanel()
{
    m_panelMode = PanelClosed;
    UpdateActions();
}

bool TVell_HolListF::TakeLock()
{
    if (LockWritten)
        return true;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm || dm->Lock_OneLogicTable(LogicTable) != 1)
        return false;
    LockWritten = true;
    return true;
}

void TVell_HolListF::NewLExecute()
{
    if (!NewL->isEnabled() || !TakeLock())
        return;
    if (!ListQ->isActive())
        ReloadList();
    PresetNewRow();
    OpenPanel(PanelNew);
}

void TVell_HolListF::EditLExecute()
{
    if (!EditL->isEnabled() || ListQ->isEmpty() || !TakeLock() || !MayEditCurrent())
        return;
    ShowCurrentRow();
    OpenPanel(PanelCurrent);
}

void TVell_HolListF::DelLExecute()
{
    if (!DelL->isEnabled() || ListQ->isEmpty())
        return;
    if (OxalMessageDlg(holListDeleteQuestion, mkQuestion, {holListCancelFirst, holListOk}, 1) != 2 || !TakeLock())
        return;
    ListQ->deleteRecord();
    ShowChanged(true);
}

void TVell_HolListF::OkBClick()
{
    if (m_panelMode == PanelClosed || !Oxal_TypedDatesReadable(this) || !CheckPanel())
        return;
    const bool isNew = m_panelMode == PanelNew;
    if (isNew) {
        ListQ->append();
        ListQ->fieldByName(IdField()).setInteger(Get_NextNegRecID_ByForm());
    } else {
        ListQ->edit();
    }
    WritePanel(isNew);
    const int user = User_Info ? User_Info->User_id : 0;
    TOxalField &inserting = ListQ->fieldByName(UserInsField());
    if (inserting.isNull() || inserting.asInteger() == 0)
        inserting.setInteger(user);
    ListQ->fieldByName(UserUpdField()).setInteger(user);
    TOxalField &descr = ListQ->fieldByName(DescrField());
    descr.setString(descr.asString().trimmed());
    if (!ListQ->post()) {
        OxalMessageDlg(ListQ->lastError(), mkWarning, {OxalCap_Ok}, 1);
        ListQ->cancel();
        return;
    }
    ClosePanel();
    ShowChanged(true);
}

void TVell_HolListF::CancelBClick()
{
    ClosePanel();
}

void TVell_HolListF::StoreLExecute()
{
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm || m_panelMode != PanelClosed)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool stored = dm->SmartResolve({ListQ});
    QGuiApplication::restoreOverrideCursor();
    // A refused write keeps every edit on screen for the next try.
    if (!stored)
        return;
    ShowChanged(false);
    ReloadList();
}

void TVell_HolListF::RefreshLExecute()
{
    if (m_panelMode != PanelClosed)
        return;
    if (is_changed && OxalMessageDlg(RefreshQuestion(), mkWarning, {holListCancelFirst, u"Ανανέωση"_s}, 1) != 2)
        return;
    ReloadList();
}

void TVell_HolListF::ReloadList()
{
    PrepareListQuery();
    ListQ->close();
    ListQ->setSQL(ListSQL());
    ListQ->OxalOpen();
    ListQ->SetAllFieldsAsNoRequired();
    BuildColumns();
    ClosePanel();
    ShowChanged(false);
}

void TVell_HolListF::PrintLExecute()
{
    if (!PrintL->isEnabled())
        return;
    // A second press while the list is read and printed would print twice.
    const TOxalLongRun run(this);
    TVell_ReportRequest request;
    request.ReportFile = Vell_ReportPath(TemplateName());
    request.Title = ReportName();
    PrintQ->close();
    PrintQ->setSQL(ListQ->SQL());
    PrintQ->OxalOpen();
    request.Rows = PrintQ;
    request.GetValue = [this](const QString &name) { return QVariant(ReportValue(name)); };
    Vell_ShowReport(request);
}

void TVell_HolListF::FormClose(TOxalCloseAction &Action)
{
    Custom_Store_Views();
    WritePosSize_ToIni();
    if (LockWritten) {
        if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
            dm->Release_OneLogicTable(LogicTable);
        LockWritten = false;
    }
    TVell_FormF::FormClose(Action);
}

QWidget *TVell_HolListF::BuildRegionRow()
{
    auto *row = new QWidget(EditPanel);
    auto *caption = new QLabel(u"Αφορά στα Δικαστήρια της παρακάτω περιοχής: (Αν είναι κενό ισχύει σε όλα τα Δικαστήρια)"_s, row);
    caption->setWordWrap(true);
    RegionB->setObjectName(u"RegionB"_s);
    RegionB->setParent(row);
    ClearRegionB->setObjectName(u"ClearRegionB"_s);
    ClearRegionB->setParent(row);
    ClearRegionB->setText(u"X"_s);
    ClearRegionB->setToolTip(u"Όλα τα Δικαστήρια"_s);
    connect(RegionB, &QPushButton::clicked, this, &TVell_HolListF::RegionBClick);
    connect(ClearRegionB, &QToolButton::clicked, this, [this] { SetRegion(0); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(RegionB, 1);
    buttons->addWidget(ClearRegionB);
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    layout->addLayout(buttons);
    SetRegion(0);
    return row;
}

int TVell_HolListF::DefaultRegion()
{
    return Vell_ApplInfo ? Vell_ApplInfo->DefUV.country_id : 0;
}

void TVell_HolListF::SetRegion(int id)
{
    Region_ID = id;
    RegionB->setText(id ? Get_VC_FullDescr(id) : QString());
}

void TVell_HolListF::RegionBClick()
{
    Vell_Routes().Persons.Vell_SelectVarCateg.Run(RegionCaption, this, RegionCaption, 1);
}

void TVell_HolListF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_FormF::CallBack(W, What, P);
    if (What == RegionAnswer && m_panelMode != PanelClosed)
        SetRegion(Appl_Info->Var_Arr[0].toInt());
}
