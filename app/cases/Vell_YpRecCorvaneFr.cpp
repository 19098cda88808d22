/*
 * Shows a case's settlement applications in one banded grid of a creditor page. The constructor
 * registers the grid with the base class, then lays out bands and columns from a fixed list of
 * field names, before anything is read. DisplayData hands the grid to the base's loadGrids, which
 * runs the select on its first call only and calls back into buildColumns.
 */
#include "Vell_YpRecCorvaneFr.h"

#include "Vell_YpRec.h"

#include <Oxal_GridBandedTableView.h>
#include <Oxal_GridColumn.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Both ends count: 21 to 24 gives CVAPP_21, CVAPP_22, CVAPP_23 and CVAPP_24.
QStringList cvAppNumbered(int from, int to)
{
    QStringList fields;
    for (int number = from; number <= to; ++number)
        fields.append(u"CVAPP_%1"_s.arg(number));
    return fields;
}

struct TCvAppBand {
    QString caption;
    QStringList fields;
    bool visible = true;
};

// A band's place in this list becomes its index in the view. Fields 19, 20 and 25, left out of the
// first band's ranges, stand in the third.
QList<TCvAppBand> cvAppBands()
{
    return {{u"Ομάδα 1"_s,
             QStringList{u"CVAPP_ID"_s, u"CVAPP_NUM"_s, u"CVAPP_MAIN_CIF"_s} + cvAppNumbered(6, 18)
                 + cvAppNumbered(21, 24) + cvAppNumbered(26, 30)},
            {u"Ομάδα 2"_s, cvAppNumbered(31, 60)},
            {u"Ομάδα 3"_s, {u"CVAPP_19"_s, u"CVAPP_20"_s, u"CVAPP_25"_s}},
            {u"Ιστορικό"_s, {u"CVAPP_WHEN_UPD"_s, u"CVAPP_WHEN_INS"_s, u"CVAPP_USER_INS"_s, u"CVAPP_USER_UPD"_s}, false}};
}

} // namespace

TYpRecCorvaneFr::TYpRecCorvaneFr(QWidget *parent)
    : TYpRecCreditorFr(parent)
    , CvAppView(new TOxalGridDBBandedTableView)
    , m_applications(&addGrid(CvAppView, u"select * from T_CORVANE_CASES_APP where CVAPP_CASE=%1"_s, u"CVAPP"_s))
{
    designColumns();
}

void TYpRecCorvaneFr::designColumns()
{
    const QList<TCvAppBand> bands = cvAppBands();
    for (int index = 0; index < bands.size(); ++index) {
        TOxalGridBand *band = CvAppView->createBand(bands.at(index).caption);
        band->visible = bands.at(index).visible;
        int place = 0;
        for (const QString &field : bands.at(index).fields) {
            TOxalGridColumn *column = CvAppView->createColumn(u"CvAppView"_s + field);
            column->fieldName = field;
            column->band = index;
            // Counts from 0 again in each band, so list order is column order.
            column->bandColIndex = place++;
        }
    }
    CvAppView->bandsChanged();
}

void TYpRecCorvaneFr::DisplayData()
{
    loadGrids({m_applications});
}

void TYpRecCorvaneFr::buildColumns(TFrameGrid &)
{
    BaseForm->CreateUpdate_cxBandedView_Fields(CvAppView, nullptr, false, {});
}
