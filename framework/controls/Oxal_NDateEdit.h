#pragma once

#include "Oxal_DateEditCore.h"

// The date edit of the grids: the same typing, completion and drop-down, with
// the clear button as the left image button (image 1) and the calendar button
// as the right one (image 0), drawn from the window's image list.
class TOxalCustomNDateEdit : public TOxalDateEditCore
{
    Q_OBJECT
public:
    static constexpr TDateOptions DefaultNOptions =
        TDateOptions(doCanClear | doCanPopup | doFocusOnError | doShowCancel | doShowToday);

    explicit TOxalCustomNDateEdit(QWidget *parent = nullptr);

    // Prepares the drop-down as Dynamic_InitFormCalendar does.
    void InitAndLink_Calendar() { Dynamic_InitFormCalendar(); }

protected:
    bool hasClearButton() const override;
    bool hasPopupButton() const override;
    bool hasValidateButton() const override { return false; }
    void optionsChanged(TDateOptions previous) override;

private:
    void linkButtons();
};

class TOxalNDateEdit : public TOxalCustomNDateEdit
{
    Q_OBJECT
public:
    explicit TOxalNDateEdit(QWidget *parent = nullptr);
};
