/*
 * Gives the date edit its clear and calendar buttons, with the date options deciding which buttons
 * are shown and which clicks act.
 */
#include "Oxal_NDateEdit.h"

TOxalCustomNDateEdit::TOxalCustomNDateEdit(QWidget *parent) : TOxalDateEditCore(parent)
{
    LeftButton()->SetImageIndex(1);
    RightButton()->SetImageIndex(0);
    connect(this, &TOxalCustomEditWBtn::OnLeftButtonClick, this, [this] {
        if (Options() & doCanClear)
            ClearDate(this);
    });
    connect(this, &TOxalCustomEditWBtn::OnRightButtonClick, this, [this] {
        if (Options() & doCanPopup)
            PopupCalendar(this);
    });
    SetOptions(DefaultNOptions);
    // Sets the buttons from the options even if SetOptions reports no change.
    linkButtons();
}

bool TOxalCustomNDateEdit::hasClearButton() const
{
    // The button must be shown as well as allowed, so hiding it directly counts as having none.
    return LeftButton()->Visible() && (Options() & doCanClear);
}

bool TOxalCustomNDateEdit::hasPopupButton() const
{
    return RightButton()->Visible() && (Options() & doCanPopup);
}

void TOxalCustomNDateEdit::linkButtons()
{
    LeftButton()->SetVisible(Options() & doCanClear);
    RightButton()->SetVisible(Options() & doCanPopup);
}

void TOxalCustomNDateEdit::optionsChanged(TDateOptions)
{
    linkButtons();
}

TOxalNDateEdit::TOxalNDateEdit(QWidget *parent) : TOxalCustomNDateEdit(parent)
{
    SetMonthAndDays();
}
