#pragma once

#include "Oxal_Types.h"

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// Draw states of a grid cell, as the criteria grid's paint handlers see them.
enum TOxalGridDrawStateFlag : int { gdFocused = 1, gdSelected = 2, gdMouseOver = 4 };

// Text attributes of a cell's text.
enum TOxalGridTextAttr : int { taEndEllipsis = 1, taLineBreak = 2, taWordBreak = 4 };

// What one cell is drawn with: the grid resets it per cell, the cell and the
// grid's prepare step fill it, and DefaultDraw paints background, check box and
// text. The criteria grid draws every text as mini-HTML.
class TOxalCrGridCellPainter
{
public:
    virtual ~TOxalCrGridCellPainter() = default;

    // Starts a cell: nothing but the canvas, the rectangle, the state and the
    // grid's font and background.
    virtual void Reset(QPainter *canvas, const QRect &cellRect, int state, const QFont &font, TColor backColor);
    void DefaultDraw();
    // The height the text needs at the width of the cell.
    int DefaultMeasure() const;

    QPainter *Canvas = nullptr;
    QRect CellRect;
    int State = 0;
    QString Text;
    bool CheckBox = false;
    Qt::Alignment CheckBoxHAlign = Qt::AlignLeft;
    Qt::CheckState CheckBoxState = Qt::Unchecked;
    int Attributes = 0;
    QFont Font;
    TColor BackColor = 0;
    TColor FontColor = 0;

    // The check box's square: left-aligned with a 2-pixel margin, or centred.
    QRect CheckBoxRect() const;

protected:
    virtual void DrawCellText(const QRect &textRect);
    QRect TextRect() const;

private:
    void DrawCheckBox();
};
