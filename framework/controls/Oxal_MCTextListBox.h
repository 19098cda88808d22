#pragma once

#include "Oxal_CheckBoxState.h"
#include "Oxal_StdCtrls.h"
#include "Oxal_TextListBox.h"
#include "Oxal_Types.h"

#include <QFont>

#include <array>

class QPainter;
class TOxalBitBtn;
class TOxalHeaderControl;
class TOxalImageList;

// A row index in, the row's hint text out.
using TOnListBoxLineHint = std::function<QString(int row)>;

// A list of records in columns under a header, for picking items of grouped
// lists: rows may carry a check box, be disabled or stand as group headings;
// checked rows are read and written as comma lists of IDs within an ID range.
// A row's text holds its fields separated by DelimChar; its object is the ID.
// Optional columns on the left: add/remove buttons, then the check boxes.
class TOxalMCTextListBox : public TOxalPanel
{
    Q_OBJECT
public:
    enum TRowAttribute : quint8 { raChecked = 1, raHeading = 2, raDisabled = 4 };
    static constexpr int ColumnSlots = 10;
    static constexpr int CheckColumnWidth = 20;

    explicit TOxalMCTextListBox(QWidget *parent = nullptr);

    TOxalTextListBox *ListBox() const { return m_listBox; }
    TOxalHeaderControl *Header() const { return m_header; }
    // The header's sections: the button and check columns, then the text columns.
    TOxalHeaderControl *Sections() const { return m_header; }
    int FirstTextColumn() const { return m_firstTextColumn; }
    int TextColumnCount() const;
    QWidget *BtnPanel() const { return m_btnPanel; }
    TOxalBitBtn *BtnAdd() const { return m_btnAdd; }
    TOxalBitBtn *BtnRem() const { return m_btnRem; }
    TOxalBitBtn *BtnRemAll() const { return m_btnRemAll; }

    QString Version() const { return {}; }
    int IntValue = 0;
    QChar DelimChar = u';';
    TColor TextDisabledColor = 0xA4A0A0;
    bool Flat = false;

    bool HasBtns() const { return m_btnPanel != nullptr; }
    void SetHasBtns(bool value);
    bool HasCheckBox() const { return m_hasCheckBox; }
    void SetHasCheckBox(bool value);
    int BtnWidth() const { return m_btnWidth; }
    void SetBtnWidth(int value);
    bool AllowSorting() const { return m_allowSorting; }
    void SetAllowSorting(bool value);
    int SortColumn() const { return m_sortColumn; }
    int HeaderHeight() const;
    void SetHeaderHeight(int value);
    QFont HeaderFont() const;
    void SetHeaderFont(const QFont &font);
    QFont DataHeaderFont;
    TOxalImageList *HeaderImages = nullptr;
    void SetBtnImages(TOxalImageList *images);
    void SetCtl3D(bool value);
    int ItemHeight() const;
    void SetItemHeight(int value);

    TOnListBoxButtonClicked OnListBoxButtonClicked;
    TOnListBoxLineHint OnListBoxLineHint;
    TOxalNotifyEvent OnClickCheck;

    // Rows and their attributes.
    int Count() const;
    void AddObject(const QString &text, int id, quint8 attributes);
    void RemByIdx(int index);
    void ClearList();
    // Keeps 50 free attribute places beyond the rows; call it after adding
    // rows through the list's items directly.
    void Check_AttrArraySize();
    int AttrArraySize() const { return int(m_attributes.size()); }
    quint8 Attributes(int row) const { return m_attributes.value(row, 0); }
    QString GetField(const QString &rowText, int fieldIndex) const;

    bool ItemIsEnabled(int row) const { return !(Attributes(row) & raDisabled); }
    void SetItemIsEnabled(int row, bool value) { setAttribute(row, raDisabled, !value); }
    bool ItemIsHeader(int row) const { return Attributes(row) & raHeading; }
    void SetItemIsHeader(int row, bool value) { setAttribute(row, raHeading, value); }
    // Grayed is accepted and stored as unchecked.
    TCheckBoxState State(int row) const { return Attributes(row) & raChecked ? cbChecked : cbUnchecked; }
    void SetState(int row, TCheckBoxState state);

    TColor ColumnColor(int column) const;
    void SetColumnColor(int column, TColor value);
    int ColumnStyle(int column) const;
    void SetColumnStyle(int column, int value);
    int ColumnDataType(int column) const;
    void SetColumnDataType(int column, int value);

    // Checks. An ID range of 0..0 means every ID.
    void CheckAll(TCheckBoxState state, bool allowGrayed, bool allowDisabled, int lowId, int highId);
    void InverseCheck(bool allowDisabled);
    QString Get_Checked_IDS(int lowId, int highId) const;
    void Set_Checked_IDs_AsString(const QString &ids, int lowId, int highId);
    int CheckableCount(bool alsoDisabled) const;
    int CheckedCount(bool alsoDisabled) const;
    void CheckedInfo(bool alsoDisabled, int &checkable, int &checked, int lowId, int highId) const;
    void ToggleRow(int row);

    void SetBtnImageIdx(int addIndex, int remIndex, int remAllIndex);
    void SetBtnEnabled(bool add, bool rem, bool remAll);

    // Sorts every row by the current column, ascending; numbers for data
    // type 3 (a field that is not a number raises EOxalConvertError before
    // any row moves), texts in their search form otherwise.
    void SortRows();

    // The row painter of the owner-drawn list.
    void DrawRow(QPainter &painter, const QRect &rect, int row, bool selected) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setAttribute(int row, quint8 bit, bool on);
    bool inRange(int row, int lowId, int highId) const;
    bool checkable(int row, bool alsoDisabled) const;
    void createButtons();
    void freeButtons();
    void arrange();
    void arrangeButtons();
    void stretchLastColumn();
    void sectionClicked(int section);
    void sortOnClick();
    bool handleMousePress(const QMouseEvent &event);
    void handleMouseMove(const QMouseEvent &event);
    void popupCheckMenu(const QPoint &globalPos);
    QRect checkArea(int row) const;
    void exchangeRows(int first, int second);
    void drawCheckBox(QPainter &painter, const QRect &rect, bool checked, bool enabled) const;
    void drawHeading(QPainter &painter, const QRect &rect, const QString &text) const;
    QColor columnTextColor(int column, bool disabled) const;

    TOxalHeaderControl *m_header;
    TOxalTextListBox *m_listBox;
    TOxalPanel *m_btnPanel = nullptr;
    TOxalBitBtn *m_btnAdd = nullptr;
    TOxalBitBtn *m_btnRem = nullptr;
    TOxalBitBtn *m_btnRemAll = nullptr;
    QList<quint8> m_attributes;
    std::array<TColor, ColumnSlots> m_columnColors;
    std::array<int, ColumnSlots> m_columnStyles;
    std::array<int, ColumnSlots> m_columnDataTypes;
    int m_firstTextColumn = 0;
    int m_btnWidth = 20;
    int m_sortColumn = 0;
    bool m_hasCheckBox = false;
    bool m_allowSorting = false;
};
