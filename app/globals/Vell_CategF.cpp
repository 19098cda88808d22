#include "Vell_CategF.h"
#include "Vell_CategTree.h"

#include <Oxal_HTMLEscape.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <Vell_TreeCodes.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString CategHeaderText = u" ΟΡΙΣΜΟΣ ΙΕΡΑΡΧΙΚΑ ΟΡΓΑΝΩΜΕΝΩΝ ΠΛΗΡΟΦΟΡΙΩΝ"_s;
const QString CategReloadQuestion =
    u"Φαίνεται να υπάρχουν Ακαταχὠρητες Αλλαγές!<br>Αν Ανανεώσετε την Λίστα από την βάση, οι αλλαγές αυτές θα "
    "χαθούν. Να προχωρήσω;"_s;

} // namespace

TVell_CategF::TVell_CategF(QWidget *parent)
    : TVell_FormF(parent)
    , RamT(new TOxalDataSet(this))
{
    buildWidgets();
    buildActions();
    connectWidgets();
    applyModeLook();
}

TVell_CategF::~TVell_CategF() = default;

void TVell_CategF::buildWidgets()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    HeaderL = new QLabel(CategHeaderText, this);
    HeaderL->setObjectName(u"HeaderL"_s);
    ToolBar = new TOxalWrappingToolBar(this);
    YpL = new TVell_CategTree(this);
    YpL->setObjectName(u"YpL"_s);
    YpL->setHeaderLabels({u"ID"_s, u"Περιγραφή"_s, u"Κωδικός"_s, u"Επίπεδο"_s});
    YpL->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(HeaderL);
    layout->addWidget(ToolBar);
    layout->addWidget(YpL, 1);
    resize(560, 520);
}

QAction *TVell_CategF::newAction(const QString &caption, const QKeySequence &key, void (TVell_CategF::*handler)())
{
    auto *action = new QAction(caption, this);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
}

void TVell_CategF::buildActions()
{
    AddNodeL = newAction(u"Εισαγωγή Κόμβου"_s, QKeySequence(Qt::CTRL | Qt::Key_Insert), &TVell_CategF::AddNodeLExecute);
    AddChildL = newAction(u"Εισαγωγή Παιδιού"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert),
                          &TVell_CategF::AddChildLExecute);
    DelNodeL = newAction(u"Διαγραφή Κόμβου"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete), &TVell_CategF::DelNodeLExecute);
    RefreshL = newAction(u"Ανανέωση από Αρχείο"_s, QKeySequence(Qt::Key_F5), &TVell_CategF::RefreshLExecute);
    FullExpandL = newAction(u"Πλήρης Ανάπτυξη Κόμβων"_s, QKeySequence(Qt::ALT | Qt::Key_Plus),
                            &TVell_CategF::FullExpandLExecute);
    FullCollapseL = newAction(u"Πλήρης Σύμπτυξη"_s, QKeySequence(Qt::ALT | Qt::Key_Minus),
                              &TVell_CategF::FullCollapseLExecute);
    ExpandNodeL = newAction(u"Πλήρης Ανάπτυξη Κόμβου"_s, QKeySequence(), &TVell_CategF::ExpandNodeLExecute);
    GetL = newAction(u"Επιλογή"_s, QKeySequence(), &TVell_CategF::GetLExecute);
    Get_MOL = newAction(u"Επιλογή Μ.Ο."_s, QKeySequence(), &TVell_CategF::Get_MOLExecute);
    Get_MOL->setToolTip(u"Επιλέγεται το Μ.Ο. (Μη Ορισθέν)"_s);
    SaveL = newAction(u"Καταγραφή Μεταβολών"_s, QKeySequence(Qt::Key_F12), &TVell_CategF::SaveLExecute);
    SaveL->setVisible(false);
    EditL = newAction(u"Επεξεργασία"_s, QKeySequence(Qt::Key_F4), &TVell_CategF::EditLExecute);
    PrintL = newAction(u"print"_s, QKeySequence(), &TVell_CategF::PrintLExecute);
    PrintL->setVisible(false);
    IDInfoL = newAction(u"ID"_s, QKeySequence(), &TVell_CategF::IDInfoLExecute);
    CloseL = newAction(u"Κλείσιμο"_s, QKeySequence(), &TVell_CategF::CloseLExecute);
    AutoSortL = new QAction(u"Αυτόματη Ταξινόμηση"_s, this);
    AutoSortL->setCheckable(true);
    for (QAction *action : {AddNodeL, AddChildL, DelNodeL, RefreshL, GetL, Get_MOL, SaveL, EditL, PrintL, IDInfoL})
        ToolBar->addAction(action);
    TreeMenu = new QMenu(this);
    TreeMenu->addActions({FullExpandL, FullCollapseL, ExpandNodeL});
    TreeMenu->addSeparator();
    TreeMenu->addActions({AddNodeL, AddChildL, RefreshL, AutoSortL, EditL, DelNodeL});
}

void TVell_CategF::connectWidgets()
{
    YpL->CanEdit = [this](QTreeWidgetItem *node, int column) { return YpLEditing(node, column); };
    YpL->Edited = [this](QTreeWidgetItem *node, int column, bool changed) {
        // An editor left as it opened changes nothing, but a new node's
        // first editor is where the node is kept or dropped.
        if (!changed && node && NodeID(node) != -1) {
            YpLEdited_Pending = false;
            return;
        }
        nodeEdited(node, column);
    };
    YpL->Dropped = [this](QTreeWidgetItem *node, QTreeWidgetItem *target, TVell_DropPlace place) {
        nodeDropped(node, target, place);
    };
    connect(YpL, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { TreeMenu->popup(YpL->viewport()->mapToGlobal(pos)); });
    connect(YpL->header(), &QHeaderView::sectionClicked, this, [this](int column) { headerClicked(column); });
    connect(YpL, &QTreeWidget::itemDoubleClicked, this, [this] { WhenSelectNode(); });
    connect(AutoSortL, &QAction::toggled, this, [this](bool on) { YpL->setSortingEnabled(on); });
    RamT->setFilter([this](const TOxalDataSet &rows) {
        return open_mode == PickMode ? SelectRamTFilter(rows) : DefineRamTFilter(rows);
    });
}

void TVell_CategF::Create_2ndstep()
{
    TVell_FormF::Create_2ndstep();
    if (Appl_Info)
        Appl_Info->ModalResultInt = NothingPicked;
    LastFoundNodeBySearch = nullptr;
    is_changed = false;
    AcceptMessages = true;
    SaveL->setVisible(false);
}

void TVell_CategF::SetOpenMode(int mode)
{
    open_mode = mode;
    applyModeLook();
}

void TVell_CategF::applyModeLook()
{
    const bool picking = open_mode == PickMode;
    YpL->setSelectionBehavior(picking ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    YpL->setDragEnabled(!picking && Can_Drag);
    YpL->setAcceptDrops(!picking && Can_Drag);
    for (QAction *action : {GetL, EditL, IDInfoL}) {
        action->setEnabled(picking);
        action->setVisible(picking);
    }
    for (QAction *action : {PrintL, AddNodeL, AddChildL, DelNodeL}) {
        action->setEnabled(!picking);
        action->setVisible(!picking);
    }
    IDInfoL->setEnabled(true);
    IDInfoL->setVisible(true);
    Get_MOL->setEnabled(picking);
    Get_MOL->setVisible(picking);
}

void TVell_CategF::showChangedState()
{
    is_changed = true;
    Update_Caption();
    SaveL->setVisible(true);
}

bool TVell_CategF::TakeTableLock()
{
    if (LockWritten)
        return true;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm || dm->Lock_OneLogicTable(TableID_ForLock) != 1)
        return false;
    LockWritten = true;
    return true;
}

void TVell_CategF::DoAcceptMsg(int wParam, int lParam, bool &handled)
{
    TVell_FormF::DoAcceptMsg(wParam, lParam, handled);
    if (wParam != ReloadTreeMessage)
        return;
    handled = true;
    RefreshLExecute();
}

void TVell_CategF::RefreshLExecute()
{
    if (is_changed && OxalMessageDlg(CategReloadQuestion, mkQuestion, {u"Ά&κυρο"_s, u"&Ναί"_s}, 1) != 2)
        return;
    Read_Data_WhenOpen();
}

void TVell_CategF::FormClose(TOxalCloseAction &Action)
{
    if (open_mode != PickMode && LockWritten)
        releaseLockAndReloadPicker();
    TVell_FormF::FormClose(Action);
}

void TVell_CategF::releaseLockAndReloadPicker()
{
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Release_OneLogicTable(TableID_ForLock);
    LockWritten = false;
    if (auto *picker = qobject_cast<TVell_CategF *>(Find_WindowForm(SelectWind_ID, 0)); picker && picker != this)
        picker->Read_Data_WhenOpen();
}

void TVell_CategF::headerClicked(int column)
{
    const Qt::SortOrder order = (CompareColIdx == column && YpL->header()->sortIndicatorOrder() == Qt::AscendingOrder)
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    CompareColIdx = column;
    YpL->header()->setSortIndicatorShown(true);
    YpL->sortItems(column, order);
}

void TVell_CategF::FullExpandLExecute()
{
    YpL->expandAll();
}

void TVell_CategF::FullCollapseLExecute()
{
    YpL->collapseAll();
}

void TVell_CategF::ExpandNodeLExecute()
{
    if (QTreeWidgetItem *node = FocusedNode())
        YpL->expandRecursively(YpL->indexFromItem(node));
}

void TVell_CategF::CloseLExecute()
{
    CloseWindow();
}

void TVell_CategF::SaveLExecute() {}
void TVell_CategF::EditLExecute() {}
void TVell_CategF::PrintLExecute() {}
void TVell_CategF::IDInfoLExecute() {}

void TVell_CategF::ShowNodeIDInfo(const QTreeWidgetItem *node, const QString &treeCode) const
{
    const QString head = u"Το ID είναι ο εσωτερικός κωδικός της εφαρμογής για την πληροφορία,<br>o δε κωδικός "
                         "χρησιμοποιείται για την ιεραρχική οργάνωση των πληροφοριών...<HR><br>"_s;
    const QString body = u"Περιγραφή <IND x=\"80\">: <b>%1</b><br>ID Πληροφορίας <IND x=\"80\">: <b>%2</b><br>"
                         "Κωδικός <IND x=\"80\">: <b>%3</b>"_s;
    OxalMessageDlg(head + body.arg(OxalHTMLEscape(NodeDescr(node))).arg(NodeID(node)).arg(Vell_TreeCodeDisplay(treeCode)),
                   mkNoIcon, {u"&ΟΚ"_s}, 1);
}
