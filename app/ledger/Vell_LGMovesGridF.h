#pragma once

#include "Vell_EnshmaGridF.h"

#include <QKeySequence>

#include <functional>

class QAction;

// The common part of the list of found ledger moves and of an account's
// journal: the grid of move rows coloured by document kind, grouped with
// group footers on request, and the actions on the focused row's document,
// case and persons. The case's actions wait for a row with a case.
class TVell_LGMovesGridF : public TEnshmaGridF
{
    Q_OBJECT
public:
    static constexpr int CustomerKind = 1;
    static constexpr int OpponentKind = 2;

    // `Journal` takes Ctrl for expanding and collapsing, and marks 1013 and 1014.
    TVell_LGMovesGridF(const QString &layoutFile, bool Journal, QWidget *parent = nullptr);

    void FormClose(TOxalCloseAction &Action) override;

    void ShowDocLExecute();
    void CaseCardLExecute();
    void CaseActionsLExecute();
    void PersonCardLExecute(const QString &Prefix, int Kind);
    // The focused row's field; 0 when there is no row or the field is empty.
    int RowValue(const QString &FieldName) const;

    QAction *DoReloadL;
    QAction *DoNewSearchL;
    QAction *ShowSubTotalsL;
    QAction *FlatL;
    QAction *ExpandL;
    QAction *CollapseL;
    QAction *ColumnsL;
    QAction *BestFitL;
    QAction *CustCardL;
    QAction *AntiCardL;
    QAction *ShowDocL;
    QAction *CaseCardL;
    QAction *CaseActionsL;
    QAction *ExitL;

protected:
    QAction *addAction(const QString &name, const QString &caption, const QKeySequence &key,
                       std::function<void()> work);
    void SetUpColumns() override;
    // The ini settings of the list: the group footers.
    void ReadGridSettings();
    bool FormKeyDown(QKeyEvent *event) override;
    virtual void DoNewSearchLExecute() = 0;
    // The same statement again.
    virtual void DoReloadLExecute();

private:
    void buildActions(bool Journal);
    void rowChanged();
    const bool m_journal;
};
