/*
 * Lists the customers of a record set through the shared person list, with its own codes, captions
 * and row limit. allCustKind() is handed to the base class on construction, while the statement is
 * put together later from the set on display. The limit is read again at each use, so the
 * statement and the check follow the current application settings.
 */
#include "Vell_AllCust.h"

#include "Vell_PersonListOpen.h"

#include <Oxal_KbmClientQuery.h>
#include <Vell_ApplInfo.h>
#include <Vell_Fields.h>

using namespace Qt::StringLiterals;

namespace {

const QString allCustAlias = u"Cust"_s;

TVell_PersonListKind allCustKind()
{
    TVell_PersonListKind kind;
    kind.Section = u"Cust_GRID"_s;
    kind.ViewName = u"CustGrid"_s;
    kind.LayoutFile = u"CustList_Grid"_s;
    kind.Caption = u"Κατάλογος Πελατών (Set)"_s;
    kind.KindDescr = u"Πελάτες"_s;
    kind.Alias = allCustAlias;
    kind.SetRecType = 2;
    kind.SynallKind = 1;
    kind.PrintKind = 1;
    // The customers' picker offers the sets of customers and of all persons.
    kind.PickKinds = u"1,2"_s;
    kind.CaseTags = {TVellBaseAllPersonsF::MainCustomerCases, TVellBaseAllPersonsF::CustomerCases};
    kind.DeptMarker = true;
    return kind;
}

int allCustRowLimit()
{
    // The limit falls back to 0 when the application info has not been created.
    return Vell_ApplInfo ? Vell_ApplInfo->MaxRR.MaxCustGen : 0;
}

} // namespace

TVell_AllCustF::TVell_AllCustF(QWidget *parent)
    : TVellBaseAllPersonsF(allCustKind(), parent)
{
}

void TVell_AllCustF::Make_SQL()
{
    // The set ID and the limit go in through the arguments of PartyListSQL(), and the query's
    // parameter list is left empty.
    GYQ->setSQL(PartyListSQL(allCustAlias, Disp_SetID, allCustRowLimit(),
                             Vell_MakeFieldsSQL(u"T_SYNALL"_s, allCustAlias, nullptr, {}, {})));
    GYQ->setParams({});
}

void TVell_AllCustF::TsekLimits()
{
    checkRowLimit(allCustRowLimit());
}

void Vell_ShowCustListOfSet(int setID)
{
    Vell_OpenPersonList<TVell_AllCustF>(TVell_AllCustF::WindowKind, 0, setID);
}
