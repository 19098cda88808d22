#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

enum class TOxalSchedulerViewKind { Day, Week, Month, TimeLine };

// Automatic groups by resource whenever there are resources to group by.
enum class TOxalSchedulerGrouping { Automatic, None, ByResource, ByDate };

// The parts of the view a click or a context menu can land on.
enum class TOxalSchedulerArea { Nothing, Event, TimeSlot, DayHeader, ResourceHeader, TimeRuler };

enum class TOxalSchedulerOperation { Drag, Resize };

// One event as the storage read it from its row. The label colour is the
// stored colour value, 0x00BBGGRR.
struct TOxalSchedulerEvent
{
    qint64 id = 0;
    QString caption;
    int eventType = 0;
    QDateTime start;
    QDateTime finish;
    int labelColor = 0;
    QString message;
    int options = 0;
    qint64 resourceId = 0;
    QStringList customNames;
    QVariantList customValues;

    QVariant customValue(const QString &name) const
    {
        for (int i = 0; i < customNames.size(); ++i)
            if (customNames[i].compare(name, Qt::CaseInsensitive) == 0)
                return customValues.value(i);
        return {};
    }
    bool operator==(const TOxalSchedulerEvent &) const = default;
};

// What a drag or a resize reports for one event: its new times, on its own
// resource.
struct TOxalSchedulerMove
{
    qint64 id = 0;
    QDateTime start;
    QDateTime finish;
    qint64 resourceId = 0;
};

// What lies under a point of the view. A time slot carries its span and its
// resource (none when the view is not grouped by resource).
struct TOxalSchedulerHit
{
    TOxalSchedulerArea area = TOxalSchedulerArea::Nothing;
    qint64 eventId = 0;
    bool hasResource = false;
    qint64 resourceId = 0;
    QDateTime start;
    QDateTime finish;
};
