#include "Oxal_MdiFrameInside.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace {

void moveInside(QMdiSubWindow &frame)
{
    const QMdiArea *area = frame.mdiArea();
    if (!area || !area->isVisible() || frame.isMaximized() || frame.isMinimized())
        return;
    const QSize room = area->viewport()->size();
    const int x = std::max(0, std::min(frame.x(), room.width() - frame.width()));
    const int y = std::max(0, std::min(frame.y(), room.height() - frame.height()));
    if (x != frame.x() || y != frame.y())
        frame.move(x, y);
}

class TOxalInsideKeeper : public QObject
{
public:
    explicit TOxalInsideKeeper(QMdiSubWindow &frame)
        : QObject(&frame)
        , m_frame(frame)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_frame && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
            moveInside(m_frame);
        return false;
    }

private:
    QMdiSubWindow &m_frame;
};

} // namespace

void Oxal_KeepInsideArea(QMdiSubWindow &frame)
{
    frame.installEventFilter(new TOxalInsideKeeper(frame));
}
