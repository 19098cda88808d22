#include "Vell_CollGrids.h"

#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridSummary.h>

using namespace Qt::StringLiterals;

TOxalGridDBTableView *Vell_ReadOnlyView(TOxalGrid *grid, const QString &name, TOxalDataSet *data)
{
    auto *view = new TOxalGridDBTableView;
    view->setObjectName(name);
    grid->addView(view);
    view->setDataSet(data);
    view->setEditing(false);
    view->setAppending(false);
    view->setInserting(false);
    view->setDeleting(false);
    return view;
}

TOxalGrid *Vell_CollGrid(QWidget *parent, const QString &name)
{
    auto *grid = new TOxalGrid(parent);
    grid->setObjectName(name);
    return grid;
}

void Vell_CollGrid_SetNumFooter(TOxalGridTableView &view, int column, bool money)
{
    const QString format = money ? u"#,###,##0.00"_s : u"#,###,##0"_s;
    const QString groupFormat = money ? u"###,###,##0.00"_s : u"###,###,##0"_s;
    const QString caption = view.column(column)->caption;
    view.footerSummaryItems().append({column, TOxalGridSummaryKind::Sum, TOxalGridSummaryPosition::Footer, format, {}});
    view.defaultGroupSummaryItems().append({column, TOxalGridSummaryKind::Sum, TOxalGridSummaryPosition::GroupFooter,
                                            u"["_s + caption + u": "_s + groupFormat + u"]"_s, {}});
}
