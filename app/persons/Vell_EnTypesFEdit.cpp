// Editing action types in memory: what may be edited, the checks of a
// node's texts, new nodes with their codes, changes, moves between groups,
// the flags and colours, and the test that keeps a used type.

#include "Vell_EnTypesF.h"

#include <OxalGlobals.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Vell_CategTree.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_TreeCodes.h>

#include <QColor>
#include <QColorDialog>
#include <QScopeGuard>
#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

namespace {

const QString EnTypesFixedGroups =
    u"Οι Βασικές Κατηγορίες Ενεργειών είναι συγκεκριμένες\rκαι δεν επιτρέπεται η πρόσθεση άλλων...!"_s;
const QString EnTypesOtherGroup = u"Δεν επιτρέπεται η μετακίνηση\rμεταξύ τελείως διαφορετικών Ομάδων"_s;
const QString EnTypesCodeUsed = u"Ο Κωδικός <b>%1</b> χρησιμοποιείται ήδη<br>σε άλλη ενέργεια!..."_s;
const QString EnTypesFeesRoot = u"04001"_s;
const QString EnTypesExpensesRoot = u"04004"_s;
const QString EnTypesNotApplicable = u"."_s;
// Highest diary state; writeNodeValues clamps to 0 through 4, so five values are possible.
constexpr int EnTypesDiaryStates = 4;

// The flag columns and their bits: four of ET_DISP, two of ET_NEWATTR.
struct TEnTypesFlag
{
    int column;
    // Position of the bit, not its mask: 16 stands for 1 << 16, that is 65536.
    int bit;
    // True when the bit belongs to ET_DISP, false when it belongs to ET_NEWATTR.
    bool display;
};
// The one list that ties check columns to bits. Reading, writing, edit refusal and the toggle
// signal all go through it, so a new flag column needs its entry here to be handled by them.
constexpr TEnTypesFlag EnTypesFlags[] = {
    {TEnTypesF::DIEVENT_COL, 16, true},    {TEnTypesF::DITASK_COL, 17, true},     {TEnTypesF::OUTLOOKAPP_COL, 18, true},
    {TEnTypesF::OUTLOOKTASK_COL, 19, true}, {TEnTypesF::AUTOECO_COL, 0, false}, {TEnTypesF::PRICELIST_COL, 1, false}};

bool enTypesIsFlagColumn(int column)
{
    return std::any_of(std::begin(EnTypesFlags), std::end(EnTypesFlags),
                       [column](const TEnTypesFlag &flag) { return flag.column == column; });
}

// Packs the checked boxes of one of the two fields into a number. With display true and only
// DIEVENT_COL and OUTLOOKAPP_COL checked, the result is 65536 + 262144 = 327680. It is the inverse
// of what setNodeFlags does.
int enTypesFlagsValue(const QTreeWidgetItem *node, bool display)
{
    int value = 0;
    for (const TEnTypesFlag &flag : EnTypesFlags)
        if (flag.display == display && node->checkState(flag.column) == Qt::Checked)
            value |= 1 << flag.bit;
    return value;
}

// A diary colour is a Windows RGB value: red in the low byte.
QColor enTypesColour(int value)
{
    // NoColour, 16704459, splits into red 203, green 227 and blue 254.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The inverse of enTypesColour: 203, 227 and 254 give 16704459 again. The alpha of the colour is
// not kept.
int enTypesColourValue(const QColor &colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// A prefix test, so the two root nodes themselves count as well as everything below them.
bool enTypesIsFeeOrExpense(const QString &code)
{
    return code.startsWith(EnTypesFeesRoot) || code.startsWith(EnTypesExpensesRoot);
}

} // namespace

void TEnTypesF::connectFlagColumns()
{
    // itemChanged is emitted for changes made by code as well as by the user. Without the two
    // guards, filling the tree or setting a box from setNodeFlags would be taken for a click and
    // would start an update.
    connect(YpL, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *node, int column) {
        if (!m_settingNode && !IsFillingTreeList && enTypesIsFlagColumn(column))
            flagToggled(node, column);
    });
    // The colour cell has no text editor, since YpLEditing refuses it; a double click opens the
    // colour dialog instead.
    connect(YpL, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *node, int column) {
        if (column == COLOR_COL)
            colourClicked(node, column);
    });
}

void TEnTypesF::setNodeFlags(QTreeWidgetItem *node, int disp, int newAttr)
{
    // The rollback restores the previous value rather than false, so calls can nest: when
    // Init_NewNode_Values calls this method, the guard is still on after it returns.
    const QScopedValueRollback settling(m_settingNode, true);
    for (const TEnTypesFlag &flag : EnTypesFlags) {
        // Shifts the flag's bit down to position 0: a disp of 65536 shifted by 16 leaves 1, which
        // checks DIEVENT_COL.
        const bool on = ((flag.display ? disp : newAttr) >> flag.bit) & 1;
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
        node->setCheckState(flag.column, on ? Qt::Checked : Qt::Unchecked);
    }
}

void TEnTypesF::showColour(QTreeWidgetItem *node, int colour)
{
    const QScopedValueRollback settling(m_settingNode, true);
    // The number under UserRole is the value that writeNodeValues records and that child nodes
    // inherit; the background only displays it. Both must be set together.
    node->setData(COLOR_COL, Qt::UserRole, colour);
    node->setBackground(COLOR_COL, enTypesColour(colour));
}

// A flag changes the node at once, under the lock; without the lock the
// box goes back.
void TEnTypesF::flagToggled(QTreeWidgetItem *node, int column)
{
    // The signal arrives after the box has already changed, so refusing means turning it round
    // again, with the guard on to keep that change from calling this method once more. In pick
    // mode the lock is not even asked for.
    if (OpenModeValue() == PickMode || !TakeTableLock()) {
        const QScopedValueRollback settling(m_settingNode, true);
        node->setCheckState(column, node->checkState(column) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return;
    }
    // A node with ID -1 is not recorded yet. Its boxes and colour stay in the cells until
    // Node_NormEdited inserts it, and writeNodeValues reads them then. The 2 asks for a change,
    // where Node_NormEdited passes 1 for an insertion.
    if (NodeID(node) != -1)
        UpdateDb(2, node, node->parent());
}

void TEnTypesF::colourClicked(QTreeWidgetItem *node, int)
{
    // The lock is taken before the dialog opens, so no colour is chosen that could not be kept.
    if (OpenModeValue() == PickMode || !TakeTableLock())
        return;
    const QColor chosen = QColorDialog::getColor(enTypesColour(node->data(COLOR_COL, Qt::UserRole).toInt()), this);
    // A cancelled dialog returns an invalid colour, and the node keeps the one it had.
    if (!chosen.isValid())
        return;
    showColour(node, enTypesColourValue(chosen));
    if (NodeID(node) != -1)
        UpdateDb(2, node, node->parent());
}

bool TEnTypesF::YpLEditing(QTreeWidgetItem *node, int column)
{
    if (!node || column == ATTR_COL || column == COLOR_COL || enTypesIsFlagColumn(column))
        return false;
    // Fee and expense types carry a fixed "." as status, which Node_NormEdited writes back after
    // each valid edit, so the cell is not opened at all.
    if (column == HASSTATUS_COL && enTypesIsFeeOrExpense(NodeCode(node)))
        return false;
    if (!TVell_CategF::YpLEditing(node, column))
        return false;
    // Remembered only once the base class has allowed the edit. ValidateNode puts this text back
    // when the user leaves the description empty.
    if (column == DESCR_COL)
        m_descrBeforeEdit = NodeDescr(node);
    return true;
}

// The top groups are fixed: no sibling of a level-1 node.
void TEnTypesF::AddNodeLExecute()
{
    QTreeWidgetItem *focused = FocusedNode();
    if (!focused || NodeLevel(focused) <= 1)
        return;
    TVell_CategF::AddNodeLExecute();
}

// Below the top groups only case progress and other actions take new
// subgroups; the other groups' subgroups are the program's.
void TEnTypesF::AddChildLExecute()
{
    QTreeWidgetItem *focused = FocusedNode();
    if (!focused)
        return;
    const QString code = NodeCode(focused);
    // The code is tested only at level 1; deeper nodes go straight to the base class, whatever
    // their group.
    if (NodeLevel(focused) == 1 && !code.startsWith(u"01"_s) && !code.startsWith(u"10"_s))
        return;
    TVell_CategF::AddChildLExecute();
}

void TEnTypesF::Init_NewNode_Values(QTreeWidgetItem *node)
{
    const QScopedValueRollback settling(m_settingNode, true);
    // Without this, ValidateNode could give a new node left blank the description of the node
    // edited before it, instead of rejecting it.
    m_descrBeforeEdit.clear();
    for (int column : {int(DESCR_COL), int(UDESCR_COL), int(CODE_COL), int(DISUBJECT_COL)})
        node->setText(column, QString());
    QTreeWidgetItem *parent = node->parent();
    // A node without a parent has nothing to inherit, so it starts with the default colour, state
    // 0, no status and every flag off.
    if (!parent) {
        showColour(node, NoColour);
        node->setText(DISTATE_COL, u"0"_s);
        node->setText(HASSTATUS_COL, EnTypesNotApplicable);
        setNodeFlags(node, 0, 0);
        return;
    }
    // A child starts with its parent's colour, diary state, status and flags, taken from the
    // cells, so changes of the parent that are not recorded yet are inherited too.
    showColour(node, parent->data(COLOR_COL, Qt::UserRole).toInt());
    node->setText(DISTATE_COL, parent->text(DISTATE_COL));
    node->setText(HASSTATUS_COL, parent->text(HASSTATUS_COL));
    setNodeFlags(node, enTypesFlagsValue(parent, true), enTypesFlagsValue(parent, false));
}

// Normalises the texts in the cells themselves and returns false only when no description remains.
// The order matters: quotes and backslashes go first, so that a text made only of them and blanks
// counts as empty and the earlier description can return; the cut to 50 characters comes last.
bool TEnTypesF::ValidateNode(QTreeWidgetItem *node)
{
    const QScopedValueRollback settling(m_settingNode, true);
    QString descr = node->text(DESCR_COL);
    descr.remove(u'"').remove(u'\\');
    descr = descr.trimmed();
    if (descr.isEmpty() && !m_descrBeforeEdit.isEmpty())
        descr = m_descrBeforeEdit;
    descr.truncate(DescrMaxLen);
    node->setText(DESCR_COL, descr);
    // The capitals column is derived from the final description, after cleaning and cutting, so
    // the two always agree here.
    node->setText(UDESCR_COL, Uni_UpperCase(descr));
    node->setText(DISUBJECT_COL, node->text(DISUBJECT_COL).trimmed().left(DescrMaxLen));
    node->setText(CODE_COL, node->text(CODE_COL).trimmed().left(CodeMaxLen));
    return !descr.isEmpty();
}

// A fee or expense type never has a pending status; a new node that did
// not get a description or a code is taken away again.
bool TEnTypesF::Node_NormEdited(QTreeWidgetItem *node, int)
{
    // Kept in a variable because the answer is needed again after UpdateDb, when a failed
    // insertion has to be taken back.
    const bool isNew = NodeID(node) == -1;
    if (!ValidateNode(node)) {
        if (isNew)
            DropUnwrittenNewNodes();
        return false;
    }
    // Done before UpdateDb, so that the "." reaches the working row and not just the cell.
    if (enTypesIsFeeOrExpense(NodeCode(node))) {
        const QScopedValueRollback settling(m_settingNode, true);
        node->setText(HASSTATUS_COL, EnTypesNotApplicable);
    }
    const bool done = UpdateDb(isNew ? 1 : 2, node, node->parent());
    if (isNew && !done)
        DropUnwrittenNewNodes();
    return done;
}

// Walks the working rows, passing over the type's own row and those marked deleted, so the code of
// a deleted type can be used again. The comparison is exact: Node_DbEdit passes the code in
// capitals and lifts the filter first, so that hidden rows are compared too.
bool TEnTypesF::codeUsedElsewhere(const QString &code, int ID) const
{
    const int idColumn = RamT->fieldIndex(IDFldName);
    const int codeColumn = RamT->fieldIndex(u"ET_CODE"_s);
    const int statusColumn = RamT->fieldIndex(RamStatusField);
    for (int row = 0; row < RamT->recordCount(); ++row)
        if (RamT->valueAt(row, idColumn).toInt() != ID && RamT->valueAt(row, statusColumn).toInt() != RamDeleted
            && RamT->stringAt(row, codeColumn) == code)
            return true;
    return false;
}

// The node's cells into the current working row, as insertion and
// change write them.
void TEnTypesF::writeNodeValues(QTreeWidgetItem *node)
{
    RamT->fieldByName(u"ET_DESCR"_s).setString(NodeDescr(node));
    RamT->fieldByName(u"ET_HASSTATUS"_s).setString(node->text(HASSTATUS_COL).left(1));
    RamT->fieldByName(u"ET_CODE"_s).setString(node->text(CODE_COL));
    RamT->fieldByName(u"ET_COLOR"_s).setInteger(node->data(COLOR_COL, Qt::UserRole).toInt());
    // Text that is no number counts as 0, and values outside the range move to the nearest end:
    // "7" is recorded as 4 and "-1" as 0.
    RamT->fieldByName(u"ET_DI_STATE"_s).setInteger(qBound(0, node->text(DISTATE_COL).toInt(), EnTypesDiaryStates));
    RamT->fieldByName(u"ET_DI_SUBJECT"_s).setString(node->text(DISUBJECT_COL));
    RamT->fieldByName(u"ET_DISP"_s).setInteger(enTypesFlagsValue(node, true));
    RamT->fieldByName(u"ET_NEWATTR"_s).setInteger(enTypesFlagsValue(node, false));
}

bool TEnTypesF::Node_DbInsert(QTreeWidgetItem *node)
{
    const QScopedValueRollback settling(m_settingNode, true);
    return InsertNewWorkingRow(node, [this, node] {
        // The missing status and the capitals are put into the cells first, because
        // writeNodeValues takes its values from there.
        if (node->text(HASSTATUS_COL).isEmpty())
            node->setText(HASSTATUS_COL, u"-"_s);
        node->setText(CODE_COL, Uni_UpperCase(node->text(CODE_COL)));
        RamT->fieldByName(u"ET_CATEG"_s).setInteger(1);
        RamT->fieldByName(AttrFldName).setInteger(0);
        RamT->fieldByName(u"ET_VATID"_s).setInteger(0);
        writeNodeValues(node);
    });
}

bool TEnTypesF::Node_DbEdit(QTreeWidgetItem *node)
{
    const QScopedValueRollback settling(m_settingNode, true);
    // An empty diary subject takes the description on a change.
    if (node->text(DISUBJECT_COL).isEmpty())
        node->setText(DISUBJECT_COL, NodeDescr(node));
    // Set up before the filter is lifted, so that every way out below, the failed search included,
    // shows the filtered rows again.
    const auto refilter = qScopeGuard([this] { ShowFilteredRows(); });
    const QString code = Uni_UpperCase(node->text(CODE_COL));
    RamT->setFiltered(false);
    // A code in use elsewhere is cleared after the message, but the other changes of the node are
    // still written. An empty code is not compared, so many types may have none.
    if (!code.isEmpty() && codeUsedElsewhere(code, NodeID(node))) {
        OxalMessageDlg(EnTypesCodeUsed.arg(OxalHTMLEscape(code)), mkStop, {u"&ΟΚ"_s}, 1);
        node->setText(CODE_COL, QString());
    } else {
        node->setText(CODE_COL, code);
    }
    if (!LocateWorkingRow(NodeID(node)))
        return false;
    // The change mark and the values go between edit and post, so they enter the row as one
    // change.
    RamT->edit();
    MarkWorkingRowChanged();
    writeNodeValues(node);
    return RamT->post();
}

bool TEnTypesF::Node_DbMove(QTreeWidgetItem *node, QTreeWidgetItem *newParent)
{
    // The new code is sought first, so lack of one is reported before the two group rules are
    // tested. None of the three refusals touches the node.
    const QString code = Get_NewcategKod(Drag_Root);
    if (code.isEmpty()) {
        OxalMessageDlg(Mess_NoNewKod, mkStop, {u"Ά&κυρο"_s}, 1);
        return false;
    }
    if (!newParent) {
        OxalMessageDlg(EnTypesFixedGroups, mkInformation, {u"Ά&κυρο"_s}, 1);
        return false;
    }
    if (!Vell_TreeCodeSameRoot(NodeCode(node), NodeCode(newParent))) {
        OxalMessageDlg(EnTypesOtherGroup, mkInformation, {u"Ά&κυρο"_s}, 1);
        return false;
    }
    return MoveNodeToCode(node, code);
}

// A type with actions in its group's table stays; the count is asked of
// the server, so actions of other users count too.
bool TEnTypesF::IsNode_Used(QTreeWidgetItem *node)
{
    const QString code = NodeCode(node);
    // The code decides which of three tables holds the actions to be counted.
    const QString table = Is_EcoType(code) ? u"T_ECONOM"_s : Is_Sxetika(code) ? u"T_RELFILES"_s : u"T_ENERG"_s;
    auto *dm = Oxal_ApplDataModule();
    if (!dm || NodeID(node) <= 0)
        return false;
    TOxalKbmClientQuery count;
    dm->Assign_Queries({&count});
    // A table name cannot be a bound parameter, so it is put into the text from the three fixed
    // names above; the ID is bound.
    count.setSQL(u"select count(en_categ) from %1 where en_categ=?"_s.arg(table));
    count.setParams({NodeID(node)});
    try {
        count.OxalOpen();
    } catch (const EOxalServerError &error) {
        // Without the count the type may be in use: it stays.
        OxalMessageDlg(error.message(), mkWarning, {u"Ά&κυρο"_s}, 1);
        return true;
    }
    return !count.isEmpty() && count.field(0)->asInteger() > 0;
}
