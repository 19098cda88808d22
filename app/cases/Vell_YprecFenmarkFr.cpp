/*
 * Shows two creditor tables of a case in two grids, which the constructor registers with their
 * selects and DisplayData loads together.
 */
#include "Vell_YprecFenmarkFr.h"

#include "Vell_YpRec.h"

#include <Oxal_GridDBTableView.h>

using namespace Qt::StringLiterals;

// Both views are created before addGrid receives them, which relies on the order in which the
// class declares its members.
TYprecFenmarkFr::TYprecFenmarkFr(QWidget *parent)
    : TYpRecCreditorFr(parent)
    , LecoView(new TOxalGridDBTableView)
    , ActvView(new TOxalGridDBTableView)
    , m_collaterals(&addGrid(LecoView, u"select * from T_CUSTOMDNM_LECO where CDNMLECO_CASE=%1"_s, u"LECOVIEW"_s,
                             u"  Legal Collaterals File (Fenmark(Εκκ))"_s))
    , m_activities(&addGrid(ActvView, u"select * from T_CUSTOMDNM_ACTV where CDNMACTV_CASE=%1"_s, u"ACTVVIEW"_s,
                            u"  Activities File (Fenmark(Εκκ))"_s))
{
}

void TYprecFenmarkFr::DisplayData()
{
    loadGrids({m_collaterals, m_activities});
}

void TYprecFenmarkFr::buildColumns(TFrameGrid &Grid)
{
    BaseForm->Create_cxView_Fields(Grid.view, nullptr, {}, false);
}
