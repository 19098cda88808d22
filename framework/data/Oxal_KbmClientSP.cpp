/*
 * Runs a stored procedure through the bound data module and loads the reply into this dataset. The
 * data module, service, procedure name and parameters must be set before ExecProc. A missing data
 * module, an error reply or a reply without a loadable image raises EOxalServerError.
 */
#include "Oxal_KbmClientSP.h"

#include "Oxal_ClientKbm_DM.h"
#include "Oxal_ServerError.h"

#include <Oxal_DataSetImage.h>
#include <Oxal_Protocol.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_TableImage.h>

void TOxalKbmClientSP::ExecProc()
{
    if (!m_client)
        throw EOxalServerError(QStringLiteral("%1 is not bound to a data module").arg(objectName()));
    const TOxalReply reply = m_client->Request(m_service, OxalFunction::StoredProc,
                                               {m_procedure, Oxal_ParamsToCbor(m_params)},
                                               TOxalClientTransport::ReplyValue::Encoded);
    if (reply.isError())
        throw EOxalServerError(reply.error);
    QList<TOxalTableImage> images;
    QString error;
    // The checks stop at the first that fails, so constFirst is reached only when there is an
    // image. Further images are not loaded.
    if (!Oxal_ReplyImages(reply, images, &error) || images.isEmpty()
        || !Oxal_LoadDataSetFromImage(*this, images.constFirst(), &error))
        throw EOxalServerError(QStringLiteral("%1: %2").arg(m_procedure, error));
}
