#pragma once

#include "Oxal_Types.h"

#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include <functional>

#include "Oxal_ImageList.h"

// A button's glyph bitmap: one to four cells side by side (up, disabled, down,
// exclusive). A bitmap whose width is a whole multiple of its height below 5
// is taken as that many cells.
class TOxalButtonGlyph
{
public:
    const QPixmap &Bitmap() const { return m_bitmap; }
    void SetBitmap(const QPixmap &bitmap);
    int NumGlyphs() const { return m_numGlyphs; }
    void SetNumGlyphs(int value);
    // The first cell: what the button draws.
    QPixmap FirstCell() const;

private:
    QPixmap m_bitmap;
    int m_numGlyphs = 1;
};

// The framework's plain push button with its free values.
class TOxalButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    QString ObjID;
    int IntValue = 0;
    QPointer<QWidget> ParentForm;
};

// The owner-drawn button of the windows: a flat or vertically shaded face with
// optional rounded corners, a dark edge that looks raised or pressed, a lighter
// hot look under the mouse or with the focus, and an image (greyed when
// disabled, lifted with a shadow when hot).
class TOxalBitBtn : public QPushButton
{
    Q_OBJECT
public:
    enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
    enum TOxalBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

    explicit TOxalBitBtn(QWidget *parent = nullptr);

    QString ObjID;
    int IntValue = 0;
    QString StrValue;
    QString StrValue2;

    TColor Color() const { return m_color; }
    void SetColor(TColor value);
    TColor ColorGradTo() const { return m_colorGradTo; }
    void SetColorGradTo(TColor value);
    bool ColorUseGradient() const { return m_useGradient; }
    void SetColorUseGradient(bool value);
    // AColorGradTo -1: a face 20 % lighter shading to 20 % darker.
    void SetColors(TColor color, qint64 colorGradTo, bool useGradient);

    int RoundPixels() const { return m_roundPixels; }
    void SetRoundPixels(int value);
    int Spacing() const { return m_spacing; }
    void SetSpacing(int value);
    int Margin() const { return m_margin; }
    void SetMargin(int value);
    TButtonLayout Layout() const { return m_layout; }
    void SetLayout(TButtonLayout value);
    bool IconWithText() const { return m_iconWithText; }
    void SetIconWithText(bool value);
    bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool value);
    int YPosCorr() const { return m_yPosCorr; }
    void SetYPosCorr(int value);
    int GrayLevel() const { return m_grayLevel; }
    void SetGrayLevel(int value);
    int Style() const { return m_style; }
    void SetStyle(int value);

    QPixmap Glyph() const { return m_glyph.Bitmap(); }
    void SetGlyph(const QPixmap &bitmap);
    int NumGlyphs() const { return m_glyph.NumGlyphs(); }
    void SetNumGlyphs(int value);
    TOxalImageList *Images() const { return m_images; }
    void SetImages(TOxalImageList *images);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int value);

    // bkCustom once the default, cancel, modal result or glyph no longer match the kind.
    TOxalBitBtnKind Kind() const;
    void SetKind(TOxalBitBtnKind value);
    int ModalResult = 0;

    bool IsHot() const { return m_hot; }
    bool IsPressed() const { return m_pressed; }
    // The image drawn now (list image or first glyph cell), and the spacing used.
    QPixmap CurrentImage() const;
    int EffectiveSpacing() const;
    // Where the image and the caption go on a face of this size.
    struct TFaceLayout {
        QPoint imagePos;
        QRect captionRect;
    };
    TFaceLayout ComputeLayout(QSize face, QSize caption) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void actOnClick();
    void setHot(bool value);
    int textFlags() const;
    void paintFace(QPainter &painter, TColor top, TColor bottom, TColor border) const;
    void paintEdge(QPainter &painter, TColor border) const;
    void paintImage(QPainter &painter, QPoint position, const QPixmap &image) const;

    TColor m_disabledTextColor = 0x808080;
    TColor m_borderColor = 0x808080;
    TColor m_selectedBorderColor = 0x800000;
    TColor m_selectedTextColor;
    TColor m_color;
    TColor m_colorGradTo;
    bool m_useGradient = false;
    int m_roundPixels = 4;
    int m_spacing = 4;
    int m_margin = -1;
    TButtonLayout m_layout = blGlyphLeft;
    bool m_iconWithText = true;
    bool m_showAccelChar = false;
    int m_yPosCorr = 0;
    int m_grayLevel = 10;
    int m_style = 0;
    TOxalButtonGlyph m_glyph;
    QPointer<TOxalImageList> m_images;
    int m_imageIndex = -1;
    TOxalBitBtnKind m_kind = bkCustom;
    bool m_hot = false;
    bool m_pressed = false;

    // The button's own click handler, run on a click before the modal result;
    // a control that links the button (the step tree) takes it over and gives
    // it back. Receivers of the clicked signal are not affected.
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;
    const TNotifyEvent &OnClick() const { return m_onClick; }
    void SetOnClick(TNotifyEvent handler) { m_onClick = std::move(handler); }

private:
    TNotifyEvent m_onClick;
};
