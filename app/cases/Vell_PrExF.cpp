/*
 * Provides the common window for printing a report or exporting it to Word or Excel. The kind
 * chosen in LB yields the codes that pick the report files shown in LBPr and the templates shown
 * in the two template grids. PrintBClick, WordBClick and ExcelBClick check the input and set up
 * the state of one run, and their result tells whether it may go on; Run_WordReport and
 * Run_ExcelReport then produce the document from the datasets handed to them. Init_Form has to run
 * before the window is used, because it loads the templates, shows the pages in use and restores
 * the grid layouts.
 */
#include "Vell_PrExF.h"

#include "Vell_PrExSelectedDelegate.h"
#include "Vell_PrExTemplGrid.h"
#include "Vell_PrExXlsFunctions.h"
#include "Vell_XlsFunctions.h"
#include "Vell_XlsCellValue.h"

#include <Ek_ImageFormat.h>
#include <Ek_RTF.h>
#include <Ek_ReportVariable.h>
#include <Ek_Types.h>
#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateCheck.h>
#include <Oxal_Field.h>
#include <Oxal_FileLib.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Report.h>
#include <Oxal_SheetReport.h>
#include <Oxal_StatusProgress.h>
#include <Vell_Lookups.h>
#include <Vell_ProducedDocument.h>
#include <Vell_ReportHooks.h>
#include <Vell_Routes.h>
#include <Vell_TemplateFunctions.h>

#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

const QString NoWordTemplate = u"Δεν έχει επιλεγεί Πρότυπο Κειμένου."_s;
const QString NoExcelTemplate = u"Δεν έχει επιλεγεί Πρότυπο Λογιστικού Φύλλου."_s;
// Both template grids of every print window keep one stored layout.
const QString TemplateGridsLayoutName = u"PrEx_Template_Grids"_s;
const QString EditTemplateHint = u"Επεξεργασία Επιλεγμένου Προτύπου"_s;
const QString EditDescriptionsHint = u"Επεξεργασία Περιγραφής Προτύπων"_s;
const QString DesignReportHint = u"Σχεδίαση Επιλεγμένης Εκτύπωσης"_s;
const QString SetLabelGreek = u"Αντικείμενο Εκτύπωσης"_s;
const QString SetHintGreek =
    u"ID: %d\rΠεριγραφή: %s\rΑριθμ.Εγγραφών: Ενεργείς: %d Σύνολο: %d\rΔημιουργία: %s\rΚάτοχος: %s"_s;
const QString SetHintEnglish =
    u"ID: %d\rDescription: %s\rNum of Recs: Active: %d Total: %d\rCreation: %s\rOwner: %s"_s;
constexpr int WordCatalogue = 0;
constexpr int ExcelCatalogue = 1;

QString officeName()
{
    return Appl_Info ? Appl_Info->CompanyName : QString();
}

QString officeKind()
{
    return Appl_Info ? Appl_Info->CompanyKind : QString();
}

QString whenStamp()
{
    return QLocale().toString(QDateTime::currentDateTime(), u"ddd, dd.MM.yyyy HH:mm"_s);
}

// Unlike officeName, this reads Appl_Info without a check, so the application info must exist
// before a setting is read or written.
QString settingsFile()
{
    return Appl_Info->FilesInfo->Local_IniFName;
}

QString outFile(const QString &extension)
{
    // The stamp is only as fine as a second: at 14:07:09 it ends in 14_07_09. Two runs within that
    // second build the same name, so it goes through Oxal_UnusedFileName.
    const QString stamp = QDateTime::currentDateTime().toString(u"yy_MM_dd_HH_mm_ss"_s);
    return Oxal_UnusedFileName(Appl_Info->FilesInfo->Temp_Path + u"Made_by_"_s + QCoreApplication::applicationName()
                               + u'_' + stamp + extension);
}

QToolButton *toolButton(QWidget *parent, const QString &name, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    return button;
}

// A field of a persons dataset whose value is a category ID, after the
// dataset's name ("CUSTQ##CUST_EPAGID"); the case's status is converted with
// the cell values already.
bool isCategoryField(const QString &field)
{
    static const QStringList markers = {u"##CUST_EPAGID"_s,     u"##ANTI_EPAGID"_s,  u"##CUST_COMPTYPEID"_s,
                                        u"##ANTI_COMPTYPEID"_s, u"##CUST_COUNTRY"_s, u"##ANTI_COUNTRY"_s,
                                        u"##_CUSTST"_s};
    return std::any_of(markers.cbegin(), markers.cend(), [&field](const QString &marker) {
        // The marker must have a dataset name in front of it: in "CUSTQ##CUST_EPAGID" it starts at
        // 5 and counts, while a bare "##CUST_EPAGID" starts at 0 and does not. The markers are in
        // upper case, so the caller has to pass the field in upper case too.
        return field.indexOf(marker) >= 1;
    });
}

} // namespace

QString Vell_PrExWordOutFile()
{
    return outFile(u".doc"_s);
}

QString Vell_PrExExcelOutFile()
{
    return outFile(u".xlsx"_s);
}

void Vell_PrExOpenFile(const QString &fileName)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

// SetLabel, SetEd and RevertB are created inside SetPanel, CBSort inside SortPanel and the pages
// inside PGType. Members are initialized in the order the class declares them, so each of these
// parents must be declared before its children.
TVell_PrExF::TVell_PrExF(QWidget *parent)
    : TVell_FormF(parent)
    , LB(new QListWidget(this))
    , TitleEd(new QLineEdit(this))
    , SetPanel(new QWidget(this))
    , SetLabel(new QLabel(SetLabelGreek, SetPanel))
    , SetEd(new QLineEdit(SetPanel))
    , DoSelectSeL(new QAction(u"Επιλογή"_s, this))
    , RevertB(new QToolButton(SetPanel))
    , SetQ(new TOxalKbmClientQuery(this))
    , LocalSnapQ(new TOxalKbmClientQuery(this))
    , SortPanel(new QWidget(this))
    , CBSort(new QComboBox(SortPanel))
    , ExitB(new QPushButton(u"Έξοδος"_s, this))
    , DoExitL(new QAction(u"Έξοδος"_s, this))
    , SB(new TOxalHTMLSBar(this))
    , PGType(new QTabWidget(this))
    , PagePr(new QWidget(PGType))
    , PageDoc(new QWidget(PGType))
    , PageEx(new QWidget(PGType))
    , PageLab(new QWidget(PGType))
    , PrinterCB(new QComboBox(this))
    , LBPr(new QListWidget(this))
    , DescrMemo(new QLabel(this))
    , prevOn(new QCheckBox(u"Προεπισκόπηση"_s, this))
    , PrintB(new QPushButton(u"Εκτύπωση"_s, this))
    , TemplLB(new TVell_PrExTemplGrid(u'W', this))
    , ExTemplLB(new TVell_PrExTemplGrid(u'E', this))
    , ShowZerosOn(new QCheckBox(u"Εκτύπ. Μηδεν. Αξιών"_s, this))
    , WordB(new QPushButton(u"Εξαγωγή σε Word"_s, this))
    , ExcelB(new QPushButton(u"Εξαγωγή σε Excel"_s, this))
    , PrDesignB(toolButton(this, u"PrDesignB"_s, u"Σχεδίαση"_s, DesignReportHint))
    , TemplEditB(toolButton(this, u"TemplEditB"_s, u"Πρότυπο"_s, EditTemplateHint))
    , TemplEditB2(toolButton(this, u"TemplEditB2"_s, u"Περιγραφές"_s, EditDescriptionsHint + u" MsWord"_s))
    , ExcelEditB(toolButton(this, u"ExcelEditB"_s, u"Πρότυπο"_s, EditTemplateHint))
    , TemplExEditB(toolButton(this, u"TemplExEditB"_s, u"Περιγραφές"_s, EditDescriptionsHint + u" MsExcel"_s))
    , OptionsPanel(new QWidget(this))
    , LocalTemplT(new TOxalDataSet(this))
    , LocalExTemplT(new TOxalDataSet(this))
    , wrep(std::make_unique<TEkRTF>())
    , Ex(std::make_unique<TOxalSheetReport>())
    , FR4Rep(std::make_unique<TOxalReport>())
{
    LB->setObjectName(u"LB"_s);
    SetQ->setObjectName(u"SetQ"_s);
    LocalSnapQ->setObjectName(u"LocalSnapQ"_s);
    CBSort->setObjectName(u"CBSort"_s);
    ExitB->setObjectName(u"ExitB"_s);
    ExitB->setToolTip(u"Έξοδος"_s);
    DoExitL->setShortcut(Qt::Key_Escape);
    // Escape closes the window while the focus is on it or on one of its child widgets. The action
    // has to be added to the window as well, or its shortcut would have no widget to work from.
    DoExitL->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(DoExitL);
    SB->setObjectName(u"SB"_s);
    TitleEd->setObjectName(u"TitleEd"_s);
    PrinterCB->setObjectName(u"PrinterCB"_s);
    LBPr->setObjectName(u"LBPr"_s);
    DescrMemo->setObjectName(u"DescrMemo"_s);
    DescrMemo->setTextFormat(Qt::RichText);
    DescrMemo->setWordWrap(true);
    prevOn->setObjectName(u"prevOn"_s);
    prevOn->setChecked(true);
    PrintB->setObjectName(u"PrintB"_s);
    PrintB->setToolTip(u"Εκτύπωση"_s);
    TemplLB->setObjectName(u"TemplLB"_s);
    ExTemplLB->setObjectName(u"ExTemplLB"_s);
    ShowZerosOn->setObjectName(u"ShowZerosOn"_s);
    ShowZerosOn->setVisible(false);
    WordB->setObjectName(u"WordB"_s);
    ExcelB->setObjectName(u"ExcelB"_s);
    LocalTemplT->setObjectName(u"LocalTemplT"_s);
    LocalExTemplT->setObjectName(u"LocalExTemplT"_s);
    // Cell values pass through Call_Excel_Function on their way into the sheet. Its result is
    // dropped here; what counts is whether it changed the value in place.
    Ex->OnCellValue = [this](const QString &field, QVariant &value) { Call_Excel_Function(field, value); };
    Vell_RegisterPrExFunctions(*Ex, *this);
    Vell_RegisterXlsFunctions(*Ex);
    wrep->SetOutFile(u"outfile.doc"_s);
    wrep->SetTrueValue(u"ΝΑΙ"_s);
    wrep->SetFalseValue(u"ΟΧΙ"_s);
    wrep->SetLang(1032);
    Vell_AttachTemplateFunctions(*wrep);
    wrep->SetUnicodeByDefault(true);
    // The new flags are added to the options the engine already has, so its other settings stay as
    // they are.
    wrep->SetOptions(TEkRTFOptions(wrep->Options() | eoGraphicsBinary | eoDotAsColon));
    wrep->OnImageFormat = &TVell_PrExF::wrepImageFormat;
    // Comes last because it lays out and connects widgets that must all exist by then.
    buildWindow();
}

// Defined here, where the report engines are complete types, as deleting them requires.
TVell_PrExF::~TVell_PrExF() = default;

void TVell_PrExF::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"Επιλογή Είδους Εκτύπωσης / Εξαγωγής"_s, this));
    layout->addWidget(LB);
    layout->addWidget(new QLabel(u"Τίτλος"_s, this));
    layout->addWidget(TitleEd);
    layout->addWidget(buildSetPanel());
    layout->addWidget(OptionsPanel);
    // The order of these calls fixes the tab numbers. PagePrinter, PageWord, PageExcel and
    // PageLabels are used elsewhere as indices into the tabs, so a page added or moved here must
    // be matched there and in the names IniWrite_DefPage stores.
    PGType->addTab(buildPrintPage(), u"Εκτύπωση"_s);
    PGType->addTab(buildWordPage(), u"Δημιουργία Κειμένου"_s);
    PGType->addTab(buildExcelPage(), u"Δημιουργία Λογιστ.Φύλλου"_s);
    PGType->addTab(PageLab, u"Ετικέτες"_s);
    PGType->setTabVisible(PageLabels, false);
    layout->addWidget(PGType);
    auto *exitRow = new QHBoxLayout;
    exitRow->addStretch();
    exitRow->addWidget(ExitB);
    layout->addLayout(exitRow);
    layout->addWidget(buildStatusBar());
    // A chosen entry reads in yellow on its own colour.
    LBPr->setItemDelegate(new TVell_PrExSelectedDelegate(LBPr));
    PrinterCB->addItems(QPrinterInfo::availablePrinterNames());
    // These signals also fire when code changes the row, not only on a click. LBClick and
    // LBPrClick rely on it: they select row 0 and let the signal call them again.
    connect(LB, &QListWidget::currentRowChanged, this, [this] { LBClick(); });
    connect(LBPr, &QListWidget::currentRowChanged, this, [this] { LBPrClick(); });
    // Each output is one long run: a second click while it is made would
    // make it twice.
    const auto asRun = [this](bool (TVell_PrExF::*output)()) {
        // The inner lambda copies the method pointer, because it is called long after asRun has
        // returned. The run object lives until the output method ends, on an early return too.
        return [this, output] {
            const TOxalLongRun run(this);
            (this->*output)();
        };
    };
    connect(PrintB, &QPushButton::clicked, this, asRun(&TVell_PrExF::PrintBClick));
    connect(WordB, &QPushButton::clicked, this, asRun(&TVell_PrExF::WordBClick));
    connect(ExcelB, &QPushButton::clicked, this, asRun(&TVell_PrExF::ExcelBClick));
    // The button goes through the same action as Escape, so both ways out end in close().
    connect(ExitB, &QPushButton::clicked, DoExitL, &QAction::trigger);
    connect(DoExitL, &QAction::triggered, this, &QWidget::close);
    connect(PrDesignB, &QToolButton::clicked, this, [this] { DoDesignReportLExecute(); });
    connect(TemplEditB, &QToolButton::clicked, this, [this] { DoRtfTemplEdLExecute(); });
    connect(TemplEditB2, &QToolButton::clicked, this, [this] { DoRtfDescrLExecute(); });
    connect(ExcelEditB, &QToolButton::clicked, this, [this] { DoXLSTemplEdLExecute(); });
    connect(TemplExEditB, &QToolButton::clicked, this, [this] { DoXLSDescrLExecute(); });
}

QWidget *TVell_PrExF::buildSetPanel()
{
    SetPanel->setObjectName(u"SetPanel"_s);
    SetEd->setObjectName(u"SetEd"_s);
    SetEd->setReadOnly(true);
    // The field is read-only, so the user changes the set only through this action at its right
    // end or through RevertB.
    SetEd->addAction(DoSelectSeL, QLineEdit::TrailingPosition);
    RevertB->setObjectName(u"RevertB"_s);
    RevertB->setToolTip(u"Επαναφορά στο Αρχικό Αντικείμενο"_s);
    auto *setLayout = new QHBoxLayout(SetPanel);
    setLayout->setContentsMargins(0, 0, 0, 0);
    setLayout->addWidget(SetLabel);
    setLayout->addWidget(SetEd, 1);
    setLayout->addWidget(RevertB);
    connect(DoSelectSeL, &QAction::triggered, this, [this] { DoSelectSeLExecute(); });
    connect(RevertB, &QToolButton::clicked, this, [this] { DoRevertToInitialLExecute(); });
    SetPanel->setVisible(false);
    return SetPanel;
}

QWidget *TVell_PrExF::buildSortPanel()
{
    SortPanel->setObjectName(u"SortPanel"_s);
    auto *sortLayout = new QHBoxLayout(SortPanel);
    sortLayout->setContentsMargins(0, 0, 0, 0);
    sortLayout->addWidget(new QLabel(u"Ταξινόμηση"_s, SortPanel));
    sortLayout->addWidget(CBSort, 1);
    return SortPanel;
}

QWidget *TVell_PrExF::buildStatusBar()
{
    // Init_Form takes the panel at index 0, the one of width 150, for the progress display, so the
    // order of these two matters.
    SB->Panels().Add()->SetWidth(150);
    SB->Panels().Add()->SetWidth(300);
    return SB;
}

QWidget *TVell_PrExF::buildPrintPage()
{
    auto *printLayout = new QVBoxLayout(PagePr);
    printLayout->addWidget(buildSortPanel());
    printLayout->addWidget(LBPr);
    printLayout->addWidget(DescrMemo);
    printLayout->addWidget(PrinterCB);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(PrDesignB);
    buttons->addWidget(prevOn);
    buttons->addStretch();
    buttons->addWidget(PrintB);
    printLayout->addLayout(buttons);
    return PagePr;
}

QWidget *TVell_PrExF::buildWordPage()
{
    auto *docLayout = new QVBoxLayout(PageDoc);
    docLayout->addWidget(TemplLB);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TemplEditB);
    buttons->addWidget(TemplEditB2);
    buttons->addStretch();
    buttons->addWidget(ShowZerosOn);
    buttons->addWidget(WordB);
    docLayout->addLayout(buttons);
    return PageDoc;
}

QWidget *TVell_PrExF::buildExcelPage()
{
    auto *exLayout = new QVBoxLayout(PageEx);
    exLayout->addWidget(ExTemplLB);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ExcelEditB);
    buttons->addWidget(TemplExEditB);
    buttons->addStretch();
    buttons->addWidget(ExcelB);
    exLayout->addLayout(buttons);
    return PageEx;
}

// Prepares the window for use. Hasreport, HasWReport, HasXReport and HasLabels must be set before
// the call, because they decide here which pages are shown; Appl_Info and its file paths must
// exist as well.
void TVell_PrExF::Init_Form()
{
    ErrorStr = u"<<ERROR>>"_s;
    Copy_Templates_Locally();
    SetArr.fill({});
    Current_Rep_IsLoaded = false;
    // Without an application data module the snapshot query is simply left unassigned.
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({LocalSnapQ});
    // Every level of the derived windows' progress in the one colour.
    TOxalHTMLStatusPanel *progress = SB->Panels().Items(0);
    progress->SetStyle(psProgress);
    Init_StatusProgressStyle(progress, clRed, clRed, clRed, clRed);
    const TFiles_Info &files = *Appl_Info->FilesInfo;
    Custom_Report_Path = files.CustomReport_Path + files.Templ_UserSubFolder;
    // Only a user with the right opens the templates or edits their descriptions.
    const bool mayEdit = Perm_Allowed(TemplateEditRight);
    for (QToolButton *button : {PrDesignB, TemplEditB, ExcelEditB, TemplEditB2, TemplExEditB})
        button->setVisible(mayEdit);
    PGType->setTabVisible(PagePrinter, Hasreport);
    PGType->setTabVisible(PageWord, HasWReport);
    PGType->setTabVisible(PageExcel, HasXReport);
    PGType->setTabVisible(PageLabels, HasLabels);
    // The layout name, the grids and their view names are set before the restore, which works on
    // them. FormClose stores the same views again.
    Set_GridIniName(TemplateGridsLayoutName);
    SetViewArray({TemplLB, ExTemplLB});
    SetViewNameArray({u"View1"_s, u"View2"_s});
    Custom_ReStore_Views();
    Init_Language();
}

void TVell_PrExF::FormClose(TOxalCloseAction &Action)
{
    // The layouts are stored before the base class handles the closing, while the grids are sure
    // to be there.
    Custom_Store_Views();
    TVell_FormF::FormClose(Action);
}

void TVell_PrExF::Init_Language()
{
    TVell_FormF::Init_Language();
    const bool english = Appl_Info && Appl_Info->Appl_DisplayLang == 2;
    // Only 1 (Greek) and 2 (English) set the texts. With another value, or without Appl_Info, the
    // captions given in the constructor stay and rs_RecSetHintFormat is not touched.
    if (!english && !(Appl_Info && Appl_Info->Appl_DisplayLang == 1))
        return;
    PGType->setTabText(PagePrinter, english ? u"Print"_s : u"Εκτύπωση"_s);
    PGType->setTabText(PageWord, english ? u"Document Creation"_s : u"Δημιουργία Κειμένου"_s);
    PGType->setTabText(PageExcel, english ? u"Excel Sheet Creation"_s : u"Δημιουργία Λογιστ.Φύλλου"_s);
    WordB->setText(english ? u"Export to Word"_s : u"Εξαγωγή σε Word"_s);
    ExcelB->setText(english ? u"Export to Excel"_s : u"Εξαγωγή σε Excel"_s);
    SetLabel->setText(english ? u"What will be Printed/Exported"_s : SetLabelGreek);
    rs_RecSetHintFormat = english ? SetHintEnglish : SetHintGreek;
}

void TVell_PrExF::DoAcceptMsg(int message, int lParam, bool &handled)
{
    // Only the message that the help tables were reloaded is dealt with here; every other one goes
    // to the base class, which decides about handled. The templates are copied again so that both
    // grids show the reloaded tables.
    if (message != HelpTablesReloadedMessage) {
        TVell_FormF::DoAcceptMsg(message, lParam, handled);
        return;
    }
    Copy_Templates_Locally();
    handled = true;
}

void TVell_PrExF::wrepImageFormat(int formatIndex, TEkImageFormat &format)
{
    if (formatIndex == 0)
        return;
    // The number carries both sizes in millimetres: the last three digits are the height and those
    // before them the width. 80050 is padded to "080050" and gives 80 wide by 50 high; a longer
    // 1200050 gives 1200 by 50. Proportional scaling is turned off so that both sizes apply.
    // Format 0 leaves the engine's own settings.
    const QString digits = QString::number(formatIndex).rightJustified(6, u'0');
    format.SetProportional(false);
    format.SetSizeYmm(digits.right(3).toInt());
    format.SetSizeXmm(digits.left(digits.size() - 3).toInt());
}

void TVell_PrExF::Copy_Templates_Locally()
{
    TOxalGlobF *globals = Oxal_GlobalsForm();
    // A table is copied only while it is open. If it is closed, the earlier local copy stays and
    // the grids are filled from that.
    if (globals && globals->TemplT->isActive())
        LocalTemplT->copyFrom(*globals->TemplT);
    if (globals && globals->ExTemplT->isActive())
        LocalExTemplT->copyFrom(*globals->ExTemplT);
    refreshTemplates();
}

void TVell_PrExF::refreshTemplates()
{
    // Each grid is filled by its own kind text, which LBClick builds from the chosen entry, so
    // this has to follow a change of either the tables or the kind.
    TemplLB->Fill(*LocalTemplT, Local_WRep_Kind);
    ExTemplLB->Fill(*LocalExTemplT, Local_XRep_KInd);
}

bool TVell_PrExF::SelectTemplate(const QString &baseName)
{
    return TemplLB->Select(baseName);
}

QString TVell_PrExF::ChosenTemplateBaseName() const
{
    return TemplLB->ChosenBaseName();
}

bool TVell_PrExF::SelectExcelTemplate(const QString &baseName)
{
    return ExTemplLB->Select(baseName);
}

QString TVell_PrExF::ChosenExcelTemplateBaseName() const
{
    return ExTemplLB->ChosenBaseName();
}

void TVell_PrExF::LBClick()
{
    if (LB->count() == 0)
        return;
    if (LB->currentRow() < 0) {
        // Selecting the first row raises currentRowChanged, which calls this method again with a
        // valid row. The return keeps the work from being done twice.
        LB->setCurrentRow(0);
        return;
    }
    const QString text = LB->currentItem()->text();
    // Entries must begin with a code in brackets. From "[1203A] Title" the four characters after
    // the bracket give RepKind "1203" and RepIKind 1203, which would be 0 if they were not a
    // number.
    RepKind = text.mid(1, 4);
    RepIKind = RepKind.toInt();
    if (Hasreport) {
        // The report code is everything between the brackets: in "[1203A] Title" the closing one
        // is at 6, so five characters are taken and RepKod is "1203A". Reports are thus found by
        // the full code, templates by its first four characters.
        RepKod = text.mid(1, text.indexOf(u']') - 1);
        Load_FR4_Array(RepKod);
        // Called directly because Load_FR4_Array fills the list with its signals blocked. With no
        // row chosen yet it selects the first report, and the signal then brings in that report's
        // details.
        LBPrClick();
    }
    if (HasWReport)
        Local_WRep_Kind = u"W?"_s + RepKind + u'_';
    if (HasXReport)
        Local_XRep_KInd = u"E?"_s + RepKind + u'_';
    refreshTemplates();
}

void TVell_PrExF::Load_FR4_Array(const QString &code)
{
    DescrMemo->clear();
    // The star lets the file name go on after the code, so one code can bring several reports,
    // from the common report folder as well as the custom one.
    const QString mask = Appl_Prefix_For_Reps + u'_' + code + u"*.fr3"_s;
    FR4_Array = Vell_FindReportFiles(mask, Appl_Info->FilesInfo->Report_path, Custom_Report_Path, FR4_RepCodePlace);
    // A report that was found but could not be read does not count as loaded, though it still gets
    // its row in the list.
    if (std::any_of(FR4_Array.cbegin(), FR4_Array.cend(),
                    [](const TFR4_RepInfo &report) { return report.TypeCode != TFR4_RepInfo::Unreadable; }))
        Current_Rep_IsLoaded = true;
    // While the list is rebuilt its rows do not match FR4_Array, so LBPrClick must not run in
    // between. The blocker ends with this method.
    const QSignalBlocker quiet(LBPr);
    LBPr->clear();
    // Rows are added in the order of FR4_Array and none is left out, because LBPrClick uses the
    // row number as its index. Sorting or filtering the list would show one report and take
    // another.
    for (const TFR4_RepInfo &report : std::as_const(FR4_Array)) {
        auto *item = new QListWidgetItem(report.FR4_RepCode + u" - "_s + report.FR4_RepName, LBPr);
        // Custom reports are shown in dark red and all others, unreadable ones included, in dark
        // blue.
        item->setForeground(QBrush(report.TypeCode == TFR4_RepInfo::Custom ? QColor(128, 0, 0) : QColor(0, 0, 128)));
    }
}

void TVell_PrExF::LBPrClick()
{
    if (LBPr->count() == 0)
        return;
    if (LBPr->currentRow() < 0) {
        // As in LBClick, the row change calls this method again, and that second call does the
        // work.
        LBPr->setCurrentRow(0);
        return;
    }
    const TFR4_RepInfo &report = FR4_Array.at(LBPr->currentRow());
    // DescrMemo shows rich text, so name and description are escaped; otherwise a "<" in them
    // would be read as markup.
    DescrMemo->setText(u"<b>"_s + report.FR4_RepName.toHtmlEscaped() + u"</b><br>   "_s
                       + report.FR4_RepDescr.toHtmlEscaped());
    Current_Rep_UName = Uni_UpperCase(report.FR4_RepName);
    Current_Rep_IsCustom = report.TypeCode == TFR4_RepInfo::Custom;
    // Both sides go through Uni_UpperCase, so the word is found in the name however it is written.
    Current_rep_NeedCustom = Current_Rep_UName.contains(Uni_UpperCase(u"CUSTOM"));
    Current_Rep_INIFName = Appl_Info->FilesInfo->Private_Path
        + (Current_Rep_IsCustom ? u"Custom_Reports_Settings.ini"_s : u"Appl_Reports_Settings.ini"_s);
    // A report's settings are kept in a section named after its upper-cased name, in one file for
    // custom reports and another for the rest. Renaming a report therefore starts it on a new
    // section.
    Current_Rep_IniSection = Current_Rep_UName;
    Current_FR4_RepCodeSubCode = report.FR4_RepCode;
}

// Each run starts with the dates its criteria read: one the user typed and
// the edit could not read would select by the date it held before.
bool TVell_PrExF::PrintBClick()
{
    if (!Oxal_TypedDatesReadable(this))
        return false;
    setRunKind(true, false, false);
    // With no kind chosen, the first is selected, which also loads its reports. The true result
    // means the run is set up; printing itself is not done here.
    if (LB->currentRow() < 0)
        LBClick();
    return true;
}

// Gives the variables their starting values. Time_Period is emptied only here and not in
// Init_Wordvars, which runs again for each export, so a period filled in meanwhile is kept.
void TVell_PrExF::Create_WordVars()
{
    wrep->OxalVarByName(u"cnt"_s).SetAsInteger(0);
    wrep->OxalVarByName(u"cntb"_s).SetAsInteger(0);
    Init_Wordvars();
    wrep->OxalVarByName(u"Time_Period"_s).SetAsString(QString());
}

void TVell_PrExF::Init_Wordvars()
{
    wrep->OxalVarByName(u"WhenStamp"_s).SetAsString(whenStamp());
    wrep->OxalVarByName(u"CompanyName"_s).SetAsString(officeName());
    wrep->OxalVarByName(u"CompanyKind"_s).SetAsString(officeKind());
    wrep->OxalVarByName(u"OfficeName"_s).SetAsString(officeName());
    wrep->OxalVarByName(u"OfficeKind"_s).SetAsString(officeKind());
    // The title comes from the edit, so what the user typed there goes into the document. It is
    // read at each export, together with the time and the template name.
    wrep->OxalVarByName(u"RepName"_s).SetAsString(TitleEd->text());
    wrep->OxalVarByName(u"FormName"_s).SetAsString(ChosenTemplateBaseName());
}

void TVell_PrExF::setRunKind(bool normal, bool word, bool excel)
{
    // Exactly the kind passed as true is set, and labels are always switched off. The file names
    // are cleared too, so callers must set their own after this call, not before.
    is_NormalRep = normal;
    is_LabelsRep = false;
    is_wordrep = word;
    is_excelRep = excel;
    // each kind names only its own file
    Repname.clear();
    WRepName.clear();
    ERepName.clear();
}

bool TVell_PrExF::WordBClick()
{
    if (!Oxal_TypedDatesReadable(this))
        return false;
    if (!TemplLB->HasChosen()) {
        OxalInfoMessage(NoWordTemplate);
        return false;
    }
    // Each export gets a new output name, so an earlier document, perhaps still open, is not
    // written over.
    wrep->SetOutFile(Vell_PrExWordOutFile());
    setRunKind(false, true, false);
    Init_Wordvars();
    WRepName = TemplLB->ChosenFile();
    wrep->SetInFile(WRepName);
    const TEkRTFOptions options = wrep->Options();
    // The options stay in the engine between runs, so the zero flag is set or removed each time
    // and the others are kept. ShowZerosOn starts hidden and unchecked, so zero amounts are left
    // out unless a window offers the box and the user ticks it.
    wrep->SetOptions(ShowZerosOn->isChecked() ? TEkRTFOptions(options & ~eoNumericFormatClearZero)
                                              : TEkRTFOptions(options | eoNumericFormatClearZero));
    return true;
}

void TVell_PrExF::Create_ExcelVars()
{
    Ex->setValue(u"OfficeName"_s, officeName());
    Ex->setValue(u"OfficeKind"_s, officeKind());
    // As with the Word variables, the period is emptied here only, and Init_EXcelVars leaves it
    // alone at each export.
    Ex->setValue(u"Time_Period"_s, QString());
    Init_EXcelVars();
}

void TVell_PrExF::Init_EXcelVars()
{
    // The sheet gets the date and time as a value, while Word gets the text made by whenStamp.
    Ex->setValue(u"WhenStamp"_s, QDateTime::currentDateTime());
    Ex->setValue(u"CompanyName"_s, officeName());
    Ex->setValue(u"CompanyKind"_s, officeKind());
    Ex->setValue(u"RepName"_s, TitleEd->text());
    Ex->setValue(u"FormName"_s, ChosenExcelTemplateBaseName());
    Ex->setValue(u"ApplTitle"_s, QCoreApplication::applicationName());
    Ex->setValue(u"ApplBuild"_s, Appl_Info ? Appl_Info->BuildStr : QString());
}

bool TVell_PrExF::ExcelBClick()
{
    if (!Oxal_TypedDatesReadable(this))
        return false;
    if (!ExTemplLB->HasChosen()) {
        OxalInfoMessage(NoExcelTemplate);
        return false;
    }
    Init_EXcelVars();
    // Has to come before ERepName is set, because it clears all three file names.
    setRunKind(false, false, true);
    ERepName = ExTemplLB->ChosenFile();
    ExOutFile = Vell_PrExExcelOutFile();
    return true;
}

// ExcelBClick must have succeeded first, since the template and output file names used here come
// from it. Without a caseDataSet the one from an earlier run stays in force.
bool TVell_PrExF::Run_ExcelReport(const QList<TOxalDataSet *> &dataSets, TOxalDataSet *caseDataSet)
{
    if (caseDataSet)
        Internal_Case_DataSet = caseDataSet;
    for (TOxalDataSet *dataSet : dataSets)
        Ex->setDataSet(dataSet->objectName(), dataSet);
    QString error;
    if (!Ex->run(ERepName, ExOutFile, error)) {
        OxalInfoMessage(error);
        return false;
    }
    if (OpenDocument)
        Vell_OpenProducedDocument(ExOutFile);
    return true;
}

bool TVell_PrExF::Run_WordReport(const QList<TOxalDataSet *> &dataSets)
{
    // The counter starts again at 0 for each run; otherwise numbering would go on from the
    // document before.
    wrep->OxalVarByName(u"cnt"_s).SetAsInteger(0);
    try {
        wrep->Execute(dataSets);
    } catch (const std::exception &) {
        // The engine keeps the failure's text as its error, told below.
    }
    // Failures that were thrown and those the engine only noted both end here, so the user gets
    // one message and the caller gets false.
    if (!wrep->ExecuteSuccessful()) {
        OxalInfoMessage(wrep->LastErrMsg());
        return false;
    }
    if (OpenDocument)
        Vell_OpenProducedDocument(wrep->OutFile());
    return true;
}

// The general conversion goes first, and a field it has handled is not looked at again. Category
// fields then have their ID replaced by its description. False means that neither applied and the
// value is as it came.
bool TVell_PrExF::Call_Excel_Function(const QString &field, QVariant &value)
{
    if (Vell_ConvertXlsCellValue(field, value))
        return true;
    if (!isCategoryField(field.toUpper()))
        return false;
    value = Get_VC_Descr(value.toInt());
    return true;
}

void TVell_PrExF::DoRtfTemplEdLExecute()
{
    if (!TemplLB->HasChosen()) {
        OxalInfoMessage(NoWordTemplate);
        return;
    }
    Vell_PrExOpenFile(TemplLB->ChosenFile());
}

void TVell_PrExF::DoXLSTemplEdLExecute()
{
    if (!ExTemplLB->HasChosen()) {
        OxalInfoMessage(NoExcelTemplate);
        return;
    }
    Vell_PrExOpenFile(ExTemplLB->ChosenFile());
}

void TVell_PrExF::DoRtfDescrLExecute()
{
    // The number passed tells the description editor which catalogue to open, 0 for Word and 1 for
    // Excel.
    Vell_Routes().Documents.Vell_ShowEditTempl.Run(EditDescriptionsHint, WordCatalogue);
}

void TVell_PrExF::DoXLSDescrLExecute()
{
    Vell_Routes().Documents.Vell_ShowEditTempl.Run(EditDescriptionsHint, ExcelCatalogue);
}

void TVell_PrExF::IniRead_Defaultprinter()
{
    // The constructor has already filled the list, so it is emptied first; otherwise each printer
    // would appear twice. The system's default printer is used when no choice has been stored.
    PrinterCB->clear();
    PrinterCB->addItems(QPrinterInfo::availablePrinterNames());
    const QString printer =
        TOxalIniFile(settingsFile()).ReadString(PrExSection, u"Printer"_s, QPrinterInfo::defaultPrinterName());
    // A printer no longer installed leaves none chosen; the report then goes
    // to the default one.
    PrinterCB->setCurrentIndex(PrinterCB->findText(printer));
}

void TVell_PrExF::IniWrite_Defaultprinter()
{
    TOxalIniFile(settingsFile()).WriteString(PrExSection, u"Printer"_s, PrinterCB->currentText());
}

void TVell_PrExF::IniRead_DefPage()
{
    const QString page = TOxalIniFile(settingsFile()).ReadString(PrExSection, u"Def_Page"_s, QString());
    // The stored word is turned into a page, with the print page as the fallback. A word other
    // than the three known ones, such as "OTHER", means the labels page, but only in a window that
    // has labels.
    int index = PagePrinter;
    if (page == u"RTF"_s)
        index = PageWord;
    else if (page == u"XLS"_s)
        index = PageExcel;
    else if (!page.isEmpty() && page != u"PRINTER"_s && HasLabels)
        index = PageLabels;
    // The stored choice may come from a window with other pages. If the page is hidden here, the
    // current one stays.
    if (PGType->isTabVisible(index))
        PGType->setCurrentIndex(index);
}

void TVell_PrExF::IniWrite_DefPage()
{
    static const QStringList names = {u"PRINTER"_s, u"RTF"_s, u"XLS"_s};
    const int page = PGType->currentIndex();
    // Page numbers 0 to 2 have a name in the list. The labels page, number 3, falls outside it and
    // is stored as "OTHER", which IniRead_DefPage turns back into that page.
    TOxalIniFile(settingsFile()).WriteString(PrExSection, u"Def_Page"_s, names.value(page, u"OTHER"_s));
}
