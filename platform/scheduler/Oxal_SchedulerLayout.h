#pragma once

#include "Oxal_SchedulerTypes.h"

#include <QDate>
#include <QHash>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QStaticText>

#include <vector>

class TOxalSchedulerStorage;

// The geometry of one period of a scheduler view: its headers, its cells
// (a day column of the day and week views, a day of the month view, a
// resource's row of the time line) and the places of the events inside
// them. Only events of the period and of the visible resources are laid
// out; a change of some events renews only the cells they leave or enter.
class TOxalSchedulerLayout
{
public:
    struct Params
    {
        TOxalSchedulerViewKind kind = TOxalSchedulerViewKind::Day;
        TOxalSchedulerGrouping grouping = TOxalSchedulerGrouping::None; // None, ByResource or ByDate
        QDate firstDay;
        int dayCount = 1;
        QDate month; // the month view's own month, for its headers
        QList<qint64> resourceIds;
        QStringList resourceNames;
        QSize size;
        int timeScale = 30;
        int firstRow = 0; // the first time row (day, week) or time step (time line) shown
        bool operator==(const Params &) const = default;
    };

    struct Piece
    {
        qint64 id = 0;
        QRect rect;
        // The drawn text, made at the first paint and kept while the piece stays.
        mutable QStaticText text;
        mutable bool textReady = false;
    };

    struct Cell
    {
        QRect rect;
        QDateTime start;
        QDateTime end;
        bool hasResource = false;
        qint64 resourceId = 0;
        int dayIndex = 0;
        int hidden = 0; // events that did not fit
        std::vector<qint64> members;
        std::vector<Piece> pieces;
    };

    struct Header
    {
        QRect rect;
        QString text;
        TOxalSchedulerArea area = TOxalSchedulerArea::DayHeader;
        QDate day;
        bool hasResource = false;
        qint64 resourceId = 0;
    };

    static constexpr int HeaderHeight = 22;
    static constexpr int RulerWidth = 48;
    static constexpr int RowHeight = 20;
    static constexpr int LineHeight = 18;
    static constexpr int DayNumberHeight = 16;
    static constexpr int StepWidth = 48;
    static constexpr int ResourceColumnWidth = 100;

    void build(const Params &params, const TOxalSchedulerStorage &storage);
    // Takes in the changed events; the region whose drawing changed.
    QRegion update(const QList<qint64> &ids, const TOxalSchedulerStorage &storage);

    const Params &params() const { return m_params; }
    const std::vector<Cell> &cells() const { return m_cells; }
    const std::vector<Header> &headers() const { return m_headers; }
    QRect rulerRect() const { return m_ruler; }
    QDateTime periodStart() const;
    QDateTime periodEnd() const;

    TOxalSchedulerHit hitTest(const QPoint &point) const;
    QList<QRect> eventRects(qint64 id) const;
    QList<QRect> spanRects(const QDateTime &start, const QDateTime &finish, bool hasResource, qint64 resourceId) const;
    int hiddenCount(const QDate &day, bool hasResource, qint64 resourceId) const;
    // The rectangle of a cell's note of hidden events.
    QRect hiddenNoteRect(const Cell &cell) const;
    bool isTimed() const; // day and week views: a time ruler
    bool isTimeLine() const { return m_params.kind == TOxalSchedulerViewKind::TimeLine; }

private:
    void buildColumns();
    void buildTimeLine();
    void addColumnHeaders(int left, int width, int columnWidth, const QList<QPair<int, int>> &columns);
    QList<int> cellsFor(const TOxalSchedulerEvent &event) const;
    void layCell(Cell &cell, const TOxalSchedulerStorage &storage);
    void layTimedCell(Cell &cell, std::vector<const TOxalSchedulerEvent *> &events);
    void layLines(Cell &cell, std::vector<const TOxalSchedulerEvent *> &events);
    void layLanes(Cell &cell, std::vector<const TOxalSchedulerEvent *> &events);
    int timeX(const Cell &cell, const QDateTime &when) const;
    int timeY(const Cell &cell, const QDateTime &when) const;
    QDateTime slotAt(const Cell &cell, const QPoint &point) const;
    int resourceIndexOf(qint64 id) const;

    Params m_params;
    std::vector<Cell> m_cells;
    std::vector<Header> m_headers;
    QRect m_ruler;
    QHash<qint64, QList<int>> m_cellsOfEvent;
    std::vector<int> m_cellOfDayResource; // by day index * (resources + 1) + resource index + 1
};
