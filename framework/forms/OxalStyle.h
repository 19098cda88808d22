#pragma once

#include "Oxal_Types.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QAction;
class QFont;
class QImage;
class QPaintDevice;
class QPainter;
class QSize;
class QStyle;
class QStyleOptionToolButton;
class QToolBar;
class QToolButton;
class QWidget;
class TControlSubClass;
class TOxalMenuItem;
class TOxalXPProxyStyle;
class TOxalXPSet;

// The colours the painters work with, derived from the settings before every
// painting (RefreshColors).
struct TOxalXPColors
{
    TColor FFColor = 0;
    TColor FFIconBackColor = 0;
    TColor FFSelectColor = 0;
    TColor FFSelectBorderColor = 0;
    TColor FFSelectFontColor = 0;
    TColor FCheckedAreaColor = 0;
    TColor FCheckedAreaSelectColor = 0;
    TColor FFCheckedColor = 0;
    TColor FFMenuBarColor = 0;
    TColor FFDisabledColor = 0;
    TColor FFSeparatorColor = 0;
    TColor FMenuBorderColor = 0;
    TColor FMenuShadowColor = 0;
};

// The flat-look painter a window places on itself: its menus, tool bars and a
// chosen set of controls drawn flat, with borders that light up under the
// mouse or with the focus. Each taken widget gets the painter's own proxy
// style; switching off gives every widget its former style back.
class TOxalStyle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
public:
    // owner: the window (or scroll area) whose widgets are walked.
    explicit TOxalStyle(QWidget *owner);
    ~TOxalStyle() override;

    bool Active() const { return FActive; }
    // Walks the owner when the value changes; repaints only when switching on.
    void SetActive(bool value);
    TOxalXPSet *XPSettings() const { return FXPSettings; }
    QWidget *Form() const { return FForm; }
    void SetForm(QWidget *container);
    // After the window is built: walks it with the present Active value.
    void Loaded();
    // A component inserted into or removed from the window.
    void Notification(QObject *component, bool inserted);

    // The working colours for the device about to be painted.
    void RefreshColors(const QPaintDevice *device);
    const TOxalXPColors &Colors() const { return FColors; }
    bool Is16Bit() const { return FIs16Bit; }
    // Bits per pixel taken in place of the painted device's; 0 reads the device.
    void SetColorDepth(int bits) { FColorDepth = bits; }

    void ApplyToComponents(QWidget *container, bool switchOn, bool repaint);
    // The state of a control the painter took; nullptr for any other.
    TControlSubClass *SubClassOf(const QWidget *control) const;
    // Whether the painter draws this tool bar's buttons, its band.
    bool DrawsToolBarButtons(const QToolBar *bar) const;
    bool DrawsToolBarBand(const QToolBar *bar) const;

    // Menus.
    void MeasureItem(QAction *item, int &width, int &height, bool barItem);
    // Draws the item only while the painter is active.
    void DrawItemHandler(QAction *item, QPainter &canvas, const QRect &rect, bool selected, bool barItem);
    void MenueDrawItem(QAction *item, QPainter &canvas, QRect rect, bool selected, bool barItem);
    QSize GetItemImageSize(QAction *item, bool barItem) const;
    // The font the next drawing writes captions in.
    QFont DrawingFont() const;
    void DrawTopSelection(QObject *object, QPainter &canvas, bool rightToLeft, TColor color, const QRect &rect);
    void DrawCheckMark(QAction *item, bool selected, const QRect &check, QPainter &canvas, bool hasGlyph,
                       bool enabled);
    void DrawItemText(QObject *object, const QString &text, int format, const QFont &font, TColor fontColor,
                      bool rightToLeft, bool barItem, bool enabled, bool selected, QRect rect, QPainter &canvas,
                      const QString &shortcut);
    TColor ContrastTextColor(TColor color) const;
    void DrawGlyph(QObject *object, QPainter &canvas, bool rightToLeft, bool barItem, bool checked, bool enabled,
                   bool pressed, bool selected, const QRect &rect, QImage bitmap);
    void FillGradient(QPainter &canvas, const QRect &rect, bool rightToLeft);
    // The flat frame and shadow of an open pop-up menu, over its whole rectangle.
    void DrawMenuWindowBorder(QPainter &canvas, const QRect &window, bool rightToLeft);

    // Tool bars.
    void ToolBarDrawButton(QToolBar *bar, QToolButton *button, const QStyleOptionToolButton &option,
                           QPainter &canvas);
    // The band painter: the bar's background and, on its handle, the grip.
    void ControlBarPaintBand(QToolBar *bar, QPainter &canvas, const QRect &rect);
    void ControlBarPaintGrip(QToolBar *bar, QPainter &canvas, const QRect &rect);
    // A separator of a tool bar whose buttons the painter draws.
    void ToolBarDrawDivider(QToolBar *bar, QWidget *divider, QPainter &canvas, const QRect &rect);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TOxalXPHook;

    void applyToComponent(QWidget *component, bool repaint);
    void hookMenu(QWidget *menu);
    void hookMenuTree(QWidget *menu);
    void hookMenuItem(QAction *item);
    void hookToolBar(QToolBar *bar, bool repaint);
    void subclassControl(QWidget *control, bool repaint);
    void takeWidget(QWidget *widget);
    void releaseWidget(QWidget *widget);
    void releaseAll();
    // The glyph's width, 0 without one.
    int drawToolButtonGlyph(QToolButton *button, const QStyleOptionToolButton &option, QPainter &canvas);
    void drawToolButtonCaption(QToolButton *button, const QStyleOptionToolButton &option, QPainter &canvas,
                               int glyphWidth);

    bool FActive = false;
    QPointer<QWidget> FForm;
    TOxalXPSet *FXPSettings;
    TOxalXPColors FColors;
    bool FIs16Bit = true;
    int FColorDepth = 0;
    TOxalXPProxyStyle *m_proxy;
    QHash<const QWidget *, TControlSubClass *> m_subclasses;
    QHash<const QWidget *, int> m_toolBars;
    QList<QPointer<QWidget>> m_menus;
    QHash<QWidget *, QPointer<QStyle>> m_taken;
    // Items whose own drawing the painter replaced, with what they had.
    QHash<TOxalMenuItem *, TOxalXPHook *> m_ownDrawnItems;
};
