/*
 * Ties the buttons to the frame that carries them and routes that frame's events. attach() picks
 * the frame and saves what it changes there, and detach() puts it back, so the two must stay
 * mirror images. From then on eventFilter() sees the events of both form and frame: form events
 * adjust the attachment, while frame events lead to placing, painting or the mouse handlers.
 * Changes to a button come back through DrawButtons(), or through invalidate() when its place
 * stays the same.
 */
#include "Oxal_CaptionBarButtons.h"

#include "Oxal_CaptionStrip.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

TOxalCaptionBarButtons::TOxalCaptionBarButtons(QWidget *form)
    : QObject(form), m_form(form), m_buttons(this)
{
    if (!form)
        return;
    // The form is watched as well as the frame, because a change of its parent calls for another
    // frame.
    form->installEventFilter(this);
    attach();
}

TOxalCaptionBarButtons::~TOxalCaptionBarButtons()
{
    detach();
}

QString TOxalCaptionBarButtons::Version() const
{
    // 278 is 0x116: high byte 1, low byte 22, so the text is "1.22".
    return QStringLiteral("%1.%2").arg(m_version >> 8).arg(m_version & 0xFF);
}

QWidget *TOxalCaptionBarButtons::CaptionFrame() const
{
    return m_frame;
}

bool TOxalCaptionBarButtons::OnMdiChild() const
{
    return m_form && qobject_cast<QMdiSubWindow *>(m_form->parentWidget());
}

// The frame is the sub-window of an MDI child, or a strip of our own at the
// top of a stand-alone window; a widget inside another gets neither.
void TOxalCaptionBarButtons::attach()
{
    // The old frame must be restored before m_frameTracked and m_formMargins are overwritten with
    // the new one's values.
    detach();
    if (auto *subWindow = qobject_cast<QMdiSubWindow *>(m_form->parentWidget())) {
        m_frame = subWindow;
        m_frameTracked = subWindow->hasMouseTracking();
        // Hovering needs moves with no button held, which Qt delivers only under mouse tracking.
        subWindow->setMouseTracking(true);
    } else if (m_form->isWindow()) {
        m_strip = new TOxalCaptionStrip(m_form);
        m_frame = m_strip;
        m_formMargins = m_form->contentsMargins();
        m_form->setContentsMargins(m_formMargins + QMargins(0, m_strip->height(), 0, 0));
    } else {
        return;
    }
    m_frame->installEventFilter(this);
    DrawButtons();
}

void TOxalCaptionBarButtons::detach()
{
    if (!m_frame)
        return;
    m_frame->removeEventFilter(this);
    if (m_strip) {
        delete m_strip;
        if (m_form)
            m_form->setContentsMargins(m_formMargins);
    } else {
        m_frame->setMouseTracking(m_frameTracked);
        m_frame->update();
    }
    m_frame = nullptr;
    // A press still held on the old frame must not claim a release on the next one.
    m_mouseCaptured = false;
}

void TOxalCaptionBarButtons::Refresh()
{
    DrawButtons();
}

void TOxalCaptionBarButtons::DrawButtons()
{
    if (!m_frame)
        return;
    placeButtons();
    m_frame->update();
}

void TOxalCaptionBarButtons::invalidate(const TmxCaptionButton &button) const
{
    if (m_frame)
        m_frame->update(button.ButtonRect());
}

void TOxalCaptionBarButtons::GroupChanged(TmxCaptionButton *sender, int group, TmxButtonProperty property)
{
    for (int i = 0; i < m_buttons.Count(); ++i) {
        TmxCaptionButton *button = m_buttons.GetButton(i);
        if (button == sender || button->GroupIndex() != group)
            continue;
        // With A down in a group, pressing B lifts A here; only buttons whose down state changed
        // are repainted.
        const bool wasDown = button->m_down;
        if (property == bpDown)
            button->m_down = false;
        button->m_allowAllUp = sender->AllowAllUp();
        if (button->m_down != wasDown)
            invalidate(*button);
    }
}

bool TOxalCaptionBarButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form) {
        if (event->type() == QEvent::ParentChange)
            attach();
        // From an MDI child's title bar into its contents: the sub-window
        // itself sees no leave.
        else if (event->type() == QEvent::Enter)
            leaveFrame();
        else if (event->type() == QEvent::Resize && m_strip)
            m_strip->fitToForm();
        return false;
    }
    if (watched == m_frame)
        return frameEvent(event);
    return false;
}

bool TOxalCaptionBarButtons::frameEvent(QEvent *event)
{
    switch (event->type()) {
    // Calling event() directly bypasses the event filters; sending the event would come back here
    // without end. Returning true keeps the frame from painting again over the buttons.
    case QEvent::Paint: {
        // The frame draws its title bar first; the buttons go over it.
        static_cast<QObject *>(m_frame.data())->event(event);
        QPainter painter(m_frame);
        paintButtons(painter);
        return true;
    }
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::WindowTitleChange:
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        DrawButtons();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return mouseEvent(static_cast<QMouseEvent *>(event));
    case QEvent::ContextMenu:
        // The right press that opened a button's menu set this flag; it swallows one context menu
        // event and is cleared, so the next one reaches the frame.
        return std::exchange(m_contextMenuTaken, false);
    case QEvent::Leave:
        leaveFrame();
        return false;
    default:
        return false;
    }
}
