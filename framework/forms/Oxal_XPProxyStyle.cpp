/*
 * Puts the flat-look painter in front of an ordinary base style: drawing and measuring calls that
 * the painter does not take fall through to QProxyStyle. Menu items are traced back to their
 * QAction, because the style option does not name it. Edits, combos, buttons and panels go to the
 * TControlSubClass that the painter holds for the widget, and tool bars go to the painter itself.
 * Drawing and measuring must accept the same items, or an item would be drawn by one side in a
 * size worked out by the other.
 */
#include "Oxal_XPProxyStyle.h"

#include "OxalStyle.h"
#include "OxalStyleSubClass.h"
#include "Oxal_ControlColors.h"
#include "Oxal_UCSet.h"
#include "Oxal_XPTables.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

namespace {

// A base of the application's own kind, owned by the proxy.
QStyle *xpProxyBaseStyle()
{
    // QProxyStyle takes ownership of its base, so the application's own style must not be handed
    // over; a new one is made by name. Fusion comes with Qt and steps in when the factory cannot
    // make that style.
    QStyle *base = QStyleFactory::create(QApplication::style()->name());
    return base ? base : QStyleFactory::create(QStringLiteral("Fusion"));
}

// Decides whether an option built for measuring can describe this action. A separator matches any
// separator, having no position to tell it by. Other items match by text, alone or followed by a
// tab and the shortcut: "Save\tCtrl+S" matches the action "Save".
bool xpProxyMatchesItem(const QAction *action, const QStyleOptionMenuItem *option)
{
    if (!action->isVisible())
        return false;
    if (action->isSeparator() || option->menuItemType == QStyleOptionMenuItem::Separator)
        return action->isSeparator() && option->menuItemType == QStyleOptionMenuItem::Separator;
    return option->text == action->text() || option->text.startsWith(action->text() + u'\t');
}

// QMenu and QMenuBar each have their own actionGeometry without a common base for it, so both
// types are tried. Any other widget gives a null rectangle.
QRect xpProxyActionGeometry(const QWidget *menu, QAction *action)
{
    if (const auto *popup = qobject_cast<const QMenu *>(menu))
        return popup->actionGeometry(action);
    if (const auto *bar = qobject_cast<const QMenuBar *>(menu))
        return bar->actionGeometry(action);
    return {};
}

// The tool bar of a tool button or separator, when the painter draws its buttons.
QToolBar *xpProxyBarOf(const QWidget *widget, const TOxalStyle *painter)
{
    auto *bar = widget ? qobject_cast<QToolBar *>(widget->parentWidget()) : nullptr;
    return bar && painter->DrawsToolBarButtons(bar) ? bar : nullptr;
}

} // namespace

// The methods use the painter without a null test, so it must be given and must outlive the style.
TOxalXPProxyStyle::TOxalXPProxyStyle(TOxalStyle *painter)
    : QProxyStyle(xpProxyBaseStyle())
    , m_painter(painter)
{
}

void TOxalXPProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const
{
    switch (element) {
    case PE_PanelLineEdit:
        // Background and border are painted together here, which is why PE_FrameLineEdit below
        // draws nothing for the same widget.
        if (TControlSubClass *edit = subClassOf(widget, xpkEditBorder)) {
            painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
            edit->PaintEditBorder(*painter, option->rect);
            return;
        }
        break;
    case PE_FrameLineEdit:
        if (subClassOf(widget, xpkEditBorder))
            return;
        break;
    case PE_FrameMenu:
        // Tied to the same condition as PM_MenuPanelWidth in pixelMetric, which reserves the room
        // for this border.
        if (drawsMenu(widget) && m_painter->XPSettings()->FlatMenu) {
            m_painter->DrawMenuWindowBorder(*painter, option->rect, option->direction == Qt::RightToLeft);
            return;
        }
        break;
    case PE_PanelMenu:
        if (drawsMenu(widget)) {
            // The colours are brought up to date for this device before FFColor is read from them.
            m_painter->RefreshColors(painter->device());
            painter->fillRect(option->rect, Oxal_ToQColor(m_painter->Colors().FFColor));
            return;
        }
        break;
    case PE_PanelToolBar:
    case PE_IndicatorToolBarHandle:
    case PE_IndicatorToolBarSeparator:
        if (drawToolBarPart(element, option, painter, widget))
            return;
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TOxalXPProxyStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    switch (element) {
    case CE_MenuItem:
    case CE_MenuBarItem:
        if (drawMenuItem(option, painter, widget, element == CE_MenuBarItem))
            return;
        break;
    case CE_MenuEmptyArea:
        if (drawsMenu(widget)) {
            // Goes through this class's own drawPrimitive, so the space beside the items gets the
            // same fill as the menu panel.
            drawPrimitive(PE_PanelMenu, option, painter, widget);
            return;
        }
        break;
    case CE_ShapedFrame:
        if (drawFrame(option, painter, widget))
            return;
        break;
    case CE_PushButton:
        if (TControlSubClass *button = subClassOf(widget, xpkButton)) {
            // With an option of another type the button falls to the base style, since PaintButton
            // needs the button's own option.
            if (const auto *buttonOption = qstyleoption_cast<const QStyleOptionButton *>(option)) {
                button->PaintButton(*painter, *buttonOption);
                return;
            }
        }
        break;
    case CE_ToolBar:
        if (drawToolBarPart(PE_PanelToolBar, option, painter, widget))
            return;
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void TOxalXPProxyStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                           QPainter *painter, const QWidget *widget) const
{
    if (control == CC_ComboBox) {
        TControlSubClass *combo = subClassOf(widget, xpkCombo);
        const auto *comboOption = qstyleoption_cast<const QStyleOptionComboBox *>(option);
        // Both casts must succeed; otherwise the base style draws the whole combo box.
        if (combo && comboOption) {
            combo->PaintCombo(*painter, *comboOption);
            return;
        }
    }
    if (control == CC_ToolButton) {
        QToolBar *bar = xpProxyBarOf(widget, m_painter);
        const auto *buttonOption = qstyleoption_cast<const QStyleOptionToolButton *>(option);
        // The painter takes a non-const button, while Qt hands styles a const widget.
        auto *button = qobject_cast<QToolButton *>(const_cast<QWidget *>(widget));
        if (bar && buttonOption && button) {
            m_painter->ToolBarDrawButton(bar, button, *buttonOption, *painter);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QSize TOxalXPProxyStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                          const QWidget *widget) const
{
    if (type == CT_MenuItem || type == CT_MenuBarItem) {
        const QSize measured = measureMenuItem(option, size, widget, type == CT_MenuBarItem);
        // An invalid size says that the painter does not draw this item, so the base style has to
        // measure it as well.
        if (measured.isValid())
            return measured;
    }
    // Widened before the base style adds its own margins, so these stay around the wider caption.
    // The widget cannot be null here, because xpProxyBarOf found its bar.
    if (type == CT_ToolButton && xpProxyBarOf(widget, m_painter))
        return QProxyStyle::sizeFromContents(type, option, widenForPainterFont(option, size, widget), widget);
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

// The painter writes a button's caption in its own font, which may be wider
// than the button's (the window's font against the system's menu font):
// measured in the button's font, neighbouring captions would overlap.
QSize TOxalXPProxyStyle::widenForPainterFont(const QStyleOption *option, QSize size, const QWidget *widget) const
{
    const auto *buttonOption = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (!buttonOption || buttonOption->toolButtonStyle == Qt::ToolButtonIconOnly || buttonOption->text.isEmpty())
        return size;
    // Mnemonic markers take no room on the button, so they must not count in either width.
    const QString caption = QString(buttonOption->text).remove(u'&');
    const int drawn = QFontMetrics(m_painter->DrawingFont()).horizontalAdvance(caption);
    const int measured = widget->fontMetrics().horizontalAdvance(caption);
    // A caption 60 wide in the button's font and 72 in the painter's adds 12; a narrower painter
    // font changes nothing.
    if (drawn > measured)
        size.setWidth(size.width() + drawn - measured);
    return size;
}

int TOxalXPProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_MenuPanelWidth:
        if (drawsMenu(widget) && m_painter->XPSettings()->FlatMenu)
            return 3;
        break;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        // Without margins the items run from one side of the menu's frame to the other.
        if (drawsMenu(widget))
            return 0;
        break;
    case PM_DefaultFrameWidth:
        // One pixel for the border that PaintEditBorder draws in place of the base style's frame.
        if (subClassOf(widget, xpkEditBorder))
            return 1;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

// Finds the action behind a style option. When drawing, the menu is laid out and the item's
// rectangle decides. When measuring, that layout is only being worked out, so the text decides,
// helped by the position of the last match.
QAction *TOxalXPProxyStyle::menuItemOf(const QStyleOptionMenuItem *option, const QWidget *menu,
                                       bool measuring) const
{
    const QList<QAction *> items = menu->actions();
    if (!measuring) {
        for (QAction *action : items)
            if (xpProxyActionGeometry(menu, action) == option->rect)
                return action;
        // No match sends the item to the base style through the callers' false.
        return nullptr;
    }
    const int count = int(items.size());
    // Qt measures items in order, so the search starts after the last match and wraps round. With
    // "Copy" at index 1 and 4, the one measured after item 3 is found at 4, not at 1. After index
    // 4 of 5 the start is 5, and 5 % 5 begins again at 0. An empty menu never reaches the
    // division.
    const int start = m_measured.value(menu, -1) + 1;
    for (int i = 0; i < count; ++i) {
        const int index = (start + i) % count;
        if (xpProxyMatchesItem(items.at(index), option)) {
            m_measured.insert(menu, index);
            return items.at(index);
        }
    }
    return nullptr;
}

// Gates every menu branch of this style, so an inactive painter leaves menus wholly to the base
// style. A null widget gives false.
bool TOxalXPProxyStyle::drawsMenu(const QWidget *widget) const
{
    return m_painter->Active() && (qobject_cast<const QMenu *>(widget) || qobject_cast<const QMenuBar *>(widget));
}

bool TOxalXPProxyStyle::drawMenuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget,
                                     bool barItem) const
{
    const auto *itemOption = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!itemOption || !drawsMenu(widget))
        return false;
    QAction *item = menuItemOf(itemOption, widget, false);
    // Items tagged 999 stay with the base style. measureMenuItem makes the same test, so size and
    // drawing come from the same side.
    if (!item || Oxal_XPTagOf(item) == 999)
        return false;
    m_painter->DrawItemHandler(item, *painter, option->rect, option->state & State_Selected, barItem);
    if (!barItem && itemOption->menuItemType == QStyleOptionMenuItem::SubMenu) {
        QStyleOption arrow = *option;
        // In an item that spans 0 to 199 the arrow takes pixels 185 to 196, within the 16 that
        // measureMenuItem adds for a sub-menu.
        arrow.rect = QRect(option->rect.right() - 14, option->rect.top(), 12, option->rect.height());
        // Calls the base style directly, since the arrow keeps its look and only its place is set
        // here.
        QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
    }
    return true;
}

// Starts from the size Qt worked out, lets the painter adjust it and then adds the room that
// drawing needs beyond that. An invalid size leaves the item to the base style.
QSize TOxalXPProxyStyle::measureMenuItem(const QStyleOption *option, const QSize &size, const QWidget *widget,
                                         bool barItem) const
{
    const auto *itemOption = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!itemOption || !drawsMenu(widget))
        return {};
    QAction *item = menuItemOf(itemOption, widget, true);
    if (!item || Oxal_XPTagOf(item) == 999)
        return {};
    int width = size.width();
    int height = size.height();
    m_painter->MeasureItem(item, width, height, barItem);
    // Room for the gutter of an item without a glyph, for the check mark
    // and for a sub-menu's arrow, which the platform's menus add to what an
    // item measures: without the check mark's room the longest caption of
    // a menu loses its last letters.
    if (!barItem && m_painter->GetItemImageSize(item, false).width() == 0)
        width += m_painter->XPSettings()->IconWidth;
    if (!barItem)
        width += QProxyStyle::pixelMetric(PM_IndicatorWidth, option, widget);
    if (itemOption->menuItemType == QStyleOptionMenuItem::SubMenu)
        width += 16;
    // A sub-menu item without a glyph that MeasureItem leaves at 100, with an IconWidth of 24 and
    // an indicator of 13, ends at 100 + 24 + 13 + 16 = 153.
    return {width, height};
}

bool TOxalXPProxyStyle::drawFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    // The border needs only the rectangle, so it is drawn whatever the option's type; a panel
    // below also needs the frame option.
    if (TControlSubClass *memo = subClassOf(widget, xpkEditBorder)) {
        memo->PaintEditBorder(*painter, option->rect);
        return true;
    }
    TControlSubClass *panel = subClassOf(widget, xpkPanel);
    const auto *frameOption = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (!panel || !frameOption)
        return false;
    panel->PaintPanel(*painter, *frameOption);
    return true;
}

bool TOxalXPProxyStyle::drawToolBarPart(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                        const QWidget *widget) const
{
    if (element == PE_IndicatorToolBarSeparator) {
        // A separator names its tool bar as the widget; it paints itself.
        QPaintDevice *device = painter->device();
        // The device is cast only once devType says it is a widget. With any other device the
        // divider stays null, no bar is found and the base style draws the separator.
        auto *divider = device && device->devType() == QInternal::Widget ? static_cast<QWidget *>(device) : nullptr;
        QToolBar *bar = xpProxyBarOf(divider, m_painter);
        if (!bar)
            return false;
        m_painter->ToolBarDrawDivider(bar, divider, *painter, option->rect);
        return true;
    }
    // For the handle and the band the widget is the tool bar itself, unlike for a button, whose
    // bar is its parent.
    auto *bar = qobject_cast<QToolBar *>(const_cast<QWidget *>(widget));
    if (!bar || !m_painter->DrawsToolBarBand(bar))
        return false;
    if (element == PE_IndicatorToolBarHandle)
        m_painter->ControlBarPaintGrip(bar, *painter, option->rect);
    else
        m_painter->ControlBarPaintBand(bar, *painter, option->rect);
    return true;
}

// Gives the widget's subclass only when its painter kind is the one asked for, so a button's
// subclass is never told to paint an edit border. Null, also for a null widget, leaves the part to
// the base style.
TControlSubClass *TOxalXPProxyStyle::subClassOf(const QWidget *widget, int painterKind) const
{
    TControlSubClass *subclass = widget ? m_painter->SubClassOf(widget) : nullptr;
    return subclass && Oxal_XPPainterOf(widget) == painterKind ? subclass : nullptr;
}
