/*
 * Carries values between CritArr and the open cell editor. Oxal_Fill_EditorData loads the editor
 * and clears its change mark in Tag; Oxal_Get_EditorData reads it back, rebuilds the display and
 * reports dates that did not parse. Initial column 0 holds the on/off check box, the other columns
 * a value panel. The panel's class selects the branch in both directions, and CrType decides where
 * two types share a class. Closing a panel switches its criterion on only if Tag is 1 and the
 * values pass that type's test.
 */
#include "OxalCrGrid.h"

#include "OxalCrCell.h"
#include "OxalCrGridEditors.h"
#include "Oxal_BitBtn.h"
#include "Oxal_CheckedComboBox.h"
#include "Oxal_Edit.h"
#include "Oxal_FrameworkTexts.h"
#include "Oxal_NDateEdit.h"
#include "Oxal_NumEdit.h"
#include "Oxal_PlainMessage.h"
#include "Oxal_TimeEdit.h"

#include <QCheckBox>

#include <cmath>

using namespace Qt::StringLiterals;

// How a criterion's value moves into its editor when the editor opens and
// back when it closes, and which edits switch the criterion on.

namespace {

// A date-time is whole days plus a day fraction: 45000.75 splits into day 45000 and 0.75, which is
// 18:00.
double crTransferDays(TDateTime value) { return std::floor(value); }
double crTransferTimeOfDay(TDateTime value) { return value - std::floor(value); }

// Parses what was typed into a date edit; a text that is no date joins the
// rejected list.
void crTransferParseDate(TOxalNDateEdit *edit, QStringList &rejected)
{
    edit->DoDate();
    if (!edit->DateCorrect())
        rejected.append(u"«"_s + edit->text() + u"»"_s);
}

bool crTransferDatesSwitchOn(TDateTime from, TDateTime to)
{
    // Zero stands for an open bound: 45000 to 0 and 0 to 45000 both pass, 45010 to 45000 fails,
    // and so do two zeros.
    return (from != 0 || to != 0) && (from <= to || to == 0);
}

} // namespace

void TOxalCrGrid::Oxal_Fill_EditorData(int ACol, int ARow, QWidget *AEditor)
{
    const int idx = CriterionOfRow(ARow);
    if (!CriterionInUse(idx))
        return;
    const TCritElemCtl &c = CritArr.at(idx);
    // Tests the initial column, so the check box is still found after the columns have been moved.
    if (InitialCol(ACol) == 0) {
        if (TOxalCrCell *cell = Cell(ACol, ARow))
            cell->FCheckBoxState = c.IsAct ? Qt::Checked : Qt::Unchecked;
        if (auto *box = qobject_cast<QCheckBox *>(AEditor))
            box->setChecked(c.IsAct);
        return;
    }
    auto *editor = qobject_cast<TOxalGrid_PanelBased_Editor *>(AEditor);
    if (!editor)
        return;
    FillValueEditor(c, idx, editor);
    // Has to come after the filling: setting the controls can itself count as a change, and only
    // what the user edits afterwards should.
    editor->Tag = 0;
}

void TOxalCrGrid::FillValueEditor(const TCritElemCtl &c, int idx, TOxalGrid_PanelBased_Editor *editor)
{
    if (auto *text = qobject_cast<TOxalCrit_Str_Editor *>(editor)) {
        text->FStr1->setText(c.Str1);
        // Both text types use this panel, but only crtStrWithOp has an operator to load.
        if (c.CrType == crtStrWithOp)
            text->HowApplyCB->SelectByObjAsInt(c.HowApply, false);
    } else if (auto *date = qobject_cast<TOxalCrit_Date_Editor *>(editor)) {
        date->FDate1->SetDate(c.Date1);
        date->FDate2->SetDate(c.Date2);
    } else if (auto *dateTime = qobject_cast<TOxalCrit_DateTime_Editor *>(editor)) {
        dateTime->FDate1->SetDate(crTransferDays(c.Date1));
        dateTime->FTime1->SetValue(crTransferTimeOfDay(c.Date1));
        dateTime->FDate2->SetDate(crTransferDays(c.Date2));
        dateTime->FTime2->SetValue(crTransferTimeOfDay(c.Date2));
    } else if (auto *number = qobject_cast<TOxalCrit_Num_Editor *>(editor)) {
        // The integer panel derives from the number panel and lands here too, so CrType picks the
        // fields to show.
        number->FNum1->SetValue(c.CrType == crtInt ? c.Int1 : c.Num1);
        number->FNum2->SetValue(c.CrType == crtInt ? c.Int2 : c.Num2);
    } else if (auto *combo = qobject_cast<TOxalCrit_ComboBox_Editor *>(editor)) {
        combo->FComboBox->SelectByObjAsInt(c.Int1, false);
        combo->FKindCB->SelectByObjAsInt(c.HowApply, false);
    } else if (auto *checked = qobject_cast<TOxalCrit_CheckCombo_Editor *>(editor)) {
        checked->FCheckCB->SetChecked_ByIDStr(c.Str1);
    } else if (auto *time = qobject_cast<TOxalCrit_Time_Editor *>(editor)) {
        time->FTime1->SetValue(crTransferTimeOfDay(c.Date1));
        time->FTime2->SetValue(crTransferTimeOfDay(c.Date2));
    } else if (auto *picker = qobject_cast<TOxalCrit_BitBtn_Editor *>(editor)) {
        if (c.CrType == crtBitBtnWithKind)
            picker->FKindCB->SelectByObjAsInt(c.HowApply, false);
        picker->FBitBtn->IntValue = c.Int1;
        picker->FBitBtn->setText(c.DispValStr);
        picker->FBitBtn->setToolTip(c.Hinttext);
        // The button carries the criterion's index in CritArr.
        picker->FBitBtn->setProperty("Tag", idx);
        picker->FBitBtn->ParentForm = window();
    }
}

void TOxalCrGrid::Oxal_Get_EditorData(int ACol, int ARow, QWidget *AEditor)
{
    const int idx = CriterionOfRow(ARow);
    if (!CriterionInUse(idx))
        return;
    if (InitialCol(ACol) == 0) {
        ReadCheckBoxEditor(idx, ACol, ARow, qobject_cast<QCheckBox *>(AEditor));
        return;
    }
    auto *editor = qobject_cast<TOxalGrid_PanelBased_Editor *>(AEditor);
    if (!editor)
        return;
    QStringList rejected;
    // Writes straight into the array, so values are stored even when a date is rejected;
    // FLastEditCellDataIsValid then records that.
    ReadValueEditor(CritArr[idx], editor, rejected);
    Oxal_PrepDisp_ACritElem(idx);
    FLastEditCellDataIsValid = rejected.isEmpty();
    InvalidateRow(ARow);
    // Counted after the display rebuild, which can still switch the criterion off.
    FActivatedCount = Get_ActCriteria();
    // Comes last, so the values, the row and the count are already up to date when the message
    // appears.
    if (!rejected.isEmpty())
        Oxal_ShowPlainMessage(Oxal_Texts.dateControls.invalidNewValues + u":\r"_s + rejected.join(u'\r'));
}

// A checked box switches the criterion on only when its value allows it;
// the display rebuild then switches off what has no value.
void TOxalCrGrid::ReadCheckBoxEditor(int idx, int ACol, int ARow, QCheckBox *box)
{
    if (!box)
        return;
    TCritElemCtl &c = CritArr[idx];
    if (!box->isChecked())
        c.IsAct = false;
    else if (CheckedValueAllowsOn(c))
        c.IsAct = true;
    // Shows the resulting state of the criterion, not that of the box, so a refused tick does not
    // stay in the cell.
    if (TOxalCrCell *cell = Cell(ACol, ARow))
        cell->FCheckBoxState = c.IsAct ? Qt::Checked : Qt::Unchecked;
    Oxal_PrepDisp_ACritElem(idx);
    InvalidateRow(ARow);
}

bool TOxalCrGrid::CheckedValueAllowsOn(const TCritElemCtl &c)
{
    // Looser than the test on closing a panel: an integer pair of 0 and 0 passes here but not in
    // ReadNumberPair, and the order of dates is not looked at. Types not listed always pass.
    switch (c.CrType) {
    case crtDate:
    case crtDateTime:
    case crtTime: return c.Date1 != 0 || c.Date2 != 0;
    case crtInt: return c.Int2 >= c.Int1;
    case crtNum: return c.Num1 <= c.Num2;
    case crtCheckCombo: return !c.Str1.isEmpty();
    }
    return true;
}

void TOxalCrGrid::ReadValueEditor(TCritElemCtl &c, TOxalGrid_PanelBased_Editor *editor, QStringList &rejected)
{
    // Taken before anything is read, since reading the panel can touch its controls.
    const bool changed = editor->Tag == 1;
    bool switchOn = false;
    if (auto *text = qobject_cast<TOxalCrit_Str_Editor *>(editor)) {
        c.Str1 = text->FStr1->text().trimmed();
        c.HowApply = c.CrType == crtStrWithOp ? text->HowApplyCB->ObjSelectedAsInt() : 0;
        // The text was trimmed first, so one of blanks only counts as empty.
        switchOn = !c.Str1.isEmpty();
    } else if (auto *date = qobject_cast<TOxalCrit_Date_Editor *>(editor)) {
        // Parsing has to precede Date(), so that what was typed last is what gets stored.
        ParseDatePair(editor, date->FDate1, date->FDate2, rejected);
        c.Date1 = date->FDate1->Date();
        c.Date2 = date->FDate2->Date();
        switchOn = crTransferDatesSwitchOn(c.Date1, c.Date2);
        ClearCurrentPairs();
    } else if (auto *dateTime = qobject_cast<TOxalCrit_DateTime_Editor *>(editor)) {
        ParseDatePair(editor, dateTime->FDate1, dateTime->FDate2, rejected);
        // Tests the days before the times are added: an open end of day 0 with a time of 0.5 would
        // otherwise be 0.5 and no longer count as open.
        switchOn = crTransferDatesSwitchOn(dateTime->FDate1->Date(), dateTime->FDate2->Date());
        c.Date1 = crTransferDays(dateTime->FDate1->Date()) + dateTime->FTime1->Value();
        c.Date2 = crTransferDays(dateTime->FDate2->Date()) + dateTime->FTime2->Value();
        ClearCurrentPairs();
    } else if (auto *number = qobject_cast<TOxalCrit_Num_Editor *>(editor)) {
        switchOn = ReadNumberPair(c, number);
    } else if (auto *combo = qobject_cast<TOxalCrit_ComboBox_Editor *>(editor)) {
        c.HowApply = combo->FKindCB->ObjSelectedAsInt();
        c.Int1 = combo->FComboBox->ObjSelectedAsInt();
        switchOn = c.Int1 != 0;
    } else if (auto *checked = qobject_cast<TOxalCrit_CheckCombo_Editor *>(editor)) {
        switchOn = ReadCheckedList(c, checked->FCheckCB);
    } else if (auto *time = qobject_cast<TOxalCrit_Time_Editor *>(editor)) {
        c.Date1 = time->FTime1->Value();
        c.Date2 = time->FTime2->Value();
        // As with dates, a second value of 0 leaves the end open: 0.75 to 0 passes, 0.75 to 0.25
        // does not.
        switchOn = (c.Date1 != 0 || c.Date2 != 0) && (c.Date2 >= c.Date1 || c.Date2 == 0);
        ClearCurrentPairs();
    } else if (auto *picker = qobject_cast<TOxalCrit_BitBtn_Editor *>(editor)) {
        // The button's own value is not read back here, and switchOn stays false, so closing this
        // panel never switches the criterion on.
        if (c.CrType == crtBitBtnWithKind)
            c.HowApply = picker->FKindCB->ObjSelectedAsInt();
    }
    // Failing the test does not switch off at this point; IsAct is left as it was or as
    // ReadNumberPair set it.
    if (changed && switchOn)
        c.IsAct = true;
}

// The date edits' own parsing may rewrite their text; that is no change of the user's.
void TOxalCrGrid::ParseDatePair(TOxalGrid_PanelBased_Editor *editor, TOxalNDateEdit *first,
                                TOxalNDateEdit *second, QStringList &rejected)
{
    const int marker = editor->Tag;
    crTransferParseDate(first, rejected);
    crTransferParseDate(second, rejected);
    editor->Tag = marker;
}

bool TOxalCrGrid::ReadNumberPair(TCritElemCtl &c, TOxalCrit_Num_Editor *editor)
{
    if (c.CrType == crtInt) {
        // Cuts towards zero: 7.9 becomes 7 and -7.9 becomes -7.
        c.Int1 = qint32(std::trunc(editor->FNum1->Value()));
        c.Int2 = qint32(std::trunc(editor->FNum2->Value()));
        // A reversed pair switches the criterion off even when the user changed nothing.
        if (c.Int2 < c.Int1)
            c.IsAct = false;
        // Zero is an ordinary bound here, not an open one: 5 to 0 is reversed and fails, -5 to 0
        // passes. Two zeros count as no value.
        return (c.Int1 != 0 || c.Int2 != 0) && c.Int2 >= c.Int1;
    }
    c.Num1 = editor->FNum1->Value();
    c.Num2 = editor->FNum2->Value();
    if (c.Num1 > c.Num2)
        c.IsAct = false;
    return (c.Num1 != 0 || c.Num2 != 0) && c.Num1 <= c.Num2;
}

// None and all items checked both mean no restriction.
bool TOxalCrGrid::ReadCheckedList(TCritElemCtl &c, TOxalCheckedComboBox *combo)
{
    const int checked = combo->ListBox()->CheckedCount();
    // Of five items, one to four checked make a restriction; none or all five take the path below,
    // which clears the list and returns false.
    if (checked > 0 && checked < combo->ItemCount()) {
        c.Str1 = combo->GetChecked_IDStr();
        c.DispValStr = combo->GetText();
        c.Hinttext = combo->GetHintText();
        return true;
    }
    c.Str1.clear();
    c.DispValStr = Oxal_Texts.dateControls.noSelection;
    return false;
}
