#include "Vell_CalcDateLimits.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Vell_Lookups.h>

#include <QMultiHash>

using namespace Qt::StringLiterals;

namespace {

// How far before the start the first read reaches, and at least how far
// every later read runs on.
constexpr int dateLimitBackMargin = 5;
constexpr int dateLimitMinReadAhead = 31;

struct TDateLimitHoliday {
    int place = 0;
    QString descr;
};

// The state that the routine's steps share: the region, the direction, the
// running count, the holidays read so far and the visited-days table.
class TDateLimitRun
{
public:
    TDateLimitRun(TOxalKbmClientQuery &holidays, int region, TOxalDataSet *visitedDays, int flags, int effectiveCount)
        : m_holidays(holidays)
        , m_region(region)
        , m_regionPrefix(region ? Get_VC_RootSQLTreeCodeByID(region) : QString())
        , m_visited(visitedDays)
        , m_step(flags & DateLimit_Backwards ? -1 : 1)
        , m_noAugust(flags & DateLimit_NoAugust)
        , m_count(effectiveCount)
    {
    }

    void readFirstWindow(const QDate &start);
    QDate Classify_Day(QDate day);
    QDate Step_CalendarDays(const QDate &start);
    QDate countWorkingDays(const QDate &start);

private:
    void ensureRead(const QDate &day);
    void read(const QDate &from, const QDate &to);
    bool applies(int place);
    // The class of the day, and the holiday's text for a holiday.
    int classOf(const QDate &day, QString &holidayText);
    void list(const QDate &day, int dayClass, const QString &holidayText);

    TOxalKbmClientQuery &m_holidays;
    const int m_region;
    const QString m_regionPrefix;
    TOxalDataSet *m_visited;
    const int m_step;
    const bool m_noAugust;
    const int m_count;
    int m_counted = 0;
    QDate m_readFrom;
    QDate m_readTo;
    QMultiHash<QDate, TDateLimitHoliday> m_byDate;
    QHash<int, QString> m_prefixes;
};

void TDateLimitRun::readFirstWindow(const QDate &start)
{
    const int reach = 3 * m_count;
    if (m_step > 0)
        read(start.addDays(-dateLimitBackMargin), start.addDays(reach));
    else
        read(start.addDays(-reach), start.addDays(dateLimitBackMargin));
}

void TDateLimitRun::read(const QDate &from, const QDate &to)
{
    m_holidays.close();
    m_holidays.setSQL(u"select * from T_HOLIDAYS where HOL_DATE between ? and ? order by HOL_DATE"_s);
    m_holidays.setParams({from, to});
    m_holidays.OxalOpen();
    const int date = m_holidays.fieldIndex(u"HOL_DATE"_s);
    const int place = m_holidays.fieldIndex(u"HOL_PLACE"_s);
    const int descr = m_holidays.fieldIndex(u"HOL_DESCR"_s);
    // Inserted backwards, so that the hash gives each date's rows in read order.
    for (int row = m_holidays.recordCount() - 1; row >= 0; --row)
        m_byDate.insert(m_holidays.valueAt(row, date).toDate(),
                        {m_holidays.valueAt(row, place).toInt(), m_holidays.valueAt(row, descr).toString()});
    m_readFrom = m_readFrom.isValid() ? qMin(m_readFrom, from) : from;
    m_readTo = m_readTo.isValid() ? qMax(m_readTo, to) : to;
}

// A run of weekends, holidays or August can reach past what was read: the
// next stretch is read before the day is judged.
void TDateLimitRun::ensureRead(const QDate &day)
{
    const int ahead = qMax(3 * m_count, dateLimitMinReadAhead);
    if (day > m_readTo)
        read(m_readTo.addDays(1), day.addDays(ahead));
    else if (day < m_readFrom)
        read(day.addDays(-ahead), m_readFrom.addDays(-1));
}

bool TDateLimitRun::applies(int place)
{
    if (m_region == 0 || place == 0)
        return true;
    auto found = m_prefixes.constFind(place);
    if (found == m_prefixes.constEnd())
        found = m_prefixes.insert(place, Get_VC_RootSQLTreeCodeByID(place));
    return !found->isEmpty() && m_regionPrefix.startsWith(*found);
}

int TDateLimitRun::classOf(const QDate &day, QString &holidayText)
{
    if (Is_Weekend(day))
        return DayWeekend;
    ensureRead(day);
    // Every row of the date is looked at: another region's strike on the
    // same day must not hide the holiday that applies.
    const QList<TDateLimitHoliday> rows = m_byDate.values(day);
    for (const TDateLimitHoliday &holiday : rows) {
        if (applies(holiday.place)) {
            holidayText = holiday.descr;
            return DayHoliday;
        }
    }
    if (m_noAugust && day.month() == 8)
        return DayAugust;
    return DayCounted;
}

void TDateLimitRun::list(const QDate &day, int dayClass, const QString &holidayText)
{
    if (!m_visited)
        return;
    m_visited->append();
    m_visited->fieldByName(u"C_ID"_s).setInteger(m_counted);
    m_visited->fieldByName(u"C_DATE"_s).setDate(day);
    m_visited->fieldByName(u"C_ATTR"_s).setInteger(dayClass);
    if (dayClass == DayCounted)
        m_visited->fieldByName(u"C_NUM"_s).setInteger(m_counted);
    m_visited->fieldByName(u"C_DESCR"_s).setString(dayClass == DayHoliday ? holidayText : Vell_DayClassText(dayClass));
    m_visited->post();
}

QDate TDateLimitRun::Classify_Day(QDate day)
{
    for (;;) {
        QString holidayText;
        const int dayClass = classOf(day, holidayText);
        if (dayClass == DayCounted)
            ++m_counted;
        list(day, dayClass, holidayText);
        if (dayClass == DayCounted)
            return day;
        day = day.addDays(m_step);
    }
}

QDate TDateLimitRun::countWorkingDays(const QDate &start)
{
    QDate day = start.addDays(m_step);
    for (;;) {
        day = Classify_Day(day);
        if (m_counted >= m_count)
            return day;
        day = day.addDays(m_step);
    }
}

// Steps count unless they land in an August that is not counted; the day
// reached is then moved on past weekends, holidays and August.
QDate TDateLimitRun::Step_CalendarDays(const QDate &start)
{
    QDate day = start;
    int steps = 0;
    do {
        day = day.addDays(m_step);
        if (!(m_noAugust && day.month() == 8))
            ++steps;
    } while (steps < m_count);
    return Classify_Day(day);
}

} // namespace

bool Is_Weekend(const QDate &day)
{
    return day.dayOfWeek() >= 6;
}

QString Vell_DayClassText(int dayClass)
{
    switch (dayClass) {
    case DayCounted: return u"Συνυπολογιζόμενη"_s;
    case DayWeekend: return u"Σαββατ/κο"_s;
    case DayAugust: return u"Αύγουστος (αγνοείται)"_s;
    default: return u"????"_s;
    }
}

void Vell_DefineCalcDatesTable(TOxalDataSet &table)
{
    using T = TOxalFieldType;
    table.close();
    table.clearFields();
    table.addFields({{u"C_ID"_s, T::Integer},
                     {u"C_DATE"_s, T::Date},
                     {u"C_ATTR"_s, T::Integer},
                     {u"C_NUM"_s, T::Integer},
                     {u"C_DESCR"_s, T::WideString, 50}});
    table.open();
}

QDate Calc_DateLimit(TOxalKbmClientQuery &holidays, int count, int region, TOxalDataSet *visitedDays, int flags,
                     const QDate &start)
{
    if (visitedDays)
        visitedDays->emptyTable();
    // Backwards the days are full days: the deadline is the (N+1)-th day before.
    const int effective = qMax(1, flags & DateLimit_Backwards ? count + 1 : count);
    TDateLimitRun run(holidays, region, visitedDays, flags, effective);
    run.readFirstWindow(start);
    return flags & DateLimit_WorkingDays ? run.countWorkingDays(start) : run.Step_CalendarDays(start);
}
