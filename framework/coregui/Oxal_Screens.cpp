/*
 * Sums up the desktop on request into one function-local static, which Oxal_ScreensSize returns by
 * reference, so a later recalculation shows through references already held.
 */
#include "Oxal_Screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

TOxalScreensSize &screensSize()
{
    static TOxalScreensSize size;
    return size;
}

} // namespace

const TOxalScreensSize &Oxal_ScreensSize()
{
    return screensSize();
}

void Oxal_CalcScreensSize()
{
    TOxalScreensSize &size = screensSize();
    size = {};
    // A plain QCoreApplication has no screens to ask; the size stays zero.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        size.Width += screen->geometry().width();
    if (!screens.isEmpty())
        size.Height = screens.first()->geometry().height();
}
