/*
 * Connects the Excel page to the window's actions and to the XLS_ functions of a script. Both
 * sides work on the same page, so a script sees the workbook the user loaded and the sheet last
 * chosen. XLS_SetCell writes into the grid while XLS_GetCell reads the workbook, so a written
 * value can be read back only after the edits were stored, by a change of sheet or by saving.
 */
#include "Vell_ScriptFormF.h"

#include "Vell_ScriptExcelPage.h"

#include <Oxal_FileDialogs.h>
#include <Oxal_Menus.h>
#include <Oxal_Edit.h>
#include <Oxal_FileDirEdit.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptError.h>
#include <Oxal_Workbook.h>

#include <QFileInfo>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
namespace scriptExcel {

// A cell as the script receives it: dates and times of a date format as
// date-times, in the day count of 30 December 1899.
TOxalScriptValue cellValue(const TOxalWorkbook &book, const TOxalWorkbookCell &cell, const TOxalScriptValue &emptyVal)
{
    switch (cell.kind) {
    case TOxalWorkbookCell::Empty:
        return emptyVal;
    case TOxalWorkbookCell::Number:
        if (book.isDateTimeFormat(cell.format))
            return TOxalScriptValue::dateTime(book.days1900(cell.number));
        return TOxalScriptValue(cell.number);
    case TOxalWorkbookCell::Text:
        return TOxalScriptValue(cell.text);
    case TOxalWorkbookCell::Boolean:
        return TOxalScriptValue(cell.flag);
    case TOxalWorkbookCell::Error:
        // An error cell gives a default-constructed value, not emptyVal, which stands for empty
        // cells alone.
        break;
    }
    return TOxalScriptValue();
}

} // namespace scriptExcel
} // namespace

// Needs the actions that buildRunActions makes, so the constructor calls that one first. The page
// belongs to ExcelTab, which deletes it.
void TScriptFormF::buildExcelPage()
{
    ExcelPage = new TScriptExcelPage(ExcelTab);
    auto *layout = new QVBoxLayout(ExcelTab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ExcelPage);
    ExcelPage->ExcelToolBar->addActions({DoLoadCharXLSL, DoSaveCharXLSL, FillGridL, AutoFillGridL});
    connect(DoLoadCharXLSL, &QAction::triggered, this, &TScriptFormF::DoLoadCharXLSLExecute);
    connect(DoSaveCharXLSL, &QAction::triggered, this, &TScriptFormF::DoSaveCharXLSLExecute);
    connect(FillGridL, &QAction::triggered, ExcelPage, &TScriptExcelPage::FillGrid);
}

void TScriptFormF::DoLoadCharXLSLExecute()
{
    QString error;
    if (!ExcelPage->LoadWorkbook(error)) {
        OxalInfoMessage(error);
        return;
    }
    // The folder is remembered only after a successful load. It becomes the starting folder of
    // both the page's file dialog and the save dialog, and StoreSettings keeps it for the next
    // session.
    LastXLSPath = QFileInfo(ExcelPage->XLSFileName()).absolutePath();
    ExcelPage->XLSEd->Dialog().InitialDir = LastXLSPath;
}

void TScriptFormF::DoSaveCharXLSLExecute()
{
    // A workbook without sheets would be no workbook at all.
    if (!ExcelPage->HasWorkbook()) {
        OxalInfoMessage(u"Δεν έχει φορτωθεί αρχείο XLS."_s);
        return;
    }
    TOxalFileDialog dialog;
    dialog.Kind = dkSave;
    dialog.Title = u"Καταγραφή Αρχείου με Αποτελέσματα"_s;
    dialog.Filter = u"Excel Files (*.xls;*.xlsx)|*.xls;*.xlsx"_s;
    dialog.DefaultExt = u"xls"_s;
    dialog.Options |= ofOverwritePrompt;
    dialog.InitialDir = LastXLSPath;
    if (!Oxal_RunFileDialog(dialog, this))
        return;
    QString name = dialog.FileName;
    // A bare name such as "res" becomes "res.xls"; "res.xlsx" stays as it is, and SaveWorkbook
    // picks the format from that ending.
    if (QFileInfo(name).suffix().isEmpty())
        name += u".xls"_s;
    SaveCharXLS(name);
}

bool TScriptFormF::SaveCharXLS(const QString &fileName)
{
    QString error;
    if (ExcelPage->SaveWorkbook(fileName, error))
        return true;
    OxalInfoMessage(error);
    return false;
}

// The functions look at ExcelPage when called, not when declared, so a workbook loaded or a sheet
// chosen later is seen.
void TScriptFormF::declareExcelNames()
{
    m_script->addFunction(u"procedure XLS_SelectPage(PageIdx: integer)"_s, [this](TOxalScriptCall &call) {
        const qint64 page = call.arg(0).toInteger();
        // Pages count from 1. A page outside the workbook, or any page while none is loaded,
        // raises a script error instead of silently leaving the old sheet active.
        if (!ExcelPage->SelectSheet(int(page)))
            throw TOxalScriptRuntimeError(u"Δεν υπάρχει το φύλλο %1 στο αρχείο XLS"_s.arg(page));
        return TOxalScriptValue();
    });
    // Gives the size noted at loading or by the last XLS_SelectPage; rows that XLS_SetCell adds to
    // the grid do not change it.
    m_script->addFunction(u"function XLS_MAXROW: integer"_s,
                          [this](TOxalScriptCall &) { return TOxalScriptValue(ExcelPage->Max_CharXLS_LoadRow); });
    m_script->addFunction(u"function XLS_MAXCOL: integer"_s,
                          [this](TOxalScriptCall &) { return TOxalScriptValue(ExcelPage->Max_CharXLS_LoadCol); });
    m_script->addFunction(u"function XLS_GetCell(ACol, ARow: integer; EmptyVal: variant = ''): variant"_s,
                          [this](TOxalScriptCall &call) {
                              // The third argument may be left out; an empty cell then gives an
                              // empty string.
                              const TOxalScriptValue emptyVal = call.count() > 2 ? call.arg(2) : TOxalScriptValue(QString());
                              const TOxalWorkbookCell &cell = ExcelPage->Cell(int(call.arg(0).toInteger()),
                                                                               int(call.arg(1).toInteger()));
                              return scriptExcel::cellValue(ExcelPage->Workbook(), cell, emptyVal);
                          });
    m_script->addFunction(u"procedure XLS_SetCell(ACol, ARow: integer; AVal: variant)"_s, [this](TOxalScriptCall &call) {
        // The value is turned into text with the running script's format settings, as the grid
        // holds only text. A column or row below 1 is ignored without an error.
        ExcelPage->SetGridText(int(call.arg(0).toInteger()), int(call.arg(1).toInteger()),
                               call.arg(2).toString(call.script->formatSettings()));
        return TOxalScriptValue();
    });
}
