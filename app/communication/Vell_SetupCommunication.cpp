/*
 * Connects the communication windows to the rest of the program by filling the registry's routes,
 * holders, notice hooks and window table with functions. Nothing is opened here; callers elsewhere
 * reach these windows through the entries, by a direct route or by a window kind with a key. Most
 * lambdas only fit a function to the signature its entry expects.
 */
#include "Vell_SetupCommunication.h"

#include "Vell_AllIEmails.h"
#include "Vell_CustCaseTelInfo.h"
#include "Vell_Diary2OL.h"
#include "Vell_EmailMassSend.h"
#include "Vell_IEmailNotices.h"
#include "Vell_LovedRecsF.h"
#include "Vell_OneIEmail.h"
#include "Vell_OneMessRTF.h"
#include "Vell_SendInstMsg.h"
#include "Vell_SingleTelHist.h"
#include "Vell_Synal2OL.h"
#include "Vell_TelDataMod.h"
#include "Vell_TelLocalSettings.h"
#include "Vell_TelSettings.h"

#include <Oxal_IniFiles.h>
#include <Oxal_NoticeHooks.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_Registry.h>

namespace {

// The workstation's telephony keys join the loading of the user's settings.
void installTelephonySettings(TVell_Registry &registry)
{
    TVell_ApplInfo &info = registry.ApplInfo();
    // The settings window is reachable in two ways, through this holder and through its window
    // kind, and both end in Vell_ShowTelSettings.
    info.Holders_Info.ShowTelSettings_Holder = &Vell_ShowTelSettings;
    registry.AddWindow(TTelSettF::WindowKind, [](const QVariant &) { Vell_ShowTelSettings(); });
    info.Holders_Info.LoadTelLocalSettings_Holder = &Vell_LoadTelLocalSettings;
}

} // namespace

void Vell_SetupCommunication(TVell_Registry &registry)
{
    TVell_CommunicationRoutes &routes = registry.Routes.Communication;
    routes.Vell_ShowDiaryToOutlook.Fill(
        [](TOxalFormF *caller, TOxalDataSet *query) { Vell_ShowDiaryToOutlook(caller, query); });
    routes.Vell_ShowMassEmail.Fill(&Vell_ShowMassEmail);
    // The calling form is not needed, and the empty caption makes TSYNTOF::OpenFor use its default
    // one.
    routes.Vell_ShowPersonsToOutlook.Fill([](TOxalFormF *, int SetID) { Vell_ShowPersonsToOutlook({}, SetID); });
    routes.Vell_ShowPersonsToOutlookQ.Fill(&Vell_ShowPersonsToOutlookQ);
    routes.Vell_ShowTelHistory.Fill(&Vell_ShowTelHistory);
    routes.Vell_ShowCustCaseTelInfo.Fill(&Vell_ShowCustCaseTelInfo);
    // Opened by kind alone there is no call to show, so the key is ignored and the window starts
    // with ModeNone and no text.
    registry.AddWindow(TCustCaseTelInfoF::WindowKind, [](const QVariant &) {
        Vell_ShowCustCaseTelInfo(TCustCaseTelInfoF::ModeNone, QString());
    });
    Vell_CreateTelDM(registry.ApplInfo(), &registry.DataModule());
    installTelephonySettings(registry);
    registry.ApplInfo().Holders_Info.ShowSendInstMsg_Holder = [] { Vell_ShowSendInstMsg(); };
    registry.Notices().InstMessages = &Vell_ShowInstMessages;
    registry.Notices().NewIEmails = &Vell_NotifyNewIEmails;
    routes.Vell_NotifyUnreadIEmails.Fill(&Vell_NotifyUnreadIEmails);
    registry.ApplInfo().Holders_Info.ShowIEmails_Holder = [](int folder) { Vell_ShowIEmails(folder); };
    registry.ApplInfo().Holders_Info.ShowLovedRecs_Holder = [] { Vell_ShowLovedRecs(); };
    registry.AddWindow(TLoved1F::WindowKind, [](const QVariant &) { Vell_ShowLovedRecs(); });
    // This kind opens no card of its own: the key carries a mailbox folder number, such as
    // TIEmailF::SentFolder (2), and that folder is refreshed.
    registry.AddWindow(VellShow_RefreshIEmailsFolder,
                       [](const QVariant &folder) { Vell_RefreshIEmailsFolder(folder.toInt()); });
    // The key is the e-mail's ID; a negative one opens a new e-mail.
    registry.AddWindow(TIEmailF::WindowKind, [](const QVariant &key) { Vell_ShowIEmail(key.toInt()); });
}
