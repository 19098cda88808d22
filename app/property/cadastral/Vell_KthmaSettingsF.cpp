/*
 * Edits two numbers of the database settings through a dataset of its own, IniQ, which is filled
 * from the cached settings, written when the button is pressed and then filled from the cache
 * again. The lists stay disabled until a record lock is obtained; the flag for that lock then
 * decides whether a save goes ahead and whether closing has anything to release. The constructor
 * only builds the controls and opens no data, so Init_Form has to follow it before the window is
 * shown.
 */
#include "Vell_KthmaSettingsF.h"

#include "Vell_KthmaSettings.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DbIni.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_CatVarF.h>
#include <Vell_DbIniCache.h>
#include <Vell_DbIniSave.h>
#include <Vell_Fields.h>
#include <Vell_OneRecF.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int KthmaCaseFieldGroup = 10300;
constexpr int KthmaFirstList = 101;
const QString KthmaLockText = u"Παράμετροι Κτηματολογίου"_s;

// The category lists of the declaration's boxes, 101 to 111 in order.
const char16_t *const KthmaListButtons[] = {
    u"Νομοί",           u"ΟΤΑ (Δήμοι)",    u"Είδη Χρήσεως",  u"Είδη Εμπραγμάτου Ασφαλείας",
    u"Είδη Δικογράφων", u"Είδη Μισθώσεων", u"Είδη Δικαιωμάτων", u"Είδη Τίτλων",
    u"Υποθηκοφυλακεία", u"Δικαστήρια",     u"Αιτίες Κτήσης",
};

int chosenField(const QComboBox &list)
{
    // An empty list has index -1 and answers 0; if that is stored, Vell_KthmaUsedCateg reads it
    // back as 10301.
    return list.currentIndex() >= 0 ? list.currentData().toInt() : 0;
}

} // namespace

TKthmaSettingsF::TKthmaSettingsF(TOxal_ClientKbm_DM &dm, TVellGlobF &globals, QWidget *parent)
    : TVell_FormF(parent), m_dm(dm), m_globals(globals)
{
    IniQ = m_dm.NewFormQuery(this);
    IniQ->setObjectName(u"IniQ"_s);
    BranchLB = new QComboBox(this);
    BranchLB->setObjectName(u"BranchLB"_s);
    OfficeLB = new QComboBox(this);
    OfficeLB->setObjectName(u"OfficeLB"_s);
    CanChangeCB = new QCheckBox(u"Δυνατότητα Μεταβολής:"_s, this);
    CanChangeCB->setObjectName(u"CanChangeCB"_s);
    DoItB = new QPushButton(u"Αποθήκευση"_s, this);
    DoItB->setObjectName(u"DoItB"_s);
    auto *fields = new QFormLayout;
    fields->addRow(CanChangeCB);
    fields->addRow(u"Κατηγοριοποίησις Υποθέσεων που αφορά  Τραπεζικά Υποκαταστήματα:"_s, BranchLB);
    fields->addRow(u"Κατηγοριοποίησις Υποθέσεων που αφορά  Κτηματολογικά Γραφεία:"_s, OfficeLB);
    fields->addRow(DoItB);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(fields);
    layout->addWidget(buildDefinitions(), 1);
    // clicked is not emitted by setChecked, so unticking the box after a refused lock does not
    // call the handler again.
    connect(CanChangeCB, &QCheckBox::clicked, this, [this] { CanChangeOnClick(); });
    // activated reports a choice of the user and not an index set in code, so filling the lists
    // does not count as an edit.
    for (QComboBox *list : {BranchLB, OfficeLB})
        connect(list, &QComboBox::activated, this, [this, list] { Control_Edited(list); });
    connect(DoItB, &QPushButton::clicked, this, [this] { DoItBClick(); });
    resize(760, 420);
}

QWidget *TKthmaSettingsF::buildDefinitions()
{
    auto *box = new QGroupBox(u"Ορισμοί Λιστών Δήλωσης"_s, this);
    auto *grid = new QGridLayout(box);
    for (int i = 0; i < int(std::size(KthmaListButtons)); ++i) {
        auto *button = new QPushButton(QString::fromUtf16(KthmaListButtons[i]), box);
        button->setObjectName(u"DefineB%1"_s.arg(KthmaFirstList + i));
        // The lambda runs long after the loop, so it takes its own copy of the number: i = 4 gives
        // DefineB105, which opens list 105 and sits in row 1, column 1.
        const int list = KthmaFirstList + i;
        connect(button, &QPushButton::clicked, this, [list] { Vell_DefineVarCateg(list); });
        grid->addWidget(button, i / 3, i % 3);
        DefineButtons.append(button);
    }
    return box;
}

void TKthmaSettingsF::Init_Form()
{
    SetBasCaption(u"Παράμετροι Κτηματολογίου"_s);
    IniSection = u"KTHMA_SETTINGS"_s;
    ReadPosSize_FromIni();
    // The select opens the dataset with the columns of T_DBINI; the settings rows come from the
    // cache in the next call, so Read_DbSettings has to come after both.
    IniQ->setSQL(u"select * from T_DBINI where INI_ID=-1"_s);
    IniQ->OxalOpen();
    Vell_DbIni_OpenSections(*m_globals.DbIniT, *IniQ);
    Read_DbSettings();
}

void TKthmaSettingsF::Read_DbSettings()
{
    // Stays off while the lists are filled and afterwards, until CanChangeOnClick has the lock.
    Trap_changes = false;
    for (QComboBox *list : {BranchLB, OfficeLB})
        Vell_FillUsrFieldCombo(*list, KthmaCaseFieldGroup, QString(), true, true);
    selectField(*BranchLB, Vell_KthmaUsedCateg(*IniQ, Vell_KthmaBranchKey));
    selectField(*OfficeLB, Vell_KthmaUsedCateg(*IniQ, Vell_KthmaOfficeKey));
    BranchLB->setEnabled(false);
    OfficeLB->setEnabled(false);
    DoItB->setEnabled(false);
    is_changed = false;
    Update_Caption();
}

// A field that is no longer there gives way to the first of the list.
void TKthmaSettingsF::selectField(QComboBox &list, int fieldId)
{
    const int found = list.findData(fieldId);
    list.setCurrentIndex(found >= 0 ? found : (list.count() > 0 ? 0 : -1));
}

int TKthmaSettingsF::ChosenBranch() const
{
    return chosenField(*BranchLB);
}

int TKthmaSettingsF::ChosenOffice() const
{
    return chosenField(*OfficeLB);
}

void TKthmaSettingsF::CanChangeOnClick()
{
    // A lock once taken is kept until the window closes: unticking the box disables the lists but
    // does not give it up. After a refusal the next click asks again.
    if (!m_lockTaken)
        m_lockTaken = Vell_LockCardRecord(&m_dm, SettingsTable, SettingsRecord, KthmaLockText);
    const bool editable = m_lockTaken && CanChangeCB->isChecked();
    if (!m_lockTaken)
        CanChangeCB->setChecked(false);
    BranchLB->setEnabled(editable);
    OfficeLB->setEnabled(editable);
    DoItB->setEnabled(editable);
    Trap_changes = m_lockTaken;
}

bool TKthmaSettingsF::DoItBClick()
{
    // The button is disabled without the lock, but the method is public and so checks for itself.
    if (!m_lockTaken)
        return false;
    // Both numbers go into IniQ first, and the save takes them from there. If it fails, is_changed
    // keeps its value and the window stays open for another try.
    DbWriteInteger(*IniQ, Vell_KthmaSection, Vell_KthmaBranchKey, ChosenBranch());
    DbWriteInteger(*IniQ, Vell_KthmaSection, Vell_KthmaOfficeKey, ChosenOffice());
    if (!Vell_DbIni_SaveSections(m_globals, m_dm, {Vell_KthmaSection}, *IniQ))
        return false;
    // The copy takes the rows as stored, so that a second store updates them.
    Vell_DbIni_OpenSections(*m_globals.DbIniT, *IniQ);
    is_changed = false;
    Update_Caption();
    return true;
}

void TKthmaSettingsF::FormClose(TOxalCloseAction &Action)
{
    if (m_lockTaken) {
        // Cleared before the release, so that a second pass through here does not release the lock
        // twice.
        m_lockTaken = false;
        Vell_ReleaseCardRecord(&m_dm, SettingsTable, SettingsRecord, Oxal_Texts.common.lockNotDeleted, mkWarning);
    }
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void Vell_ShowKthmaSettings()
{
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    TVellGlobF *globals = Vell_GlobalsForm();
    if (!dm || !globals)
        return;
    if (TOxalFormF *open = Find_WindowForm(TKthmaSettingsF::WindowKind, 0)) {
        open->BringToFront();
        return;
    }
    auto *window = TOxalFormF::CreateMDI<TKthmaSettingsF>(TKthmaSettingsF::WindowKind, 0, false, false, *dm, *globals);
    if (!window)
        return;
    window->Init_Form();
    window->show();
    window->BringToFront();
}
