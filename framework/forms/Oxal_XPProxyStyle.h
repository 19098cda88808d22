#pragma once

#include <QHash>
#include <QProxyStyle>

class QAction;
class QStyleOptionMenuItem;
class TControlSubClass;
class TOxalStyle;

// The style the flat-look painter gives every widget it takes: the painter's
// menus, tool bars, edit borders, combo boxes, push buttons and panels, and
// the widget's former look for everything else (and for whatever carries the
// Tag 999).
class TOxalXPProxyStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit TOxalXPProxyStyle(TOxalStyle *painter);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;

private:
    // The item an option stands for: by its place when painting (the menu is
    // laid out by then); when measuring, by its text, from the item after the
    // one measured last, since the menus measure their items in order.
    QAction *menuItemOf(const QStyleOptionMenuItem *option, const QWidget *menu, bool measuring) const;
    bool drawsMenu(const QWidget *widget) const;
    bool drawMenuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget, bool barItem) const;
    QSize measureMenuItem(const QStyleOption *option, const QSize &size, const QWidget *widget,
                          bool barItem) const;
    QSize widenForPainterFont(const QStyleOption *option, QSize size, const QWidget *widget) const;
    bool drawFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    bool drawToolBarPart(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                         const QWidget *widget) const;
    TControlSubClass *subClassOf(const QWidget *widget, int painterKind) const;

    TOxalStyle *m_painter;
    mutable QHash<const QWidget *, int> m_measured;
};
