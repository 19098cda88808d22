// The creditor action-code editor's window: its columns, search and mapping
// panel, loading the cached codes and mappings of the creditor, focusing a
// code, the settings and the show routine.

#include "Vell_CollCustEnTypes.h"

#include "Vell_CollGrids.h"
#include "Vell_PrCollRelF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_TextSplit.h>
#include <Oxal_WindLib.h>
#include <Oxal_cxColumnLook.h>
#include <VellGlobals.h>
#include <Vell_CategSearchPanel.h>
#include <Vell_CategTree.h>
#include <Vell_Lookups.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The creditor's code is appended, so 141 keeps its settings under DEFINE_CCET_141, apart from the
// other creditors.
const QString CustEnTypesSection = u"DEFINE_CCET_"_s;
const QString CustEnTypesKeyKind = u"KeyKind"_s;
const QString CustEnTypesPanelHeight = u"EnTypesPanel_h"_s;
const QString CustEnTypesLayoutFile = u"Define_CCETV2_%1.dat"_s;
const QString CustEnTypesCaption = u"Ενέργειες %1: Ορισμός & Αντιστοίχηση"_s;
const QString CustEnTypesEmptyDescr = u"Κενή Περιγραφή Κατηγορίας δεν έχει νόημα...!"_s;
const QString CustEnTypesPanelCaption =
    u"Η τρέχουσα ενέργεια συσχετίζεται με τήν/τίς εξής ενέργειες τού VARESH:"_s;
const QString CustEnTypesNotFound = u" :: Δεν βρέθηκε!"_s;
// A calculated field of CrossT that repeats CCCET_ENCATEG, so that the grid can show the bare ID
// beside the type's text.
const QString CustEnTypesDisplayType = u"CCCETDISP_ENCATEG"_s;

const TVellGlobF *custEnTypesGlobals()
{
    return Vell_GlobalsForm();
}

// The cache's rows of one creditor into `rows`, by column name, as loaded.
void custEnTypesCopy(const TOxalDataSet &cache, const QString &creditorField, int creditor, TOxalDataSet &rows)
{
    // Columns are paired by name once, before the rows are walked. A cache column that the target
    // lacks is left out, so a new field reaches the editor only when it has the same name in both
    // tables.
    const int creditorColumn = cache.fieldIndex(creditorField);
    QList<std::pair<int, TOxalField *>> pairs;
    for (int column = 0; column < cache.fieldCount(); ++column)
        if (TOxalField *field = rows.findField(cache.field(column)->name()))
            pairs.append({column, field});
    for (int row = 0; row < cache.recordCount(); ++row) {
        if (cache.valueAt(row, creditorColumn).toInt() != creditor)
            continue;
        rows.append();
        for (const auto &[column, field] : pairs)
            field->setValue(cache.valueAt(row, column));
        // The status is no part of the pairing by intent: each copied row starts as loaded, and
        // later edits are told apart from that state.
        rows.fieldByName(TVell_CategF::RamStatusField).setInteger(TVell_CategF::RamLoaded);
        rows.post();
    }
}

// The cache's rows of one creditor into a write-back query under the
// database's column names.
void custEnTypesBaseline(const TOxalDataSet &cache, const QString &creditorField, int creditor,
                         const QList<std::pair<QString, QString>> &columns, TOxalDataSet &query)
{
    // No row status is written here, unlike in the copy above. The appended rows look like new
    // ones until the caller clears the query's change log.
    const int creditorColumn = cache.fieldIndex(creditorField);
    for (int row = 0; row < cache.recordCount(); ++row) {
        if (cache.valueAt(row, creditorColumn).toInt() != creditor)
            continue;
        query.append();
        // Each pair is the database's name first and the cache's name second, for example
        // CCET_CATEG filled from CCET_EXTCUST.
        for (const auto &[stored, cached] : columns)
            query.fieldByName(stored).setValue(cache.valueAt(row, cache.fieldIndex(cached)));
        query.post();
    }
}

QString custEnTypesFlag(bool on)
{
    // These two marks are also the choices of the tree's flag columns, so both places must change
    // together.
    return on ? u"+"_s : u"-"_s;
}

} // namespace

TCollCustEnTypesF::TCollCustEnTypesF(QWidget *parent)
    : TVell_CategF(parent)
    , LookT(new TOxalDataSet(this))
    , CrossT(new TOxalDataSet(this))
    , CodesQ(new TOxalKbmClientQuery(this))
    , CrossQ(new TOxalKbmClientQuery(this))
{
    // The base class works on the code table through these names and column numbers, so they are
    // set before anything is built or loaded.
    IDFldName = u"CCET_ID"_s;
    TreeCodeFldName = u"CCET_TREECODE"_s;
    DescrFldName = u"CCET_DESCR"_s;
    usedname = u"CCET_USED"_s;
    wins_name = u"CCET_WHEN_INS"_s;
    wupd_name = u"CCET_WHEN_UPD"_s;
    wlupd_name = u"CCET_WHEN_LUPD"_s;
    uins_name = u"CCET_USER_INS"_s;
    uupd_name = u"CCET_USER_UPD"_s;
    tname = u"T_COLL_CUST_ENTYPES"_s;
    DescrColIdx = DESCR_COL;
    CompareColIdx = DESCR_COL;
    Empty_field_message = CustEnTypesEmptyDescr;
    Mess_NoDeeper = u"Δεν επιτρέπεται η δημιουργία βαθύτερου επιπέδου!"_s;
    Mess_NoNewKod = u"Δεν είναι δυνατή η δημιουργία νέου κωδικού στο επίπεδο αυτό!"_s;
    CodesQ->setObjectName(u"CodesQ"_s);
    CodesQ->setTableName(u"T_COLL_CUST_ENTYPES"_s);
    CodesQ->setKeyFields(u"CCET_ID"_s);
    CrossQ->setObjectName(u"CrossQ"_s);
    CrossQ->setTableName(u"T_COLL_CROSSCUST_ET"_s);
    CrossQ->setKeyFields(u"CCCET_ID"_s);
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({CodesQ, CrossQ});
    // The order matters: the mapping grid is bound to CrossT, the mapping panel takes the finished
    // tree into its splitter, and the actions put their toolbar into that panel.
    defineTables();
    buildColumns();
    buildFindPanel();
    buildMappingPanel();
    buildActions();
    // Filling the tree and reloading it move the current node many times. Those moves are skipped
    // here, and the code that causes them focuses the final node itself.
    connect(YpL, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        if (!m_focusing && !IsFillingTreeList)
            FocusCode(node);
    });
}

TCollCustEnTypesF::~TCollCustEnTypesF() = default;

void TCollCustEnTypesF::defineTables()
{
    using T = TOxalFieldType;
    // The names must match those of the cache, since loading pairs the columns by name. Expense
    // and fee have no field of their own: both are bits of CCET_ATTR.
    RamT->addFields({{u"CCET_ID"_s, T::Integer},           {u"CCET_EXTCUST"_s, T::Integer},
                     {u"CCET_TREECODE"_s, T::String, 18},  {u"CCET_DESCR"_s, T::WideString, 100},
                     {u"CCET_ATTR"_s, T::Integer},         {u"CCET_CUSTCODE"_s, T::WideString, 20},
                     {u"CCET_CUSTCODE2"_s, T::WideString, 20}, {u"CCET_USED"_s, T::String, 1},
                     {u"CCET_POSSRES"_s, T::WideString, 255}, {u"CCET_STR1"_s, T::WideString, 100},
                     {u"CCET_WHEN_INS"_s, T::DateTime},
                     {u"CCET_WHEN_UPD"_s, T::DateTime},    {u"CCET_WHEN_LUPD"_s, T::DateTime},
                     {u"CCET_USER_INS"_s, T::Integer},     {u"CCET_USER_UPD"_s, T::Integer},
                     {RamStatusField, T::Integer}});
    CrossT->setObjectName(u"CrossT"_s);
    CrossT->addFields({{u"CCCET_ID"_s, T::Integer},        {u"CCCET_EXTCUST"_s, T::Integer},
                       {u"CCCET_ENCATEG"_s, T::Integer},   {u"CCCET_CCET"_s, T::Integer},
                       {u"CCCET_ACTIVE"_s, T::String, 1},  {u"CCCET_WHEN_INS"_s, T::DateTime},
                       {u"CCCET_WHEN_UPD"_s, T::DateTime}, {u"CCCET_WHEN_LUPD"_s, T::DateTime},
                       {u"CCCET_USER_INS"_s, T::Integer},  {u"CCCET_USER_UPD"_s, T::Integer},
                       {RamStatusField, T::Integer},
                       {CustEnTypesDisplayType, T::Integer, 0, 0, false, TOxalFieldKind::Calculated}});
    CrossT->onCalcFields = [](TOxalDataSet &rows) {
        // Both fields hold the same type ID. Only the grid column of CCCET_ENCATEG replaces it
        // with text.
        rows.fieldByName(CustEnTypesDisplayType).setValue(rows.fieldByName(u"CCCET_ENCATEG"_s).value());
    };
    // A stored mapping whose mark the user changes is changed.
    CrossT->onFieldChange = [this](TOxalField &field) {
        // Other fields are ignored, which also ends the handler's call for the status field that
        // it sets below.
        if (field.name().compare(u"CCCET_ACTIVE"_s, Qt::CaseInsensitive) != 0)
            return;
        TOxalField &status = CrossT->fieldByName(RamStatusField);
        // Only a loaded row becomes changed. A new one must stay new, or it would no longer be
        // known as a mapping still to be inserted, and a deleted one must stay deleted.
        if (status.asInteger() != RamLoaded)
            return;
        status.setInteger(RamChanged);
        markChanged();
    };
    // The filter reads Current_CCET_ID at the time it runs, so a new value shows no effect until
    // refreshFilter is called, as FocusCode does.
    CrossT->setFilter([this](const TOxalDataSet &rows) {
        return rows.fieldByName(u"CCCET_CCET"_s).asInteger() == Current_CCET_ID;
    });
    CrossT->open();
    CrossT->setFiltered(true);
}

void TCollCustEnTypesF::buildColumns()
{
    // The captions stand in the order of the column numbers, which the loops and the search below
    // rely on. The second code's caption and the ID's may be replaced by SetCreditor.
    YpL->setHeaderLabels({u"ID"_s, u"Περιγραφή"_s, u"TreeCode"_s, u"Level"_s, u"ΠΕΡΙΓΡΑΦΗ"_s, u"Κωδικός"_s,
                          u"Κωδικός 2"_s, u"Ενεργός"_s, u"Δημιουργεί Έξοδο"_s, u"Δημιουργεί Αμοιβή"_s,
                          u"Πιθ.Αποτ/ματα"_s});
    // This is the state before a creditor is known. SetCreditor then shows the second code and the
    // expense column for the creditors that have them.
    for (int hidden : {int(ID_COL), int(TREECODE_COL), int(LEVEL_COL), int(UDESCR_COL), int(CODE2_COL),
                       int(EXPENSE_COL), int(FEE_COL), int(POSSRES_COL)})
        YpL->setColumnHidden(hidden, true);
    YpL->setColumnWidth(DESCR_COL, 300);
    for (int flag : {int(USED_COL), int(EXPENSE_COL), int(FEE_COL)})
        YpL->setItemDelegateForColumn(flag, new TVell_CategChoiceDelegate({u"+"_s, u"-"_s}, YpL));
    // F2 starts no edit here: a click on the selected cell does.
    YpL->setEditTriggers(QAbstractItemView::SelectedClicked);
    // The hidden columns are the user's to show.
    YpL->header()->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (int column = ID_COL; column <= POSSRES_COL; ++column) {
        // The description gets no entry in the header's menu, so the user cannot hide the column
        // that carries the tree.
        if (column == DESCR_COL)
            continue;
        auto *show = new QAction(YpL->headerItem()->text(column), YpL->header());
        show->setCheckable(true);
        connect(show, &QAction::toggled, this, [this, column](bool on) { YpL->setColumnHidden(column, !on); });
        YpL->header()->addAction(show);
        // Kept so that the ticks and texts can be brought in line after the program itself changes
        // a column.
        m_columnChoices.append({column, show});
    }
    syncColumnChoices();
}

void TCollCustEnTypesF::syncColumnChoices()
{
    for (const auto &[column, show] : std::as_const(m_columnChoices)) {
        // Without the blocker setChecked would send toggled and set the column's visibility in
        // turn. Here the column is the source and the tick follows it.
        const QSignalBlocker quiet(show);
        // The text is read again because SetCreditor may have renamed the heading since the entry
        // was made.
        show->setText(YpL->headerItem()->text(column));
        show->setChecked(!YpL->isColumnHidden(column));
    }
}

void TCollCustEnTypesF::buildFindPanel()
{
    // The position in this list is the search kind that SearchKey, FormKeyDown and the stored
    // setting work with. SetCreditor appends the second code as a fourth item, so new kinds must
    // not be put in between.
    const QStringList kinds = {u"Περιγραφής"_s, u"ID"_s, u"Κωδικός Τράπεζας"_s};
    const TVell_CategSearchPanel search = Vell_AddCategSearchPanel(*this, u"Αναζήτηση βάσει:"_s, kinds,
                                                                   [this](int direction) { SearchKey(direction); });
    KeyCB = search.KeyCB;
    KeyEd = search.KeyEd;
    KeyEdLeftB = search.KeyEdLeftB;
    KeyEdRightB = search.KeyEdRightB;
}

// Alt+1 and Alt+2 choose the description and the ID searches.
bool TCollCustEnTypesF::FormKeyDown(QKeyEvent *event)
{
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (alt && (event->key() == Qt::Key_1 || event->key() == Qt::Key_2)) {
        // Choosing the kind and moving to the key field go together, so the user can type at once.
        // Returning true marks the key as used; other keys go on to the base class.
        KeyCB->setCurrentIndex(event->key() == Qt::Key_1 ? ByDescription : ByID);
        KeyEd->setFocus();
        return true;
    }
    return TVell_CategF::FormKeyDown(event);
}

// The tree above, the mapping panel (and creditor 141's possible results)
// below, split by the user.
void TCollCustEnTypesF::buildMappingPanel()
{
    // The cast needs the form's layout to be a vertical box. The tree leaves that layout before
    // the splitter takes it, and the splitter is put in its place at the end.
    auto *vertical = static_cast<QVBoxLayout *>(layout());
    vertical->removeWidget(YpL);
    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName(u"Splitter"_s);
    Splitter->addWidget(YpL);
    EnTypesPanel = new QWidget(Splitter);
    EnTypesPanel->setObjectName(u"EnTypesPanel"_s);
    auto *panel = new QVBoxLayout(EnTypesPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    EnTypesL = new QLabel(CustEnTypesPanelCaption, EnTypesPanel);
    Grid1 = Vell_CollGrid(EnTypesPanel, u"Grid1"_s);
    View1 = Vell_ReadOnlyView(Grid1, u"View1"_s, CrossT);
    PossResPanel = new QWidget(EnTypesPanel);
    auto *possible = new QVBoxLayout(PossResPanel);
    possible->setContentsMargins(0, 0, 0, 0);
    possible->addWidget(new QLabel(u"Πιθανά Αποτελέσματα:"_s, PossResPanel));
    PossResLB = new QListWidget(PossResPanel);
    PossResLB->setObjectName(u"PossResLB"_s);
    possible->addWidget(PossResLB);
    // Hidden until SetCreditor finds a creditor with possible results.
    PossResPanel->setVisible(false);
    auto *lower = new QHBoxLayout;
    lower->addWidget(Grid1, 2);
    lower->addWidget(PossResPanel, 1);
    panel->addWidget(EnTypesL);
    panel->addLayout(lower, 1);
    Splitter->addWidget(EnTypesPanel);
    // The tree gets three parts of the extra height and the panel one. A height stored by an
    // earlier window replaces this split when the window is shown.
    Splitter->setStretchFactor(0, 3);
    Splitter->setStretchFactor(1, 1);
    vertical->addWidget(Splitter, 1);
    // Comes last because it needs View1.
    buildMappingColumns();
}

void TCollCustEnTypesF::buildMappingColumns()
{
    const std::pair<const char16_t *, const char16_t *> shown[] = {
        {u"CCCET_ACTIVE", u"Ενεργός"},
        {u"CCCETDISP_ENCATEG", u"ID Είδος Ενέργειας Varesh"},
        {u"CCCET_ENCATEG", u"Είδος Ενέργειας Varesh"},
        {u"ramstatus", u"ramstatus"}};
    for (const auto &[field, caption] : shown) {
        TOxalGridColumn *column = View1->createColumn(QString::fromUtf16(field));
        column->fieldName = QString::fromUtf16(field);
        column->caption = QString::fromUtf16(caption);
        // No column can be edited by default; the active mark alone is opened again below.
        column->editing = false;
    }
    View1->columnsChanged();
    TOxalGridColumn *active = View1->columnByFieldName(u"CCCET_ACTIVE"_s);
    active->editing = true;
    active->width = 60;
    Oxal_cxUseItem(*active, u"LogicalEd"_s);
    View1->columnByFieldName(CustEnTypesDisplayType)->width = 150;
    TOxalGridColumn *type = View1->columnByFieldName(u"CCCET_ENCATEG"_s);
    type->width = 320;
    // Only the shown text is replaced. The value stays the type's ID, which the lookups and
    // ShownMappedTypes read.
    type->onGetDisplayText = [this](const TOxalGridColumn &column, int row, const QVariant &value, QString &text) {
        cxEnTypeEd_TableView_GetDisplayText(column, row, value, text);
    };
    TOxalGridColumn *status = View1->columnByFieldName(RamStatusField);
    // The status column is kept out of sight instead of being left out, because the drawing below
    // reads each row's state from it.
    status->visible = false;
    status->hidden = true;
    const int statusColumn = View1->indexOfColumn(status);
    for (int i = 0; i < View1->columnCount(); ++i)
        View1->column(i)->onCustomDrawCell = [this, statusColumn](const TOxalGridColumn &, TOxalGridCellDraw &cell) {
            const int state = View1->value(cell.row, statusColumn).toInt();
            // New mappings are green, deleted ones red and changed ones dark blue. A loaded one
            // gets an invalid colour, which stands for no special drawing.
            const QColor text = state == RamNew ? QColor(0, 108, 0)
                : state == RamDeleted           ? QColor(176, 0, 0)
                : state == RamChanged           ? QColor(0, 0, 128)
                                                : QColor();
            if (!text.isValid())
                return false;
            // On a selected row the state's colour moves to the background and the text turns
            // yellow, so a selected new mapping is yellow on green and its state can still be
            // told.
            if (cell.selected) {
                cell.background = state == RamNew ? QColor(0, 128, 0) : state == RamDeleted ? QColor(Qt::red)
                                                                                            : QColor(Qt::blue);
                cell.textColor = Qt::yellow;
            } else {
                cell.textColor = text;
            }
            return false;
        };
    View1->setEditing(true);
    // Editing the active mark needs the right to change codes, which ApplyRights expresses through
    // DoAddL, and the table's lock. The right is tested first, so a user without it does not take
    // the lock.
    View1->onEditing = [this](int, int) { return DoAddL->isEnabled() && TakeTableLock(); };
    SetViewArray({View1});
    SetViewNameArray({u"View1"_s});
}

void TCollCustEnTypesF::buildActions()
{
    SaveL->setObjectName(u"UpdateL"_s);
    RefreshL->setObjectName(u"RefreshB"_s);
    PrintL->setObjectName(u"printB"_s);
    PrintL->setText(u"Εκτύπωση"_s);
    IDInfoL->setObjectName(u"GetID_InfoL"_s);
    IDInfoL->setToolTip(u"Εμφάνιση ID του επιλεγμένου Είδους Ενέργειας"_s);
    DoAddL = new QAction(u"Πρόσθεση"_s, this);
    DoAddL->setObjectName(u"DoAddL"_s);
    DoAddL->setToolTip(u"Πρόσθεση Συσχετισμού"_s);
    DoAddL->setShortcut(QKeySequence(Qt::ALT | Qt::Key_A));
    // The shortcut works while the focus is in this form or a child of it, which requires the
    // action to be added to the form, as happens below. Other open windows can then use Alt+A for
    // themselves.
    DoAddL->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    DoRemL = new QAction(u"Αφαίρεση"_s, this);
    DoRemL->setObjectName(u"DoRemL"_s);
    DoRemL->setToolTip(u"Αφαίρεση Συσχετισμού"_s);
    addActions({DoAddL, DoRemL});
    connect(DoAddL, &QAction::triggered, this, [this] { DoAddLExecute(); });
    connect(DoRemL, &QAction::triggered, this, [this] { DoRemLExecute(); });
    auto *mappingTools = new TOxalWrappingToolBar(EnTypesPanel);
    mappingTools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    mappingTools->addActions({DoAddL, DoRemL});
    // Position 1 puts the toolbar between the panel's label and the row with the grid.
    static_cast<QVBoxLayout *>(EnTypesPanel->layout())->insertWidget(1, mappingTools);
}

bool TCollCustEnTypesF::SetCreditor(int code)
{
    // An unknown code leaves before anything is set, so the form keeps its state and the caller
    // gets false.
    const TVell_CollCreditorRange *range = Vell_CollCreditorRange(code);
    if (!range)
        return false;
    m_range = *range;
    // The highest used ID starts at the range's first one, 20001 for creditor 141, and loading can
    // only raise it.
    MaxUsedID = m_range.firstID;
    // The lock and the picker's window number are derived from the code, so two creditors can be
    // edited at the same time without sharing either.
    TableID_ForLock = code + KindBase;
    SelectWind_ID = code + PickerKindBase;
    IniSection = CustEnTypesSection + QString::number(code);
    // Without the file information the layout file's name is not set here, and an empty name makes
    // opening and closing skip the tree's layout.
    if (Appl_Info && Appl_Info->FilesInfo)
        TreeLayoutFile = Appl_Info->FilesInfo->Private_Path + CustEnTypesLayoutFile.arg(code);
    TheGridIniName = TreeLayoutFile;
    const bool second = !m_range.secondCodeCaption.isEmpty();
    YpL->setColumnHidden(CODE2_COL, !second);
    if (second) {
        YpL->headerItem()->setText(CODE2_COL, m_range.secondCodeCaption);
        // The item is appended on each call, so a form should be given its creditor once, and
        // before the stored search kind is chosen, whose limit is the number of items.
        KeyCB->addItem(m_range.secondCodeSearch);
    }
    YpL->setColumnHidden(EXPENSE_COL, !m_range.expenseColumn);
    if (m_range.orderIDs)
        YpL->headerItem()->setText(ID_COL, u"Κωδ.Εντολής"_s);
    PossResPanel->setVisible(m_range.possibleResults);
    // Both calls follow the changes of headings and visibility, since the widths and the header's
    // menu are taken from the result.
    YpL->WidenColumnsToHeadings();
    syncColumnChoices();
    SetBasCaption(CustEnTypesCaption.arg(Get_CollCreditor_Descr(code)));
    return true;
}

void TCollCustEnTypesF::ApplyRights()
{
    // Without the right the adding and removing actions disappear altogether. The disabled DoAddL
    // also blocks editing in the mapping grid.
    const bool allowed = Perm_Allowed(CodesRight);
    for (QAction *action : {AddNodeL, AddChildL, DoAddL, DoRemL}) {
        action->setEnabled(allowed);
        action->setVisible(allowed);
    }
    // Deleting a code is not offered here whatever the user's rights, and printing is offered to
    // everyone.
    DelNodeL->setEnabled(false);
    DelNodeL->setVisible(false);
    PrintL->setEnabled(true);
    PrintL->setVisible(true);
}

void TCollCustEnTypesF::SearchKey(int direction)
{
    switch (KeyCB->currentIndex()) {
    case ByID: Find_KeyOccur(KeyEd->text(), true, direction, ID_COL, true); break;
    case ByBankCode: Find_KeyOccur(KeyEd->text(), false, direction, CODE_COL, false); break;
    case BySecondCode: Find_KeyOccur(KeyEd->text(), false, direction, CODE2_COL, false); break;
    // The description search runs on the hidden column, which holds the description in upper case,
    // and also serves when no kind is chosen.
    default: Find_KeyOccur(KeyEd->text(), false, direction, UDESCR_COL, false); break;
    }
}

void TCollCustEnTypesF::Fill_RamT()
{
    // Starts again from the range's first ID; the rows raise it as NodeReadPlus reads them into
    // the tree.
    MaxUsedID = m_range.firstID;
    // The filter lets through the mappings of the focused code only, so it is off while the
    // mappings of all codes are replaced.
    CrossT->setFiltered(false);
    CrossT->emptyTable();
    const TVellGlobF *globals = custEnTypesGlobals();
    // Without an active cache no rows are copied, and the form shows an empty creditor.
    if (globals && globals->CCET->isActive()) {
        custEnTypesCopy(*globals->CCET, u"CCET_EXTCUST"_s, m_range.code, *RamT);
        custEnTypesCopy(*globals->CrossCCET, u"CCCET_EXTCUST"_s, m_range.code, *CrossT);
    }
    // A copy as loaded, in which possible results are looked up by bank code without moving the
    // current row of RamT.
    LookT->copyFrom(*RamT);
    CrossT->setFiltered(true);
    CrossT->refreshFilter();
    // With the lock written, the highest stored ID counts as well, as it may be above those in the
    // cache. The larger of the two is kept, so the number does not go down.
    if (LockWritten)
        MaxUsedID = std::max(MaxUsedID, highestStoredID());
}

// The write-back queries hold the creditor's rows as the database has them,
// so that a store sends only what changed. The cache is that state: it
// changes only after a store succeeded, so a failed one starts again from it.
void TCollCustEnTypesF::Fill_CacheTable()
{
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return;
    // Once open, the queries keep their columns and need only be emptied, which saves another call
    // to the server.
    if (CodesQ->isActive() && CrossQ->isActive()) {
        CodesQ->emptyTable();
        CrossQ->emptyTable();
    } else {
        // No built-in creditor has the code -1. The select is there to open the query with the
        // table's columns, and the rows come from the cache below.
        CodesQ->setSQL(u"select * from T_COLL_CUST_ENTYPES where %1=%2 order by %3"_s.arg(u"CCET_CATEG"_s)
                           .arg(-1)
                           .arg(u"CCET_TREECODE"_s));
        CrossQ->setSQL(u"select * from T_COLL_CROSSCUST_ET where %1=-1"_s.arg(u"CCCET_CATEG"_s));
        dm->GetMulti({CodesQ, CrossQ});
    }
    if (const TVellGlobF *globals = custEnTypesGlobals(); globals && globals->CCET->isActive()) {
        // The creditor is CCET_CATEG in the database and CCET_EXTCUST in the cache, and CCET_CODE
        // is CCET_CUSTCODE there. The times and users of insertion and change are not copied.
        custEnTypesBaseline(*globals->CCET, u"CCET_EXTCUST"_s, m_range.code,
                            {{u"CCET_ID"_s, u"CCET_ID"_s}, {u"CCET_CATEG"_s, u"CCET_EXTCUST"_s},
                             {u"CCET_TREECODE"_s, u"CCET_TREECODE"_s}, {u"CCET_DESCR"_s, u"CCET_DESCR"_s},
                             {u"CCET_ATTR"_s, u"CCET_ATTR"_s}, {u"CCET_CODE"_s, u"CCET_CUSTCODE"_s},
                             {u"CCET_CUSTCODE2"_s, u"CCET_CUSTCODE2"_s}, {u"CCET_USED"_s, u"CCET_USED"_s},
                             {u"CCET_POSSRES"_s, u"CCET_POSSRES"_s}, {u"CCET_STR1"_s, u"CCET_STR1"_s}},
                            *CodesQ);
        custEnTypesBaseline(*globals->CrossCCET, u"CCCET_EXTCUST"_s, m_range.code,
                            {{u"CCCET_ID"_s, u"CCCET_ID"_s}, {u"CCCET_CATEG"_s, u"CCCET_EXTCUST"_s},
                             {u"CCCET_ET"_s, u"CCCET_ENCATEG"_s}, {u"CCCET_CCET"_s, u"CCCET_CCET"_s},
                             {u"CCCET_ACTIVE"_s, u"CCCET_ACTIVE"_s}},
                            *CrossQ);
    }
    // The rows appended above would otherwise count as insertions and be sent again by a store.
    // Both logs are therefore cleared after the last of them and before any edit is applied.
    CodesQ->clearChangeLog();
    CrossQ->clearChangeLog();
}

void TCollCustEnTypesF::readNodeValues(QTreeWidgetItem *node, const TOxalDataSet &rows)
{
    // Marks the texts as written by the program. The earlier value comes back on every way out,
    // also when the calls are nested.
    const QScopedValueRollback settling(m_settingNode, true);
    const int attribute = rows.fieldByName(u"CCET_ATTR"_s).asInteger();
    // Upper case makes the column fit for searching; the visible description column is left as it
    // is.
    node->setText(UDESCR_COL, Uni_UpperCase(rows.fieldByName(DescrFldName).asString()));
    node->setText(CODE_COL, rows.fieldByName(u"CCET_CUSTCODE"_s).asString());
    node->setText(CODE2_COL, rows.fieldByName(u"CCET_CUSTCODE2"_s).asString());
    node->setText(USED_COL, rows.fieldByName(u"CCET_USED"_s).asString());
    // One integer carries both flags, each tested by its own bit: with only the expense bit set
    // the columns show + and -.
    node->setText(EXPENSE_COL, custEnTypesFlag(attribute & ExpenseBit));
    node->setText(FEE_COL, custEnTypesFlag(attribute & FeeBit));
    node->setText(POSSRES_COL, rows.fieldByName(u"CCET_POSSRES"_s).asString());
}

void TCollCustEnTypesF::NodeReadPlus(QTreeWidgetItem *node, TOxalDataSet &rows)
{
    readNodeValues(node, rows);
    // Reading the nodes raises the highest used ID: after 20001, a code 20057 makes it 20057, and
    // a later 20012 leaves it there.
    MaxUsedID = std::max(MaxUsedID, rows.fieldByName(IDFldName).asInteger());
}

void TCollCustEnTypesF::FocusCode(QTreeWidgetItem *node)
{
    // Without a node the ID is 0, which lies below every creditor's range. It must be set before
    // the filter is refreshed and the possible results are filled, as both read it.
    Current_CCET_ID = node ? NodeID(node) : 0;
    CrossT->refreshFilter();
    CrossT->first();
    fillPossibleResults();
}

void TCollCustEnTypesF::fillPossibleResults()
{
    // Cleared before the tests, so that no results of the former code remain when there is nothing
    // to show.
    PossResLB->clear();
    if (!m_range.possibleResults)
        return;
    QTreeWidgetItem *node = FindNodeByID(Current_CCET_ID);
    if (!node)
        return;
    // The node's text lists bank codes separated by commas. With "12, ,99", the first shows the
    // description of code 12, the blank one is skipped, and 99, if no code has it, is shown
    // followed by the not-found text.
    std::array<QString, MaxPossibleResults> entries;
    const int count = DELIMSTRING_INTOARRAY(node->text(POSSRES_COL), u","_s, entries);
    for (int i = 0; i < count; ++i) {
        const QString &raw = entries[std::size_t(i)];
        const QString entry = raw.trimmed();
        if (entry.isEmpty())
            continue;
        const QVariant descr = LookT->lookup(u"CCET_CUSTCODE"_s, {entry}, DescrFldName);
        PossResLB->addItem(descr.isValid() ? descr.toString() : entry + CustEnTypesNotFound);
    }
}

QList<int> TCollCustEnTypesF::ShownMappedTypes() const
{
    QList<int> types;
    // Walks the filtered table, so the list covers the focused code only. The current row is not
    // restored: the grid's table ends on its first row.
    for (CrossT->first(); !CrossT->eof(); CrossT->next())
        types.append(CrossT->fieldByName(u"CCCET_ENCATEG"_s).asInteger());
    CrossT->first();
    return types;
}

int TCollCustEnTypesF::MappingStatus(int typeID) const
{
    const QVariant status = CrossT->lookup(u"CCCET_ENCATEG"_s, {typeID}, RamStatusField);
    // The result is 0 when no mapping to the type is found.
    return status.isValid() ? status.toInt() : 0;
}

void TCollCustEnTypesF::DoAcceptMsg(int wParam, int lParam, bool &handled)
{
    // The base class sees every message first. Only the two that ask for a reload are then marked
    // as handled and answered here.
    TVell_FormF::DoAcceptMsg(wParam, lParam, handled);
    if (wParam != RefreshMessage && wParam != ReloadTreeMessage)
        return;
    handled = true;
    RefreshBExecute();
}

// The focused code stays focused when the reload still has it.
void TCollCustEnTypesF::RefreshBExecute()
{
    const int focused = Current_CCET_ID;
    {
        // The reload and the return to the old node would each trigger FocusCode through the
        // tree's signal. It is held back and called once below, for whichever node ends up
        // focused.
        const QScopedValueRollback detached(m_focusing, true);
        RefreshLExecute();
        ShowNodeByID(focused);
    }
    FocusCode(FocusedNode());
}

void TCollCustEnTypesF::PrintLExecute()
{
    Vell_ShowPrCollRel(m_range.code);
}

void TCollCustEnTypesF::IDInfoLExecute()
{
    GetID_InfoLExecute();
}

void TCollCustEnTypesF::GetID_InfoLExecute()
{
    // The tree code is filled with zeros on the right up to TreeCodeLen, so 0102 becomes 0102
    // followed by zeros. A longer code is not cut.
    if (QTreeWidgetItem *node = FocusedNode())
        ShowNodeIDInfo(node, NodeCode(node).leftJustified(TreeCodeLen, u'0'));
}

void TCollCustEnTypesF::FormClose(TOxalCloseAction &Action)
{
    if (!TreeLayoutFile.isEmpty())
        Store_TreeLayout(TreeLayoutFile);
    Custom_Store_Views();
    // The height, the search kind and the layouts are read from the live widgets, so they are
    // stored before the base class closes the form.
    IniWriteInteger(CustEnTypesPanelHeight, EnTypesPanel->height());
    IniWriteInteger(CustEnTypesKeyKind, KeyCB->currentIndex());
    WritePosSize_ToIni();
    // The notice carries the creditor's code and goes out only if something was stored, so closing
    // after mere viewing causes no reloads elsewhere.
    if (DataStored)
        if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
            dm->Publish_NeedUpdMsg_ARec(CodesNoticeTable, m_range.code, 0);
    TVell_CategF::FormClose(Action);
}

void Vell_ShowCollCustEnTypes(int CreditorCode)
{
    // Each creditor has its own window kind, so several can be open side by side, but one creditor
    // has one window.
    const int kind = CreditorCode + TCollCustEnTypesF::KindBase;
    TOxalFormF *open = nullptr;
    // The code is tested first, so an unknown one does nothing at all. When ShowOpenWindow reports
    // an open window, no second one is made.
    if (!Vell_CollCreditorRange(CreditorCode) || ShowOpenWindow(kind, 0, open))
        return;
    auto *form = TVell_CategF::CreateCateg<TCollCustEnTypesF>(kind, TVell_CategF::EditCacheMode);
    if (!form)
        return;
    // Must come before the settings are read, because it sets their section, and before the data
    // is loaded, because it sets the range. The result needs no test, as the code was checked
    // above.
    form->SetCreditor(CreditorCode);
    form->ReadPosSize_FromIni();
    const int keyKind = form->IniReadDefInteger(CustEnTypesKeyKind, 0);
    // A stored kind can exceed the items present: 3 with three items becomes 2, and a negative one
    // becomes 0.
    form->KeyCB->setCurrentIndex(qBound(0, keyKind, form->KeyCB->count() - 1));
    form->ApplyRights();
    form->Read_Data_WhenOpen();
    if (!form->TreeLayoutFile.isEmpty())
        form->ReStore_TreeLayout(form->TreeLayoutFile);
    form->Custom_ReStore_Views();
    // The tree gets what the panel leaves, but at least 100: of 700 with a stored 200 it gets 500.
    // With a stored 650 the sizes are 100 and 650, and the splitter scales them to fit.
    if (const int height = form->IniReadDefInteger(CustEnTypesPanelHeight, 0); height > 0)
        form->Splitter->setSizes({std::max(100, form->Splitter->height() - height), height});
    form->show();
    form->ShowNodeByID(0);
    // Called directly because the tree sends no signal when its current node stays the same, and
    // the mappings would then not follow the code shown at opening.
    form->FocusCode(form->FocusedNode());
}
