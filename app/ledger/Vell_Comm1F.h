#pragma once

#include "Vell_LedgerKinds.h"

#include <Vell_FormF.h>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Where a user starts a new ledger transaction: the document kinds offered
// for one, as a tree by their tree codes, with the shortcut keys 4 to 9 for
// the kinds that carry them. Choosing a kind without sub-kinds opens a new
// document of it through the document opener; the chooser stays open.
class TComm1F : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_NewLGDoc;
    enum Columns { ShortcutColumn = 0, DescrColumn = 1, KindColumn = 2 };

    explicit TComm1F(QWidget *parent = nullptr);

    void Fill_Tree();
    // Opens a new document of the selected kind, when exactly one node
    // without children is selected.
    void ChooseSelected();
    // The key's node ("[4]" to "[9]") focused and chosen; false for any other key.
    bool ChooseByKey(int Key);
    QTreeWidgetItem *NodeOfKind(int Kind) const;

    void FormClose(TOxalCloseAction &Action) override;
    bool FormKeyDown(QKeyEvent *event) override;

    QTreeWidget *KindsTree;
    QPushButton *GoBtn;

private:
    void WidenToTheDescriptions();
};

// Brings the open chooser forward, or opens one.
TComm1F *Vell_ShowNewLGDoc();
