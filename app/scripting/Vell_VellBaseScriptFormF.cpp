#include "Vell_VellBaseScriptFormF.h"

#include <Oxal_HTMLEscape.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WrappingActionBar.h>
#include <Vell_FormF.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

// A tool bar shows and hides its widgets through their actions.
void hideToolBarWidget(QToolBar &bar, const QWidget *widget)
{
    for (QAction *placed : bar.actions()) {
        if (bar.widgetForAction(placed) == widget)
            placed->setVisible(false);
    }
}

} // namespace

TVellBaseScriptFormF::TVellBaseScriptFormF(QWidget *parent) : TScriptFormF(parent) {}

bool TVellBaseScriptFormF::Init_Form()
{
    IniSection = u"RUN_SCRIPTS"_s;
    if (Perm_Attr == EditorAttr) {
        BaseCaption = u"Zeph Script Editor..."_s;
    } else {
        hideEditing();
        BaseCaption = u"Run Zeph Script..."_s;
    }
    CNSVar_ApplDb_UDataSets_Cnt = 17;
    CNSVar_ApplDb_GDataSets_Cnt = 4;
    CNSVar_ApplDb_RDataSets_Cnt = 8;
    CNSVar_OtherDb_UDataSets_Cnt = 6;
    CNSVar_OtherDb_GDataSets_Cnt = 6;
    CNSVar_OtherDb_RDataSets_Cnt = 6;
    CNSVar_IntDb_UDataSets_Cnt = 17;
    CNSVar_IntDb_DataSets_Cnt = 8;
    Init_ScriptForm();
    try {
        if (!ApplDb_Init_ConnInfo())
            return true;
    } catch (const std::exception &failure) {
        OxalInfoMessage(u"Σφάλμα<br>"_s + OxalHTMLEscape(QString::fromUtf8(failure.what())));
        immed_exit = true;
        CloseWindow();
        return false;
    }
    RestoreSettings();
    LoadedSFName.clear();
    Update_Caption();
    Trap_changes = true;
    return true;
}

void TVellBaseScriptFormF::hideEditing()
{
    PageControl->setTabVisible(PageControl->indexOf(ScriptTab), false);
    PageControl->setCurrentWidget(ResultsTab);
    hideToolBarWidget(*RunToolBar, DebugOn);
    LexerButton->hide();
    ZoomBox->hide();
    for (TOxalAction *action : {DoSaveL, NewScriptL, DoSaveAsL}) {
        action->setVisible(false);
        action->setEnabled(false);
    }
    EditorToolBar1->setVisible(false);
    EditorToolBar2->setVisible(false);
}

void TVellBaseScriptFormF::Declare_ProductClasses()
{
    Declare_Classes({
        {&TVell_FormF::staticMetaObject, "TVell_FormF", "TOxalcxGridFormF"},
        {&TVellBaseScriptFormF::staticMetaObject, "TVellBaseScriptFormF", "TScriptFormF"},
    });
}
