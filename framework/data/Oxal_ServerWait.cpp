#include "Oxal_ServerWait.h"

#include <QApplication>
#include <QCursor>
#include <QThread>
#include <QWidget>

namespace {

// Every this many slices the shown windows are painted whole, so that a
// window uncovered during the wait gets its picture back.
constexpr int FullRepaintSlices = 10;

// A request made while painting must not paint again.
int waitDepth = 0;

bool onGuiThread()
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    return application && QThread::currentThread() == application->thread();
}

void repaintShownWindows()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->repaint();
}

} // namespace

TOxalServerWait::TOxalServerWait()
    : m_active(onGuiThread() && waitDepth == 0)
{
    ++waitDepth;
}

TOxalServerWait::~TOxalServerWait()
{
    --waitDepth;
    if (m_cursorShown)
        QApplication::restoreOverrideCursor();
}

void TOxalServerWait::Idle()
{
    if (!m_active)
        return;
    if (!m_cursorShown) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorShown = true;
    }
    // Only the pending repaints are delivered: input, timers and the other
    // posted events wait until the reply is in.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    if (m_slices++ % FullRepaintSlices == FullRepaintSlices - 1)
        repaintShownWindows();
}
