/*
 * Keeps the list of search criteria and the links between them and the grid's rows, and sets up
 * the grid's look and default editor handlers. A host sizes CritArr and LinkTable, adds criteria
 * through the Criterio_Add family and ties each returned index to a row with Criterio_LinkToRow.
 * The first FCritArrUsedCount slots are in use, and lookups, counting and clearing stop there.
 * Displayed positions go through InitialCol and InitialRow before the model or LinkTable is
 * touched.
 */
#include "OxalCrGrid.h"

#include "OxalCrCell.h"
#include "OxalCrGridCellPainter.h"
#include "Oxal_PlainMessage.h"

#include <QHeaderView>

namespace {

constexpr int crGridCheckColWidth = 20;
constexpr int crGridRowHeight = 17;

} // namespace

TOxalCrGrid::TOxalCrGrid(QWidget *AnOwner)
    : TOxalCellEditGrid(AnOwner)
    , m_painter(std::make_unique<TOxalCrGridCellPainter>())
{
    setItemPrototype(new TOxalCrCell);
    setColumnCount(3);
    // The minimum must come down first, or resizeSection would hold the column at a larger minimum
    // set by the style.
    horizontalHeader()->setMinimumSectionSize(crGridCheckColWidth);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    horizontalHeader()->resizeSection(0, crGridCheckColWidth);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setMinimumSectionSize(crGridRowHeight);
    verticalHeader()->setDefaultSectionSize(crGridRowHeight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setTabKeyNavigation(true);
    setMouseTracking(true);
    OnEditorCreate = [this](TOxalCrGrid *sender, int ACol, QWidget *&AEditor, int ARow) {
        Def_EditorCreate(sender, ACol, AEditor, ARow);
    };
    OnEditorDataFromGrid = [](TOxalCrGrid *sender, int ACol, int ARow, QWidget *AEditor, bool &) {
        sender->Oxal_Fill_EditorData(ACol, ARow, AEditor);
    };
    OnEditorDataToGrid = [](TOxalCrGrid *sender, int ACol, int ARow, QWidget *AEditor, bool &AssignText) {
        sender->Oxal_Get_EditorData(ACol, ARow, AEditor);
        AssignText = false;
    };
}

// Defined where the painter's type is complete, as the unique_ptr needs it to delete the painter.
TOxalCrGrid::~TOxalCrGrid() = default;

void TOxalCrGrid::Criteria_SetSize(int ACnt)
{
    CritArr.resize(qMax(0, ACnt));
}

void TOxalCrGrid::LinkTable_SetSize(int RowCnt)
{
    // Added rows start with 0, which is the first criterion and not a heading, so LinkTable_Clear
    // has to follow before rows are linked.
    LinkTable.resize(qMax(0, RowCnt), 0);
}

void TOxalCrGrid::LinkTable_Clear()
{
    LinkTable.fill(-1);
}

// The last slot of the array is never used, so an array of N holds N - 1.
int TOxalCrGrid::Criterio_Add(qint32 ID, qint32 CritType, const QString &ADescr, const QString &StringID,
                              const TOxalNotifyEvent &AnEvent, TOxalStrings *KindStrings,
                              TOxalStrings *CheckStrings, const QString &AValDescrFormat)
{
    // With 10 slots the tenth call fails, as 9 >= 9; an unsized array refuses the first, as 0 >=
    // -1.
    if (FCritArrUsedCount >= CritArr.size() - 1) {
        Oxal_ShowPlainMessage(QStringLiteral("NoMore Room for Criteria!"));
        return -1;
    }
    TCritElemCtl &criterion = CritArr[FCritArrUsedCount];
    criterion.IntID = ID;
    // An ID of 12 without a string ID is found by GetIndexByStrID as "12".
    criterion.StrID = StringID.isEmpty() ? QString::number(ID) : StringID;
    criterion.LookUpID = 0;
    criterion.HowApply = 0;
    criterion.Int1 = criterion.Int2 = 0;
    criterion.Num1 = criterion.Num2 = 0;
    criterion.Date1 = criterion.Date2 = 0;
    criterion.CrType = CritType;
    criterion.IsAct = false;
    criterion.Descr = ADescr;
    criterion.KindItems = KindStrings;
    criterion.CheckedItems = CheckStrings;
    criterion.OnCriterioBtnClick = AnEvent;
    criterion.ValDescrFormat = AValDescrFormat.isEmpty() ? DefaultValDescrFormat(CritType) : AValDescrFormat;
    return FCritArrUsedCount++;
}

int TOxalCrGrid::Criterio_AddS(qint32 ID, qint32 CritType, const QString &ADescr, const QString &StringID,
                               const QString &AValDescrFormat)
{
    return Criterio_Add(ID, CritType, ADescr, StringID, {}, nullptr, nullptr, AValDescrFormat);
}

// The check list comes before the kind list here, the other way round than in Criterio_Add; both
// have the same type, so the compiler would not notice a swap.
int TOxalCrGrid::Criterio_AddCombo(qint32 ID, qint32 CritType, const QString &ADescr, const QString &StringID,
                                   TOxalStrings *CheckStrings, TOxalStrings *KindStrings,
                                   const QString &AValDescrFormat)
{
    return Criterio_Add(ID, CritType, ADescr, StringID, {}, KindStrings, CheckStrings, AValDescrFormat);
}

int TOxalCrGrid::Criterio_AddBitBtn(qint32 ID, qint32 CritType, const QString &ADescr,
                                    const TOxalNotifyEvent &AnEvent, const QString &StringID,
                                    TOxalStrings *KindStrings, const QString &AValDescrFormat)
{
    return Criterio_Add(ID, CritType, ADescr, StringID, AnEvent, KindStrings, nullptr, AValDescrFormat);
}

void TOxalCrGrid::Criterio_LinkToRow(int IdxPos, int ARow)
{
    // LinkTable goes by initial row, while LookUpID below keeps the displayed row that
    // InvalidateRow expects.
    const int initialRow = InitialRow(ARow);
    if (initialRow >= 0 && initialRow < LinkTable.size())
        LinkTable[initialRow] = IdxPos;
    // The check-box cell carries the criterion's state for painting.
    Cell(0, ARow);
    // An index of -1 makes the row a heading and touches no criterion.
    if (IdxPos >= 0 && IdxPos < CritArr.size())
        CritArr[IdxPos].LookUpID = ARow;
}

int TOxalCrGrid::GetIndexByIntID(qint32 AID) const
{
    for (int i = 0; i < FCritArrUsedCount; ++i) {
        if (CritArr.at(i).IntID == AID)
            return i;
    }
    return -1;
}

int TOxalCrGrid::GetIndexByStrID(const QString &AStrID) const
{
    for (int i = 0; i < FCritArrUsedCount; ++i) {
        if (CritArr.at(i).StrID == AStrID)
            return i;
    }
    return -1;
}

int TOxalCrGrid::Get_ActCriteria()
{
    // ActivatedCount returns this stored number, so it is only as fresh as the last call here.
    FActivatedCount = 0;
    for (int i = 0; i < FCritArrUsedCount; ++i) {
        if (CritArr.at(i).IsAct)
            ++FActivatedCount;
    }
    return FActivatedCount;
}

// Drops the values and their texts and switches the criterion off, but keeps its identity, type
// and caption, so it can be filled again. Asks for no repaint.
void TOxalCrGrid::Oxal_Empty_ACritElem(int idx)
{
    if (!CriterionInUse(idx))
        return;
    TCritElemCtl &criterion = CritArr[idx];
    criterion.Int1 = criterion.Int2 = 0;
    criterion.Num1 = criterion.Num2 = 0;
    criterion.Date1 = criterion.Date2 = 0;
    criterion.Str1.clear();
    criterion.Str2.clear();
    criterion.DispValStr.clear();
    criterion.DispKindStr.clear();
    criterion.ValDescr.clear();
    criterion.IsAct = false;
}

void TOxalCrGrid::Oxal_Empty_CritArr()
{
    for (int i = 0; i < FCritArrUsedCount; ++i)
        Oxal_Empty_ACritElem(i);
}

// Keeps the entered values, unlike Oxal_Empty_ACritElem, and repaints just the row.
void TOxalCrGrid::Oxal_Uncheck_ACritElem(int idx)
{
    if (!CriterionInUse(idx))
        return;
    CritArr[idx].IsAct = false;
    InvalidateRow(CritArr.at(idx).LookUpID);
}

void TOxalCrGrid::Oxal_Uncheck_CritArr()
{
    for (int i = 0; i < FCritArrUsedCount; ++i)
        CritArr[i].IsAct = false;
    InvalidateGrid();
}

int TOxalCrGrid::CriterionOfInitialRow(int initialRow) const
{
    if (initialRow < 0 || initialRow >= LinkTable.size())
        return -1;
    return LinkTable.at(initialRow);
}

int TOxalCrGrid::InitialCol(int ACol) const
{
    return horizontalHeader()->logicalIndex(ACol);
}

// When row 5 of the untouched order is moved up to 2, InitialRow(2) gives 5; a position outside
// the grid gives -1.
int TOxalCrGrid::InitialRow(int ARow) const
{
    return verticalHeader()->logicalIndex(ARow);
}

TOxalCrCell *TOxalCrGrid::Cell(int ACol, int ARow)
{
    const int row = InitialRow(ARow);
    const int col = InitialCol(ACol);
    if (row < 0 || col < 0)
        return nullptr;
    auto *cell = dynamic_cast<TOxalCrCell *>(item(row, col));
    if (!cell) {
        cell = new TOxalCrCell;
        // The table takes ownership and deletes an item of another class that stood here, so
        // pointers to it go stale.
        setItem(row, col, cell);
    }
    return cell;
}

void TOxalCrGrid::InvalidateRow(int ARow)
{
    const int row = InitialRow(ARow);
    if (row < 0)
        return;
    // Column 0 only supplies the top and height; the full width is repainted.
    const QRect first = visualRect(model()->index(row, 0));
    viewport()->update(QRect(0, first.top(), viewport()->width(), first.height()));
}

void TOxalCrGrid::InvalidateGrid()
{
    viewport()->update();
}
