#include "Oxal_ButtonGlyphs.h"

#include "Oxal_PixelShapes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace {

// Where a glyph of one style stands: y at the top, centre (H / 2 - centre)
// or bottom (H - bottom); x at the left or at W - right.
struct Geometry {
    int size;
    int top;
    int centre;
    int bottom;
    int left;
    int right;
    int width;  // the strip kept from the caption
};

constexpr Geometry kCheckClassic{13, 4, 6, 17, 0, 13, 5};
constexpr Geometry kCheckDrawn{12, 4, 6, 16, 1, 13, 5};
constexpr Geometry kCheckVorn{20, 0, 10, 20, 0, 21, 10};
constexpr Geometry kCheckThemed{14, 4, 6, 14, 0, 15, 5};
constexpr Geometry kRadioClassic{13, 4, 6, 17, 0, 13, 13};
constexpr Geometry kRadioDrawn{12, 4, 6, 16, 1, 13, 12};
constexpr Geometry kRadioOxal{16, 6, 8, 16, 0, 17, 13};
constexpr Geometry kRadioVorn{16, 2, 8, 18, 0, 17, 13};
constexpr Geometry kRadioThemed{13, 4, 6, 14, 0, 14, 13};

QPoint glyphCorner(const Geometry &geometry, const TOxalGlyphPlacement &placement)
{
    const int w = placement.client.width();
    const int h = placement.client.height();
    int y = h / 2 - geometry.centre;
    if (placement.verticalAlign == tlTop)
        y = geometry.top;
    else if (placement.verticalAlign == tlBottom)
        y = h - geometry.bottom;
    const int x = placement.side == sdLeft ? geometry.left : w - geometry.right;
    return placement.client.topLeft() + QPoint(x, y);
}

QColor tickColor(const TOxalGlyphState &state)
{
    return state.enabled ? OxalToQColor(state.checkColor) : OxalToQColor(clOxalGray);
}

// The rectangle from..to without the right and bottom edge.
void rectangle(QPainter &canvas, QPoint from, QPoint to)
{
    Oxal_FramedRect(canvas, QRect(from, QPoint(to.x() - 1, to.y() - 1)));
}

void pressedFrame(QPainter &canvas, QPoint corner)
{
    canvas.setPen(QPen(Qt::black, 2));
    canvas.drawRect(QRect(corner + QPoint(2, 2), QSize(10, 10)));
}

void drawnBoxTick(QPainter &canvas, QPoint c, int lift, const TOxalGlyphState &state)
{
    canvas.setPen(tickColor(state));
    const QPoint up(0, -lift);
    Oxal_LineTo(canvas, c + QPoint(2, 6) + up, c + QPoint(2, 10) + up);
    Oxal_LineTo(canvas, c + QPoint(3, 5) + up, c + QPoint(3, 9) + up);
    Oxal_LineTo(canvas, c + QPoint(2, 10) + up, c + QPoint(10, 2) + up);
    Oxal_LineTo(canvas, c + QPoint(3, 10) + up, c + QPoint(11, 2) + up);
}

void drawnBoxGrayed(QPainter &canvas, QPoint c, const TOxalGlyphState &state)
{
    const QRect inner(c + QPoint(2, 2), c + QPoint(12 - 2, 12 - 2));
    if (state.down)
        canvas.fillRect(inner, OxalSystemQColor(scBtnFace));
    canvas.fillRect(inner, OxalSystemQColor(scBtnShadow));
}

void drawBorlandBox(QPainter &canvas, QPoint c, const TOxalGlyphState &state)
{
    const QPoint c2 = c + QPoint(12, 12);
    canvas.setBrush(OxalSystemQColor(scBtnFace));
    if (state.down) {
        pressedFrame(canvas, c);
    } else {
        canvas.setPen(OxalSystemQColor(scBtnFace));
        rectangle(canvas, c, c2);
        canvas.setPen(OxalSystemQColor(scBtnHighlight));
        Oxal_LineTo(canvas, QPoint(c.x(), c2.y()), c);
        Oxal_LineTo(canvas, c, QPoint(c2.x(), c.y()));
        canvas.setPen(OxalSystemQColor(scBtnShadow));
        Oxal_LineTo(canvas, QPoint(c2.x(), c.y()), c2);
        Oxal_LineTo(canvas, c2, QPoint(c.x(), c2.y()));
    }
    if (state.checked)
        drawnBoxTick(canvas, c, 0, state);
    if (state.grayed)
        drawnBoxGrayed(canvas, c, state);
}

void drawOxalBox(QPainter &canvas, QPoint c, const TOxalGlyphState &state)
{
    canvas.setBrush(OxalSystemQColor(scWindow));
    if (state.down) {
        canvas.fillRect(QRect(c + QPoint(1, 1), QSize(12, 12)), canvas.brush());
        pressedFrame(canvas, c);
    } else {
        canvas.setPen(Qt::black);
        rectangle(canvas, c, c + QPoint(12, 12));
    }
    if (state.checked)
        drawnBoxTick(canvas, c, 1, state);
    if (state.grayed)
        drawnBoxGrayed(canvas, c, state);
}

// The plain look of the classic and flat styles: a 13 x 13 box with a sunken
// two-line frame (classic) or one shadow line (flat).
void drawClassicBox(QPainter &canvas, QPoint c, bool flat, const TOxalGlyphState &state)
{
    const QRect box(c, QSize(13, 13));
    const bool inactive = !state.enabled || state.grayed;
    canvas.fillRect(box, inactive ? OxalSystemQColor(scBtnFace) : OxalSystemQColor(scWindow));
    canvas.setBrush(Qt::NoBrush);
    if (flat) {
        canvas.setPen(OxalSystemQColor(scBtnShadow));
        canvas.drawRect(box.adjusted(0, 0, -1, -1));
    } else {
        canvas.setPen(OxalSystemQColor(scBtnShadow));
        Oxal_LineTo(canvas, box.bottomLeft(), box.topLeft());
        Oxal_LineTo(canvas, box.topLeft(), box.topRight());
        canvas.setPen(OxalSystemQColor(scBtnHighlight));
        Oxal_LineTo(canvas, box.topRight(), box.bottomRight());
        Oxal_LineTo(canvas, box.bottomRight(), box.bottomLeft() + QPoint(-1, 0));
        canvas.setPen(Qt::black);
        Oxal_LineTo(canvas, box.bottomLeft() + QPoint(1, -1), box.topLeft() + QPoint(1, 1));
        Oxal_LineTo(canvas, box.topLeft() + QPoint(1, 1), box.topRight() + QPoint(0, 1));
    }
    if (!state.checked && !state.grayed)
        return;
    canvas.setPen(state.enabled && !state.grayed ? QColor(Qt::black) : OxalSystemQColor(scBtnShadow));
    for (int shift = 0; shift < 3; ++shift) {
        const QPoint down = c + QPoint(0, shift);
        Oxal_LineTo(canvas, down + QPoint(3, 5), down + QPoint(5, 7));
        Oxal_LineTo(canvas, down + QPoint(5, 7), down + QPoint(10, 2));
    }
}

void drawClassicRound(QPainter &canvas, QPoint c, bool flat, const TOxalGlyphState &state)
{
    const QRect box(c, QSize(12, 12));
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.setBrush(state.enabled ? OxalSystemQColor(scWindow) : OxalSystemQColor(scBtnFace));
    canvas.setPen(flat ? OxalSystemQColor(scBtnShadow) : QColor(Qt::black));
    canvas.drawEllipse(box);
    if (state.checked) {
        canvas.setBrush(state.enabled ? QColor(Qt::black) : OxalSystemQColor(scBtnShadow));
        canvas.setPen(Qt::NoPen);
        canvas.drawEllipse(QRectF(c.x() + 4, c.y() + 4, 5, 5));
    }
    canvas.setRenderHint(QPainter::Antialiasing, false);
}

void drawThemed(QPainter &canvas, QPoint c, int size, QStyle::PrimitiveElement element,
                const TOxalGlyphState &state, const QWidget &widget)
{
    QStyleOptionButton option;
    option.initFrom(&widget);
    option.rect = QRect(c, QSize(size, size));
    option.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange | QStyle::State_HasFocus);
    option.state |= state.grayed ? QStyle::State_NoChange : state.checked ? QStyle::State_On : QStyle::State_Off;
    option.state.setFlag(QStyle::State_Enabled, state.enabled);
    option.state.setFlag(QStyle::State_MouseOver, state.hot && state.enabled);
    option.state.setFlag(QStyle::State_Sunken, state.down && state.enabled);
    widget.style()->drawPrimitive(element, &option, &canvas, &widget);
}

void drawPicture(QPainter &canvas, QPoint corner, const QString &name)
{
    canvas.drawPixmap(corner, Oxal_ButtonGlyphPicture(name));
}

// "01" checked, "02" not checked, "03" and "04" the same disabled.
QString pictureName(const char *stem, const TOxalGlyphState &state)
{
    const int number = (state.checked ? 1 : 2) + (state.enabled ? 0 : 2);
    return QLatin1String(stem) + QStringLiteral("0%1").arg(number);
}

void borlandDiamond(QPainter &canvas, QPoint c, const TOxalGlyphState &state)
{
    const QPoint top = c + QPoint(6, 0);
    const QPoint left = c + QPoint(0, 6);
    const QPoint bottom = c + QPoint(6, 12);
    const QPoint right = c + QPoint(12, 6);
    if (state.down) {
        canvas.setPen(Qt::black);
        canvas.setBrush(Qt::NoBrush);
        canvas.drawPolygon(QPolygon({top, left, bottom, right}));
        canvas.drawPolygon(QPolygon({top + QPoint(0, 1), left + QPoint(1, 0), bottom - QPoint(0, 1), right - QPoint(1, 0)}));
    } else {
        const QColor gray(0x80, 0x80, 0x80);
        const QColor silver(0xC0, 0xC0, 0xC0);
        canvas.setPen(state.checked ? gray : silver);
        canvas.drawLine(top, left);
        canvas.drawLine(left, bottom);
        canvas.setPen(state.checked ? silver : gray);
        canvas.drawLine(bottom, right);
        canvas.drawLine(right, top);
    }
    if (!state.checked)
        return;
    const QPoint m = c + QPoint(6, 6);
    canvas.setPen(tickColor(state));
    Oxal_LineTo(canvas, m + QPoint(-1, -1), m + QPoint(2, -1));
    Oxal_LineTo(canvas, m + QPoint(-2, 0), m + QPoint(3, 0));
    Oxal_LineTo(canvas, m + QPoint(-1, 1), m + QPoint(2, 1));
    Oxal_LineTo(canvas, m + QPoint(0, -2), m + QPoint(0, 3));
}

QPixmap roundPicture(bool checked, bool enabled, bool raised)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor edge = enabled ? QColor(0x1C, 0x51, 0x80) : QColor(0xB0, 0xB0, 0xB0);
    QRadialGradient face(QPointF(6, 5), 9);
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, raised && enabled ? QColor(0xD4, 0xDC, 0xE8) : QColor(0xF4, 0xF4, 0xF4));
    painter.setPen(edge);
    painter.setBrush(face);
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    if (checked) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(enabled ? QColor(0x21, 0xA1, 0x21) : QColor(0xA0, 0xA0, 0xA0));
        painter.drawEllipse(QRectF(4.5, 4.5, 7, 7));
    }
    return picture;
}

QPixmap vornCheckPicture(bool checked, bool enabled)
{
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 2, 0, 18);
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, enabled ? QColor(0xD4, 0xDC, 0xE8) : QColor(0xEC, 0xEC, 0xEC));
    painter.setPen(enabled ? QColor(0x1C, 0x51, 0x80) : QColor(0xB0, 0xB0, 0xB0));
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(3.5, 3.5, 13, 13), 2, 2);
    if (checked) {
        QPainterPath tick;
        tick.moveTo(6.5, 10);
        tick.lineTo(9, 12.5);
        tick.lineTo(14, 6.5);
        painter.setPen(QPen(enabled ? QColor(0x21, 0xA1, 0x21) : QColor(0xA0, 0xA0, 0xA0), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    }
    return picture;
}

} // namespace

TButtonType Oxal_EffectiveButtonType(TButtonType type) { return type == btTheme ? btWinXP : type; }

namespace {

const Geometry &checkGeometry(TButtonType style)
{
    switch (Oxal_EffectiveButtonType(style)) {
    case btClassic:
    case btFlat: return kCheckClassic;
    case btBorland:
    case btOxal: return kCheckDrawn;
    case btVorn: return kCheckVorn;
    default: return kCheckThemed;
    }
}

const Geometry &radioGeometry(TButtonType style)
{
    switch (Oxal_EffectiveButtonType(style)) {
    case btClassic:
    case btFlat: return kRadioClassic;
    case btBorland: return kRadioDrawn;
    case btOxal: return kRadioOxal;
    case btVorn: return kRadioVorn;
    default: return kRadioThemed;
    }
}

} // namespace

int Oxal_CheckGlyphWidth(TButtonType style) { return checkGeometry(style).width; }

int Oxal_RadioGlyphWidth(TButtonType style) { return radioGeometry(style).width; }

int Oxal_DrawCheckGlyph(QPainter &canvas, const TOxalGlyphPlacement &placement, const TOxalGlyphState &state,
                        const QWidget &widget)
{
    const Geometry &geometry = checkGeometry(placement.style);
    const QPoint corner = glyphCorner(geometry, placement);
    canvas.save();
    switch (placement.style) {
    case btClassic:
    case btFlat: drawClassicBox(canvas, corner, placement.style == btFlat, state); break;
    case btBorland: drawBorlandBox(canvas, corner, state); break;
    case btOxal: drawOxalBox(canvas, corner, state); break;
    case btVorn: {
        // A grayed box shows the picture of a box that is not checked.
        TOxalGlyphState shown = state;
        shown.checked = state.checked && !state.grayed;
        drawPicture(canvas, corner, pictureName("AHTMBCHK", shown));
        break;
    }
    default: drawThemed(canvas, corner, geometry.size, QStyle::PE_IndicatorCheckBox, state, widget); break;
    }
    canvas.restore();
    return geometry.width;
}

int Oxal_DrawRadioGlyph(QPainter &canvas, const TOxalGlyphPlacement &placement, const TOxalGlyphState &state,
                        const QWidget &widget)
{
    const Geometry &geometry = radioGeometry(placement.style);
    const QPoint corner = glyphCorner(geometry, placement);
    canvas.save();
    switch (placement.style) {
    case btClassic:
    case btFlat: drawClassicRound(canvas, corner, placement.style == btFlat, state); break;
    case btBorland: borlandDiamond(canvas, corner, state); break;
    case btOxal: drawPicture(canvas, corner, pictureName("HTM_R_RAD", state)); break;
    case btVorn: drawPicture(canvas, corner, pictureName("AHTMBRAD", state)); break;
    default: drawThemed(canvas, corner, geometry.size, QStyle::PE_IndicatorRadioButton, state, widget); break;
    }
    canvas.restore();
    return geometry.width;
}

QPixmap Oxal_ButtonGlyphPicture(const QString &name)
{
    const int number = name.right(2).toInt();
    if (number < 1 || number > 4)
        return {};
    const bool checked = number % 2 == 1;
    const bool enabled = number <= 2;
    const QString stem = name.chopped(2);
    if (stem == QLatin1String("AHTMBCHK"))
        return vornCheckPicture(checked, enabled);
    if (stem == QLatin1String("AHTMBRAD"))
        return roundPicture(checked, enabled, true);
    if (stem == QLatin1String("HTM_R_RAD"))
        return roundPicture(checked, enabled, false);
    return {};
}
