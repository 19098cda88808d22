/*
 * Decides what a key press and a focus change do to a single-line edit. A key passes through
 * keyDown, then keyPress, and reaches QLineEdit only when neither consumes it. Changes of the
 * background go through showColor, whose record in m_currentColor lets focusInEvent save the
 * colour to bring back on focus loss.
 */
#include "Oxal_Edit.h"

#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"

#include <QKeyEvent>
#include <QStyle>
#include <QMetaMethod>

TOxalCustomEdit::TOxalCustomEdit(QWidget *parent)
    : QLineEdit(parent), m_readOnlyColor(clBtnFace)
{
    showColor(m_currentColor);
    setTextColor(clBlack);
}

void TOxalCustomEdit::SetColor(TColor value)
{
    m_notFocusColor = value;
    m_readOnlyColor = value;
    showColor(value);
}

void TOxalCustomEdit::showColor(TColor color)
{
    m_currentColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Oxal_ToQColor(color));
    setPalette(pal);
    update();
}

void TOxalCustomEdit::setTextColor(TColor color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, Oxal_ToQColor(color));
    setPalette(pal);
}

bool TOxalCustomEdit::isSpecialKey(const QKeyEvent *event) const
{
    if (!(m_edOptions & eoOxalSpecialKey) || m_specialKey == 0)
        return false;
    // With no listener the combination stays an ordinary key instead of being swallowed.
    if (!isSignalConnected(QMetaMethod::fromSignal(&TOxalCustomEdit::OnSpecialKey)))
        return false;
    return Oxal_ShortCutOf(event) == m_specialKey;
}

bool TOxalCustomEdit::enterAsTab(const QKeyEvent *event)
{
    const bool isEnter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter carries KeypadModifier, so that one is ignored; Shift+Enter or Ctrl+Enter goes
    // on to QLineEdit.
    if (!isEnter || (event->modifiers() & ~Qt::KeypadModifier) || !(m_edOptions & eoOxalEnterAsTab))
        return false;
    focusNextChild();
    return true;
}

bool TOxalCustomEdit::keyDown(QKeyEvent *event)
{
    // A read-only edit emits neither signal, yet false still lets keyPress run, so Enter can move
    // the focus on.
    if (editReadOnly())
        return false;
    if (isSpecialKey(event)) {
        Q_EMIT OnSpecialKey();
        return true;
    }
    Q_EMIT OnKeyDown(event->key(), event->modifiers());
    return false;
}

bool TOxalCustomEdit::keyPress(QKeyEvent *event)
{
    return enterAsTab(event);
}

void TOxalCustomEdit::keyPressEvent(QKeyEvent *event)
{
    if (keyDown(event) || keyPress(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TOxalCustomEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (m_focusColor != clNone) {
        // Saved before showColor overwrites m_currentColor; after it, the focus colour itself
        // would be restored.
        m_notFocusColor = m_currentColor;
        showColor(m_focusColor);
    }
    if (m_autoSelect)
        selectAll();
}

TColor TOxalCustomEdit::colorWithoutFocus() const
{
    return (!isEnabled() || editReadOnly()) ? m_readOnlyColor : m_notFocusColor;
}

void TOxalCustomEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    showColor(colorWithoutFocus());
}

TOxalEdit::TOxalEdit(QWidget *parent) : TOxalCustomEdit(parent) {}

int TOxalCustomEdit::widthForText(const QString &text) const
{
    constexpr int cursorRoom = 6;
    const QMargins margins = textMargins() + contentsMargins();
    const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // A 50-pixel text with no margins and a 1-pixel frame gives 50 + 2 + 6 = 58.
    return fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + frame + cursorRoom;
}
