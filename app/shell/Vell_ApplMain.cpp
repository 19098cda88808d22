#include "Vell_ApplMain.h"

#include "Vell_ApplInfo.h"
#include "Vell_ApplIniSettings.h"
#include "Vell_ApplMainActions.h"
#include "Vell_CompanionPrograms.h"
#include "Vell_FeatureNotReady.h"
#include "Vell_MainWindowHooks.h"
#include "Vell_SetprogrF.h"
#include "Vell_Routes.h"
#include "VellGlobals.h"

#include <Vell_ExtBtnCategory.h>

#include <Oxal_DataSet.h>
#include <Oxal_FormF.h>

#include "Oxal_HTMLSBar.h"
#include "Oxal_HTMLStatusPanel.h"
#include "Oxal_HTMLStatusPanels.h"

#include <Oxal_FormF.h>
#include <Oxal_HelpF.h>
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace {

const QString applMainSeparator = u"—"_s;
// Item prefixes of the menu layouts: a section heading, a sub-menu.
constexpr QChar applMainSection = u'#';
constexpr QChar applMainSubMenu = u'@';

constexpr int applMainFirstOwnCategory = 300;
constexpr int applMainLastOwnCategory = 399;

struct ApplMainMenuLayout {
    QString objectName;
    QString caption;
    QStringList items;
};

// The nine menus of `MM`; "#NAME|caption" is a section heading and
// "@NAME|caption" a sub-menu, either kept by its name.
const QList<ApplMainMenuLayout> &applMainMenus()
{
    static const QList<ApplMainMenuLayout> menus = {
        {u"PersonsMenu"_s, u"Συναλλασσόμενοι"_s,
         {u"#|Πελάτες"_s, u"NewCustL"_s, u"GetCustL"_s, u"SetOfCustL"_s, u"#|Αντίδικοι"_s, u"NewAntiL"_s, u"GetAntiL"_s,
          u"SetOfAntiL"_s, u"#|Λοιποί Συναλ/νοι"_s, u"AdminNotatorsL"_s, u"AdminDepL"_s, u"AdminEDIKL"_s, u"AdminAdikL"_s,
          u"AdminContactsL"_s, u"—"_s, u"GetSynallAllL"_s, u"—"_s, u"DoPrExSynallL"_s, u"—"_s, u"StudyCustEcoL"_s, u"—"_s,
          u"DoExitL"_s}},
        {u"CasesMenu"_s, u"Υποθέσεις κ Ενέργειες"_s,
         {u"#|Υποθέσεις"_s, u"NewCaseL"_s, u"—"_s, u"GetCasesL"_s, u"SetOfCasesL"_s, u"—"_s, u"DoBaseCaseCategL"_s,
          u"@MSubCaseCateg|Λοιπές Κατηγ/ποιήσεις Υποθέσεων"_s, u"#|Ενέργειες Υποθέσεων"_s, u"GetEnergL"_s, u"SetOfEnergL"_s,
          u"—"_s, u"EnergofPeriodL"_s, u"EnergOfPeriodAutoL"_s, u"—"_s, u"StudyTimeSynL"_s, u"—"_s, u"DisplayDiaryL"_s}},
        {u"HelpTablesMenu"_s, u"Βοηθητικοί Πίνακες"_s,
         {u"Def_EnTypesL"_s, u"—"_s, u"DoCustomerIdiotL"_s, u"DoLegalTypesL"_s, u"DoCountriesL"_s, u"DoDebitKindL"_s,
          u"DoEpagL"_s, u"DoSetCategL"_s, u"—"_s, u"DoCourtsL"_s, u"DotaxOffL"_s, u"DoLandRegL"_s, u"—"_s,
          u"DoCourtLevelL"_s, u"DoCourtCategL"_s, u"DoLandRegCategL"_s,
          u"#MSECTION_PERSONCATEG|Κατηγοριοποιήσεις Συναλλασσομένων"_s, u"@MSubCustCateg|Κατηγοριοποιήσεις Πελατών"_s,
          u"@MSubAntiCateg|Κατηγοριοποιήσεις Αντιδίκων"_s, u"@MSubDEPCateg|Κατηγοριοποιήσεις Δικ.Επιμ/τών"_s,
          u"@MSubEDIKCateg|Κατηγοριοποιήσεις Εξωτ.Δικηγόρων"_s, u"@MSubADIKCateg|Κατηγοριοποιήσεις Δικηγόρων Αντιδίκων"_s,
          u"@MSubSymbCateg|Κατηγοριοποιήσεις Συμβ/φων"_s, u"@MSubContactCateg|Κατηγοριοποιήσεις Επαφών"_s}},
        {u"Collectionmenu"_s, u"Collection"_s,
         {u"DoAllYpCollectionL"_s, u"DoDispColl_SpecMovesL"_s, u"DoDisplayCollProcessL"_s, u"AssignCaseSet2UserL"_s,
          u"DoCasesPartL"_s, u"CollCaseSetDispL"_s, u"#|Ακίνητα/Ιδιοκτησίες"_s, u"SelPropL"_s, u"DoSetPropL"_s,
          u"SelRealEstateL"_s, u"DoSetRealEstateL"_s, u"—"_s, u"FindCVRPL"_s}},
        {u"ExtensionsM"_s, u"Επεκτάσεις"_s,
         {u"#MLGSECTION|Λογιστική"_s, u"DefineLGAccL"_s, u"OneLGMovesL"_s, u"DoNewLGDocL"_s, u"GetLGMovesL"_s,
          u"PrLGMovesL"_s, u"CreateCustAccMovesL"_s, u"#MKTHMASECTION|Κτηματολόγιο"_s, u"KthmaDeclDispL"_s, u"—"_s,
          u"DispExtensionsParamsL"_s}},
        {u"MENUREST"_s, u"Λοιπά"_s,
         {u"DoSimpleTokoiL"_s, u"DoComplexTokoiL"_s, u"—"_s, u"DefineApplL"_s, u"#|Remote Desktop (για υποστήριξη)"_s,
          u"DoExtRemote1L"_s, u"DoExtRemote2L"_s, u"#MSECTION_EXTAPPL|Εξωτερικές Εφαρμογές"_s}},
        {u"WorkstationMenu"_s, u"Θέση Εργασίας"_s,
         {u"DoAboutL"_s, u"—"_s, u"DoHelpL"_s, u"—"_s, u"DoChronoL"_s, u"DoCalcLimDatesL"_s, u"—"_s,
          u"DoReloadHelpTablesL"_s, u"DoLocalSettingsL"_s, u"DoNetwInfoL"_s, u"—"_s, u"DoDispApplPathL"_s,
          u"DoDispLocalSettFolderL"_s, u"DoDispTempFolderL"_s, u"—"_s, u"DoDispTemplateXLSL"_s, u"DoDispTemplateRTF"_s,
          u"—"_s, u"DoChangePasswL"_s, u"DoReconnectL"_s}},
        {u"AdministrationMenu"_s, u"Διαχείριση"_s,
         {u"DoAdminRolesL"_s, u"DoAdminusersL"_s, u"DoDeptL"_s, u"DoPriceListL"_s, u"DoBackUpL"_s, u"—"_s,
          u"DoHolDefL"_s, u"DoHoliDaysL"_s, u"—"_s, u"DoApplGenSettingsL"_s, u"DoUserDefL"_s, u"DoUserDefSetsL"_s,
          u"DoSetDefStdFieldsL"_s, u"DoSeiresDefL"_s, u"—"_s, u"DoFreeSQLL"_s, u"DoSetActionsL"_s, u"DoDebugL"_s,
          u"M_TOOLBOX_SECTION"_s, u"DoToolBoxL"_s, u"DoScriptL"_s, u"RunOnlyScriptL"_s, u"DoEditApplScriptInMenuL"_s}},
        {u"MOpenedWind"_s, u"Παράθυρα"_s, {u"DoRecycleWindowsL"_s, u"—"_s}},
    };
    return menus;
}

const QStringList &applMainCompanionCaptions()
{
    static const QStringList captions = {u"α"_s, u"β"_s, u"γ"_s, u"δ"_s, u"ε"_s,
                                         u"ζ"_s, u"η"_s, u"θ"_s, u"ι"_s, u"κ"_s};
    return captions;
}

bool applMainIsOwnCategory(int id)
{
    const int remainder = id % 1000;
    return remainder >= applMainFirstOwnCategory && remainder <= applMainLastOwnCategory;
}

// The label's name through the look-up when one is installed, else as the
// label copy has it.
QString applMainLabelName(int id, const QString &stored)
{
    if (Vell_ApplInfo && Vell_ApplInfo->Holders_Info.Get_UserDefName_Holder)
        return Vell_ApplInfo->Holders_Info.Get_UserDefName_Holder(id);
    return stored;
}

// Every section of the workstation's own settings.
constexpr qint32 applMainAllUserSettings = 0xFFFF;

// The opened windows that follow the fixed items of the Windows menu.
constexpr int applMainFixedWindowItems = 2;

} // namespace

TVellApplMainF::TVellApplMainF(QWidget *parent)
    : TVell_BaseMainF(parent)
{
    MM = menuBar();
    MM->setObjectName(u"MM"_s);
    createActions();
    buildMenus();
    buildLastAccessedMenu();
    connectOwnActions();
    Set_Actions_Descr();
    SetProgMItems_Holder = [this] { SetProgMItems(); };
    if (Vell_ApplInfo)
        Vell_ApplInfo->Holders_Info.Set_MainMenu_Holder = [main = QPointer<TVellApplMainF>(this)] {
            if (main)
                main->GiveMainMenu();
        };
    SetProgMItems();
    installMenuHooks(true);
    FormCreate();
    if (Vell_ApplInfo) {
        Vell_Install_ApplIniSettings(*Vell_ApplInfo, true);
        Vell_ApplInfo->ReStore_Appl_IniSettings_Holder();
    }
}

TVellApplMainF::~TVellApplMainF()
{
    installWindowHooks(false);
    installMenuHooks(false);
    if (Vell_ApplInfo)
        Vell_Install_ApplIniSettings(*Vell_ApplInfo, false);
}

void TVellApplMainF::installMenuHooks(bool install)
{
    if (!Vell_ApplInfo)
        return;
    Vell_ApplInfo->Holders_Info.Set_MainAL_UsrLekt_Descr_Holder = install ? TOxalprocedure([this] {
        if (TVellGlobF *form = Vell_GlobalsForm())
            Vell_SetUsrLektMenus(*form);
    })
                                                                         : nullptr;
}

QAction *TVellApplMainF::Action(const QString &name) const
{
    return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

void TVellApplMainF::createActions()
{
    for (const TVellActionDef &def : Vell_ApplMainActionDefs()) {
        auto *action = new QAction(this);
        action->setObjectName(def.name);
        action->setShortcut(def.key);
        action->setShortcutContext(Qt::ApplicationShortcut);
        addAction(action);
        if (def.route.run)
            connect(action, &QAction::triggered, this, [action, &def] { def.route.run(Vell_Routes(), action->text()); });
    }
}

void TVellApplMainF::connectOwnActions()
{
    connect(DoFreeSQLL, &QAction::triggered, this, [this] { Vell_Routes().Shell.Vell_ShowFreeSQL.Run(DoFreeSQLL->text()); });
    QAction *help = Action(u"DoHelpL"_s);
    connect(help, &QAction::triggered, this, [this] { TOxalHelpF::ShowContext(HelpContextInFront()); });
    for (const QString &name : {u"DoExtRemote1L"_s, u"DoExtRemote2L"_s}) {
        QAction *remote = Action(name);
        connect(remote, &QAction::triggered, this, [this, remote] { DoExtRemoteLExecute(remote); });
    }
}

// Help is asked from the window the user works in: a window of its own, or
// the child window in front; with none, the program's own help.
int TVellApplMainF::HelpContextInFront() const
{
    auto *form = qobject_cast<TOxalFormF *>(QApplication::activeWindow());
    if (!form && MdiArea()->activeSubWindow())
        form = qobject_cast<TOxalFormF *>(MdiArea()->activeSubWindow()->widget());
    return form && form->HelpContext != 0 ? form->HelpContext : TOxalHelpMap::MainContext;
}

void TVellApplMainF::buildMenus()
{
    // The base window's own workstation menu gives way to the full layout.
    for (QMenu *menu : MM->findChildren<QMenu *>(Qt::FindDirectChildrenOnly))
        delete menu;
    MM->clear();
    for (const ApplMainMenuLayout &layout : applMainMenus()) {
        QMenu *menu = MM->addMenu(layout.caption);
        menu->setObjectName(layout.objectName);
        fillMenu(menu, layout.items);
    }
    MSubCaseCateg = m_subMenus.value(u"MSubCaseCateg"_s);
    MSubCustCateg = m_subMenus.value(u"MSubCustCateg"_s);
    MSubAntiCateg = m_subMenus.value(u"MSubAntiCateg"_s);
    MSubDEPCateg = m_subMenus.value(u"MSubDEPCateg"_s);
    MSubEDIKCateg = m_subMenus.value(u"MSubEDIKCateg"_s);
    MSubADIKCateg = m_subMenus.value(u"MSubADIKCateg"_s);
    MSubSymbCateg = m_subMenus.value(u"MSubSymbCateg"_s);
    MSubContactCateg = m_subMenus.value(u"MSubContactCateg"_s);
    MSECTION_PERSONCATEG = m_sections.value(u"MSECTION_PERSONCATEG"_s);
    MSECTION_EXTAPPL = m_sections.value(u"MSECTION_EXTAPPL"_s);
    MENUREST = MM->findChild<QMenu *>(u"MENUREST"_s);
    MOpenedWind = MM->findChild<QMenu *>(u"MOpenedWind"_s);
    addCompanionItems();
    connect(MOpenedWind, &QMenu::aboutToShow, this, &TVellApplMainF::listOpenWindows);
    Oxal_SetCustomType_MenuItems();
}

void TVellApplMainF::fillMenu(QMenu *menu, const QStringList &items)
{
    for (const QString &item : items) {
        const QString name = item.section(u'|', 0, 0).mid(1);
        const QString caption = item.section(u'|', 1);
        if (item == applMainSeparator || item == u"M_TOOLBOX_SECTION"_s) {
            menu->addSeparator()->setObjectName(item == applMainSeparator ? QString() : item);
        } else if (item.startsWith(applMainSection)) {
            QAction *section = menu->addSection(caption);
            section->setObjectName(name);
            m_sections.insert(name, section);
        } else if (item.startsWith(applMainSubMenu)) {
            QMenu *sub = menu->addMenu(caption);
            sub->setObjectName(name);
            sub->menuAction()->setObjectName(name + u"Item"_s);
            m_subMenus.insert(name, sub);
        } else {
            menu->addAction(Action(item));
        }
    }
}

void TVellApplMainF::buildLastAccessedMenu()
{
    for (const QString &name : {u"DoLastSynallL"_s, u"DoLastCasesL"_s, u"DoLastCasesEnergL"_s, u"DoLastLGDocsL"_s})
        LastPM->addAction(Action(name));
}

void TVellApplMainF::addCompanionItems()
{
    for (int number = 1; number <= CompanionItems; ++number) {
        QAction *item = MENUREST->addAction(applMainCompanionCaptions().at(number - 1));
        item->setObjectName(u"ExtAppl%1"_s.arg(number));
        item->setData(number);
        connect(item, &QAction::triggered, this, [number] { Vell_RunCompanionProgram(number); });
    }
}

void TVellApplMainF::Set_Actions_Descr()
{
    TVell_BaseMainF::Set_Actions_Descr();
    for (const TVellActionDef &def : Vell_ApplMainActionDefs()) {
        QAction *action = Action(def.name);
        action->setText(Vell_ActionCaption(def));
        action->setToolTip(def.hint.isEmpty() ? action->text() : def.hint);
    }
    Action(u"GetSynallAllL"_s)->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
}

void TVellApplMainF::listOpenWindows()
{
    const QList<QAction *> items = MOpenedWind->actions();
    for (int index = applMainFixedWindowItems; index < items.size(); ++index)
        delete items.at(index);
    for (QMdiSubWindow *window : MdiArea()->subWindowList()) {
        // A form's caption as its title bar shows it: the title itself
        // doubles the form's "[*]" so that Qt shows it as written.
        const auto *form = qobject_cast<const TOxalFormF *>(window->widget());
        QAction *item = MOpenedWind->addAction(form ? form->Caption().trimmed() : window->windowTitle());
        connect(item, &QAction::triggered, this, [this, window] { MdiArea()->setActiveSubWindow(window); });
    }
}

void TVellApplMainF::setCategoryMenu(QMenu *menu, const TOxalDataSet &labels)
{
    const int idField = labels.fieldIndex(u"UL_ID"_s);
    const int usedField = labels.fieldIndex(u"UL_USED"_s);
    const int nameField = labels.fieldIndex(u"UL_DESCR"_s);
    QList<int> ids;
    QStringList names;
    for (int row = 0; row < labels.recordCount(); ++row) {
        const int id = labels.valueAt(row, idField).toInt();
        if (applMainIsOwnCategory(id) && labels.stringAt(row, usedField) == u"+") {
            ids << id;
            names << applMainLabelName(id, labels.stringAt(row, nameField));
        }
    }
    QList<QAction *> items = menu->actions();
    for (int index = 0; index < ids.size(); ++index) {
        if (index == items.size()) {
            QAction *item = menu->addAction(QString());
            connect(item, &QAction::triggered, this, [this, item] { DoSecondaryCateg(item); });
            items << item;
        }
        items[index]->setText(names[index]);
        items[index]->setData(ids[index]);
        items[index]->setVisible(true);
    }
    for (int index = int(ids.size()); index < items.size(); ++index)
        items[index]->setVisible(false);
    menu->menuAction()->setVisible(!ids.isEmpty());
}

void TVellApplMainF::Vell_SetUsrLektMenus(TVellGlobF &form)
{
    const std::pair<QMenu *, TOxalDataSet *> menus[] = {
        {MSubCaseCateg, form.UCaseT}, {MSubCustCateg, form.UCustT}, {MSubAntiCateg, form.UAntiT},
        {MSubDEPCateg, form.UDepT},   {MSubEDIKCateg, form.UEdikT}, {MSubADIKCateg, form.UAdikT},
        {MSubSymbCateg, form.USymbT}, {MSubContactCateg, form.UContT}};
    bool anyPersonMenu = false;
    for (const auto &[menu, labels] : menus) {
        setCategoryMenu(menu, *labels);
        if (menu != MSubCaseCateg)
            anyPersonMenu = anyPersonMenu || menu->menuAction()->isVisible();
    }
    MSECTION_PERSONCATEG->setVisible(anyPersonMenu);
}

void TVellApplMainF::DoSecondaryCateg(QAction *item)
{
    Vell_Routes().Persons.Vell_DefineVarCateg.Run(item->text(), item->data().toInt());
}

void TVellApplMainF::DoExtRemoteLExecute(QAction *action)
{
    if (!Vell_StartRemoteSupport(action->toolTip()))
        Vell_FeatureNotReady(action->text());
}

// The workstation's own settings are read once the window's placement is
// restored, as the first show does; the companion programs' menu follows.
void TVellApplMainF::showEvent(QShowEvent *event)
{
    TVell_BaseMainF::showEvent(event);
    SBar1->Panels().Items(CalcDatesPanel)->SetHint(Action(u"DoCalcLimDatesL"_s)->toolTip());
    buildSidePanels();
    if (m_workstationSettingsLoaded || (Appl_Info && Appl_Info->Terminate_Immediately))
        return;
    m_workstationSettingsLoaded = true;
    if (Appl_Info && Appl_Info->HoldersInfo->Load_User_IniSettings_Holder)
        Appl_Info->HoldersInfo->Load_User_IniSettings_Holder(applMainAllUserSettings);
    SetProgMItems();
}

// The panels bind the actions as the user's rights left them at the first show.
void TVellApplMainF::buildSidePanels()
{
    if (m_sidePanelsBuilt)
        return;
    m_sidePanelsBuilt = true;
    new TVellExtSettings(this);
    new TVellToolBox(this);
}

void TVellApplMainF::GiveMainMenu()
{
    if (menuWidget() != MM)
        setMenuBar(MM);
    MM->setVisible(true);
}

void TVellApplMainF::SetProgMItems()
{
    const QStringList &programs = Appl_Info ? Appl_Info->ProgramsList : QStringList();
    MSECTION_EXTAPPL->setVisible(!programs.isEmpty());
    const QList<QAction *> items = MENUREST->actions();
    for (auto item = items.rbegin(); item != items.rend() && (*item)->data().toInt() != 0; ++item) {
        const int number = (*item)->data().toInt();
        (*item)->setVisible(number <= programs.size());
        if (number <= programs.size() && programs.at(number - 1).contains(Vell_CompanionSeparator))
            (*item)->setText(programs.at(number - 1).section(Vell_CompanionSeparator, 0, 0));
    }
}
