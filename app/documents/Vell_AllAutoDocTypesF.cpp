/*
 * Shows the rows of T_AUTODOC_TYPES in a grid, either as an MDI list or as a modal picker;
 * m_picker, fixed at construction, selects the statement, captions, layout file and meaning of a
 * chosen row. The constructor only builds widgets and connections, so Init_Form has to follow
 * before there is data. Later refreshes go through DoReloadLExecute, which wraps Read_Data and
 * looks for the former row again. A picker leaves its choice in the Chosen members and ModalResult
 * before it closes, and Vell_SelectAutoDocType copies them out during the closing signal.
 */
#include "Vell_AllAutoDocTypesF.h"

#include "Vell_AutoDocDefinition.h"
#include "Vell_FocusAfterShow.h"
#include "Vell_OneDikogTypeF.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_WindLib.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QKeyEvent>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString listSql = u"select ADT_ID,ADT_ACTIVE,ADT_NAME,ADT_INDICATION,ADT_CODE,ADT_EN_CATEG,ADT_FNAME,ADT_WHEN_INS,"
                        "ADT_WHEN_UPD,ADT_USER_INS,ADT_USER_UPD,ADT_DEF_WHEN_UPD,ADT_DEF_USER_UPD from T_AUTODOC_TYPES "
                        "order by ADT_ID"_s;
// SelectRow reads ADT_ID, ADT_NAME and ADT_WHEN_INS from the picker's row, so this shorter column
// list must keep all three.
const QString pickerSql =
    u"select ADT_ID,ADT_NAME,ADT_CODE, ADT_WHEN_INS from T_AUTODOC_TYPES where ADT_ACTIVE='+' order by ADT_ID"_s;
const QString listViewName = u"View1"_s;
// A restored picker of the old list's width is narrowed to the picker's own.
constexpr int oldListWidthFrom = 687;
constexpr int oldListWidthTo = 696;
constexpr int pickerWidth = 400;

// The shortcut context limits a key to the widgets that hold the action and their children.
// Without keys the action gets an empty sequence, which means no shortcut.
QAction *listAction(QObject *parent, const QString &name, const QString &caption, const QKeySequence &keys = {})
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(name);
    action->setToolTip(caption);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return action;
}

} // namespace

// VQ exists before the body runs because buildGrid binds the view to it. ToolBar and Gr come from
// the two build calls, so both must precede the layout.
TAllAutoDocTypesF::TAllAutoDocTypesF(bool picker, QWidget *parent)
    : TVell_FormF(parent), VQ(new TOxalKbmClientQuery(this)), m_picker(picker)
{
    VQ->setObjectName(u"VQ"_s);
    buildActions();
    buildGrid();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar);
    layout->addWidget(Gr, 1);
    SetClientSize(picker ? pickerWidth : 900, 420);
}

void TAllAutoDocTypesF::buildActions()
{
    AddNewL = listAction(this, u"AddNewL"_s, u"Δημιουργία Νέου Τύπου Δικογράφου"_s);
    EditCardL = listAction(this, u"EditCardL"_s, u"Εμφάνιση/Μεταβολή Τύπου Δικογράφου"_s);
    DoReloadL = listAction(this, u"DoReloadL"_s, u"Ανανέωση απο τη Βάση"_s, QKeySequence(Qt::Key_F5));
    ExitL = listAction(this, u"ExitL"_s, u"Έξοδος"_s, QKeySequence(Qt::Key_Escape));
    ExpandL = listAction(this, u"ExpandL"_s, u"Ανάπτυξη Όλων"_s);
    CollapseL = listAction(this, u"CollapseL"_s, u"Σύμπτυξη Όλων"_s);
    DoFlatL = listAction(this, u"DoFlatL"_s, u"Κατάργηση Ομαδοποιήσεων"_s);
    DoExportL = listAction(this, u"DoExportL"_s, u"Εξαγωγή"_s);
    // MultiSelectL is inherited, not created here; it only gets its object name and a place among
    // the other actions.
    MultiSelectL->setObjectName(u"MultiSelectL"_s);
    const QList<QAction *> actions = {AddNewL, EditCardL, DoReloadL, ExpandL, CollapseL,
                                      DoFlatL, DoExportL, MultiSelectL, ExitL};
    // The form itself must hold the actions: with only the toolbar holding them, F5 and Escape
    // would not fire while the focus is in the grid.
    addActions(actions);
    ToolBar = new TOxalWrappingToolBar(this);
    ToolBar->addActions(actions);
    const auto guarded = [this](QAction *action, void (TAllAutoDocTypesF::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, action, handler] { Oxal_GuardedRun(action->text(), [this, handler] { (this->*handler)(); }); });
    };
    guarded(AddNewL, &TAllAutoDocTypesF::AddNewLExecute);
    guarded(EditCardL, &TAllAutoDocTypesF::EditCardLExecute);
    guarded(DoReloadL, &TAllAutoDocTypesF::DoReloadLExecute);
    connect(ExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    connect(ExpandL, &QAction::triggered, this, [this] { View1->fullExpand(); });
    connect(CollapseL, &QAction::triggered, this, [this] { View1->fullCollapse(); });
    connect(DoFlatL, &QAction::triggered, this, [this] { Oxal_MakeView_Flat(View1); });
    connect(DoExportL, &QAction::triggered, this, [this] { DoExportViewLExecute(); });
}

void TAllAutoDocTypesF::buildGrid()
{
    Gr = new TOxalGrid(this);
    Gr->setObjectName(u"Gr"_s);
    View1 = new TOxalGridDBTableView;
    View1->setObjectName(listViewName);
    Gr->addView(View1);
    Init_CxGrids({Gr}, false);
    View1->setDataSet(VQ);
    View1->setEditing(false);
    ToExportGrid = Gr;
    Temp_Selection_View = View1;
    // Both statements select ADT_ID, so this key name is valid in either mode.
    Temp_Selection_PK = u"ADT_ID"_s;
    connect(View1->table(), &QAbstractItemView::doubleClicked, this, [this] { SelectRow(); });
}

// Leaves only reload and exit usable. Read_Data sets the enabled state of EditCardL again after
// each successful read, so it tests m_picker too; otherwise the action would be enabled again
// here.
void TAllAutoDocTypesF::hidePickerActions()
{
    const QList<QAction *> listOnly = {AddNewL, EditCardL, ExpandL, CollapseL, DoFlatL, DoExportL, MultiSelectL};
    for (QAction *action : listOnly) {
        action->setVisible(false);
        action->setEnabled(false);
    }
    View1->setGroupByBoxVisible(false);
}

// The two modes have different columns and therefore separate files. The name is appended
// directly, so Private_Path has to end with a separator; without Appl_Info the name stands alone
// and is relative to the working directory.
QString TAllAutoDocTypesF::layoutFile() const
{
    const QString folder = Appl_Info ? Appl_Info->FilesInfo->Private_Path : QString();
    return folder + (m_picker ? u"Select_Dikog_Type.dat"_s : u"Dikog_AllTypes.dat"_s);
}

void TAllAutoDocTypesF::Init_Form()
{
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({VQ});
    IniSection = m_picker ? u"SELECT_DIKOGRAFO_AUTOTYPE"_s : u"DIKOGRAFO_AUTODOCTYPES"_s;
    SetBasCaption(m_picker ? u"Επιλογή Είδους Δικογράφου"_s : u"Τύποι Παραγομένων Δικογράφων"_s);
    ReadPosSize_FromIni();
    if (m_picker) {
        hidePickerActions();
        // The width is checked after the saved size was read. Both limits are inclusive: a
        // restored 690 becomes 400, while 686 or 697 stays as the user left it.
        const int restored = width();
        if (restored >= oldListWidthFrom && restored <= oldListWidthTo)
            SetClientSize(pickerWidth, height());
    }
    VQ->setSQL(m_picker ? pickerSql : listSql);
    AcceptMessages = true;
    Read_Data();
}

// Reopens the query inside one view update. After a server error the columns, if not yet built,
// stay unbuilt, and the next successful read creates them.
void TAllAutoDocTypesF::Read_Data()
{
    View1->beginUpdate();
    try {
        VQ->close();
        VQ->OxalOpen();
    } catch (const EOxalServerError &error) {
        // The update is ended on this path as well, before the message appears, so that
        // beginUpdate stays paired.
        View1->endUpdate();
        OxalMessageDlg(error.message(), mtaError, {u"Ά&κυρο"_s}, 1);
        return;
    }
    // Columns are created once, after the first successful open. Repeating this on a reload would
    // put the stored layout back over changes the user has made since.
    if (!m_viewBuilt) {
        Create_cxView_Fields(View1, nullptr, {}, false);
        Init_cxViewColumns(View1);
        ReStore_TableViewLayout(View1, layoutFile(), listViewName);
        m_viewBuilt = true;
    }
    View1->endUpdate();
    EditCardL->setEnabled(!m_picker && HasRows());
}

// False for a query left closed by a failed read as well as for an empty result; the active test
// comes first, so a closed query is not asked for its rows.
bool TAllAutoDocTypesF::HasRows() const
{
    return VQ->isActive() && !VQ->isEmpty();
}

// Returns 0 when there is no row, which DoReloadLExecute takes as nothing to look up again.
int TAllAutoDocTypesF::currentID() const
{
    return HasRows() ? VQ->fieldByName(u"ADT_ID"_s).asInteger() : 0;
}

void TAllAutoDocTypesF::DoReloadLExecute()
{
    // The ID is taken first because Read_Data closes the query and with it loses the current row.
    // If the type is gone after the reload, the lookup simply finds nothing.
    const int current = currentID();
    Read_Data();
    if (current > 0)
        VQ->locate(u"ADT_ID"_s, current);
}

void TAllAutoDocTypesF::AddNewLExecute()
{
    Vell_ShowAutoDocTypeCard(TOneDikogTypeF::NewRecordID);
}

void TAllAutoDocTypesF::EditCardLExecute()
{
    if (HasRows())
        Vell_ShowAutoDocTypeCard(currentID());
}

void TAllAutoDocTypesF::SelectRow()
{
    if (!HasRows())
        return;
    if (!m_picker) {
        EditCardLExecute();
        return;
    }
    // The choice and ResultOk must be in place before CloseWindow, since the caller reads them
    // while the window closes.
    ChosenID = currentID();
    ChosenName = VQ->fieldByName(u"ADT_NAME"_s).asString();
    // The generation follows from the time the type was inserted, not from its last update,
    // measured against the start date.
    ChosenIsV4 = Vell_IsAutoDocV4(Oxal_FromQDateTime(VQ->fieldByName(u"ADT_WHEN_INS"_s).asDateTime()), Vell_AutoDocV4StartDate());
    ModalResult = ResultOk;
    CloseWindow();
}

bool TAllAutoDocTypesF::FormKeyDown(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, so that bit is masked out and both Enter
    // keys count. Ctrl+Enter or Shift+Enter goes on to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        Oxal_GuardedRun(bas_caption, [this] { SelectRow(); });
        return true;
    }
    return TVell_FormF::FormKeyDown(event);
}

void TAllAutoDocTypesF::DoAcceptMsg(int wParam, int lParam, bool &handled)
{
    TVell_FormF::DoAcceptMsg(wParam, lParam, handled);
    // Other messages keep whatever handled value the base class gave them; only the reload message
    // is claimed here.
    if (wParam != ReloadMessage)
        return;
    handled = true;
    Oxal_GuardedRun(bas_caption, [this] { DoReloadLExecute(); });
}

void TAllAutoDocTypesF::FormClose(TOxalCloseAction &Action)
{
    // A view whose columns were never built has no layout worth keeping, and storing it would
    // replace the one saved earlier.
    if (m_viewBuilt)
        Oxal_GuardedRun(bas_caption, [this] { Store_TableViewLayout(View1, layoutFile(), listViewName); });
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void Vell_ShowAutoDocTypes()
{
    TOxalFormF *open = nullptr;
    // Once an open window was found no second list is created, even if the cast fails; in that
    // case there is just no reload.
    if (ShowOpenWindow(TAllAutoDocTypesF::ListKind, 0, open)) {
        if (auto *list = qobject_cast<TAllAutoDocTypesF *>(open))
            list->DoReloadLExecute();
        return;
    }
    auto *list = TOxalFormF::CreateMDI<TAllAutoDocTypesF>(TAllAutoDocTypesF::ListKind, 0, false, false, false);
    if (!list)
        return;
    list->Init_Form();
    list->show();
    Vell_FocusAfterShow(list->View1->table());
}

// The outputs are cleared first, so every early return leaves an empty name and false. Besides a
// cancelled choice, -1 also covers a picker that could not be created.
int Vell_SelectAutoDocType(int left, int top, QString &name, bool &isV4)
{
    name.clear();
    isV4 = false;
    if (FindOpenWindow(TAllAutoDocTypesF::PickerKind, 0) > 0)
        return 0;
    auto *picker = TOxalFormF::CreateSDI<TAllAutoDocTypesF>(TAllAutoDocTypesF::PickerKind, 0, false, true);
    if (!picker)
        return -1;
    picker->Init_Form();
    picker->move(left, top);
    Vell_FocusAfterShow(picker->View1->table());
    // The choice is read while the window still exists: it may free itself on closing.
    int chosen = -1;
    // The lambda writes to locals by reference, which works because the modal call ends before
    // this function returns. With any other ModalResult, chosen stays -1 and the name stays empty.
    QObject::connect(picker, &TOxalFormF::closedForModal, picker, [picker, &chosen, &name, &isV4] {
        if (picker->ModalResult != TAllAutoDocTypesF::ResultOk)
            return;
        chosen = picker->ChosenID;
        name = picker->ChosenName;
        isV4 = picker->ChosenIsV4;
    });
    picker->ShowModal();
    return chosen;
}
