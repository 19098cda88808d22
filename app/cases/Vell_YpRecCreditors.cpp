/*
 * Matches a case's customer against the creditors configured in the collection settings and
 * derives from that match the extra page and the person field that holds the CIF.
 */
#include "Vell_YpRecCreditors.h"

#include <Vell_ApplInfo.h>

#include <QMap>

using namespace Qt::StringLiterals;

bool Vell_IsCreditorCustomer(int CreditorCode, int CustomerID)
{
    // Without the test on CustomerID, customer 0 would equal the default 0 returned for a creditor
    // missing from the settings.
    if (!Vell_ApplInfo || CustomerID <= 0)
        return false;
    return Vell_ApplInfo->CollCust.CustomerIDs.value(CreditorCode, 0) == CustomerID;
}

TYpRecCreditorPage Vell_CreditorPageOf(int CustomerID)
{
    if (Vell_IsCreditorCustomer(YpRecCreditor::Fenmark, CustomerID))
        return TYpRecCreditorPage::Fenmark;
    if (Vell_IsCreditorCustomer(YpRecCreditor::TarnwellCorvane, CustomerID))
        return TYpRecCreditorPage::Corvane;
    if (Vell_IsCreditorCustomer(YpRecCreditor::Telvar, CustomerID)
        || Vell_IsCreditorCustomer(YpRecCreditor::Quenby, CustomerID))
        return TYpRecCreditorPage::Telecom;
    return TYpRecCreditorPage::None;
}

QString Vell_CorvaneCifField(int CustomerID)
{
    if (Vell_IsCreditorCustomer(YpRecCreditor::TarnwellCorvane, CustomerID))
        return u"SY_USRSTR7"_s;
    if (Vell_IsCreditorCustomer(YpRecCreditor::Corvane, CustomerID))
        return u"SY_USRSTR1"_s;
    return {};
}
