#pragma once

#include "Vell_LedgerKinds.h"

#include <Vell_FeatureKinds.h>
#include <Vell_FormF.h>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TOxalBitBtn;
class TOxalCheckedComboBox;
class TOxalDateFromTo;

// The criteria of the ledger move search: each ticked criterion adds its
// condition, and "Αναζήτηση" hands the statement to the list of moves, which
// follows every search while this window stays open. The criteria are kept
// between two openings.
class TGetLGMovesF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_GetLGMoves;
    static constexpr int AccountAnswer = VellKind_LGAccountsPicker;

    explicit TGetLGMovesF(QWidget *parent = nullptr);

    void Prepare();
    // The statement of the ticked criteria, after the boxes of empty ones
    // were unticked.
    QStringList SearchSQL();
    // False when the focused date field holds an invalid date.
    bool DoSearchExecute();
    void AccountBClick();
    void UserBClick();
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;

    int account_id = 0;
    int user_id = 0;

    QTabWidget *Pages;
    QCheckBox *PeriodOn;
    TOxalCheckedComboBox *PeriodsCB;
    QCheckBox *DateOn;
    TOxalDateFromTo *DateE;
    QCheckBox *ParastOn;
    QLineEdit *ParastE;
    QCheckBox *AccountOn;
    TOxalBitBtn *AccountB;
    QCheckBox *DocDescrOn;
    QLineEdit *DocReasonE;
    QCheckBox *NotesOn;
    QLineEdit *NotesE;
    QCheckBox *UserUpdOn;
    TOxalBitBtn *UserB;
    QCheckBox *WhdnUpdOn;
    TOxalDateFromTo *UpdE;
    QCheckBox *CaseUDefOn;
    QPushButton *SearchB;

private:
    QWidget *buildCriteria();
    QWidget *buildSettings();
    void showAccount(int ID);
    void showUser(int ID);
    void untickEmpty();
    QList<QCheckBox *> storedTicks() const;
};

// Opens the criteria window or brings it forward.
void Vell_ShowGetLGMoves();
