/*
 * Shows one list of T_VARCATEG rows as a tree, either for picking an entry or for editing the
 * list. SetupFor ties a window to its list number, from which the rows, the rights and the window
 * kinds follow, so it has to run before rights or data are read. Rows go from the shared cache
 * VCategT into the working table RamT and on to the tree. Edits are cleaned on the node and
 * written to RamT with a status mark, and Fill_CacheTable copies RamT into VQ. The free functions
 * at the end open the windows.
 */
#include "Vell_CatVarF.h"

#include "Vell_PrTreeCodeF.h"
#include "Vell_VarCategUsage.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_WindLib.h>
#include <Vell_CategTree.h>
#include <Vell_RecTypes.h>
#include <Vell_TreeCodes.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScopeGuard>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int CatVarRecTypeBase = 900;
constexpr int CatVarLastShortList = 199;
constexpr int CatVarFirstCodedList = 14;
constexpr int CatVarLastCodedList = 17;
const QString CatVarUsedHead = u"Ο συγκεκριμένος κόμβος ΔΕΝ ΜΠΟΡΕΙ να διαγραφεί γιατί χρησιμοποιείται!<br>Αναλυτικά:"_s;
const QString CatVarUsedCount = u"<br>Σε τουλάχιστον %1 εγγραφές"_s;
const QString CatVarIntegrity =
    u"Δεν επιτρέπεται η διαγραφή της συγκ/νης κατηγορίας!\rΥπάρχουν αντιστοιχημένες Εγγραφές!"_s;
const QString CatVarEmptyField = u"Κενή Περιγραφή Κατηγορίας δεν έχει νόημα...!"_s;
const QString CatVarNoDeeper = u"Δεν επιτρέπεται κατηγορία σε βαθύτερο επίπεδο!"_s;
const QString CatVarNoNewKod = u"Δεν βρέθηκε ελεύθερος κωδικός για την κατηγορία!"_s;
const QString CatVarNotRecorded =
    u"Η εγγραφή δεν έχει ακόμη καταχωρηθεί<br>ή έχει καταχωρηθεί αλλά δεν έχει ανανεωθεί απο την βάση!"_s;
const QString CatVarCancel = u"Ά&κυρο"_s;

QString catVarPrivateFile(const QString &name)
{
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path + name : QString();
}

// The description as stored: trimmed, without the characters that break
// the program's quoted texts, at most the column's length.
QString catVarCleanDescr(const QString &text)
{
    QString clean = text.trimmed();
    clean.remove(u'"');
    clean.remove(u'\\');
    // The cut comes last, so removed quotes and backslashes do not use up the allowed length.
    return clean.left(TVell_CatVarF::DescrMaxLength);
}

} // namespace

TVell_CatVarF::TVell_CatVarF(QWidget *parent)
    : TVell_CategF(parent)
    , VQ(new TOxalKbmClientQuery(this))
{
    IDFldName = u"VC_ID"_s;
    TreeCodeFldName = u"VC_TREECODE"_s;
    DescrFldName = u"VC_DESCR"_s;
    UDescrFldName = u"VC_UDESCR"_s;
    AttrFldName = u"VC_ATTR"_s;
    usedname = u"VC_USEDSTR"_s;
    wins_name = u"VC_WHEN_INS"_s;
    wupd_name = u"VC_WHEN_UPD"_s;
    tname = u"T_VarCateg"_s;
    DescrColIdx = DESCR_COL;
    Use_Attr = false;
    YpL->setHeaderLabels({u"ID"_s, u"Περιγραφή"_s, u"Ιεραρχ.Κωδ."_s, u"Επίπεδο"_s, u"Κωδικός"_s, u"Αναζήτηση"_s});
    for (int column : {int(ID_COL), int(TREECODE_COL), int(LEVEL_COL), int(CODE_COL), int(UDESCR_COL)})
        YpL->setColumnHidden(column, true);
    RamT->addFields({{u"VC_ID"_s, TOxalFieldType::Integer}, {u"VC_CATEG"_s, TOxalFieldType::Integer},
                     {u"VC_TREECODE"_s, TOxalFieldType::String, 18}, {u"VC_DESCR"_s, TOxalFieldType::WideString, 50},
                     {u"VC_ATTR"_s, TOxalFieldType::Integer}, {RamStatusField, TOxalFieldType::Integer},
                     {u"VC_CODE"_s, TOxalFieldType::WideString, 15}, {u"VC_WHEN_INS"_s, TOxalFieldType::DateTime},
                     {u"VC_WHEN_UPD"_s, TOxalFieldType::DateTime}, {u"VC_UDESCR"_s, TOxalFieldType::WideString, 50},
                     {u"VC_USEDSTR"_s, TOxalFieldType::String, 1}});
    RamT->addIndex(u"VC_PK"_s, u"VC_ID"_s, TOxalIndexOption::Unique);
    VQ->setTableName(u"T_VARCATEG"_s);
    VQ->setKeyFields(u"VC_ID"_s);
    // The base check has to be saved before CanEdit is replaced: mayEdit calls m_baseCanEdit, and
    // a copy taken afterwards would lead back to mayEdit without end.
    m_baseCanEdit = YpL->CanEdit;
    YpL->CanEdit = [this](QTreeWidgetItem *node, int column) { return mayEdit(node, column); };
    buildSearchPanel();
}

TVell_CatVarF::~TVell_CatVarF() = default;

void TVell_CatVarF::buildSearchPanel()
{
    SearchPanel = new QWidget(this);
    auto *row = new QHBoxLayout(SearchPanel);
    row->setContentsMargins(0, 0, 0, 0);
    KeyEdLeftB = new QToolButton(SearchPanel);
    KeyEdLeftB->setArrowType(Qt::LeftArrow);
    KeyEdLeftB->setToolTip(u"Αναζήτηση προς τα πάνω..."_s);
    KeyEd = new QLineEdit(SearchPanel);
    KeyEd->setObjectName(u"KeyEd"_s);
    KeyEdRightB = new QToolButton(SearchPanel);
    KeyEdRightB->setArrowType(Qt::RightArrow);
    KeyEdRightB->setToolTip(u"Αναζήτηση προς τα κάτω..."_s);
    row->addWidget(KeyEdLeftB);
    row->addWidget(KeyEd, 1);
    row->addWidget(KeyEdRightB);
    static_cast<QVBoxLayout *>(layout())->insertWidget(2, SearchPanel);
    // Searches run on the hidden UDESCR_COL, which keeps the description in upper case, with -1
    // for upwards and 1 for downwards.
    const auto search = [this](int direction) { Find_KeyOccur(KeyEd->text(), false, direction, UDESCR_COL, false); };
    connect(KeyEdLeftB, &QToolButton::clicked, this, [search] { search(-1); });
    connect(KeyEdRightB, &QToolButton::clicked, this, [search] { search(1); });
    connect(KeyEd, &QLineEdit::returnPressed, this, [search] { search(1); });
    connect(KeyEd, &QLineEdit::textChanged, this, [this] { ForgetLastFound(); });
}

int TVell_CatVarF::RecTypeOf(int subCategory)
{
    // Lists 1 to 199 are shifted by 900 and the rest keep their number: 3 becomes 903 and 199
    // becomes 1099, while 0 and 200 stay as they are.
    return subCategory >= 1 && subCategory <= CatVarLastShortList ? subCategory + CatVarRecTypeBase : subCategory;
}

QString TVell_CatVarF::ListCaption(int subCategory)
{
    QString caption;
    Vell_Get_RecTypeCaption(RecTypeOf(subCategory), caption);
    return caption;
}

void TVell_CatVarF::SetupFor(int subCategory)
{
    SubCategID = subCategory;
    TableID_ForLock = RecTypeOf(subCategory);
    // These numbers must agree with the kinds the opening functions use: subCategory plus
    // PickerKindBase for pickers, the bare subCategory for the editor. The offset lets
    // ShowOpenWindow tell a picker from an editor of the same list.
    SelectWind_ID = subCategory + PickerKindBase;
    EditWind_ID = subCategory;
    Del_integrity_message = CatVarIntegrity;
    Empty_field_message = CatVarEmptyField;
    Mess_NoDeeper = CatVarNoDeeper;
    Mess_NoNewKod = CatVarNoNewKod;
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({VQ});
}

void TVell_CatVarF::ApplyDefinitionRights()
{
    // Needs SetupFor first, since the rights belong to TableID_ForLock. The flags are kept in
    // members because mayEdit asks them again for each edit.
    Perm_GetRights(TableID_ForLock, m_mayQuery, m_mayInsert, m_mayUpdate, m_mayDelete);
    PrintL->setEnabled(m_mayQuery);
    DelNodeL->setEnabled(m_mayDelete);
    AddNodeL->setEnabled(m_mayInsert);
    AddChildL->setEnabled(m_mayInsert);
    // Lists 14 to 17 show the code column; for 13 or 18 it stays hidden.
    YpL->setColumnHidden(CODE_COL, SubCategID < CatVarFirstCodedList || SubCategID > CatVarLastCodedList);
}

// A new node is edited by the right to insert, a recorded one by the right
// to update; the description before the edit is kept for the validation.
bool TVell_CatVarF::mayEdit(QTreeWidgetItem *node, int column)
{
    if (!node || !(m_mayQuery || m_mayInsert || m_mayUpdate || m_mayDelete))
        return false;
    if (!(NodeID(node) == -1 ? m_mayInsert : m_mayUpdate))
        return false;
    if (!m_baseCanEdit(node, column))
        return false;
    // Taken only once the checks have passed; ValidateNode falls back on this text when an edit
    // leaves the description empty.
    m_descrBeforeEdit = NodeDescr(node);
    return true;
}

void TVell_CatVarF::Fill_RamT()
{
    const TOxalGlobF *globals = Oxal_GlobalsForm();
    if (!globals || !globals->VCategT->isActive())
        return;
    const TOxalDataSet &cache = *globals->VCategT;
    const int listColumn = cache.fieldIndex(u"VC_CATEG"_s);
    // Target name first, source name second; the used mark is VC_USED in the cache but VC_USEDSTR
    // in RamT.
    const std::pair<const char16_t *, const char16_t *> copied[] = {
        {u"VC_ID", u"VC_ID"}, {u"VC_CATEG", u"VC_CATEG"}, {u"VC_TREECODE", u"VC_TreeCode"},
        {u"VC_DESCR", u"VC_Descr"}, {u"VC_USEDSTR", u"VC_USED"}, {u"VC_ATTR", u"VC_ATTR"},
        {u"VC_CODE", u"VC_CODE"}, {u"VC_WHEN_INS", u"VC_WHEN_INS"}, {u"VC_WHEN_UPD", u"VC_WHEN_UPD"}};
    // Rows are read by number, so the current record of the shared cache does not move.
    for (int row = 0; row < cache.recordCount(); ++row) {
        if (cache.valueAt(row, listColumn).toInt() != SubCategID)
            continue;
        RamT->append();
        for (const auto &[to, from] : copied)
            RamT->fieldByName(QString::fromUtf16(to)).setValue(cache.valueAt(row, cache.fieldIndex(QString::fromUtf16(from))));
        RamT->fieldByName(UDescrFldName).setValue(Uni_UpperCase(RamT->fieldByName(DescrFldName).asString()));
        RamT->fieldByName(RamStatusField).setValue(int(RamLoaded));
        RamT->post();
    }
}

void TVell_CatVarF::Fill_CacheTable()
{
    // On the first call the query asks for ID -1, which a recorded row does not carry, so VQ opens
    // with the columns of the table and no rows; later calls only empty it.
    if (VQ->isActive()) {
        VQ->emptyTable();
    } else {
        VQ->setSQL(u"select * from T_VARCATEG where VC_CATEG=? and VC_ID=-1 order by VC_KOD"_s);
        VQ->setParams({SubCategID});
        VQ->OxalOpen();
    }
    // The filter is lifted so that rows it hides are copied too; ShowFilteredRows puts it back
    // after the loop.
    RamT->setFiltered(false);
    for (RamT->first(); !RamT->eof(); RamT->next()) {
        VQ->append();
        VQ->fieldByName(u"VC_ID"_s).setValue(RamT->fieldByName(u"VC_ID"_s).value());
        VQ->fieldByName(u"VC_CATEG"_s).setValue(SubCategID);
        // Some names change on the way: VC_DESCR becomes VC_PERIG, VC_TREECODE becomes VC_KOD and
        // VC_USEDSTR becomes VC_USED.
        VQ->fieldByName(u"VC_PERIG"_s).setValue(RamT->fieldByName(u"VC_DESCR"_s).value());
        VQ->fieldByName(u"VC_KOD"_s).setValue(RamT->fieldByName(u"VC_TREECODE"_s).value());
        VQ->fieldByName(u"VC_ATTR"_s).setValue(RamT->fieldByName(u"VC_ATTR"_s).value());
        VQ->fieldByName(u"VC_USED"_s).setValue(RamT->fieldByName(u"VC_USEDSTR"_s).value());
        VQ->fieldByName(u"VC_CODE"_s).setValue(RamT->fieldByName(u"VC_CODE"_s).value());
        VQ->fieldByName(u"VC_WHEN_INS"_s).setValue(RamT->fieldByName(u"VC_WHEN_INS"_s).value());
        VQ->fieldByName(u"VC_WHEN_UPD"_s).setValue(RamT->fieldByName(u"VC_WHEN_UPD"_s).value());
        VQ->post();
    }
    ShowFilteredRows();
    // The copied rows are the starting state and not changes; without this the appends above would
    // stay in the change log as inserts.
    VQ->clearChangeLog();
}

void TVell_CatVarF::NodeReadPlus(QTreeWidgetItem *node, TOxalDataSet &rows)
{
    node->setText(CODE_COL, rows.fieldByName(u"VC_CODE"_s).asString());
    node->setText(UDESCR_COL, Uni_UpperCase(rows.fieldByName(DescrFldName).asString()));
}

bool TVell_CatVarF::ValidateNode(QTreeWidgetItem *node)
{
    // Corrects the node instead of refusing it, hence the constant true. A description typed as
    // two quotation marks is cleaned to nothing, so an earlier text such as Main comes back.
    QString descr = catVarCleanDescr(NodeDescr(node));
    if (descr.isEmpty() && !m_descrBeforeEdit.isEmpty())
        descr = catVarCleanDescr(m_descrBeforeEdit);
    node->setText(DESCR_COL, descr);
    // Has to follow the cleaned text, since the search reads this column.
    node->setText(UDESCR_COL, Uni_UpperCase(descr));
    node->setText(CODE_COL, node->text(CODE_COL).trimmed().left(15));
    return true;
}

bool TVell_CatVarF::Node_DbInsert(QTreeWidgetItem *node)
{
    // The code is found before the table is touched, so when none is free the insert is refused
    // with no half-made row left behind.
    const QString code = Get_NewcategKod(NodeCode(node));
    if (code.isEmpty()) {
        OxalMessageDlg(Mess_NoNewKod, mkInformation, {CatVarCancel}, 1);
        return false;
    }
    // A temporary ID below 0; IsNode_Used and IDInfoLExecute take such a node as not yet in the
    // database.
    const int ID = Get_NextNegRecID_ByForm();
    RamT->setFiltered(false);
    RamT->append();
    RamT->fieldByName(IDFldName).setValue(ID);
    RamT->fieldByName(u"VC_CATEG"_s).setValue(SubCategID);
    RamT->fieldByName(TreeCodeFldName).setValue(code);
    RamT->fieldByName(DescrFldName).setValue(NodeDescr(node));
    RamT->fieldByName(UDescrFldName).setValue(Uni_UpperCase(NodeDescr(node)));
    RamT->fieldByName(AttrFldName).setValue(0);
    RamT->fieldByName(u"VC_CODE"_s).setValue(node->text(CODE_COL));
    RamT->fieldByName(usedname).setValue(u"-"_s);
    RamT->fieldByName(RamStatusField).setValue(int(RamNew));
    // The result is held back so that the filter returns in either case; the node takes its ID and
    // code only after a successful post.
    const bool posted = RamT->post();
    ShowFilteredRows();
    if (!posted)
        return false;
    node->setText(IDCol, QString::number(ID));
    node->setText(TreeCodeCol, code);
    return true;
}

bool TVell_CatVarF::Node_DbEdit(QTreeWidgetItem *node)
{
    // Runs on every way out, including the early return and an exception; the post in the last
    // return statement is finished before it.
    const auto refilter = qScopeGuard([this] { ShowFilteredRows(); });
    if (!LocateWorkingRow(NodeID(node)))
        return true;
    RamT->edit();
    MarkWorkingRowChanged();
    RamT->fieldByName(DescrFldName).setValue(NodeDescr(node));
    RamT->fieldByName(UDescrFldName).setValue(Uni_UpperCase(NodeDescr(node)));
    RamT->fieldByName(u"VC_CODE"_s).setValue(node->text(CODE_COL));
    return RamT->post();
}

bool TVell_CatVarF::Node_DbMove(QTreeWidgetItem *node, QTreeWidgetItem *)
{
    // The new code is sought from Drag_Root, not from the second parameter; with no free code the
    // move is refused before a row changes.
    const QString code = Get_NewcategKod(Drag_Root);
    if (code.isEmpty()) {
        OxalMessageDlg(Mess_NoNewKod, mkInformation, {CatVarCancel}, 1);
        return false;
    }
    return MoveNodeToCode(node, code);
}

bool TVell_CatVarF::IsNode_Used(QTreeWidgetItem *node)
{
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    // A node with a negative ID is not recorded yet, so the server is not asked about it; without
    // a data module it cannot be asked.
    if (NodeID(node) < 0 || !dm)
        return false;
    int count = 0;
    try {
        count = Vell_VarCategUsageCount(*dm, SubCategID, NodeID(node));
    } catch (const EOxalServerError &error) {
        // When the count cannot be obtained the node is reported as used, so an unanswered
        // question does not pass for an unused node.
        OxalMessageDlg(error.message(), mkWarning, {CatVarCancel}, 1);
        return true;
    }
    if (count < 1)
        return false;
    // The customers' capacities are shown on cases and actions alike; the
    // list keeps a used one without a word, as the office expects.
    if (SubCategID != 3)
        OxalMessageDlgNoEsc(CatVarUsedHead + CatVarUsedCount.arg(count), mkWarning, {CatVarCancel});
    return true;
}

void TVell_CatVarF::DoAcceptMsg(int wParam, int lParam, bool &handled)
{
    TVell_CategF::DoAcceptMsg(wParam, lParam, handled);
    if (wParam != RefreshMessage)
        return;
    handled = true;
    RefreshLExecute();
}

void TVell_CatVarF::SaveLExecute()
{
    UpdateLExecute();
}

void TVell_CatVarF::EditLExecute()
{
    Vell_DefineVarCateg(SubCategID);
}

void TVell_CatVarF::PrintLExecute()
{
    // Takes the shifted record type and not the list number, so list 3 is printed as 903.
    Vell_ShowPrTreeCode(TableID_ForLock);
}

void TVell_CatVarF::IDInfoLExecute()
{
    QTreeWidgetItem *node = FocusedNode();
    if (!node)
        return;
    if (NodeID(node) < 0) {
        OxalMessageDlg(CatVarNotRecorded, mkInformation, {u"&ΟΚ"_s}, 1);
        return;
    }
    ShowNodeIDInfo(node, NodeCode(node));
}

void TVell_CatVarF::showEvent(QShowEvent *event)
{
    TVell_CategF::showEvent(event);
    if (!m_preselectedID)
        return;
    // The value is dropped after use, so showing the window again does not move the user's
    // selection back. Zero counts as a value here: only an empty m_preselectedID skips the step.
    ShowNodeByID(*m_preselectedID);
    m_preselectedID.reset();
}

void TVell_CatVarF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    if (!LayoutFile.isEmpty())
        Store_TreeLayout(LayoutFile);
    TVell_CategF::FormClose(Action);
}

namespace {

// What both pickers share once the window exists.
void catVarPreparePicker(TVell_CatVarF &picker, const QString &caption, int subCategory, TOxalFormF *caller)
{
    // Order matters: SetupFor gives the list number that reading needs, IniSection must be set
    // before ReadPosSize_FromIni, and the tree layout is restored last, on a tree that has been
    // read.
    picker.SetupFor(subCategory);
    picker.IniSection = u"SELECT_VARCAT_%1"_s.arg(subCategory);
    picker.ReadPosSize_FromIni();
    picker.SetBasCaption(caption.isEmpty() ? TVell_CatVarF::ListCaption(subCategory) + u" (Επιλογή)"_s : caption);
    picker.CallBackWind = caller;
    picker.LayoutFile = catVarPrivateFile(u"Select_VarCat_%1.ini"_s.arg(subCategory));
    picker.Read_Data_WhenOpen();
    if (!picker.LayoutFile.isEmpty())
        picker.ReStore_TreeLayout(picker.LayoutFile);
}

} // namespace

TVell_CatVarF *Vell_SelectVarCateg(const QString &caption, int subCategory, TOxalFormF *caller)
{
    const int kind = subCategory + TVell_CatVarF::PickerKindBase;
    TOxalFormF *open = nullptr;
    // A picker already open for the list is returned as it stands; the new caption and caller are
    // not applied to it.
    if (ShowOpenWindow(kind, 0, open))
        return qobject_cast<TVell_CatVarF *>(open);
    auto *picker = TVell_CategF::CreateCateg<TVell_CatVarF>(kind, TVell_CategF::PickMode);
    if (!picker)
        return nullptr;
    catVarPreparePicker(*picker, caption, subCategory, caller);
    picker->show();
    return picker;
}

int Vell_SelectVarCategModal(const QString &caption, int subCategory, int preselectedID, TOxalFormF *caller)
{
    const int kind = subCategory + TVell_CatVarF::PickerKindBase;
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(kind, 0, open))
        return TVell_CategF::NothingPicked;
    auto *picker = TVell_CategF::CreateCateg_Modal<TVell_CatVarF>(kind, TVell_CategF::PickMode);
    if (!picker)
        return TVell_CategF::NothingPicked;
    catVarPreparePicker(*picker, caption, subCategory, caller);
    // Disabled as well as hidden, so the action that opens the list editor cannot be triggered
    // from a modal picker.
    picker->EditL->setEnabled(false);
    picker->EditL->setVisible(false);
    // Must come before ShowModal, because showEvent uses the value up when the window appears. The
    // pick itself is then read from Appl_Info, not from the picker.
    picker->PreselectOnShow(preselectedID);
    picker->ShowModal();
    return Appl_Info ? Appl_Info->ModalResultInt : TVell_CategF::NothingPicked;
}

TVell_CatVarF *Vell_DefineVarCateg(int subCategory)
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(subCategory, 0, open))
        return qobject_cast<TVell_CatVarF *>(open);
    auto *editor = TVell_CategF::CreateCateg<TVell_CatVarF>(subCategory, TVell_CategF::EditCacheMode);
    if (!editor)
        return nullptr;
    editor->SetupFor(subCategory);
    editor->SearchPanel->hide();
    editor->IniSection = u"DEFINE_VARCAT_%1"_s.arg(subCategory);
    editor->ReadPosSize_FromIni();
    editor->ApplyDefinitionRights();
    editor->SetBasCaption(TVell_CatVarF::ListCaption(subCategory) + u" (Ορισμός) "_s);
    // The Define_ and Select_ file names keep the editor's layout apart from that of the picker
    // for the same list.
    editor->LayoutFile = catVarPrivateFile(u"Define_VarCat_%1.ini"_s.arg(subCategory));
    editor->Read_Data_WhenOpen();
    if (!editor->LayoutFile.isEmpty())
        editor->ReStore_TreeLayout(editor->LayoutFile);
    editor->show();
    return editor;
}
