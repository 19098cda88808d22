#pragma once

#include "Vell_Route.h"

class TOxalDataSet;
class TOxalFormF;

// What the communication subsystem (telephony, e-mail, Outlook's stand-in)
// answers.
struct TVell_CommunicationRoutes : TVell_RouteGroup
{
    TVell_CommunicationRoutes() : TVell_RouteGroup("communication") {}

    VELL_ROUTE(Vell_ShowMassEmail, void(TOxalFormF *Caller, int SetID));
    VELL_ROUTE(Vell_ShowPersonsToOutlook, void(TOxalFormF *Caller, int SetID));
    // The actions a list shows, exported as appointments and tasks.
    VELL_ROUTE(Vell_ShowDiaryToOutlook, void(TOxalFormF *Caller, TOxalDataSet *Query));
    // The same export over an open query of persons, which is not read again.
    VELL_ROUTE(Vell_ShowPersonsToOutlookQ, void(const QString &Caption, TOxalDataSet *Query));
    VELL_ROUTE(Vell_ShowTelHistory,
               void(int CollPhoneID, int PersonID, const QString &Number, const QString &PersonName));
    // Mode 1: by a number; 2: by a person ID, as text.
    VELL_ROUTE(Vell_ShowCustCaseTelInfo, void(int Mode, const QString &PersonOrNumber));
    VELL_ROUTE(Vell_NotifyUnreadIEmails, void(int Count));
};
