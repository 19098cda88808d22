/*
 * Lists the opponents of a record set by configuring the shared person list instead of building a
 * window of its own. allAntiKind() describes the list to the base class, and the overrides supply
 * its statement and its limit check. Both overrides take the row limit from one function, so the
 * statement and the check agree on it.
 */
#include "Vell_AllAnti.h"

#include "Vell_PersonListOpen.h"

#include <Oxal_KbmClientQuery.h>
#include <Vell_ApplInfo.h>
#include <Vell_Fields.h>

using namespace Qt::StringLiterals;

namespace {

const QString allAntiAlias = u"ANTI"_s;

TVell_PersonListKind allAntiKind()
{
    TVell_PersonListKind kind;
    kind.Section = u"ANTI_GRID"_s;
    kind.ViewName = u"AntiGrid"_s;
    kind.LayoutFile = u"AntiList_Grid"_s;
    kind.Caption = u"Κατάλογος Αντιδίκων (Set)"_s;
    kind.KindDescr = u"Αντίδικοι"_s;
    kind.Alias = allAntiAlias;
    kind.SetRecType = 3;
    kind.SynallKind = 2;
    kind.PrintKind = 2;
    // Derived from SetRecType, so the picker's kinds become "3" and follow any change of that
    // code.
    kind.PickKinds = QString::number(kind.SetRecType);
    kind.CaseTags = {TVellBaseAllPersonsF::MainOpponentCases, TVellBaseAllPersonsF::OpponentCases};
    return kind;
}

int allAntiRowLimit()
{
    return Vell_ApplInfo ? Vell_ApplInfo->MaxRR.MaxAntiGen : 0;
}

} // namespace

TVell_AllAntiF::TVell_AllAntiF(QWidget *parent)
    : TVellBaseAllPersonsF(allAntiKind(), parent)
{
}

void TVell_AllAntiF::Make_SQL()
{
    // One alias constant serves the field list, the statement and kind.Alias, which keeps the
    // three from drifting apart.
    GYQ->setSQL(PartyListSQL(allAntiAlias, Disp_SetID, allAntiRowLimit(),
                             Vell_MakeFieldsSQL(u"T_SYNALL"_s, allAntiAlias, nullptr, {}, {})));
    GYQ->setParams({});
}

void TVell_AllAntiF::TsekLimits()
{
    checkRowLimit(allAntiRowLimit());
}

void Vell_ShowAntiListOfSet(int setID)
{
    Vell_OpenPersonList<TVell_AllAntiF>(TVell_AllAntiF::WindowKind, 0, setID);
}
