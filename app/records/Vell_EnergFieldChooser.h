#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QTabWidget;
class TOxalMCTextListBox;
struct TVell_OnTheFly_AskedEnergFlds;

// The column chooser of the action lists: five check lists, of the case's,
// the customer's, the opponent's and the thread opponent's user-defined and
// fixed fields and of the action's fixed fields. It shows a column choice
// and reads back only the lists the user clicked in.
class TVell_EnergFieldChooser : public QWidget
{
    Q_OBJECT
public:
    enum TListIndex { CaseList, CustList, AntiList, ThrAntiList, EnergList };
    // One check list: its tab, the word of its settings keys, the ranges of
    // its user and fixed field IDs, and the choice's texts it stands for.
    struct TFieldList
    {
        QString caption;
        QString keyWord;
        int udfGroup; // 0: no user fields
        int udfLow, udfHigh, cnsLow, cnsHigh;
        QString TVell_OnTheFly_AskedEnergFlds::*udf; // null without user fields
        QString TVell_OnTheFly_AskedEnergFlds::*cns;
        // Only the cases and the customers show the fixed entries under a heading.
        bool fixedHeading;
    };
    static const std::array<TFieldList, 5> &Lists();
    // The fixed entries a list offers, in order; the customer's fee fields
    // only to those who may see fees.
    static QList<int> FixedEntries(int list, bool useCustEconom);

    explicit TVell_EnergFieldChooser(QWidget *parent = nullptr);

    // Clears and fills the five lists; no list is touched after it.
    void Fill(bool useCustEconom);
    // Ticks the lists from the choice.
    void Apply(const TVell_OnTheFly_AskedEnergFlds &flds);
    // Writes the touched lists' part of the choice.
    void ReadChanges(TVell_OnTheFly_AskedEnergFlds &flds) const;
    bool Touched(int list) const { return m_touched.at(std::size_t(list)); }
    TOxalMCTextListBox *List(int list) const { return m_boxes.at(std::size_t(list)); }

    QTabWidget *PGFIELDS;
    TOxalMCTextListBox *Case_FldCLB;
    TOxalMCTextListBox *Cust_FldCLB;
    TOxalMCTextListBox *Anti_FldCLB;
    TOxalMCTextListBox *ThrAnti_FldCLB;
    TOxalMCTextListBox *Energ_FldCLB;
    QLabel *FldInfoLab;
    // A click on the label asks for the choice to take effect at once.
    std::function<void()> OnApplyNow;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TOxalMCTextListBox *addList(QTabWidget *tabs, int list);
    void fillList(int list, bool useCustEconom);
    std::array<TOxalMCTextListBox *, 5> m_boxes{};
    std::array<bool, 5> m_touched{};
};
