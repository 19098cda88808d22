#pragma once

#include <QString>

#include <memory>
#include <utility>

class TOxalKbmClientQuery;
class TOxal_ClientKbm_DM;

// The reads of the cache's own loaders: queries of the data module, opened
// and freed by their caller. A failed read throws EOxalServerError.
using TVell_Query = std::unique_ptr<TOxalKbmClientQuery>;

TVell_Query Vell_OpenQuery(TOxal_ClientKbm_DM &dm, const QString &sql);
// Two selects in one multi-query request.
std::pair<TVell_Query, TVell_Query> Vell_OpenTwo(TOxal_ClientKbm_DM &dm, const QString &first, const QString &second);
