#pragma once

#include "Oxal_SchedulerHooks.h"
#include "Oxal_SchedulerLayout.h"
#include "Oxal_SchedulerStorage.h"
#include "Oxal_SchedulerTypes.h"

#include <QDate>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <list>

class QMenu;
class QScrollBar;
class TOxalSchedulerResources;

// The scheduler view: the events of a storage drawn per resource in a day,
// week, month or time-line calendar, grouped by resource, by date or not at
// all. It lays out only the visible period and resources, keeps the layouts
// of the periods it showed and renews them only for changed events. It
// selects time spans and events, reports double clicks, pops up a menu per
// area, and drags and resizes events after asking the veto hook; what a drag
// or resize means is reported and left to the owner: the view never changes
// an event's resource, never edits it in place and never deletes it.
class TOxalSchedulerView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxResourcesPerPage = 7;

    explicit TOxalSchedulerView(QWidget *parent = nullptr);
    ~TOxalSchedulerView() override;

    void setStorage(TOxalSchedulerStorage *storage);
    TOxalSchedulerStorage *storage() const { return m_storage; }
    void setResources(TOxalSchedulerResources *resources);
    TOxalSchedulerHooks &hooks() { return m_hooks; }
    void setImages(const QList<QPixmap> &images);
    // Lays out and draws every event anew, after the hooks' answers changed.
    void refreshDrawing();

    void setViewKind(TOxalSchedulerViewKind kind);
    TOxalSchedulerViewKind viewKind() const { return m_kind; }
    void setGrouping(TOxalSchedulerGrouping grouping);
    TOxalSchedulerGrouping grouping() const { return m_grouping; }
    TOxalSchedulerGrouping effectiveGrouping() const;

    // The day and week views' time scale and the time line's time step, in minutes.
    void setTimeScale(int minutes);
    int timeScale() const { return m_timeScale; }
    void setTimeStep(int minutes);
    int timeStep() const { return m_timeStep; }
    // One step finer or coarser, on the time line's step or else the time scale.
    void zoomFiner();
    void zoomCoarser();
    void setFirstVisibleTime(const QTime &time);

    void setResourcesPerPage(int count); // kept between 1 and 7
    int resourcesPerPage() const { return m_resourcesPerPage; }
    void setFirstVisibleResource(int index);
    int firstVisibleResource() const { return m_firstResource; }
    void nextResourcePage();
    void priorResourcePage();
    QList<qint64> visibleResourceIds() const;

    // The selected days: the day view and the time line show them all, the
    // week view the week of the first, the month view its month.
    void setSelectedDays(const QDate &first, const QDate &last);
    void goToDate(const QDate &date);
    QDate firstSelectedDay() const { return m_firstDay; }
    QDate lastSelectedDay() const { return m_lastDay; }
    QDateTime periodStart() const;
    QDateTime periodEnd() const;

    TOxalSchedulerHit hitTest(const QPoint &point) const;
    QList<QRect> eventRects(qint64 id) const;
    int hiddenEventCount(const QDate &day, bool hasResource = false, qint64 resourceId = 0) const;
    QList<qint64> selectedEvents() const;
    void selectEvent(qint64 id, bool add = false);
    // The selected time span (area TimeSlot), or an empty hit.
    TOxalSchedulerHit selectedSpan() const { return m_span; }
    QString eventHint(qint64 id) const;
    QString eventText(qint64 id) const;

    void setAreaMenu(TOxalSchedulerArea area, QMenu *menu);
    QMenu *areaMenu(TOxalSchedulerArea area) const;

signals:
    void eventDoubleClicked(qint64 id);
    void emptySlotDoubleClicked(const TOxalSchedulerHit &slot);
    void eventsMoved(const QList<TOxalSchedulerMove> &moves);
    void eventResized(const TOxalSchedulerMove &resize);
    void contextMenuRequested(const TOxalSchedulerHit &hit, const QPoint &globalPos);
    void visibleResourcesChanged();
    void selectionChanged();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    enum class Gesture { None, Pressed, Selecting, Dragging, ResizingStart, ResizingFinish, Refused };

    struct CachedLayout
    {
        TOxalSchedulerLayout layout;
        QSet<qint64> pending; // events changed while another period was shown
    };

    TOxalSchedulerLayout::Params currentParams() const;
    TOxalSchedulerLayout &layout() const;
    void geometryChanged();
    void eventsChanged(const QList<qint64> &ids, bool batch);
    void resourcesChanged();
    void updateResourceBar();
    void noteVisibleResources();
    Gesture edgeGesture(const TOxalSchedulerHit &hit, const QPoint &point) const;
    void startGesture(const QPoint &point);
    void extendSpan(const QPoint &point);
    QList<TOxalSchedulerMove> pendingMoves(const QPoint &point) const;
    void finishGesture(const QPoint &point);
    void setSpan(const TOxalSchedulerHit &span);

    QPointer<TOxalSchedulerStorage> m_storage;
    QPointer<TOxalSchedulerResources> m_resources;
    TOxalSchedulerHooks m_hooks;
    QList<QPixmap> m_images;
    TOxalSchedulerViewKind m_kind = TOxalSchedulerViewKind::Day;
    TOxalSchedulerGrouping m_grouping = TOxalSchedulerGrouping::Automatic;
    int m_timeScale = 30;
    int m_timeStep = 60;
    int m_firstMinute = 8 * 60;
    int m_resourcesPerPage = 1;
    int m_firstResource = 0;
    QDate m_firstDay;
    QDate m_lastDay;
    QList<qint64> m_lastVisibleResources;
    QList<qint64> m_selected;
    TOxalSchedulerHit m_span;
    QHash<int, QPointer<QMenu>> m_menus;
    QScrollBar *m_resourceBar = nullptr;

    mutable std::list<CachedLayout> m_layouts; // the shown period first
    mutable bool m_layoutValid = false;

    Gesture m_gesture = Gesture::None;
    QPoint m_pressPoint;
    TOxalSchedulerHit m_pressHit;
    QPoint m_lastPoint;
};
