/*
 * Holds the state of one caption-bar button and turns property writes into notices to the bar that
 * hosts it. The bar is looked up through the owning collection on each call, so a button without a
 * collection or bar just stores its values. Look changes end in redraw(), group properties go
 * through the collection's RefreshButton, and rolling or staying on top is only forwarded to the
 * bar.
 */
#include "Oxal_CaptionButton.h"

#include "Oxal_CaptionBarButtons.h"
#include "Oxal_CaptionButtons.h"

#include <QLabel>
#include <QMenu>

TmxCaptionButton::TmxCaptionButton(TmxCaptionButtons *collection)
    : m_collection(collection)
{
}

// Defined here because unique_ptr needs the complete QLabel type to delete the hint window, and
// the header only forward-declares it.
TmxCaptionButton::~TmxCaptionButton() = default;

int TmxCaptionButton::Index() const
{
    return m_collection ? m_collection->IndexOf(this) : -1;
}

TOxalCaptionBarButtons *TmxCaptionButton::bar() const
{
    return m_collection ? m_collection->CaptionBarButtons() : nullptr;
}

void TmxCaptionButton::redraw() const
{
    if (TOxalCaptionBarButtons *host = bar())
        host->Refresh();
}

void TmxCaptionButton::SetName(const QString &value)
{
    if (value.compare(m_name, Qt::CaseInsensitive) == 0)
        return;
    if (m_collection && m_collection->NameTaken(value, this))
        throw EmxCaptionButtonError("Duplicated button name");
    m_name = value;
}

void TmxCaptionButton::SetCaption(const QString &value)
{
    m_caption = value;
    redraw();
}

void TmxCaptionButton::SetFont(const QFont &value)
{
    m_font = value;
    redraw();
}

void TmxCaptionButton::SetBitmap(const QPixmap &value)
{
    m_bitmap = value;
    redraw();
}

// Returns true only when the value differed, which lets the setters skip repainting on equal
// writes.
template<typename T>
static bool captionButtonStore(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

void TmxCaptionButton::SetWidth(int value)
{
    if (captionButtonStore(m_width, value))
        redraw();
}

void TmxCaptionButton::SetSeparator(int value)
{
    if (captionButtonStore(m_separator, value))
        redraw();
}

void TmxCaptionButton::SetEnabled(bool value)
{
    if (captionButtonStore(m_enabled, value))
        redraw();
}

void TmxCaptionButton::SetButtonGlyph(TmxButtonGlyph value)
{
    if (captionButtonStore(m_buttonGlyph, value))
        redraw();
}

void TmxCaptionButton::SetVisible(bool value)
{
    if (captionButtonStore(m_visible, value))
        redraw();
}

QMenu *TmxCaptionButton::PopupMenu() const
{
    return m_popupMenu;
}

QMenu *TmxCaptionButton::DropDownMenu() const
{
    return m_dropDownMenu;
}

// The button doesn't own the menu; the QPointer reads as null once the menu is destroyed.
void TmxCaptionButton::SetPopupMenu(QMenu *menu)
{
    m_popupMenu = menu;
}

void TmxCaptionButton::SetDropDownMenu(QMenu *menu)
{
    m_dropDownMenu = menu;
}

void TmxCaptionButton::SetSpeed(int value)
{
    m_speed = qBound(1, value, 50);
}

void TmxCaptionButton::SetButtonType(TmxButtonTypes value)
{
    if (!captionButtonStore(m_buttonType, value))
        return;
    redraw();
    // The new type is already stored when the bar is called, and a roller or stay-on-top button
    // starts from the off state.
    if (value == TmxCaptionButton::btRoller)
        SetRolledUp(false);
    else if (value == TmxCaptionButton::btStayOnTop)
        SetStayOnTop(false);
}

void TmxCaptionButton::SetAllowAllUp(bool value)
{
    if (TOxalCaptionBarButtons *host = bar())
        host->SetNeedRefresh(true);
    if (m_groupIndex == 0 || !captionButtonStore(m_allowAllUp, value))
        return;
    if (m_collection)
        m_collection->RefreshButton(this, bpUp);
}

void TmxCaptionButton::SetGroupIndex(int value)
{
    const bool changed = value != m_groupIndex;
    // RefreshButton reads GroupIndex() from the button, so the new index must be stored before it
    // is called. Group 0 also drops the down and all-up flags, which have meaning only within a
    // group.
    m_groupIndex = value;
    if (value == 0) {
        m_allowAllUp = false;
        m_down = false;
    }
    if (changed && m_collection)
        m_collection->RefreshButton(this, bpGroup);
}

void TmxCaptionButton::SetDown(bool value)
{
    // Group 0 forces false. A button that is down in group 2 with m_allowAllUp false works out to
    // true on SetDown(false), so nothing is stored and it stays down.
    const bool down = m_groupIndex != 0 && (!m_allowAllUp || value);
    if (!captionButtonStore(m_down, down))
        return;
    if (m_collection)
        m_collection->RefreshButton(this, bpDown);
    redraw();
}

void TmxCaptionButton::SetRolledUp(bool value)
{
    if (TOxalCaptionBarButtons *host = bar())
        host->RollButton(*this, value);
}

void TmxCaptionButton::SetStayOnTop(bool value)
{
    if (TOxalCaptionBarButtons *host = bar())
        host->StayButtonOnTop(*this, value);
}

QLabel *TmxCaptionButton::HintWindow() const
{
    if (!m_hintWindow) {
        m_hintWindow = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        m_hintWindow->setAutoFillBackground(true);
        QPalette look = m_hintWindow->palette();
        // The label fills itself from the Window role and writes with WindowText, so the tooltip
        // colours are copied into those two roles.
        look.setColor(QPalette::Window, look.color(QPalette::ToolTipBase));
        look.setColor(QPalette::WindowText, look.color(QPalette::ToolTipText));
        m_hintWindow->setPalette(look);
    }
    return m_hintWindow.get();
}

// Writes the fields directly, so no group notice, rolling or name check runs, and the bar is
// refreshed once at the end. The collection, button rectangle, mouse states and hint label remain
// the destination's own.
void TmxCaptionButton::AssignTo(TmxCaptionButton &destination) const
{
    destination.m_tag = m_tag;
    destination.m_caption = m_caption;
    destination.m_allowAllUp = m_allowAllUp;
    destination.m_animate = m_animate;
    destination.m_buttonGlyph = m_buttonGlyph;
    destination.m_buttonType = m_buttonType;
    destination.m_dropDownMenu = m_dropDownMenu;
    destination.m_down = m_down;
    destination.m_enabled = m_enabled;
    destination.m_font = m_font;
    destination.m_groupIndex = m_groupIndex;
    destination.m_hint = m_hint;
    destination.m_name = m_name;
    destination.m_popupMenu = m_popupMenu;
    destination.m_rolledUp = m_rolledUp;
    destination.m_separator = m_separator;
    destination.m_stayOnTop = m_stayOnTop;
    destination.m_speed = m_speed;
    destination.m_visible = m_visible;
    destination.m_width = m_width;
    destination.m_onClick = m_onClick;
    destination.m_bitmap = m_bitmap;
    destination.m_onDrawButton = m_onDrawButton;
    destination.redraw();
}
