/*
 * Holds the names and colours a calendar is drawn with and emits Changed when a setter brings a
 * different value. Names are cut to length before they are compared, so a longer spelling of the
 * stored text counts as no change. The language setters build a complete table first, so one
 * signal covers the whole switch.
 */
#include "Oxal_CalendarAppearance.h"

#include "Oxal_FrameworkTexts.h"

void TDayName::SetName(int weekday, const QString &name)
{
    const QString cut = name.left(2);
    // at() throws for a weekday outside 0 to 6, so the unchecked write below always has a valid
    // index.
    if (m_names.at(size_t(weekday)) == cut)
        return;
    m_names[size_t(weekday)] = cut;
    Q_EMIT Changed();
}

void TDayName::Assign(const TDayName &source)
{
    m_names = source.m_names;
    SetLanguageNames();
}

void TDayName::SetLanguageNames()
{
    // The framework's table runs Sunday to Saturday.
    const auto &names = Oxal_Texts.dateControls.shortDayNames;
    std::array<QString, 7> mondayFirst;
    // Weekday 0 reads entry 1, Monday; weekday 6 reads (6 + 1) % 7 = 0, Sunday.
    for (int weekday = 0; weekday < 7; ++weekday)
        mondayFirst[size_t(weekday)] = names.at(size_t((weekday + 1) % 7)).left(2);
    if (mondayFirst == m_names)
        return;
    m_names = mondayFirst;
    Q_EMIT Changed();
}

void TMonthName::SetName(int month, const QString &name)
{
    const QString cut = name.left(20);
    if (m_names.at(size_t(month - 1)) == cut)
        return;
    m_names[size_t(month - 1)] = cut;
    Q_EMIT Changed();
}

void TMonthName::Assign(const TMonthName &source)
{
    m_names = source.m_names;
    SetLanguageNames();
}

void TMonthName::SetLanguageNames()
{
    std::array<QString, 12> names;
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = Oxal_Texts.dateControls.monthNames.at(i).left(20);
    if (names == m_names)
        return;
    m_names = names;
    Q_EMIT Changed();
}

void TCalendarColors::SetColor(TColorRole role, TColor value)
{
    if (m_colors.at(size_t(role)) == value)
        return;
    m_colors[size_t(role)] = value;
    Q_EMIT Changed();
}

void TCalendarColors::Assign(const TCalendarColors &source)
{
    if (m_colors == source.m_colors)
        return;
    m_colors = source.m_colors;
    Q_EMIT Changed();
}
