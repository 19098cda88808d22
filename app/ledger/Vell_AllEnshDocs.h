#pragma once

#include "Vell_LedgerKinds.h"

#include <Vell_FormF.h>

class QAction;
class QCheckBox;
class QToolBar;
class TOxalDateFromTo;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// The list of the fee-stamp purchases, by date, optionally only those of a
// range of dates: each opens in its card, and a new one can be made here.
class TAllEnshDocF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_EnshmaDocs;

    explicit TAllEnshDocF(QWidget *parent = nullptr);

    void Prepare();
    QString SearchSQL();
    // Runs the criteria's query; false, after a message, when the server failed.
    bool DoNewSearchLExecute();
    bool DoReloadLExecute();
    void OpenCardLExecute();
    void FormClose(TOxalCloseAction &Action) override;
    bool FormKeyDown(QKeyEvent *event) override;
    QString LayoutFile() const;

    TOxalKbmClientQuery *VQ;
    QCheckBox *RangeOn;
    TOxalDateFromTo *RangeE;
    QToolBar *Tools;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    QAction *DoNewSearchL;
    QAction *DoReloadL;
    QAction *OpenCardL;
    QAction *NewDocL;
    QAction *ExpandL;
    QAction *CollapseL;
    QAction *FlatL;
    QAction *ColumnsL;
    QAction *ExportL;
    QAction *ExitL;

private:
    QWidget *buildCriteria();
    void buildActions();
    void criteriaEdited();
    bool runQuery();
    void setUpGrid();

    bool m_gridReady = false;
};

void Vell_ShowEnshmaDocs();
