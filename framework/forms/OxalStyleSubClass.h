#pragma once

#include "Oxal_Types.h"

#include <QObject>
#include <QPointer>

class QPainter;
class QRect;
class QStyleOptionButton;
class QStyleOptionComboBox;
class QStyleOptionFrame;
class QWidget;
class TOxalStyle;

// What the flat-look painter knows of one control it took: whether it is hot
// (mouse inside or focus received), focused, held by the left button or by
// Space, read from the control's events; and the painters that draw it.
class TControlSubClass : public QObject
{
    Q_OBJECT
public:
    TControlSubClass(QWidget *control, TOxalStyle *style);
    ~TControlSubClass() override;

    QWidget *Control() const { return m_control; }
    TOxalStyle *XPStyle() const { return m_style; }

    bool FBuilding = false;
    bool FMouseInControl = false;
    bool FLButtonBressed = false;
    bool FBressed = false;
    bool FIsKeyDown = false;
    bool FIsFocused = false;
    // How many times a held Space asked for a repaint.
    int SpacePaints = 0;
    // Whether the edit had a border when taken.
    bool FBorderSingle = true;

    void PaintCombo(QPainter &canvas, const QStyleOptionComboBox &option);
    void PaintButton(QPainter &canvas, const QStyleOptionButton &option);
    void PaintEditBorder(QPainter &canvas, const QRect &rect);
    void PaintPanel(QPainter &canvas, const QStyleOptionFrame &option);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paint();
    void handleKey(const QEvent *event);
    void handleMouse(const QEvent *event);
    // The colour behind the control.
    TColor parentColor() const;
    bool hot() const { return FMouseInControl; }

    QPointer<QWidget> m_control;
    TOxalStyle *m_style;
};
