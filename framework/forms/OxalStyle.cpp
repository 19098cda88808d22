/*
 * A window's menus, tool bars and selected controls are redrawn by giving each of them one shared
 * proxy style. ApplyToComponents walks the widget tree and applyToComponent sends each widget to
 * the hook for its kind. The hooks record what they took: former styles in m_taken, tool bar
 * parts, menus, control states and replaced draw handlers in their own containers. The event
 * filter catches menu items and tool bar children that appear later. releaseAll works from these
 * records alone, so anything changed without a record could not be given back.
 */
#include "OxalStyle.h"

#include "OxalStyleSubClass.h"
#include "Oxal_ColorRoutines.h"
#include "Oxal_Colors.h"
#include "Oxal_Menus.h"
#include "Oxal_UCSet.h"
#include "Oxal_XPProxyStyle.h"
#include "Oxal_XPTables.h"

#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPaintDevice>
#include <QToolBar>
#include <QToolButton>

namespace {

// Bits that are combined in m_toolBars: 3 means both the buttons and the band are drawn.
enum TOxalXPBarPart { xpBarButtons = 1, xpBarBand = 2 };

// Tool-bar children the painter draws: the buttons and the separators.
bool xpIsToolBarPart(const QToolBar *bar, const QObject *child)
{
    if (qobject_cast<const QToolButton *>(child))
        return true;
    // A separator's widget has no public class to test for, so it is recognised through the action
    // it stands for.
    for (QAction *action : bar->actions())
        if (action->isSeparator() && bar->widgetForAction(action) == child)
            return true;
    return false;
}

} // namespace

// What an item drawn by its own handler had before the painter took it.
struct TOxalStyle::TOxalXPHook
{
    QSize size;
    TOxalMenuItem::TDrawHandler draw;
};

TOxalStyle::TOxalStyle(QWidget *owner)
    : QObject(owner)
    , FForm(owner)
    , FXPSettings(new TOxalXPSet(this))
    , m_proxy(new TOxalXPProxyStyle(this))
{
    // A widget does not take ownership of a style set on it, so the proxy is parented here and
    // goes with the painter.
    m_proxy->setParent(this);
}

TOxalStyle::~TOxalStyle()
{
    // Must run before the proxy style is destroyed as a child, since taken widgets still use it.
    releaseAll();
}

void TOxalStyle::SetActive(bool value)
{
    if (value == FActive)
        return;
    FActive = value;
    ApplyToComponents(FForm, value, value);
}

void TOxalStyle::SetForm(QWidget *container)
{
    if (container == FForm)
        return;
    // The records name the widgets, so those of the former container are given back without
    // walking it.
    releaseAll();
    FForm = container;
    if (FActive)
        ApplyToComponents(FForm, true, true);
}

void TOxalStyle::Loaded()
{
    ApplyToComponents(FForm, FActive, true);
    if (FForm)
        for (QMenuBar *bar : FForm->findChildren<QMenuBar *>())
            bar->update();
}

void TOxalStyle::Notification(QObject *component, bool inserted)
{
    const bool hookable = qobject_cast<QAction *>(component) || qobject_cast<QToolButton *>(component) ||
                          qobject_cast<QToolBar *>(component);
    if (FActive && FXPSettings->AutoDetect && inserted && hookable)
        SetActive(true);
}

void TOxalStyle::RefreshColors(const QPaintDevice *device)
{
    const TOxalXPSet &set = *FXPSettings;
    // A depth set by SetColorDepth wins, then the device's own; without a device 32 is assumed.
    const int depth = FColorDepth > 0 ? FColorDepth : (device ? device->depth() : 32);
    // True from 16 bits upwards, so 24 and 32 count as well.
    FIs16Bit = depth > 15;
    TOxalXPColors &c = FColors;
    c.FFColor = set.Color;
    c.FFIconBackColor = set.IconBackColor;
    if (FIs16Bit) {
        c.FFSelectColor = Oxal_LightenColor(set.SelectColor, 68);
        c.FCheckedAreaColor = Oxal_LightenColor(set.SelectColor, 80);
        c.FCheckedAreaSelectColor = Oxal_LightenColor(set.SelectColor, 50);
        c.FMenuBorderColor = Oxal_DarkenColor(clBtnFace, 90);
        c.FMenuShadowColor = Oxal_DarkenColor(clBtnFace, 76);
    } else {
        c.FFSelectColor = set.SelectColor;
        c.FCheckedAreaColor = clWhite;
        c.FCheckedAreaSelectColor = clSilver;
        c.FMenuBorderColor = c.FMenuShadowColor = clBtnShadow;
    }
    c.FFSelectBorderColor = set.SelectBorderColor;
    c.FFSelectFontColor = set.SelectFontColor;
    c.FFMenuBarColor = set.MenuBarColor;
    c.FFDisabledColor = set.DisabledColor;
    c.FFCheckedColor = set.CheckedColor;
    c.FFSeparatorColor = set.SeparatorColor;
    // With the system's colours the values below replace those set above, except the menu border
    // and shadow, which stay as computed.
    if (!set.UseSystemColors)
        return;
    FXPSettings->ReloadMenuFont();
    c.FFSelectFontColor = set.FontColor();
    c.FFSelectBorderColor = clHighlight;
    c.FFMenuBarColor = clBtnFace;
    c.FFCheckedColor = clHighlight;
    if (FIs16Bit) {
        c.FFColor = Oxal_LightenColor(clBtnFace, 86);
        c.FFIconBackColor = Oxal_LightenColor(clBtnFace, 16);
        c.FFSelectColor = Oxal_LightenColor(clHighlight, 68);
        c.FFDisabledColor = Oxal_LightenColor(clBtnShadow, 10);
        c.FFSeparatorColor = Oxal_LightenColor(clBtnShadow, 25);
        c.FCheckedAreaColor = Oxal_LightenColor(clHighlight, 80);
        c.FCheckedAreaSelectColor = Oxal_LightenColor(clHighlight, 50);
    } else {
        c.FFColor = clWhite;
        c.FFIconBackColor = clBtnFace;
        c.FFSelectColor = clWhite;
        c.FFDisabledColor = clBtnShadow;
        c.FFSeparatorColor = clBtnShadow;
        c.FCheckedAreaColor = c.FCheckedAreaSelectColor = clWhite;
    }
}

void TOxalStyle::ApplyToComponents(QWidget *container, bool switchOn, bool repaint)
{
    // Switching off ignores the container and releases everything the painter holds.
    if (!switchOn) {
        releaseAll();
        return;
    }
    if (!container)
        return;
    // Only direct children are listed; deeper levels are reached through applyToComponent, which
    // can stop the descent at a component. The container itself is not taken.
    for (QWidget *component : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        applyToComponent(component, repaint);
}

TControlSubClass *TOxalStyle::SubClassOf(const QWidget *control) const
{
    return m_subclasses.value(control);
}

bool TOxalStyle::DrawsToolBarButtons(const QToolBar *bar) const
{
    // A bar that was not hooked yields 0 here, and so false.
    return m_toolBars.value(bar) & xpBarButtons;
}

bool TOxalStyle::DrawsToolBarBand(const QToolBar *bar) const
{
    return m_toolBars.value(bar) & xpBarBand;
}

void TOxalStyle::applyToComponent(QWidget *component, bool repaint)
{
    const TOxalXPSet &set = *FXPSettings;
    // A tag of 999 keeps a menu out. Menus return early below, because their submenus are followed
    // through actions and not through child widgets.
    const bool notKept = Oxal_XPTagOf(component) != 999;
    if (qobject_cast<QMenuBar *>(component)) {
        if (notKept && Oxal_InXPSet(set.XPControls, xcMainMenu))
            hookMenuTree(component);
        return;
    }
    if (qobject_cast<QMenu *>(component)) {
        if (notKept && Oxal_InXPSet(set.XPControls, xcPopupMenu))
            hookMenuTree(component);
        return;
    }
    if (auto *bar = qobject_cast<QToolBar *>(component))
        hookToolBar(bar, repaint);
    else if (Oxal_XPControlTaken(component, set.XPControls) && Oxal_XPContainerTaken(component, set.XPContainers))
        subclassControl(component, repaint);
    // The descent does not depend on whether the component itself was taken, so children of an
    // untouched container can still be.
    if (Oxal_XPDescends(component))
        ApplyToComponents(component, true, repaint);
}

void TOxalStyle::hookMenu(QWidget *menu)
{
    if (m_menus.contains(menu))
        return;
    m_menus.append(menu);
    takeWidget(menu);
    menu->installEventFilter(this);
}

// The whole tree is taken, so that items added later are drawn alike.
void TOxalStyle::hookMenuTree(QWidget *menu)
{
    // Returns at once for a known menu, but the loop still runs, which is how a later showing
    // picks up items added since.
    hookMenu(menu);
    for (QAction *item : menu->actions()) {
        hookMenuItem(item);
        QMenu *subMenu = item->menu();
        // Skipping known submenus ends the recursion; each of them is walked again when it is
        // shown.
        if (subMenu && !m_menus.contains(subMenu))
            hookMenuTree(subMenu);
    }
}

void TOxalStyle::hookMenuItem(QAction *item)
{
    auto *own = qobject_cast<TOxalMenuItem *>(item);
    // An item already hooked is refused, otherwise the painter's own handler would be saved as the
    // one to restore.
    if (!own || !own->HasDrawHandler() || !FXPSettings->OverrideOwnerDraw ||
        Oxal_XPTagOf(own) == 999 || m_ownDrawnItems.contains(own))
        return;
    // Saved before SetDrawHandler replaces both values; releaseAll puts them back from here.
    m_ownDrawnItems.insert(own, new TOxalXPHook{own->DrawSize(), own->DrawHandler()});
    int width = own->DrawSize().width();
    int height = own->DrawSize().height();
    // The item's former size goes in as the starting value and MeasureItem may change it through
    // the references.
    MeasureItem(own, width, height, false);
    own->SetDrawHandler({width, height}, [this, own](QPainter &canvas, const QRect &rect, bool selected) {
        DrawItemHandler(own, canvas, rect, selected, false);
    });
    own->ReinsertInMenus();
    connect(own, &QObject::destroyed, this, [this, own] { delete m_ownDrawnItems.take(own); });
}

void TOxalStyle::hookToolBar(QToolBar *bar, bool repaint)
{
    const TOxalXPSet &set = *FXPSettings;
    int parts = 0;
    // A bar without actions gets no button part. If that leaves no part at all, nothing is
    // recorded and a later walk can still take it.
    if (Oxal_InXPSet(set.XPControls, xcToolbar) && !bar->actions().isEmpty())
        parts |= xpBarButtons;
    if (Oxal_InXPSet(set.XPControls, xcControlbar))
        parts |= xpBarBand;
    // The parts are fixed when the bar is first hooked; changed settings reach it only after a
    // release.
    if (parts == 0 || m_toolBars.contains(bar))
        return;
    m_toolBars.insert(bar, parts);
    takeWidget(bar);
    // The filter lets buttons and separators added later be taken in eventFilter.
    bar->installEventFilter(this);
    if (parts & xpBarButtons)
        for (QObject *child : bar->children())
            if (xpIsToolBarPart(bar, child))
                takeWidget(static_cast<QWidget *>(child));
    if (repaint)
        bar->update();
}

void TOxalStyle::subclassControl(QWidget *control, bool repaint)
{
    const QWidget *parent = Oxal_XPParentOf(control);
    // A tag of 999 on the parent keeps its direct children out as well.
    if (m_subclasses.contains(control) || Oxal_XPTagOf(control) == 999 ||
        (parent && Oxal_XPTagOf(parent) == 999))
        return;
    m_subclasses.insert(control, new TControlSubClass(control, this));
    takeWidget(control);
    if (repaint)
        control->update();
}

QFont TOxalStyle::DrawingFont() const
{
    QFont font = FXPSettings->Font();
    // With the system's colours every drawing takes the system's menu font first.
    if (FXPSettings->UseSystemColors) {
        // The call needs a colour to fill, but only the font is used.
        TColor colour = clMenuText;
        Oxal_GetMenuFont(font, colour);
    }
    return font;
}

void TOxalStyle::takeWidget(QWidget *widget)
{
    // A second take would record the proxy itself as the former style.
    if (m_taken.contains(widget))
        return;
    // Only a style set on the widget itself is remembered. For an inherited one nullptr is kept,
    // and setting that later returns the widget to inheriting.
    m_taken.insert(widget, widget->testAttribute(Qt::WA_SetStyle) ? widget->style() : nullptr);
    widget->setStyle(m_proxy);
    // The widget is already being destroyed here, so its pointer serves only as a key. m_menus
    // needs no cleaning, as its guarded pointers become null.
    connect(widget, &QObject::destroyed, this, [this, widget] {
        m_taken.remove(widget);
        delete m_subclasses.take(widget);
        m_toolBars.remove(widget);
    });
}

void TOxalStyle::releaseWidget(QWidget *widget)
{
    // The guarded pointer turns null if the former style has been deleted meanwhile; the widget
    // then falls back to the inherited style.
    const QPointer<QStyle> former = m_taken.take(widget);
    // Without this, taking the widget again would leave two connections.
    disconnect(widget, &QObject::destroyed, this, nullptr);
    widget->removeEventFilter(this);
    widget->setStyle(former);
}

// Every widget gets its former style back, every item its own drawing.
void TOxalStyle::releaseAll()
{
    qDeleteAll(m_subclasses);
    m_subclasses.clear();
    // keys() makes a copy, which is needed because releaseWidget removes entries from m_taken
    // during the loop.
    for (QWidget *widget : m_taken.keys())
        releaseWidget(widget);
    m_toolBars.clear();
    m_menus.clear();
    for (auto it = m_ownDrawnItems.cbegin(); it != m_ownDrawnItems.cend(); ++it) {
        disconnect(it.key(), &QObject::destroyed, this, nullptr);
        it.key()->SetDrawHandler(it.value()->size, it.value()->draw);
        it.key()->ReinsertInMenus();
        delete it.value();
    }
    m_ownDrawnItems.clear();
}

bool TOxalStyle::eventFilter(QObject *watched, QEvent *event)
{
    // The filter only watches: it returns false on each path, so the widgets still receive their
    // events.
    if (!FActive)
        return false;
    if (event->type() == QEvent::Show && qobject_cast<QMenu *>(watched))
        hookMenuTree(static_cast<QWidget *>(watched));
    // ChildPolished comes once the child is fully constructed, so the casts can tell a tool
    // button; at ChildAdded it may still be a bare QObject.
    if (event->type() == QEvent::ChildPolished) {
        auto *bar = qobject_cast<QToolBar *>(watched);
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (bar && DrawsToolBarButtons(bar) && xpIsToolBarPart(bar, child))
            takeWidget(static_cast<QWidget *>(child));
    }
    return false;
}
