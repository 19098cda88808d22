#include "Oxal_CaptionBarButtons.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>

// The mouse on the caption bar. Every press, release, move and double click of
// the frame is offered to each enabled button; the event goes on to the frame
// unless a button took it (a press or double click on it, a right click that
// opened its menu, the release that ends a press on it).

bool TOxalCaptionBarButtons::mouseEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    const QPoint global = event->globalPosition().toPoint();
    bool taken = false;
    TmxCaptionButton *clicked = nullptr;
    const auto offer = [&](const auto &handler) {
        for (int i = 0; i < m_buttons.Count(); ++i) {
            TmxCaptionButton &button = *m_buttons.GetButton(i);
            if (!button.Enabled())
                continue;
            m_needRefresh = true;
            handler(button);
            // One button taking the event is enough; a later one can't give it back.
            taken = taken || !m_needRefresh;
        }
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (event->button() == Qt::LeftButton)
            offer([&](TmxCaptionButton &button) { pressAt(button, position); });
        else if (event->button() == Qt::RightButton)
            offer([&](TmxCaptionButton &button) { rightPressAt(button, position, global); });
        break;
    case QEvent::MouseButtonDblClick:
        // A second press, never a maximise or restore.
        if (event->button() == Qt::LeftButton && buttonAt(position)) {
            offer([&](TmxCaptionButton &button) { pressAt(button, position); });
            taken = true;
        }
        break;
    case QEvent::MouseMove:
        if (m_mouseCaptured && (event->buttons() & Qt::LeftButton))
            offer([&](TmxCaptionButton &button) { capturedMoveAt(button, position); });
        else
            offer([&](TmxCaptionButton &button) { hoverAt(button, position, global); });
        break;
    case QEvent::MouseButtonRelease:
        if (event->button() != Qt::LeftButton || !m_mouseCaptured)
            break;
        offer([&](TmxCaptionButton &button) {
            if (releaseAt(button, position))
                clicked = &button;
        });
        m_mouseCaptured = false;
        taken = true;
        break;
    default:
        break;
    }
    m_needRefresh = !taken;
    if (clicked)
        clickAction(*clicked);
    return taken;
}

TmxCaptionButton *TOxalCaptionBarButtons::buttonAt(QPoint position) const
{
    for (int i = 0; i < m_buttons.Count(); ++i) {
        TmxCaptionButton *button = m_buttons.GetButton(i);
        if (button->Enabled() && button->Visible() && button->ButtonRect().contains(position))
            return button;
    }
    return nullptr;
}

void TOxalCaptionBarButtons::hideHint(TmxCaptionButton &button) const
{
    if (button.m_hintWindow)
        button.m_hintWindow->hide();
}

void TOxalCaptionBarButtons::updatePaintedStates(TmxCaptionButton &button) const
{
    button.TempBoolean_1 = button.m_pressed;
    button.TempBoolean_2 = button.m_focused;
}

bool TOxalCaptionBarButtons::paintedStatesDiffer(const TmxCaptionButton &button) const
{
    return button.TempBoolean_1 != button.m_pressed || button.TempBoolean_2 != button.m_focused;
}

void TOxalCaptionBarButtons::bringFormToFront() const
{
    if (auto *subWindow = qobject_cast<QMdiSubWindow *>(m_frame.data()); subWindow && subWindow->mdiArea())
        subWindow->mdiArea()->setActiveSubWindow(subWindow);
    else if (m_form) {
        m_form->raise();
        m_form->activateWindow();
    }
}

void TOxalCaptionBarButtons::pressAt(TmxCaptionButton &button, QPoint position)
{
    if (!button.Visible())
        return;
    hideHint(button);
    button.m_hintShow = false;
    bringFormToFront();
    const bool wasPressed = button.m_pressed;
    const bool inside = button.ButtonRect().contains(position);
    button.m_pressed = button.m_focused = inside;
    if (inside) {
        button.TempBoolean_3 = true;
        m_mouseCaptured = true;
    }
    // The press is the button's: the frame must not start moving.
    if (button.m_pressed != wasPressed)
        m_needRefresh = false;
    updatePaintedStates(button);
    DrawButtons();
}

void TOxalCaptionBarButtons::hoverAt(TmxCaptionButton &button, QPoint position, QPoint globalPosition)
{
    if (!button.Visible())
        return;
    if (button.ButtonRect().contains(position)) {
        button.m_focused = true;
        if (!button.m_hintShow && !button.m_hint.trimmed().isEmpty()) {
            QLabel *hint = button.HintWindow();
            hint->setText(button.m_hint);
            const int textWidth = QFontMetrics(hint->font()).horizontalAdvance(button.m_hint);
            hint->setGeometry(globalPosition.x(), globalPosition.y() + 10, textWidth + 7, 15);
            hint->show();
            button.m_hintShow = true;
        }
    } else {
        button.m_focused = false;
        hideHint(button);
        button.m_hintShow = false;
    }
    if (paintedStatesDiffer(button)) {
        invalidate(button);
        updatePaintedStates(button);
    }
}

// While a press holds the mouse, the button looks pressed only with the
// pointer over it (one pixel of slack on every side).
void TOxalCaptionBarButtons::capturedMoveAt(TmxCaptionButton &button, QPoint position)
{
    if (!button.Visible())
        return;
    button.m_focused = button.ButtonRect().adjusted(-1, -1, 1, 1).contains(position);
    if (paintedStatesDiffer(button)) {
        invalidate(button);
        updatePaintedStates(button);
    }
    button.m_hintShow = false;
    hideHint(button);
}

// True when the release completes a click whose action is to run.
bool TOxalCaptionBarButtons::releaseAt(TmxCaptionButton &button, QPoint position)
{
    if (!button.Visible())
        return false;
    hideHint(button);
    // No hint again until the pointer has left the button.
    button.m_hintShow = true;
    button.m_pressed = false;
    const bool completes = button.ButtonRect().contains(position) && button.m_focused && button.TempBoolean_3;
    // A press that began elsewhere never completes on this button later.
    button.TempBoolean_3 = false;
    bool act = completes;
    if (completes && button.m_groupIndex != 0) {
        button.m_down = button.m_allowAllUp ? !button.m_down : true;
        m_buttons.RefreshButton(&button, bpDown);
        act = !button.m_down;
    }
    updatePaintedStates(button);
    DrawButtons();
    return act;
}

void TOxalCaptionBarButtons::rightPressAt(TmxCaptionButton &button, QPoint position, QPoint globalPosition)
{
    if (!button.Visible())
        return;
    hideHint(button);
    if (!button.ButtonRect().contains(position) || !button.m_popupMenu)
        return;
    m_needRefresh = false;
    m_contextMenuTaken = true;
    button.m_popupMenu->popup(globalPosition);
}

void TOxalCaptionBarButtons::leaveFrame()
{
    for (int i = 0; i < m_buttons.Count(); ++i) {
        TmxCaptionButton &button = *m_buttons.GetButton(i);
        if (!button.Enabled())
            continue;
        hideHint(button);
        if (button.m_focused && !button.m_pressed) {
            button.m_focused = false;
            invalidate(button);
            updatePaintedStates(button);
        }
    }
}

void TOxalCaptionBarButtons::clickAction(TmxCaptionButton &button)
{
    switch (button.m_buttonType) {
    case TmxCaptionButton::btCustom: {
        const QPointer<TOxalCaptionBarButtons> alive(this);
        if (button.m_dropDownMenu && m_frame)
            button.m_dropDownMenu->exec(m_frame->mapToGlobal(QPoint(button.ButtonRect().left(), button.ButtonRect().bottom() + 2)));
        // The menu's choice may have removed the component or the button.
        if (alive && m_buttons.IndexOf(&button) != -1 && button.m_onClick)
            button.m_onClick(m_form);
        break;
    }
    case TmxCaptionButton::btRoller:
        button.SetRolledUp(!button.m_rolledUp);
        break;
    case TmxCaptionButton::btStayOnTop:
        button.SetStayOnTop(!button.m_stayOnTop);
        break;
    }
}
