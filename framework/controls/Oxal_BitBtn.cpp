#include "Oxal_BitBtn.h"

#include "Oxal_ColorRoutines.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_FrameworkTexts.h"
#include "Oxal_ImageList.h"
#include "Oxal_SymbolFonts.h"

#include <QDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The rectangle from (left, top) up to, not including, (right, bottom).
QRect span(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

void TOxalButtonGlyph::SetBitmap(const QPixmap &bitmap)
{
    m_bitmap = bitmap;
    if (bitmap.height() > 0 && bitmap.width() % bitmap.height() == 0) {
        const int cells = bitmap.width() / bitmap.height();
        m_numGlyphs = cells < 5 ? cells : 1;
    }
}

void TOxalButtonGlyph::SetNumGlyphs(int value)
{
    if (value > 0)
        m_numGlyphs = qMin(value, 4);
}

QPixmap TOxalButtonGlyph::FirstCell() const
{
    if (m_bitmap.isNull())
        return {};
    return m_bitmap.copy(0, 0, m_bitmap.width() / m_numGlyphs, m_bitmap.height());
}

TOxalBitBtn::TOxalBitBtn(QWidget *parent)
    : QPushButton(parent),
      m_selectedTextColor(Oxal_FromQColor(palette().color(QPalette::ButtonText))),
      m_color(clBtnFace),
      m_colorGradTo(clBtnFace)
{
    setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::clicked, this, &TOxalBitBtn::actOnClick);
}

void TOxalBitBtn::SetColor(TColor value)
{
    m_color = value;
    update();
}

void TOxalBitBtn::SetColorGradTo(TColor value)
{
    if (value == m_colorGradTo)
        return;
    m_colorGradTo = value;
    update();
}

void TOxalBitBtn::SetColorUseGradient(bool value)
{
    if (value == m_useGradient)
        return;
    m_useGradient = value;
    update();
}

void TOxalBitBtn::SetColors(TColor color, qint64 colorGradTo, bool useGradient)
{
    if (colorGradTo == -1) {
        SetColor(Oxal_LightenColor(color, 20));
        SetColorGradTo(Oxal_LightenColor(color, -20));
    } else {
        SetColor(color);
        SetColorGradTo(TColor(colorGradTo));
    }
    SetColorUseGradient(useGradient);
}

void TOxalBitBtn::SetRoundPixels(int value)
{
    m_roundPixels = qMax(0, value);
}

void TOxalBitBtn::SetSpacing(int value)
{
    if (value == m_spacing)
        return;
    m_spacing = value;
    update();
}

void TOxalBitBtn::SetMargin(int value)
{
    if (value == m_margin || value < -1)
        return;
    m_margin = value;
    update();
}

void TOxalBitBtn::SetLayout(TButtonLayout value)
{
    if (value == m_layout)
        return;
    m_layout = value;
    update();
}

void TOxalBitBtn::SetIconWithText(bool value)
{
    m_iconWithText = value;
    update();
}

void TOxalBitBtn::SetShowAccelChar(bool value)
{
    m_showAccelChar = value;
    update();
}

void TOxalBitBtn::SetYPosCorr(int value)
{
    m_yPosCorr = value;
    update();
}

void TOxalBitBtn::SetGrayLevel(int value)
{
    m_grayLevel = qMin(value, 255);
    update();
}

void TOxalBitBtn::SetStyle(int value)
{
    if (value == m_style)
        return;
    m_style = value;
    update();
}

void TOxalBitBtn::SetGlyph(const QPixmap &bitmap)
{
    m_glyph.SetBitmap(bitmap);
    m_kind = bkCustom;
    update();
}

void TOxalBitBtn::SetNumGlyphs(int value)
{
    value = qMin(value, 4);
    if (value == m_glyph.NumGlyphs())
        return;
    m_glyph.SetNumGlyphs(value);
    update();
}

void TOxalBitBtn::SetImages(TOxalImageList *images)
{
    Oxal_AttachImageList(m_images, images, this, qOverload<>(&QWidget::update));
    update();
}

void TOxalBitBtn::SetImageIndex(int value)
{
    m_imageIndex = value;
    update();
}

namespace {

constexpr int KindModalResults[] = {0, 1, 2, 0, 6, 7, 0, 3, 4, 5, 12};

bool isDefaultKind(TOxalBitBtn::TOxalBitBtnKind kind)
{
    return kind == TOxalBitBtn::bkOK || kind == TOxalBitBtn::bkYes;
}

} // namespace

TOxalBitBtn::TOxalBitBtnKind TOxalBitBtn::Kind() const
{
    if (m_kind != bkCustom && (ModalResult != KindModalResults[m_kind] || isDefault() != isDefaultKind(m_kind)))
        return bkCustom;
    return m_kind;
}

void TOxalBitBtn::SetKind(TOxalBitBtnKind value)
{
    m_kind = value;
    if (value == bkCustom)
        return;
    setDefault(isDefaultKind(value));
    ModalResult = KindModalResults[value];
    const TOxalCommonTexts &texts = Oxal_Texts.common;
    switch (value) {
    case bkOK: setText(texts.okCaption); break;
    case bkCancel: setText(texts.cancelCaption); break;
    case bkYes: setText(texts.yes); break;
    case bkNo: setText(texts.no); break;
    case bkClose: setText(texts.exit); break;
    default: break;
    }
}

void TOxalBitBtn::actOnClick()
{
    if (m_kind == bkClose) {
        if (QWidget *form = window(); form != this)
            form->close();
        return;
    }
    if (m_onClick) {
        const QPointer<TOxalBitBtn> alive(this);
        m_onClick(this);
        if (!alive)
            return;
    }
    if (ModalResult != 0)
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->done(ModalResult);
}

QPixmap TOxalBitBtn::CurrentImage() const
{
    if (m_images && m_imageIndex != -1)
        return m_images->Image(m_imageIndex);
    return m_glyph.FirstCell();
}

int TOxalBitBtn::EffectiveSpacing() const
{
    return (text().trimmed().isEmpty() || CurrentImage().width() < 1) ? 0 : m_spacing;
}

int TOxalBitBtn::textFlags() const
{
    int flags = Qt::AlignHCenter | Qt::AlignVCenter;
    flags |= (m_showAccelChar ? 0 : Qt::TextShowMnemonic);
    flags |= (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : 0);
    return flags | Qt::TextSingleLine;
}

TOxalBitBtn::TFaceLayout TOxalBitBtn::ComputeLayout(QSize face, QSize caption) const
{
    const QPixmap image = CurrentImage();
    const int W = face.width(), H = face.height();
    const int w = image.width(), h = image.height();
    const int s = EffectiveSpacing();
    const int tw = caption.width(), th = caption.height();
    const int middleY = m_yPosCorr + (H - h) / 2;
    if (w == 0)
        return {QPoint(), QRect(0, 0, W, H)};
    if (m_iconWithText) {
        switch (m_layout) {
        case blGlyphRight:
            return {QPoint(tw + s + (W - w - 2 - tw - s) / 2, middleY), span(0, 1, W - w - s - 1, H - 2)};
        case blGlyphTop:
            return {QPoint((W - w - 2) / 2, (H - th - s - h) / 2), span(0, h + 1 + s, W, H - 2)};
        case blGlyphBottom: // the top layout mirrored
            return {QPoint((W - w - 2) / 2, H - (H - th - s - h) / 2 - h), span(0, 1, W, H - h - s - 1)};
        case blGlyphLeft:
        default:
            return {QPoint((W - w - 2 - tw - s) / 2, middleY), span(w + 2 + s, 1, W, H - 2)};
        }
    }
    switch (m_layout) {
    case blGlyphRight: return {QPoint(W - w, middleY), span(2, 1, W - w - s, H - 2)};
    case blGlyphTop: return {QPoint((W - w) / 2, 1), span(2, h + s + m_yPosCorr + 1, W - 2, H - 1)};
    case blGlyphBottom: return {QPoint((W - w) / 2, H - h - 1), span(2, 1, W - 2, H - h - s - 1)};
    case blGlyphLeft:
    default: return {QPoint(2, middleY), span(w + 2 + s, 1, W - 2, H - 2)};
    }
}

void TOxalBitBtn::paintFace(QPainter &painter, TColor top, TColor bottom, TColor border) const
{
    const QRect area = rect();
    painter.setPen(QPen(Oxal_ToQColor(Oxal_LightenColor(border, 30)), isDefault() ? 2 : 1));
    if (m_useGradient) {
        // Line k takes from + ceil(k x (to - from) / height) per channel.
        const TColor from = Oxal_ResolveColor(top), to = Oxal_ResolveColor(bottom);
        const int height = qMax(1, area.height());
        auto channel = [height](int a, int b, int k) { return a + int(std::ceil(double(k) * (b - a) / height)); };
        for (int k = 0; k < area.height(); ++k) {
            painter.save();
            painter.setPen(QColor(channel(Oxal_Red(from), Oxal_Red(to), k), channel(Oxal_Green(from), Oxal_Green(to), k),
                                  channel(Oxal_Blue(from), Oxal_Blue(to), k)));
            painter.drawLine(area.left(), k, area.right(), k);
            painter.restore();
        }
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.fillRect(area, parentWidget() ? parentWidget()->palette().color(QPalette::Window) : QColor(Qt::white));
        painter.setBrush(Oxal_ToQColor(top));
    }
    const QRect outline = area.adjusted(0, 0, -1, -1);
    if (m_roundPixels == 0)
        painter.drawRect(outline);
    else
        painter.drawRoundedRect(outline, m_roundPixels / 2.0, m_roundPixels / 2.0);
}

void TOxalBitBtn::paintEdge(QPainter &painter, TColor border) const
{
    if (!isEnabled())
        return;
    const QRect r = rect();
    painter.setPen(Oxal_ToQColor(Oxal_DarkenColor(border, 50)));
    if (m_pressed && m_hot) {
        painter.drawLine(r.left(), r.bottom() - 1, r.left(), 1);
        painter.drawLine(r.left(), 1, r.left() + 1, r.top());
        painter.drawLine(r.left() + 1, r.top(), r.right() - 1, r.top());
    } else {
        painter.drawLine(r.right(), r.top() + 1, r.right(), r.bottom() - m_roundPixels / 2);
        painter.drawLine(r.right(), r.bottom() - m_roundPixels / 2, r.right() - 1, r.bottom());
        painter.drawLine(r.right() - 1, r.bottom(), r.left(), r.bottom());
    }
}

void TOxalBitBtn::paintImage(QPainter &painter, QPoint position, const QPixmap &image) const
{
    QImage picture = image.toImage().convertToFormat(QImage::Format_ARGB32);
    if (!isEnabled()) {
        Oxal_GrayBitmap(picture, m_grayLevel);
        Oxal_LightenBitmap(picture, 40);
    }
    if (m_hot && isEnabled()) {
        Oxal_DrawBitmapShadow(picture, painter, position.x() + 1, position.y() + 2, Oxal_DarkenColor(m_selectedTextColor, 50));
        painter.drawImage(position.x(), position.y() - 1, picture);
    } else {
        painter.drawImage(position.x() + 1, position.y(), picture);
    }
}

void TOxalBitBtn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const TColor top = m_hot ? Oxal_LightenColor(m_color, 60) : m_color;
    const TColor bottom = m_hot ? Oxal_LightenColor(m_colorGradTo, 60) : m_colorGradTo;
    const TColor border = m_hot ? Oxal_LightenColor(m_selectedBorderColor, 60) : m_borderColor;
    paintFace(painter, top, bottom, border);
    paintEdge(painter, border);

    // The caption keeps its letters; a symbol font the workstation lacks is
    // drawn as the symbols they stand for.
    const TOxalShownSymbols shown = (textFlags() & Qt::TextShowMnemonic) ? Oxal_ShownCaption(font(), text())
                                                                          : Oxal_ShownSymbols(font(), text());
    painter.setFont(shown.font);
    const QFontMetrics metrics(shown.font);
    const QSize caption = metrics.boundingRect(rect(), textFlags(), shown.text).size();
    const TFaceLayout layout = ComputeLayout(size(), caption);
    QRect captionRect = layout.captionRect;
    if (isDefault() && isEnabled())
        captionRect.translate(1, 0);
    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : Oxal_ToQColor(m_disabledTextColor));
    painter.drawText(captionRect, textFlags(), shown.text);
    const QPixmap image = CurrentImage();
    if (!image.isNull())
        paintImage(painter, layout.imagePos, image);
}

void TOxalBitBtn::setHot(bool value)
{
    if (value == m_hot)
        return;
    m_hot = value;
    update();
}

void TOxalBitBtn::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    setHot(true);
}

void TOxalBitBtn::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    setHot(hasFocus());
}

void TOxalBitBtn::focusInEvent(QFocusEvent *event)
{
    QPushButton::focusInEvent(event);
    setHot(true);
}

void TOxalBitBtn::focusOutEvent(QFocusEvent *event)
{
    QPushButton::focusOutEvent(event);
    setHot(underMouse());
}

void TOxalBitBtn::mousePressEvent(QMouseEvent *event)
{
    QPushButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
}

void TOxalBitBtn::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        update();
    }
    QPushButton::mouseReleaseEvent(event);
}

void TOxalBitBtn::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
}
