#include "Vell_GenSettingsF.h"

#include "Vell_ApplIniSettings.h"

#include <Oxal_ButEdit.h>
#include <Oxal_ChangeTrap.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DigitsEdit.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_NumEdit.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_DbIniCache.h>
#include <Vell_DbIniSave.h>
#include <Vell_DbIniSettings.h>

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

const QString genSettingsSections = u"APPL_"_s;

} // namespace

TVell_GenSettingsF::TVell_GenSettingsF(TOxal_ClientKbm_DM &dm, TVellGlobF &globals, QWidget *parent)
    : TVell_FormF(parent), m_dm(dm), m_globals(globals)
{
    buildWidgets();
    connectWidgets();
    m_dbIniQ = m_dm.NewFormQuery(this);
}

void TVell_GenSettingsF::connectWidgets()
{
    connect(EditL, &QAction::triggered, this, [this] { Oxal_GuardedRun(EditL->text(), [this] { EditLExecute(); }); });
    connect(SaveL, &QAction::triggered, this, [this] { Oxal_GuardedRun(SaveL->text(), [this] { DoSaveL(); }); });
    connect(GenTree, &QTreeWidget::currentItemChanged, this, &TVell_GenSettingsF::showNodePage);
    connect(AddFolderB, &QPushButton::clicked, this, &TVell_GenSettingsF::AddFolderBClick);
    connect(RemoveFolderB, &QPushButton::clicked, this, &TVell_GenSettingsF::RemoveFolderBClick);
    connect(RemoveAllFoldersB, &QPushButton::clicked, this, &TVell_GenSettingsF::RemoveAllFoldersBClick);
    connect(VirtualFolderEd, &QLineEdit::returnPressed, this, &TVell_GenSettingsF::VirtualFolderEdEnter);
    for (TOxalButEdit *edit : {NewTokPathEd, NewDocPathEd, NewDDEmailPathEd})
        connect(edit, &TOxalButEdit::OnBtnClick, this, [this, edit] { BrowseAcceptedFolder(edit); });
    connect(ReadMaxRecsFromDbCh, &TOxalHTMLCheckBox::OnClick, this, &TVell_GenSettingsF::updateLimitsEnabled);
    QList<QWidget *> trapped = {OnlyCapsFNameCh, AddYpKodCh,     DisplayEdikInAllEcoCh, DisplayTimeInEcoCh,
                                SerialIDList,    ReadMaxRecsFromDbCh, UseSubFoldCh,     NewTokPathEd,
                                UseNewDocPathCh, NewDocPathEd,   UseNewDocPathSubCh,    NewDDEmailPathEd,
                                CaseUserCh,      CaseDeptCh,     CaseCategCh,           CaseBegDateCh,
                                CustTaxIDCh,     OfficeNameMemo, OfficeKindEd,          DeptAccessCh};
    for (TOxalNumEdit *edit : MaxRecsEds)
        trapped.append(edit);
    Oxal_TrapChanges(*this, trapped);
}

void TVell_GenSettingsF::Init_Form()
{
    for (int page = 0; page < PageCount; ++page) {
        Pages->setTabVisible(page, false);
        Pages->setTabEnabled(page, false);
    }
    SaveL->setVisible(false);
    SaveL->setEnabled(false);
    EditL->setVisible(true);
    EditL->setEnabled(true);
}

void TVell_GenSettingsF::Init_Options()
{
    IniSection = u"GEN_SETTINGS"_s;
    DbIniSection = genSettingsSections;
    m_dbIniQ->setSQL(u"select * from T_DBINI where INI_ID=-1"_s);
    m_dbIniQ->OxalOpen();
    SetBasCaption(u"Γενικές Ρυθμίσεις Εφαρμογής"_s);
    ReadPosSize_FromIni();
    m_lockWritten = false;
    GenTree->expandAll();
    GenTree->setCurrentItem(PageNodes.at(GP1));
}

void TVell_GenSettingsF::Open_DbIniSections()
{
    Vell_DbIni_OpenSections(*m_globals.DbIniT, *m_dbIniQ);
}

void TVell_GenSettingsF::showNodePage(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    if (previous && previous != RootNode)
        Pages->setTabVisible(previous->data(0, Qt::UserRole).toInt(), false);
    if (!current)
        return;
    HeaderL->setText(u"  "_s + current->text(0));
    if (current == RootNode)
        return;
    const int page = current->data(0, Qt::UserRole).toInt();
    Pages->setTabVisible(page, true);
    Pages->setCurrentIndex(page);
}

int TVell_GenSettingsF::ShownPage() const
{
    const int page = Pages->currentIndex();
    return page >= 0 && Pages->isTabVisible(page) ? page : -1;
}

void TVell_GenSettingsF::setPagesEnabled(bool enabled)
{
    for (int page = 0; page < PageCount; ++page)
        Pages->setTabEnabled(page, enabled);
}

bool TVell_GenSettingsF::EditLExecute()
{
    if (m_dm.Lock_OneLogicTable(SettingsLockTable) != 1)
        return false;
    m_lockWritten = true;
    EditL->setVisible(false);
    EditL->setEnabled(false);
    Trap_changes = true;
    setPagesEnabled(true);
    return true;
}

void TVell_GenSettingsF::Control_Edited(QObject *Sender)
{
    if (!Trap_changes)
        return;
    TVell_FormF::Control_Edited(Sender);
    SaveL->setVisible(true);
    SaveL->setEnabled(true);
}

bool TVell_GenSettingsF::DoSaveL()
{
    if (!Vell_ApplInfo)
        return false;
    Update_ApplInfo_From_Form();
    Store_DbIni_ApplSections(*Vell_ApplInfo, *m_dbIniQ);
    if (!Vell_DbIni_SaveSections(m_globals, m_dm, {genSettingsSections}, *m_dbIniQ))
        return false;
    // The copy takes the rows as stored, and the settings are applied again.
    Open_DbIniSections();
    Store_Appl_IniSettings(*Vell_ApplInfo);
    is_changed = false;
    SaveL->setEnabled(false);
    Update_Caption();
    return true;
}

bool TVell_GenSettingsF::FormKeyDown(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        QAction *action = event->key() == Qt::Key_F4 ? EditL : event->key() == Qt::Key_F12 ? SaveL : nullptr;
        if (action) {
            if (action->isVisible() && action->isEnabled())
                action->trigger();
            return true;
        }
    }
    return TVell_FormF::FormKeyDown(event);
}

void TVell_GenSettingsF::FormClose(TOxalCloseAction &Action)
{
    if (m_lockWritten) {
        Oxal_GuardedRun(u"Release_OneLogicTable"_s, [this] { m_dm.Release_OneLogicTable(SettingsLockTable); });
        m_lockWritten = false;
    }
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

TVell_GenSettingsF *Vell_OpenGenSettings(TOxal_ClientKbm_DM &dm, TVellGlobF &globals, const QVariant &key)
{
    auto *window = TOxalFormF::CreateMDI<TVell_GenSettingsF>(TVell_GenSettingsF::WindowKind, key, true, false, dm,
                                                             globals);
    if (!window)
        return nullptr;
    window->Init_Form();
    window->Init_Options();
    window->Open_DbIniSections();
    window->Apply_Info_2_Form();
    window->show();
    return window;
}

void Vell_ShowGenSettings()
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TVell_GenSettingsF::WindowKind, 0, open))
        return;
    TVell_DM *dm = Vell_DM();
    TVellGlobF *globals = Vell_GlobalsForm();
    if (dm && globals)
        Vell_OpenGenSettings(*dm, *globals, 0);
}
