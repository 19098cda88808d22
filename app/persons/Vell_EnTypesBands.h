#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QTreeWidget;

// The band captions above the action-type tree: each band spans the shown
// columns given to it and follows their widths and the horizontal scroll.
class TEnTypesBands : public QWidget
{
    Q_OBJECT
public:
    struct TBand
    {
        QString caption;
        QList<int> columns;
    };

    TEnTypesBands(QTreeWidget *tree, QList<TBand> bands, QWidget *parent = nullptr);

    // The band's span in the tree's viewport; empty when none of its columns shows.
    QRect BandRect(int band) const;
    const QList<TBand> &Bands() const { return m_bands; }

protected:
    void paintEvent(QPaintEvent *event) override;
    QSize sizeHint() const override;

private:
    QTreeWidget *m_tree;
    QList<TBand> m_bands;
};
