/*
 * Routes keys, paste, cut, the context menu's commands and input methods through the rules a
 * derived class supplies. typeCharacter copies the edit's state, lets applyKey change the copy and
 * writes it back with applyState. A changed text then reaches textChangedByEdit, which emits
 * OnChange and calls afterChange unless m_holdChange is above zero. With the focus the normal line
 * edit is painted, without it ViewText.
 */
#include "Oxal_DigitsEdit.h"

#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_DigitsRules.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

TOxalCustomDigitsEdit::TOxalCustomDigitsEdit(QWidget *parent) : TOxalCustomEdit(parent)
{
    SetReadOnlyColor(clBtnFace);
    // Dropped text would bypass the edit's rules.
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, &TOxalCustomDigitsEdit::textChangedByEdit);
}

// Reached from textChanged and directly from the deletion paths; the counter silences the first,
// so that a deletion is reported once.
void TOxalCustomDigitsEdit::textChangedByEdit()
{
    if (m_holdChange > 0)
        return;
    Q_EMIT OnChange();
    afterChange();
}

void TOxalCustomDigitsEdit::setTextQuietly(const QString &text)
{
    // A counter and not a flag, so that a quiet change made inside another leaves the outer one
    // quiet.
    ++m_holdChange;
    setText(text);
    --m_holdChange;
}

TOxalEditText TOxalCustomDigitsEdit::currentState() const
{
    TOxalEditText state;
    state.text = text();
    state.caret = cursorPosition();
    if (hasSelectedText()) {
        state.selStart = selectionStart();
        state.selLength = selectionLength();
    } else {
        // Without a selection, selStart follows the caret, because the rules may take their
        // position from it.
        state.selStart = state.caret;
    }
    return state;
}

void TOxalCustomDigitsEdit::applyState(const TOxalEditText &state)
{
    // The text goes first, since setText moves the caret to the end and drops the selection.
    if (state.text != text())
        setText(state.text);
    if (state.selLength > 0)
        setSelection(state.selStart, state.selLength);
    else
        setCursorPosition(state.caret);
}

void TOxalCustomDigitsEdit::typeCharacter(QChar key)
{
    TOxalEditText state = currentState();
    if (applyKey(state, key))
        applyState(state);
}

// Fires no OnChange by itself: a caller that wants one calls textChangedByEdit afterwards, as
// CutToClipboard does.
void TOxalCustomDigitsEdit::DeleteSelection()
{
    TOxalEditText state = currentState();
    ++m_holdChange;
    applyDeleteSelection(state);
    applyState(state);
    --m_holdChange;
}

void TOxalCustomDigitsEdit::CutToClipboard()
{
    if (!hasSelectedText() || isReadOnly())
        return;
    QApplication::clipboard()->setText(selectedText());
    DeleteSelection();
    textChangedByEdit();
}

void TOxalCustomDigitsEdit::PasteFromClipboard()
{
    if (isReadOnly())
        return;
    DeleteSelection();
    const QString pasted = QApplication::clipboard()->text();
    // Typed one by one, so characters the rules refuse are left out and the others go in; OnChange
    // can fire several times for one paste.
    for (const QChar c : pasted)
        typeCharacter(c);
}

bool TOxalCustomDigitsEdit::keyDown(QKeyEvent *event)
{
    if (isReadOnly()) {
        Q_EMIT OnKeyDown(event->key(), event->modifiers());
        return false;
    }
    if (isSpecialKey(event))
        Q_EMIT OnSpecialKey();
    Q_EMIT OnKeyDown(event->key(), event->modifiers());
    // The keypad's Delete counts as Delete. With Shift, Ctrl or Alt the key is not handled here,
    // since it may be a shortcut such as cut, which keyPress looks for.
    if (event->key() != Qt::Key_Delete || event->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (hasSelectedText()) {
        DeleteSelection();
        textChangedByEdit();
    } else {
        TOxalEditText state = currentState();
        applyDeleteChar(state, Oxal_DeleteKey);
        applyState(state);
    }
    return true;
}

bool TOxalCustomDigitsEdit::keyPress(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return false; // left to the window: its Cancel button acts
    // Enter as Tab comes before the read-only test, so it works in a read-only edit too.
    if (enterAsTab(event))
        return true;
    if (isReadOnly())
        return false;
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll))
        return false;
    if (event->matches(QKeySequence::Cut)) {
        CutToClipboard();
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteFromClipboard();
        return true;
    }
    // Undo would bring back texts outside the edit's rules.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return true;
    if (event->key() == Qt::Key_Backspace) {
        typeCharacter(Oxal_BackspaceKey);
        return true;
    }
    const QString typed = event->text();
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return false; // navigation keys: the edit moves the caret
    typeCharacter(typed.at(0));
    return true;
}

TColor TOxalCustomDigitsEdit::colorWithoutFocus() const
{
    return Color();
}

void TOxalCustomDigitsEdit::focusInEvent(QFocusEvent *event)
{
    checkOnEnter();
    TOxalCustomEdit::focusInEvent(event);
}

TColor TOxalCustomDigitsEdit::ViewTextColor() const
{
    return (isReadOnly() || !isEnabled()) ? ReadOnlyTextColor() : TColor(clBlack);
}

TColor TOxalCustomDigitsEdit::ViewBackgroundColor() const
{
    return ((isReadOnly() || !isEnabled()) && viewFillsBackground()) ? ReadOnlyColor() : CurrentColor();
}

void TOxalCustomDigitsEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        TOxalCustomEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    frame.palette.setColor(QPalette::Base, Oxal_ToQColor(ViewBackgroundColor()));
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    // The style's content rectangle, less the text margins and 2 pixels at each side, so the
    // view's text keeps clear of the frame.
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this)
                           .marginsRemoved(textMargins())
                           .adjusted(2, 0, -2, 0);
    painter.setPen(Oxal_ToQColor(ViewTextColor()));
    // Only the horizontal part of viewAlignment counts; vertically the text is always centred.
    painter.drawText(area, int((viewAlignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), ViewText());
}

void TOxalCustomDigitsEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The standard menu, with cut and paste through the edit's rules and without
    // undo, which would bring back texts outside them.
    QMenu *menu = createStandardContextMenu();
    for (QAction *action : menu->actions()) {
        const QString name = action->objectName();
        if (name == u"edit-undo" || name == u"edit-redo") {
            action->setEnabled(false);
        } else if (name == u"edit-cut" || name == u"edit-paste" || name == u"edit-delete") {
            // The line edit's own slot is taken off first; otherwise it would run as well and
            // change the text past the rules.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            if (name == u"edit-cut")
                connect(action, &QAction::triggered, this, &TOxalCustomDigitsEdit::CutToClipboard);
            else if (name == u"edit-paste")
                connect(action, &QAction::triggered, this, &TOxalCustomDigitsEdit::PasteFromClipboard);
            else
                connect(action, &QAction::triggered, this, [this] {
                    DeleteSelection();
                    textChangedByEdit();
                });
        }
    }
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TOxalCustomDigitsEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Composed text passes the same rules as typed keys.
    if (!isReadOnly())
        for (const QChar c : event->commitString())
            typeCharacter(c);
    // The base class is not called, so text still being composed is not shown; only the committed
    // string goes in.
    event->accept();
}
