#pragma once

#include <QStringList>

class TOxalKbmClientQuery;
class TOxal_ClientKbm_DM;
class TVellGlobF;

// Stores what a settings window changed in its editing copy (filled by
// Vell_DbIni_OpenSections; table T_DBINI, key INI_ID): new rows get their IDs
// from GEN_INI_ID, the changed rows are written in one request, the other
// clients are told which sections changed, and the cache takes those sections
// as the database now has them. False when the server refused the write (the
// refusal was shown; the cache is unchanged). A failed request throws
// EOxalServerError.
bool Vell_DbIni_SaveSections(TVellGlobF &form, TOxal_ClientKbm_DM &dm, const QStringList &names,
                             TOxalKbmClientQuery &editing);
