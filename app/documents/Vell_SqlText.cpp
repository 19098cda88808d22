/*
 * Opens a statement in a query that may have been used before, dropping its old rows and filter
 * first, and shows the message for a failed fetch.
 */
#include "Vell_SqlText.h"

#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>

using namespace Qt::StringLiterals;

void Vell_OpenSqlText(TOxalKbmClientQuery &query, const TVell_SqlText &sql)
{
    query.close();
    query.setFiltered(false);
    query.setSQL(sql.Text);
    query.setParams(sql.Params);
    query.OxalOpen();
}

void Vell_ShowFetchFailure(const char *serverText)
{
    // The message is shown as markup, so the server's text is escaped separately.
    OxalMessageDlgNoEsc(u"Σφάλμα κατά την Ανάκτηση των Στοιχείων!<br>"_s + OxalHTMLEscape(QString::fromUtf8(serverText)),
                        mkStop, {u"OK"_s});
}
