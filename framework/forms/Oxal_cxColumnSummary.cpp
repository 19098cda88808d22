/*
 * Reads which summary a field is to have, and writes summaries into a view's footer and group
 * lists. Setting a summary removes what the column had at a place before a new item is appended,
 * so repeated calls don't pile up. Text hooks go to the items present at that moment: bind them
 * after the summaries are set, since a replaced item doesn't take its old hook along.
 */
#include "Oxal_cxColumnSummary.h"

#include "Oxal_GridColumn.h"
#include "Oxal_GridTableView.h"

namespace {

using SummaryPosition = TOxalGridSummaryPosition;

void cxSummaryReplace(QList<TOxalGridSummaryItem> &items, int column, SummaryPosition position,
                      TOxalGridSummaryKind kind, const QString &format)
{
    // Group and GroupFooter items share one list. Matching by column alone would let the Group
    // call remove the GroupFooter item added just before it.
    items.removeIf([&](const TOxalGridSummaryItem &item) { return item.column == column && item.position == position; });
    if (kind == TOxalGridSummaryKind::None)
        return;
    TOxalGridSummaryItem item;
    item.column = column;
    item.kind = kind;
    item.position = position;
    item.format = format;
    items.append(item);
}

} // namespace

std::optional<int> Oxal_cxFooterCode(const QStringList &Footers, const QString &FldName)
{
    // The bar belongs to the prefix, so "QTY2|5" is no entry for QTY.
    const QString withCode = FldName + QLatin1Char('|');
    for (const QString &entry : Footers) {
        if (entry == FldName)
            return 1;
        if (entry.startsWith(withCode)) {
            bool ok = false;
            const int code = entry.mid(withCode.size()).toInt(&ok);
            return ok ? code : 0;
        }
    }
    return std::nullopt;
}

void Oxal_cxSetColumnSummary(TOxalGridColumn &column, TOxalGridSummaryKind kind, const TOxalcxSummaryFormats &formats)
{
    TOxalGridTableView *view = column.view;
    if (!view)
        return;
    const int index = view->indexOfColumn(&column);
    cxSummaryReplace(view->footerSummaryItems(), index, SummaryPosition::Footer, kind, formats.footer);
    cxSummaryReplace(view->defaultGroupSummaryItems(), index, SummaryPosition::GroupFooter, kind, formats.groupFooter);
    cxSummaryReplace(view->defaultGroupSummaryItems(), index, SummaryPosition::Group, kind, formats.group);
}

void Oxal_cxBindSummaryTexts(TOxalGridTableView &view, const QString &Prefix, const TOxalGridSummaryItem::TextHook &hook)
{
    for (auto *items : {&view.footerSummaryItems(), &view.defaultGroupSummaryItems()})
        for (TOxalGridSummaryItem &item : *items)
            if (item.format.startsWith(Prefix))
                item.onGetText = hook;
}
