#pragma once

#include <Oxal_WindowKind.h>
#include <Vell_FeatureKinds.h>

#include <QList>

// The window kinds of communication; its windows join as they are built
// (the formatted memo card is a base and has none of its own); the
// persons' export as contacts is among the feature kinds.
inline constexpr int VellKind_DiaryToOutlook = 621; // the export of listed actions to the calendar and tasks
inline constexpr int VellKind_MassEmail = 149; // the mass e-mail window, key 0: one at a time

inline const QList<TOxalWindowKind> &Vell_CommunicationKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_DiaryToOutlook", VellKind_DiaryToOutlook},
        {"VellKind_MassEmail", VellKind_MassEmail},
    };
    return kinds;
}
