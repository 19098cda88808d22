#include "Vell_ShowEnCard.h"

#include "Vell_OneEnClass.h"
#include "Vell_OneEnCustomF.h"

#include <Oxal_FormF.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_FeatureNotReady.h>
#include <Vell_Registry.h>

#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

constexpr int ShowEnFreeEvent = 981;
constexpr int ShowEnFreeTask = 982;
const QString ShowEnFreeRoutine = u"Vell_ShowOneEnFree"_s;

template <class Card>
void showEnCardOfKind(std::unique_ptr<TOneEnClass> record)
{
    if (!record)
        return;
    const int id = record->EData.En_ID;
    if (TOxalFormF *open = Find_WindowForm(Card::WindowKind, id)) {
        open->BringToFront();
        return;
    }
    Card *card = TOxalFormF::CreateMDI<Card>(Card::WindowKind, id, true, false);
    if (!card)
        return;
    record->DispForm = card;
    card->BaseEnClass = std::move(record);
    card->Before_Display();
}

// The diary's card, when the diary has registered it; it then owns the record.
void showFreeActionCard(std::unique_ptr<TOneEnClass> record)
{
    const TVell_Registry *registry = Vell_ApplInfo ? Vell_ApplInfo->Registry.get() : nullptr;
    if (!registry || !registry->ShowRoutines.Has(ShowEnFreeRoutine)) {
        Vell_FeatureNotReady(u"Κάρτα Ελεύθερης Ενέργειας"_s);
        return;
    }
    registry->ShowRoutines.Run(ShowEnFreeRoutine, {QVariant::fromValue(record.release())});
}

} // namespace

void Vell_ShowOneEnRest(std::unique_ptr<TOneEnClass> record)
{
    showEnCardOfKind<TOneEnRestF>(std::move(record));
}

void Vell_ShowOneEnEco(std::unique_ptr<TOneEnClass> record)
{
    showEnCardOfKind<TOneEnEcoF>(std::move(record));
}

void Vell_ShowOneEnDoc(std::unique_ptr<TOneEnClass> record)
{
    showEnCardOfKind<TOneEnDocF>(std::move(record));
}

void Vell_ShowEnCard(std::unique_ptr<TOneEnClass> record)
{
    if (!record)
        return;
    switch (record->EData.DbTblID) {
    case 1024:
        if (record->EData.En_Categ == ShowEnFreeEvent || record->EData.En_Categ == ShowEnFreeTask)
            showFreeActionCard(std::move(record));
        else
            Vell_ShowOneEnRest(std::move(record));
        break;
    case 2048: Vell_ShowOneEnEco(std::move(record)); break;
    case 4096: Vell_ShowOneEnDoc(std::move(record)); break;
    default: break;
    }
}
