/*
 * Gives the columns of a call grid readable text and names the current call's state in a status
 * bar. Vell_UseCallEditors finds its columns by field name and skips those the view lacks, so
 * grids with different columns can share it. The callbacks it attaches replace the shown text and
 * leave the value as it is. Vell_ShowCallState works apart from that, on the dataset's current
 * row.
 */
#include "Vell_TelGridColumns.h"

#include "Vell_TelDataMod.h"

#include <OxalGlobals.h>
#include <Oxal_DataSet.h>
#include <Oxal_Durations.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridEditItem.h>
#include <Oxal_cxColumnLook.h>
#include <Vell_FormF.h>

#include <QPointer>
#include <QStatusBar>

using namespace Qt::StringLiterals;

namespace {

constexpr double MinutesPerDay = 24 * 60;

// The call rows keep their lengths as fractions of a day.
void showDayFractionAsMinSec(const TOxalGridColumn &, int, const QVariant &value, QString &text)
{
    // A null leaves the grid's own text. A value of 0.0025 gives 0.0025 * 1440 = 3.6 minutes, so 3
    // minutes 36 seconds.
    if (!value.isNull())
        text = Oxal_MinutesToMinSec(value.toDouble() * MinutesPerDay);
}

// The direction editor draws pictures alone; the calls read its words.
void showDirectionInWords(TOxalGridColumn &column)
{
    // The item is read once, here, so it must be assigned to the column beforehand. The callback
    // keeps a QPointer, which turns null if the item is destroyed; the entry is then -1 and the
    // text stays unchanged.
    const QPointer<TOxalGridEditItem> item = column.repositoryItem;
    column.onGetDisplayText = [item](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
        const int entry = item ? item->entryOf(value) : -1;
        if (entry >= 0)
            text = item->entries().at(entry).description;
    };
}

} // namespace

void Vell_UseCallEditors(TOxalGridDBTableView &View)
{
    for (const QString &field : {u"TCD_DURATION"_s, u"TCD_DURATION_CONN"_s})
        if (TOxalGridColumn *column = View.columnByFieldName(field)) {
            Oxal_cxUseItem(*column, u"DurMinSecEd"_s);
            column->onGetDisplayText = &showDayFractionAsMinSec;
        }
    if (TOxalGridColumn *direction = View.columnByFieldName(u"TCD_INOUT"_s)) {
        Oxal_cxUseItem(*direction, u"DocDirectionEd"_s);
        showDirectionInWords(*direction);
    }
    if (TOxalGridColumn *handler = View.columnByFieldName(u"TCD_USER"_s))
        handler->onGetDisplayText = [](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
            if (!value.isNull())
                text = Get_UserName(value.toInt());
        };
    if (TOxalGridColumn *kind = View.columnByFieldName(u"TCD_CALL_KIND"_s))
        kind->onGetDisplayText = [](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
            if (!value.isNull())
                text = Vell_TelCallKindText(value.toInt());
        };
    View.columnsChanged();
}

void Vell_ShowCallState(QStatusBar &Bar, const TOxalDataSet &Calls)
{
    // With a closed or empty dataset, or without the field, the text is empty, which clears the
    // previous call's message and tooltip.
    const TOxalField *history = Calls.isActive() && !Calls.isEmpty() ? Calls.findField(u"TCD_HISTORY"_s) : nullptr;
    const QString text = history ? Vell_TelCallStateText(history->asInteger()) : QString();
    Bar.showMessage(text);
    Bar.setToolTip(text);
}
