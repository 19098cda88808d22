#pragma once

#include "OxalCellEditGrid.h"
#include "OxalCrGridTypes.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QMenu;
class TOxalButton;
class TOxalCheckedComboBox;
class TOxalCrCell;
class TOxalCrit_Num_Editor;
class TOxalGrid_PanelBased_Editor;
class TOxalLabel;
class TOxalNDateEdit;
class TOxalShape;
class TOxalTimeEdit;
class TOxalCrGridCellPainter;

// The criteria grid of the complex case and action searches: one row per
// criterion with a check box (column 0), the caption (column 1) and the value
// as a short mini-HTML text (column 2); rows without a criterion are headings
// spanning all columns. The host window adds the criteria, lays out the rows
// and reads the records (`CritArr`) to build its query; the grid builds no SQL.
//
// Rows and columns come in two numberings: displayed (what the events get) and
// initial (the model's, unchanged by moving); `LinkTable` is by initial row.
class TOxalCrGrid : public TOxalCellEditGrid
{
    Q_OBJECT
public:
    using TEditorCreateEvent = std::function<void(TOxalCrGrid *sender, int ACol, QWidget *&AEditor, int ARow)>;
    // AssignText: whether the grid should write the editor's text into the cell.
    using TEditorDataEvent =
        std::function<void(TOxalCrGrid *sender, int ACol, int ARow, QWidget *AEditor, bool &AssignText)>;
    using TDrawCellEvent = std::function<void(TOxalCrGrid *sender, int ACol, int ARow, const QRect &R, int State)>;

    explicit TOxalCrGrid(QWidget *AnOwner = nullptr);
    ~TOxalCrGrid() override;

    TColor ColorOdd = 0xEAEAEA;
    TColor ColorEven = 0xF4F4F4;
    TColor ColorOddAct = 0xC6C6FF;
    TColor ColorEvenAct = 0xDFDFFF;
    QMenu *PeriodPopupMenu = nullptr;
    QString TagValColor = QStringLiteral("clblue");
    QString TagTimeValColor = QStringLiteral("clMaroon");
    QString TagValPrev;
    QString TagValAfter;
    QString TagValActPrev = QStringLiteral("<b>");
    QString TagValActAfter = QStringLiteral("</b>");
    QWidget *HiddenWinControl = nullptr;

    // Per grid row (initial index): the criterion shown in it, or -1.
    QList<qint32> LinkTable;
    TCritElArr CritArr;
    // The pairs of the open date, date-time or time editor: the period menu's target.
    QPointer<TOxalNDateEdit> CurrNDate1;
    QPointer<TOxalNDateEdit> CurrNDate2;
    QPointer<TOxalTimeEdit> CurrTime1;
    QPointer<TOxalTimeEdit> CurrTime2;

    // The platform events. The constructor sets the editor-create event to
    // Def_EditorCreate, and the others to what every search window does.
    TEditorCreateEvent OnEditorCreate;
    TEditorDataEvent OnEditorDataFromGrid;
    TEditorDataEvent OnEditorDataToGrid;
    TDrawCellEvent OnDrawCell;

    int CritArrUsedCount() const { return FCritArrUsedCount; }
    int ActivatedCount() const { return FActivatedCount; }
    QStringList &StoredData() { return FStoreStrings; }
    void SetStoredData(const QStringList &lines) { FStoreStrings = lines; }

    void Criteria_SetSize(int ACnt);
    void Criteria_Clear() { FCritArrUsedCount = 0; }
    void LinkTable_SetSize(int RowCnt);
    void LinkTable_Clear();
    int Criterio_Add(qint32 ID, qint32 CritType, const QString &ADescr, const QString &StringID,
                     const TOxalNotifyEvent &AnEvent, TOxalStrings *KindStrings, TOxalStrings *CheckStrings,
                     const QString &AValDescrFormat);
    int Criterio_AddS(qint32 ID, qint32 CritType, const QString &ADescr, const QString &StringID,
                      const QString &AValDescrFormat = {});
    int Criterio_AddCombo(qint32 ID, qint32 CritType, const QString &ADescr, const QString &StringID,
                          TOxalStrings *CheckStrings, TOxalStrings *KindStrings, const QString &AValDescrFormat = {});
    int Criterio_AddBitBtn(qint32 ID, qint32 CritType, const QString &ADescr, const TOxalNotifyEvent &AnEvent,
                           const QString &StringID, TOxalStrings *KindStrings, const QString &AValDescrFormat = {});
    void Criterio_LinkToRow(int IdxPos, int ARow);
    int GetIndexByIntID(qint32 AID) const;
    int GetIndexByStrID(const QString &AStrID) const;
    int Get_ActCriteria();

    void Oxal_Empty_ACritElem(int idx);
    void Oxal_Empty_CritArr();
    void Oxal_Uncheck_ACritElem(int idx);
    void Oxal_Uncheck_CritArr();
    void Oxal_PrepDisp_ACritElem(int idx);
    void Oxal_PrepDisp_CritArr();

    void Def_PrepareCellPainter(int ACol, int ARow, const QRect &R, int State);
    // The painter of the cell being drawn, for the host's draw handler.
    TOxalCrGridCellPainter &CellPainter() { return *m_painter; }
    void Def_EditorCreate(TOxalCrGrid *sender, int ACol, QWidget *&AEditor, int ARow);
    void CheckBoxClick(QObject *sender);
    void Oxal_Fill_EditorData(int ACol, int ARow, QWidget *AEditor);
    void Oxal_Get_EditorData(int ACol, int ARow, QWidget *AEditor);

    // The platform grid's services the criteria grid uses.
    int InitialCol(int ACol) const;
    int InitialRow(int ARow) const;
    // The cell at a displayed column and row, made when missing.
    TOxalCrCell *Cell(int ACol, int ARow);
    void InvalidateRow(int ARow);
    void InvalidateGrid();
    bool LastEditCellDataIsValid() const { return FLastEditCellDataIsValid; }

    // The value editors, sized to the grid's rows and value column.
    QWidget *Oxal_Create_StrEditor();
    QWidget *Oxal_Create_DateEditor();
    QWidget *Oxal_Create_DateTimeEditor();
    QWidget *Oxal_Create_TimeEditor();
    QWidget *Oxal_Create_NumEditor();
    QWidget *Oxal_Create_IntEditor();
    QWidget *Oxal_Create_ComboBoxEditor(TOxalStrings *KindStrings, TOxalStrings *CheckStrings);
    QWidget *Oxal_Create_BitBtnEditor(const TOxalNotifyEvent &AnEvent);
    QWidget *Oxal_Create_BitBtnEditor_WKind(TOxalStrings *KindStrings, const TOxalNotifyEvent &AnEvent);
    QWidget *Oxal_Create_CheckComboEditor(TOxalStrings *CheckStrings);
    void DefaultEditorSelect(QWidget *AEditor, int ACol, int ARow, bool SelectAll, bool CaretToLeft,
                             bool SelectedByMouse);
    void PeriodBtnMouseDown(TOxalShape *sender, Qt::MouseButton button, const QPoint &at);
    void Select_Period_By_Menu(QObject *sender);

    // The criteria as text lines in StoredData, and their number codes.
    void Store_Criteria();
    void Restore_Criteria();
    QString FloatToStoreStr(double value);
    double StoreStrToFloat(const QString &text);

    // The delegate's part in painting and editing (displayed column and row).
    void PaintCell(QPainter *canvas, const QRect &R, int ACol, int ARow, int State) override;
    QWidget *CreateCellEditor(QWidget *viewport, int ACol, int ARow) override;
    void FillCellEditor(QWidget *editor, int ACol, int ARow) override;
    void ReadCellEditor(QWidget *editor, int ACol, int ARow) override;
    QRect CellEditorRect(const QWidget *editor, const QRect &cellRect) const override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int CriterionOfInitialRow(int initialRow) const;
    int CriterionOfRow(int ARow) const { return CriterionOfInitialRow(InitialRow(ARow)); }
    bool CriterionInUse(int idx) const { return idx >= 0 && idx < FCritArrUsedCount; }
    QString DefaultValDescrFormat(qint32 crType) const;
    static bool CheckedValueAllowsOn(const TCritElemCtl &c);
    TColor CriterionRowColor(int ARow, bool isAct) const;
    void SetMouseOverCell(const QPoint &cell);
    void WatchEditorKeys(QWidget *editor);
    void MoveToNextCell(bool backwards);

    int RowHeight() const;
    int ValueColumnWidth() const;
    QWidget *EditorOwner() const;
    QWidget *CreateValueEditor(const TCritElemCtl &c);
    void SetUpDatePair(TOxalGrid_PanelBased_Editor *editor, TOxalNDateEdit *first, TOxalNDateEdit *second,
                       TOxalShape *periodButton);
    void SetUpTimePair(TOxalTimeEdit *first, TOxalTimeEdit *second);
    void SetLabelsHeight(TOxalLabel *first, TOxalLabel *second);
    QWidget *SetUpNumberEditor(TOxalCrit_Num_Editor *editor);
    void ConnectPicker(TOxalButton *button, const TOxalNotifyEvent &AnEvent);
    void ClearCurrentPairs();

    void FillValueEditor(const TCritElemCtl &c, int idx, TOxalGrid_PanelBased_Editor *editor);
    void ReadCheckBoxEditor(int idx, int ACol, int ARow, QCheckBox *box);
    void ReadValueEditor(TCritElemCtl &c, TOxalGrid_PanelBased_Editor *editor, QStringList &rejected);
    void ParseDatePair(TOxalGrid_PanelBased_Editor *editor, TOxalNDateEdit *first, TOxalNDateEdit *second,
                       QStringList &rejected);
    bool ReadNumberPair(TCritElemCtl &c, TOxalCrit_Num_Editor *editor);
    bool ReadCheckedList(TCritElemCtl &c, TOxalCheckedComboBox *combo);

    void FindDecimalSeparator();
    QString StoreLine(const TCritElemCtl &c);
    bool RestoreLine(const QString &line);

    QChar FDecimalSeparator;
    int FCritArrUsedCount = 0;
    bool FLastEditCellDataIsValid = true;
    QStringList FStoreStrings;
    int FActivatedCount = 0;

    std::unique_ptr<TOxalCrGridCellPainter> m_painter;
    QPointer<QWidget> m_filledEditor;
    QPoint m_mouseOverCell{-1, -1};
    QList<QMetaObject::Connection> m_periodConnections;
};
