#pragma once

#include "Vell_YpRecCreditorFr.h"

class TOxalGridDBBandedTableView;

// The bank's settlement applications of the case, in a banded view whose
// columns are designed here and refreshed from the fields read.
class TYpRecCorvaneFr : public TYpRecCreditorFr
{
    Q_OBJECT
public:
    explicit TYpRecCorvaneFr(QWidget *parent = nullptr);

    void DisplayData();

    TOxalGridDBBandedTableView *CvAppView;

protected:
    void buildColumns(TFrameGrid &Grid) override;

private:
    void designColumns();
    TFrameGrid *m_applications;
};
