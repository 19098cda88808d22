/*
 * Turns one row of an actions list into a calendar appointment, a task, both or neither.
 * Vell_ReadDiaryAction copies the row into a plain record, and the maker then decides from the
 * run's rules which kinds the record gives and fills their fields. The deciding and the filling
 * are separate calls, so the caller asks first and creates an item only when it is wanted.
 * Looked-up names are kept in the maker's own tables, which its const methods fill as they go.
 */
#include "Vell_DiaryItems.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_CalendarItems.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_LangLib.h>
#include <VellGlobals.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_Lookups.h>

#include <QTimeZone>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Start and reminder times are built in this fixed zone, so they don't shift with the zone set on
// the computer. The static is constructed once, on the first call.
const QTimeZone &officeZone()
{
    static const QTimeZone zone("Europe/Athens");
    return zone;
}

// A column the list doesn't have reads as empty text, which lets lists with different columns go
// through the same reader.
QString textOf(const TOxalDataSet &rows, const QString &name)
{
    const TOxalField *field = rows.findField(name);
    return field ? field->asString() : QString();
}

// A missing column gives 0, the value the maker takes for "no user" and "no court".
int intOf(const TOxalDataSet &rows, const QString &name)
{
    const TOxalField *field = rows.findField(name);
    return field ? field->asInteger() : 0;
}

// Midnight stands for "no time": the program stores an action without a time
// as the time 0.
QTime timeOf(const TOxalDataSet &rows)
{
    const TOxalField *field = rows.findField(u"EN_TIME"_s);
    const QTime time = field && !field->isNull() ? field->asDateTime().time() : QTime();
    return time.isValid() && time != QTime(0, 0) ? time : QTime();
}

// The cached action type's column; a type not cached has none.
QVariant typeColumn(int type, const QString &column)
{
    const auto *globals = Appl_Info ? qobject_cast<const TVellGlobF *>(Appl_Info->Appl_GlobalsForm) : nullptr;
    // The empty variant reads as 0 and as empty text. A type that is not cached therefore gives no
    // item under rule 1, and an appointment under the default rule, since empty text is not "+".
    return globals ? globals->ETypesT->lookup(u"ET_ID"_s, {type}, column) : QVariant();
}

} // namespace

TVell_DiaryAction Vell_ReadDiaryAction(const TOxalDataSet &rows, bool withThreadAnti)
{
    TVell_DiaryAction action;
    action.Type = intOf(rows, u"EN_CATEG"_s);
    action.TreeCode = textOf(rows, u"ET_KODID"_s);
    const TOxalField *date = rows.findField(u"EN_DATE"_s);
    action.Date = date ? date->asDateTime().date() : QDate();
    action.Time = timeOf(rows);
    const TOxalField *duration = rows.findField(u"EN_DURATION"_s);
    // Rounded to the nearest whole number: 22.6 becomes 23. A result of 0 means no length of its
    // own, and FillAppointment then takes the rules' default.
    action.Duration = duration ? qRound(duration->asFloat()) : 0;
    action.Memo = textOf(rows, u"EN_MEMO"_s);
    action.User = intOf(rows, u"EN_USER"_s);
    action.Court = intOf(rows, u"EN_DIKAST"_s);
    action.Status = textOf(rows, u"EN_STATUS"_s);
    action.HasStatus = textOf(rows, u"ET_HASSTATUS"_s);
    action.Customer = textOf(rows, u"CUST_NAME"_s);
    action.Anti = textOf(rows, u"ANTI_NAME"_s);
    if (withThreadAnti)
        action.ThreadAnti = textOf(rows, u"THREADANTI_NAME"_s);
    action.FileNo = textOf(rows, u"YP_ARC1"_s);
    action.Theme = textOf(rows, u"YP_THEMA"_s);
    return action;
}

// WantsTask leans on this answer for the rules other than 1, so a change to a case here also
// changes which actions become tasks.
bool TVell_DiaryItemMaker::WantsAppointment(const TVell_DiaryAction &action) const
{
    switch (m_rules.Rule) {
    case 1:
        // The two kinds are separate bits of one number: 0x40000 gives an appointment, 0x80000 a
        // task, and 0xC0000 both.
        return typeColumn(action.Type, u"ET_DISP"_s).toInt() & AppointmentBit;
    case 2:
        return action.Time.isValid();
    case 3:
        return !Is_Sxetika(action.TreeCode);
    case 4:
        return action.Time.isValid() || Is_Exel_Syz(action.TreeCode);
    default:
        return typeColumn(action.Type, u"ET_HASSTATUS"_s).toString() != u"+"_s;
    }
}

bool TVell_DiaryItemMaker::WantsTask(const TVell_DiaryAction &action) const
{
    if (m_rules.Rule == 1)
        return typeColumn(action.Type, u"ET_DISP"_s).toInt() & TaskBit;
    // The exact opposite of the appointment test, so under these rules an action gives one item,
    // never two or none.
    return !WantsAppointment(action);
}

// The tables are keyed by id alone, so a table must stay paired with one look-up function; mixing
// two would return the text of whichever came first. The returned reference points into the hash
// and may be lost at the next insertion, so callers use it at once.
const QString &TVell_DiaryItemMaker::cached(QHash<int, QString> &texts, int id, QString (*lookUp)(int)) const
{
    auto found = texts.find(id);
    if (found == texts.end())
        found = texts.insert(id, lookUp(id));
    return *found;
}

QString TVell_DiaryItemMaker::TypeText(const TVell_DiaryAction &action) const
{
    // Kept apart from m_typeNames, which holds the plain description for the categories, because
    // this text may be the full one. The rules don't change within a maker, so one function serves
    // this table.
    return cached(m_typeTexts, action.Type, m_rules.FullEnDescr ? &Get_ET_Descr : &Get_ET_FullDescr);
}

// Builds the pieces first and orders them afterwards. With positions 2, 1, 0, 0, 0 the subject is
// the customer followed by the type, and the other three are left out.
QString TVell_DiaryItemMaker::Subject(const TVell_DiaryAction &action) const
{
    std::array<QString, 5> pieces;
    pieces[TypeSlot] = u"["_s + TypeText(action) + u"]"_s;
    pieces[CustomerSlot] = u"[Πελ: %1]"_s.arg(action.Customer);
    pieces[AntiSlot] = u"[Β.Αντ: %1]"_s.arg(action.Anti);
    // A thread opponent equal to the main one would only repeat the name, so the piece stays
    // empty.
    if (!action.ThreadAnti.isEmpty() && action.ThreadAnti != action.Anti)
        pieces[ThreadAntiSlot] = u"[Αντ.N: %1]"_s.arg(action.ThreadAnti);
    if (action.User != 0)
        pieces[UserSlot] = u"[Χειρ: %1]"_s.arg(cached(m_userNames, action.User, &Get_UserName));
    // Two pieces of one position share its slot; the later one wins.
    std::array<QString, 6> bySlot;
    for (int piece = 0; piece < int(pieces.size()); ++piece) {
        // Slots 1 to 5 are usable. Position 0 drops the piece, and a number outside the array is
        // ignored rather than written past its end.
        const int position = m_rules.Positions[piece];
        if (position > 0 && position < int(bySlot.size()))
            bySlot[position] = pieces[piece];
    }
    QString subject;
    for (const QString &slot : bySlot)
        subject += slot;
    return subject;
}

QString TVell_DiaryItemMaker::Body(const TVell_DiaryAction &action) const
{
    // Line feeds, which a calendar file keeps as its line breaks; a carriage
    // return alone is lost there and runs the file code into the subject.
    return action.Memo + u"\n(Φακ Α: "_s + action.FileNo + u"\nΘέμα:"_s + action.Theme + u")"_s;
}

// Applied to the finished text just before it goes into an item, so the cached names stay in their
// own script.
QString TVell_DiaryItemMaker::Written(const QString &text) const
{
    return m_rules.Latin ? Uni_Transliterate(text) : text;
}

// The cut-off day itself is excluded: with 10 March, an action of the 10th gets no reminder and
// one of the 11th does. Without a valid cut-off the date doesn't matter.
bool TVell_DiaryItemMaker::RemindsOn(const QDate &date) const
{
    return !m_rules.NoReminderUpTo.isValid() || date > m_rules.NoReminderUpTo;
}

void TVell_DiaryItemMaker::FillTask(TOxalTask &task, const TVell_DiaryAction &action) const
{
    task.StartDate = action.Date;
    task.Subject = Written(Subject(action));
    // The types 980 to 982 carry their content in the memo, so the file details and the category
    // are left off; the subject is still built from the pieces.
    if (IsFreeType(action.Type)) {
        task.Body = Written(action.Memo + u"  "_s);
    } else {
        task.Body = Written(Body(action));
        task.Categories = Written(cached(m_typeNames, action.Type, &Get_ET_Descr));
    }
    // Both have to be "+": the type must keep a status and the action's own must be set. A type
    // without status never gives a completed task.
    task.Complete = action.HasStatus == u"+"_s && action.Status == u"+"_s;
    // The reminder falls at midnight, office time, the given number of days earlier: 10 March with
    // 2 days gives 8 March 00:00.
    if (m_rules.TaskReminder && RemindsOn(action.Date))
        task.ReminderTime = QDateTime(action.Date.addDays(-m_rules.TaskReminderDays), QTime(0, 0), officeZone());
}

void TVell_DiaryItemMaker::FillAppointment(TOxalAppointment &appointment, const TVell_DiaryAction &action) const
{
    const bool hearing = Is_Exel_Syz(action.TreeCode);
    // The action's own time wins; without one, hearings and other actions have separate defaults.
    const QTime start = action.Time.isValid() ? action.Time : hearing ? m_rules.HearingTime : m_rules.OtherTime;
    appointment.Start = QDateTime(action.Date, start, officeZone());
    // The floor of 15 applies to the defaults only. A default of 5 becomes 15, while an action's
    // own length of 10 stays 10.
    appointment.Duration = action.Duration != 0 ? action.Duration
                           : hearing            ? std::max(15, m_rules.HearingDuration)
                                                : std::max(15, m_rules.OtherDuration);
    // For these types the memo and the handler's name form both subject and body, and no category
    // or location is set.
    if (IsFreeType(action.Type)) {
        const QString text = Written(action.Memo + u"  "_s + cached(m_userNames, action.User, &Get_UserName));
        appointment.Subject = text;
        appointment.Body = text;
    } else {
        appointment.Subject = Written(Subject(action));
        appointment.Body = Written(Body(action));
        appointment.Categories = Written(cached(m_typeNames, action.Type, &Get_ET_Descr));
        appointment.Location =
            action.Court != 0 ? Written(cached(m_courtNames, action.Court, &Get_MPL_Descr)) : QString();
    }
    if (m_rules.DiaryReminder && RemindsOn(action.Date)) {
        appointment.ReminderSet = true;
        // The field counts minutes, so 2 days become 2 * 60 * 24 = 2880, while a value not given
        // in days is passed on as it is.
        appointment.ReminderMinutesBeforeStart =
            m_rules.DiaryReminderInDays ? m_rules.DiaryReminderValue * 60 * 24 : m_rules.DiaryReminderValue;
    }
}
