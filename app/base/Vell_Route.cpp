/*
 * Holds the part of a route that does not depend on its parameters: enrolment in the group, and
 * the two ways a call can go, a not-ready message or a guarded run.
 */
#include "Vell_Route.h"

#include "Vell_FeatureNotReady.h"

#include <Oxal_GuardedRun.h>

TVell_RouteSlot::TVell_RouteSlot(TVell_RouteGroup &group, const char *name)
    : m_group(group)
    , m_name(QString::fromLatin1(name))
{
    // The group keeps a plain pointer and has no way to drop it, so a slot must not be destroyed
    // before its group is finished with; VELL_ROUTE makes it a member of the group.
    group.m_slots.append(this);
}

void TVell_RouteSlot::ShowNotReady(const QString &caption)
{
    Vell_FeatureNotReady(caption);
}

void TVell_RouteSlot::RunGuarded(const std::function<void()> &work) const
{
    Oxal_GuardedRun(m_name, work);
}
