#pragma once

#include "Vell_LGMovesGridF.h"
#include "Vell_LedgerKinds.h"

class QCheckBox;
class TOxalCheckedComboBox;
class TOxalDateFromTo;

// The journal of one account: the moves of the account and of every account
// under it, by period and date. It opens empty; a search reads the moves,
// and a changed criterion waits for the next search.
class TOneLGMovesF : public TVell_LGMovesGridF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_OneLGMoves;

    explicit TOneLGMovesF(QWidget *parent = nullptr);

    void Prepare(int Account);
    // The statement of the criteria, after the boxes of empty ones were unticked.
    QStringList SearchSQL();
    void FormClose(TOxalCloseAction &Action) override;

    int account_id = 0;
    QCheckBox *PeriodOn;
    TOxalCheckedComboBox *PeriodsCB;
    QCheckBox *DateOn;
    TOxalDateFromTo *DateE;
    QAction *MultiSelectL;

protected:
    void DoNewSearchLExecute() override;
    void DoReloadLExecute() override;

private:
    QWidget *buildCriteria();
    void criteriaEdited();
    void search();
};

// Opens the journal of the account or brings it forward; without an account
// the user is told so.
void Vell_ShowOneLGMoves(int Account);
