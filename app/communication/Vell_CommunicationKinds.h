#pragma once

#include <Oxal_WindowKind.h>
#include <Vell_FeatureKinds.h>

#include <QList>

// The window kinds of communication; its windows join as they are built
// (the formatted memo card is a base and has none of its own); the
// persons' export as contacts is among the feature kinds.
inline constexpr int VellKind_DiaryToOutlook = 621; // the export of listed actions to the calendar and tasks
inline constexpr int VellKind_MassEmail = 149; // the mass e-mail window, key 0: one at a time
inline constexpr int VellKind_TelSettings = 860; // the telephony settings, key 0
inline constexpr int VellKind_TelConnect = 861; // the answered-call pop-up, key 0
inline constexpr int VellKind_TelHistory = 867; // the calls of one phone record, keyed by it
inline constexpr int VellKind_TelCallsLookup = 1313; // the lookup of calls, key 0
inline constexpr int VellKind_SendInstMsg = 631; // the sending of instant messages, key 0
inline constexpr int VellKind_InstMessage = 632; // one received message, key its ID
inline constexpr int VellKind_AllIEmails = 652; // the internal mailbox, key 0
inline constexpr int VellKind_IEmail = 653; // one internal e-mail, key its ID (negative while new)
inline constexpr int VellKind_IEmailUsers = 655; // the recipient picker, stand-alone and modal
inline constexpr int VellKind_LovedRecs = 911; // the user's favourite persons and cases, key 0
// Not a window: the show routine that refreshes the open mailbox when it
// shows the folder given as the key; none until the mailbox exists.
inline constexpr int VellShow_RefreshIEmailsFolder = 654;

inline const QList<TOxalWindowKind> &Vell_CommunicationKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_DiaryToOutlook", VellKind_DiaryToOutlook},
        {"VellKind_MassEmail", VellKind_MassEmail},
        {"VellKind_TelSettings", VellKind_TelSettings},
        {"VellKind_TelConnect", VellKind_TelConnect},
        {"VellKind_TelHistory", VellKind_TelHistory},
        {"VellKind_TelCallsLookup", VellKind_TelCallsLookup},
        {"VellKind_SendInstMsg", VellKind_SendInstMsg},
        {"VellKind_InstMessage", VellKind_InstMessage},
        {"VellKind_AllIEmails", VellKind_AllIEmails},
        {"VellKind_IEmail", VellKind_IEmail},
        {"VellKind_IEmailUsers", VellKind_IEmailUsers},
        {"VellKind_LovedRecs", VellKind_LovedRecs},
    };
    return kinds;
}
