#pragma once

#include "Vell_YpRecCreditorFr.h"

#include <QStringList>

// The invoices of the case for either telecom creditor, the table chosen
// by the customer the frame is shown for.
class TYpRecTelvarFr : public TYpRecCreditorFr
{
    Q_OBJECT
public:
    explicit TYpRecTelvarFr(QWidget *parent = nullptr);

    void DisplayData(int CustomerID);

    TOxalGridDBTableView *InvView;

protected:
    void buildColumns(TFrameGrid &Grid) override;

private:
    // False for a customer of neither creditor.
    bool chooseTable(int CustomerID);

    TFrameGrid *m_invoices;
    QStringList m_leftOut;
};
