/*
 * Runs work under a catch for data layer and standard exceptions and turns a failure into a
 * message box and a false result. The box names the step and, if the data module has one, its
 * current request.
 */
#include "Oxal_GuardedRun.h"

#include "Oxal_ClientKbm_DM.h"
#include "Oxal_ServerError.h"

#include <Oxal_ApplLib.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_MessageHook.h>

#include <QtGlobal>

#include <exception>

namespace {

QString currentRequest()
{
    const auto *dm = Oxal_ApplDataModule();
    return dm ? dm->CurrentStep() : QString();
}

} // namespace

void Oxal_ShowFailure(const QString &step, const QString &message)
{
    // The box text is HTML, so message and step are escaped: a "<" in a server message shows as a
    // character and does not start a tag.
    QString text = OxalHTMLEscape(message) + QStringLiteral("<br><br>Βήμα: <b>") + OxalHTMLEscape(step)
        + QStringLiteral("</b>");
    const QString request = currentRequest();
    if (!request.isEmpty())
        text += QStringLiteral("<br>Αίτηση: ") + OxalHTMLEscape(request);
    OxalMessageDlg(text, mkStop, {Oxal_MsgOKCaption()}, 1);
}

bool Oxal_GuardedRun(const QString &step, const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const EOxalServerError &error) {
        Oxal_ShowFailure(step, error.message());
    } catch (const std::exception &error) {
        Oxal_ShowFailure(step, QString::fromUtf8(error.what()));
    }
    return false;
}

void Oxal_ReportUnexpected(const QString &where, const QString &message)
{
    // Logging comes before the box, so the record does not depend on the box being answered.
    qCritical("unexpected failure in %s: %s", qPrintable(where), qPrintable(message));
    if (Appl_Info && Appl_Info->FilesInfo && !Appl_Info->FilesInfo->FailsLogFName.isEmpty())
        Appl_Info->Write_Log_ToFile(Appl_Info->FilesInfo->FailsLogFName, where, message);
    Oxal_ShowFailure(where, message);
}
