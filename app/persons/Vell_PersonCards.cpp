/*
 * Opens the right card for a person through a table of openers keyed by person kind.
 * Vell_OpenPersonCard looks the kind up in the database and hands over to
 * Vell_OpenPersonCardByKind, which calls the opener.
 */
#include "Vell_PersonCards.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

QHash<int, TVell_PersonCardOpener> &personCardOpeners()
{
    // Created on first call, so openers can register during start-up in whatever order.
    static QHash<int, TVell_PersonCardOpener> openers;
    return openers;
}

} // namespace

void Vell_SetPersonCardOpener(int PersonKind, TVell_PersonCardOpener opener)
{
    // A second opener for the same kind replaces the first.
    personCardOpeners().insert(PersonKind, std::move(opener));
}

void Vell_OpenPersonCard(int PersonID)
{
    auto *dm = Oxal_ApplDataModule();
    if (!dm || PersonID == 0)
        return;
    TOxalKbmClientQuery query;
    dm->Assign_Queries({&query});
    query.setSQL(u"select SY_ID,SY_KIND,SY_ISFP from T_SYNALL where SY_ID=?"_s);
    query.setParams({PersonID});
    query.OxalOpen();
    if (query.isEmpty())
        return;
    // "+" marks a natural person; other values, null included, count as legal.
    Vell_OpenPersonCardByKind(PersonID, query.fieldByName(u"SY_KIND"_s).asInteger(),
                              query.fieldByName(u"SY_ISFP"_s).asString() == u"+"_s);
}

void Vell_OpenPersonCardByKind(int PersonID, int PersonKind, bool Natural)
{
    if (PersonID == 0)
        return;
    const auto opener = personCardOpeners().constFind(PersonKind);
    if (opener != personCardOpeners().constEnd())
        (*opener)(PersonID, Natural, PersonKind);
}
