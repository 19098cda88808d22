#pragma once

#include "Vell_AdminKinds.h"

#include <Vell_FormF.h>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TOxalDateFromTo;
class TOxalKbmClientQuery;
class TOxal_ClientKbm_DM;
class TVellMergeList;

// Moves the actions of some action types to one type, optionally only those
// dated in a period; the types themselves stay as they are.
class TMergeEnF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_MergeEnTypes;
    enum TCategory { ProgressCategory = 0, EconomicCategory = 1, DocumentsCategory = 2 };
    enum TTreeColumn { IDColumn = 0, DescrColumn = 1, CountColumn = 2 };

    explicit TMergeEnF(TOxal_ClientKbm_DM &dm, QWidget *parent = nullptr);

    void FormClose(TOxalCloseAction &Action) override;

    // The types of the chosen category with their actions' counts, as a tree.
    bool ReadBClick();
    void Fill_List();
    // The node's type into the merge list.
    void AddType(QTreeWidgetItem *node);
    // True when the update ran.
    bool MergeBClick();
    QString Get_SourceNames() const;
    // The update of the category last read.
    QString MergeStatement(int destination, const QList<int> &sources);

    QComboBox *CategoryCB;
    QCheckBox *PeriodCB;
    TOxalDateFromTo *PeriodRange;
    QPushButton *ReadB;
    QPushButton *RemoveB;
    QPushButton *MergeB;
    QTreeWidget *TypesTree;
    TVellMergeList *MergeList;
    TOxalKbmClientQuery *TypesQ;

private:
    QString periodCondition();
    void resetTree();

    TOxal_ClientKbm_DM &m_dm;
    TCategory m_readCategory = ProgressCategory;
};

// Opens the window or brings the open one forward.
void Vell_ShowMergeEnTypes();
