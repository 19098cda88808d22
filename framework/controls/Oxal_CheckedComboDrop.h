#pragma once

#include <QFrame>

class TOxalCheckListBox;
class TOxalLabel;
class TOxalMenuItem;
class TOxalPopupMenu;

// The borderless drop-down of the checked combo box: an optional title over
// the check list, and the list's pop-up menu with its three commands. It
// closes when it loses activation (a click anywhere outside) and on Esc.
class TOxalCheckedComboDrop : public QFrame
{
    Q_OBJECT
public:
    explicit TOxalCheckedComboDrop(QWidget *owner);

    TOxalCheckListBox *List() const { return m_list; }
    TOxalLabel *Title() const { return m_title; }
    TOxalMenuItem *SelectAllItem() const { return m_selectAll; }
    TOxalMenuItem *DeSelectAllItem() const { return m_deSelectAll; }
    TOxalMenuItem *SelectBetwItem() const { return m_selectBetw; }

    // A blank before the caption; hidden when the caption is blank.
    void SetCaption(const QString &caption);
    void SetColumns(int columns);
    int ItemHeight() const;
    // Where the press that closed the drop-down landed, in screen coordinates.
    QPoint ClosingPress() const { return m_closingPress; }

Q_SIGNALS:
    void ItemClicked(int index);
    void Closed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutParts();

    TOxalLabel *m_title;
    TOxalCheckListBox *m_list;
    TOxalPopupMenu *m_menu;
    TOxalMenuItem *m_selectAll;
    TOxalMenuItem *m_deSelectAll;
    TOxalMenuItem *m_selectBetw;
    int m_columns = 0;
    QPoint m_closingPress{-1, -1};
};
