/*
 * Puts the product's own requests on top of the framework's data module. Password changes and the
 * making of action sets wait for the server's reply, while the two Ask_Async methods return a
 * request ID at once and leave the answer to a receiver. The free functions give the same password
 * request to other data modules and find the product's module through the application information.
 */
#include "Vell_DataMod.h"

#include "Vell_ApplInfo.h"

#include <Oxal_ApplLib.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_Protocol.h>
#include <Oxal_ReplyForms.h>

namespace {

constexpr int ActionSetConstant = 0;

} // namespace

TVell_DM::~TVell_DM()
{
    // The disconnect runs while the object is still a TVell_DM; once the base destructor starts,
    // virtual calls no longer reach this class.
    DoDisconnect();
}

void TVell_DM::Apply_Appl_Subscriptions()
{
    Subscribe_ClusterMessages(Oxal_ClusterName);
}

void TVell_DM::Check_for_New_IEmails()
{
    // The program that owns the main window's mail panel; companion
    // programs share the data module but not the panel.
    constexpr qint32 MainProgramKind = 10101;
    // The base runs first, so that the panel gets the count as it stands after that call.
    TOxal_ClientKbm_DM::Check_for_New_IEmails();
    if (!Vell_ApplInfo || Vell_ApplInfo->Appl_Kind != MainProgramKind)
        return;
    if (const auto &show = Vell_ApplInfo->MainWindow_Hooks.Show_UnreadIEmails_Holder)
        show(Vell_ApplInfo->IMessEmailInfo->UnReaden_IEmailsCnt);
}

void TVell_DM::SetOrigins_ByPrefix_Complex(TOxalKbmClientQuery &AQuery, const QString &TblName,
                                           const QStringList &MoreFlds, const QStringList &ExclFlds,
                                           const QString &WantedPrefix)
{
    // The two lists change places here: the base takes the excluded fields before the additional
    // ones. Both have the same type, so the compiler would not notice a mix-up.
    AQuery.SetOrigins_ByPrefix_Complex(TblName, WantedPrefix, ExclFlds, MoreFlds);
}

namespace {

// A password request's whole-number answer, RequestFailed with `error` otherwise.
int passwordRequest(TOxal_ClientKbm_DM &dm, const QString &function, const QCborArray &args, QString &error)
{
    // Only a failed request or a reply of another type fills the error text. A refusal such as -12
    // is a whole number, so it comes back as the result with the error text untouched.
    const TOxalReply reply = dm.Request(OxalService::Advf, function, args);
    if (reply.isError()) {
        error = reply.error;
        return TVell_DM::RequestFailed;
    }
    if (!reply.value.isInteger()) {
        error = function + QStringLiteral(": the reply is not a whole number");
        return TVell_DM::RequestFailed;
    }
    return int(reply.value.toInteger());
}

} // namespace

int TVell_DM::Change_Password(const QString &currentPassword, const QString &newPassword, QString &error)
{
    return passwordRequest(*this, OxalFunction::ChangePassword,
                           {Uni_UpperCase(currentPassword), Uni_UpperCase(newPassword)}, error);
}

int TVell_DM::Set_User_Password(int userID, const QString &password, QString &error)
{
    return Vell_Set_User_Password(*this, userID, password, error);
}

int Vell_Set_User_Password(TOxal_ClientKbm_DM &dm, int userID, const QString &password, QString &error)
{
    return passwordRequest(dm, OxalFunction::SetUserPassword, {userID, Uni_UpperCase(password)}, error);
}

void TVell_DM::RecSetEnerg_make(int ACateg, const QString &ADescr, const QString &Sql1024, const QString &Sql2048,
                                const QString &Sql4096, int &RecSetID, int &Recs, int &SetKind)
{
    // The description goes before the category, unlike in the parameter list. The asynchronous
    // request sends the same seven values in the same order, with the loading statement as the
    // eighth.
    const QString lines = setRequest(OxalFunction::RecSetActionsMake, {LoggedInUserID(), ActionSetConstant, ADescr,
                                                                        ACateg, Sql1024, Sql2048, Sql4096});
    // The numbers are read one after another, so an exception at a later one leaves the earlier
    // outputs already assigned.
    RecSetID = setReplyNumber(lines, QStringLiteral("SET_ID"));
    Recs = setReplyNumber(lines, QStringLiteral("SET_RECS"));
    SetKind = setReplyNumber(lines, QStringLiteral("SET_RECTYPE"));
}

qint64 TVell_DM::Ask_Async_EnergSetData(int ACateg, const QString &ADescr, const QString &Sql1024,
                                        const QString &Sql2048, const QString &Sql4096, const QString &LoadSql)
{
    return Request_Async(OxalService::Set, OxalFunction::RecSetActionsData,
                         {LoggedInUserID(), ActionSetConstant, ADescr, ACateg, Sql1024, Sql2048, Sql4096, LoadSql});
}

qint64 TVell_DM::Ask_Async_AlarmData(const QString &AlarmSql)
{
    return Request_Async(OxalService::Set, OxalFunction::AlarmData, {AlarmSql});
}

TVell_DM *Vell_DM()
{
    // The cast gives null for a data module of another class, so callers must check the result.
    return Appl_Info ? qobject_cast<TVell_DM *>(Appl_Info->Appl_DataModule) : nullptr;
}
