#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QTabBar;
class QToolBar;
class QTableWidget;
class QTableWidgetItem;
class TOxalFilenameEdit;
class TOxalWorkbook;
struct TOxalWorkbookCell;

// The script window's Excel page: the workbook a script reads its input
// from and writes its results into, one tab a sheet, the active sheet in an
// editable grid. The grid's edits go into the sheet when the tab changes
// and before the workbook is saved.
class TScriptExcelPage : public QWidget
{
    Q_OBJECT
public:
    explicit TScriptExcelPage(QWidget *parent = nullptr);
    ~TScriptExcelPage() override;

    QToolBar *ExcelToolBar;
    TOxalFilenameEdit *XLSEd;
    QTabBar *SheetTabs;
    QTableWidget *Grid;
    // The last column and row of the active sheet, as loading or choosing it noted.
    int Max_CharXLS_LoadCol = 0;
    int Max_CharXLS_LoadRow = 0;
    bool ActiveDate1904 = false;

    // The name in the edit, trimmed and without double quotes, written back.
    QString XLSFileName();
    void SetXLSFileName(const QString &name);
    // False with the reason when the workbook cannot be read; the page keeps what it held.
    bool LoadWorkbook(QString &error);
    // ".xlsx", or ".xls" for any other extension.
    bool SaveWorkbook(const QString &fileName, QString &error);
    bool HasWorkbook() const;
    int SheetCount() const;
    // Sheet 1 and up; false for a sheet the workbook does not have.
    bool SelectSheet(int sheet);
    void FillGrid();
    // The active sheet's cell as loaded or as the grid's edits last wrote it.
    const TOxalWorkbookCell &Cell(int column, int row) const;
    const TOxalWorkbook &Workbook() const { return *m_book; }
    // Writes the text into the grid's cell, growing the grid to reach it.
    void SetGridText(int column, int row, const QString &text);

private:
    void tabChanged(int index);
    void showSheet(int index);
    void noteSheetSize();
    void storeGridEdits();
    void cellEdited(QTableWidgetItem *item);

    std::unique_ptr<TOxalWorkbook> m_book;
    bool m_loaded = false;
    bool m_filling = false;
    int m_active = -1;
    QList<QPoint> m_edited;
};
