// The window's frame: tool bar, type list, options and the four grid pages;
// the value lists, the type list's buttons and the department check.
#include "Vell_BaseGetEnergAll.h"

#include "Vell_GetEnergClass.h"

#include <Oxal_MainFormF.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Strings.h>
#include <Oxal_TextListBox.h>
#include <Oxal_TextListBoxWBtn.h>
#include <OxalCrGrid.h>
#include <OxalGlobals.h>
#include <Vell_DeptAccess.h>
#include <Vell_Lookups.h>
#include <Vell_GetEnTypeF.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The options under the list of action types keep to its width.
constexpr int OptionsColumnWidth = 260;

std::unique_ptr<TOxalStrings> valueList(std::initializer_list<std::pair<QString, int>> items)
{
    auto list = std::make_unique<TOxalStrings>();
    for (const auto &[text, object] : items)
        list->AddObject(text, object);
    return list;
}

TOxalCrGrid *newCriteriaGrid(QWidget *page)
{
    auto *grid = new TOxalCrGrid(page);
    auto *hidden = new QWidget(page);
    hidden->hide();
    grid->HiddenWinControl = hidden;
    grid->PeriodPopupMenu = Oxal_MainPeriodMenu();
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    return grid;
}

} // namespace

TVell_BaseGetEnergAllF::TVell_BaseGetEnergAllF(QWidget *parent)
    : TVell_FormF(parent)
    , EnTypes(std::make_unique<TOxalStrings>())
{
    buildActions();
    buildWidgets();
    // Wide enough for the criteria's values ("Από: « Εξ' Αρχής » έως: «
    // Μέχρι Τέλους »") beside the list of types; a size the user left is
    // restored over it.
    resize(900, 620);
}

TVell_BaseGetEnergAllF::~TVell_BaseGetEnergAllF() = default;

void TVell_BaseGetEnergAllF::buildActions()
{
    ToolBar1 = new TOxalWrappingToolBar(this);
    const auto action = [this](const QString &text, const QString &hint) {
        QAction *a = ToolBar1->addAction(text);
        a->setToolTip(hint.isEmpty() ? text : hint);
        return a;
    };
    ClearSelL = action(u"Εκκαθάριση Επιλογών"_s, {});
    DoUncheckL = action(u"Αποενεργοποίηση"_s, u"Αποενεργοποίηση Όλων των Κριτηρίων"_s);
    DoSaveAsL = action(u"Καταγραφή"_s, u"Καταγραφή Κριτηρίων ως..."_s);
    DoLoadFromL = action(u"Ανάκτηση"_s, u"Ανάκτηση Κριτηρίων"_s);
    PrintL = action(u"Εκτύπωση"_s, {});
    DoCreateRecSetL = action(u"Set"_s, {});
    DoFindL = action(u"Αναζήτηση"_s, {});
    DoExitL = action(u"Έξοδος"_s, u"Έξοδος"_s);
    connect(ClearSelL, &QAction::triggered, this, [this] { ClearSelLExecute(); });
    connect(DoUncheckL, &QAction::triggered, this, [this] { DoUncheckLExecute(); });
    connect(DoExitL, &QAction::triggered, this, [this] { DoExitLExecute(); });
}

void TVell_BaseGetEnergAllF::buildWidgets()
{
    QWidget *content = this;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    auto *body = new QHBoxLayout;
    layout->addLayout(body, 1);

    auto *typePanel = new QWidget(content);
    auto *typeLayout = new QVBoxLayout(typePanel);
    UseEnergOn = new QCheckBox(u"Χρήση των Ειδών Ενερ- γειών "_s, typePanel);
    EnListL = new TOxalTextListBoxWBtn(typePanel);
    EnergListBox = EnListL;
    SmartUseEkkrOn = new QCheckBox(typePanel);
    Set_WrappedCaption(SmartUseEkkrOn,
                       u"Ελαστική Χρήση του Κριτηρίου «Εκκρεμεί: Ναί/Όχι» εφόσον είναι είναι ενεργό"_s,
                       OptionsColumnWidth);
    EnLimDateOrOn = new QCheckBox(typePanel);
    Set_WrappedCaption(EnLimDateOrOn,
                       u"Χρήση του OR (καί όχι του AND πού είναι το Default) γιά τα κριτήρια Ημερομηνίας "
                       "Ενέργειας και Λήξη Προθεσμίας "_s,
                       OptionsColumnWidth);
    typeLayout->addWidget(UseEnergOn);
    typeLayout->addWidget(EnListL, 1);
    typeLayout->addWidget(SmartUseEkkrOn);
    typeLayout->addWidget(EnLimDateOrOn);
    body->addWidget(typePanel);

    PG = new QTabWidget(content);
    const auto page = [this](const QString &name, const QString &caption) {
        auto *w = new QWidget(PG);
        w->setObjectName(name);
        PG->addTab(w, caption);
        return newCriteriaGrid(w);
    };
    EnergGr = page(u"ENERGPG"_s, u"Ενεργειών"_s);
    CaseGr = page(u"CASEPG"_s, u"Υποθέσεων"_s);
    CustGr = page(u"CUSTPG"_s, u"Πελατών"_s);
    AntiGr = page(u"ANTIPG"_s, u"Αντιδίκων"_s);
    body->addWidget(PG, 1);

    EnListL->OnListBoxButtonClicked = [this](QObject *, int, int button) { onTypeListButton(button); };
    EnListL->SetBtnAllAutoClick();
}

void TVell_BaseGetEnergAllF::Base_Init()
{
    DefSettings_FName = Appl_Info->FilesInfo->Private_Path + u"Select_Transact.dat"_s;
    IniSection = u"SELECT_TRANSACT_COMPLEX"_s;
    Criterio_Dept = Vell_IsDeptRestricted_Cases();
    DoCreateRecSetL->setEnabled(true);
    DoCreateRecSetL->setVisible(true);
    DoCreateRecSetL->setToolTip(
        u"Πραγματοποίηση της Αναζήτησης,\rαλλά με δυνατότητα να καταγραφεί το αποτέλεσμά της\rαπευθείας ως Set "
        "Εγγραφών χωρίς την προηγούμενη εμφάνιση των εγγραφών\r(Χρήσιμο όταν υπάρχει η πιθανότητα επιστροφής ΠΟΛΥ "
        "ΜΕΓΑΛΟΥ αριθμού εγγραφών)"_s);
    can_be_maxed = true;
    The_GetEnergClass = std::make_unique<TGet_ZephEnerg_Info>(EnTypes.get());
}

void TVell_BaseGetEnergAllF::buildValueLists()
{
    YpStatusList = std::make_unique<TOxalStrings>();
    for (const int status : {0, 1910, 1960, 1980})
        YpStatusList->AddObject(Get_VC_Descr(status), status);
    YesNoList = valueList({{u"Ναί"_s, 1}, {u"Όχι"_s, 0}});
    YesNoListExt = valueList({{u"Ναί"_s, 1}, {u"Όχι"_s, 0}, {u"Μη Συμπληρωμένο"_s, 2}});
    CustList = valueList({{u"Βασικός"_s, 0}, {u"Ανεξάρτητα"_s, 2}, {u"Δευτερεύων"_s, 1}});
    AntiList = valueList({{u"Βασικός"_s, 0}, {u"Ανεξάρτητα"_s, 2}, {u"Δευτερεύων"_s, 1}});
    UserList = valueList({{u"Βασικός"_s, 0}, {u"Ανεξάρτητα"_s, 2}, {u"Δευτερεύων"_s, 1}});
    EnStatusList = valueList({{u"Εκκρεμεί"_s, 1}, {u"ΔΕΝ Εκκρεμεί"_s, 0}});
    DocDirectionList =
        valueList({{u"ΕΙΣερχόμενο"_s, 1}, {u"Εξερχόμενο"_s, 2}, {u"Εσωτερικό"_s, 16}, {u"Μη Oρισθέν"_s, 0}});
}

QList<TOxalCrGrid *> TVell_BaseGetEnergAllF::Grids() const
{
    return {EnergGr, CaseGr, CustGr, AntiGr};
}

void TVell_BaseGetEnergAllF::Finish_Grids()
{
    for (TOxalCrGrid *grid : Grids())
        grid->setCurrentItem(nullptr);
    EXCriteria.clear();
    The_GetEnergClass.reset();
}

int TVell_BaseGetEnergAllF::CriterionIndex(TOxalCrGrid *grid, const QString &rowKey)
{
    return grid->GetIndexByStrID(rowKey);
}

void TVell_BaseGetEnergAllF::SetPickedValue(TOxalCrGrid *grid, int idx, int id, const QString &text,
                                            const QString &hint)
{
    if (idx < 0 || idx >= grid->CritArrUsedCount())
        return;
    TCritElemCtl &c = grid->CritArr[idx];
    c.Int1 = id;
    c.DispValStr = text;
    c.IsAct = true;
    grid->Oxal_PrepDisp_ACritElem(idx);
    if (!hint.isEmpty())
        c.Hinttext = hint;
    grid->InvalidateRow(c.LookUpID);
    grid->setCurrentItem(nullptr);
    grid->Get_ActCriteria();
}

int TVell_BaseGetEnergAllF::Checked_Dept(int deptID, bool showMessage)
{
    int checked = deptID;
    QString prefix;
    bool accessible = true;
    Vell_Check_DeptAccess(User_Info ? User_Info->User_DeptID : 0, checked, prefix, accessible);
    if (showMessage && Criterio_Dept && checked != deptID)
        OxalMessageDlg(u"H επιλογή σας σχετικά με το Κριτήριο Αναζήτησης «Τμήμα»\rδιορθώθηκε ώστε να αντανακλά τα "
                       "δικαιώματα πρόσβασής σας!"_s,
                       mtaWarning, {u"&ΟΚ"_s}, 1);
    return checked;
}

QString TVell_BaseGetEnergAllF::Get_IntYesNo_AsStr(int value)
{
    return value == 1 ? u"+"_s : value == 0 ? u"-"_s : u"*"_s;
}

QString TVell_BaseGetEnergAllF::Get_IntEnStatus_AsStr(int value)
{
    return value == 0 ? u"+"_s : value == 1 ? u"-"_s : u"*"_s;
}

void TVell_BaseGetEnergAllF::ClearSelLExecute()
{
    for (TOxalCrGrid *grid : Grids()) {
        grid->Oxal_Empty_CritArr();
        grid->Oxal_PrepDisp_CritArr();
        grid->InvalidateGrid();
    }
    EnListL->ListBox()->clear();
    syncEnTypes();
}

void TVell_BaseGetEnergAllF::DoUncheckLExecute()
{
    for (TOxalCrGrid *grid : Grids()) {
        grid->Oxal_Uncheck_CritArr();
        grid->Oxal_PrepDisp_CritArr();
        grid->InvalidateGrid();
    }
    UseEnergOn->setChecked(false);
    SmartUseEkkrOn->setChecked(false);
    EnLimDateOrOn->setChecked(false);
}

void TVell_BaseGetEnergAllF::DoExitLExecute()
{
    close();
}

int TVell_BaseGetEnergAllF::EnTypesCount() const
{
    return EnListL->ListBox()->count();
}

void TVell_BaseGetEnergAllF::AddEnType(int typeID)
{
    EnListL->ListBox()->AddItem(Get_ET_FullDescr(typeID), typeID);
    syncEnTypes();
}

void TVell_BaseGetEnergAllF::syncEnTypes()
{
    EnTypes->Clear();
    TOxalTextListBox *box = EnListL->ListBox();
    for (int i = 0; i < box->count(); ++i)
        EnTypes->AddObject(box->item(i)->text(), box->ItemObject(i));
}

void TVell_BaseGetEnergAllF::onTypeListButton(int button)
{
    switch (button) {
    case 1: AddOneEnCateg(); break;
    case 2: RemOneEnCateg(); break;
    case 3: RemAllEnCateg(); break;
    default: break;
    }
}

void TVell_BaseGetEnergAllF::AddOneEnCateg()
{
    if (EnTypesCount() >= MaxEnTypes) {
        OxalMessageDlg(u"Δεν μπορείτε να προσθέσετε άλλα είδη ενεργειών!"_s, mtaWarning, {u"Ά&κυρο"_s}, 1);
        return;
    }
    Vell_PickEnTypeForList(this, u"Επιλογή Είδους Ενέργειας"_s, LastEncateg);
}

void TVell_BaseGetEnergAllF::RemOneEnCateg()
{
    TOxalTextListBox *box = EnListL->ListBox();
    const int selected = box->SelectedIndex();
    if (selected < 0)
        return;
    delete box->takeItem(selected);
    syncEnTypes();
    Control_Edited(this);
}

void TVell_BaseGetEnergAllF::RemAllEnCateg()
{
    TOxalTextListBox *box = EnListL->ListBox();
    if (box->count() > 1
        && OxalMessageDlg(u"Είσθε Σίγουροι για την Εκκαθάριση της Λίστας <br>"_s + u"Ειδών Ενεργειών;"_s + u"</br>"_s,
                          mtaConfirmation, {u"Ά&κυρο"_s, u"&Ναί"_s}, 1)
            == 1)
        return;
    box->clear();
    syncEnTypes();
}
