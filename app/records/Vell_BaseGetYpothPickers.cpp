// The pickers that the buttons of the case search's criteria open. Each
// remembers which row or grid asked, since the answer comes back through
// the window's CallBack.
#include "Vell_BaseGetYpothF.h"

#include "Vell_SelectRecSet.h"

#include <OxalCrGrid.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DateTime.h>
#include <Oxal_MainFormF.h>
#include <Vell_Lookups.h>
#include <Vell_Routes.h>

#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

// Goes unchanged to the customer, opponent and lawyer pickers, so a change here alters how each of
// them is opened.
constexpr int ypothPersonPickerFlags = 15;
// Offset in pixels from this window's corner to the price-list picker: 10 to the right and 70
// down.
constexpr int ypothPriceListPickerRight = 10;
constexpr int ypothPriceListPickerDown = 70;

} // namespace

void TVell_BaseGetYpothF::WhenCustomerClick()
{
    CustIdx = CaseGr->GetIndexByStrID(u"CUST__CRY_PERSON"_s);
    Vell_Routes().Persons.Vell_ShowCustPicker.Run(u"Επιλογή Πελάτη"_s, u"Πελάτης:"_s, ypothPersonPickerFlags, this);
}

void TVell_BaseGetYpothF::WhenAntiClick()
{
    AntiIdx = CaseGr->GetIndexByStrID(u"ANTI__CRY_PERSON"_s);
    Vell_Routes().Persons.Vell_ShowAntiPicker.Run(u"Επιλογή Αντιδίκου"_s, u"Αντίδικος:"_s, ypothPersonPickerFlags, this);
}

// Remembers no row: the caller's windowKind travels with the request instead. One text serves as
// both title and label.
void TVell_BaseGetYpothF::WhenLspClick(int windowKind)
{
    const QString caption = u"Ορισμός Δικηγόρου Αντιδίκου"_s;
    Vell_Routes().Persons.Vell_ShowLspPicker.Run(caption, caption, ypothPersonPickerFlags, windowKind, this);
}

void TVell_BaseGetYpothF::WhenDikastClick()
{
    DikastIdx = CaseGr->GetIndexByStrID(u"YP_DIKAST"_s);
    Vell_Routes().Persons.Vell_SelectCourt.Run(u"Επιλογή Δικαστηρίου"_s, this, u"Δικαστήριο:"_s);
}

void TVell_BaseGetYpothF::WhenUserClick(const QString &which, const QString &caption)
{
    // Stored before the picker opens, because the picker itself is not told which user criterion
    // asked.
    LastUserSelName = which;
    Vell_Routes().Persons.Vell_SelectUser.Run(caption, this, caption);
}

// Areas and professions remember their grid.
void TVell_BaseGetYpothF::WhenVarCategClick(TOxalCrGrid *grid, const QString &strID)
{
    // A negative index means there is no row to ask for, and then neither remembered grid changes.
    const int idx = currentIndex(grid, strID);
    if (idx < 0)
        return;
    const TCritElemCtl &c = grid->CritArr.at(idx);
    const int list = c.IntID;
    // Both lists can be asked from more than one grid, and the answer carries only 20000 plus the
    // list, so 20001 for areas names no grid. The remembered grid fills that gap.
    if (list == ListAreas)
        LastAreaGrid = grid;
    if (list == ListProfessions)
        LastEpagGrid = grid;
    Vell_Routes().Persons.Vell_SelectVarCateg.Run(c.Descr, this, c.Descr, list);
}

// The modal price-list picker answers with the chosen list, negative when cancelled.
void TVell_BaseGetYpothF::WhenCustPriceListClick()
{
    const int idx = CustGr->GetIndexByStrID(u"CUST__PRICELIST"_s);
    if (idx < 0 || !Appl_Info)
        return;
    // With this window at (100, 50) and the main form at (20, 30), the picker opens at (130, 150).
    QPoint at = pos() + QPoint(ypothPriceListPickerRight, ypothPriceListPickerDown);
    if (Appl_Info->MainForm)
        at += Appl_Info->MainForm->pos();
    const int chosen = Vell_Routes().Ledger.Vell_PickPriceList.Run(u"Τιμοκατάλογος"_s, at, CustGr->CritArr.at(idx).Int1);
    // Only a negative answer counts as cancelled; list 0 is accepted as a choice.
    if (chosen < 0)
        return;
    Show_PickedInRow(CustGr, idx, chosen, Get_PRILI_Descr(chosen));
    CustGr->CritArr[idx].Hinttext = u"[%1] %2"_s.arg(chosen).arg(Get_PRILI_Descr(chosen));
}

void TVell_BaseGetYpothF::WhenCaseSetClick()
{
    const int idx = CaseGr->GetIndexByStrID(u"CASE_RECSET"_s);
    if (idx < 0)
        return;
    // The row's present set goes in first, so the picker starts from it. A false answer leaves the
    // row's text and hint as they were.
    CaseSet_4Select.SetID = CaseGr->CritArr.at(idx).Int1;
    if (!Vell_PickRecSet(u"(Υποθέσεις)"_s, QString::number(CaseSetType), CaseSet_4Select))
        return;
    const TRecSet_InfoType &set = CaseSet_4Select;
    // Set 12 with 40 active records out of 45 reads "[12] [# 40/45]" followed by its description.
    Show_PickedInRow(CaseGr, idx, set.SetID,
                     u"[%1] [# %2/%3] %4 "_s.arg(set.SetID).arg(set.Recs_Act).arg(set.Recs).arg(set.Descr));
    CaseGr->CritArr[idx].Hinttext = u"ID: %1 Κάτοχος: %2 Δημ: %3\rΕγγραφές: %4/%5\r%6"_s.arg(set.SetID)
                                        .arg(set.OwnerName, Oxal_FormatDateTime(u"dd.mm.yy hh:nn"_s, set.When_Ins))
                                        .arg(set.Recs_Act)
                                        .arg(set.Recs)
                                        .arg(set.Descr);
}
