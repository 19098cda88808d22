#pragma once

#include "Oxal_ButtonGlyphs.h"
#include "Oxal_CalcProvider.h"
#include "Oxal_HTMLColor.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class THTMLPictureCache;
class TOxalImageList;
class TOxalPictureContainer;

// What the HTML check box and radio button share: a glyph beside a mini-HTML
// caption with links, the pressed and hot looks, focus, the mouse and the
// keyboard. A subclass draws its glyph and decides what a click, Space, an
// accelerator and gaining the focus do.
class TOxalHTMLGlyphButton : public QWidget
{
    Q_OBJECT
public:
    ~TOxalHTMLGlyphButton() override;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    TButtonType ButtonType() const { return m_buttonType; }
    void SetButtonType(TButtonType type);
    TTextLayout ButtonVertAlign() const { return m_buttonVertAlign; }
    void SetButtonVertAlign(TTextLayout layout);
    // taLeftJustify: glyph left, caption right of it; taRightJustify: glyph at the right edge.
    TOxalAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TOxalAlignment alignment);
    TOxalColor CheckColor() const { return m_checkColor; }
    void SetCheckColor(TOxalColor color);
    bool Down() const { return m_down; }
    // Only stores; the look follows at the next paint.
    void SetDown(bool down) { m_down = down; }
    // Caption lines are not wrapped.
    bool Ellipsis() const { return m_ellipsis; }
    void SetEllipsis(bool ellipsis);
    TOxalImageList *Images() const;
    void SetImages(TOxalImageList *images);
    TOxalPictureContainer *PictureContainer() const;
    void SetPictureContainer(TOxalPictureContainer *container);
    bool ReturnIsTab() const { return m_returnIsTab; }
    void SetReturnIsTab(bool returnIsTab) { m_returnIsTab = returnIsTab; }
    TOxalColor ShadowColor() const { return m_shadowColor; }
    void SetShadowColor(TOxalColor color);
    int ShadowOffset() const { return m_shadowOffset; }
    void SetShadowOffset(int offset);
    // Shows what lies under the control instead of filling it with Color.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    // Kept for forms; Qt composes the parent's background itself.
    bool TransparentChaching() const { return m_transparentCaching; }
    void SetTransparentChaching(bool caching) { m_transparentCaching = caching; }
    TOxalColor Color() const { return m_color; }
    void SetColor(TOxalColor color);
    TOxalColor URLColor() const { return m_urlColor; }
    void SetURLColor(TOxalColor color);
    QString ObjID() const { return m_objID; }
    void SetObjID(const QString &id) { m_objID = id; }
    qint64 IntValue() const { return m_intValue; }
    void SetIntValue(qint64 value) { m_intValue = value; }
    // The control takes the focus by Tab as well as by click; off at
    // creation, so forms put the controls they want in the tab order.
    bool TabStop() const;
    void SetTabStop(bool tabStop);
    bool Focused() const { return m_focused; }
    bool Hot() const { return m_hot; }

    // The four bytes of the version number, highest first, joined by ".".
    QString Version() const;
    virtual quint32 VersionNumber() const;

    // The target of the caption's anchor under a point, empty for none.
    QString AnchorAt(const QPoint &point);
    // Where the caption is drawn.
    QRect CaptionRect() const;
    // The strip of the glyph: the 20 pixels at the glyph's side.
    QRect GlyphStrip() const;
    // The glyph and the caption on one line, for layouts; a caption that
    // wraps takes the height its lines need at a given width.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void OnClick();
    void OnAnchorClick(const QString &anchor);
    void OnAnchorEnter(const QString &anchor);
    void OnAnchorExit(const QString &anchor);

protected:
    TOxalHTMLGlyphButton(TButtonType buttonType, int captionGap, QWidget *parent);

    virtual void drawGlyph(QPainter &canvas, const TOxalGlyphPlacement &placement, const TOxalGlyphState &look) = 0;
    // The strip the glyph of a style keeps from the caption.
    virtual int glyphWidth(TButtonType style) const = 0;
    virtual TOxalGlyphState glyphState() const = 0;
    // The part of the glyph's look that every kind shares: enabled, pressed,
    // under the pointer, the tick colour. Each kind adds what checked means.
    TOxalGlyphState commonGlyphState() const;
    // A mouse release inside the control after a press on it.
    virtual void releasedInside() = 0;
    virtual void spaceReleased() = 0;
    virtual void accelerated() = 0;
    virtual void focusGained() {}

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

    bool mouseIsDown() const { return m_mouseDown; }
    // The caption's size laid out within `width` pixels.
    QSize captionExtent(int width, bool wrap) const;
    bool pointInside(const QPoint &point) const;

private:
    void drawCaption(QPainter &canvas, const QRect &rect, bool focusFrame);
    void openAnchor(const QString &anchor);
    void followAnchor(const QPoint &point);
    void updateMnemonic();

    QString m_caption;
    TButtonType m_buttonType;
    const int m_captionGap;
    TTextLayout m_buttonVertAlign = tlTop;
    TOxalAlignment m_alignment = taLeftJustify;
    TOxalColor m_checkColor = clOxalBlack;
    bool m_down = false;
    bool m_focused = false;
    bool m_hot = false;
    bool m_mouseDown = false;
    bool m_ellipsis = false;
    bool m_returnIsTab = false;
    bool m_transparent = false;
    bool m_transparentCaching = false;
    QPointer<TOxalImageList> m_images;
    QPointer<TOxalPictureContainer> m_container;
    std::unique_ptr<THTMLPictureCache> m_imageCache;
    QString m_anchor;
    TOxalColor m_urlColor = clOxalBlue;
    TOxalColor m_shadowColor = clOxalGray;
    int m_shadowOffset = 1;
    TOxalColor m_color = OxalSystemColor(scBtnFace);
    qint64 m_intValue = 0;
    QString m_objID;
    int m_shortcutId = 0;
};
