#pragma once

#include "Oxal_Item.h"

#include <QDate>
#include <QDateTime>

#include <memory>

// What appointments and tasks share.
class TOxalCalendarItem : public TOxalItem
{
public:
    QString Subject;
    QString Body;
    QString Categories;

protected:
    using TOxalItem::TOxalItem;
};

// An appointment of the calendar, written as an iCalendar VEVENT.
class TOxalAppointment : public TOxalCalendarItem
{
public:
    explicit TOxalAppointment(TOxalItemFolder &folder) : TOxalCalendarItem(folder) {}
    TOxalAppointment(TOxalItemFolder &folder, const QString &uid) : TOxalCalendarItem(folder, uid) {}

    QString Location;
    QDateTime Start;
    // Minutes.
    int Duration = 0;
    bool ReminderSet = false;
    int ReminderMinutesBeforeStart = 0;

protected:
    QByteArray Serialize() const override;
};

// A task, written as an iCalendar VTODO.
class TOxalTask : public TOxalCalendarItem
{
public:
    explicit TOxalTask(TOxalItemFolder &folder) : TOxalCalendarItem(folder) {}
    TOxalTask(TOxalItemFolder &folder, const QString &uid) : TOxalCalendarItem(folder, uid) {}

    QDate StartDate;
    bool Complete = false;
    // No reminder when not valid.
    QDateTime ReminderTime;

protected:
    QByteArray Serialize() const override;
};

// Reads an appointment or a task back from the iCalendar text of its file;
// none when the text holds neither.
std::unique_ptr<TOxalItem> Oxal_ReadCalendarItem(const QByteArray &text, TOxalItemFolder &folder);
