#include "Vell_GetEnTypeF.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_TextListBox.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_CategTree.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString GetEnTypeSection = u"SELECT_ENTYPE"_s;
const QString GetEnTypeKeyKind = u"KeyKind"_s;
const QString GetEnTypeDefaultPrompt = u"Επιλογή Είδους Ενέργειας"_s;
const QString GetEnTypeLayoutFile = u"GetEnTypes_TreeMode.ini"_s;
const QString GetEnTypeNoRootPick = u"Δεν επιτρέπεται η επιλογή Γενικής Κατηγορίας!"_s;
constexpr int GetEnTypeChangeOfType = 3;
constexpr int GetEnTypeDuplicate = 4;
constexpr int GetEnTypeCatalogueTable = 16;

const TVellGlobF *getEnTypeGlobals()
{
    return Appl_Info ? qobject_cast<const TVellGlobF *>(Appl_Info->Appl_GlobalsForm) : nullptr;
}

QString getEnTypeCodeOf(int typeID)
{
    const TVellGlobF *globals = getEnTypeGlobals();
    return globals ? globals->ETypesT->lookup(u"ET_ID"_s, {typeID}, u"ET_TREECODE"_s).toString() : QString();
}

} // namespace

void Vell_Set_GetEnTypeParams(TGetEnTypeParams &params, const QStringList &branches, int reason,
                              TVell_FormF *callingForm, const QString &prompt, int oldValue)
{
    params.AMess = prompt;
    params.OldValue = oldValue;
    params.Reason = reason;
    params.CallingForm = callingForm;
    params.Branches = branches;
}

TGetEnTypeF::TGetEnTypeF(QWidget *parent)
    : TVell_CategF(parent)
{
    IDFldName = u"ET_ID"_s;
    TreeCodeFldName = u"ET_TREECODE"_s;
    DescrFldName = u"ET_DESCR"_s;
    AttrFldName = u"ET_ATTR"_s;
    wins_name = u"ET_WHEN_INS"_s;
    wupd_name = u"ET_WHEN_UPD"_s;
    TreeCodeLen = 12;
    DescrColIdx = DESCR_COL;
    YpL->setHeaderLabels({u"ID"_s, u"Περιγραφή"_s, u"Κωδικός"_s, u"Επίπεδο"_s, u"Αναζήτηση"_s, u"Σύντμηση"_s,
                          u"Κατάσταση"_s});
    printB = PrintL;
    getB = GetL;
    GetID_InfoL = IDInfoL;
    ShowAllPossibleL = new QAction(u"Όλα"_s, this);
    ShowAllPossibleL->setToolTip(u"Εμφάνιση Όλων των Δυνατών Επιλογών"_s);
    connect(ShowAllPossibleL, &QAction::triggered, this, [this] { ShowAllPossibleLExecute(); });
    defineRamT();
    buildFindPanel();
}

void TGetEnTypeF::defineRamT()
{
    RamT->addFields({{u"ET_ID"_s, TOxalFieldType::Integer}, {u"ET_DESCR"_s, TOxalFieldType::String, 100},
                     {u"ET_CATEG"_s, TOxalFieldType::Integer}, {u"ET_TREECODE"_s, TOxalFieldType::String, 18},
                     {u"ET_ATTR"_s, TOxalFieldType::Integer}, {u"ET_HASSTATUS"_s, TOxalFieldType::String, 1},
                     {u"ET_USER_INS"_s, TOxalFieldType::Integer}, {u"ET_USER_UPD"_s, TOxalFieldType::Integer},
                     {u"ET_WHEN_INS"_s, TOxalFieldType::DateTime}, {u"ET_WHEN_LUPD"_s, TOxalFieldType::DateTime},
                     {u"ET_WHEN_UPD"_s, TOxalFieldType::DateTime}, {u"ET_CODE"_s, TOxalFieldType::String, 15}});
}

void TGetEnTypeF::buildFindPanel()
{
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    KeyCB = new QComboBox(panel);
    KeyCB->addItems({u"Περιγραφής"_s, u"ID"_s});
    KeyEdLeftB = new QToolButton(panel);
    KeyEdLeftB->setArrowType(Qt::LeftArrow);
    KeyEdLeftB->setToolTip(u"Αναζήτηση προς τα πάνω..."_s);
    KeyEd = new QLineEdit(panel);
    KeyEdRightB = new QToolButton(panel);
    KeyEdRightB->setArrowType(Qt::RightArrow);
    KeyEdRightB->setToolTip(u"Αναζήτηση προς τα κάτω..."_s);
    ShowAllPossibleB = new QToolButton(panel);
    ShowAllPossibleB->setDefaultAction(ShowAllPossibleL);
    for (QWidget *widget : std::initializer_list<QWidget *>{KeyCB, KeyEdLeftB, KeyEd, KeyEdRightB, ShowAllPossibleB})
        row->addWidget(widget);
    static_cast<QVBoxLayout *>(layout())->insertWidget(2, panel);
    connect(KeyEdLeftB, &QToolButton::clicked, this, [this] { KeyEdLeftButtonClick(); });
    connect(KeyEdRightB, &QToolButton::clicked, this, [this] { KeyEdRightButtonClick(); });
    connect(KeyEd, &QLineEdit::textChanged, this, [this] { ForgetLastFound(); });
    connect(KeyCB, &QComboBox::currentIndexChanged, this, [this] { ForgetLastFound(); });
}

bool TGetEnTypeF::Vell_EnTypeBranchFilter(const QString &code)
{
    return m_branches.Accepts(code, EntryLevel);
}

void TGetEnTypeF::Fill_RamT()
{
    m_branches = TVell_TreeBranches(Params.Branches);
    EntryLevel = 1;
    const TVellGlobF *globals = getEnTypeGlobals();
    if (!globals)
        return;
    const TOxalDataSet &types = *globals->ETypesT;
    const QStringList copied = {u"ET_ID"_s, u"ET_DESCR"_s, u"ET_TREECODE"_s, u"ET_ATTR"_s, u"ET_HASSTATUS"_s,
                                u"ET_WHEN_INS"_s, u"ET_WHEN_UPD"_s, u"ET_CODE"_s};
    const int codeColumn = types.fieldIndex(u"ET_TREECODE"_s);
    for (int row = 0; row < types.recordCount(); ++row) {
        const QString code = types.stringAt(row, codeColumn);
        if (code >= u"9"_s || !Vell_EnTypeBranchFilter(code))
            continue;
        RamT->append();
        for (const QString &name : copied)
            RamT->fieldByName(name).setValue(types.valueAt(row, types.fieldIndex(name)));
        RamT->post();
    }
    RamT->first();
}

void TGetEnTypeF::NodeReadPlus(QTreeWidgetItem *node, TOxalDataSet &rows)
{
    node->setText(HASSTATUS_COL, rows.fieldByName(u"ET_HASSTATUS"_s).asString());
    node->setText(UDESCR_COL, Uni_UpperCase(rows.fieldByName(u"ET_DESCR"_s).asString()));
}

void TGetEnTypeF::WhenSelectNode()
{
    const QList<QTreeWidgetItem *> selected = YpL->selectedItems();
    if (OpenModeValue() != PickMode || selected.size() != 1 || !Appl_Info)
        return;
    QTreeWidgetItem *node = selected.first();
    if (NodeLevel(node) == 1 && Params.Reason == GetEnTypeChangeOfType) {
        OxalMessageDlg(GetEnTypeNoRootPick, mkInformation, {u"Ά&κυρο"_s}, 1);
        return;
    }
    Appl_Info->Var_Arr[0] = NodeID(node);
    Appl_Info->Var_Arr[1] = NodeCode(node);
    if (Params.CallingForm)
        Params.CallingForm->CallBack(this, WindowKind, nullptr);
}

void TGetEnTypeF::ShowAllPossibleLExecute()
{
    const QString code = getEnTypeCodeOf(Params.OldValue);
    if (Is_ExelType(code) || Is_OtherType(code))
        Params.Branches = {u"01"_s, u"10"_s};
    else if (Is_EcoType(code))
        Params.Branches = {u"04"_s};
    else if (Is_Sxetika(code))
        Params.Branches = {u"08"_s};
    Read_Data_WhenOpen();
}

void TGetEnTypeF::searchKey(int direction)
{
    const bool byID = KeyCB->currentIndex() == ByID;
    Find_KeyOccur(KeyEd->text(), byID, direction, byID ? ID_COL : UDESCR_COL, byID);
}

void TGetEnTypeF::KeyEdLeftButtonClick()
{
    searchKey(-1);
}

void TGetEnTypeF::KeyEdRightButtonClick()
{
    searchKey(1);
}

void TGetEnTypeF::IDInfoLExecute()
{
    GetID_InfoLExecute();
}

void TGetEnTypeF::GetID_InfoLExecute()
{
    QTreeWidgetItem *node = FocusedNode();
    if (!node)
        return;
    ShowNodeIDInfo(node, NodeCode(node));
}

void TGetEnTypeF::PrintLExecute()
{
    printBExecute();
}

void TGetEnTypeF::printBExecute()
{
    Vell_Routes().Persons.Vell_ShowPrTreeCode.Run(u"Εκτύπωση Ειδών Ενεργειών"_s, GetEnTypeCatalogueTable);
}

void TGetEnTypeF::EditLExecute()
{
    LisTOxalEditExecute();
}

void TGetEnTypeF::LisTOxalEditExecute()
{
    TVell_CategF::EditLExecute();
    Vell_Routes().Persons.Vell_DefineEnTypes.Run(u"Είδη Ενεργειών"_s);
}

void TGetEnTypeF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    IniWriteInteger(GetEnTypeKeyKind, KeyCB->currentIndex());
    if (!TreeLayoutFile.isEmpty())
        Store_TreeLayout(TreeLayoutFile);
    TVell_CategF::FormClose(Action);
}

void Vell_PickEnTypeForList(TVell_FormF *caller, const QString &prompt, int shownFirst)
{
    TGetEnTypeParams params;
    Vell_Set_GetEnTypeParams(params, QStringList(), 0, caller, prompt, shownFirst);
    Vell_Routes().Cases.Vell_ShowEnTypePicker.Run(prompt, params);
}

bool Vell_EnTypeListButton(TVell_FormF *caller, TOxalTextListBox &box, int button, int limit,
                           const QString &fullCaption, int shownFirst)
{
    switch (button) {
    case 1:
        if (box.count() >= limit)
            OxalMessageDlg(u"Δεν μπορείτε να προσθέσετε άλλα είδη ενεργειών!"_s, mtaWarning, {fullCaption}, 1);
        else
            Vell_PickEnTypeForList(caller, u"Επιλογή Είδους Ενέργειας"_s, shownFirst);
        return false;
    case 2:
        if (const int selected = box.SelectedIndex(); selected >= 0)
            delete box.takeItem(selected);
        return true;
    case 3:
        if (OxalMessageDlg(u"Είσθε σίγουροι για την εκκαθάριση της Λίστας;"_s, mtaConfirmation,
                           {u"Ά&κυρο"_s, u"&Ναί"_s}, 1)
            != 2)
            return false;
        box.clear();
        return true;
    default: return false;
    }
}

TGetEnTypeF *Vell_ShowEnTypePicker(const TGetEnTypeParams &params)
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TGetEnTypeF::WindowKind, 0, open))
        return qobject_cast<TGetEnTypeF *>(open);
    auto *picker = TVell_CategF::CreateCateg<TGetEnTypeF>(TGetEnTypeF::WindowKind, TVell_CategF::PickMode);
    if (!picker)
        return nullptr;
    picker->Params = params;
    if (picker->Params.AMess.isEmpty())
        picker->Params.AMess = GetEnTypeDefaultPrompt;
    picker->CallBackWind = params.CallingForm.data();
    picker->Get_MOL->setVisible(false);
    if (Appl_Info && Appl_Info->FilesInfo)
        picker->TreeLayoutFile = Appl_Info->FilesInfo->Private_Path + GetEnTypeLayoutFile;
    picker->SetBasCaption(picker->Params.AMess);
    picker->IniSection = GetEnTypeSection;
    picker->ReadPosSize_FromIni();
    picker->KeyCB->setCurrentIndex(qBound(0, int(picker->IniReadDefInteger(GetEnTypeKeyKind, 0)), 1));
    const bool changeOfType = params.Reason == GetEnTypeChangeOfType;
    picker->ShowAllPossibleL->setEnabled(changeOfType);
    picker->ShowAllPossibleL->setVisible(changeOfType);
    picker->Read_Data_WhenOpen();
    if (!picker->TreeLayoutFile.isEmpty())
        picker->ReStore_TreeLayout(picker->TreeLayoutFile);
    if (params.Reason == GetEnTypeDuplicate)
        picker->YpL->expandAll();
    picker->ShowNodeByID(params.OldValue);
    picker->show();
    return picker;
}
