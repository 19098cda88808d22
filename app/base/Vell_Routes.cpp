/*
 * Finds the routes in force for callers and lists them across the groups.
 */
#include "Vell_Routes.h"

#include "Vell_ApplInfo.h"
#include "Vell_Registry.h"

QList<TVell_RouteSlot *> TVell_Routes::AllSlots()
{
    QList<TVell_RouteSlot *> all;
    // The order is that of Groups(), then of declaration within a group; a group missing from
    // Groups() would be missing here too.
    std::apply([&all](const auto &...group) { ((all += group.Slots()), ...); }, Groups());
    return all;
}

const TVell_Routes &Vell_Routes()
{
    if (Vell_ApplInfo && Vell_ApplInfo->Registry)
        return Vell_ApplInfo->Registry->Routes;
    // Made on the first call that finds no registry, then shared by later ones.
    static const TVell_Routes none;
    return none;
}
