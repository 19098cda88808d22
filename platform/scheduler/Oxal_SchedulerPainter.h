#pragma once

#include "Oxal_SchedulerLayout.h"

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSet>

class QPainter;
class TOxalSchedulerStorage;
struct TOxalSchedulerEvent;
struct TOxalSchedulerHooks;

// Draws one laid-out period of a scheduler view: headers, the time ruler,
// the cells with their grid, the events through the drawing hooks, the notes
// of hidden events, the selected time span and the outline of a drag.
class TOxalSchedulerPainter
{
public:
    struct State
    {
        QSet<qint64> selectedEvents;
        QList<QRect> selectedSpan;
        QList<QRect> dragOutline;
        QRect exposed;
    };

    TOxalSchedulerPainter(const TOxalSchedulerLayout &layout, const TOxalSchedulerStorage &storage,
                          const TOxalSchedulerHooks &hooks, const QList<QPixmap> &images);

    void paint(QPainter &painter, const State &state) const;

    // The hooks' answers with the view's defaults.
    QColor background(const TOxalSchedulerEvent &event) const;
    QColor textColor(const TOxalSchedulerEvent &event) const;
    int imageIndex(const TOxalSchedulerEvent &event) const;
    // The one-line text of the hook, or the view's own layout when it gives none.
    QString displayText(const TOxalSchedulerEvent &event, bool &oneLine) const;

private:
    void paintHeaders(QPainter &painter) const;
    void paintRuler(QPainter &painter) const;
    void paintCells(QPainter &painter, const State &state) const;
    void paintEvents(QPainter &painter, const State &state) const;
    void paintEvent(QPainter &painter, const TOxalSchedulerEvent &event, const TOxalSchedulerLayout::Piece &piece,
                    bool selected) const;

    const TOxalSchedulerLayout &m_layout;
    const TOxalSchedulerStorage &m_storage;
    const TOxalSchedulerHooks &m_hooks;
    const QList<QPixmap> &m_images;
};
