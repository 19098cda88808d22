#pragma once

#include <Oxal_FormF.h>

#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QVariant;
class TOxalDataSet;
class TOxalKbmClientQuery;

// The print of a tree-coded catalogue: action types (table 16), ledger
// accounts (27) or one list of variable categories (its record-type code).
// It copies the catalogue from the globals' caches into a memory table,
// counts the uses of each entry where asked, orders the tree by description
// level by level where asked, and hands the rows (the report's dataset
// "FRSet") and its report values to the report layer.
class TVell_PrTreeCodeF : public TOxalFormF
{
    Q_OBJECT
public:
    static constexpr int KindBase = 25000;
    static constexpr int EnTypesTable = 16;
    static constexpr int LGAccountsTable = 27;

    explicit TVell_PrTreeCodeF(QWidget *parent = nullptr);
    ~TVell_PrTreeCodeF() override;

    void init_Form(int tableID);
    // The list of a category table ID: 901-908, 910-917 and 1001-1011 stand
    // for the list ID - 900, any other value for the list itself.
    static int SubCategoryOf(int tableID);

    // Fills the memory table of the kind and chooses the template; then
    // hands both to the report layer.
    void OKBExecute();
    void PrepareData();
    // A report variable of the current row of the dataset; false for a name
    // this window does not answer.
    bool FRepGetValue(const QString &name, QVariant &value) const;
    // Gives each row its place in the tree ordered by description under
    // each parent: SortID 0, 1, ... in display order.
    void Sort_AMemTable(TOxalDataSet &table);

    void FormClose(TOxalCloseAction &Action) override;

    // The dataset of the current kind, as the template reads it.
    TOxalDataSet *FRSet() const { return m_current; }
    const QString &TemplateName() const { return m_template; }

    int TableID = 0;
    QString RepTitle;
    QString RepName;
    QString TreeCodeFld, IDFld, DescrFld;
    QStringList GroupPrefixes;
    TOxalDataSet *ETMemT;
    TOxalDataSet *LGMemT;
    TOxalDataSet *VCMemT;
    TOxalKbmClientQuery *CountQ;
    QLabel *HintL;
    QCheckBox *PreviewCB;
    QCheckBox *AlphaSortCB;
    QCheckBox *FullCB;
    QListWidget *GroupsCL;
    QPushButton *OKB;
    QPushButton *ExitB;

protected:
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void buildWidgets();
    void defineMemTables();
    void prepareEnTypes();
    void prepareLGAccounts();
    void prepareCategories();
    void orderByDescription(TOxalDataSet &table, const QString &treeIndex, const QString &sortIndex);
    void readGroupSettings();
    void storeSettings();

    TOxalDataSet *m_current = nullptr;
    QString m_template;
};

// Brings the open print window of the table forward, or opens one.
TVell_PrTreeCodeF *Vell_ShowPrTreeCode(int tableID);
