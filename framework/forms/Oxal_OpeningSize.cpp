#include "Oxal_OpeningSize.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace {

// Where the frame may stand: an MDI child inside its area, a window of its
// own on its screen, less what the window manager draws around it.
QSize roomFor(const QWidget &frame)
{
    if (const auto *child = qobject_cast<const QMdiSubWindow *>(&frame)) {
        const QMdiArea *area = child->mdiArea();
        return area ? area->viewport()->size() : QSize();
    }
    const QScreen *screen = frame.screen();
    if (!screen)
        return {};
    const QSize decoration = frame.frameGeometry().size() - frame.geometry().size();
    return screen->availableGeometry().size() - decoration;
}

} // namespace

void Oxal_FitOpeningSize(QWidget &frame)
{
    if (frame.isMaximized() || frame.isMinimized() || frame.isFullScreen())
        return;
    // The least that shows every control whole, not the preferred size: a
    // list's preferred size is Qt's guess, and a window sized to its own
    // content keeps that size.
    const QSize needed = frame.minimumSizeHint().expandedTo(frame.minimumSize());
    const QSize room = roomFor(frame);
    if (!needed.isValid() || room.isEmpty())
        return;
    if (needed.width() > room.width() || needed.height() > room.height()) {
        frame.showMaximized();
        return;
    }
    const QSize size = frame.size().expandedTo(needed).boundedTo(room);
    if (size != frame.size())
        frame.resize(size);
}
