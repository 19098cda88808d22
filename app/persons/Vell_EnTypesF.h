#pragma once

#include <Vell_CategF.h>
#include <Vell_FeatureKinds.h>

class QComboBox;
class QLineEdit;
class QToolButton;
class TOxalKbmClientQuery;
class TEnTypesBands;

// The editor of the office's action-type catalogue (kind 292, one per
// client): the tree of types under the fixed groups, with their short codes,
// pending indicators, diary and Outlook flags and colours. Every change stays
// in memory under the server's lock on table 16 until "Καταγραφή Μεταβολών"
// writes them all in one request, updates the cached types and tells the
// other clients.
class TEnTypesF : public TVell_CategF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_EnTypesTree;
    static constexpr int EnTypesTable = 16;
    static constexpr int NoColour = 16704459;
    static constexpr int DescrMaxLen = 50;
    static constexpr int CodeMaxLen = 10;
    enum Columns {
        ID_COL = 0, DESCR_COL = 1, TREECODE_COL = 2, LEVEL_COL = 3, ATTR_COL = 4, CODE_COL = 5, HASSTATUS_COL = 6,
        PRICELIST_COL = 7, AUTOECO_COL = 8, EDESCR_COL = 9, COLOR_COL = 10, DISTATE_COL = 11, DIEVENT_COL = 12,
        DITASK_COL = 13, DISUBJECT_COL = 14, OUTLOOKAPP_COL = 15, OUTLOOKTASK_COL = 16, UDESCR_COL = 17
    };
    enum SearchKind { ByDescription = 0, ByID = 1, ByCode = 2 };

    explicit TEnTypesF(QWidget *parent = nullptr);
    ~TEnTypesF() override;

    bool ValidateNode(QTreeWidgetItem *node) override;
    bool Node_NormEdited(QTreeWidgetItem *node, int column) override;
    bool Node_DbInsert(QTreeWidgetItem *node) override;
    bool Node_DbEdit(QTreeWidgetItem *node) override;
    bool Node_DbMove(QTreeWidgetItem *node, QTreeWidgetItem *newParent) override;
    bool YpLEditing(QTreeWidgetItem *node, int column) override;
    bool IsNode_Used(QTreeWidgetItem *node) override;
    int GetStateIcon(int attribute) override;
    void NodeReadPlus(QTreeWidgetItem *node, TOxalDataSet &rows) override;
    void Fill_RamT() override;
    void Fill_CacheTable() override;
    void Init_NewNode_Values(QTreeWidgetItem *node) override;
    void AddNodeLExecute() override;
    void AddChildLExecute() override;
    void SaveLExecute() override;
    void PrintLExecute() override;
    void IDInfoLExecute() override;
    void FormClose(TOxalCloseAction &Action) override;

    // "Καταγραφή Μεταβολών": false when nothing was written; the changes
    // then stay in memory, marked, for the next attempt.
    bool UpdateLExecute();
    void GetID_InfoLExecute();
    // The search of the search edit: left upwards (-1), right downwards (1).
    void SearchKey(int direction);
    // Applies the rights of selection 16 to the actions.
    void ApplyRights();
    void SetDescrWrap(bool on);

    QString TreeLayoutFile;
    TOxalKbmClientQuery *VQ;
    QComboBox *KeyCB;
    QLineEdit *KeyEd;
    QToolButton *KeyEdLeftB;
    QToolButton *KeyEdRightB;
    QAction *DescrWrapL;

private:
    void defineRamT();
    void buildColumns();
    void buildFindPanel();
    void connectFlagColumns();
    void flagToggled(QTreeWidgetItem *node, int column);
    void colourClicked(QTreeWidgetItem *node, int column);
    bool codeUsedElsewhere(const QString &code, int ID) const;
    void writeNodeValues(QTreeWidgetItem *node);
    void setNodeFlags(QTreeWidgetItem *node, int disp, int newAttr);
    void showColour(QTreeWidgetItem *node, int colour);

    TEnTypesBands *m_bands;
    QString m_descrBeforeEdit;
    bool m_settingNode = false;
};

// Opens the editor or brings the open one forward.
void Vell_DefineEnTypes();
