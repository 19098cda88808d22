/*
 * Gives the creditor frames their shared grid handling. A derived frame adds its grids while it is
 * constructed, the card then calls InitFrame, and a later loadGrids fills them all in one request
 * and registers them with the card. The tag on the first view records that this has happened, so
 * further calls do nothing.
 */
#include "Vell_YpRecCreditorFr.h"

#include "Vell_YpRec.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_SqlCursor.h>

#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr const char *FrameViewTag = "Tag";

} // namespace

TYpRecCreditorFr::TYpRecCreditorFr(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// Call it after the grids are added, as it binds only the queries in m_grids by then, and before
// loadGrids, which works through BaseForm.
void TYpRecCreditorFr::InitFrame(TYpRecF *Card)
{
    BaseForm = Card;
    QList<TOxalKbmClientQuery *> queries;
    for (const TFrameGrid &grid : std::as_const(m_grids))
        queries.append(grid.query);
    if (Card->DataModule())
        Card->DataModule()->Assign_Queries(queries);
}

int TYpRecCreditorFr::ViewTag() const
{
    return m_grids.empty() ? 0 : m_grids.front().view->property(FrameViewTag).toInt();
}

// The reference returned stays valid when more grids follow, because push_back on a deque does not
// move its elements. The select keeps its "%1" until loadGrids fills in the case ID.
TYpRecCreditorFr::TFrameGrid &TYpRecCreditorFr::addGrid(TOxalGridDBTableView *View, const QString &Select,
                                                        const QString &LayoutName, const QString &Caption)
{
    TFrameGrid grid;
    grid.grid = new TOxalGrid(this);
    grid.view = View;
    grid.query = new TOxalKbmClientQuery(this);
    grid.select = Select;
    grid.layoutName = LayoutName;
    View->setObjectName(LayoutName);
    View->setProperty(FrameViewTag, 0);
    grid.grid->addView(View);
    View->setDataSet(grid.query);
    if (!Caption.isEmpty())
        layout()->addWidget(new QLabel(Caption, this));
    layout()->addWidget(grid.grid);
    m_grids.push_back(grid);
    return m_grids.back();
}

void TYpRecCreditorFr::loadGrids(const QList<TFrameGrid *> &Grids)
{
    // The first grid's tag speaks for the whole list, so pass the same grids in the same order on
    // each call.
    if (Grids.isEmpty() || Grids.constFirst()->view->property(FrameViewTag).toInt() != 0)
        return;
    const TOxalSqlCursor busy;
    for (TFrameGrid *grid : Grids)
        grid->view->beginUpdate();
    // Ends the updates on every way out, an exception included; otherwise the views would stay
    // frozen.
    const auto endUpdates = qScopeGuard([&Grids] {
        for (TFrameGrid *grid : Grids)
            grid->view->endUpdate();
    });
    QList<TOxalKbmClientQuery *> queries;
    for (TFrameGrid *grid : Grids) {
        // The case ID is the card's own key, an integer.
        grid->query->setSQL(grid->select.arg(BaseForm->rec_id.toInt()));
        queries.append(grid->query);
    }
    BaseForm->DataModule()->GetMulti(queries);
    for (TFrameGrid *grid : Grids) {
        buildColumns(*grid);
        BaseForm->Add2CxGrids({grid->grid}, false);
        BaseForm->Add2ViewArray({grid->view});
        BaseForm->Add2ViewNameArray({grid->layoutName});
        // The view just appended is the last one: if ViewArr held 5 views before, its index is 5.
        // The layout is therefore restored after the Add2 calls and after the columns exist.
        BaseForm->Custom_ReStore_AView(int(BaseForm->ViewArr.size()) - 1);
    }
    addToReadTables(Grids);
    // Set last, so a load broken off by an exception leaves the tag at 0 and can be tried again.
    for (TFrameGrid *grid : Grids)
        grid->view->setProperty(FrameViewTag, 1);
}

// A query without a select yet would send an empty statement with every
// read of the card.
void TYpRecCreditorFr::addToReadTables(const QList<TFrameGrid *> &Grids)
{
    for (TFrameGrid *grid : Grids)
        if (!grid->query->SQL().isEmpty() && !BaseForm->ReadTables.contains(grid->query))
            BaseForm->ReadTables.append(grid->query);
}
