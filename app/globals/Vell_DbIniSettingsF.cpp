#include "Vell_DbIniSettingsF.h"

#include "VellGlobals.h"
#include "Vell_DbIniCache.h"
#include "Vell_DbIniSave.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateCheck.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_KbmClientQuery.h>
#include <Vell_ApplInfo.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QToolBar>

using namespace Qt::StringLiterals;

TVell_DbIniSettingsF::TVell_DbIniSettingsF(TOxal_ClientKbm_DM &dm, TVellGlobF &globals, const QString &section,
                                           const QString &storeCaption, QWidget *parent)
    : TVell_FormF(parent), m_dm(dm), m_globals(globals), m_section(section)
{
    DoSaveL = new QAction(storeCaption, this);
    DoSaveL->setObjectName(u"DoSaveL"_s);
    DoSaveL->setShortcut(QKeySequence(Qt::Key_F12));
    ExitL = new QAction(u"Έξοδος"_s, this);
    ExitL->setObjectName(u"ExitL"_s);
    ExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QAction *action : {DoSaveL, ExitL}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    showStore(false);
    connect(DoSaveL, &QAction::triggered, this,
            [this] { Oxal_GuardedRun(DoSaveL->toolTip(), [this] { DoSaveLExecute(); }); });
    connect(ExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    SettingsToolBar = new TOxalWrappingToolBar(this);
    SettingsToolBar->addActions({DoSaveL, ExitL});
    IniQ = m_dm.NewFormQuery(this);
    IniQ->setObjectName(u"IniQ"_s);
    DbIniSection = section;
}

void TVell_DbIniSettingsF::showStore(bool shown)
{
    DoSaveL->setVisible(shown);
    DoSaveL->setEnabled(shown);
}

void TVell_DbIniSettingsF::Open_DbIniSections()
{
    Vell_DbIni_OpenSections(*m_globals.DbIniT, *IniQ);
}

bool TVell_DbIniSettingsF::DoSaveLExecute()
{
    if (!Vell_ApplInfo || !Oxal_TypedDatesReadable(this))
        return false;
    Update_ApplInfo_From_Form();
    Store_Section(*Vell_ApplInfo, *IniQ);
    if (!Vell_DbIni_SaveSections(m_globals, m_dm, {m_section}, *IniQ))
        return false;
    // The copy takes the rows as stored, so that a second store updates them.
    Open_DbIniSections();
    Section_Stored();
    is_changed = false;
    showStore(false);
    Update_Caption();
    return true;
}

void TVell_DbIniSettingsF::Control_Edited(QObject *Sender)
{
    if (!Trap_changes)
        return;
    TVell_FormF::Control_Edited(Sender);
    showStore(true);
}

void TVell_DbIniSettingsF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void TVell_DbIniSettingsF::Open_Settings(const QString &iniSection, const QString &caption)
{
    IniSection = iniSection;
    ReadPosSize_FromIni();
    IniQ->setSQL(u"select * from T_DBINI where INI_ID=-1"_s);
    IniQ->OxalOpen();
    Open_DbIniSections();
    Apply_Info_2_Form();
    SetBasCaption(caption);
    Trap_changes = true;
}
