#include "Oxal_MdiFrameInside.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>

#include <algorithm>

namespace {

// True when the area had a size to fit the frame into.
bool fitInside(QMdiSubWindow &frame)
{
    const QMdiArea *area = frame.mdiArea();
    if (!area || !area->isVisible())
        return false;
    if (frame.isMinimized())
        return true;
    // A maximised frame fills the area; a size given to it by its window
    // while it was made would otherwise leave it wider than the area.
    if (frame.isMaximized()) {
        const QRect full = area->viewport()->rect();
        if (frame.geometry() != full)
            frame.setGeometry(full);
        return true;
    }
    const QSize room = area->viewport()->size();
    const QSize size = frame.size().boundedTo(room);
    if (size != frame.size())
        frame.resize(size);
    const int x = std::max(0, std::min(frame.x(), room.width() - frame.width()));
    const int y = std::max(0, std::min(frame.y(), room.height() - frame.height()));
    if (x != frame.x() || y != frame.y())
        frame.move(x, y);
    return true;
}

// Watches the frame for as long as it lives, and the area until it first had
// a size: a window opened before the main window shows is fitted when it does.
class TOxalInsideKeeper : public QObject
{
public:
    explicit TOxalInsideKeeper(QMdiSubWindow &frame)
        : QObject(&frame)
        , m_frame(frame)
    {
        frame.installEventFilter(this);
        if (QMdiArea *area = frame.mdiArea()) {
            m_viewport = area->viewport();
            m_viewport->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool ownChange = watched == &m_frame && (event->type() == QEvent::Show || event->type() == QEvent::Resize);
        const bool areaSized = watched == m_viewport && event->type() == QEvent::Resize;
        if ((ownChange || areaSized) && fitInside(m_frame) && m_viewport) {
            m_viewport->removeEventFilter(this);
            m_viewport = nullptr;
        }
        return false;
    }

private:
    QMdiSubWindow &m_frame;
    QPointer<QWidget> m_viewport;
};

} // namespace

void Oxal_FitInsideArea(QMdiSubWindow &frame)
{
    fitInside(frame);
}

void Oxal_KeepInsideArea(QMdiSubWindow &frame)
{
    new TOxalInsideKeeper(frame);
}
