#include "Vell_TelGridColumns.h"

#include "Vell_TelDataMod.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_cxColumnLook.h>

#include <QStatusBar>

using namespace Qt::StringLiterals;

void Vell_UseCallEditors(TOxalGridDBTableView &View)
{
    for (const QString &field : {u"TCD_DURATION"_s, u"TCD_DURATION_CONN"_s})
        if (TOxalGridColumn *column = View.columnByFieldName(field))
            Oxal_cxUseItem(*column, u"DurMinSecEd"_s);
    if (TOxalGridColumn *direction = View.columnByFieldName(u"TCD_INOUT"_s))
        Oxal_cxUseItem(*direction, u"DocDirectionEd"_s);
}

void Vell_ShowCallState(QStatusBar &Bar, const TOxalDataSet &Calls)
{
    const TOxalField *history = Calls.isActive() && !Calls.isEmpty() ? Calls.findField(u"TCD_HISTORY"_s) : nullptr;
    const QString text = history ? Vell_TelCallStateText(history->asInteger()) : QString();
    Bar.showMessage(text);
    Bar.setToolTip(text);
}
