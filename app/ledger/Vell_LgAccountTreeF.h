#pragma once

#include <Vell_CategF.h>

// What the chart-of-accounts editor and the account picker share: the
// accounts of the globals' memory copy as working rows, the tree's columns
// (only the description and the balance-transfer flag shown), the
// information box of a node and the print of the chart.
class TLgAccountTreeF : public TVell_CategF
{
    Q_OBJECT
public:
    static constexpr int AccountsTable = 27;
    enum Columns { ID_COL = 0, DESCR_COL = 1, TREECODE_COL = 2, LEVEL_COL = 3, ATTR_COL = 4, FLAG_COL = 5 };
    static inline const QString NoFlag = QStringLiteral("-");

    explicit TLgAccountTreeF(QWidget *parent = nullptr);

    void NodeReadPlus(QTreeWidgetItem *node, TOxalDataSet &rows) override;
    int GetStateIcon(int attribute) override;
    void IDInfoLExecute() override;
    void PrintLExecute() override;
    void FormClose(TOxalCloseAction &Action) override;

    // A node not yet stored has no information of the database to show.
    void GetID_InfoLExecute();
    void printBExecute();
    // The globals' copy of the chart, or none before the globals exist.
    static TOxalDataSet *Accounts();

    QString TreeLayoutFile;

protected:
    // Appends row `row` of the globals' copy to the working rows.
    void appendWorkingRow(const TOxalDataSet &accounts, int row, int status);
};
