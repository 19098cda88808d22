/*
 * Keeps lists of reactions per table number and calls them when a notice arrives. There are
 * separate lists for whole tables, single records and settings sections, and a notice reaches only
 * the lists of its own kind. Reactions run in the order they were added, each in its own
 * Oxal_GuardedRun with a text naming the notice.
 */
#include "Oxal_NoticeHooks.h"

#include "Oxal_GuardedRun.h"

void TOxalNoticeHooks::OnTable(int table, TTableReaction reaction)
{
    m_tables[table].append(std::move(reaction));
}

void TOxalNoticeHooks::OnRecord(int table, TRecordReaction reaction)
{
    m_records[table].append(std::move(reaction));
}

void TOxalNoticeHooks::OnSections(int table, TSectionsReaction reaction)
{
    m_sections[table].append(std::move(reaction));
}

void TOxalNoticeHooks::DispatchTable(int table) const
{
    const QString step = QStringLiteral("notice of table %1").arg(table);
    // value() returns a copy of the list, so a reaction added during the loop waits for the next
    // notice. A table without reactions gives an empty list and no new entry.
    for (const TTableReaction &reaction : m_tables.value(table))
        Oxal_GuardedRun(step, reaction);
}

void TOxalNoticeHooks::DispatchRecord(int table, int recordId, int action) const
{
    const QString step = QStringLiteral("notice of record %1 of table %2").arg(recordId).arg(table);
    // The lambda fits the record's arguments to a call without any; the action is passed on
    // unchanged.
    for (const TRecordReaction &reaction : m_records.value(table))
        Oxal_GuardedRun(step, [&] { reaction(recordId, action); });
}

void TOxalNoticeHooks::DispatchSections(int table, const QString &condition) const
{
    const QString step = QStringLiteral("notice of settings sections of table %1").arg(table);
    for (const TSectionsReaction &reaction : m_sections.value(table))
        Oxal_GuardedRun(step, [&] { reaction(condition); });
}
