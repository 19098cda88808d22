#pragma once

#include "Oxal_Colors.h"

#include <QFrame>
#include <QStringList>

class TOxalBitBtn;
class TOxalCheckListBox;
class TOxalCheckedComboDrop;
class TOxalEdit;
class TOxalMenuItem;

enum TCHBQuoteStyle { qsNone, qsSingle, qsDouble, qsInt };

// Looks like a read-only combo box but drops down a list with a check box per
// item, so that the user picks any subset of a code table. Each item is a
// caption with an integer ID. When every item is checked the choice means no
// restriction: the ID string is then empty and the shown text is the all text.
//
// The shown text keeps the captions in the order in which they were checked;
// the list's check marks are the truth about what is checked.
class TOxalCheckedComboBox : public QFrame
{
    Q_OBJECT
public:
    // The most characters the shown text may hold.
    static constexpr int MaxSelectedLength = 8192;

    explicit TOxalCheckedComboBox(QWidget *parent = nullptr);
    ~TOxalCheckedComboBox() override;

    QString All_Descr;
    QString None_Descr = QStringLiteral(" ");

    // The items: captions with their IDs. Any change empties the shown text
    // (not to the none text) and unchecks everything.
    void SetItems(const QStringList &captions, const QList<int> &ids);
    void AddItem(const QString &caption, int id);
    int ItemCount() const { return int(m_captions.size()); }
    QString ItemCaption(int index) const { return m_captions.at(index); }
    int ItemID(int index) const { return m_ids.at(index); }
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool value);

    int Columns() const { return m_columns; }
    void SetColumns(int value);
    int DropDownLines() const { return m_dropDownLines; }
    // Accepted only from 3 to 40.
    void SetDropDownLines(int value);
    int DropWidth() const { return m_dropWidth; }
    void SetDropWidth(int value) { m_dropWidth = value; }
    QString DropCaption() const { return m_dropCaption; }
    void SetDropCaption(const QString &value) { m_dropCaption = value; }
    TCHBQuoteStyle QuoteStyle() const { return m_quoteStyle; }
    void SetQuoteStyle(TCHBQuoteStyle value) { m_quoteStyle = value; }
    QString CapSelectAll() const { return m_capSelAll; }
    void SetCapSelectAll(const QString &value) { m_capSelAll = value; }
    QString CapDeSelectAll() const { return m_capDeselAll; }
    void SetCapDeSelectAll(const QString &value) { m_capDeselAll = value; }
    QString CapSelectBetw() const { return m_capSelBetw; }
    void SetCapSelectBetw(const QString &value) { m_capSelBetw = value; }
    // Both show on the edit at once, focused or not.
    TColor FocusColor() const { return m_focusColor; }
    void SetFocusColor(TColor value);
    TColor NotFocusColor() const { return m_notFocusColor; }
    void SetNotFocusColor(TColor value);
    bool Ctl3D() const { return m_ctl3D; }
    void Set_Ctl3D(bool value);

    QString GetDisplaytext() const;
    QString GetText() const;
    // Empty when every item (or none) is checked.
    QString GetChecked_IDStr() const;
    QString GetChecked_IDStr_Plus() const;
    // Each piece that is not a number shows a message; the rest still counts.
    void SetChecked_ByIDStr(const QString &S);
    int GetChecked_Value() const;
    // Checks the items with a non-zero ID all of whose bits are in the mask.
    void SetChecked_ByInteger(int Mask);
    void SetChecked(int Index, bool Checked);
    bool GetChecked(int Index) const;
    bool IsChecked(int Index) const;
    void SetCheckedAll();
    void SetUnCheckedAll();
    // Checks every item between the first and the last checked one.
    void SetCheckedBetween();
    // The checked captions in list order, one a line (carriage returns).
    QString GetHintText() const;
    void Close_IfIsOpen();
    bool IsDropDownOpened() const;
    void Clear();

    TOxalEdit *Edit() const { return m_edit; }
    TOxalBitBtn *Button() const { return m_button; }
    // The drop-down window, its list and its pop-up menu commands.
    QWidget *DropDown() const;
    TOxalCheckListBox *ListBox() const;
    QList<TOxalMenuItem *> MenuItems() const;
    // The height of one row of the drop-down list.
    int ItemHeight() const;
    // As wide as it was designed and one line high: a layout never squeezes
    // it to nothing.
    QSize sizeHint() const override;

Q_SIGNALS:
    void OnChange();
    void OnEnter();
    void OnExit();
    void OnBeforeShowList();
    void OnClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void itemsChanged();
    void sortItems();
    void clickedInList(int index);
    // The selection list after checking or unchecking the item; false when
    // nothing changed.
    bool updateSelection(int index, bool checked, QString &selection);
    void setCheckMark(int index, bool checked);
    void setShownText(const QString &selection);
    void showByListOrder();
    QList<int> checkedIndexes() const;
    QString checkedIDs() const;
    void buttonClicked();
    void dropDownClosed();
    void showDropDown();
    void adjustDropDownLines();
    void adjustLayout();

    QString m_capSelAll;
    QString m_capDeselAll;
    QString m_capSelBetw;
    TOxalEdit *m_edit;
    TOxalBitBtn *m_button;
    QStringList m_captions;
    QList<int> m_ids;
    TOxalCheckedComboDrop *m_drop;
    QString m_dropCaption;
    int m_dropWidth = 0;
    TColor m_focusColor = clWhite;
    TColor m_notFocusColor = clWhite;
    bool m_sorted = false;
    TCHBQuoteStyle m_quoteStyle = qsNone;
    int m_checkedCount = 0;
    int m_columns = 0;
    int m_dropDownLines = 6;
    bool m_ctl3D = false;
};
