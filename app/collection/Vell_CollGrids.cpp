#include "Vell_CollGrids.h"

#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>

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
