// The base form's "in use" check boxes beside criteria controls, and the
// check of a half-typed date.
#include "Oxal_FormF.h"

#include "Oxal_DateEdit.h"
#include "Oxal_DateFromTo.h"
#include "Oxal_DbDateEdit.h"
#include "Oxal_Edit.h"
#include "Oxal_HTMLCheckBox.h"
#include "Oxal_NumEdit.h"

void TOxalFormF::Interact_Check_DateFromTo(TOxalDateFromTo *ADFT, TOxalHTMLCheckBox *ACheck)
{
    if (Trap_changes)
        ACheck->SetChecked(ADFT->DateFrom() != 0 || ADFT->DateTo() != 0);
}

void TOxalFormF::Interact_Check_Num1Num2(TOxalNumEdit *Num1Ed, TOxalNumEdit *Num2Ed, TOxalHTMLCheckBox *ACheck)
{
    if (Trap_changes)
        ACheck->SetChecked(Num1Ed->Value() != 0 || Num2Ed->Value() != 0);
}

void TOxalFormF::Interact_Check_Edit(TOxalEdit *AEdit, TOxalHTMLCheckBox *ACheck)
{
    ACheck->SetChecked(!AEdit->text().trimmed().isEmpty());
}

void TOxalFormF::Ctrl_NumPair(TOxalNumEdit *Num1Ed, TOxalNumEdit *Num2Ed, double V1, double V2,
                              TOxalHTMLCheckBox *ACheck)
{
    if (Trap_changes && Num1Ed->Value() == V1 && Num2Ed->Value() == V2)
        ACheck->SetChecked(false);
}

// The empty mode asks for an empty column, which needs no dates.
void TOxalFormF::Ctrl_DatesFromTo(TOxalDateFromTo *ADFT, TOxalHTMLCheckBox *ACheck)
{
    if (ADFT->HowUseRange() != oxalptIsNull && ADFT->DateFrom() == 0 && ADFT->DateTo() == 0)
        ACheck->SetChecked(false);
}

void TOxalFormF::Ctrl_Text(TOxalEdit *AEdit, TOxalHTMLCheckBox *ch)
{
    if (AEdit->text().trimmed().isEmpty())
        ch->SetChecked(false);
}

bool TOxalFormF::IsError_InDate_ActControl()
{
    QWidget *focused = focusWidget();
    TOxalCustomDateEdit *edit = qobject_cast<TOxalDateEdit *>(focused);
    if (!edit)
        edit = qobject_cast<TOxalDbDateEdit *>(focused);
    if (!edit)
        return false;
    edit->DoDate();
    return !edit->DateCorrect();
}
