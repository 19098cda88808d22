/*
 * Looks up a feature's show routine by name and runs it in the error guard; a name that nobody
 * registered ends in the not-ready message.
 */
#include "Vell_ShowRoutines.h"

#include "Vell_ApplInfo.h"
#include "Vell_FeatureNotReady.h"
#include "Vell_Registry.h"

#include <Oxal_GuardedRun.h>

void TVell_ShowRoutines::Add(const QString &name, TRoutine routine)
{
    m_routines.insert(name, std::move(routine));
}

bool TVell_ShowRoutines::Run(const QString &name, const QVariantList &args) const
{
    const auto found = m_routines.constFind(name);
    if (found == m_routines.constEnd())
        return false;
    // The answer is true even if the routine failed inside the guard, so a failure there is not
    // followed by the message that the feature is not available.
    Oxal_GuardedRun(name, [&] { (*found)(args); });
    return true;
}

void Vell_RunShowRoutine(const QString &name, const QVariantList &args, const QString &caption)
{
    const bool ran = Vell_ApplInfo && Vell_ApplInfo->Registry && Vell_ApplInfo->Registry->ShowRoutines.Run(name, args);
    if (!ran)
        Vell_FeatureNotReady(caption);
}
