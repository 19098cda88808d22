// The window's grids and tree lists get the framework's look and per-view
// preparation once, while they are being created.
#include "Oxal_cxFormF.h"

#include "Oxal_Grid.h"
#include "Oxal_GridBandedTableView.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridDBTableView.h"
#include "Oxal_GridLook.h"
#include "Oxal_GridTreeList.h"
#include "Oxal_cxColumnLook.h"

#include <QColor>

using namespace Qt::StringLiterals;

void TOxalcxFormF::Init_CxGrids(const QList<TOxalGrid *> &GrArr, bool WantNativeStyle)
{
    cxGridArr = GrArr;
    InitOnly_CxGrids(GrArr, WantNativeStyle);
}

void TOxalcxFormF::Add2CxGrids(const QList<TOxalGrid *> &GrArr, bool WantNativeStyle)
{
    cxGridArr.append(GrArr);
    // Only the grids just added are prepared; the ones already in cxGridArr had their turn and
    // aren't run through the column preparation again.
    InitOnly_CxGrids(GrArr, WantNativeStyle);
}

// Each grid is laid out once, at the end of its update.
void TOxalcxFormF::InitOnly_CxGrids(const QList<TOxalGrid *> &GrArr, bool WantNativeStyle)
{
    for (TOxalGrid *grid : GrArr) {
        grid->beginUpdate();
        Set_GridOffice11Look(grid);
        for (TOxalGridTableView *view : grid->views()) {
            Init_cxViewColumns(view);
            view->dataController().filter().setWildcards(u'*', u'?');
            // The banded type is asked for first, and whatever isn't banded takes the plain sheet,
            // so a view gets exactly one of the two looks.
            if (qobject_cast<TOxalGridDBBandedTableView *>(view))
                Set_BandedViewLook(view, Oxal_cxGridStyleSheet(u"NormalBand_1"_s));
            else
                Set_TableViewLook(view, Oxal_cxGridStyleSheet(u"Normal_1"_s));
            grid->setNativeStyle(WantNativeStyle);
        }
        grid->endUpdate();
    }
}

void TOxalcxFormF::Finalise_CxGrids()
{
    // Only grids in cxGridArr are reached: one set up through InitOnly_CxGrids alone keeps its
    // drawing handlers. The const view of the list keeps the loop from detaching a shared QList.
    for (TOxalGrid *grid : std::as_const(cxGridArr))
        for (TOxalGridTableView *view : grid->views())
            if (qobject_cast<TOxalGridDBTableView *>(view))
                for (int i = 0; i < view->columnCount(); ++i)
                    view->column(i)->onCustomDrawCell = TOxalGridColumn::CustomDrawHook();
}

// Unlike the grids, the trees are not remembered in any list here, so Finalise_CxGrids does not
// touch them.
void TOxalcxFormF::Init_CxTreeLists(const QList<TOxalGridTreeList *> &TreeArr, bool WantNativeStyle)
{
    for (TOxalGridTreeList *tree : TreeArr) {
        tree->setLookAndFeel(TOxalGrid::Office11Look);
        tree->setGridLineColor(QColor(210, 240, 255));
        tree->setCellSelection(false);
        tree->setViewStyleSheet(Oxal_cxGridStyleSheet(u"Normal_1"_s));
        // Columns are handed over by index to the virtual hook, where a derived window adds its
        // own set-up.
        for (int i = 0; i < tree->columnCount(); ++i)
            ExtendInit_CxViewColumnsView_Rest_TreeListView(tree, i);
        tree->setNativeStyle(WantNativeStyle);
    }
}
