/*
 * Keeps the state of each button apart from its widget, so that everything can be set before any
 * widget exists. A setter stores its value and passes it on through applyButton, which does
 * nothing until build has made the buttons; build then applies the states gathered so far. Clicks
 * and outside callers meet in trigger, which asks the stored state and emits buttonClicked. The
 * bar itself moves or edits no record: that is left to whoever receives the signal.
 */
#include "Oxal_GridNavigator.h"

#include "Oxal_GridTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// Hint texts and the characters a button shows when it has no picture.
struct ButtonLook
{
    TOxalGridText hint;
    const char *glyph;
};

// Indexed by the Button value, so the rows must keep the order of that enum. CustomActions, the
// last button, has no row: code that reads the table stops before it.
const std::array<ButtonLook, TOxalGridNavigator::ButtonCount - 1> buttonLooks = {{
    {TOxalGridText::NavigatorFirst, "|<"},
    {TOxalGridText::NavigatorPrior, "<"},
    {TOxalGridText::NavigatorPriorPage, "<<"},
    {TOxalGridText::NavigatorNext, ">"},
    {TOxalGridText::NavigatorNextPage, ">>"},
    {TOxalGridText::NavigatorLast, ">|"},
    {TOxalGridText::NavigatorInsert, "+"},
    {TOxalGridText::NavigatorAppend, "++"},
    {TOxalGridText::NavigatorDelete, "-"},
    {TOxalGridText::NavigatorEdit, "^"},
    {TOxalGridText::NavigatorPost, "v"},
    {TOxalGridText::NavigatorCancel, "x"},
    {TOxalGridText::NavigatorRefresh, "@"},
    {TOxalGridText::NavigatorSaveBookmark, "[]"},
    {TOxalGridText::NavigatorGotoBookmark, "[>"},
    {TOxalGridText::NavigatorFilter, "Y"},
}};

} // namespace

TOxalGridNavigator::TOxalGridNavigator(QWidget *parent) : QWidget(parent)
{
    // Hints are filled in here and not in build, so that buttonHint answers before the bar is
    // shown and a hint set early is not overwritten later.
    for (int i = 0; i < CustomActions; ++i)
        m_states[std::size_t(i)].hint = Oxal_GridText(buttonLooks[std::size_t(i)].hint);
}

// Most views never show their navigator: its buttons are made when it is
// first shown or asked for.
void TOxalGridNavigator::build()
{
    // The label is made last in build, so a non-null m_info means that all the buttons exist too.
    if (m_info)
        return;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < ButtonCount; ++i) {
        auto *button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setText(i < CustomActions ? QString::fromLatin1(buttonLooks[std::size_t(i)].glyph) : QStringLiteral("..."));
        // The index is captured by value, since the loop variable is gone by the time of a click.
        connect(button, &QToolButton::clicked, this, [this, i] { trigger(i); });
        layout->addWidget(button);
        m_buttons[std::size_t(i)] = button;
        // Must follow the store into m_buttons, because applyButton looks the widget up there.
        applyButton(i);
    }
    m_info = new QLabel(infoText(), this);
    m_info->setVisible(m_infoPanelVisible);
    layout->addWidget(m_info);
    layout->addStretch();
}

// QWidget::show() arrives here too, so the buttons and the layout exist before the base class
// shows the bar. Hiding builds nothing.
void TOxalGridNavigator::setVisible(bool visible)
{
    if (visible)
        build();
    QWidget::setVisible(visible);
}

// Takes the index unchecked: callers test it with valid() or loop below ButtonCount.
void TOxalGridNavigator::applyButton(int button)
{
    const ButtonState &state = m_states[std::size_t(button)];
    QToolButton *widget = m_buttons[std::size_t(button)];
    if (!widget)
        return;
    widget->setVisible(state.visible);
    widget->setEnabled(state.enabled);
    widget->setToolTip(m_hintsVisible ? state.hint : QString());
    // An index outside the list gives an empty icon, and the button falls back to its text. With
    // three images, 0 to 2 show a picture, while -1 and 3 show the glyph.
    widget->setIcon(state.imageIndex >= 0 && state.imageIndex < m_images.size() ? m_images[state.imageIndex] : QIcon());
}

void TOxalGridNavigator::setButtonVisible(int button, bool visible)
{
    if (!valid(button))
        return;
    m_states[std::size_t(button)].visible = visible;
    applyButton(button);
}

bool TOxalGridNavigator::isButtonVisible(int button) const
{
    return valid(button) && m_states[std::size_t(button)].visible;
}

void TOxalGridNavigator::setButtonEnabled(int button, bool enabled)
{
    if (!valid(button))
        return;
    m_states[std::size_t(button)].enabled = enabled;
    applyButton(button);
}

bool TOxalGridNavigator::isButtonEnabled(int button) const
{
    return valid(button) && m_states[std::size_t(button)].enabled;
}

void TOxalGridNavigator::setButtonHint(int button, const QString &hint)
{
    if (!valid(button))
        return;
    m_states[std::size_t(button)].hint = hint;
    applyButton(button);
}

QString TOxalGridNavigator::buttonHint(int button) const
{
    return valid(button) ? m_states[std::size_t(button)].hint : QString();
}

void TOxalGridNavigator::setButtonImageIndex(int button, int index)
{
    if (!valid(button))
        return;
    m_states[std::size_t(button)].imageIndex = index;
    applyButton(button);
}

int TOxalGridNavigator::buttonImageIndex(int button) const
{
    return valid(button) ? m_states[std::size_t(button)].imageIndex : -1;
}

// The stored indexes stay as they are and are looked up again in the new list, so each button has
// to be applied anew.
void TOxalGridNavigator::setImages(const QList<QIcon> &images)
{
    m_images = images;
    for (int i = 0; i < ButtonCount; ++i)
        applyButton(i);
}

void TOxalGridNavigator::setHintsVisible(bool on)
{
    m_hintsVisible = on;
    for (int i = 0; i < ButtonCount; ++i)
        applyButton(i);
}

void TOxalGridNavigator::setInfoPanelVisible(bool on)
{
    m_infoPanelVisible = on;
    if (m_info)
        m_info->setVisible(on);
}

// Record 3 of 12 puts "3" and "12" in place of the two markers; a text without a marker simply
// lacks that number.
QString TOxalGridNavigator::infoText() const
{
    QString text = Oxal_GridText(TOxalGridText::NavigatorRecordCounter);
    text.replace(QStringLiteral("[RecordIndex]"), QString::number(m_recordIndex));
    text.replace(QStringLiteral("[RecordCount]"), QString::number(m_recordCount));
    return text;
}

void TOxalGridNavigator::setRecordInfo(int recordIndex, int recordCount)
{
    m_recordIndex = recordIndex;
    m_recordCount = recordCount;
    if (m_info)
        m_info->setText(infoText());
}

// The whole sequence must match: Insert with a modifier, or Delete without Ctrl, gives -1.
int TOxalGridNavigator::buttonOfShortcut(const QKeySequence &keys)
{
    if (keys == QKeySequence(Qt::Key_Insert))
        return Insert;
    if (keys == QKeySequence(Qt::CTRL | Qt::Key_Delete))
        return Delete;
    return -1;
}

QToolButton *TOxalGridNavigator::button(int button)
{
    build();
    return valid(button) ? m_buttons[std::size_t(button)] : nullptr;
}

// Tests the stored flags and not the widgets, so it works on a bar that was never built. An index
// out of range counts as hidden. True means that the signal was sent, not that a receiver acted on
// it.
bool TOxalGridNavigator::trigger(int button)
{
    if (!isButtonVisible(button) || !isButtonEnabled(button))
        return false;
    emit buttonClicked(button);
    return true;
}
