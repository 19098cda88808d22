#include "Vell_SetupGlobals.h"

#include "VellGlobals.h"
#include "Vell_DeptAccess.h"
#include "Vell_HelpTableReloads.h"
#include "Vell_HelpTablesLoad.h"
#include "Vell_Lookups.h"
#include "Vell_UserRights.h"
#include "Vell_UserRightsLoad.h"

#include <Oxal_ApplMessages.h>
#include <Oxal_KbmClientQuery.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_Registry.h>

#include <QScopeGuard>

namespace {

constexpr int BlobNotesMaxLength = 4096;
// To the open windows of one kind: the table they show was read again.
constexpr int TableReloadedMessage = 33179;

TVell_BusyIndicator busyOf(const TVell_Registry &registry)
{
    return [&registry](bool busy) { registry.ShowBusy(busy); };
}

void applyRowLimits(TMaxRecsRet &limits, const QMap<int, int> &bySelection)
{
    const std::pair<int, qint32 TMaxRecsRet::*> fields[] = {
        {120001, &TMaxRecsRet::MaxCasesGen},   {120002, &TMaxRecsRet::MaxCasesEachCust},
        {120003, &TMaxRecsRet::MaxCasesEachAnti}, {120004, &TMaxRecsRet::MaxCasesColl},
        {120101, &TMaxRecsRet::MaxYpEnergGen}, {120102, &TMaxRecsRet::MaxYpEnergCurr},
        {120202, &TMaxRecsRet::MaxCustGen},    {120203, &TMaxRecsRet::MaxAntiGen},
        {120204, &TMaxRecsRet::MaxLSPGen},     {120205, &TMaxRecsRet::MaxSynallGen}};
    for (const auto &[selection, field] : fields) {
        if (bySelection.contains(selection))
            limits.*field = bySelection.value(selection);
    }
}

void reloadCurrentUser(const TVell_Registry &registry, TVellGlobF &form)
{
    TVell_ApplInfo &info = registry.ApplInfo();
    TVell_DM &dm = registry.DataModule();
    registry.ShowBusy(true);
    const auto idle = qScopeGuard([&registry] { registry.ShowBusy(false); });
    const TVell_UserReload reload =
        Vell_ReLoad_CurrUser(form, dm, *User_Info, info.IsRemote, info.MaxRR.ReadMaxRecs_FromDB);
    const TVell_CurrUserRights &rights = form.CurrUserRights;
    info.User_Restriction_ForStdFields = rights.User_Restriction_ForStdFields;
    info.User_Restriction_EnTypes = rights.User_Restriction_EnTypes;
    info.User_Restriction_ForUsrDefFields = rights.User_Restriction_ForUsrDefFields;
    info.Role_Restriction_ForStdFields = rights.Role_Restriction_ForStdFields;
    info.Role_Restriction_EnTypes = rights.Role_Restriction_EnTypes;
    info.Role_Restriction_ForUsrDefFields = rights.Role_Restriction_ForUsrDefFields;
    applyRowLimits(info.MaxRR, reload.maxRecs);
    Vell_Set_DeptAccessRights();
    if (info.IMessEmailInfo)
        info.IMessEmailInfo->UnReaden_IEmailsCnt = reload.unreadIEmails;
    // Later checks of the data module count the same user's unread mail.
    if (dm.UnReadenIEmailsQ)
        dm.UnReadenIEmailsQ->setSQL(Vell_UnreadIEmailsSql(User_Info->User_id));
}

void loadHelpTables(const TVell_Registry &registry, TVellGlobF &form, int mask)
{
    TVell_ApplInfo &info = registry.ApplInfo();
    const TVell_HelpTablesFacts facts = Vell_Load_HelpTables(form, registry.DataModule(), quint8(mask),
                                                             info.Curr_DbSchemaVers, busyOf(registry));
    if (facts.enMemoIsBlob) {
        info.En_Memo_IS_Blob = *facts.enMemoIsBlob;
        if (info.En_Memo_IS_Blob)
            info.En_Memo_MaxLen = BlobNotesMaxLength;
    }
    if (info.LG_Info)
        Vell_Apply_LedgerPeriodCodes(*info.LG_Info, facts);
}

} // namespace

void Vell_SetupGlobals(TVell_Registry &registry)
{
    TVell_ApplInfo &info = registry.ApplInfo();
    TVell_DM &dm = registry.DataModule();
    auto *form = new TVellGlobF(&dm);
    info.Appl_GlobalsForm = form;
    form->FillBigImList();
    form->FillEditIm();
    info.Appl_MainImageList = form->MainImList;
    info.Appl_BigImageList = form->BigImList;
    QObject::connect(form, &QObject::destroyed, [&info] {
        info.Appl_GlobalsForm = nullptr;
        info.Appl_MainImageList = nullptr;
        info.Appl_BigImageList = nullptr;
    });
    info.Holders_Info.ReLoad_CurrUser_Holder = [&registry, form] { reloadCurrentUser(registry, *form); };
    info.Holders_Info.Load_HelpTables_Holder = [&registry, form](int mask) { loadHelpTables(registry, *form, mask); };
    info.Holders_Info.Get_CollCreditor_Descr_Holder = [](qint32 code) { return Get_CollCreditor_Descr(code); };
    info.Holders_Info.Get_DeptRootSQL_Holder = [](qint32 deptID) { return Get_VC_RootSQLTreeCodeByID(deptID); };
    Vell_Install_HelpTableReloads(registry.Notices(), *form, dm, busyOf(registry), [](int windowKind) {
        Oxal_PostApplMessage(windowKind, 0, TableReloadedMessage);
    });
}
