#include "Vell_ServerReads.h"

#include "Oxal_ClientKbm_DM.h"
#include "Oxal_KbmClientQuery.h"

TVell_Query Vell_OpenQuery(TOxal_ClientKbm_DM &dm, const QString &sql)
{
    TVell_Query query(dm.NewQuery());
    query->setSQL(sql);
    query->OxalOpen();
    return query;
}

std::pair<TVell_Query, TVell_Query> Vell_OpenTwo(TOxal_ClientKbm_DM &dm, const QString &first, const QString &second)
{
    TVell_Query a(dm.NewQuery()), b(dm.NewQuery());
    a->setSQL(first);
    b->setSQL(second);
    dm.GetMulti({a.get(), b.get()});
    return {std::move(a), std::move(b)};
}
