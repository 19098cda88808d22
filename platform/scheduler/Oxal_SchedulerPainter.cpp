/*
 * Paints a laid-out period in layers, each over the one before: white ground, cells, headers,
 * ruler, events and drag outlines. The geometry comes ready from the layout, whose pieces hold an
 * event's id and rectangle; the event's data is looked up in the storage at paint time. Colours,
 * text and images are asked of optional hooks, with a default where a hook is unset. The finished
 * text is cached in the layout's pieces, so painting the same piece again does not rebuild it.
 */
#include "Oxal_SchedulerPainter.h"

#include "Oxal_SchedulerHooks.h"
#include "Oxal_SchedulerLayout.h"
#include "Oxal_SchedulerStorage.h"

#include <QPainter>

namespace {

constexpr int painterImageSize = 16;

// The lowest byte is red: 0x00FF8000 gives red 0, green 128 and blue 255.
QColor painterColorOfValue(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

const QColor painterGridColor(0xD0, 0xD0, 0xD0);
const QColor painterHeaderColor(0xEC, 0xEC, 0xEC);
const QColor painterSpanColor(0xB8, 0xD4, 0xF0);

} // namespace

// Only references are kept, so the layout, storage, hooks and images must outlive the painter.
TOxalSchedulerPainter::TOxalSchedulerPainter(const TOxalSchedulerLayout &layout, const TOxalSchedulerStorage &storage,
                                             const TOxalSchedulerHooks &hooks, const QList<QPixmap> &images)
    : m_layout(layout), m_storage(storage), m_hooks(hooks), m_images(images)
{
}

QColor TOxalSchedulerPainter::background(const TOxalSchedulerEvent &event) const
{
    if (m_hooks.background)
        return m_hooks.background(event);
    // A label colour of 0 counts as no label and is drawn white, not black.
    return event.labelColor == 0 ? QColor(Qt::white) : painterColorOfValue(event.labelColor);
}

QColor TOxalSchedulerPainter::textColor(const TOxalSchedulerEvent &event) const
{
    // The hook is given the background actually in use, which may itself come from a hook, so it
    // can match the text to it.
    return m_hooks.textColor ? m_hooks.textColor(event, background(event)) : QColor(Qt::black);
}

int TOxalSchedulerPainter::imageIndex(const TOxalSchedulerEvent &event) const
{
    // -1 means no image; paintEvent also skips an index past the end of the image list.
    return m_hooks.imageIndex ? m_hooks.imageIndex(event) : -1;
}

QString TOxalSchedulerPainter::displayText(const TOxalSchedulerEvent &event, bool &oneLine) const
{
    // An empty answer from the hook counts as none and falls through to the built-in text.
    const QString hooked = m_hooks.oneLineText ? m_hooks.oneLineText(event) : QString();
    // Makes paintEvent elide instead of wrap. Only the built-in text of the day and week views may
    // take several lines.
    oneLine = !hooked.isEmpty() || !m_layout.isTimed();
    if (!hooked.isEmpty())
        return hooked;
    const QString time = event.start.time().toString(QStringLiteral("HH:mm"));
    if (m_layout.isTimeLine())
        return event.caption;
    if (!m_layout.isTimed())
        return time + QLatin1Char(' ') + event.caption;
    const QString span = time + QLatin1Char('-') + event.finish.time().toString(QStringLiteral("HH:mm"));
    // An event from 09:00 to 10:30 gives "09:00-10:30 Visit", with any message on a line of its
    // own below.
    return event.message.isEmpty() ? span + QLatin1Char(' ') + event.caption
                                   : span + QLatin1Char(' ') + event.caption + QLatin1Char('\n') + event.message;
}

void TOxalSchedulerPainter::paint(QPainter &painter, const State &state) const
{
    painter.fillRect(state.exposed, Qt::white);
    paintCells(painter, state);
    paintHeaders(painter);
    paintRuler(painter);
    paintEvents(painter, state);
    painter.setPen(QPen(Qt::black, 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on the rectangle's edge, so moving the edge in by 1 keeps the
    // dashes inside.
    for (const QRect &rect : state.dragOutline)
        painter.drawRect(rect.adjusted(1, 1, -1, -1));
}

void TOxalSchedulerPainter::paintHeaders(QPainter &painter) const
{
    painter.setPen(Qt::black);
    for (const auto &header : m_layout.headers()) {
        painter.fillRect(header.rect, painterHeaderColor);
        painter.setPen(painterGridColor);
        // With a one-pixel pen drawRect covers one pixel more than the width and height it is
        // given, hence the smaller size.
        painter.drawRect(header.rect.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        painter.drawText(header.rect.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextSingleLine, header.text);
    }
}

void TOxalSchedulerPainter::paintRuler(QPainter &painter) const
{
    const QRect ruler = m_layout.rulerRect();
    if (ruler.isEmpty())
        return;
    painter.fillRect(ruler, painterHeaderColor);
    const auto &params = m_layout.params();
    // A scale of 30 gives 48 rows. If firstRow is 16, that row sits at the ruler's top and reads
    // 16 * 30 * 60 = 28800 seconds, or 08:00. The scale must not be 0.
    const int rows = 1440 / params.timeScale;
    for (int row = params.firstRow; row < rows; ++row) {
        const int y = ruler.top() + (row - params.firstRow) * TOxalSchedulerLayout::RowHeight;
        if (y >= ruler.bottom())
            break;
        const QTime time = QTime(0, 0).addSecs(row * params.timeScale * 60);
        painter.setPen(painterGridColor);
        painter.drawLine(ruler.left(), y, ruler.right(), y);
        painter.setPen(Qt::black);
        painter.drawText(QRect(ruler.left(), y, ruler.width() - 4, TOxalSchedulerLayout::RowHeight),
                         Qt::AlignRight | Qt::AlignVCenter, time.toString(QStringLiteral("HH:mm")));
    }
}

void TOxalSchedulerPainter::paintCells(QPainter &painter, const State &state) const
{
    const auto &params = m_layout.params();
    // Filled before the grid so that the lines stay visible across the selection.
    for (const QRect &rect : state.selectedSpan)
        painter.fillRect(rect, painterSpanColor);
    for (const auto &cell : m_layout.cells()) {
        if (!cell.rect.intersects(state.exposed))
            continue;
        painter.setPen(painterGridColor);
        painter.drawRect(cell.rect.adjusted(0, 0, -1, -1));
        if (m_layout.isTimed()) {
            // The frame has already drawn the cell's top edge, so the row lines begin one row
            // below it.
            for (int y = cell.rect.top() + TOxalSchedulerLayout::RowHeight; y < cell.rect.bottom();
                 y += TOxalSchedulerLayout::RowHeight)
                painter.drawLine(cell.rect.left(), y, cell.rect.right(), y);
        } else if (!m_layout.isTimeLine()) {
            const QDate day = cell.start.date();
            // Days outside the view's own month are numbered in grey.
            painter.setPen(day.month() == params.month.month() ? Qt::black : Qt::gray);
            painter.drawText(cell.rect.adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignTop,
                             QString::number(day.day()));
        }
        if (cell.hidden > 0) {
            painter.setPen(Qt::darkBlue);
            painter.drawText(m_layout.hiddenNoteRect(cell), Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("+%1").arg(cell.hidden));
        }
    }
}

void TOxalSchedulerPainter::paintEvents(QPainter &painter, const State &state) const
{
    for (const auto &cell : m_layout.cells()) {
        if (!cell.rect.intersects(state.exposed))
            continue;
        for (const auto &piece : cell.pieces) {
            if (!piece.rect.intersects(state.exposed))
                continue;
            // A piece whose event the storage no longer holds is left out.
            if (const TOxalSchedulerEvent *event = m_storage.findEvent(piece.id))
                paintEvent(painter, *event, piece, state.selectedEvents.contains(piece.id));
        }
    }
}

void TOxalSchedulerPainter::paintEvent(QPainter &painter, const TOxalSchedulerEvent &event,
                                       const TOxalSchedulerLayout::Piece &piece, bool selected) const
{
    const QRect rect = piece.rect;
    painter.fillRect(rect, background(event));
    painter.setPen(selected ? QPen(Qt::black, 2) : QPen(Qt::darkGray));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    int textLeft = rect.left() + 3;
    const int image = imageIndex(event);
    if (image >= 0 && image < m_images.size()) {
        painter.drawPixmap(QRect(textLeft, rect.top() + 1, painterImageSize, painterImageSize), m_images[image]);
        textLeft += painterImageSize + 2;
    }
    // right() is the last pixel inside. A piece with left 100 and width 60 has right 159 and its
    // text at 103, leaving 54; an image moves the text to 121 and leaves 36.
    const int textWidth = rect.right() - textLeft - 2;
    if (textWidth <= 0)
        return;
    // The first paint fixes the wording, elision and wrapping. A later change of the text shows
    // only once the layout has replaced the piece.
    if (!piece.textReady) {
        bool oneLine = true;
        const QString text = displayText(event, oneLine);
        piece.text.setTextFormat(Qt::PlainText);
        if (oneLine) {
            // Line breaks become spaces because the text must stay on one line.
            piece.text.setText(painter.fontMetrics().elidedText(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                                                                Qt::ElideRight, textWidth));
            piece.text.setTextWidth(-1);
        } else {
            // Static text breaks plain text only at line separators.
            piece.text.setText(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator));
            piece.text.setTextWidth(textWidth);
        }
        // Lays the text out for the current transform and font ahead of the draw call below.
        piece.text.prepare(painter.transform(), painter.font());
        piece.textReady = true;
    }
    // Asked at every paint, unlike the text, so a new colour shows without a new piece.
    painter.setPen(textColor(event));
    painter.save();
    // Wrapped text can be taller than the piece. IntersectClip respects a clip the caller has set,
    // and save and restore confine the narrower one to this text.
    painter.setClipRect(rect.adjusted(1, 1, -1, -1), Qt::IntersectClip);
    painter.drawStaticText(textLeft, rect.top() + 1, piece.text);
    painter.restore();
}
