#pragma once

// What the tests of the chart-of-accounts editor and of the account picker
// share: driving the tree (selecting a node, its inline editor, typing), the
// working rows of a window, and a calling window that records what a picker
// hands back.

#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_FormF.h>
#include <Vell_CategF.h>
#include <Vell_CategTree.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <set>

// The open inline editor of the window's tree, or none.
inline QLineEdit *Lga_OpenEditor(const TVell_CategF &window)
{
    for (QLineEdit *line : window.YpL->viewport()->findChildren<QLineEdit *>())
        if (line->isVisible())
            return line;
    return nullptr;
}

inline void Lga_Type(QLineEdit *line, const QString &text)
{
    line->selectAll();
    line->insert(text);
    QTest::keyClick(line, Qt::Key_Return);
    QCoreApplication::processEvents();
}

inline QTreeWidgetItem *Lga_Select(TVell_CategF &window, int ID, int column = 1)
{
    QTreeWidgetItem *node = window.FindNodeByID(ID);
    if (!node)
        return nullptr;
    window.YpL->setFocus();
    window.YpL->scrollToItem(node);
    window.YpL->setCurrentItem(node, column);
    node->setSelected(true);
    return node;
}

// A value of the window's working row of the ID, whatever its filter shows.
inline QVariant Lga_Working(TVell_CategF &window, int ID, const QString &field)
{
    window.RamT->setFiltered(false);
    const QVariant value = window.RamT->lookup(QStringLiteral("LG_ID"), {ID}, field);
    window.RamT->setFiltered(true);
    return value;
}

inline int Lga_Status(TVell_CategF &window, int ID)
{
    const QVariant status = Lga_Working(window, ID, TVell_CategF::RamStatusField);
    return status.isValid() ? status.toInt() : 0;
}

inline std::set<int> Lga_NodeIDs(const TVell_CategF &window)
{
    std::set<int> IDs;
    for (QTreeWidgetItemIterator it(window.YpL); *it; ++it)
        IDs.insert(TVell_CategF::NodeID(*it));
    return IDs;
}

inline std::set<int> Lga_TopIDs(const TVell_CategF &window)
{
    std::set<int> IDs;
    for (int i = 0; i < window.YpL->topLevelItemCount(); ++i)
        IDs.insert(TVell_CategF::NodeID(window.YpL->topLevelItem(i)));
    return IDs;
}

// A calling window of a given kind that keeps what it was called back with.
class TLgaCaller : public TOxalFormF
{
public:
    explicit TLgaCaller(int kind) { internWindKind = kind; }

    void CallBack(TOxalFormF *, int What, void *) override
    {
        reasons.append(What);
        chosen = {Appl_Info->Var_Arr[0], Appl_Info->Var_Arr[1], Appl_Info->Var_Arr[2]};
    }

    QList<int> reasons;
    QVariantList chosen;
};
