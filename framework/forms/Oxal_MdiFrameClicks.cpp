/*
 * Closes an inactive child window when its close button is pressed, by filtering the frame's mouse
 * events and working out the pressed button from the style's title bar layout.
 */
#include "Oxal_MdiFrameClicks.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace {

// The title bar as the frame's style lays it out, to find its buttons.
QStyle::SubControl titleBarControlAt(const QMdiSubWindow &frame, const QPoint &position)
{
    QStyleOptionTitleBar option;
    option.initFrom(&frame);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = frame.windowFlags();
    option.titleBarState = int(frame.windowState());
    option.text = frame.windowTitle();
    option.icon = frame.windowIcon();
    const int height = frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &frame);
    option.rect = QRect(0, 0, frame.width(), height);
    return frame.style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, position, &frame);
}

// Owned by the frame it watches, so it goes away with it and needs no removal.
class TOxalFirstClickCloser : public QObject
{
public:
    explicit TOxalFirstClickCloser(QMdiSubWindow &frame)
        : QObject(&frame)
        , m_frame(frame)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_frame || event->type() != QEvent::MouseButtonPress)
            return false;
        const auto *press = static_cast<QMouseEvent *>(event);
        // An active window, or a press elsewhere, is left to the frame's own handling. A frame
        // outside any area counts as inactive.
        if (press->button() != Qt::LeftButton || isActive()
            || titleBarControlAt(m_frame, press->position().toPoint()) != QStyle::SC_TitleBarCloseButton)
            return false;
        m_frame.close();
        // Swallowing the press keeps the frame from also acting on it after the close.
        return true;
    }

private:
    bool isActive() const { return m_frame.mdiArea() && m_frame.mdiArea()->activeSubWindow() == &m_frame; }

    QMdiSubWindow &m_frame;
};

} // namespace

void Oxal_CloseOnFirstClick(QMdiSubWindow &frame)
{
    frame.installEventFilter(new TOxalFirstClickCloser(frame));
}
