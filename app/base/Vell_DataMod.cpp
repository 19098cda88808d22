#include "Vell_DataMod.h"

#include <Oxal_ApplLib.h>
#include <Oxal_LangLib.h>
#include <Oxal_Protocol.h>

TVell_DM::~TVell_DM()
{
    DoDisconnect();
}

void TVell_DM::Apply_Appl_Subscriptions()
{
    Subscribe_ClusterMessages(Oxal_ClusterName);
}

int TVell_DM::Change_Password(const QString &currentPassword, const QString &newPassword, QString &error)
{
    const TOxalReply reply = Request(OxalService::Advf, OxalFunction::ChangePassword,
                                     {Uni_UpperCase(currentPassword), Uni_UpperCase(newPassword)});
    if (reply.isError()) {
        error = reply.error;
        return RequestFailed;
    }
    if (!reply.value.isInteger()) {
        error = QStringLiteral("CHANGE_PASSWORD: the reply is not a whole number");
        return RequestFailed;
    }
    return int(reply.value.toInteger());
}

TVell_DM *Vell_DM()
{
    return Appl_Info ? qobject_cast<TVell_DM *>(Appl_Info->Appl_DataModule) : nullptr;
}
