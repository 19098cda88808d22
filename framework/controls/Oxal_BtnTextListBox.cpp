/*
 * Gives a text list three companion buttons that are its siblings, not its children: the
 * constructor creates them on the list's parent. Qt passes a widget's state on to its children but
 * not to its siblings, so the list's own event handlers repeat each change on the buttons. Moves
 * and resizes end in placeButtons, and a change of parent goes through followParent. The parent
 * may delete a button before the list goes, so the buttons are held in guarded pointers and tested
 * before use.
 */
#include "Oxal_BtnTextListBox.h"

#include "Oxal_BitBtn.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"

#include <QEvent>

namespace {

// Both arrays are indexed by a button's position in m_buttons, so their order must stay add,
// remove, remove all. A list named "Items" gets "Items_Add", "Items_Rem" and "Items_RemAll".
const char *const btnListSuffixes[] = {"_Add", "_Rem", "_RemAll"};
const char *const btnListCaptions[] = {"+", "-", "="};

} // namespace

TOxalBtnTextListBox::TOxalBtnTextListBox(QWidget *parent) : TOxalTextListBox(parent)
{
    m_buttons = {newButton(clNavy, QStringLiteral("Προσθήκη Αντικειμένου"), &m_onAddClick),
                 newButton(clRed, QStringLiteral("Αφαίρεση Επιλεγμένου Αντικειμένου"), &m_onRemClick),
                 newButton(clRed, QStringLiteral("Αφαίρεση Όλων"), &m_onRemAllClick)};
    nameButtons();
    connect(this, &QObject::objectNameChanged, this, [this] { nameButtons(); });
    placeButtons();
}

// The buttons live on the parent, which would otherwise keep them after the list.
TOxalBtnTextListBox::~TOxalBtnTextListBox()
{
    qDeleteAll(buttons());
}

// Takes the address of a handler member rather than its value. The click reads it anew, so a
// handler set or replaced after construction works without another connect, and an empty one is
// skipped.
TOxalBitBtn *TOxalBtnTextListBox::newButton(TColor color, const QString &hint, TOxalNotifyEvent *handler)
{
    auto *button = new TOxalBitBtn(parentWidget());
    QFont font(QStringLiteral("Arial Narrow"));
    font.setPointSize(20);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Oxal_ToQColor(color));
    button->setPalette(palette);
    button->setToolTip(hint);
    connect(button, &QPushButton::clicked, this, [button, handler] {
        if (*handler)
            (*handler)(button);
    });
    return button;
}

// Collects the buttons that still exist into a plain list, which also lets the destructor delete
// them while the guarded pointers clear themselves.
QList<TOxalBitBtn *> TOxalBtnTextListBox::buttons() const
{
    QList<TOxalBitBtn *> present;
    for (const QPointer<TOxalBitBtn> &button : m_buttons)
        if (button)
            present.append(button);
    return present;
}

void TOxalBtnTextListBox::nameButtons()
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (TOxalBitBtn *button = m_buttons[i]) {
            button->setObjectName(objectName() + QLatin1String(btnListSuffixes[i]));
            button->setText(QLatin1String(btnListCaptions[i]));
        }
    }
}

void TOxalBtnTextListBox::SetIntValue(int value)
{
    TOxalTextListBox::SetIntValue(value);
    // A click handler gets the button as sender, so the value is kept there too.
    for (TOxalBitBtn *button : buttons())
        button->IntValue = value;
}

void TOxalBtnTextListBox::setVisible(bool visible)
{
    TOxalTextListBox::setVisible(visible);
    // Without a parent a button would open as a window of its own, so it stays hidden then.
    for (TOxalBitBtn *button : buttons())
        button->setVisible(visible && parentWidget());
}

void TOxalBtnTextListBox::moveEvent(QMoveEvent *event)
{
    TOxalTextListBox::moveEvent(event);
    placeButtons();
}

void TOxalBtnTextListBox::resizeEvent(QResizeEvent *event)
{
    TOxalTextListBox::resizeEvent(event);
    placeButtons();
}

void TOxalBtnTextListBox::changeEvent(QEvent *event)
{
    TOxalTextListBox::changeEvent(event);
    for (TOxalBitBtn *button : buttons()) {
        if (event->type() == QEvent::EnabledChange)
            button->setEnabled(isEnabled());
        else if (event->type() == QEvent::LayoutDirectionChange)
            button->setLayoutDirection(layoutDirection());
    }
}

bool TOxalBtnTextListBox::event(QEvent *event)
{
    // ParentChange arrives after the move, so parentWidget() already gives the new parent.
    const bool handled = TOxalTextListBox::event(event);
    if (event->type() == QEvent::ParentChange)
        followParent();
    return handled;
}

void TOxalBtnTextListBox::followParent()
{
    for (TOxalBitBtn *button : buttons()) {
        button->setParent(parentWidget());
        // setParent hides a widget, so the button's visibility has to be set again.
        button->setVisible(!isHidden() && parentWidget());
    }
    placeButtons();
}

// Add and remove take half and a third of the list's height from its top;
// remove-all, at least 23 high, ends level with the list's bottom.
void TOxalBtnTextListBox::placeButtons()
{
    // The column overlaps the list by one pixel: with the list at x 100 the buttons start at 79
    // and cover 79 to 100.
    const int left = x() - ButtonSize + 1;
    const int h = height();
    const int addHeight = h * 50 / 100;
    const int remAllHeight = qMax(h * 15 / 100 + 1, ButtonSize) + 1;
    // For a list 200 high, add covers rows 0 to 99, remove starts at 99 with height 71, and
    // remove-all starts at 168 with height 32.
    const QRect places[] = {{left, y(), ButtonSize, addHeight},
                            {left, y() + addHeight - 1, ButtonSize, h * 35 / 100 + 1},
                            {left, y() + h - remAllHeight, ButtonSize, remAllHeight}};
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i])
            m_buttons[i]->setGeometry(places[i]);
}
