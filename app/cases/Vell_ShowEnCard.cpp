/*
 * Opens the card that fits an action record and passes the record's ownership along.
 * Vell_ShowEnCard chooses the opener, and three of the cards share one template that varies only
 * in the card class. The record is moved at each step, so a path that opens no card frees it.
 */
#include "Vell_ShowEnCard.h"

#include "Vell_OneEnClass.h"
#include "Vell_OneEnCustomF.h"

#include <Oxal_FormF.h>
#include <Oxal_WindLib.h>
#include <Vell_Routes.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int ShowEnFreeEvent = 981;
constexpr int ShowEnFreeTask = 982;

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
    // Set while the record is still held here; the move on the next line leaves this pointer null.
    record->DispForm = card;
    card->BaseEnClass = std::move(record);
    // Comes last, when card and record know each other.
    card->Before_Display();
}

// The diary's card, when the diary is there; it then owns the record.
void showFreeActionCard(std::unique_ptr<TOneEnClass> record)
{
    Vell_Routes().Diary.Vell_ShowOneEnFree.Run(u"Κάρτα Ελεύθερης Ενέργειας"_s, std::move(record));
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
        // The category counts only within table 1024: 981 in table 2048 still opens the economic
        // card.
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
