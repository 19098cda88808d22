#pragma once

#include "OxalCellEditGrid.h"
#include "OxalRightsGridTypes.h"
#include "Oxal_Types.h"

#include <QPixmap>

#include <functional>
#include <memory>

class QLabel;
class TOxalRiGridCellPainter;
class TOxalStrings;

// The grid on which roles and users are given rights: one row per right
// element under section rows, with check boxes, list and multi-option choices
// and record limits edited in place. Row 0 is the header row (the owner writes
// the column captions into it); column 0 carries the change mark, 1 the
// selection ID, 2 the description and 3 on the values. The grid builds no SQL:
// the owner loads Values (and BaseValues) and reads them back.
class TOxalRightsGrid : public TOxalCellEditGrid
{
    Q_OBJECT
public:
    // The owner may change the description and ID colours of one cell.
    using TChangeColorsEvent = std::function<void(TOxalRightsGrid *sender, qint32 selID, TColor &descrColor,
                                                  TColor &idColor, int idx)>;
    using TRightChangedEvent = std::function<void(TOxalRightsGrid *sender, qint32 selID, const QString &strID)>;
    // Whether the cell may become the current one; the mouse and the arrow
    // keys leave the current cell where it is instead of taking a refused one.
    using TSelectCellEvent = std::function<bool(TOxalRightsGrid *sender, int ACol, int ARow)>;

    explicit TOxalRightsGrid(QWidget *AnOwner = nullptr);
    ~TOxalRightsGrid() override;

    TColor ColorOdd = 0xEAEAEA;
    TColor ColorEven = 0xF4F4F4;
    TColor DescrColor = 0xD8D8D8;
    TColor DescrTextColor = 0x000000;
    TColor IDColor = 0x808080;
    TColor SectionTextColor = 0x008000;
    TColor HeaderTextColor = 0x800000;
    TColor DifferBackColor = 0xB3B3FF;
    TColor DifferTextColor = 0x0000FF;
    bool UseDifferColor = true;

    TChangeColorsEvent OnChangeColors;
    TRightChangedEvent OnRightChanged;
    TSelectCellEvent OnSelectCell;

    // Per grid row: the element shown in it, or -1.
    QList<qint32> LinkTable;
    TRightsElArr RightsArr;
    int RightsArrUsedCount() const { return FRightsArrUsedCount; }

    int AddSection(const QString &ADescr, qint32 HeaderAttr);
    int AddTableRights(qint32 SelID, const QString &ADescr, qint32 AAttr);
    int AddFieldReqRights(qint32 FieldID, const QString &ADescr, qint32 AAttr, const QString &StrID);
    int AddFieldRights(qint32 FieldID, const QString &ADescr, qint32 AAttr, const QString &StrID);
    int AddComboSelection(qint32 SelID, const QString &ADescr, qint32 AAttr, TOxalStrings *ComboItems);
    int AddSingleColSelection(qint32 SelID, qint32 ADispType, qint32 AAttr, TOxalStrings *CheckedItems,
                              TOxalStrings *ComboItems, const QString &ADescr);
    int AddMaxRecsRow(qint32 SelID, const QString &ADescr, qint32 AAttr);

    void Rights_Clear() { FRightsArrUsedCount = 0; }
    void Rights_SetSize(int ACnt);
    void LinkTable_SetSize(int RowCnt);
    void LinkTable_Clear();
    void Expand_RightsArrBy(int ACnt);
    void Right_LinkToRow(int IdxPos, int ARow);
    int GetIndexByIntID(qint32 AID) const;
    // The element shown in a row, or -1.
    int ElementOfRow(int ARow) const;
    void Oxal_PrepDisp_ARightElem(int idx);
    // How many value columns a row type has.
    static int ValueColumnCount(const TRightsElemCtl &element);

    // Switches in-place editing on and off with the owner's edit mode.
    void SetEditing(bool on);
    // Takes the open editor's value and closes it.
    void EndEditing();
    bool Editing() const { return FEditing; }
    void SetChangedImage(const QLabel *picture);
    void SetChangedImage(const QPixmap &picture) { FChangedImage = picture; }
    // The value columns share what columns 0 to 2 leave of the grid's width.
    void AdjustColWidths();
    // Focus on the open editor when it may take it, else on the grid.
    void SetFocus();

    void Def_PrepareCellPainter(int ACol, int ARow, const QRect &R, int State);
    TOxalRiGridCellPainter &CellPainter() { return *m_painter; }
    void Display_ChangedImage(int idx);
    void Display_CheckBox(const TRightsElemCtl &element, int valueIdx);
    void Display_MaxRecValue(const TRightsElemCtl &element, int valueIdx);

    QWidget *Def_EditorCreate(int ACol, int ARow);
    QWidget *Oxal_Create_CheckComboEditor(QWidget *AOwner, TOxalStrings *CheckStrings);
    void DefaultEditorSelect(QWidget *AEditor, int ACol, bool SelectedByMouse, bool CaretToLeft, bool SelectAll,
                             int ARow);
    void Oxal_Fill_EditorData(int ACol, int ARow, bool &AssignText, QWidget *AEditor);
    void Oxal_Get_EditorData(int ACol, int ARow, QWidget *AEditor);

    void PaintCell(QPainter *canvas, const QRect &R, int ACol, int ARow, int State) override;
    QWidget *CreateCellEditor(QWidget *viewport, int ACol, int ARow) override;
    void FillCellEditor(QWidget *editor, int ACol, int ARow) override;
    void ReadCellEditor(QWidget *editor, int ACol, int ARow) override;
    QRect CellEditorRect(const QWidget *editor, const QRect &cellRect) const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    int AddElement(qint32 SelID, qint32 ARowType, qint32 AAttr, const QString &ADescr, const QString &StrID);
    bool ElementInUse(int idx) const { return idx >= 0 && idx < FRightsArrUsedCount; }
    const TRightsElemCtl *ElementAt(int ARow) const;
    bool IsValueCell(const TRightsElemCtl &element, int ACol) const;
    static bool ShowsCheckBox(const TRightsElemCtl &element);
    static bool ShowsList(const TRightsElemCtl &element);
    static bool ShowsMultiOption(const TRightsElemCtl &element);
    TColor RowBackColor(int ARow) const;
    void PrepareDescriptionCell(const TRightsElemCtl &element, int idx, int ACol);
    void PrepareValueCell(const TRightsElemCtl &element, int ACol);
    QWidget *CreateCheckBoxEditor();
    QWidget *CreateListEditor(const TRightsElemCtl &element);
    QWidget *CreateLimitEditor();
    qint32 EditorValue(const TRightsElemCtl &element, QWidget *AEditor, qint32 before);
    void RowRepaint(int ARow);
    bool CellSelectable(const QModelIndex &index);

    int FRightsArrUsedCount = 0;
    bool FEditing = true;
    QPixmap FChangedImage;
    std::unique_ptr<TOxalRiGridCellPainter> m_painter;
};
