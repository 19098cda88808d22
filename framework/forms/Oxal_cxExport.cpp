/*
 * Writes the active view of a grid to a file in one of five modes, each described by a row of one
 * table. Export_CxGrid() takes the name from its caller or from a save dialog, while
 * ExportAndOpen_CxGrid() makes one from the time and opens the result. Both keep an
 * ExportDataTexts object alive while writing, so that ID columns give names, and both end in
 * writeGridExport(), which shows a message on failure. The folder picked in the dialog is
 * remembered for each mode in Appl_Info.
 */
#include "Oxal_cxExport.h"
#include "Oxal_cxFormF.h"

#include "Oxal_ApplLib.h"
#include "Oxal_DateTime.h"
#include "Oxal_FileLib.h"
#include "Oxal_FrameworkTexts.h"
#include "Oxal_Grid.h"
#include "Oxal_GridExport.h"
#include "Oxal_GridExportFile.h"
#include "Oxal_GridTableView.h"
#include "Oxal_LinkOpener.h"
#include "Oxal_MessageHook.h"
#include "Oxal_StdCtrls.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// One row of the mode table. The endings may differ within a row: mode 2 offers "htm" in the
// dialog but writes "html".
struct ExportMode
{
    int mode;
    TOxalGridExportFormat format;
    QString dialogSuffix; // the dialog's default extension
    QString autoSuffix;   // of the automatic names
    QString extension;    // the written file's
};

// Null for a mode without a row, such as 4. The table is static, so callers may keep the pointer.
const ExportMode *exportModeOf(int mode)
{
    using F = TOxalGridExportFormat;
    static const ExportMode modes[] = {
        {1, F::Xls, u"xls"_s, u".xls"_s, u"xls"_s},    {2, F::Html, u"htm"_s, u".html"_s, u"html"_s},
        {3, F::Xml, u"xml"_s, u".xml"_s, u"xml"_s},    {5, F::Text, u"txt"_s, u".txt"_s, u"txt"_s},
        {7, F::Xlsx, u"xlsx"_s, u".xlsx"_s, u"xlsx"_s},
    };
    for (const ExportMode &m : modes)
        if (m.mode == mode)
            return &m;
    return nullptr;
}

// Being local to the function, the runner is built on first use and is ready even for a call made
// while other static objects are being set up.
TOxalSaveDialogRunner &exportDialogRunner()
{
    static TOxalSaveDialogRunner runner;
    return runner;
}

bool exportRunDialog(TOxalSaveDialog &dialog)
{
    if (exportDialogRunner())
        return exportDialogRunner()(dialog);
    return dialog.exec() == QDialog::Accepted;
}

// "text|patterns|text|patterns" as the dialog's name filters: each shows its
// text, and matches by the patterns that its hidden last brackets carry.
QStringList exportNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Takes the parts in pairs; a last text without patterns is dropped. An empty filter splits
    // into one empty part and so gives no filters.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters.append(parts[i] + u" ("_s + QString(parts[i + 1]).replace(u';', u' ') + u')');
    return filters;
}

// The exporter writes the mode's extension, whatever the name ended with.
QString exportFileName(const QString &chosen, const ExportMode &mode)
{
    const QFileInfo file(chosen);
    // In mode 1 "A.XLS" stays as it is and "A.txt" becomes "A.xls". Whatever follows the last dot
    // counts as the ending, so "report.v2" becomes "report.xls".
    if (file.suffix().compare(mode.extension, Qt::CaseInsensitive) == 0)
        return chosen;
    const QString base = file.suffix().isEmpty() ? chosen : chosen.left(chosen.size() - file.suffix().size() - 1);
    return base + u'.' + mode.extension;
}

// The names of the ID columns are written for the time of an export only.
class ExportDataTexts
{
public:
    ExportDataTexts(TOxalcxFormF &form, TOxalGrid *grid) : m_form(form), m_grid(grid)
    {
        m_form.Toggle_CxGridView_GetData(m_grid, true);
    }
    ~ExportDataTexts() { m_form.Toggle_CxGridView_GetData(m_grid, false); }
    // A copy's destructor would switch the names off while the export is still running.
    ExportDataTexts(const ExportDataTexts &) = delete;
    ExportDataTexts &operator=(const ExportDataTexts &) = delete;

private:
    TOxalcxFormF &m_form;
    TOxalGrid *m_grid;
};

} // namespace

TOxalSaveDialogRunner Oxal_SetSaveDialogRunner(TOxalSaveDialogRunner runner)
{
    // The runner in use before is handed back, so that the caller can put it in place again later.
    return std::exchange(exportDialogRunner(), std::move(runner));
}

QString Oxal_ExportDialogFilter(int expmode)
{
    const QString all = Oxal_Texts.admin.allFiles;
    // Added to each mode's own pair, so a dialog offers two filters.
    const QString any = u"|"_s + all + u" (*.*)|*.*"_s;
    switch (expmode) {
    case 1: return all + u" Excel 19997-2003 (*.xls)|*.xls"_s + any;
    case 2: return all + u" (*.htm,*.xtml)|*.htm;*.html"_s + any;
    case 3: return all + u" XML (*.xml)|*.xml"_s + any;
    case 5: return all + u' ' + Oxal_Texts.admin.textFiles + u" (*.txt,*.asc)|*.txt;*.asc"_s + any;
    case 7: return all + u"Excel 2007 (*.xlsx)|*.xlsx"_s + any;
    default: return QString();
    }
}

void TOxalcxFormF::SetExportClock(std::function<TDateTime()> clock)
{
    m_exportClock = std::move(clock);
}

void TOxalcxFormF::Export_CxGrid(TOxalGrid *AGrid, int expmode, const QString &expfile, bool alsocollapsed,
                                 bool alsodeselected, TOxalSaveDialog *ADial)
{
    // The mode has to be checked here: askExportFile() and writeGridExport() use the table row
    // without a test for null.
    if (!AGrid || !exportModeOf(expmode))
        return;
    ExportDataTexts names(*this, AGrid);
    QString fileName = expfile;
    // The dialog is shown for an empty name, or for one with a leading '@', which only suggests a
    // name. Any other name is written without asking. A cancelled dialog ends the export without a
    // message.
    if (ADial && (expfile.isEmpty() || expfile.startsWith(u'@')) && !askExportFile(*ADial, expmode, expfile, fileName))
        return;
    if (!fileName.isEmpty())
        writeGridExport(AGrid, expmode, fileName, alsocollapsed, alsodeselected);
}

bool TOxalcxFormF::askExportFile(TOxalSaveDialog &dialog, int expmode, const QString &expfile, QString &fileName)
{
    dialog.setWindowTitle(rs_DefineExportFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setDefaultSuffix(exportModeOf(expmode)->dialogSuffix);
    dialog.setNameFilters(exportNameFilters(Oxal_ExportDialogFilter(expmode)));
    // The mode itself is the index, so the list needs a place for mode 7.
    const QString &folder = Appl_Info->ExportPaths[std::size_t(expmode)];
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    // Drops the '@' and passes on at most 255 characters.
    dialog.selectFile(expfile.startsWith(u'@') ? expfile.mid(1, 255) : QString());
    // Accepting without a file counts as cancelling. The name and the remembered folder change
    // only below, so both survive a cancelled dialog.
    if (!exportRunDialog(dialog) || dialog.selectedFiles().value(0).isEmpty())
        return false;
    fileName = dialog.selectedFiles().value(0);
    Appl_Info->ExportPaths[std::size_t(expmode)] = QFileInfo(fileName).absolutePath() + u'/';
    return true;
}

bool TOxalcxFormF::writeGridExport(TOxalGrid *grid, int expmode, const QString &fileName, bool alsocollapsed,
                                   bool alsodeselected)
{
    const ExportMode &mode = *exportModeOf(expmode);
    TOxalGridTableView *view = grid->activeView();
    QString error;
    if (view && Oxal_ExportGridToFile(*view, mode.format, exportFileName(fileName, mode), {alsocollapsed, alsodeselected},
                                      error))
        return true;
    OxalMessageDlg(error, mkStop, {Oxal_MsgOKCaption()}, 1);
    return false;
}

void TOxalcxFormF::ExportAndOpen_CxGrid(TOxalGrid *AGrid, int expmode, const QString &, bool alsocollapsed,
                                        bool alsodeselected, TOxalSaveDialog *)
{
    const ExportMode *mode = exportModeOf(expmode);
    if (!AGrid || !mode)
        return;
    // An installed clock makes the file name predictable; without one the current time is used.
    const TDateTime now = m_exportClock ? m_exportClock() : Oxal_Now();
    const QString fileName = Oxal_UnusedFileName(exportFileName(
        Appl_Info->FilesInfo->Temp_Path + Oxal_FormatDateTime(u"yy_mm_dd-hh_nn_ss"_s, now) + mode->autoSuffix, *mode));
    bool written = false;
    {
        // The block ends before the file is opened, so the columns are back to their own data by
        // then.
        ExportDataTexts names(*this, AGrid);
        written = writeGridExport(AGrid, expmode, fileName, alsocollapsed, alsodeselected);
    }
    // writeGridExport() passes the name through exportFileName() too; doing the same here opens
    // the very file that was written.
    if (written)
        Oxal_OpenLocalFile(exportFileName(fileName, *mode));
}
