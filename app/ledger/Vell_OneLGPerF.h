#pragma once

#include "Vell_LedgerKinds.h"

#include <Oxal_FormF.h>

class QLineEdit;
class QPushButton;
class TOxalDateEdit;

// The modal dialog of a new ledger period (kind 182): the Greek and English
// descriptions and the first day. "Οκ" hands them back only with a date; a
// blank English description takes the Greek one. Nothing else is checked:
// the periods window asks the user before anything is stored.
class TOneLGPerF : public TOxalFormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_OneLGPer;
    static constexpr int DescrMaxLen = 40;
    static constexpr int ResultOk = 1;
    static constexpr int ResultCancel = 2;

    explicit TOneLGPerF(QWidget *parent = nullptr);

    // Writes the three answers to Var_Arr 1 to 3 and closes, or, without a
    // date, leaves the dialog open.
    void OkBClick();
    void CancelBClick();
    void FormClose(TOxalCloseAction &Action) override;

    QLineEdit *DescrEd;
    QLineEdit *EDescrEd;
    TOxalDateEdit *BegDateEd;
    QPushButton *OkB;
    QPushButton *CancelB;

protected:
    // Enter is "Οκ" (on the cancel button: "Άκυρο"); Escape is "Άκυρο".
    bool FormKeyDown(QKeyEvent *event) override;
};

// Shows the dialog; true when the user confirmed a period, whose
// descriptions and first day (a QDate) are then in Var_Arr 1, 2 and 3.
bool Vell_AskNewLGPeriod();
