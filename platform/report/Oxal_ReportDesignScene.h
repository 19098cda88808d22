#pragma once

#include "Oxal_ReportDesignEdits.h"

#include <QGraphicsItem>
#include <QGraphicsScene>

// What the sheet's items ask of the designer that shows them.
class TOxalReportDesignHost
{
public:
    virtual ~TOxalReportDesignHost() = default;
    // The snapping step in report units; 0 with the grid off.
    virtual double gridStep() const = 0;
    virtual const TOxalReportTemplate &designedReport() const = 0;
    // The user let go of a band's height handle.
    virtual void bandHeightDragged(int page, int band, double height) = 0;
    // The user let go of the objects they moved or resized with the mouse.
    virtual void objectsDragged() = 0;
    virtual void bandClicked(int page, int band) = 0;
};

// A band on the sheet: its caption above it, its objects as children, and a
// handle along its foot that sets its height.
class TOxalReportBandItem : public QGraphicsItem
{
public:
    static constexpr double CaptionHeight = 14;
    TOxalReportBandItem(TOxalReportDesignHost &host, int page, int band, double width);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int page() const { return m_page; }
    int band() const { return m_band; }
    double height() const { return m_height; }
    QRectF area() const { return QRectF(0, 0, m_width, m_height); }
    // Whether a point of the band lies on its height handle, along its foot.
    bool onHandle(const QPointF &point) const;

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    TOxalReportDesignHost &m_host;
    int m_page;
    int m_band;
    double m_width;
    double m_height;
    bool m_resizing = false;
};

// An object drawn by the report's own painter, moved and resized with the
// mouse; its place is band-relative.
class TOxalReportObjectItem : public QGraphicsItem
{
public:
    static constexpr double HandleSize = 6;
    TOxalReportObjectItem(TOxalReportDesignHost &host, const TOxalReportObjectPath &path, TOxalReportBandItem *band);
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    const TOxalReportObjectPath &path() const { return m_path; }
    QSizeF size() const { return m_size; }
    TOxalReportBandItem *bandItem() const { return static_cast<TOxalReportBandItem *>(parentItem()); }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    const TOxalReportObject &object() const;
    bool onHandle(const QPointF &point) const;
    bool onBandHandle(const QPointF &point) const;
    double snapped(double value) const;

    TOxalReportDesignHost &m_host;
    TOxalReportObjectPath m_path;
    QSizeF m_size;
    bool m_resizing = false;
};

// The pages of a template as sheets, one under the other, with their bands
// stacked in the order they print.
class TOxalReportDesignScene : public QGraphicsScene
{
public:
    static constexpr double PageGap = 40;
    explicit TOxalReportDesignScene(TOxalReportDesignHost &host, QObject *parent = nullptr);
    void rebuild();
    QList<TOxalReportObjectItem *> objectItems() const;
    TOxalReportObjectItem *itemOf(const TOxalReportObjectPath &path) const;
    QList<TOxalReportBandItem *> bandItems() const { return m_bands; }
    TOxalReportBandItem *bandAt(const QPointF &scenePoint, int page = -1) const;

private:
    double addPage(int page, double top);

    TOxalReportDesignHost &m_host;
    QList<TOxalReportBandItem *> m_bands;
};
