// Showing the set: reading it in one request, building the columns once, and
// the tabs that let one kind of action through at a time.
#include "Vell_AllEnerg.h"
#include "Vell_CategoryColumn.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Alert.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabBar>

using namespace Qt::StringLiterals;

void TVell_AllEnergF::Display_A_Set()
{
    // Columns are built from the first successful reading and kept for later ones.
    if (readSet() && !columnsBuilt)
        buildColumns();
}

bool TVell_AllEnergF::readSet()
{
    return ReadDisplayedSet(View1, Make_SQL());
}

void TVell_AllEnergF::buildColumns()
{
    {
        // Without the blocker, the jump to the first tab would look like a tab change by the user.
        const QSignalBlocker quiet(TB);
        TB->setCurrentIndex(0);
    }
    Filter_Sub = 0;
    Filter_Str.clear();
    CurrViewName = TabPatterns()[0].viewName;
    SetViewArray({View1});
    SetViewNameArray({CurrViewName});
    Create_cxView_Fields(View1, &NoWantedFld, {u"EN_DATE"_s}, true);
    for (int i = 0; i < View1->columnCount(); ++i)
        View1->column(i)->editing = false;
    Vell_SetUpCategoryColumn(*this, View1);
    if (TOxalGridColumn *recType = View1->columnByFieldName(u"RSD_RECTYPE"_s)) {
        recType->caption = u"RecType"_s;
        recType->visible = false;
        recType->hidden = true;
    }
    View1->columnsChanged();
    Custom_ReStore_Views();
    // After the restore, because a stored view could bring back columns this tab hides.
    Set_Columns_hidden(TabPatterns()[0]);
    columnsBuilt = true;
}

void TVell_AllEnergF::Set_Columns_hidden(const TTabPattern &pattern)
{
    const QList<std::pair<QString, bool>> columns = {
        {u"EN_INT2"_s, pattern.hideInt2},
        {u"EN_FNAME"_s, pattern.hideFName},
        {u"EN_DEBIT"_s, pattern.hideDebit},
        {u"EN_CREDIT"_s, pattern.hideCredit},
    };
    for (const auto &[field, hide] : columns)
        SetHidden_cxView_Fields(View1, {field}, hide);
    View1->columnsChanged();
}

void TVell_AllEnergF::TBChange(int index)
{
    // QTabBar reports -1 when no tab is current, which must not index the patterns.
    if (!Trap_changes || index < 0 || index >= int(TabPatterns().size()))
        return;
    const TTabPattern &pattern = TabPatterns()[std::size_t(index)];
    if (columnsBuilt) {
        // The outgoing tab's layout is stored under its own name while CurrViewName still holds
        // it; any later and it would overwrite the view of the new tab.
        SetViewNameArray({CurrViewName});
        Custom_Store_Views();
    }
    // The filter reads these two members, so they are set before refreshFilter runs. The first tab
    // switches filtering off and shows everything.
    Filter_Sub = pattern.subTable;
    Filter_Str = pattern.codePrefix;
    GAllEnQ->setFiltered(index != 0);
    GAllEnQ->refreshFilter();
    CurrViewName = pattern.viewName;
    if (!columnsBuilt)
        return;
    SetViewNameArray({CurrViewName});
    Custom_ReStore_Views();
    // Applied last, so the tab's hidden columns win over the restored view.
    Set_Columns_hidden(pattern);
}

// Both the table and the code must fit: with 1024 and prefix "02", code "0215" of that table
// passes and "0315" does not. A record is refused if either field is absent from the dataset.
bool TVell_AllEnergF::GAllEnQFilterRecord() const
{
    const TOxalField *recType = GAllEnQ->findField(u"RSD_RECTYPE"_s);
    const TOxalField *code = GAllEnQ->findField(u"ET_KODID"_s);
    return recType && code && recType->asInteger() == Filter_Sub && code->asString().startsWith(Filter_Str);
}
