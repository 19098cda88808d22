#pragma once

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_KbmClientQuery.h>

#include <Oxal_MessageRecorder.h>
#include <Oxal_ServerError.h>

#include <memory>

// A query of the rights tables opened through a workstation's data module,
// ready to be written back to the server as a card writes its rows.
inline std::unique_ptr<TOxalKbmClientQuery> Admin_OpenTableQuery(TOxal_ClientKbm_DM &dm, const QString &sql,
                                                                 const QString &table, const QString &key)
{
    auto query = std::make_unique<TOxalKbmClientQuery>();
    query->setObjectName(QStringLiteral("RightsQ"));
    query->setSQL(sql);
    query->setTableName(table);
    query->setKeyFields(key);
    dm.Assign_Queries({query.get()});
    query->OxalOpen();
    return query;
}

// Whether the server lets the workstation's user delete actions (the
// statement deletes none).
inline bool Admin_DeletesActions(TOxal_ClientKbm_DM &dm)
{
    TOxalKbmClientQuery query;
    dm.Assign_Queries({&query});
    query.setSQL(QStringLiteral("delete from T_ENERG where EN_ID = -1"));
    try {
        TOxalMessageRecorder quiet;
        query.ExecSQL();
    } catch (const EOxalServerError &) {
        return false;
    }
    return true;
}
