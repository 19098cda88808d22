#pragma once

#include "Vell_PrExReportFiles.h"
#include "Vell_PrExSort.h"

#include <Oxal_DataSet.h>
#include <Oxal_RecSetInfo.h>
#include <Vell_FormF.h>

#include <array>

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QResizeEvent;
class QTabWidget;
class QToolButton;
class QWidget;
class TEkImageFormat;
class TEkRTF;
class TOxalDataSet;
class TOxalHTMLSBar;
class TOxalKbmClientQuery;
class TOxalReport;
class TOxalSheetReport;
class TVell_PrExTemplGrid;

// A report's data sets, each under the name the templates read it by.
using TVell_ReportDataSets = QList<std::pair<QString, TOxalDataSet *>>;

// The product's print and export window: a list of report kinds, each
// carrying a four-character code in square brackets that picks the Word and
// Excel templates offered for it, the title of the output, the printer, the
// Word export of the chosen template through the RTF engine and the Excel
// export through the sheet report. Derived windows add their kinds, gather
// their data and run the engine or the sheet report.
class TVell_PrExF : public TVell_FormF
{
    Q_OBJECT
public:
    enum TOutputPage { PagePrinter = 0, PageWord = 1, PageExcel = 2, PageLabels = 3 };
    // What SetEd shows while the window prints the set it came with.
    static constexpr auto StartingSetText = u"Βάσει Προηγούμενων Επιλογών σας";
    // Sent to every window once the help tables, the template lists among
    // them, were loaded again.
    static constexpr int HelpTablesReloadedMessage = 33185;
    // The right to design the reports, open the templates and edit their
    // descriptions.
    static constexpr int TemplateEditRight = 100002;

    explicit TVell_PrExF(QWidget *parent = nullptr);
    ~TVell_PrExF() override;

    void DoAcceptMsg(int message, int lParam, bool &handled) override;
    // Captions and hints in the display language (1 Greek, 2 English).
    void Init_Language() override;
    void FormClose(TOxalCloseAction &Action) override;
    // Sizes a picture of the Word output by its format index: the last three
    // digits its height and the digits before them its width, in mm.
    static void wrepImageFormat(int formatIndex, TEkImageFormat &format);

    // The one-time set-up once the derived window set its output flags.
    virtual void Init_Form();
    // Takes the chosen report kind: lists its report files and filters the
    // templates by it.
    virtual void LBClick();
    // Lists the report files of a report code on the print page.
    virtual void Load_FR4_Array(const QString &code);
    // Makes the chosen report file the current report.
    void LBPrClick();
    // The common first half of the print: the run flags and the kind. The
    // derived window then shows the current report through the report layer.
    virtual bool PrintBClick();
    // The standard Word variables, created at opening and refreshed per run.
    virtual void Create_WordVars();
    virtual void Init_Wordvars();
    // The common first half of the Word export: output file, template and
    // the zero-values option. False, with the user told, without a template.
    virtual bool WordBClick();
    // The standard Excel values, set at opening and refreshed per run.
    virtual void Create_ExcelVars();
    virtual void Init_EXcelVars();
    // The common first half of the Excel export: template and output file.
    // False, with the user told, without a template.
    virtual bool ExcelBClick();
    // Offers one value of an Excel run for conversion (IDs into names);
    // true when it converted it.
    virtual bool Call_Excel_Function(const QString &field, QVariant &value);

    // The record-set panel: shown (and its query bound) for a window that
    // prints a record set.
    virtual void RecSet_InitUse(bool show);
    // Reads the header of the set the window is opened with and makes it the
    // current set; the first set a window receives is its starting set.
    virtual void Apply_Coming_SetID(int ASetID);
    // Another saved set picked through the program's record-set picker.
    void DoSelectSeLExecute();
    // Back to the set the window came with.
    void DoRevertToInitialLExecute();
    void Apply_DisplayOfCurrentSet();

    // The chosen report file opened in the report designer, with the data
    // sets a print would hand it now, gathered as the print gathers them.
    void DoDesignReportLExecute();
    // The chosen template opened with its program, and the catalogue
    // editor of the user's Word (0) or Excel (1) templates.
    void DoRtfTemplEdLExecute();
    void DoXLSTemplEdLExecute();
    void DoRtfDescrLExecute();
    void DoXLSDescrLExecute();

    void IniRead_Defaultprinter();
    void IniWrite_Defaultprinter();
    void IniRead_DefPage();
    void IniWrite_DefPage();
    // Fills the two template lists from the globals form's templates.
    void Copy_Templates_Locally();
    // The second half of the Excel export: the datasets handed live to the
    // sheet report under their names (a detail the window filters on its
    // master's scroll comes out under each master row), the cases the
    // workbook's case functions read set when the window names them, the
    // file written anew and opened. False, with the user told, when it was
    // not written.
    bool Run_ExcelReport(const QList<TOxalDataSet *> &dataSets, TOxalDataSet *caseDataSet = nullptr);
    // The second half of the Word export: the engine over the datasets, the
    // row number "cnt" from 0, the document opened unless the window only
    // writes. False, with the user told, when it failed.
    bool Run_WordReport(const QList<TOxalDataSet *> &dataSets);
    // Makes the template whose base name is `baseName` the chosen one.
    bool SelectTemplate(const QString &baseName);
    QString ChosenTemplateBaseName() const;
    bool SelectExcelTemplate(const QString &baseName);
    QString ChosenExcelTemplateBaseName() const;

    bool Hasreport = false;
    bool HasWReport = true;
    bool HasXReport = false;
    // A labels page (PageLab, index 3) that the derived window fills.
    bool HasLabels = false;

    // The record sets: [0] the set the window came with, [1] the one shown,
    // [2] the one to print; the derived windows build their SQL over [2].
    std::array<TRecSet_InfoType, 3> SetArr;
    TRecSet_InfoType SelectedSet;
    QString PrRecSet_KindS;
    QString Set_SelectPlusCaption;
    QString rs_RecSetHintFormat;
    // A row counter for the derived window's handlers.
    int cnt = 0;
    // The marker a derived window puts into an SQL text whose building failed.
    QString ErrorStr;
    bool Current_Rep_IsLoaded = false;
    // The derived window's cases, read by the workbook's case functions.
    TOxalDataSet *Internal_Case_DataSet = nullptr;
    TOxalExpSortRecArray SortRecs;

    QString PrExSection;
    QString RepKind;
    int RepIKind = 0;
    QString RepKod;
    // The report files' prefix and where their sub-code stands in the name.
    QString Appl_Prefix_For_Reps = QStringLiteral("Vell");
    TFR4_RepCodePlace FR4_RepCodePlace;
    // The report files of the chosen kind, in the order of LBPr, and the
    // current one's settings file and section.
    QList<TFR4_RepInfo> FR4_Array;
    QString Custom_Report_Path;
    QString Current_FR4_RepCodeSubCode;
    QString Current_Rep_UName;
    QString Current_Rep_INIFName;
    QString Current_Rep_IniSection;
    bool Current_Rep_IsCustom = false;
    bool Current_rep_NeedCustom = false;
    QString Local_WRep_Kind;
    QString Local_XRep_KInd;
    QString Repname;
    QString WRepName;
    QString ERepName;
    // The file the Excel export writes.
    QString ExOutFile;
    // Whether the output is opened after it is written; tests write only.
    bool OpenDocument = true;
    // The kind of the run under way: the last output button pressed.
    bool is_NormalRep = false;
    bool is_wordrep = false;
    bool is_excelRep = false;
    bool is_LabelsRep = false;

    QListWidget *LB;
    QLineEdit *TitleEd;
    QWidget *SetPanel;
    QLabel *SetLabel;
    QLineEdit *SetEd;
    QAction *DoSelectSeL;
    QToolButton *RevertB;
    TOxalKbmClientQuery *SetQ;
    TOxalKbmClientQuery *LocalSnapQ;
    QWidget *SortPanel;
    QComboBox *CBSort;
    QPushButton *ExitB;
    QAction *DoExitL;
    TOxalHTMLSBar *SB;
    QTabWidget *PGType;
    QWidget *PagePr;
    QWidget *PageDoc;
    QWidget *PageEx;
    QWidget *PageLab;
    QComboBox *PrinterCB;
    QListWidget *LBPr;
    QLabel *DescrMemo;
    QCheckBox *prevOn;
    QPushButton *PrintB;
    TVell_PrExTemplGrid *TemplLB;
    TVell_PrExTemplGrid *ExTemplLB;
    QCheckBox *ShowZerosOn;
    QPushButton *WordB;
    QPushButton *ExcelB;
    QToolButton *PrDesignB;
    QToolButton *TemplEditB;
    QToolButton *TemplEditB2;
    QToolButton *ExcelEditB;
    QToolButton *TemplExEditB;
    // The derived window's options go here, above the output pages.
    QWidget *OptionsPanel;
    TOxalDataSet *LocalTemplT;
    TOxalDataSet *LocalExTemplT;
    std::unique_ptr<TEkRTF> wrep;
    std::unique_ptr<TOxalSheetReport> Ex;
    // The report of the last print, kept for its preview.
    std::unique_ptr<TOxalReport> FR4Rep;

protected:
    // The second half of the print: the chosen report file (the first when
    // none is chosen) filled from the named data sets, previewed when
    // prevOn is ticked, else printed on the PrinterCB printer. False, with
    // the user told, when it could not be made.
    bool Run_Report(const QList<TOxalDataSet *> &dataSets);
    // Gathers the window's data as its print does and gives the data sets
    // the print hands over under their own names; false when there is
    // nothing to print. Here: the data sets of the window's last print.
    virtual bool Gather_ReportData(QList<TOxalDataSet *> &dataSets);
    // The window's data sets under the further names its templates read
    // them by ("FrSet", "FrEnerg").
    virtual TVell_ReportDataSets Named_DataSets() const;
    // What the window puts back once its data went to a print or to the
    // designer (a progress bar of the print).
    virtual void End_ReportRun();
    // The window's own report variables, asked after the common ones; null
    // prints empty.
    virtual QVariant FRepGetValue(const QString &name);
    // The loaded report bent by the window (its name, groups, memos) before
    // it is shown or printed.
    virtual void Prepare_LoadedReport(TOxalReport &report);
    // Prints a prepared report; a window that prints elsewhere overrides it.
    virtual bool Print_Report(TOxalReport &report);

private:
    QWidget *buildSetPanel();
    QWidget *buildSortPanel();
    QWidget *buildStatusBar();
    QVariant reportValue(const QString &name);
    // What the print and the designer both hand over: the data sets under
    // their own names, then the window's named ones.
    TVell_ReportDataSets reportDataSets(const QList<TOxalDataSet *> &dataSets) const;
    void buildWindow();
    QWidget *buildPrintPage();
    QWidget *buildWordPage();
    QWidget *buildExcelPage();
    void refreshTemplates();
    void setRunKind(bool normal, bool word, bool excel);

    // The data sets of the last print, for the designer's preview.
    QList<QPointer<TOxalDataSet>> m_reportDataSets;
};

// The output files of a Word and an Excel export made now.
QString Vell_PrExWordOutFile();
QString Vell_PrExExcelOutFile();
// Opens a file with the program the desktop gives its kind.
void Vell_PrExOpenFile(const QString &fileName);
