// The action-type editor's window: its columns and bands, loading the
// cached types into memory and the tree, the search, the settings and the
// show routine.

#include "Vell_EnTypesF.h"
#include "Vell_EnTypesBands.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_CategSearchPanel.h>
#include <Vell_CategTree.h>
#include <Vell_Routes.h>
#include <Vell_TreeCodes.h>

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString EnTypesSection = u"DEFINE_ENTYPES"_s;
const QString EnTypesKeyKind = u"KeyKind"_s;
const QString EnTypesDescrWrap = u"DescrWrapOn"_s;
const QString EnTypesLayoutFile = u"DefEntypes_Tree.dat"_s;
const QString EnTypesCaption = u"Ορισμός Ειδών Ενεργειών"_s;
const QString EnTypesDelIntegrity =
    u"Δεν επιτρέπεται η διαγραφή του συγκ/νου είδους Ενέργειας!<br>Υπάρχουν καταχωρημένες ενέργειες του είδους αυτού!"_s;
const QString EnTypesEmptyDescr = u"Κενή Περιγραφή Είδους Ενέργειας δεν έχει νόημα...!"_s;
const QString EnTypesNoDeeper = u"Δεν επιτρέπεται η δημιουργία βαθύτερου επιπέδου!"_s;
const QString EnTypesNoNewKod = u"Δεν είναι δυνατή η δημιουργία νέου κωδικού στο επίπεδο αυτό!"_s;

const TVellGlobF *enTypesGlobals()
{
    // The pointer is to const, so the window reads the shared cache through it without being able
    // to change it there.
    return Vell_GlobalsForm();
}

} // namespace

TEnTypesF::TEnTypesF(QWidget *parent)
    : TVell_CategF(parent)
    , VQ(new TOxalKbmClientQuery(this))
{
    IDFldName = u"ET_ID"_s;
    TreeCodeFldName = u"ET_TREECODE"_s;
    DescrFldName = u"ET_DESCR"_s;
    AttrFldName = u"ET_ATTR"_s;
    UDescrFldName = u"ET_UDESCR"_s;
    wins_name = u"ET_WHEN_INS"_s;
    wupd_name = u"ET_WHEN_UPD"_s;
    tname = u"T_EnTypes"_s;
    TableID_ForLock = EnTypesTable;
    SelectWind_ID = VellKind_EnTypesPicker;
    AttrColIdx = ATTR_COL;
    DescrColIdx = DESCR_COL;
    CompareColIdx = DESCR_COL;
    Use_Over = true;
    // The five parts are 2, 3, 3, 2 and 2 characters long, together the 12 that defineRamT gives
    // ET_TREECODE.
    Kod_Over = {u"1F"_s, u"050"_s, u"050"_s, u"0F"_s, u"0F"_s};
    Use_Attr = true;
    norm_edit = true;
    Mess_NoDeeper = EnTypesNoDeeper;
    Mess_NoNewKod = EnTypesNoNewKod;
    Del_integrity_message = EnTypesDelIntegrity;
    Empty_field_message = EnTypesEmptyDescr;
    VQ->setObjectName(u"VQ"_s);
    VQ->setTableName(u"T_ENTYPES"_s);
    VQ->setKeyFields(u"ET_ID"_s);
    // Without a data module the window is still built, but VQ is then not assigned to one.
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({VQ});
    defineRamT();
    buildColumns();
    buildFindPanel();
    connectFlagColumns();
}

TEnTypesF::~TEnTypesF() = default;

void TEnTypesF::defineRamT()
{
    // The names are those of the cached types, because Fill_RamT copies field by field under one
    // name. RamStatusField has no counterpart in the cache; it tells loaded rows from new, changed
    // and deleted ones.
    RamT->addFields({{u"ET_ID"_s, TOxalFieldType::Integer}, {u"ET_DESCR"_s, TOxalFieldType::String, 80},
                     {u"ET_CATEG"_s, TOxalFieldType::Integer}, {u"ET_TREECODE"_s, TOxalFieldType::String, 12},
                     {u"ET_ATTR"_s, TOxalFieldType::Integer}, {u"ET_HASSTATUS"_s, TOxalFieldType::String, 1},
                     {u"ET_CODE"_s, TOxalFieldType::String, 15}, {u"ET_DISP"_s, TOxalFieldType::Integer},
                     {u"ET_DI_STATE"_s, TOxalFieldType::Integer}, {u"ET_COLOR"_s, TOxalFieldType::Integer},
                     {u"ET_DI_SUBJECT"_s, TOxalFieldType::String, 50}, {u"ET_NEWATTR"_s, TOxalFieldType::Integer},
                     {u"ET_EDESCR"_s, TOxalFieldType::String, 80}, {u"ET_VATID"_s, TOxalFieldType::Integer},
                     {u"ET_WHEN_INS"_s, TOxalFieldType::DateTime}, {u"ET_WHEN_UPD"_s, TOxalFieldType::DateTime},
                     {RamStatusField, TOxalFieldType::Integer}});
}

void TEnTypesF::buildColumns()
{
    YpL->setHeaderLabels({u"ID"_s, u"Περιγραφή"_s, u"Ιεραρχ.Κωδ."_s, u"Επίπεδο"_s, u"Ιδιότητα"_s, u"Κωδικός"_s,
                          u"Ένδειξη Εκκρεμμότητας"_s, u"Σε Τιμοκατάλογο"_s, u"Αυτόματη Παραγωγή Οικ.Κίνησης"_s,
                          u"Description"_s, u"Χρώμα"_s, u"Διαθεσιμότητα"_s, u"Συμβ.Ημερολογίου"_s,
                          u"Εργασίες Ημερολογίου"_s, u"Τίτλος Ημερολογίου"_s, u"Ημερ. MsOutlook"_s, u"Εργ.MsOutlook"_s,
                          u"Αναζήτηση"_s});
    // A hidden column can still be in use: UDESCR_COL holds the upper-case description that
    // SearchKey looks through, and ID_COL is searched as well.
    for (int hidden : {int(ID_COL), int(TREECODE_COL), int(LEVEL_COL), int(ATTR_COL), int(EDESCR_COL),
                       int(DISTATE_COL), int(UDESCR_COL)})
        YpL->setColumnHidden(hidden, true);
    // A band is painted from its leftmost to its rightmost shown column. If columns could be
    // moved, a band might stretch over columns of another group.
    YpL->header()->setSectionsMovable(false);
    YpL->setColumnWidth(DESCR_COL, 260);
    YpL->WidenColumnsToHeadings();
    // A Qt view does not take ownership of its delegates, so the tree is handed over as the
    // parent.
    YpL->setItemDelegateForColumn(HASSTATUS_COL, new TVell_CategChoiceDelegate({u"+"_s, u"-"_s, u"."_s}, YpL));
    m_bands = new TEnTypesBands(
        YpL,
        {{u"Βασικά Στοιχεία"_s, {ID_COL, DESCR_COL, TREECODE_COL, LEVEL_COL, ATTR_COL, CODE_COL, HASSTATUS_COL,
                                  PRICELIST_COL, AUTOECO_COL, EDESCR_COL, UDESCR_COL}},
         {u"Εμφάνιση σε Ημερολόγιο"_s, {COLOR_COL, DISTATE_COL, DIEVENT_COL, DITASK_COL, DISUBJECT_COL}},
         {u"MsOutlook"_s, {OUTLOOKAPP_COL, OUTLOOKTASK_COL}}},
        this);
    m_bands->setObjectName(u"BandsL"_s);
    // Inserting at the tree's own index pushes the tree down one place and puts the bands directly
    // above it. The cast relies on the window's layout being a QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->insertWidget(layout()->indexOf(YpL), m_bands);
    DescrWrapL = new QAction(u"Αναδίπλωση Περιγραφών"_s, this);
    DescrWrapL->setCheckable(true);
    connect(DescrWrapL, &QAction::toggled, this, [this](bool on) { SetDescrWrap(on); });
    TreeMenu->addSeparator();
    TreeMenu->addAction(DescrWrapL);
}

void TEnTypesF::buildFindPanel()
{
    // The position in this list is what SearchKey switches on and what FormClose stores.
    // Reordering the entries would give a saved setting another meaning, and adding one needs a
    // wider limit in Vell_DefineEnTypes.
    const QStringList kinds = {u"Περιγραφής"_s, u"ID"_s, u"Κωδικού"_s};
    const TVell_CategSearchPanel search =
        Vell_AddCategSearchPanel(*this, QString(), kinds, [this](int direction) { SearchKey(direction); });
    KeyCB = search.KeyCB;
    KeyEd = search.KeyEd;
    KeyEdLeftB = search.KeyEdLeftB;
    KeyEdRightB = search.KeyEdRightB;
}

void TEnTypesF::SearchKey(int direction)
{
    switch (KeyCB->currentIndex()) {
    case ByID: Find_KeyOccur(KeyEd->text(), true, direction, ID_COL, true); break;
    case ByCode: Find_KeyOccur(KeyEd->text(), false, direction, CODE_COL, true); break;
    // The description search goes to the upper-case copy, not to the visible column. An empty
    // selection, index -1, ends up here too.
    default: Find_KeyOccur(KeyEd->text(), false, direction, UDESCR_COL, false); break;
    }
}

void TEnTypesF::SetDescrWrap(bool on)
{
    YpL->setWordWrap(on);
    // With uniform heights Qt measures one row and uses its height for the others, which would cut
    // off wrapped descriptions; it is the faster way while wrapping is off.
    YpL->setUniformRowHeights(!on);
    // The method is called by the menu action and also directly at start-up. Setting the check
    // mark fires toggled and enters here once more, but then the states agree and the round ends.
    if (DescrWrapL->isChecked() != on)
        DescrWrapL->setChecked(on);
    YpL->doItemsLayout();
}

void TEnTypesF::ApplyRights()
{
    bool query = false, insert = false, update = false, remove = false;
    Perm_GetRights(EnTypesTable, query, insert, update, remove);
    // Editing is switched off only when all four rights are missing; a single one, even query
    // alone, leaves EditL as it was. The other actions each follow their own right.
    if (!query && !insert && !remove && !update)
        EditL->setEnabled(false);
    PrintL->setEnabled(query);
    DelNodeL->setEnabled(remove);
    AddNodeL->setEnabled(insert);
    AddChildL->setEnabled(insert);
}

// The cached types below the "9" groups; a colour never set shows as the
// diary's default.
void TEnTypesF::Fill_RamT()
{
    const TVellGlobF *globals = enTypesGlobals();
    // Without an open cache the working table simply stays empty.
    if (!globals || !globals->ETypesT->isActive())
        return;
    const TOxalDataSet &types = *globals->ETypesT;
    const QStringList copied = {u"ET_ID"_s, u"ET_DESCR"_s, u"ET_CATEG"_s, u"ET_VATID"_s, u"ET_TREECODE"_s,
                                u"ET_ATTR"_s, u"ET_HASSTATUS"_s, u"ET_EDESCR"_s, u"ET_COLOR"_s, u"ET_CODE"_s,
                                u"ET_DI_SUBJECT"_s, u"ET_DISP"_s, u"ET_DI_STATE"_s, u"ET_NEWATTR"_s,
                                u"ET_WHEN_INS"_s, u"ET_WHEN_UPD"_s};
    const int codeColumn = types.fieldIndex(u"ET_TREECODE"_s);
    for (int row = 0; row < types.recordCount(); ++row) {
        // The codes are compared as text: "85" is kept, while "9" and "905" are passed over. A
        // code starting with a letter is passed over as well, since letters sort after digits.
        if (types.stringAt(row, codeColumn) >= u"9"_s)
            continue;
        RamT->append();
        for (const QString &name : copied)
            RamT->fieldByName(name).setValue(types.valueAt(row, types.fieldIndex(name)));
        // Only the working row gets NoColour; the cached type keeps its 0.
        if (RamT->fieldByName(u"ET_COLOR"_s).asInteger() == 0)
            RamT->fieldByName(u"ET_COLOR"_s).setInteger(NoColour);
        RamT->fieldByName(RamStatusField).setInteger(RamLoaded);
        RamT->post();
    }
}

// The write-back query holds the rows as the database has them, so that a
// recording sends only what changed. The cache is that state: it changes
// only after a recording succeeded, so a failed one can start again from it.
void TEnTypesF::Fill_CacheTable()
{
    // The select runs on the first call only; later calls empty the open table and fill it again.
    if (VQ->isActive()) {
        VQ->emptyTable();
    } else {
        // The text becomes "where ET_CAT=1 and ET_KODID<'9' and ET_ID=-1 order by ET_KODID". It is
        // there to open the table with its columns, as the rows are appended from the cache below.
        VQ->setSQL(u"select * from T_ENTYPES where %1=%2 and %3<'9' and ET_ID=-1 order by %4"_s.arg(
            u"ET_CAT"_s, QString::number(1), u"ET_KODID"_s, u"ET_KODID"_s));
        VQ->OxalOpen();
    }
    const TVellGlobF *globals = enTypesGlobals();
    if (globals && globals->ETypesT->isActive()) {
        const TOxalDataSet &types = *globals->ETypesT;
        // Each pair gives the database column first and the cache field second. Most names agree,
        // but ET_CAT, ET_LEKT and ET_KODID are filled from ET_CATEG, ET_DESCR and ET_TREECODE.
        const QList<std::pair<QString, QString>> columns = {
            {u"ET_ID"_s, u"ET_ID"_s},         {u"ET_CAT"_s, u"ET_CATEG"_s},         {u"ET_LEKT"_s, u"ET_DESCR"_s},
            {u"ET_KODID"_s, u"ET_TREECODE"_s}, {u"ET_ATTR"_s, u"ET_ATTR"_s},         {u"ET_NEWATTR"_s, u"ET_NEWATTR"_s},
            {u"ET_HASSTATUS"_s, u"ET_HASSTATUS"_s}, {u"ET_DISP"_s, u"ET_DISP"_s}, {u"ET_CODE"_s, u"ET_CODE"_s},
            {u"ET_COLOR"_s, u"ET_COLOR"_s},   {u"ET_DI_STATE"_s, u"ET_DI_STATE"_s}, {u"ET_DI_SUBJECT"_s, u"ET_DI_SUBJECT"_s},
            {u"ET_VATID"_s, u"ET_VATID"_s}};
        const int codeColumn = types.fieldIndex(u"ET_TREECODE"_s);
        for (int row = 0; row < types.recordCount(); ++row) {
            // This must stay the same limit as in Fill_RamT, so that the working rows and the
            // write-back rows cover the same types.
            if (types.stringAt(row, codeColumn) >= u"9"_s)
                continue;
            VQ->append();
            for (const auto &[stored, cached] : columns)
                VQ->fieldByName(stored).setValue(types.valueAt(row, types.fieldIndex(cached)));
            VQ->post();
        }
    }
    // The appends above count as changes too. Clearing the log makes them the starting state;
    // otherwise the next recording would take every loaded type for a new one.
    VQ->clearChangeLog();
}

void TEnTypesF::NodeReadPlus(QTreeWidgetItem *node, TOxalDataSet &rows)
{
    // Setting texts makes the tree report changed items. The flag marks these as coming from the
    // loading and not from the user, and the rollback restores its earlier value, so nested calls
    // work.
    const QScopedValueRollback settling(m_settingNode, true);
    node->setText(UDESCR_COL, Uni_UpperCase(rows.fieldByName(u"ET_DESCR"_s).asString()));
    node->setText(CODE_COL, rows.fieldByName(u"ET_CODE"_s).asString());
    node->setText(HASSTATUS_COL, rows.fieldByName(u"ET_HASSTATUS"_s).asString());
    node->setText(EDESCR_COL, rows.fieldByName(u"ET_EDESCR"_s).asString());
    node->setText(DISTATE_COL, QString::number(rows.fieldByName(u"ET_DI_STATE"_s).asInteger()));
    node->setText(DISUBJECT_COL, rows.fieldByName(u"ET_DI_SUBJECT"_s).asString());
    showColour(node, rows.fieldByName(u"ET_COLOR"_s).asInteger());
    setNodeFlags(node, rows.fieldByName(u"ET_DISP"_s).asInteger(), rows.fieldByName(u"ET_NEWATTR"_s).asInteger());
    if (NodeAttr(node) > 0)
        node->setToolTip(DESCR_COL, u"Δεσμευμένο από την εφαρμογή"_s);
}

// The test is the one NodeReadPlus uses for its tool tip, so icon 0 and the tip about types
// reserved by the application go together.
int TEnTypesF::GetStateIcon(int attribute)
{
    return attribute > 0 ? 0 : -1;
}

void TEnTypesF::PrintLExecute()
{
    Vell_Routes().Persons.Vell_ShowPrTreeCode.Run(u"Εκτύπωση Ειδών Ενεργειών"_s, EnTypesTable);
}

void TEnTypesF::IDInfoLExecute()
{
    GetID_InfoLExecute();
}

void TEnTypesF::GetID_InfoLExecute()
{
    QTreeWidgetItem *node = FocusedNode();
    if (!node)
        return;
    // The code is filled up with zeros on the right: for a length of 12, "1F050" is shown as
    // "1F0500000000".
    ShowNodeIDInfo(node, NodeCode(node).leftJustified(TreeCodeLen, u'0'));
}

void TEnTypesF::FormClose(TOxalCloseAction &Action)
{
    // The settings are stored before the base class handles the closing, and under the same keys
    // that Vell_DefineEnTypes reads at the next opening.
    WritePosSize_ToIni();
    IniWriteInteger(EnTypesKeyKind, KeyCB->currentIndex());
    iniWriteBool(EnTypesDescrWrap, DescrWrapL->isChecked());
    if (!TreeLayoutFile.isEmpty())
        Store_TreeLayout(TreeLayoutFile);
    TVell_CategF::FormClose(Action);
}

void Vell_DefineEnTypes()
{
    TOxalFormF *open = nullptr;
    // One definition window is enough: if it is already open, it is used and no second one is
    // created.
    if (ShowOpenWindow(TEnTypesF::WindowKind, 0, open))
        return;
    auto *form = TVell_CategF::CreateCateg<TEnTypesF>(TEnTypesF::WindowKind, TVell_CategF::EditCacheMode);
    if (!form)
        return;
    // The section has to be set before the first read, since the position, the search kind and the
    // wrapping are all kept under it.
    form->IniSection = EnTypesSection;
    form->ReadPosSize_FromIni();
    // A stored index outside the three search kinds is pulled to the nearest one: 7 becomes 2 and
    // -1 becomes 0.
    form->KeyCB->setCurrentIndex(qBound(0, int(form->IniReadDefInteger(EnTypesKeyKind, 0)), 2));
    form->SetBasCaption(EnTypesCaption);
    // Without a private path the layout file name stays empty, and both restoring here and storing
    // in FormClose are left out.
    if (Appl_Info && Appl_Info->FilesInfo)
        form->TreeLayoutFile = Appl_Info->FilesInfo->Private_Path + EnTypesLayoutFile;
    form->ApplyRights();
    form->SetDescrWrap(form->IniReadDefBool(EnTypesDescrWrap, false));
    form->Read_Data_WhenOpen();
    // The layout is restored after the data is read, when the tree has its nodes.
    if (!form->TreeLayoutFile.isEmpty())
        form->ReStore_TreeLayout(form->TreeLayoutFile);
    form->show();
    form->ShowNodeByID(0);
}
