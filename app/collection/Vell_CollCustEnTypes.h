#pragma once

#include "Vell_CollCreditorRanges.h"
#include "Vell_CollectionKinds.h"

#include <Vell_CategF.h>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSplitter;
class QToolButton;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// The editor of one collection creditor's own action codes (kind: the
// creditor code + 2000): the creditor's code tree and, under it, the
// office's action types that the focused code is mapped to. Codes and
// mappings change in memory, under the server's lock of the creditor's
// logical table, until "Καταγραφή Μεταβολών" writes them in one request and
// brings the globals form's caches level; closing then tells the other
// clients to reload the creditor's rows.
class TCollCustEnTypesF : public TVell_CategF
{
    Q_OBJECT
public:
    static constexpr int KindBase = VellKind_CollCustEnTypesBase;
    static constexpr int PickerKindBase = 22000;
    static constexpr int CodesRight = 100023;
    static constexpr int CodesNoticeTable = 61;
    static constexpr int RefreshMessage = 33182;
    static constexpr int EnTypePickerKind = 293;
    static constexpr int DescrMaxLen = 60;
    static constexpr int CodeMaxLen = 15;
    static constexpr int MaxPossibleResults = 14;
    enum Columns {
        ID_COL = 0, DESCR_COL = 1, TREECODE_COL = 2, LEVEL_COL = 3, UDESCR_COL = 4, CODE_COL = 5, CODE2_COL = 6,
        USED_COL = 7, EXPENSE_COL = 8, FEE_COL = 9, POSSRES_COL = 10
    };
    enum SearchKind { ByDescription = 0, ByID = 1, ByBankCode = 2, BySecondCode = 3 };
    enum AttrBits { ExpenseBit = 1, FeeBit = 2 };

    explicit TCollCustEnTypesF(QWidget *parent = nullptr);
    ~TCollCustEnTypesF() override;

    // The creditor whose codes the window edits: its range, columns, search
    // kinds, caption, lock and picker kinds. False for no built-in creditor.
    bool SetCreditor(int code);
    int CreditorCode() const { return m_range.code; }
    const TVell_CollCreditorRange &Range() const { return m_range; }

    bool ValidateNode(QTreeWidgetItem *node) override;
    bool Node_DbInsert(QTreeWidgetItem *node) override;
    bool Node_DbEdit(QTreeWidgetItem *node) override;
    bool Node_DbMove(QTreeWidgetItem *node, QTreeWidgetItem *newParent) override;
    bool Node_NormEdited(QTreeWidgetItem *node, int column) override;
    void NodeReadPlus(QTreeWidgetItem *node, TOxalDataSet &rows) override;
    bool IsNode_Used(QTreeWidgetItem *node) override;
    void Fill_RamT() override;
    void Fill_CacheTable() override;
    void Init_NewNode_Values(QTreeWidgetItem *node) override;
    bool YpLEditing(QTreeWidgetItem *node, int column) override;
    bool TakeTableLock() override;
    void DoAcceptMsg(int wParam, int lParam, bool &handled) override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;
    void SaveLExecute() override;
    void PrintLExecute() override;
    void IDInfoLExecute() override;

    // "Καταγραφή Μεταβολών": false when nothing was written; the changes
    // then stay in memory for the next attempt.
    bool UpdateLExecute();
    void DoAddLExecute();
    void DoRemLExecute();
    void RefreshBExecute();
    void GetID_InfoLExecute();
    // The search of the search edit: left upwards (-1), right downwards (1).
    void SearchKey(int direction);
    // The right to add codes and change the mappings, applied to the actions.
    void ApplyRights();
    // Reads the focused node: its ID, its mappings and its possible results.
    void FocusCode(QTreeWidgetItem *node);

    // The mapping rows of the focused code, in the panel's order.
    QList<int> ShownMappedTypes() const;
    // The row state of the mapping of the focused code to `typeID`; 0 when none.
    int MappingStatus(int typeID) const;

    int Current_CCET_ID = 0;
    int MaxUsedID = 0;
    // Something was stored while the window was open.
    bool DataStored = false;
    QString TreeLayoutFile;

    TOxalDataSet *LookT;
    TOxalDataSet *CrossT;
    TOxalKbmClientQuery *CodesQ;
    TOxalKbmClientQuery *CrossQ;
    QAction *DoAddL;
    QAction *DoRemL;
    QComboBox *KeyCB;
    QLineEdit *KeyEd;
    QToolButton *KeyEdLeftB;
    QToolButton *KeyEdRightB;
    QSplitter *Splitter;
    QWidget *EnTypesPanel;
    QLabel *EnTypesL;
    TOxalGrid *Grid1;
    TOxalGridDBTableView *View1;
    QWidget *PossResPanel;
    QListWidget *PossResLB;

protected:
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void defineTables();
    void buildColumns();
    void buildFindPanel();
    void buildMappingPanel();
    void buildActions();
    void buildMappingColumns();
    void syncColumnChoices();
    void readNodeValues(QTreeWidgetItem *node, const TOxalDataSet &rows);
    void writeNodeValues(QTreeWidgetItem *node);
    void fillPossibleResults();
    bool codeHasMapping(int codeID, int typeID) const;
    void addMapping(int typeID);
    void markChanged();
    int highestStoredID() const;
    bool giveNewCodeIDs();
    bool giveNewMappingIDs();
    void updateCaches();

    TVell_CollCreditorRange m_range;
    QList<std::pair<int, QAction *>> m_columnChoices;
    QString m_descrBeforeEdit;
    bool m_focusing = false;
    bool m_settingNode = false;
};

// Opens the editor of the creditor's codes or brings the open one forward.
void Vell_ShowCollCustEnTypes(int CreditorCode);
