#include "Oxal_GridExport.h"

#include "Oxal_GridTableView.h"

#include <QSet>

QList<int> Oxal_GridExportColumns(const TOxalGridTableView &view)
{
    return view.drawnColumns();
}

// The rows come in the data controller's order, which is the order shown:
// groups are runs of it. A group row waits until one of its rows is written,
// so that a selection leaves out the groups it does not touch.
QList<TOxalGridExportRow> Oxal_GridExportRows(const TOxalGridTableView &view, const TOxalGridExportOptions &options)
{
    const TOxalGridDataController &controller = view.dataController();
    const QList<int> &selected = controller.selectedSourceRows();
    const QSet<int> chosen(selected.begin(), selected.end());
    auto wanted = [&](int row) { return options.allRows || chosen.contains(controller.sourceRow(row)); };
    QList<TOxalGridExportRow> rows;
    const TOxalGridGrouping &grouping = controller.grouping();
    if (!grouping.isActive()) {
        for (int row = 0; row < controller.rowCount(); ++row)
            if (wanted(row))
                rows.append({false, row, 0});
        return rows;
    }
    QList<TOxalGridExportRow> pending;
    std::vector<char> open(std::size_t(grouping.groupCount()), 0); // shown and expanded, or taken whole
    for (int g = 0; g < grouping.groupCount(); ++g) {
        const TOxalGridGrouping::Group &group = grouping.group(g);
        const bool shown = group.parent < 0 || open[std::size_t(group.parent)];
        open[std::size_t(g)] = shown && (group.expanded || options.alsoCollapsed);
        if (!shown)
            continue;
        while (!pending.isEmpty() && pending.last().level >= group.level)
            pending.removeLast();
        pending.append({true, g, group.level});
        if (options.allRows) {
            rows.append(pending);
            pending.clear();
        }
        if (group.level != grouping.levels() - 1 || !open[std::size_t(g)])
            continue;
        for (int row = group.first; row < group.first + group.count; ++row) {
            if (!wanted(row))
                continue;
            rows.append(pending);
            pending.clear();
            rows.append({false, row, group.level + 1});
        }
    }
    return rows;
}
