/*
 * Keeps one page's settings and paints its background. A setter stores its value and then asks for
 * the smallest repaint that shows it: the sheet itself, its one tab, or the whole notebook.
 * Joining and leaving go through the notebook's AddPage and RemovePage, and the link back to the
 * notebook is set through AttachTo. With no notebook the setters still store, and the tab repaints
 * do nothing.
 */
#include "OxalTabSheetPlus.h"

#include "OxalCustomNotebook.h"
#include "Oxal_GraphicsProvider.h"

#include <QPainter>

TOxalTabSheetPlus::TOxalTabSheetPlus(TOxalCustomNotebook *pageControl)
{
    // Qt no longer clears the background, so paintEvent must fill the whole rectangle in each
    // style.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (pageControl)
        SetPageControl(pageControl);
}

TOxalTabSheetPlus::~TOxalTabSheetPlus()
{
    if (m_pageControl)
        m_pageControl->PageDestroyed(this);
}

void TOxalTabSheetPlus::SetPageControl(TOxalCustomNotebook *pageControl)
{
    if (pageControl == m_pageControl)
        return;
    if (m_pageControl)
        m_pageControl->RemovePage(this);
    // Cleared before joining, so AddPage meets a sheet that belongs nowhere; with a null argument
    // the sheet stays loose and is hidden.
    m_pageControl = nullptr;
    if (pageControl)
        pageControl->AddPage(this, true);
    else
        hide();
}

void TOxalTabSheetPlus::repaintControl()
{
    if (m_pageControl)
        m_pageControl->update();
}

void TOxalTabSheetPlus::repaintTab()
{
    if (m_pageControl)
        m_pageControl->RefreshPage(PageIndex());
}

void TOxalTabSheetPlus::SetActiveTabColor(TColor color)
{
    // The colour shows on the active tab alone, so an inactive sheet stores it without a repaint.
    m_activeTabColor = color;
    if (m_pageControl && m_pageControl->ActivePage() == this)
        repaintTab();
}

void TOxalTabSheetPlus::SetCaption(const QString &caption)
{
    m_caption = caption;
    if (m_pageControl)
        m_pageControl->CaptionChanged();
    repaintControl();
}

TColor TOxalTabSheetPlus::Color() const
{
    // An optional rather than a reserved value marks "not set", so black, which is 0, still counts
    // as a chosen colour.
    if (m_color)
        return *m_color;
    return m_pageControl ? m_pageControl->Color() : clBtnFace;
}

void TOxalTabSheetPlus::SetColor(TColor color)
{
    m_color = color;
    update();
}

void TOxalTabSheetPlus::SetDisplayMode(TTabDisplayMode mode)
{
    m_displayMode = mode;
    repaintControl();
}

QImage TOxalTabSheetPlus::ShownGlyph() const
{
    if (m_transparentColor == clNone || m_glyph.isNull())
        return m_glyph;
    QImage shown = m_glyph.convertToFormat(QImage::Format_ARGB32);
    // QColor::rgb() has full alpha, so each pixel is raised to full alpha before comparing: with
    // red as the colour, 0x80FF0000 becomes 0xFFFF0000, matches, and is set to 0. The stored glyph
    // stays untouched.
    const QRgb see = OxalToQColor(m_transparentColor).rgb();
    for (int y = 0; y < shown.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if ((line[x] | 0xFF000000u) == see)
                line[x] = 0;
        }
    }
    return shown;
}

void TOxalTabSheetPlus::SetGlyph(const QImage &glyph)
{
    m_glyph = glyph;
    repaintControl();
}

void TOxalTabSheetPlus::SetImageIndex(int index)
{
    m_imageIndex = index;
    repaintTab();
}

void TOxalTabSheetPlus::SetMargin(int margin)
{
    m_margin = margin;
    setContentsMargins(margin, margin, margin, margin);
    update();
}

int TOxalTabSheetPlus::PageIndex() const { return m_pageControl ? m_pageControl->GetPageIndex(this) : -1; }

void TOxalTabSheetPlus::SetPageIndex(int index)
{
    if (!m_pageControl)
        return;
    m_pageControl->MovePage(PageIndex(), index);
    repaintControl();
}

void TOxalTabSheetPlus::SetPageStyle(TNxPanelStyle style)
{
    m_pageStyle = style;
    update();
}

void TOxalTabSheetPlus::SetPageVisible(bool visible)
{
    m_pageVisible = visible;
    if (!m_pageControl) {
        hide();
        return;
    }
    // Visible is not enough: the sheet must also be the active page, or two pages would lie over
    // each other.
    setVisible(visible && m_pageControl->ActivePage() == this);
    repaintControl();
}

void TOxalTabSheetPlus::SetParentTabFont(bool parentTabFont)
{
    // Switching this off keeps the font last taken; switching it on takes the notebook's font at
    // once.
    m_parentTabFont = parentTabFont;
    if (parentTabFont && m_pageControl)
        m_tabFont = m_pageControl->font();
    repaintControl();
}

void TOxalTabSheetPlus::ParentFontChanged(const QFont &font)
{
    if (m_parentTabFont)
        m_tabFont = font;
}

void TOxalTabSheetPlus::SetTabColor(TColor color)
{
    m_tabColor = color;
    repaintTab();
}

void TOxalTabSheetPlus::SetTabFont(const QFont &font)
{
    m_tabFont = font;
    // A font of its own ends the following, or the next ParentFontChanged would overwrite it.
    m_parentTabFont = false;
    repaintControl();
}

void TOxalTabSheetPlus::SetTabVisible(bool visible)
{
    m_tabVisible = visible;
    repaintControl();
}

void TOxalTabSheetPlus::SetTabWidth(int width)
{
    m_tabWidth = width;
    repaintControl();
}

void TOxalTabSheetPlus::SetTransparentColor(TColor color)
{
    m_transparentColor = color;
    repaintControl();
}

// The two gradient looks run between the page colour and white, one downwards
// and the other upwards.
void TOxalTabSheetPlus::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    switch (m_pageStyle) {
    case ptDefault:
        painter.fillRect(rect(), OxalToQColor(Color()));
        break;
    case ptGradient:
        TOxalGraphicsProvider::DrawGradient(painter, rect(), Color(), clWhite);
        break;
    case ptInverseGradient:
        TOxalGraphicsProvider::DrawGradient(painter, rect(), clWhite, Color());
        break;
    }
    if (OnPaint)
        OnPaint(this, painter);
}
