#pragma once

#include "Vell_LedgerKinds.h"

#include "Vell_EnshmaGridF.h"

class QAction;

// The stock of every fee-stamp type, computed by the database at each run:
// the pieces bought less the pieces used on actions, priced at the type's
// current value, and 0 for a type without moves.
class TEnshmaTotalsF : public TEnshmaGridF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_EnshmaTotals;

    explicit TEnshmaTotalsF(QWidget *parent = nullptr);

    static QString TotalsSQL();
    void Prepare();
    // Runs the statement; false, after a message, when the server failed.
    bool DoNewSearchLExecute();

    QAction *DoNewSearchL;
    QAction *ExportL;
    QAction *ExitL;

protected:
    void SetUpColumns() override;
};

void Vell_ShowEnshmaTotals();
