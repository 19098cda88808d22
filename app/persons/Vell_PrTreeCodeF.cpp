/*
 * Prints one of the program's tree-coded lists: action types, accounts or a category list.
 * Vell_ShowPrTreeCode opens one window per table and init_Form fits its options to that table. On
 * OK, PrepareData copies the globals' cache into a memory table of the window, adds counts where
 * the list has them and chooses the order, and the report then walks that table through m_current.
 * The template, the three column names and m_current are set together by the prepare routine and
 * are shared by the sorting and by FRepGetValue, so preparation must come before either.
 */
#include "Vell_PrTreeCodeF.h"

#include "Vell_CatVarF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_LongRun.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_CategTree.h>
#include <Vell_Lookups.h>
#include <Vell_RecTypes.h>
#include <Vell_ReportHooks.h>
#include <Vell_TreeCodes.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString PrTreeHint =
    u"Επιλέξτε το εικονίδιο του Εκτυπωτή για να προχωρήσετε στην εκτύπωση, αλλοιώς το Άκυρο."_s;
const QString PrTreeSortID = u"SortID"_s;

// The literals are plain pointers, so the table can be a compile-time constant; they become
// QString where they are used.
struct TPrTreeGroup
{
    int typeID;          // the top action type that names the group
    const char16_t *prefix;
    const char16_t *key; // its setting
};

// In the order the prefixes are asked for.
constexpr std::array<TPrTreeGroup, 4> PrTreeGroups = {{
    {1, u"01", u"Entypes_process"},
    {41, u"04", u"EnTypes_Economic"},
    {71, u"08", u"EnTypes_Documents"},
    {81, u"10", u"EnTypes_Rest"},
}};

// Null when the application has no info object or its globals form is of another class; callers
// must check before touching a cache.
const TVellGlobF *prTreeGlobals()
{
    return Appl_Info ? qobject_cast<const TVellGlobF *>(Appl_Info->Appl_GlobalsForm) : nullptr;
}

// The cache's columns, the kind's own further ones and SortID, with the
// kind's two indexes; made once, emptied for every print.
void prTreeDefine(TOxalDataSet &memory, const TOxalDataSet &cache, const QList<TOxalFieldDef> &further,
                  const QString &treeIndex, const QString &treeFields, const QString &sortIndex)
{
    // Columns are present only after an earlier print from this window. The structure is then kept
    // and just the rows go, as defining it again would add every column twice.
    if (memory.fieldCount() > 0) {
        memory.emptyTable();
        return;
    }
    for (const TOxalFieldDef &def : cache.fieldDefs())
        memory.addField(def);
    // A further column that the cache already has is skipped, so that no name occurs twice.
    for (const TOxalFieldDef &def : further)
        if (!memory.findField(def.name))
            memory.addField(def);
    // SortID has to exist before the index over it is added, and the table is opened once its
    // structure is complete.
    memory.addField(PrTreeSortID, TOxalFieldType::Integer);
    memory.addIndex(treeIndex, treeFields);
    memory.addIndex(sortIndex, PrTreeSortID);
    memory.open();
}

// The cache's rows (those of one list when `list` is given) by column name;
// the cache itself is only read, its index and filter stay as they are.
void prTreeCopy(TOxalDataSet &memory, const TOxalDataSet &cache, std::optional<int> list = std::nullopt)
{
    // Columns are matched once by name, before the rows are walked. Those only the memory table
    // has, such as SortID, are left unset by the copy.
    QList<std::pair<int, TOxalField *>> pairs;
    for (int column = 0; column < cache.fieldCount(); ++column)
        if (TOxalField *field = memory.findField(cache.field(column)->name()))
            pairs.append({column, field});
    // The list column is looked up only when a list was asked for; otherwise the -1 is never used.
    const int listColumn = list ? cache.fieldIndex(u"VC_CATEG"_s) : -1;
    for (int row = 0; row < cache.recordCount(); ++row) {
        if (list && cache.valueAt(row, listColumn).toInt() != *list)
            continue;
        memory.append();
        for (const auto &[column, field] : pairs)
            field->setValue(cache.valueAt(row, column));
        memory.post();
    }
}

QString prTreeCountSql(const QStringList &prefixes)
{
    // The case picks the table to count in by the start of the code: 04 counts in T_ECONOM, 08 in
    // T_RELFILES and all others in T_ENERG. A type without records still comes back, with 0.
    QString sql = u"select ET_ID, case "
                  "when ET_KODID starting with '04' then (select count(EN_ID) from T_ECONOM where ET_ID=EN_CATEG) "
                  "when ET_KODID starting with '08' then (select count(EN_ID) from T_RELFILES where ET_ID=EN_CATEG) "
                  "else (select count(EN_ID) from T_ENERG where ET_ID=EN_CATEG) "
                  "end NUM_RECS from T_EnTypes where ET_CAT=1"_s;
    // The first prefix opens the bracket and later ones join with "or". For 01 and 04 the
    // condition is: and ( (ET_KODID starting with '01') or (ET_KODID starting with '04') ). With
    // no prefix the condition is left out and every type is counted.
    for (qsizetype i = 0; i < prefixes.size(); ++i)
        sql += (i == 0 ? u" and ( (%1 starting with '%2') "_s : u" or (%1 starting with '%2')"_s)
                   .arg(u"ET_KODID"_s, prefixes.at(i));
    if (!prefixes.isEmpty())
        sql += u" )"_s;
    return sql + u" order by ET_KODID"_s;
}

} // namespace

// The memory tables and the count query belong to the window and live as long as it does, which
// lets a second print reuse their structure.
TVell_PrTreeCodeF::TVell_PrTreeCodeF(QWidget *parent)
    : TOxalFormF(parent)
    , ETMemT(new TOxalDataSet(this))
    , LGMemT(new TOxalDataSet(this))
    , VCMemT(new TOxalDataSet(this))
    , CountQ(new TOxalKbmClientQuery(this))
{
    buildWidgets();
}

TVell_PrTreeCodeF::~TVell_PrTreeCodeF() = default;

void TVell_PrTreeCodeF::buildWidgets()
{
    auto *layout = new QVBoxLayout(this);
    HintL = new QLabel(this);
    HintL->setWordWrap(true);
    PreviewCB = new QCheckBox(u"Να προηγηθεί Προεπισκόπηση"_s, this);
    PreviewCB->setObjectName(u"PreviewCB"_s);
    // Preview is not among the settings stored on closing, so each new window starts with it on.
    PreviewCB->setChecked(true);
    AlphaSortCB = new QCheckBox(u"Αλφαβητική Ταξινόμηση"_s, this);
    AlphaSortCB->setObjectName(u"AlphaSortCB"_s);
    FullCB = new QCheckBox(u"Αναλυτική Εκτύπωση"_s, this);
    FullCB->setObjectName(u"FullCB"_s);
    GroupsCL = new QListWidget(this);
    GroupsCL->setObjectName(u"GroupsCL"_s);
    OKB = new QPushButton(u"OK"_s, this);
    OKB->setObjectName(u"OKB"_s);
    ExitB = new QPushButton(u"Έξοδος"_s, this);
    ExitB->setObjectName(u"ExitB"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKB);
    buttons->addWidget(ExitB);
    for (QWidget *widget : std::initializer_list<QWidget *>{HintL, PreviewCB, AlphaSortCB, FullCB, GroupsCL})
        layout->addWidget(widget);
    layout->addLayout(buttons);
    connect(OKB, &QPushButton::clicked, this, [this] { OKBExecute(); });
    connect(ExitB, &QPushButton::clicked, this, [this] { CloseWindow(); });
    resize(420, 320);
}

int TVell_PrTreeCodeF::SubCategoryOf(int tableID)
{
    // Table IDs in these ranges stand for a list number plus 900: 905 gives 5 and 1001 gives 101.
    // Others, 909 among them, are returned unchanged and serve as the list number themselves.
    const bool shortList = (tableID >= 901 && tableID <= 908) || (tableID >= 910 && tableID <= 917)
        || (tableID >= 1001 && tableID <= 1011);
    return shortList ? tableID - 900 : tableID;
}

void TVell_PrTreeCodeF::init_Form(int tableID)
{
    TableID = tableID;
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({CountQ});
    // The section name holds the table ID, for example PRINT_TREELIST_905, so each list remembers
    // its own position and options. It is set before the first setting is read.
    IniSection = u"PRINT_TREELIST_%1"_s.arg(tableID);
    ReadPosSize_FromIni();
    AlphaSortCB->setChecked(IniReadDefBool(u"AlphaSort"_s, true));
    QString caption;
    Vell_Get_RecTypeCaption(tableID, caption);
    SetBasCaption(u"Εκτύπωση: "_s + caption);
    // The group list and the detailed print exist for action types only; other tables show the
    // hint in their place.
    const bool actionTypes = tableID == EnTypesTable;
    FullCB->setVisible(actionTypes);
    GroupsCL->setVisible(actionTypes);
    HintL->setVisible(!actionTypes);
    if (actionTypes)
        readGroupSettings();
    else
        HintL->setText(PrTreeHint);
}

void TVell_PrTreeCodeF::readGroupSettings()
{
    GroupsCL->clear();
    for (const TPrTreeGroup &group : PrTreeGroups) {
        // Creating the item with the list as parent appends it, so row n of the list is entry n of
        // PrTreeGroups. prepareEnTypes and storeSettings rely on this; sorting or filtering the
        // list would tie ticks to the wrong prefixes and settings.
        auto *item = new QListWidgetItem(Get_ET_Descr(group.typeID), GroupsCL);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(IniReadDefBool(QString::fromUtf16(group.key), true) ? Qt::Checked : Qt::Unchecked);
    }
    FullCB->setChecked(false);
}

// The gathering and the print as one long run: a second press meanwhile
// would print twice.
void TVell_PrTreeCodeF::OKBExecute()
{
    // The object must stay a named local: the long run lasts until the end of this scope, which
    // covers both the gathering and the report.
    const TOxalLongRun run(this);
    PrepareData();
    m_current->first();
    TVell_ReportRequest request;
    request.ReportFile = Vell_ReportPath(m_template);
    request.Title = Caption();
    request.Rows = m_current;
    // The report asks for values by name while it moves through Rows, so the answers come from the
    // row it stands on at that moment.
    request.GetValue = [this](const QString &name) {
        QVariant value;
        FRepGetValue(name, value);
        return value;
    };
    request.Preview = PreviewCB->isChecked();
    Vell_ShowReport(request);
}

void TVell_PrTreeCodeF::PrepareData()
{
    if (TableID == EnTypesTable)
        prepareEnTypes();
    else if (TableID == LGAccountsTable)
        prepareLGAccounts();
    else
        prepareCategories();
}

// Fills ETMemT from the cache, with record counts for the detailed print, and limits it to the
// ticked groups. The steps are ordered: the counts go in while all rows are visible, and the
// filter is on before the sort numbers the rows.
void TVell_PrTreeCodeF::prepareEnTypes()
{
    m_template = u"Vell_9151_01.fr3"_s;
    TreeCodeFld = u"ET_TREECODE"_s;
    IDFld = u"ET_ID"_s;
    DescrFld = u"ET_DESCR"_s;
    m_current = ETMemT;
    const TVellGlobF *globals = prTreeGlobals();
    if (!globals)
        return;
    // The filter of an earlier print is still set on this table; left on, it would hide rows from
    // the locate below.
    ETMemT->setFiltered(false);
    prTreeDefine(*ETMemT, *globals->ETypesT, {{u"NUM_RECS"_s, TOxalFieldType::Integer}}, u"ET_Idx_TreeCode"_s,
                 TreeCodeFld, u"ET_IDX_SORTID"_s);
    prTreeCopy(*ETMemT, *globals->ETypesT);
    GroupPrefixes.clear();
    for (int row = 0; row < GroupsCL->count(); ++row)
        if (GroupsCL->item(row)->checkState() == Qt::Checked)
            GroupPrefixes.append(QString::fromUtf16(PrTreeGroups[std::size_t(row)].prefix));
    if (FullCB->isChecked()) {
        m_template = u"Vell_9151_02.fr3"_s;
        CountQ->setSQL(prTreeCountSql(GroupPrefixes));
        CountQ->setParams({});
        CountQ->OxalOpen();
        // A counted type that the cache does not hold finds no row and is passed over.
        for (CountQ->first(); !CountQ->eof(); CountQ->next())
            if (ETMemT->locate(IDFld, CountQ->fieldByName(u"ET_ID"_s).value()) && ETMemT->edit()) {
                ETMemT->fieldByName(u"NUM_RECS"_s).setValue(CountQ->fieldByName(u"NUM_RECS"_s).value());
                ETMemT->post();
            }
        CountQ->close();
    }
    // The filter stays on the table after this routine returns, so it holds copies of its own;
    // GroupPrefixes is emptied when the window closes.
    const QStringList prefixes = GroupPrefixes;
    const QString codeField = TreeCodeFld;
    ETMemT->setFilter([prefixes, codeField](const TOxalDataSet &rows) {
        const QString code = rows.fieldByName(codeField).asString();
        // With no group ticked nothing matches, and the table shows no rows.
        return std::any_of(prefixes.begin(), prefixes.end(), [&](const QString &p) { return code.startsWith(p); });
    });
    ETMemT->setFiltered(true);
    orderByDescription(*ETMemT, u"ET_Idx_TreeCode"_s, u"ET_IDX_SORTID"_s);
}

void TVell_PrTreeCodeF::prepareLGAccounts()
{
    m_template = u"Vell_9165_01.fr3"_s;
    TreeCodeFld = u"LG_TREECODE"_s;
    IDFld = u"LG_ID"_s;
    DescrFld = u"LG_DESCR"_s;
    m_current = LGMemT;
    const TVellGlobF *globals = prTreeGlobals();
    if (!globals)
        return;
    prTreeDefine(*LGMemT, *globals->LGAccT, {{u"LG_MOVE_CNT"_s, TOxalFieldType::Integer}}, u"LG_Idx_TreeCode"_s,
                 TreeCodeFld, u"LG_Idx_SortID"_s);
    prTreeCopy(*LGMemT, *globals->LGAccT);
    // The grouping returns only accounts that have moves, so LG_MOVE_CNT is left unwritten for the
    // rest instead of being set to 0.
    CountQ->setSQL(u"select LM_ACCOUNT,count(LM_ID) CC from T_LGMOVES group by LM_ACCOUNT"_s);
    CountQ->setParams({});
    CountQ->OxalOpen();
    for (CountQ->first(); !CountQ->eof(); CountQ->next())
        if (LGMemT->locate(IDFld, CountQ->fieldByName(u"LM_ACCOUNT"_s).value()) && LGMemT->edit()) {
            LGMemT->fieldByName(u"LG_MOVE_CNT"_s).setValue(CountQ->fieldByName(u"CC"_s).value());
            LGMemT->post();
        }
    CountQ->close();
    orderByDescription(*LGMemT, u"LG_Idx_TreeCode"_s, u"LG_Idx_SortID"_s);
}

void TVell_PrTreeCodeF::prepareCategories()
{
    m_template = u"Vell_9161_01.fr3"_s;
    TreeCodeFld = u"VC_TREECODE"_s;
    IDFld = u"VC_ID"_s;
    DescrFld = u"VC_DESCR"_s;
    m_current = VCMemT;
    const TVellGlobF *globals = prTreeGlobals();
    if (!globals)
        return;
    prTreeDefine(*VCMemT, *globals->VCategT,
                 {{u"VC_USEDSI"_s, TOxalFieldType::Integer}, {u"VC_USEDSTR"_s, TOxalFieldType::String, 1}},
                 u"CatTreeKod"_s, u"VC_CATEG;VC_TREECODE"_s, u"VC_Idx_SortID"_s);
    // The cache holds all category lists together; only the rows whose VC_CATEG is this table's
    // list number are copied.
    prTreeCopy(*VCMemT, *globals->VCategT, SubCategoryOf(TableID));
    for (VCMemT->first(); !VCMemT->eof(); VCMemT->next()) {
        VCMemT->edit();
        // VC_USEDSTR repeats VC_USED as a one-character text column.
        VCMemT->fieldByName(u"VC_USEDSTR"_s).setValue(VCMemT->fieldByName(u"VC_USED"_s).value());
        VCMemT->post();
    }
    orderByDescription(*VCMemT, u"CatTreeKod"_s, u"VC_Idx_SortID"_s);
}

// Leaves the table in tree-code order or, with the alphabetic box ticked, in the order of the
// SortID numbers given by Sort_AMemTable.
void TVell_PrTreeCodeF::orderByDescription(TOxalDataSet &table, const QString &treeIndex, const QString &sortIndex)
{
    // The tree index is needed even for the alphabetic order: Sort_AMemTable must meet parents
    // before their children, and writing SortID under this index does not move the row being
    // walked.
    table.setIndexName(treeIndex);
    if (!AlphaSortCB->isChecked())
        return;
    Sort_AMemTable(table);
    table.setIndexName(sortIndex);
}

// Sorts siblings by description while keeping children under their parents, which a plain index on
// the description could not do. The rows are built into a tree that is never shown, the tree is
// sorted, and each row gets its place in the tree as SortID. Only rows visible under the table's
// filter take part.
void TVell_PrTreeCodeF::Sort_AMemTable(TOxalDataSet &table)
{
    QTreeWidget tree;
    tree.setSortingEnabled(false);
    // Holds the latest node met at each level, so a row of level 3 hangs under the latest one of
    // level 2. Slot 0 is unused, and level 5 nodes are not kept because nothing is placed beneath
    // them.
    std::array<QTreeWidgetItem *, 6> lastOfLevel{};
    for (table.first(); !table.eof(); table.next()) {
        const int level = Get_TreeCode_Level(table.fieldByName(TreeCodeFld).asString());
        if (level < 1)
            continue;
        const QString descr = table.fieldByName(DescrFld).asString();
        QTreeWidgetItem *node = nullptr;
        // The upper case serves the comparison only; the printed description is read from the
        // table.
        if (level == 1)
            node = new TVell_CategNode(&tree, {Uni_UpperCase(descr)});
        else if (QTreeWidgetItem *parent = lastOfLevel[std::size_t(level - 1)])
            node = new TVell_CategNode(parent, {descr});
        if (!node)
            continue;
        node->setData(0, Qt::UserRole, table.fieldByName(IDFld).value());
        if (level < 5)
            lastOfLevel[std::size_t(level)] = node;
    }
    tree.sortItems(0, Qt::AscendingOrder);
    QHash<int, int> places;
    // The iterator visits a node, then its children, then its next sibling, so counting the visits
    // gives the printed order, starting at 0.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        places.insert((*it)->data(0, Qt::UserRole).toInt(), int(places.size()));
    // Rows the tree could not place (malformed codes, missing parents) follow.
    int next = int(places.size());
    for (table.first(); !table.eof(); table.next()) {
        const int ID = table.fieldByName(IDFld).asInteger();
        table.edit();
        // With three rows placed as 0, 1 and 2, the first row outside the tree gets 3 and the next
        // one 4, so these keep their tree-code order at the end.
        table.fieldByName(PrTreeSortID).setValue(places.value(ID, next));
        if (!places.contains(ID))
            ++next;
        table.post();
    }
}

// Answers the report's named values and returns false for a name it does not know, leaving value
// as it was. The title and the info text need no row; the TC_ names are read from the current row
// through the column names set in preparation, so one set of names serves all three lists.
bool TVell_PrTreeCodeF::FRepGetValue(const QString &name, QVariant &value) const
{
    if (name == u"REP_TITLE"_s) {
        value = RepTitle;
        return true;
    }
    if (name == u"REP_INFO"_s) {
        // Takes the part of the template's name between the first underscore and the extension:
        // Vell_9151_01.fr3 gives 9151_01.
        value = m_template.mid(5, 7);
        return true;
    }
    if (!m_current || !m_current->isActive())
        return false;
    const QString code = m_current->fieldByName(TreeCodeFld).asString();
    if (name == u"TC_LEVEL"_s)
        value = Get_TreeCode_Level(code);
    else if (name == u"TC_DESCR"_s)
        value = m_current->fieldByName(DescrFld).asString();
    else if (name == u"TC_ID"_s)
        value = m_current->fieldByName(IDFld).asString();
    else if (name == u"TC_TREECODE"_s)
        value = Vell_TreeCodeDisplay(code);
    else
        return false;
    return true;
}

bool TVell_PrTreeCodeF::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        CloseWindow();
        return true;
    }
    return TOxalFormF::FormKeyDown(event);
}

void TVell_PrTreeCodeF::storeSettings()
{
    WritePosSize_ToIni();
    iniWriteBool(u"AlphaSort"_s, AlphaSortCB->isChecked());
    // Other tables have no group rows, so only the position and the sort option are stored for
    // them.
    if (TableID != EnTypesTable)
        return;
    for (int row = 0; row < GroupsCL->count() && row < int(PrTreeGroups.size()); ++row)
        iniWriteBool(QString::fromUtf16(PrTreeGroups[std::size_t(row)].key),
                     GroupsCL->item(row)->checkState() == Qt::Checked);
    iniWriteBool(u"EnTypes_Full"_s, FullCB->isChecked());
}

void TVell_PrTreeCodeF::FormClose(TOxalCloseAction &Action)
{
    // The settings are read from the widgets, so they are stored before the base class goes on
    // with the closing.
    storeSettings();
    GroupPrefixes.clear();
    TOxalFormF::FormClose(Action);
}

// Returns the window for the table, whether it was open already or is new, and null when none
// could be created.
TVell_PrTreeCodeF *Vell_ShowPrTreeCode(int tableID)
{
    // The table ID is part of the window kind, so lists of different tables can be open side by
    // side while each table has one window.
    const int kind = tableID + TVell_PrTreeCodeF::KindBase;
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(kind, 0, open))
        return qobject_cast<TVell_PrTreeCodeF *>(open);
    auto *window = TOxalFormF::CreateMDI<TVell_PrTreeCodeF>(kind, 0, false, false);
    if (!window)
        return nullptr;
    window->init_Form(tableID);
    // The report title is taken from the caption that init_Form has just set, so the order of
    // these two calls matters.
    window->RepTitle = window->BasCaption();
    window->RepName.clear();
    window->Update_Caption();
    window->show();
    return window;
}
