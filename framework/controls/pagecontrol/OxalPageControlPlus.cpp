#include "OxalPageControlPlus.h"

#include "OxalCloseBtnGlyph.h"
#include "OxalTabSheetPlus.h"
#include "Oxal_ImageList.h"

#include <QMenu>

TOxalPageControlPlus::TOxalPageControlPlus(QWidget *parent)
    : TOxalCustomNotebook(parent)
    , m_closeBtnBitmap(Oxal_CloseBtnGlyph())
    , m_tabsPopup(new QMenu(this))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    m_scrollTimer.setInterval(kScrollRepeatMilliseconds);
    connect(&m_scrollTimer, &QTimer::timeout, this, &TOxalPageControlPlus::ScrollTimerTick);
    connect(m_tabsPopup, &QMenu::triggered, this, &TOxalPageControlPlus::TabsPopupClick);
}

TOxalPageControlPlus::~TOxalPageControlPlus() = default;

// Whatever moves the tab row or the page area.
void TOxalPageControlPlus::changeLayout()
{
    LayoutPages();
    update();
}

void TOxalPageControlPlus::SetAdaptiveColors(bool adaptive)
{
    m_adaptiveColors = adaptive;
    update();
}

void TOxalPageControlPlus::SetBackgroundColor(TColor color)
{
    m_backgroundColor = color;
    update();
}

void TOxalPageControlPlus::SetBackgroundKind(TBackgroundKind kind)
{
    m_backgroundKind = kind;
    update();
}

TOxalImageList *TOxalPageControlPlus::Images() const { return m_images; }

void TOxalPageControlPlus::SetImages(TOxalImageList *images)
{
    Oxal_AttachImageList(m_images, images, this, [this] { update(); });
    update();
}

void TOxalPageControlPlus::SetIndent(int indent)
{
    m_indent = indent;
    update();
}

void TOxalPageControlPlus::SetMargin(int margin)
{
    m_margin = margin;
    changeLayout();
}

void TOxalPageControlPlus::SetOptions(TPageOptions options)
{
    m_options = options;
    changeLayout();
}

void TOxalPageControlPlus::SetPartialTabs(bool partial)
{
    m_partialTabs = partial;
    update();
}

void TOxalPageControlPlus::SetShowTabs(bool show)
{
    m_showTabs = show;
    changeLayout();
}

void TOxalPageControlPlus::SetTabAlignment(TOxalAlignment alignment)
{
    m_tabAlignment = alignment;
    update();
}

void TOxalPageControlPlus::SetTabMargin(int margin)
{
    m_tabMargin = margin;
    update();
}

void TOxalPageControlPlus::SetTabHeight(int height)
{
    m_tabHeight = height;
    changeLayout();
}

void TOxalPageControlPlus::SetTabMaxWidth(int width)
{
    m_tabMaxWidth = width;
    update();
}

void TOxalPageControlPlus::SetTabPosition(TTabPosition position)
{
    m_tabPosition = position;
    changeLayout();
}

void TOxalPageControlPlus::SetTabStyle(TTabStyle style)
{
    m_tabStyle = style;
    update();
}

void TOxalPageControlPlus::SetTopIndent(int indent)
{
    m_topIndent = indent;
    changeLayout();
}

TOxalTabSheetPlus *TOxalPageControlPlus::GetTabByCaption(const QString &caption, bool ignoreCase) const
{
    const Qt::CaseSensitivity sensitivity = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (TOxalTabSheetPlus *page : m_pageList) {
        if (page->Caption().compare(caption, sensitivity) == 0)
            return page;
    }
    return nullptr;
}

void TOxalPageControlPlus::CustomDrawBackground(QPainter &canvas, const QRect &rect)
{
    if (OnCustomDrawBackground)
        OnCustomDrawBackground(this, canvas, rect);
}

void TOxalPageControlPlus::CustomTabsPopup(int x, int y)
{
    if (OnCustomTabsPopup)
        OnCustomTabsPopup(this, x, y);
}

void TOxalPageControlPlus::TabClick(int pageIndex)
{
    if (OnTabClick)
        OnTabClick(this, pageIndex);
}
