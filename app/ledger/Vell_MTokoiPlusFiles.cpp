/*
 * Moves the worksheet between the grid and its outputs: worksheet files, the printed report and
 * the Word document. Saving, printing and Word output first run the row validation, which rebuilds
 * Lines, and stop when it refuses a row. Printing and Word output go through Ypologise, which also
 * fills the master table MaT, its detail table DeT and Totals. Both outputs then take their
 * captions and totals from ReportValue and totalsByName, and both switch on the DeT filter so that
 * the periods follow the current MaT row. Loading goes the other way, writing the file's rows
 * straight into the grid.
 */
#include "Vell_MTokoiPlus.h"

#include "Vell_TokoiFile.h"

#include <Ek_RTF.h>
#include <Ek_ValueText.h>
#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_CoreLib1.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Vell_DeclaredPaths.h>
#include <Vell_PrExF.h>
#include <Vell_ProducedDocument.h>
#include <Vell_ReportHooks.h>

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Yields an empty string while the application settings are not yet there, so the dialogs simply
// get no starting folder.
QString privateFolder()
{
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path : QString();
}

// Amounts stay whole cents until they leave for a report, so sums carry no binary fractions: 12345
// becomes 123.45 only here.
double money(qint64 cents)
{
    return double(cents) / 100;
}

// The ten totals by their report names, the payments as their absolute value.
QList<std::pair<QString, double>> totalsByName(const TVell_WorksheetTotals &totals)
{
    return {{u"R_SynoloTokiz"_s, money(totals.tokiz.euro)},
            {u"R_SynoloTokiz_Drx"_s, money(totals.tokiz.drx)},
            {u"R_SynoloTokoi"_s, money(totals.tokoi.euro)},
            {u"R_SynoloTokoi_Drx"_s, money(totals.tokoi.drx)},
            {u"R_SynoloMhTokiz"_s, money(totals.mhTokiz.euro)},
            {u"R_SynoloMhTokiz_Drx"_s, money(totals.mhTokiz.drx)},
            {u"R_Syn_Ofeilhs"_s, money(totals.ofeilhs.euro)},
            {u"R_Syn_Ofeilhs_Drx"_s, money(totals.ofeilhs.drx)},
            {u"R_Syn_Katabolon"_s, money(qAbs(totals.katabolon.euro))},
            {u"R_Syn_Katabolon_Drx"_s, money(qAbs(totals.katabolon.drx))}};
}

} // namespace

// Validates before asking for a name, so a refused worksheet never reaches the dialog.
void TMTokoiPlF::SaveLExecute()
{
    if (!TsekLinesHG())
        return;
    TOxalFileDialog dialog;
    dialog.Kind = dkSave;
    dialog.Title = u"Αποθήκευση Σέτ Τόκων"_s;
    dialog.Filter = u"Αρχεία Σετ Τόκων έκδ.2 (*.TO2)|*.TO2"_s;
    dialog.DefaultExt = u"TO2"_s;
    dialog.Options |= ofOverwritePrompt;
    dialog.InitialDir = privateFolder();
    if (Oxal_RunFileDialog(dialog, this) && !dialog.FileName.isEmpty())
        Do_Saving(dialog.FileName);
}

// Validates again because Lines is the source of what is written and must match the grid at this
// moment. A failed open throws before is_changed and WorksheetFile are touched, so the form still
// counts as unsaved under its former name.
bool TMTokoiPlF::Do_Saving(const QString &fileName)
{
    if (!TsekLinesHG())
        return false;
    // Blank grid rows have no entry in Lines, so gaps are not written. A payment is held as a
    // negative amount and its sign is flipped here: a payment of 12.50 goes out as debt 0 and
    // payment 1250.
    QList<TVell_TokoiFileRow> rows;
    for (const TVell_WorksheetLine &line : Lines) {
        rows.append({CellText(line.row, ColCounts), CellText(line.row, ColBears), line.debt ? line.amount : 0,
                     line.debt ? 0 : -line.amount, line.start, line.end, line.remarks});
    }
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(file.errorString().toStdString());
    file.write(Vell_WriteTokoiFile(NotesMemo->toPlainText().split(u'\n'), rows));
    file.close();
    is_changed = false;
    WorksheetFile = Vell_ExpandFileName(fileName);
    showFileName();
    return true;
}

void TMTokoiPlF::LoadLExecute()
{
    TOxalFileDialog dialog;
    dialog.Kind = dkOpen;
    dialog.Title = u"Ανάκτηση Σέτ Τόκων"_s;
    dialog.Filter = u"Αρχεία Σετ Τόκων (*.TOK; *.TO2)|*.TOK;*.TO2"_s;
    dialog.InitialDir = privateFolder();
    if (!Oxal_RunFileDialog(dialog, this) || dialog.FileName.isEmpty())
        return;
    // Asked only after a file is chosen, so cancelling the dialog costs nothing.
    if (!askClearing())
        return;
    // The reader writes only as many rows as the file holds; without clearing, older rows would
    // remain below them.
    ClearAll();
    Read_TokoiFile(dialog.FileName);
}

void TMTokoiPlF::Read_TokoiFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(u"%1: %2"_s.arg(fileName, file.errorString()).toStdString());
    const bool older = QFileInfo(fileName).suffix().toUpper() == u"TOK"_s;
    const TVell_TokoiFileContent content =
        Vell_ReadTokoiFile(file.readAll(), older, Oxal_LocaleDecimalSeparator(), Vell_WorksheetLines);
    NotesMemo->setPlainText(content.notes.join(u'\n'));
    // The seven fields of a file row stand in the order of the grid columns from ColCounts to
    // ColRemarks, the same order Do_Saving writes.
    for (qsizetype row = 0; row < content.rows.size(); ++row)
        for (int column = ColCounts; column <= ColRemarks; ++column)
            putCell(int(row) + 1, column, content.rows.at(row).at(column - ColCounts));
    numberLines();
    // putCell keeps the change handler quiet, so the colours that normally follow a start date
    // have to be set here.
    paintAllAmounts();
    is_changed = false;
    // An error other than a missing header leaves the rows read so far in the grid but does not
    // adopt the file's name. With a missing header the file is adopted and the user is told
    // afterwards.
    if (!content.error.isEmpty() && !content.headerMissing)
        throw std::runtime_error(content.error.toStdString());
    WorksheetFile = Vell_ExpandFileName(fileName);
    showFileName();
    if (content.headerMissing)
        OxalMessageDlg(content.error, mkStop, {Oxal_MsgOKCaption()}, 1);
    if (content.leftOut > 0)
        OxalMessageDlg(u"Το αρχείο έχει περισσότερες από %1 γραμμές:\r%2 γραμμές δεν διαβάστηκαν!"_s
                           .arg(Vell_WorksheetLines)
                           .arg(content.leftOut),
                       mkWarning, {Oxal_MsgOKCaption()}, 1);
}

// The two check boxes choose one of four layouts; with both on, the report is
// Zeph_ComplexTokoi_Auto_w_Details.fr3.
QString TMTokoiPlF::outputName(const QString &extension) const
{
    return u"Zeph_ComplexTokoi"_s + (AutoCurrOn->isChecked() ? u"_Auto"_s : QString())
           + (AnalB->isChecked() ? u"_w_Details"_s : QString()) + extension;
}

QVariant TMTokoiPlF::ReportValue(const QString &name) const
{
    const QString upper = name.toUpper();
    if (upper == u"REP_TITLE"_s)
        return u"Σύνθετος Υπολογισμός Τόκων [ "_s + ActiveKindCaption() + u" ]"_s;
    if (upper == u"EKTYP_INFO"_s)
        return outputName(u".fr3"_s);
    if (upper == u"CONNECTION_INFO"_s)
        return ConnectionText;
    if (upper == u"PARATHRHSEIS"_s)
        return NotesMemo->toPlainText();
    // Asked for its effect, not its value: the report calls it when MaT has moved, and DeT then
    // shows the periods of the new line.
    if (upper == u"GET_DETAILS"_s) {
        DeT->refreshFilter();
        return QString();
    }
    for (const auto &[total, value] : totalsByName(Totals))
        if (total.toUpper() == upper)
            return value;
    return {};
}

TVell_ReportRequest TMTokoiPlF::PrintRequest() const
{
    TVell_ReportRequest request;
    request.ReportFile = Vell_ReportPath(outputName(u".fr3"_s));
    request.Title = ReportValue(u"REP_TITLE"_s).toString();
    request.Rows = MaT;
    request.DataSetName = u"MaT"_s;
    request.MoreRows = {{u"DeT"_s, DeT}};
    // The request keeps a pointer to this form, so the form must outlive it.
    request.GetValue = [this](const QString &name) { return ReportValue(name); };
    return request;
}

void TMTokoiPlF::PrintLExecute()
{
    if (!Ypologise())
        return;
    // Must follow Ypologise, which switches the filter off to fill DeT.
    DeT->setFiltered(true);
    const TOxalLongRun run(this);
    Vell_ShowReport(PrintRequest());
}

void TMTokoiPlF::setWordVariables(const QString &templateName)
{
    wrep->OxalVarByName(u"WhenStamp"_s)
        .SetAsString(QLocale(QLocale::Greek).toString(QDateTime::currentDateTime(), u"ddd, dd.MM.yyyy hh:mm"_s));
    wrep->OxalVarByName(u"RepName"_s).SetAsString(ReportValue(u"REP_TITLE"_s).toString());
    wrep->OxalVarByName(u"FormName"_s).SetAsString(templateName);
    wrep->OxalVarByName(u"CONNECTION_INFO"_s).SetAsString(ConnectionText);
    wrep->OxalVarByName(u"PARATHRHSEIS"_s).SetAsString(EkValueText::withCarriageReturns(NotesMemo->toPlainText()));
    for (const auto &[total, value] : totalsByName(Totals))
        wrep->OxalVarByName(total).SetAsFloat(value);
}

// The template must exist before any variable is set or output name requested.
void TMTokoiPlF::ToWordLExecute()
{
    if (!Ypologise())
        return;
    const QString folder = Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->RtfTempl_Path : QString();
    const QString templateFile = folder + u"ApplDefined/"_s + outputName(u".rtf"_s);
    if (!QFileInfo::exists(templateFile)) {
        OxalMessageDlg(u"Δεν βρέθηκε το πρότυπο<br><b>%1</b>"_s.arg(templateFile), mkStop, {Oxal_MsgOKCaption()}, 1);
        return;
    }
    setWordVariables(outputName(QString()));
    const QString output = Vell_PrExWordOutFile();
    wrep->SetInFile(templateFile);
    wrep->SetOutFile(output);
    // Does for Word what GET_DETAILS does for the report: it brings DeT in line with the current
    // MaT row.
    wrep->OnScanBefore = [this](TEkScanInfo &) { DeT->refreshFilter(); };
    DeT->setFiltered(true);
    {
        // The block ends the long-run state before an error message or the finished document is
        // shown.
        const TOxalLongRun run(this);
        wrep->Execute({MaT, DeT});
    }
    DeT->setFiltered(false);
    if (!wrep->ExecuteSuccessful()) {
        OxalInfoMessage(wrep->LastErrMsg());
        return;
    }
    Vell_OpenProducedDocument(output);
}
