#pragma once

#include "Vell_YpRecCreditorFr.h"

// The creditor's legal-collateral file of the case above its activities
// file, both read in one request.
class TYprecFenmarkFr : public TYpRecCreditorFr
{
    Q_OBJECT
public:
    explicit TYprecFenmarkFr(QWidget *parent = nullptr);

    void DisplayData();

    TOxalGridDBTableView *LecoView;
    TOxalGridDBTableView *ActvView;

protected:
    void buildColumns(TFrameGrid &Grid) override;

private:
    TFrameGrid *m_collaterals;
    TFrameGrid *m_activities;
};
