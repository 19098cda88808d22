#pragma once

#include "Vell_LedgerKinds.h"

#include "Vell_EnshmaGridF.h"

class QAction;
class QCheckBox;
class TOxalDateFromTo;

// The list of the fee-stamp purchases, by date, optionally only those of a
// range of dates: each opens in its card, and a new one can be made here.
class TAllEnshDocF : public TEnshmaGridF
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

    QCheckBox *RangeOn;
    TOxalDateFromTo *RangeE;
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

protected:
    void SetUpColumns() override;

private:
    QWidget *buildCriteria();
    void buildActions();
    void criteriaEdited();
};

void Vell_ShowEnshmaDocs();
