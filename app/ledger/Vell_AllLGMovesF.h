#pragma once

#include "Vell_LGMovesGridF.h"
#include "Vell_LedgerKinds.h"

// The ledger moves that the criteria window found; one list, which every
// search of the criteria window reloads.
class TAll_LGMovesF : public TVell_LGMovesGridF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_AllLGMoves;

    explicit TAll_LGMovesF(QWidget *parent = nullptr);

    void Prepare();
    // Runs the statement with the hour-glass; false after the message.
    bool Load(const QStringList &SQL);

protected:
    void DoNewSearchLExecute() override;
};

// Opens the list or brings it forward, and loads it with the statement of
// the open criteria window; without one the rows stay as they were.
void Vell_ShowAllLGMoves();
