#include "Vell_SetupCommunication.h"

#include "Vell_AllIEmails.h"
#include "Vell_Diary2OL.h"
#include "Vell_IEmailNotices.h"
#include "Vell_OneIEmail.h"
#include "Vell_OneMessRTF.h"
#include "Vell_SendInstMsg.h"
#include "Vell_Synal2OL.h"

#include <Oxal_NoticeHooks.h>
#include <Vell_ApplInfo.h>
#include <Vell_Registry.h>

void Vell_SetupCommunication(TVell_Registry &registry)
{
    TVell_CommunicationRoutes &routes = registry.Routes.Communication;
    routes.Vell_ShowDiaryToOutlook.Fill(
        [](TOxalFormF *caller, TOxalDataSet *query) { Vell_ShowDiaryToOutlook(caller, query); });
    routes.Vell_ShowPersonsToOutlook.Fill([](TOxalFormF *, int SetID) { Vell_ShowPersonsToOutlook({}, SetID); });
    routes.Vell_ShowPersonsToOutlookQ.Fill(&Vell_ShowPersonsToOutlookQ);
    registry.ApplInfo().Holders_Info.ShowSendInstMsg_Holder = [] { Vell_ShowSendInstMsg(); };
    registry.Notices().InstMessages = &Vell_ShowInstMessages;
    registry.Notices().NewIEmails = &Vell_NotifyNewIEmails;
    routes.Vell_NotifyUnreadIEmails.Fill(&Vell_NotifyUnreadIEmails);
    registry.ApplInfo().Holders_Info.ShowIEmails_Holder = [](int folder) { Vell_ShowIEmails(folder); };
    registry.AddWindow(VellShow_RefreshIEmailsFolder,
                       [](const QVariant &folder) { Vell_RefreshIEmailsFolder(folder.toInt()); });
    registry.AddWindow(TIEmailF::WindowKind, [](const QVariant &key) { Vell_ShowIEmail(key.toInt()); });
}
