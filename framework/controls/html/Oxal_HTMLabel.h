#pragma once

#include "Oxal_HTMLColor.h"
#include "Oxal_ImageList.h"
#include "Oxal_PictureContainer.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class QHelpEvent;
class QPainter;
struct TOxalHTMLDrawParams;
struct TOxalHTMLDrawResult;

enum TAutoSizeType { asVertical, asHorizontal, asBoth };
enum TGradientType { gtFullHorizontal, gtFullVertical, gtBottomLine, gtCenterLine, gtTopLine };
enum TVAlignment { tvaTop, tvaCenter, tvaBottom };
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TOxalBorderStyle { bsNone, bsSingle };
// Which edge of its parent the label keeps to; auto-sizing changes only the
// sides that this leaves free.
enum TOxalAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// A label whose text is mini-HTML: painted by the renderer on a plain or
// gradient background with bevels and a border, sized to its text on request,
// with a hover look and a hand cursor over anchors. Web and mail anchors open
// on the desktop; every other target goes to OnAnchorClick.
class TOxalHTMLabel : public QWidget
{
    Q_OBJECT
public:
    explicit TOxalHTMLabel(QWidget *parent = nullptr);
    ~TOxalHTMLabel() override;

    QStringList HTMLText() const { return m_htmlText; }
    void SetHTMLText(const QStringList &lines);
    // All lines of HTMLText joined without any separator.
    virtual QString GetFullHTMLText() const;
    // The plain text.
    QString Text() const;

    TOxalColor Color() const { return m_color; }
    void SetColor(TOxalColor color);
    TOxalColor ColorTo() const { return m_colorTo; }
    void SetColorTo(TOxalColor color);
    TGradientType GradientType() const { return m_gradientType; }
    void SetGradientType(TGradientType type);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    TOxalColor URLColor() const { return m_urlColor; }
    void SetURLColor(TOxalColor color);
    TOxalColor ShadowColor() const { return m_shadowColor; }
    void SetShadowColor(TOxalColor color);
    int ShadowOffset() const { return m_shadowOffset; }
    void SetShadowOffset(int offset);
    TBevelCut BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TBevelCut cut);
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut cut);
    int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int width);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);
    TOxalBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TOxalBorderStyle style);
    TOxalColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TOxalColor color);
    bool Hover() const { return m_hover; }
    void SetHover(bool hover);
    TOxalColor HoverColor() const { return m_hoverColor; }
    void SetHoverColor(TOxalColor color);
    TOxalColor HoverFontColor() const { return m_hoverFontColor; }
    void SetHoverFontColor(TOxalColor color);
    bool AutoSizing() const { return m_autoSizing; }
    void SetAutoSizing(bool autoSizing);
    TAutoSizeType AutoSizeType() const { return m_autoSizeType; }
    void SetAutoSizeType(TAutoSizeType type);
    TOxalAlign Align() const { return m_align; }
    void SetAlign(TOxalAlign align) { m_align = align; }
    bool Ellipsis() const { return m_ellipsis; }
    void SetEllipsis(bool ellipsis);
    TVAlignment VAlignment() const { return m_vAlignment; }
    void SetVAlignment(TVAlignment alignment);
    bool AnchorHint() const { return m_anchorHint; }
    void SetAnchorHint(bool anchorHint) { m_anchorHint = anchorHint; }
    bool HintShowFull() const { return m_hintShowFull; }
    void SetHintShowFull(bool showFull) { m_hintShowFull = showFull; }
    bool HTMLHint() const { return m_htmlHint; }
    void SetHTMLHint(bool htmlHint) { m_htmlHint = htmlHint; }
    // Kept with the form; it has no effect.
    int LineWidth() const { return m_lineWidth; }
    void SetLineWidth(int width) { m_lineWidth = width; }
    TOxalImageList *Images() const { return m_images; }
    void SetImages(TOxalImageList *images);
    TOxalPictureContainer *PictureContainer() const { return m_container; }
    void SetPictureContainer(TOxalPictureContainer *container);
    QString ObjID() const { return m_objID; }
    void SetObjID(const QString &id) { m_objID = id; }
    THTMLPictureCache &ImageCache() { return *m_imageCache; }
    static QString Version() { return QStringLiteral("1.7.5.6"); }
    virtual quint32 GetVersionNumber() const;

    // The number (from 1) of the anchor under the pointer, -1 for none.
    int HoverHyperLink() const { return m_hoverHyperLink; }
    // The size of the whole text in a 4096 x 4096 rectangle, or in one
    // maxWidth wide.
    QSize HTMLSize();
    QSize GetSizeWithMaxWidth(int maxWidth);
    // Draws the text into rect of another canvas for printing.
    void HTMLPrint(QPainter &canvas, const QRect &rect);
    // The target of the anchor under point of the label, empty for none.
    QString AnchorAt(const QPoint &point);

    void BeginUpdate();
    void EndUpdate();
    void Doit();

    // Wrap every occurrence of the plain text hiText in highlight ("hi") or
    // error-mark ("e") tags; the Un- forms remove all of them.
    void HilightText(const QString &hiText, bool doCase);
    void MarkText(const QString &hiText, bool doCase);
    void UnHilightText();
    void UnMarkText();

Q_SIGNALS:
    void OnAnchorClick(const QString &anchor);
    void OnAnchorEnter(const QString &anchor);
    void OnAnchorExit(const QString &anchor);
    // A handler may change the hint text of the anchor.
    void OnAnchorHint(QString &anchor);
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    virtual void HTMLTextChanged();
    virtual bool DrawHTML(QPainter &canvas, const QRect &rect, TOxalHTMLDrawParams &params,
                          TOxalHTMLDrawResult &result);

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setText(const QString &text);
    void paintBackground(QPainter &painter);
    QRect paintFrames(QPainter &painter);
    QRect framedRect() const;
    QRect textRect(QPainter &painter, const QRect &framed);
    int measureTextHeight(QPainter &painter, const QRect &rect);
    void applyAutoSize(int textWidth, int textHeight);
    bool growsWidth() const;
    bool growsHeight() const;
    QSize measure(const QRect &rect);
    TOxalHTMLDrawParams baseParams() const;
    QString anchorUnder(const QPoint &point, QRect &hoverRect);
    void showHint(QHelpEvent *event);
    void repaintHoverRect(const QRect &rect);
    void appearanceChanged();

    QString m_anchor;
    QString m_objID;
    bool m_autoSizing = false;
    TAutoSizeType m_autoSizeType = asVertical;
    TOxalAlign m_align = alNone;
    QStringList m_htmlText;
    QString m_fullText;
    bool m_anchorHint = false;
    QPointer<TOxalImageList> m_images;
    std::unique_ptr<THTMLPictureCache> m_imageCache;
    int m_updateCount = 0;
    TOxalColor m_color;
    TOxalColor m_colorTo = clNone;
    TOxalColor m_urlColor = clOxalBlue;
    TBevelCut m_bevelInner = bvNone;
    TBevelCut m_bevelOuter = bvNone;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
    TOxalBorderStyle m_borderStyle = bsNone;
    TOxalColor m_borderColor = clOxalBlack;
    int m_shadowOffset = 2;
    TOxalColor m_shadowColor = clOxalGray;
    bool m_hover = false;
    int m_hoverHyperLink = -1;
    int m_oldHoverHyperLink = -1;
    TOxalColor m_hoverColor = clNone;
    TOxalColor m_hoverFontColor = clNone;
    TVAlignment m_vAlignment = tvaTop;
    bool m_ellipsis = false;
    QRect m_currHoverRect;
    QPointer<TOxalPictureContainer> m_container;
    bool m_hintShowFull = false;
    bool m_htmlHint = false;
    bool m_transparent = false;
    int m_lineWidth = 0;
    TGradientType m_gradientType = gtFullHorizontal;
};
