/*
 * Turns appointments and tasks into iCalendar text with libical, and that text back into items.
 * Serialize() builds a VEVENT or VTODO, fills it through the add helpers and hands it to
 * calendarText(), which wraps it in a VCALENDAR. Oxal_ReadCalendarItem() parses the text, picks
 * the first event or else the first task, and copies its properties into a new item. A libical
 * component owns what is added to it, so freeing the outermost one frees the whole tree.
 */
#include "Oxal_CalendarItems.h"

#include <QTimeZone>

#include <libical/ical.h>

using namespace Qt::StringLiterals;

// Start times carry the office's zone by its IANA name, and the file carries
// the zone's rules under that name for readers that do not know it; alarms
// at a fixed time are written in UTC.
namespace {

// Carries BillingInformation, for which iCalendar has no property. addCommon() and markerOf() must
// use the same name, or the value is lost on reading.
constexpr const char *MarkerProperty = "X-BILLING-INFORMATION";
// Written as the TZID of start times and looked up in both Qt's and libical's zone data, so it has
// to be a name that both know.
constexpr const char *OfficeZone = "Europe/Athens";

// Making a zone reads its rules from disk, so the office's one is kept.
const QTimeZone &officeZone()
{
    static const QTimeZone zone(OfficeZone);
    return zone;
}

// Frees the component with everything under it at the end of the scope. Do not copy it: both
// copies would free the same tree.
struct ComponentRef
{
    icalcomponent *component;
    ~ComponentRef() { icalcomponent_free(component); }
};

// The temporary array lives until the end of the caller's full expression, so its constData()
// stays valid while libical copies the string.
QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

// `make` is one of libical's icalproperty_new_ functions. Empty text writes no property, and
// textOf() reads a missing property as empty, so the two agree.
void addText(icalcomponent *component, icalproperty *(*make)(const char *), const QString &text)
{
    if (!text.isEmpty())
        icalcomponent_add_property(component, make(utf8(text).constData()));
}

// Gives the wall-clock time in the office zone: 10:00 UTC becomes 12:00 in January and 13:00 in
// July. The result does not hold the zone, so the caller must add the TZID parameter.
icaltimetype localTime(const QDateTime &moment)
{
    const QDateTime local = moment.toTimeZone(officeZone());
    icaltimetype time = icaltime_null_time();
    time.year = local.date().year();
    time.month = local.date().month();
    time.day = local.date().day();
    time.hour = local.time().hour();
    time.minute = local.time().minute();
    time.second = local.time().second();
    return time;
}

// Starting from the null date marks the value as a DATE, written without a time or zone.
icaltimetype dateOnly(const QDate &date)
{
    icaltimetype time = icaltime_null_date();
    time.year = date.year();
    time.month = date.month();
    time.day = date.day();
    return time;
}

QDateTime fromIcal(const icaltimetype &time, const QTimeZone &zone)
{
    return QDateTime(QDate(time.year, time.month, time.day), QTime(time.hour, time.minute, time.second), zone);
}

// The UID is the entry's identity, which readCommon() passes to the new item. DTSTAMP is the
// current time, so serializing an unchanged item twice can give different bytes.
void addCommon(icalcomponent *component, const TOxalCalendarItem &item)
{
    icalcomponent_add_property(component, icalproperty_new_uid(utf8(item.EntryID()).constData()));
    icalcomponent_add_property(component,
                               icalproperty_new_dtstamp(icaltime_current_time_with_zone(icaltimezone_get_utc_timezone())));
    addText(component, icalproperty_new_summary, item.Subject);
    addText(component, icalproperty_new_description, item.Body);
    addText(component, icalproperty_new_categories, item.Categories);
    if (!item.BillingInformation.isEmpty()) {
        icalproperty *marker = icalproperty_new_x(utf8(item.BillingInformation).constData());
        icalproperty_set_x_name(marker, MarkerProperty);
        icalcomponent_add_property(component, marker);
    }
}

// iCalendar requires a DESCRIPTION in a DISPLAY alarm, hence the fixed text, which is not read
// back. Of the trigger's two halves, time and duration, the caller leaves the unused one null, and
// libical writes the other.
void addAlarm(icalcomponent *component, const icaltriggertype &trigger)
{
    icalcomponent *alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(alarm, icalproperty_new_description("Υπενθύμιση"));
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    icalcomponent_add_component(component, alarm);
}

// True as soon as one property of the item names the office zone. Tasks are written with a plain
// date and a UTC alarm, so they need no zone rules.
bool usesOfficeZone(icalcomponent *item)
{
    for (icalproperty *p = icalcomponent_get_first_property(item, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(item, ICAL_ANY_PROPERTY)) {
        icalparameter *tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
        if (tzid && qstrcmp(icalparameter_get_tzid(tzid), OfficeZone) == 0)
            return true;
    }
    return false;
}

// The office zone's rules as the system's zone data gives them, named as the
// times name it; none when the system has no data for it.
icalcomponent *officeZoneRules()
{
    icaltimezone *zone = icaltimezone_get_builtin_timezone(OfficeZone);
    icalcomponent *rules = zone ? icaltimezone_get_component(zone) : nullptr;
    if (!rules)
        return nullptr;
    // The built-in component belongs to libical. The calendar frees whatever is added to it, so it
    // gets a clone.
    icalcomponent *copy = icalcomponent_new_clone(rules);
    // libical may put a prefix before the zone name in its own TZID. Without the renaming, the
    // rules would not match the TZID on the start time.
    if (icalproperty *name = icalcomponent_get_first_property(copy, ICAL_TZID_PROPERTY))
        icalproperty_set_tzid(name, OfficeZone);
    return copy;
}

// Takes over `item`, which is freed with the calendar on return; the caller must not use it
// afterwards.
QByteArray calendarText(icalcomponent *item)
{
    ComponentRef calendar{icalcomponent_new(ICAL_VCALENDAR_COMPONENT)};
    icalcomponent_add_property(calendar.component, icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.component, icalproperty_new_prodid("-//Tavrion//Item Store//EL"));
    if (usesOfficeZone(item))
        if (icalcomponent *rules = officeZoneRules())
            icalcomponent_add_component(calendar.component, rules);
    icalcomponent_add_component(calendar.component, item);
    // The _r variant returns a buffer that the caller must free, so the bytes are copied before it
    // is released.
    char *text = icalcomponent_as_ical_string_r(calendar.component);
    const QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

// Takes the first property of the kind; an absent one gives an empty string. `get` returns memory
// owned by the property, so it is copied into a QString.
QString textOf(icalcomponent *component, icalproperty_kind kind, const char *(*get)(const icalproperty *))
{
    icalproperty *property = icalcomponent_get_first_property(component, kind);
    return property ? QString::fromUtf8(get(property)) : QString();
}

QString markerOf(icalcomponent *component)
{
    // A component may hold several X- properties, so they are searched by name instead of taking
    // the first.
    for (icalproperty *p = icalcomponent_get_first_property(component, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
        if (qstrcmp(icalproperty_get_x_name(p), MarkerProperty) == 0)
            return QString::fromUtf8(icalproperty_get_x(p));
    }
    return {};
}

// A time without a TZID is read as UTC. The office zone comes from the kept object, while another
// name makes Qt load that zone.
QTimeZone zoneOf(icalproperty *property)
{
    icalparameter *tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    if (!tzid)
        return QTimeZone::utc();
    const char *name = icalparameter_get_tzid(tzid);
    return qstrcmp(name, OfficeZone) == 0 ? officeZone() : QTimeZone(name);
}

// Looks at the first alarm only. With no alarm or trigger both halves are null, and the readers
// test or use the half they need: appointments the duration, tasks the time.
icaltriggertype triggerOf(icalcomponent *component)
{
    icalcomponent *alarm = icalcomponent_get_first_component(component, ICAL_VALARM_COMPONENT);
    icalproperty *trigger = alarm ? icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY) : nullptr;
    icaltriggertype none{icaltime_null_time(), icaldurationtype_null_duration()};
    return trigger ? icalproperty_get_trigger(trigger) : none;
}

// `Item` needs a constructor taking a folder and a UID. The concrete type is returned so that the
// caller can go on to fill its own fields.
template <class Item>
std::unique_ptr<Item> readCommon(icalcomponent *component, TOxalItemFolder &folder)
{
    auto item = std::make_unique<Item>(folder, textOf(component, ICAL_UID_PROPERTY, icalproperty_get_uid));
    item->BillingInformation = markerOf(component);
    item->Subject = textOf(component, ICAL_SUMMARY_PROPERTY, icalproperty_get_summary);
    item->Body = textOf(component, ICAL_DESCRIPTION_PROPERTY, icalproperty_get_description);
    item->Categories = textOf(component, ICAL_CATEGORIES_PROPERTY, icalproperty_get_categories);
    return item;
}

std::unique_ptr<TOxalItem> readAppointment(icalcomponent *event, TOxalItemFolder &folder)
{
    auto item = readCommon<TOxalAppointment>(event, folder);
    item->Location = textOf(event, ICAL_LOCATION_PROPERTY, icalproperty_get_location);
    if (icalproperty *start = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY))
        item->Start = fromIcal(icalproperty_get_dtstart(start), zoneOf(start));
    // libical gives seconds and the field holds minutes: PT1H30M is 5400 seconds, or 90.
    if (icalproperty *duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY))
        item->Duration = icaldurationtype_as_int(icalproperty_get_duration(duration)) / 60;
    const icaltriggertype trigger = triggerOf(event);
    item->ReminderSet = !icaldurationtype_is_null_duration(trigger.duration);
    // A trigger before the start is negative: -PT15M is -900 seconds, which the minus sign and the
    // division turn into 15.
    item->ReminderMinutesBeforeStart = -icaldurationtype_as_int(trigger.duration) / 60;
    return item;
}

std::unique_ptr<TOxalItem> readTask(icalcomponent *todo, TOxalItemFolder &folder)
{
    auto item = readCommon<TOxalTask>(todo, folder);
    if (icalproperty *start = icalcomponent_get_first_property(todo, ICAL_DTSTART_PROPERTY)) {
        // Only the calendar date is taken and no zone is applied, so the day cannot shift.
        const icaltimetype date = icalproperty_get_dtstart(start);
        item->StartDate = QDate(date.year, date.month, date.day);
    }
    item->Complete = icalcomponent_get_status(todo) == ICAL_STATUS_COMPLETED;
    const icaltriggertype trigger = triggerOf(todo);
    if (!icaltime_is_null_time(trigger.time))
        item->ReminderTime = fromIcal(trigger.time, QTimeZone::utc());
    return item;
}

} // namespace

QByteArray TOxalAppointment::Serialize() const
{
    icalcomponent *event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    addCommon(event, *this);
    addText(event, icalproperty_new_location, Location);
    icalproperty *start = icalproperty_new_dtstart(localTime(Start));
    // localTime() gave wall-clock fields only. Without this parameter zoneOf() would take them for
    // UTC, and a winter start at 12:00 in Athens would come back two hours late.
    icalproperty_add_parameter(start, icalparameter_new_tzid(OfficeZone));
    icalcomponent_add_property(event, start);
    icalcomponent_add_property(event, icalproperty_new_duration(icaldurationtype_from_int(Duration * 60)));
    // The sign is turned so that the alarm comes before the start: 15 minutes become -900 seconds.
    if (ReminderSet)
        addAlarm(event, {icaltime_null_time(), icaldurationtype_from_int(-ReminderMinutesBeforeStart * 60)});
    return calendarText(event);
}

QByteArray TOxalTask::Serialize() const
{
    icalcomponent *todo = icalcomponent_new(ICAL_VTODO_COMPONENT);
    addCommon(todo, *this);
    if (StartDate.isValid())
        icalcomponent_add_property(todo, icalproperty_new_dtstart(dateOnly(StartDate)));
    if (Complete)
        icalcomponent_add_property(todo, icalproperty_new_status(ICAL_STATUS_COMPLETED));
    if (ReminderTime.isValid()) {
        // A task's alarm is a fixed moment rather than an offset, so it is converted to UTC, the
        // zone in which readTask() reads it.
        const icaltimetype at = icaltime_from_timet_with_zone(ReminderTime.toSecsSinceEpoch(), 0,
                                                              icaltimezone_get_utc_timezone());
        addAlarm(todo, {at, icaldurationtype_null_duration()});
    }
    return calendarText(todo);
}

// The caller gets null when the text cannot be parsed or has neither component. The item holds
// copies of its values, so the parsed tree can be freed on return.
std::unique_ptr<TOxalItem> Oxal_ReadCalendarItem(const QByteArray &text, TOxalItemFolder &folder)
{
    icalcomponent *parsed = icalparser_parse_string(text.constData());
    if (!parsed)
        return nullptr;
    ComponentRef calendar{parsed};
    if (icalcomponent *event = icalcomponent_get_first_component(parsed, ICAL_VEVENT_COMPONENT))
        return readAppointment(event, folder);
    if (icalcomponent *todo = icalcomponent_get_first_component(parsed, ICAL_VTODO_COMPONENT))
        return readTask(todo, folder);
    return nullptr;
}
