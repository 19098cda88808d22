#pragma once

#include "Oxal_GridDBTableView.h"

#include <QString>

#include <memory>
#include <vector>

struct TOxalGridStyle;

// A band of a banded view: a caption over a group of columns that may take
// several lines of a record.
struct TOxalGridBand
{
    QString caption;
    int parentBand = -1;
    int colIndex = 0; // place among its sibling bands
    bool visible = true;
    bool visibleForCustomization = true; // offered in the column chooser
    int width = 150;
    const TOxalGridStyle *headerStyle = nullptr;
};

// A data-bound banded view: the header's sections are its shown bands, and
// each band's cell of a record holds the band's columns on their lines,
// each line's columns sharing the band's width by their own widths. The
// user moves and sizes the bands in the header.
class TOxalGridDBBandedTableView : public TOxalGridDBTableView
{
    Q_OBJECT

public:
    explicit TOxalGridDBBandedTableView(QWidget *parent = nullptr);

    TOxalGridBand *createBand(const QString &caption);
    int bandCount() const { return int(m_bands.size()); }
    TOxalGridBand *band(int index) const { return m_bands[std::size_t(index)].get(); }
    int bandByCaption(const QString &caption) const;
    // After changing bands or columns' places, call bandsChanged().
    void bandsChanged();

    QList<int> shownBands() const; // in header order
    int lineCount() const;          // lines of a record
    int bandLineCount(int band) const;
    QList<int> lineColumns(int band, int line) const; // shown columns starting on that line, in order
    // Where a column's cell lies inside the band's cell `bandCell` of a record.
    QRect cellRect(int column, const QRect &bandCell) const;
    int bandOfSection(int section) const;
    void moveColumnToBand(int column, int band, int rowIndex, int colIndex);
    void setLineHeight(int height);
    int lineHeight() const { return m_lineHeight; }

    QList<int> sectionColumns() const override;
    QList<int> drawnColumns() const override;
    bool paintRecordCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QString customizationHint() const override;

protected:
    void applyColumnWidths() override;
    // The sections are bands: their widths are the bands' own.
    void sectionWidthChanged(int, int) override {}

private:
    QList<int> bandColumns(int band) const;
    void bandMoved(int logical, int oldVisual, int newVisual);
    void bandResized(int logical, int oldSize, int newSize);
    void paintSubCell(QPainter *painter, const QStyleOptionViewItem &option, int row, int column, const QRect &rect) const;

    std::vector<std::unique_ptr<TOxalGridBand>> m_bands;
    int m_lineHeight = 0;
    bool m_applying = false;
};
