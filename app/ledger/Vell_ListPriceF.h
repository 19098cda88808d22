#pragma once

#include "Vell_LedgerKinds.h"

#include <Vell_FormF.h>

#include <QColor>

class QAction;
class QComboBox;
class QToolBar;
class TOxalBitBtn;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;
class TOxal_ClientKbm_DM;

// How a row of the price grid is drawn: types that carry no prices in grey,
// the others in black; the selected row white on that colour while the
// window is active, on light grey otherwise.
struct TVell_PriceRowLook
{
    QColor text;
    QColor background; // invalid: the grid's own
};
TVell_PriceRowLook Vell_PriceRowLook(bool priced, bool selected, bool windowActive);

// The price lists (kind 905, key 1): the prices of one list for every action
// type, or of one action type in every list. "Μεταβολή" makes the prices
// editable; every editing or list action first takes the whole-table lock of
// the price lists, held until the window closes; "Καταχώρηση στην Βάση"
// writes the edited prices in one request. New, renamed and deleted lists
// are written at once.
class TVell_ListPriceF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_ListPrice;
    static constexpr int LogicTable = 68;
    enum TDisplayKind { ByList = 1, ByType = 2 };

    explicit TVell_ListPriceF(QWidget *parent = nullptr);
    ~TVell_ListPriceF() override;

    // Rights, settings and the display kind; nothing is read.
    void Prepare();
    void ApplyDispKind(int kind);
    void ShowChoiceOnButton();
    // The statement of the grid for the list or type shown.
    QString DataSQL() const;
    void Get_Data();
    // The list shown on the button and by the list actions; nothing is read.
    void ShowList(int id);

    void ReadLExecute();
    void ChoiceBClick();
    void EditLExecute();
    void StoreLExecute();
    void NewListLExecute();
    void CopyPricesLExecute();
    void RenameListLExecute();
    void DeleteListLExecute();

    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;

    // Takes the lock on the price lists unless this window holds it.
    bool TakeLock();
    int DispKind() const { return m_dispKind; }
    int ShownPriceList() const { return m_priceList; }
    int ShownEnType() const { return m_enType; }

    QComboBox *KindCB;
    TOxalBitBtn *ChoiceB;
    QToolBar *Tools;
    TOxalGrid *Grid;
    TOxalGridDBTableView *View1;
    TOxalKbmClientQuery *ListQ;
    TOxalKbmClientQuery *ExecQ;
    QAction *ReadL;
    QAction *DeleteListL;
    QAction *NewListL;
    QAction *RenameListL;
    QAction *CopyPricesL;
    QAction *EditL;
    QAction *StoreL;
    QAction *FlatL;
    QAction *ExpandL;
    QAction *CollapseL;
    QAction *ExitL;
    bool LockWritten = false;
    // Something was written during this window's life: closing tells the
    // other clients and reloads the cached lists.
    bool ChangesStored = false;
    bool Can_Query = false;
    bool Can_Insert = false;
    bool Can_Update = false;
    bool Can_Delete = false;

private:
    void buildTools();
    QAction *addTool(const QString &name, const QString &caption, void (TVell_ListPriceF::*step)());
    void buildColumns();
    void drawRowsByPrice();
    void applyEditing();
    void enterEditMode();
    void updateListActions();
    void markChanged(bool changed);
    void stampEditedRow();
    // A question about unwritten changes before a list action; false stops it.
    bool settleChangesForNewList();
    bool settleChangesForCopy();
    void copyPricesFrom(int source);
    // Runs a statement of the list actions with its values bound.
    void execute(const QString &sql, const QVariantList &params);
    int usingCustomers(int list);
    TOxal_ClientKbm_DM *dataModule() const;

    int m_dispKind = 0;
    int m_priceList = 0;
    int m_enType = 0;
    bool m_rebuildColumns = true;
};

// Brings the open window forward, or opens and prepares one.
void Vell_ShowListPrices();

// The cached lists of the globals form: a list added or renamed, or removed
// with its rows.
void Vell_CachePriceList(int id, const QString &name);
void Vell_UncachePriceList(int id);
