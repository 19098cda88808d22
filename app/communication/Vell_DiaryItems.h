#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>

#include <array>

class TOxalAppointment;
class TOxalDataSet;
class TOxalTask;

// The rules of one export run: which actions become appointments, tasks or
// both, how the subject is put together, the start and length of actions
// without their own, and the reminders.
struct TVell_DiaryExportRules
{
    // 1 by the type's two columns, 2 no time means task, 3 related
    // documents are tasks, 4 time or hearing means calendar, 5 a type with
    // status means task.
    int Rule = 1;
    // The type's own description rather than its path from the root.
    bool FullEnDescr = false;
    bool Latin = false;
    // The subject slots (0 leaves the piece out) of the type, customer, main
    // opponent, thread opponent and handler, in this order.
    std::array<int, 5> Positions{1, 2, 3, 4, 0};
    QTime HearingTime{9, 0};
    QTime OtherTime{9, 0};
    int HearingDuration = 15;
    int OtherDuration = 15;
    bool TaskReminder = false;
    int TaskReminderDays = 2;
    bool DiaryReminder = false;
    bool DiaryReminderInDays = false;
    int DiaryReminderValue = 1;
    // Items dated on or before it get no reminder; none when not valid.
    QDate NoReminderUpTo;
};

// One listed action as the export reads it.
struct TVell_DiaryAction
{
    int Type = 0;
    QString TreeCode;
    QDate Date;
    // Not valid when the action has no time of its own.
    QTime Time;
    int Duration = 0;
    QString Memo;
    int User = 0;
    int Court = 0;
    QString Status;
    QString HasStatus;
    QString Customer;
    QString Anti;
    QString ThreadAnti;
    QString FileNo;
    QString Theme;
};

// The current row of an actions list; the thread opponent only when the
// list has that column.
TVell_DiaryAction Vell_ReadDiaryAction(const TOxalDataSet &rows, bool withThreadAnti);

// What one action becomes under the rules: the item kinds it gives and
// their fields. The action types' columns come from the cached types.
class TVell_DiaryItemMaker
{
public:
    static constexpr int AppointmentBit = 0x40000;
    static constexpr int TaskBit = 0x80000;
    static constexpr int TypeSlot = 0, CustomerSlot = 1, AntiSlot = 2, ThreadAntiSlot = 3, UserSlot = 4;

    explicit TVell_DiaryItemMaker(const TVell_DiaryExportRules &rules) : m_rules(rules) {}

    bool WantsAppointment(const TVell_DiaryAction &action) const;
    bool WantsTask(const TVell_DiaryAction &action) const;
    // The filled slots joined in slot order.
    QString Subject(const TVell_DiaryAction &action) const;
    void FillTask(TOxalTask &task, const TVell_DiaryAction &action) const;
    void FillAppointment(TOxalAppointment &appointment, const TVell_DiaryAction &action) const;

    static bool IsFreeType(int type) { return type >= 980 && type <= 982; }

private:
    QString TypeText(const TVell_DiaryAction &action) const;
    // The looked-up texts of a type, a user and a court, once each per maker.
    const QString &cached(QHash<int, QString> &texts, int id, QString (*lookUp)(int)) const;
    QString Body(const TVell_DiaryAction &action) const;
    QString Written(const QString &text) const;
    bool RemindsOn(const QDate &date) const;

    TVell_DiaryExportRules m_rules;
    // A maker lives for one run: the help tables stay as they were at its start.
    mutable QHash<int, QString> m_typeTexts;
    mutable QHash<int, QString> m_typeNames;
    mutable QHash<int, QString> m_userNames;
    mutable QHash<int, QString> m_courtNames;
};
