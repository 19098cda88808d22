#pragma once

#include "Vell_LedgerKinds.h"

#include <Vell_FormF.h>

class QAction;
class QToolBar;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// The stock of every fee-stamp type, computed by the database at each run:
// the pieces bought less the pieces used on actions, priced at the type's
// current value, and 0 for a type without moves.
class TEnshmaTotalsF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_EnshmaTotals;

    explicit TEnshmaTotalsF(QWidget *parent = nullptr);

    static QString TotalsSQL();
    void Prepare();
    // Runs the statement; false, after a message, when the server failed.
    bool DoNewSearchLExecute();
    void FormClose(TOxalCloseAction &Action) override;
    QString LayoutFile() const;

    TOxalKbmClientQuery *VQ;
    QToolBar *Tools;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    QAction *DoNewSearchL;
    QAction *ExportL;
    QAction *ExitL;

private:
    void setUpGrid();

    bool m_gridReady = false;
};

void Vell_ShowEnshmaTotals();
