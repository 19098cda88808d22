/*
 * Draws a window's background by filtering the events of the widget that shows it. Setters store
 * the picture or mode and request an update; the resulting paint event is caught in eventFilter,
 * which calls Paint to fill the colour, draw the picture and run OnPaint.
 */
#include "Oxal_Background.h"

#include "Oxal_MainFormF.h"

#include <QEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QPainter>

namespace {

// Runs in the base-class initialiser, so a null or non-window owner throws before a filter is
// installed.
QWidget *windowOwner(QObject *owner)
{
    auto *widget = qobject_cast<QWidget *>(owner);
    if (!widget || !widget->isWindow())
        throw ENonFormOwner();
    return widget;
}

QWidget *paintedWidgetOf(QWidget *owner)
{
    // An MDI area draws on its viewport, so the viewport's events are the ones to filter.
    if (auto *main = qobject_cast<TOxalMainFormF *>(owner))
        return main->MdiArea()->viewport();
    return owner;
}

// The colour the picture lies on: a main window's is the colour of its MDI
// area, which the workstation's settings choose.
QBrush windowBrushOf(QWidget *owner)
{
    if (auto *main = qobject_cast<TOxalMainFormF *>(owner))
        return main->MdiArea()->background();
    return owner->palette().brush(QPalette::Window);
}

} // namespace

TOxalBackground::TOxalBackground(QWidget *owner)
    : QObject(windowOwner(owner))
    , m_owner(owner)
    , m_hooked(paintedWidgetOf(owner))
{
    m_hooked->installEventFilter(this);
}

void TOxalBackground::SetFillMode(TBitmapFillMode mode)
{
    m_fillMode = mode;
    repaint();
}

void TOxalBackground::SetBitmap(const QPixmap &bitmap)
{
    m_bitmap = bitmap;
    repaint();
}

void TOxalBackground::SetFileName(const QString &fileName)
{
    // Setting the same name again does not reload the file.
    if (fileName == m_fileName)
        return;
    m_fileName = fileName;
    const QFileInfo file(fileName);
    if (!file.exists()) {
        SetBitmap(QPixmap());
        return;
    }
    const QString extension = file.suffix().toUpper();
    if (extension == QLatin1String("BMP") || extension == QLatin1String("JPG") || extension == QLatin1String("JPEG"))
        SetBitmap(QPixmap(fileName));
}

void TOxalBackground::repaint()
{
    if (m_hooked)
        m_hooked->update();
}

void TOxalBackground::Paint(QPainter &painter, const QRect &area)
{
    painter.fillRect(area, windowBrushOf(m_owner));
    if (!m_bitmap.isNull())
        drawPicture(painter, area);
    if (OnPaint)
        OnPaint(painter);
}

void TOxalBackground::drawPicture(QPainter &painter, const QRect &area)
{
    switch (m_fillMode) {
    case fmTiles:
        painter.drawTiledPixmap(area, m_bitmap);
        break;
    case fmCenter:
        // A 200 x 100 picture in an 800 x 600 area, whose centre is (399, 299), starts at (299,
        // 249).
        painter.drawPixmap(area.center() - QPoint(m_bitmap.width() / 2, m_bitmap.height() / 2), m_bitmap);
        break;
    case fmStretch:
        painter.drawPixmap(area, m_bitmap);
        break;
    }
}

bool TOxalBackground::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_hooked && event->type() == QEvent::Paint && m_drawing && (!m_bitmap.isNull() || OnPaint)) {
        QPainter painter(m_hooked);
        Paint(painter, m_hooked->rect());
        // The widget's own painting is skipped, which is why Paint fills the whole area first.
        return true;
    }
    // A centred or stretched picture depends on the full size, so everything is redrawn, not just
    // the newly exposed strip.
    if (watched == m_hooked && event->type() == QEvent::Resize)
        m_hooked->update();
    return QObject::eventFilter(watched, event);
}
