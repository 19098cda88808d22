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
#include <Vell_ShowRoutines.h>

#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

constexpr int ypothPersonPickerFlags = 15;
constexpr int ypothPriceListPickerRight = 10;
constexpr int ypothPriceListPickerDown = 70;

QVariant ypothPickerCaller(QObject *window)
{
    return QVariant::fromValue<QObject *>(window);
}

} // namespace

void TVell_BaseGetYpothF::WhenCustomerClick()
{
    CustIdx = CaseGr->GetIndexByStrID(u"CUST__CRY_PERSON"_s);
    Vell_RunShowRoutine(u"Vell_ShowCustPicker"_s, {u"Πελάτης:"_s, ypothPersonPickerFlags, ypothPickerCaller(this)},
                        u"Επιλογή Πελάτη"_s);
}

void TVell_BaseGetYpothF::WhenAntiClick()
{
    AntiIdx = CaseGr->GetIndexByStrID(u"ANTI__CRY_PERSON"_s);
    Vell_RunShowRoutine(u"Vell_ShowAntiPicker"_s, {u"Αντίδικος:"_s, ypothPersonPickerFlags, ypothPickerCaller(this)},
                        u"Επιλογή Αντιδίκου"_s);
}

void TVell_BaseGetYpothF::WhenLspClick(int windowKind)
{
    const QString caption = u"Ορισμός Δικηγόρου Αντιδίκου"_s;
    Vell_RunShowRoutine(u"Vell_ShowLspPicker"_s, {caption, windowKind, ypothPersonPickerFlags, ypothPickerCaller(this)}, caption);
}

void TVell_BaseGetYpothF::WhenDikastClick()
{
    DikastIdx = CaseGr->GetIndexByStrID(u"YP_DIKAST"_s);
    Vell_RunShowRoutine(u"Vell_SelectCourt"_s, {ypothPickerCaller(this), u"Δικαστήριο:"_s}, u"Επιλογή Δικαστηρίου"_s);
}

void TVell_BaseGetYpothF::WhenUserClick(const QString &which, const QString &caption)
{
    LastUserSelName = which;
    Vell_RunShowRoutine(u"Vell_SelectUser"_s, {ypothPickerCaller(this), caption}, caption);
}

// Areas and professions remember their grid and, like the court levels and
// the departments of the case grid, open with nothing chosen.
void TVell_BaseGetYpothF::WhenVarCategClick(TOxalCrGrid *grid, const QString &strID)
{
    const int idx = currentIndex(grid, strID);
    if (idx < 0)
        return;
    const TCritElemCtl &c = grid->CritArr.at(idx);
    const int list = c.IntID;
    if (list == ListAreas)
        LastAreaGrid = grid;
    if (list == ListProfessions)
        LastEpagGrid = grid;
    const bool preselect = list != ListAreas && list != ListProfessions && list != ListCourtLevels && list != ListDepts;
    Vell_RunShowRoutine(u"Vell_SelectVarCateg"_s, {ypothPickerCaller(this), c.Descr, list, preselect ? c.Int1 : 0},
                        c.Descr);
}

// The modal price-list picker answers in ModalResultInt: negative when cancelled.
void TVell_BaseGetYpothF::WhenCustPriceListClick()
{
    const int idx = CustGr->GetIndexByStrID(u"CUST__PRICELIST"_s);
    if (idx < 0 || !Appl_Info)
        return;
    QPoint at = pos() + QPoint(ypothPriceListPickerRight, ypothPriceListPickerDown);
    if (Appl_Info->MainForm)
        at += Appl_Info->MainForm->pos();
    Appl_Info->ModalResultInt = -1;
    Vell_RunShowRoutine(u"Vell_PickPriceList"_s, {CustGr->CritArr.at(idx).Int1, at.x(), at.y()}, u"Τιμοκατάλογος"_s);
    const int chosen = Appl_Info->ModalResultInt;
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
    CaseSet_4Select.SetID = CaseGr->CritArr.at(idx).Int1;
    if (!Vell_PickRecSet(u"(Υποθέσεις)"_s, QString::number(CaseSetType), CaseSet_4Select))
        return;
    const TRecSet_InfoType &set = CaseSet_4Select;
    Show_PickedInRow(CaseGr, idx, set.SetID,
                     u"[%1] [# %2/%3] %4 "_s.arg(set.SetID).arg(set.Recs_Act).arg(set.Recs).arg(set.Descr));
    CaseGr->CritArr[idx].Hinttext = u"ID: %1 Κάτοχος: %2 Δημ: %3\rΕγγραφές: %4/%5\r%6"_s.arg(set.SetID)
                                        .arg(set.OwnerName, Oxal_FormatDateTime(u"dd.mm.yy hh:nn"_s, set.When_Ins))
                                        .arg(set.Recs_Act)
                                        .arg(set.Recs)
                                        .arg(set.Descr);
}
