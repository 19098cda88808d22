/*
 * Runs SQL on a fresh query for each call, attached to the program's data module, and hands an
 * opened one over to the caller.
 */
#include "Vell_KthmaQuery.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_KbmClientQuery.h>

namespace {

std::unique_ptr<TOxalKbmClientQuery> kthmaStatement(const QString &sql, const QVariantList &params)
{
    auto query = std::make_unique<TOxalKbmClientQuery>();
    // Attached before the text and values are set; without a data module this step is skipped.
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({query.get()});
    query->setSQL(sql);
    query->setParams(params);
    return query;
}

} // namespace

std::unique_ptr<TOxalKbmClientQuery> Vell_KthmaOpen(const QString &sql, const QVariantList &params)
{
    auto query = kthmaStatement(sql, params);
    query->OxalOpen();
    return query;
}

void Vell_KthmaExecute(const QString &sql, const QVariantList &params)
{
    kthmaStatement(sql, params)->ExecSQL();
}
