/*
 * Shows a workbook one sheet at a time in an editable grid and carries the typed text back into
 * it. The grid holds a copy of the active sheet: m_active is that sheet's index from 0, and
 * m_edited lists the cells changed since the last fill or store. Edits reach the workbook only
 * through storeGridEdits, which must therefore run before another sheet is shown and before a file
 * is written. Loading replaces the whole workbook and shows its first sheet; choosing a sheet goes
 * through the tab bar, whose signal does the switch.
 */
#include "Vell_ScriptExcelPage.h"

#include "Vell_ScriptWorkbookXls.h"

#include <Oxal_Edit.h>
#include <Oxal_FileDirEdit.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_Workbook.h>
#include <Oxal_WrappingToolBar.h>

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
namespace excelPage {

// The hourglass for as long as a step of the page lasts.
class Hourglass
{
public:
    // Override cursors stack in Qt, so the nested use in LoadWorkbook and FillGrid is balanced:
    // each object takes off just the cursor it put on, even on an early return.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

QString numberText(const TOxalWorkbook &book, const TOxalWorkbookCell &cell)
{
    // Fifteen significant digits hide the rounding noise of a double: 0.1 + 0.2 shows as 0.3.
    if (!book.isDateTimeFormat(cell.format))
        return QString::number(cell.number, 'g', 15);
    const double days = book.days1900(cell.number);
    // Rounding to whole milliseconds keeps a fraction of a day that falls just short of a second
    // from showing the second before.
    const QDateTime when = QDateTime(QDate(1899, 12, 30), QTime(0, 0))
                               .addMSecs(qint64(std::llround(days * 86400000.0)));
    // A count from 0 up to but not including 1 is a time without a date: 0.5 shows as 12:00:00.
    // From there on the date shows, with the time only if it is not midnight: 2 gives 01/01/1900
    // and 2.25 gives 01/01/1900 06:00:00.
    if (std::floor(days) == 0)
        return when.time().toString(u"HH:mm:ss"_s);
    return when.time() == QTime(0, 0) ? when.toString(u"dd/MM/yyyy"_s) : when.toString(u"dd/MM/yyyy HH:mm:ss"_s);
}

QString cellText(const TOxalWorkbook &book, const TOxalWorkbookCell &cell)
{
    switch (cell.kind) {
    case TOxalWorkbookCell::Number:
        return numberText(book, cell);
    case TOxalWorkbookCell::Text:
    case TOxalWorkbookCell::Error:
        return cell.text;
    case TOxalWorkbookCell::Boolean:
        return cell.flag ? u"TRUE"_s : u"FALSE"_s;
    case TOxalWorkbookCell::Empty:
        break;
    }
    return QString();
}

} // namespace excelPage
} // namespace

// An empty workbook exists from the start, so Workbook() and SheetCount() can be called before a
// load; m_loaded tells the two states apart.
TScriptExcelPage::TScriptExcelPage(QWidget *parent)
    : QWidget(parent)
    , ExcelToolBar(new TOxalWrappingToolBar(this))
    , XLSEd(new TOxalFilenameEdit(this))
    , SheetTabs(new QTabBar(this))
    , Grid(new QTableWidget(this))
    , m_book(std::make_unique<TOxalWorkbook>())
{
    XLSEd->setObjectName(u"XLSEd"_s);
    XLSEd->Dialog().Filter = u"Excel Files (*.xls;*.xlsx)|*.xls;*.xlsx"_s;
    SheetTabs->setObjectName(u"SheetTabs"_s);
    SheetTabs->setShape(QTabBar::RoundedSouth);
    Grid->setObjectName(u"XLSGrid"_s);
    auto *fileLine = new QHBoxLayout;
    auto *caption = new QLabel(u"Αρχείο XLS με Χαρακτηρισμούς/Τιμές: "_s, this);
    caption->setBuddy(XLSEd);
    fileLine->addWidget(caption);
    fileLine->addWidget(XLSEd, 1);
    ExcelToolBar->setObjectName(u"ExcelToolBar"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ExcelToolBar);
    layout->addLayout(fileLine);
    layout->addWidget(Grid, 1);
    layout->addWidget(SheetTabs);
    connect(SheetTabs, &QTabBar::currentChanged, this, &TScriptExcelPage::tabChanged);
    connect(Grid, &QTableWidget::itemChanged, this, &TScriptExcelPage::cellEdited);
}

// Defined here because the header only forward-declares TOxalWorkbook, and the unique_ptr needs
// the full type to delete it.
TScriptExcelPage::~TScriptExcelPage() = default;

QString TScriptExcelPage::XLSFileName()
{
    // A quoted path pasted into the edit becomes usable: "C:\a b.xls" with its quotes turns into
    // C:\a b.xls.
    const QString name = XLSEd->Edit()->text().trimmed().remove(u'"');
    XLSEd->Edit()->setText(name);
    return name;
}

void TScriptExcelPage::SetXLSFileName(const QString &name)
{
    XLSEd->Edit()->setText(name);
}

bool TScriptExcelPage::HasWorkbook() const
{
    // Set by the first successful load and not reset, so it stays true when a later load fails and
    // the earlier workbook remains.
    return m_loaded;
}

int TScriptExcelPage::SheetCount() const
{
    return int(m_book->sheets.size());
}

bool TScriptExcelPage::LoadWorkbook(QString &error)
{
    excelPage::Hourglass hourglass;
    const QString fileName = XLSFileName();
    // The file is read into a workbook of its own, so a failed read leaves the page's workbook,
    // tabs and pending edits untouched.
    auto book = std::make_unique<TOxalWorkbook>();
    if (!Oxal_ReadWorkbook(fileName, *book, error))
        return false;
    m_book = std::move(book);
    m_loaded = true;
    // Pending edits belong to the workbook just replaced and must not be written into the new one.
    m_active = -1;
    m_edited.clear();
    {
        // Filling the tabs picks the first; that choice is the load's own.
        const QSignalBlocker quiet(SheetTabs);
        while (SheetTabs->count())
            SheetTabs->removeTab(0);
        for (const TOxalWorkbookSheet &sheet : m_book->sheets)
            SheetTabs->addTab(sheet.name);
        SheetTabs->setCurrentIndex(0);
    }
    // Called directly because the blocked tab bar sent no signal. A workbook without sheets is
    // handled too: FillGrid then empties the grid and noteSheetSize notes 0 and 0.
    showSheet(0);
    noteSheetSize();
    return true;
}

void TScriptExcelPage::tabChanged(int index)
{
    if (!m_loaded || index == m_active)
        return;
    excelPage::Hourglass hourglass;
    // The order matters: storeGridEdits writes to the sheet m_active names, and showSheet moves
    // m_active on and refills the grid.
    storeGridEdits();
    showSheet(index);
}

bool TScriptExcelPage::SelectSheet(int sheet)
{
    if (!m_loaded || sheet < 1 || sheet > SheetCount())
        return false;
    // The tab bar signals at once, so tabChanged has stored the old sheet's edits and moved
    // m_active before the size is noted. Sheet 2 is tab 1. Choosing the sheet already shown sends
    // no signal and leaves its edits pending.
    SheetTabs->setCurrentIndex(sheet - 1);
    noteSheetSize();
    return true;
}

void TScriptExcelPage::showSheet(int index)
{
    m_active = index;
    ActiveDate1904 = m_book->date1904;
    FillGrid();
}

void TScriptExcelPage::noteSheetSize()
{
    const bool active = m_active >= 0 && m_active < SheetCount();
    Max_CharXLS_LoadCol = active ? m_book->sheets[m_active].lastColumn() : 0;
    Max_CharXLS_LoadRow = active ? m_book->sheets[m_active].lastRow() : 0;
}

// Redraws the grid from the workbook; edits not yet stored are dropped, so a caller that wants
// them kept calls storeGridEdits first.
void TScriptExcelPage::FillGrid()
{
    excelPage::Hourglass hourglass;
    // Filling the grid would otherwise fire itemChanged for each cell, mark it as edited and turn
    // its number or date into text at the next store.
    const QSignalBlocker quiet(Grid);
    Grid->clear();
    m_edited.clear();
    if (m_active < 0 || m_active >= SheetCount()) {
        Grid->setRowCount(0);
        Grid->setColumnCount(0);
        return;
    }
    const TOxalWorkbookSheet &sheet = m_book->sheets[m_active];
    const int lastColumn = sheet.lastColumn();
    Grid->setRowCount(sheet.lastRow());
    Grid->setColumnCount(lastColumn);
    for (int row = 1; row <= sheet.lastRow(); ++row) {
        for (int column = 1; column <= lastColumn; ++column) {
            const TOxalWorkbookCell &cell = sheet.cell(column, row);
            // Empty cells get no item, so Grid->item() returns null for them and its callers must
            // check.
            if (cell.kind != TOxalWorkbookCell::Empty)
                Grid->setItem(row - 1, column - 1, new QTableWidgetItem(excelPage::cellText(*m_book, cell)));
        }
    }
}

void TScriptExcelPage::cellEdited(QTableWidgetItem *item)
{
    // Places are kept as x = column and y = row, both from 1 as the workbook counts: the grid's
    // row 4, column 0 becomes (1, 5). One entry a cell is enough, since the text is read at
    // storing time.
    const QPoint place(item->column() + 1, item->row() + 1);
    if (!m_edited.contains(place))
        m_edited.append(place);
}

void TScriptExcelPage::SetGridText(int column, int row, const QString &text)
{
    if (column < 1 || row < 1)
        return;
    // The grid only ever grows here; a smaller count would cut off rows or columns that hold data.
    if (Grid->rowCount() < row)
        Grid->setRowCount(row);
    if (Grid->columnCount() < column)
        Grid->setColumnCount(column);
    // Signals stay on, unlike in FillGrid: itemChanged takes the new text to cellEdited, so it is
    // stored like text typed by the user.
    QTableWidgetItem *item = Grid->item(row - 1, column - 1);
    if (item)
        item->setText(text);
    else
        Grid->setItem(row - 1, column - 1, new QTableWidgetItem(text));
}

// Only the cells typed into change: the others keep their kind and format.
void TScriptExcelPage::storeGridEdits()
{
    if (m_active < 0 || m_active >= SheetCount())
        return;
    TOxalWorkbookSheet &sheet = m_book->sheets[m_active];
    for (const QPoint &place : std::as_const(m_edited)) {
        const QTableWidgetItem *item = Grid->item(place.y() - 1, place.x() - 1);
        const QString text = item ? item->text() : QString();
        // Text is handed over as text without being parsed as a number or date, and a cleared cell
        // becomes an empty one.
        sheet.setCell(place.x(), place.y(), text.isEmpty() ? TOxalWorkbookCell() : TOxalWorkbookCell::ofText(text));
    }
    // Without this the same places would be written again later, perhaps into another sheet.
    m_edited.clear();
}

const TOxalWorkbookCell &TScriptExcelPage::Cell(int column, int row) const
{
    // The function returns a reference, so the empty cell must outlive the call.
    static const TOxalWorkbookCell empty;
    if (m_active < 0 || m_active >= SheetCount())
        return empty;
    return m_book->sheets[m_active].cell(column, row);
}

bool TScriptExcelPage::SaveWorkbook(const QString &fileName, QString &error)
{
    excelPage::Hourglass hourglass;
    // The edits stay in the workbook even if the writing then fails, so saving again needs no
    // retyping.
    storeGridEdits();
    if (QFileInfo(fileName).suffix().compare(u"xlsx"_s, Qt::CaseInsensitive) == 0)
        return Oxal_WriteWorkbookXlsx(*m_book, fileName, error);
    return Vell_WriteWorkbookXls(*m_book, fileName, error);
}
