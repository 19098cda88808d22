#pragma once

#include "OxalCustomNotebook.h"
#include "OxalPageTypes.h"
#include "Oxal_CalcProvider.h"

#include <QImage>
#include <QPointer>
#include <QTimer>

class QAction;
class QColor;
class QMenu;
class QPainter;
class TOxalImageList;

// The framework's owner-drawn page control: a notebook of sheets with a row of
// tabs in one of five looks, buttons at the right end of the row (close the
// active page, a list of all tabs, scroll left and right), scrolling of tabs
// that don't fit, and a tab-click event.
class TOxalPageControlPlus : public TOxalCustomNotebook
{
    Q_OBJECT
public:
    using TCustomDrawBackground = std::function<void(QObject *sender, QPainter &canvas, const QRect &rect)>;
    using TOxalCustomTabsPopupEvent = std::function<void(QObject *sender, int x, int y)>;
    using TTabClickEvent = std::function<void(QObject *sender, int pageIndex)>;

    static constexpr int kButtonSize = 16;
    static constexpr int kScrollRepeatMilliseconds = 100;
    static constexpr int kPixelsPerScrollStep = 10;

    explicit TOxalPageControlPlus(QWidget *parent = nullptr);
    ~TOxalPageControlPlus() override;

    TCustomDrawBackground OnCustomDrawBackground;
    TOxalCustomTabsPopupEvent OnCustomTabsPopup;
    TTabClickEvent OnTabClick;

    bool AdaptiveColors() const { return m_adaptiveColors; }
    void SetAdaptiveColors(bool adaptive);
    TColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(TColor color);
    TBackgroundKind BackgroundKind() const { return m_backgroundKind; }
    void SetBackgroundKind(TBackgroundKind kind);
    TOxalImageList *Images() const;
    void SetImages(TOxalImageList *images);
    int Indent() const { return m_indent; }
    void SetIndent(int indent);
    int Margin() const { return m_margin; }
    void SetMargin(int margin);
    TPageOptions Options() const { return m_options; }
    void SetOptions(TPageOptions options);
    bool PartialTabs() const { return m_partialTabs; }
    void SetPartialTabs(bool partial);
    TScrollMethod ScrollMethod() const { return m_scrollMethod; }
    void SetScrollMethod(TScrollMethod method) { m_scrollMethod = method; }
    bool ShowTabs() const { return m_showTabs; }
    void SetShowTabs(bool show);
    int Spacing() const { return m_spacing; }
    void SetSpacing(int spacing) { m_spacing = spacing; }
    TOxalAlignment TabAlignment() const { return m_tabAlignment; }
    void SetTabAlignment(TOxalAlignment alignment);
    int TabMargin() const { return m_tabMargin; }
    void SetTabMargin(int margin);
    int TabHeight() const { return m_tabHeight; }
    void SetTabHeight(int height);
    int TabMaxWidth() const { return m_tabMaxWidth; }
    void SetTabMaxWidth(int width);
    TTabPosition TabPosition() const { return m_tabPosition; }
    void SetTabPosition(TTabPosition position);
    TTabStyle TabStyle() const { return m_tabStyle; }
    void SetTabStyle(TTabStyle style);
    int TopIndent() const { return m_topIndent; }
    void SetTopIndent(int indent);

    int ScrollPos() const { return m_scrollPos; }
    TPageButton HoverButton() const { return m_hoverButton; }
    TPageButton DownButton() const { return m_downButton; }
    TOxalTabSheetPlus *DownTab() const { return m_downTab; }
    QMenu *TabsPopup() const { return m_tabsPopup; }
    const QImage &CloseBtnBitmap() const { return m_closeBtnBitmap; }

    TOxalTabSheetPlus *GetTabByCaption(const QString &caption, bool ignoreCase) const;

    // Geometry. Rectangles hold their right and bottom edges (QRect's right()
    // and bottom() are one less).
    virtual QRect GetButtonRect(TPageButton button) const;
    virtual int GetTabOverlap() const;
    QRect GetTabRect(int index) const;
    int GetTabWidth(const TOxalTabSheetPlus *page) const;
    int GetTabClientWidth(const TOxalTabSheetPlus *page) const;
    QRect GetTabsClientRect() const;
    int GetTabsEdge() const;
    int GetTabsRight() const;
    int GetTabsClientWidth() const;
    QRect GetTabsAreaRect() const;
    int GetTabsTotalWidth() const;
    int GetMaxScrollPos() const;
    TOxalTabSheetPlus *GetTabAtPos(const QPoint &pos) const;
    TPageButton GetButtonAtPos(const QPoint &pos) const;
    TOxalTabSheetPlus *NextShownTab(const TOxalTabSheetPlus *page) const;
    // The tab lies wholly inside the tabs client rectangle.
    bool IsTabVisible(int index) const;
    int GetPageAreaHeight() const override;

    // Scrolling.
    void ScrollTabs(int delta);
    void ScrollToTab(int index);
    void MakeVisible(int index);
    void ScrollStep(int direction);
    int GetFirstShownTab() const;
    int SumTabClientWidths(int last) const;
    bool IsScrolledToStart() const;
    bool IsScrolledToEnd() const;
    void ShowActiveTab() override;

    void ShowTabsPopup();

    void RefreshButton(TPageButton button);
    void RefreshPage(int index) override;
    void RefreshTabs();

protected:
    virtual void CustomDrawBackground(QPainter &canvas, const QRect &rect);
    virtual void CustomTabsPopup(int x, int y);
    virtual void TabClick(int pageIndex);
    void TabsPopupClick(QAction *item);
    void ScrollTimerTick();
    QRect AdjustClientRect(const QRect &rect) const override;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void changeLayout();
    // The client rectangle less the tab row, when shown.
    TOxalEdgeRect withoutTabRow(const QRect &rect) const;
    // One less at the left, the right and the bottom, and at the top too
    // when the tabs are hidden.
    TOxalEdgeRect insidePageBorder(const TOxalEdgeRect &area) const;
    int tabTop() const;
    QRect towardsPage(const QRect &rect) const;
    void pressAt(const QPoint &pos, bool doubleClick);
    void pressScrollButton(TPageButton button);
    void closeActivePage();
    void popupReleased();
    void fillTabsPopup();

    bool m_adaptiveColors = true;
    TColor m_backgroundColor = 0xC0C0C0;
    TBackgroundKind m_backgroundKind = bkSolid;
    QImage m_closeBtnBitmap;
    TPageButton m_downButton = pbNone;
    QPointer<TOxalTabSheetPlus> m_downTab;
    TPageButton m_hoverButton = pbNone;
    QPointer<TOxalImageList> m_images;
    int m_indent = 2;
    int m_margin = 0;
    int m_oldHeight = 0;
    int m_oldWidth = 0;
    TPageOptions m_options = pgBoldActiveTab | pgCloseButton | pgScrollButtons | pgTopBorder;
    TScrollMethod m_scrollMethod = smPixels;
    int m_scrollPos = 0;
    QTimer m_scrollTimer;
    bool m_showTabs = true;
    int m_spacing = 0;
    TOxalAlignment m_tabAlignment = taCenter;
    int m_tabHeight = 17;
    int m_tabMaxWidth = 0;
    TTabPosition m_tabPosition = tpTop;
    QMenu *m_tabsPopup = nullptr;
    TTabStyle m_tabStyle = tsWhidbey;
    int m_topIndent = 3;
    int m_tabMargin = 0;
    bool m_partialTabs = false;

    // Painting. Shapes are given for tabs at the top; the polygon routines
    // mirror them for tabs at the bottom.
public:
    // A colour as the control paints it: system colours from the palette,
    // the hot-light colour as the palette's link colour.
    static QColor PaintColor(TColor color);

protected:
    virtual void Paint(QPainter &canvas);
    virtual void DrawTabsBackground(QPainter &canvas);
    virtual void DrawTab(QPainter &canvas, const QRect &rect, TOxalTabSheetPlus *page, bool first, bool active);
    virtual void DrawPolygon(QPainter &canvas, const QList<QPoint> &points, const QRect &rect);
    virtual void DrawPolyline(QPainter &canvas, const QList<QPoint> &points, const QRect &rect);
    void ClipPolygon(QPainter &canvas, const QList<QPoint> &points, const QRect &rect);
    void DrawPageBorder(QPainter &canvas);
    void DrawButton(QPainter &canvas, TPageButton button, const QRect &rect);
    void DrawButtonFrame(QPainter &canvas, TPageButton button, const QRect &rect);
    void DrawClassicTab(QPainter &canvas, const QRect &rect, TColor color, bool active);
    void DrawFlatTab(QPainter &canvas, const QRect &rect, TColor color, bool active);
    void DrawOneNoteTab(QPainter &canvas, const QRect &rect, TColor color, bool first, bool active);
    void DrawWhidbeyTab(QPainter &canvas, const QRect &rect, TColor color, bool first, bool active);
    void DrawDexterTab(QPainter &canvas, const QRect &rect, TColor color, bool active);

private:
    void paintPageArea(QPainter &canvas);
    void paintTabs(QPainter &canvas);
    void paintPageLine(QPainter &canvas, const QRect &activeRect);
    QSize tabPictureSize(const TOxalTabSheetPlus *page) const;
    void drawTabPicture(QPainter &canvas, const QRect &rect, const TOxalTabSheetPlus *page, bool active,
                        TOxalEdgeRect &text) const;
    void drawTabShape(QPainter &canvas, const QRect &rect, TColor color, bool first, bool active);
    QList<QPoint> placedPoints(QList<QPoint> points, const QRect &rect) const;
};
