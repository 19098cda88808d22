#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class TOxalMCTextListBox;
struct TVell_OnTheFly_AskedCollFlds;

// The workbench's choice of the user fields it shows: a check list of the
// case fields and one of the debtors' fields, and the note that applies a
// change at once. Only the lists the user clicked in are read back.
class TVell_CollFieldLists : public QWidget
{
    Q_OBJECT
public:
    enum TListIndex { CaseList, AntiList };

    explicit TVell_CollFieldLists(QWidget *parent = nullptr);

    bool Filled() const { return m_filled; }
    void Fill();
    void Apply(const TVell_OnTheFly_AskedCollFlds &flds);
    // "NONE" when nothing is ticked, "ALL" when everything is, else the IDs.
    void ReadChanges(TVell_OnTheFly_AskedCollFlds &flds) const;
    bool Touched(int list) const { return m_touched.at(std::size_t(list)); }
    bool AnyTouched() const { return m_touched[CaseList] || m_touched[AntiList]; }
    void MarkTouched(int list) { m_touched.at(std::size_t(list)) = true; }

    TOxalMCTextListBox *Case_FldCLB;
    TOxalMCTextListBox *Anti_FldCLB;
    QLabel *FldInfoLab;
    std::function<void()> OnApplyNow;
    std::function<void()> OnTouched;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::array<bool, 2> m_touched{};
    bool m_filled = false;
};
