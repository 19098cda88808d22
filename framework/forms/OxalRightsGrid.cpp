/*
 * Keeps the list of right elements and the table that says which element each grid row shows, and
 * turns element values into display text. The owner adds elements, gives the grid its rows, then
 * links each element to a row, which also writes its caption. RightsArr is longer than the number
 * of elements in use, so lookups test against FRightsArrUsedCount and not the array size. A row
 * leads through LinkTable to its element, and a column from 3 on leads to a slot in Values.
 */
#include "OxalRightsGrid.h"

#include "OxalRightsCell.h"
#include "OxalRiGridCellPainter.h"
#include "Oxal_Strings.h"

#include <QHeaderView>
#include <QLabel>

namespace {

constexpr int riGridColumns = 7;
constexpr int riGridRowHeight = 18;
constexpr int riGridListRowHeight = 20;
constexpr int riGridGrowBy = 20;
constexpr int riGridMaxValDescr = 1024;

qsizetype riGridIndexOfObject(const TOxalStrings &options, qint64 object)
{
    for (qsizetype i = 0; i < options.Count(); ++i) {
        if (options.Objects(i) == object)
            return i;
    }
    return -1;
}

} // namespace

TOxalRightsGrid::TOxalRightsGrid(QWidget *AnOwner)
    : TOxalCellEditGrid(AnOwner)
    , m_painter(std::make_unique<TOxalRiGridCellPainter>())
{
    // Items the table creates itself are cloned from this prototype, so they are rights cells too.
    setItemPrototype(new TOxalRightsCell);
    setColumnCount(riGridColumns);
    horizontalHeader()->setMinimumSectionSize(0);
    // Sections cannot be resized below the header's minimum, which the style may set above 18
    // pixels, so it is lowered first.
    verticalHeader()->setMinimumSectionSize(riGridRowHeight);
    verticalHeader()->setDefaultSectionSize(riGridRowHeight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    Rights_SetSize(1);
    LinkTable_SetSize(1);
    LinkTable_Clear();
}

// Defined here because the header only forward-declares the painter, and unique_ptr needs the full
// type to delete it.
TOxalRightsGrid::~TOxalRightsGrid() = default;

void TOxalRightsGrid::Rights_SetSize(int ACnt)
{
    RightsArr.resize(qMax(0, ACnt));
}

void TOxalRightsGrid::LinkTable_SetSize(int RowCnt)
{
    // Rows added here start unlinked at -1; existing links are kept.
    LinkTable.resize(qMax(0, RowCnt), -1);
}

void TOxalRightsGrid::LinkTable_Clear()
{
    LinkTable.fill(-1);
}

void TOxalRightsGrid::Expand_RightsArrBy(int ACnt)
{
    Rights_SetSize(int(RightsArr.size()) + ACnt);
    LinkTable_SetSize(int(LinkTable.size()) + ACnt);
}

// The values are left as the slot had them: the owner loads them after.
int TOxalRightsGrid::AddElement(qint32 SelID, qint32 ARowType, qint32 AAttr, const QString &ADescr,
                                const QString &StrID)
{
    // One slot past the used ones stays spare: from the initial size 1 the first element grows the
    // array to 21, and the 21st grows it to 41.
    if (FRightsArrUsedCount >= RightsArr.size() - 1)
        Expand_RightsArrBy(riGridGrowBy);
    TRightsElemCtl &element = RightsArr[FRightsArrUsedCount];
    element.SelIntID = SelID;
    element.RowType = ARowType;
    element.DispType = 0;
    element.Attr = AAttr;
    element.LookUpID = 0;
    element.RiHasChanged = false;
    element.Descr = ADescr;
    element.SelStrID = StrID;
    element.ComboItems = nullptr;
    element.CheckedItems = nullptr;
    return FRightsArrUsedCount++;
}

int TOxalRightsGrid::AddSection(const QString &ADescr, qint32 HeaderAttr)
{
    return AddElement(0, rrtSection, HeaderAttr, ADescr, {});
}

int TOxalRightsGrid::AddTableRights(qint32 SelID, const QString &ADescr, qint32 AAttr)
{
    return AddElement(SelID, rrtTableRights, AAttr, ADescr, {});
}

int TOxalRightsGrid::AddFieldReqRights(qint32 FieldID, const QString &ADescr, qint32 AAttr, const QString &StrID)
{
    return AddElement(FieldID, rrtFieldReqRights, AAttr, ADescr, StrID);
}

int TOxalRightsGrid::AddFieldRights(qint32 FieldID, const QString &ADescr, qint32 AAttr, const QString &StrID)
{
    return AddElement(FieldID, rrtFieldRights, AAttr, ADescr, StrID);
}

int TOxalRightsGrid::AddComboSelection(qint32 SelID, const QString &ADescr, qint32 AAttr, TOxalStrings *ComboItems)
{
    const int idx = AddElement(SelID, rrtComboSelection, AAttr, ADescr, {});
    // Only the pointer is kept, so the list must outlive its use by this element.
    RightsArr[idx].ComboItems = ComboItems;
    return idx;
}

int TOxalRightsGrid::AddSingleColSelection(qint32 SelID, qint32 ADispType, qint32 AAttr, TOxalStrings *CheckedItems,
                                           TOxalStrings *ComboItems, const QString &ADescr)
{
    const int idx = AddElement(SelID, rrtSingleColSelection, AAttr, ADescr, {});
    TRightsElemCtl &element = RightsArr[idx];
    element.DispType = ADispType;
    element.CheckedItems = CheckedItems;
    element.ComboItems = ComboItems;
    return idx;
}

int TOxalRightsGrid::AddMaxRecsRow(qint32 SelID, const QString &ADescr, qint32 AAttr)
{
    return AddElement(SelID, rrtMaxRecs, AAttr, ADescr, {});
}

void TOxalRightsGrid::Right_LinkToRow(int IdxPos, int ARow)
{
    // The row must already exist in the grid; otherwise the link is dropped silently.
    if (!ElementInUse(IdxPos) || ARow < 0 || ARow >= rowCount())
        return;
    if (ARow >= LinkTable.size())
        LinkTable_SetSize(ARow + 1);
    LinkTable[ARow] = IdxPos;
    TRightsElemCtl &element = RightsArr[IdxPos];
    element.LookUpID = ARow;
    // A section has no value columns: its caption sits in column 0 and spans the whole row.
    if (element.RowType == rrtSection) {
        setItem(ARow, 0, new TOxalRightsCell(element.Descr));
        setSpan(ARow, 0, 1, columnCount());
        return;
    }
    setItem(ARow, 2, new TOxalRightsCell(element.Descr));
    // One choice takes the place of the four value columns, so column 3 spans 3 to 6.
    if (element.RowType == rrtComboSelection || element.RowType == rrtSingleColSelection)
        setSpan(ARow, 3, 1, columnCount() - 3);
    if (element.RowType == rrtSingleColSelection && element.DispType == rdtList)
        setRowHeight(ARow, riGridListRowHeight);
}

int TOxalRightsGrid::GetIndexByIntID(qint32 AID) const
{
    // With duplicate IDs the lowest index is returned; sections all carry ID 0.
    for (int i = 0; i < FRightsArrUsedCount; ++i) {
        if (RightsArr.at(i).SelIntID == AID)
            return i;
    }
    return -1;
}

int TOxalRightsGrid::ElementOfRow(int ARow) const
{
    if (ARow < 0 || ARow >= LinkTable.size())
        return -1;
    const int idx = LinkTable.at(ARow);
    // Rights_Clear resets only the count, so a link left from before it gives -1 here until its
    // index is in use again.
    return ElementInUse(idx) ? idx : -1;
}

// The pointer goes into RightsArr and may not survive an Add call that grows the array.
const TRightsElemCtl *TOxalRightsGrid::ElementAt(int ARow) const
{
    const int idx = ElementOfRow(ARow);
    return idx < 0 ? nullptr : &RightsArr.at(idx);
}

int TOxalRightsGrid::ValueColumnCount(const TRightsElemCtl &element)
{
    switch (element.RowType) {
    case rrtTableRights: return 4;
    case rrtFieldReqRights: return 3;
    case rrtFieldRights:
    case rrtMaxRecs: return 2;
    case rrtComboSelection:
    case rrtSingleColSelection: return 1;
    }
    return 0;
}

bool TOxalRightsGrid::ShowsCheckBox(const TRightsElemCtl &element)
{
    switch (element.RowType) {
    case rrtTableRights:
    case rrtFieldReqRights:
    case rrtFieldRights: return true;
    case rrtSingleColSelection: return element.DispType == rdtCheckBox;
    }
    return false;
}

bool TOxalRightsGrid::ShowsList(const TRightsElemCtl &element)
{
    return element.RowType == rrtComboSelection
        || (element.RowType == rrtSingleColSelection && element.DispType == rdtList);
}

bool TOxalRightsGrid::ShowsMultiOption(const TRightsElemCtl &element)
{
    return element.RowType == rrtSingleColSelection && element.DispType == rdtMultiOption;
}

bool TOxalRightsGrid::IsValueCell(const TRightsElemCtl &element, int ACol) const
{
    // Column 3 is value 0: a rrtFieldReqRights row has three values, so columns 3 to 5 pass and 6
    // does not.
    return ACol >= 3 && ACol - 3 < ValueColumnCount(element);
}

void TOxalRightsGrid::Oxal_PrepDisp_ARightElem(int idx)
{
    if (!ElementInUse(idx))
        return;
    TRightsElemCtl &element = RightsArr[idx];
    const qint32 value = element.Values[0];
    if (ShowsList(element)) {
        const TOxalStrings *options = element.ComboItems;
        element.ValDescr.clear();
        if (options && options->Count() > 0) {
            const qsizetype at = riGridIndexOfObject(*options, value);
            element.ValDescr = at < 0 ? QStringLiteral("???") : options->Strings(at);
        }
    } else if (ShowsMultiOption(element)) {
        const TOxalStrings *options = element.CheckedItems;
        QStringList captions;
        for (qsizetype i = 0; options && i < options->Count(); ++i) {
            // The value is a bit mask: 5 with options 1, 2 and 4 lists the first and third. Zero
            // matches no bit, so it shows the first option's caption instead.
            if (value == 0 ? i == 0 : (options->Objects(i) & value) != 0)
                captions.append(options->Strings(i));
        }
        element.ValDescr = captions.join(u',').left(riGridMaxValDescr);
    }
    element.DispValStr = element.ValDescr;
}

void TOxalRightsGrid::SetEditing(bool on)
{
    FEditing = on;
    setEditTriggers(on ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    // The editor closes without a commit, so a value not yet read from it is dropped.
    if (!on && InplaceEditor())
        closeEditor(InplaceEditor(), QAbstractItemDelegate::RevertModelCache);
}

void TOxalRightsGrid::EndEditing()
{
    if (QWidget *editor = InplaceEditor()) {
        // The value is committed first, since closeEditor releases the editor.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TOxalRightsGrid::SetChangedImage(const QLabel *picture)
{
    FChangedImage = picture ? picture->pixmap() : QPixmap();
}

void TOxalRightsGrid::AdjustColWidths()
{
    int fixedWidth = 0;
    for (int col = 0; col < 3 && col < columnCount(); ++col) {
        if (!isColumnHidden(col))
            fixedWidth += columnWidth(col);
    }
    QList<int> valueColumns;
    for (int col = 3; col < columnCount(); ++col) {
        if (!isColumnHidden(col))
            valueColumns.append(col);
    }
    if (valueColumns.isEmpty())
        return;
    // At width 700 with 286 in the fixed columns, 14 pixels are held back and four value columns
    // get 100 each.
    const int width = (this->width() - fixedWidth - 14) / int(valueColumns.size());
    for (int col : valueColumns)
        setColumnWidth(col, width);
}
