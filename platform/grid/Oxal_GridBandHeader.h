#pragma once

#include "Oxal_GridHeader.h"

class TOxalGridDBBandedTableView;

// The header of a banded view: each section is a band, its caption on top
// in the band header style and its columns' captions below, where their
// cells lie in the record.
class TOxalGridBandHeader : public TOxalGridHeader
{
    Q_OBJECT

public:
    explicit TOxalGridBandHeader(TOxalGridDBBandedTableView &view);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    TOxalGridDBBandedTableView &m_banded;
};
