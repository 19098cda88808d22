/*
 * Shows the ledger settings held in the shared LG_Info record and writes the edited values back to
 * it. Apply_Info_2_Form fills the controls and Update_ApplInfo_From_Form reads them; in between,
 * the controls themselves are the working copy, with ids kept in each button's IntValue and in the
 * list items' user data. Accounts and action types are chosen in picker windows that answer later
 * through CallBack. m_asking remembers which control asked, so it has to be set before a picker
 * opens, and the answer itself arrives in the shared Var_Arr.
 */
#include "Vell_LGSettingsF.h"

#include "Vell_GetLgTypeF.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DbIniSettings.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_Lookups.h>
#include <Vell_PickerButtons.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString SettingsSection = u"LG_MAIN"_s;
// The economic action types of cases.
const QString EconomicTypesBranch = u"040000000000"_s;
constexpr int PickerReason = 2;
// The limit applies when the stored list is loaded, and it counts entries before the unknown ones
// are dropped.
constexpr int MaxListedTypes = 50;
const QString ListName = u"Λίστα Ενεργειών"_s;

TOxalBitBtn *pickerButton(const QString &name, QWidget *parent)
{
    auto *button = new TOxalBitBtn(parent);
    button->setObjectName(name);
    button->setMinimumWidth(320);
    return button;
}

// Buttons are counted from 1, so 2 is the confirming one; any other answer counts as a refusal.
bool confirmed(const QString &text)
{
    return OxalMessageDlg(text, mkQuestion, {OxalCap_Cancel, OxalCap_DefOk}, 1) == 2;
}

} // namespace

TLGSettingsF::TLGSettingsF(TOxal_ClientKbm_DM &dm, TVellGlobF &globals, QWidget *parent)
    : TVell_DbIniSettingsF(dm, globals, SettingsSection, u"Καταγραφή Αλλαγών"_s, parent)
{
    // The widgets must exist before connectControls, which attaches its handlers to them.
    buildWidgets();
    connectControls();
}

void TLGSettingsF::buildWidgets()
{
    VatAccountBtn = pickerButton(u"VatAccountBtn"_s, this);
    VatPcEd = new TOxalNumEdit(this);
    VatPcEd->setObjectName(u"VatPcEd"_s);
    VatPcEd->SetDecimals(2);
    VatPcEd->setMaximumWidth(90);
    CustRootBtn = pickerButton(u"CustRootBtn"_s, this);
    EnTypesLB = new QListWidget(this);
    EnTypesLB->setObjectName(u"EnTypesLB"_s);
    AddEnTypeBtn = new TOxalBitBtn(this);
    AddEnTypeBtn->setObjectName(u"AddEnTypeBtn"_s);
    AddEnTypeBtn->setText(u"Προσθήκη"_s);
    RemoveEnTypeBtn = new TOxalBitBtn(this);
    RemoveEnTypeBtn->setObjectName(u"RemoveEnTypeBtn"_s);
    RemoveEnTypeBtn->setText(u"Αφαίρεση"_s);
    RemoveAllEnTypesBtn = new TOxalBitBtn(this);
    RemoveAllEnTypesBtn->setObjectName(u"RemoveAllEnTypesBtn"_s);
    RemoveAllEnTypesBtn->setText(u"Αφαίρεση Όλων"_s);
    ExodaPayBtn = pickerButton(u"ExodaPayBtn"_s, this);
    AmoibesPayBtn = pickerButton(u"AmoibesPayBtn"_s, this);

    auto *grid = new QGridLayout;
    int row = 0;
    // Both grid and row are captured by reference, so the lambda fills whichever grid the variable
    // points to at the time of the call. The row number advances only with the control, which
    // keeps the caption beside it.
    const auto addRow = [&](const QString &label, QWidget *control) {
        auto *caption = new QLabel(label, this);
        caption->setWordWrap(true);
        grid->addWidget(caption, row, 0);
        grid->addWidget(control, row++, 1, Qt::AlignLeft);
    };
    addRow(u"Λογαριασμός όπου τηρείται το ΦΠΑ προς απόδοση:"_s, VatAccountBtn);
    addRow(u"Ποσοστό (%)  ΦΠΑ:"_s, VatPcEd);
    addRow(u"Ομάδα Λογαριασμών Πελατών:"_s, CustRootBtn);
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(AddEnTypeBtn);
    listButtons->addWidget(RemoveEnTypeBtn);
    listButtons->addWidget(RemoveAllEnTypesBtn);
    listButtons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SettingsToolBar);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(u"Είδη Οικονομικών Ενεργειών Υποθέσεων πού μεταφέρονται στην Λογιστική ώς Χρεώσεις: "_s,
                                 this));
    layout->addWidget(EnTypesLB, 1);
    layout->addLayout(listButtons);
    auto *payments = new QGridLayout;
    // From here addRow writes into the payments grid, starting again at its first row.
    grid = payments;
    row = 0;
    addRow(u"Τυπική Κίνηση για Καταβολή Πελάτη Έναντι Χρεωμένων Εξόδων:"_s, ExodaPayBtn);
    addRow(u"Τυπική Κίνηση για Καταβολή Πελάτη Έναντι Χρεωμένων Αμοιβών:"_s, AmoibesPayBtn);
    layout->addLayout(payments);
    SetClientSize(720, 520);
}

void TLGSettingsF::connectControls()
{
    // The work runs inside Oxal_GuardedRun under the caption that the button has at the moment of
    // the click. The window is the connection's context, so the handler goes with it.
    const auto guarded = [this](TOxalBitBtn *button, const std::function<void()> &work) {
        connect(button, &QPushButton::clicked, this, [button, work] { Oxal_GuardedRun(button->text(), work); });
    };
    guarded(VatAccountBtn, [this] { PickAccount(VatAccountBtn, u"Επιλογή Λογαριασμού ΦΠΑ π/Απόδοση!"_s); });
    guarded(CustRootBtn, [this] { PickAccount(CustRootBtn, u"Επιλογή Αρχικού Κόμβου Λογ/σμών Πελατών"_s); });
    guarded(AddEnTypeBtn, [this] { PickEnType(EnTypesLB, u"Επιλογή Οικονομικής Ενέργειας"_s); });
    guarded(ExodaPayBtn, [this] { PickEnType(ExodaPayBtn, u"Κίνηση Καταβολής Έναντι Εξόδων"_s); });
    guarded(AmoibesPayBtn, [this] { PickEnType(AmoibesPayBtn, u"Κίνηση Καταβολής Έναντι Αμοιβών"_s); });
    guarded(RemoveEnTypeBtn, [this] { RemoveEnType(); });
    guarded(RemoveAllEnTypesBtn, [this] { RemoveAllEnTypes(); });
    // This signal also fires when code sets the value, which is why Apply_Info_2_Form lowers
    // Trap_changes while it fills the form.
    connect(VatPcEd, &QLineEdit::textChanged, this, [this] { Control_Edited(VatPcEd); });
}

void TLGSettingsF::addEnType(int ID, const QString &text)
{
    auto *item = new QListWidgetItem(text, EnTypesLB);
    item->setData(Qt::UserRole, ID);
}

// Fills every control from LG_Info; without the record the form stays as it is. Trap_changes is
// down meanwhile, so that filling isn't taken for the user's edit, and it gets back its earlier
// value, not simply true, so a caller that had already lowered it keeps it lowered.
void TLGSettingsF::Apply_Info_2_Form()
{
    const TVell_LGInfo *info = Vell_ApplInfo ? Vell_ApplInfo->LG_Info.get() : nullptr;
    if (!info)
        return;
    const bool trapping = Trap_changes;
    Trap_changes = false;
    Vell_BtnShowLGAccount(VatAccountBtn, info->Vat_Update_Account, true);
    VatPcEd->SetValue(info->Vat_PC_ForCalc);
    Vell_BtnShowLGAccount(CustRootBtn, info->Cust_Root_Account, true);
    EnTypesLB->clear();
    // The ids are stored as text separated by commas. From "12,,abc,7" the empty part is skipped,
    // "abc" converts to 0 and is dropped, and 12 and 7 are listed if ETypesT knows them.
    const QStringList IDs = info->EcoEnTypes_ForLG.split(u',', Qt::SkipEmptyParts);
    for (const QString &text : IDs.mid(0, MaxListedTypes)) {
        const int ID = text.trimmed().toInt();
        if (ID != 0 && m_globals.ETypesT->lookup(u"ET_ID"_s, {ID}, u"ET_ID"_s).isValid())
            addEnType(ID, Get_ET_FullDescr(ID));
    }
    Vell_BtnShowEnType(ExodaPayBtn, info->Typical_ExodaPay_EnType, true);
    Vell_BtnShowEnType(AmoibesPayBtn, info->Typical_AmoibesPay_EnType, true);
    // The right governs these two controls only. Disabled, they still hold the loaded values, so
    // writing the form back leaves both settings unchanged.
    const bool vatAllowed = Perm_QueryAllowed(VatSettingsRight);
    VatAccountBtn->setEnabled(vatAllowed);
    VatPcEd->setEnabled(vatAllowed);
    Trap_changes = trapping;
}

// The inverse of the parsing in Apply_Info_2_Form: items with ids 12 and 7 give "12,7", and an
// empty list gives an empty text. The id comes from the item's user data, never from its caption.
QString TLGSettingsF::EnTypesText() const
{
    QStringList IDs;
    for (int i = 0; i < EnTypesLB->count(); ++i)
        IDs << QString::number(EnTypesLB->item(i)->data(Qt::UserRole).toInt());
    return IDs.join(u',');
}

// Changes the record in memory only; Store_Section is what passes the section on to the database
// settings. Each field read here has its counterpart in Apply_Info_2_Form, and a new setting needs
// a line in both.
void TLGSettingsF::Update_ApplInfo_From_Form()
{
    TVell_LGInfo *info = Vell_ApplInfo ? Vell_ApplInfo->LG_Info.get() : nullptr;
    if (!info)
        return;
    info->Vat_Update_Account = VatAccountBtn->IntValue;
    info->Vat_PC_ForCalc = VatPcEd->Value();
    info->Cust_Root_Account = CustRootBtn->IntValue;
    info->EcoEnTypes_ForLG = EnTypesText();
    info->Typical_ExodaPay_EnType = ExodaPayBtn->IntValue;
    info->Typical_AmoibesPay_EnType = AmoibesPayBtn->IntValue;
}

void TLGSettingsF::Store_Section(const TVell_ApplInfo &info, TOxalDataSet &editing)
{
    Store_DbIni_LG_MAIN(info, editing);
}

// The call-back tells only what kind of window answered, so the asking button is noted first. The
// button's present account is handed to the picker.
void TLGSettingsF::PickAccount(TOxalBitBtn *button, const QString &prompt)
{
    m_asking = button;
    TGetLGAParams params;
    Vell_Set_GetLGAParams(params, {}, PickerReason, this, prompt, button->IntValue);
    Vell_GetLGAccount(params);
}

// The asking object is either a payment button or the list, hence the general type. The last
// chosen action type is shared by all three callers, so a choice made for one is handed to the
// picker opened for another.
void TLGSettingsF::PickEnType(QObject *asking, const QString &prompt)
{
    m_asking = asking;
    TGetEnTypeParams params;
    Vell_Set_GetEnTypeParams(params, {EconomicTypesBranch}, PickerReason, this, prompt, m_lastEnType);
    Vell_ShowEnTypePicker(params);
}

void TLGSettingsF::RemoveEnType()
{
    QListWidgetItem *item = EnTypesLB->currentItem();
    if (!item
        || !confirmed(u"Είσθε σίγουροι για την αφαίρεση του επιλεγμένου Είδους Ενέργειας<br>από την "_s + ListName))
        return;
    // Deleting a QListWidgetItem also takes it out of its list, so no separate removal is needed.
    delete item;
    Control_Edited(EnTypesLB);
}

void TLGSettingsF::RemoveAllEnTypes()
{
    // An empty list is left alone without a question, so it isn't marked as edited either.
    if (EnTypesLB->count() == 0 || !confirmed(u"Είσθε σίγουροι για την αφαίρεση όλων από την "_s + ListName))
        return;
    EnTypesLB->clear();
    Control_Edited(EnTypesLB);
}

// What holds the kind of the window that answers. Kinds other than the two pickers go to the base
// class.
void TLGSettingsF::CallBack(TOxalFormF *W, int What, void *P)
{
    if (What == TgetLgTypeF::WindowKind)
        accountChosen();
    else if (What == TGetEnTypeF::WindowKind)
        enTypeChosen(W);
    else
        TVell_FormF::CallBack(W, What, P);
}

void TLGSettingsF::accountChosen()
{
    // m_asking becomes null if its control is destroyed, and the cast passes null on. An answer
    // that belongs to neither account button is dropped, so it can't overwrite another setting.
    auto *button = qobject_cast<TOxalBitBtn *>(m_asking.data());
    if (button != VatAccountBtn && button != CustRootBtn)
        return;
    Vell_BtnShowLGAccount(button, Appl_Info->Var_Arr[0].toInt(), true);
    Control_Edited(button);
}

// The picker goes once its answer is taken, after its own call-back ended.
void TLGSettingsF::enTypeChosen(TOxalFormF *picker)
{
    const int ID = Appl_Info->Var_Arr[0].toInt();
    m_lastEnType = ID;
    // The add button passes the list as the asking object, so a choice made for it appends an
    // item, whereas a payment button has its single value replaced.
    if (m_asking == EnTypesLB) {
        addEnType(ID, Get_ET_Descr(ID));
        Control_Edited(EnTypesLB);
    } else if (auto *button = qobject_cast<TOxalBitBtn *>(m_asking.data())) {
        Vell_BtnShowEnType(button, ID, true);
        Control_Edited(button);
    }
    // The picker is the timer's context: if it is destroyed before the event loop comes round, the
    // call is dropped and no dead pointer is used.
    if (picker)
        QTimer::singleShot(0, picker, [picker] { picker->CloseWindow(); });
}

// One window serves all calls: an open one is brought forward and returned, and the session
// arguments then go unused. Null comes back when no window could be created.
TLGSettingsF *Vell_OpenLGSettings(TOxal_ClientKbm_DM &dm, TVellGlobF &globals)
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TLGSettingsF::WindowKind, 0, open))
        return qobject_cast<TLGSettingsF *>(open);
    auto *window = TOxalFormF::CreateMDI<TLGSettingsF>(TLGSettingsF::WindowKind, 0, true, false, dm, globals);
    if (!window)
        return nullptr;
    window->Open_Settings(u"LG_SETTINGS"_s, u"Ρυθμίσεις Λογιστικής"_s);
    window->show();
    // Without the VAT right that button is disabled and can't take the focus, so the customers'
    // button gets it.
    QWidget *first = window->VatAccountBtn->isEnabled() ? static_cast<QWidget *>(window->VatAccountBtn)
                                                        : window->CustRootBtn;
    // The focus is set from the event loop, after the showing of the window has been dealt with.
    QTimer::singleShot(0, first, [first] { first->setFocus(); });
    return window;
}

void Vell_ShowLGSettings()
{
    auto *dm = Oxal_ApplDataModule();
    TVellGlobF *globals = Vell_GlobalsForm();
    if (dm && globals)
        Vell_OpenLGSettings(*dm, *globals);
}
