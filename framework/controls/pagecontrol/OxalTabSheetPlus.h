#pragma once

#include "OxalPageTypes.h"
#include "Oxal_Colors.h"

#include <QFont>
#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;
class TOxalCustomNotebook;

// One page of the page control, with the settings of its own tab.
class TOxalTabSheetPlus : public QWidget
{
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TOxalTabSheetPlus *sender)>;

    explicit TOxalTabSheetPlus(TOxalCustomNotebook *pageControl = nullptr);
    ~TOxalTabSheetPlus() override;

    TNotifyEvent OnHide;
    TNotifyEvent OnShow;
    // After the background, on the sheet's own painter.
    std::function<void(TOxalTabSheetPlus *sender, QPainter &canvas)> OnPaint;

    TOxalCustomNotebook *PageControl() const { return m_pageControl; }
    // Leaves the old notebook and joins the new one as its last page.
    void SetPageControl(TOxalCustomNotebook *pageControl);

    TColor ActiveTabColor() const { return m_activeTabColor; }
    void SetActiveTabColor(TColor color);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    // The page background: the notebook's colour until one is set.
    TColor Color() const;
    void SetColor(TColor color);
    TTabDisplayMode DisplayMode() const { return m_displayMode; }
    void SetDisplayMode(TTabDisplayMode mode);
    // The tab picture; with a TransparentColor that colour is see-through.
    QImage Glyph() const { return m_glyph; }
    // The glyph as the tab draws it.
    QImage ShownGlyph() const;
    void SetGlyph(const QImage &glyph);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);
    int Margin() const { return m_margin; }
    void SetMargin(int margin);
    int PageIndex() const;
    void SetPageIndex(int index);
    TNxPanelStyle PageStyle() const { return m_pageStyle; }
    void SetPageStyle(TNxPanelStyle style);
    bool PageVisible() const { return m_pageVisible; }
    void SetPageVisible(bool visible);
    bool ParentTabFont() const { return m_parentTabFont; }
    void SetParentTabFont(bool parentTabFont);
    TColor TabColor() const { return m_tabColor; }
    void SetTabColor(TColor color);
    QFont TabFont() const { return m_tabFont; }
    void SetTabFont(const QFont &font);
    bool TabVisible() const { return m_tabVisible; }
    void SetTabVisible(bool visible);
    int TabWidth() const { return m_tabWidth; }
    void SetTabWidth(int width);
    TColor TransparentColor() const { return m_transparentColor; }
    void SetTransparentColor(TColor color);
    QObject *Data() const { return m_data; }
    void SetData(QObject *data) { m_data = data; }

    // True while the notebook shows the sheet as part of an activation.
    bool Updating() const { return m_updating; }
    void SetUpdating(bool updating) { m_updating = updating; }
    // The notebook's font was set: a sheet that follows it takes it.
    void ParentFontChanged(const QFont &font);
    // The notebook takes it in or lets it go.
    void AttachTo(TOxalCustomNotebook *pageControl) { m_pageControl = pageControl; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void repaintControl();
    void repaintTab();

    TColor m_activeTabColor = clWindow;
    QString m_caption;
    QObject *m_data = nullptr;
    TTabDisplayMode m_displayMode = tdGlyph;
    QImage m_glyph;
    int m_imageIndex = -1;
    int m_margin = 0;
    TOxalCustomNotebook *m_pageControl = nullptr;
    TNxPanelStyle m_pageStyle = ptDefault;
    bool m_pageVisible = true;
    bool m_parentTabFont = true;
    TColor m_tabColor = clWindow;
    QFont m_tabFont;
    bool m_tabVisible = true;
    int m_tabWidth = 0;
    TColor m_transparentColor = clNone;
    bool m_updating = true;
    std::optional<TColor> m_color;
};
