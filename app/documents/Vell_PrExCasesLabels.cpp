// The labels page of the print of cases: one label per case of the set or
// of the typed IDs, on a sheet laid out by the label object, from any
// position of a partly used sheet, with or without a barcode of the case.

#include "Vell_PrExCases.h"

#include <Oxal_ApplLib.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LabelsSettings.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Report.h>
#include <Oxal_SearchPatterns.h>
#include <Oxal_SqlCursor.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Prints case labels through a report whose rows come from CaseLabel and whose texts come from
// labelValue. Init_Labels_Use ties CaseLabel to m_labelReport and YpQ and must run before a print,
// because it also sets the report file and the layout. PrintEtikBClick then fetches the cases,
// loads the report file again, applies the layout and shows the preview. While the report runs, it
// steps through CaseLabel and asks labelValue for each named value, which is read from the current
// row of YpQ.
const QString LabelsSection = u"PREXP_CASES"_s;
const QString CaseLabelsFolder = u"LabelsSettings/"_s;
const QString CaseLabelsFailedText = u"Δεν ήταν δυνατή η εκτύπωση των ετικετών<br>%1"_s;

QString trimmedText(const TOxalDataSet &rows, const QString &field)
{
    return rows.fieldByName(field).asString().trimmed();
}

QString bold(const QString &value)
{
    // The value is escaped before the tags go round it, so "A & B" becomes "<b>A &amp; B</b>" and
    // no character of the data can act as markup.
    return u"<b>"_s + OxalHTMLEscape(value) + u"</b>"_s;
}

// Blanks the label's mini-HTML keeps.
QString blanks(int count)
{
    return QString(u"&nbsp;"_s).repeated(count);
}

} // namespace

// Arranges widgets that already exist and connects them. m_labelReport must exist too, since its
// callbacks are set at the end.
void TprYpothF::buildLabelsPage()
{
    // Positions count from 1, so the lowest value starts at the first label and leaves none blank.
    StartEd->setRange(1, 50);
    CurrentDataOn->setObjectName(u"CurrentDataOn"_s);
    GivenIdOn->setObjectName(u"GivenIdOn"_s);
    labelLab->setTextFormat(Qt::RichText);
    labelLab->setWordWrap(true);
    PrintEtikB->setObjectName(u"PrintEtikB"_s);
    PrintEtikB->setToolTip(u"Εκτύπωση Ετικετών"_s);
    LabelEditB->setObjectName(u"LabelEditB"_s);
    LabelEditB->setToolTip(u"Προσαρμογή / Δοκιμή Ετικετών"_s);
    LoadLabelSettB->setObjectName(u"LoadLabelSettB"_s);
    LoadLabelSettB->setToolTip(u"Ανάκτηση Εναλλακτικών Ρυθμίσεων"_s);
    auto *whom = new QGroupBox(u"Εκτύπωση Ετικετών για..."_s, PageLab);
    auto *whomLayout = new QVBoxLayout(whom);
    whomLayout->addWidget(CurrentDataOn);
    whomLayout->addWidget(GivenIdOn);
    whomLayout->setContentsMargins(4, 2, 4, 2);
    whomLayout->setSpacing(1);
    whomLayout->addWidget(IDEd);
    IDEd->setMinimumHeight(30);
    auto *start = new QHBoxLayout;
    start->addWidget(StartEd);
    start->addWidget(BarCodeAlsoOn);
    auto *codes = new QHBoxLayout;
    codes->addWidget(Arc1On);
    codes->addWidget(Arc2On);
    auto *how = new QFormLayout;
    how->setVerticalSpacing(2);
    how->addRow(u"Εκτυπωτής:"_s, LabPrinterCB);
    how->addRow(u"Εκτύπωση απο Ετικέτα:"_s, start);
    how->addRow(codes);
    auto *columns = new QHBoxLayout;
    columns->addWidget(whom, 1);
    columns->addLayout(how, 2);
    columns->addWidget(labelLab, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(LabelEditB);
    buttons->addWidget(LoadLabelSettB);
    buttons->addStretch();
    buttons->addWidget(PrintEtikB);
    auto *layout = new QVBoxLayout(PageLab);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    connect(BarCodeAlsoOn, &QCheckBox::toggled, this, [this] { BarCodeAlsoOnClick(); });
    connect(PrintEtikB, &QPushButton::clicked, this, [this] {
        // The object lives until the handler returns, so it spans the fetch as well as the
        // preview.
        const TOxalLongRun run(this);
        PrintEtikBClick();
    });
    connect(LabelEditB, &QPushButton::clicked, this, [this] { LabelEditBClick(); });
    connect(LoadLabelSettB, &QPushButton::clicked, this, [this] { LoadLabelSettBClick(); });
    // The report loops over CaseLabel and not over YpQ directly. That lets it count label
    // positions that have no case, the blank ones before StartLabel. The callbacks capture this
    // window, which also owns the report.
    m_labelReport->AddUserDataSet(u"FrLabelSet"_s, {[this] { CaseLabel.First_Label(); },
                                                   [this] { CaseLabel.Next_Label(); },
                                                   [this] { return CaseLabel.Eof_Label(); }});
    m_labelReport->OnGetValue = [this](const QString &name, QVariant &value) { value = labelValue(name); };
}

void TprYpothF::readLabelSettings(const TOxalIniFile &ini)
{
    // The printers are copied from PrinterCB, so that list must be filled before this is called.
    // Clearing first keeps a second call from doubling the entries.
    LabPrinterCB->clear();
    for (int i = 0; i < PrinterCB->count(); ++i)
        LabPrinterCB->addItem(PrinterCB->itemText(i));
    // A stored printer that is not in the list gives index -1, and then no entry is selected.
    LabPrinterCB->setCurrentIndex(
        LabPrinterCB->findText(ini.ReadString(LabelsSection, u"LabelPrinter"_s, QPrinterInfo::defaultPrinterName())));
    // The typed IDs take several lines but are stored as one ini value, with "^" for each line
    // break: "12^15" comes back as two lines. writeLabelSettings does the reverse.
    IDEd->setPlainText(ini.ReadString(LabelsSection, u"IDS"_s, QString()).split(u'^').join(u'\n'));
}

void TprYpothF::writeLabelSettings(TOxalIniFile &ini)
{
    ini.WriteString(LabelsSection, u"IDS"_s, IDEd->toPlainText().split(u'\n').join(u'^'));
    ini.WriteString(LabelsSection, u"LabelPrinter"_s, LabPrinterCB->currentText());
}

QString TprYpothF::Get_LabelRep_FName2Use() const
{
    return BarCodeAlsoOn->isChecked() ? u"CaseLabelswithBarCode.fr3"_s : u"CaseLabels.fr3"_s;
}

// Depends on the same check box as Get_LabelRep_FName2Use, so the layout file always matches the
// report file. A new label variant needs a name in both.
QString TprYpothF::Get_LabelSettinsg_FName2Use() const
{
    return BarCodeAlsoOn->isChecked() ? u"CaseLabels_withBarCode_Default.lac"_s : u"CaseLabels_Default.lac"_s;
}

// A layout saved "as" gets the extension the load dialog lists.
void TprYpothF::Init_Labels_Use()
{
    const QString folder = Appl_Info->FilesInfo->Report_path + CaseLabelsFolder;
    // Creates the folder with any missing parents, and does nothing when it is already there.
    QDir().mkpath(folder);
    CaseLabel.Sett_IniFileName = Appl_Info->FilesInfo->IniFName;
    CaseLabel.Sett_Section = u"Case_LABELS"_s;
    CaseLabel.Sett_Caption = u"Ετικέτες Υποθέσεων"_s;
    CaseLabel.Saving_Path = folder;
    CaseLabel.Sett_DefExt = u"lac"_s;
    CaseLabel.Sett_Filter = u"Ετικέτες Υποθέσεων (*.lac)|*.lac|Όλα τα Αρχεία (*.*)|*.*"_s;
    CaseLabel.Set_Paths();
    // CaseLabel gets a plain pointer while m_labelReport keeps the ownership. Replacing the report
    // object would mean setting this again.
    CaseLabel.AReport = m_labelReport.get();
    CaseLabel.ADataSet = YpQ;
    // Comes last because it reads Saving_Path and works on the report, both set above. It loads
    // the report and the default layout for the current state of the check box.
    BarCodeAlsoOnClick();
}

// Switches report and layout together. Each toggle reads the variant's default layout over
// whatever LoadLabelSettBClick had read before.
void TprYpothF::BarCodeAlsoOnClick()
{
    CaseLabel.ReportFName = Appl_Info->FilesInfo->Report_path + Get_LabelRep_FName2Use();
    applyLabelLayout(CaseLabel.Saving_Path + Get_LabelSettinsg_FName2Use());
}

void TprYpothF::applyLabelLayout(const QString &settingsFile)
{
    CaseLabel.Read_Settings_FromIni(settingsFile);
    // The layout can be applied only to a loaded report. When loading fails this step is skipped
    // without a message, and the description still shows the settings read; PrintEtikBClick
    // reports such a failure when printing.
    if (m_labelReport->LoadFromFile(CaseLabel.ReportFName)) {
        CaseLabel.Get_LoadedReport_Attr();
        CaseLabel.Apply_To_Report();
    }
    labelLab->setText(CaseLabel.Get_Description(true));
}

void TprYpothF::LoadLabelSettBClick()
{
    // A cancelled dialog leaves the current layout as it was.
    if (!Oxal_RunFileDialog(CaseLabel.OD, this))
        return;
    // Only the settings change here. The report receives them in PrintEtikBClick, which loads its
    // file and applies the layout on every print.
    CaseLabel.Read_Settings_FromIni(CaseLabel.OD.FileName);
    labelLab->setText(CaseLabel.Get_Description(true));
}

void TprYpothF::LabelEditBClick()
{
    Oxal_ShowLabelsSettings(CaseLabel);
    labelLab->setText(CaseLabel.Get_Description(true));
}

void TprYpothF::PrintEtikBClick()
{
    // Marks labels as the one chosen output before Get_Data runs, since what it fetches depends on
    // the output.
    is_NormalRep = false;
    is_wordrep = false;
    is_excelRep = false;
    is_LabelsRep = true;
    cnt = 0;
    // No message is needed here, as Get_Data has already told the user why it failed.
    if (!Get_Data())
        return;
    TOxalReport &report = *m_labelReport;
    // Loaded afresh for each print, so the layout is applied to the report as it is on disk and
    // not on top of an earlier run's changes.
    bool shown = report.LoadFromFile(CaseLabel.ReportFName);
    if (shown) {
        CaseLabel.Printer_Name = LabPrinterCB->currentText();
        report.SetPrinterName(CaseLabel.Printer_Name);
        // The start position must be set before the preview, because labelValue compares it with
        // the running count while the report is being built.
        CaseLabel.StartLabel = StartEd->value();
        CaseLabel.Test_Display = false;
        CaseLabel.Get_LoadedReport_Attr();
        CaseLabel.Apply_To_Report();
        shown = Show_Labels(report);
    }
    // Covers both a report file that did not load and a preview that failed. The error text is
    // escaped because the message itself is HTML.
    if (!shown)
        OxalInfoMessage(CaseLabelsFailedText.arg(OxalHTMLEscape(report.ErrorText())));
}

bool TprYpothF::Show_Labels(TOxalReport &report)
{
    return report.ShowPreview(this);
}

// Only the cases: the set's, or those the typed IDs name.
bool TprYpothF::fetchLabelCases()
{
    TVell_PrExCasesAsk ask = makeAsk();
    ask.ForLabels = true;
    // SH holds ErrorStr until there is a real statement, so an early return does not leave the
    // statement of an earlier run in it.
    SH = ErrorStr;
    if (GivenIdOn->isChecked()) {
        // Lines become commas before the list is turned into a condition on YP_ID, so "12" and
        // "15" on two lines are read as "12,15". An empty condition ends the fetch here, before
        // YpQ is touched.
        ask.IDCondition = Oxal_IDListToSQL(IDEd->toPlainText().split(u'\n').join(u','), u"YP_ID"_s);
        if (ask.IDCondition.isEmpty())
            return false;
    }
    SH = Vell_PrExCasesCaseSQL(ask);
    Vell_OpenSqlText(*YpQ, {SH + u'\n' + Sort_Case_SQL, {}});
    return true;
}

// Positions before the starting label stay blank; the lines are the label
// memo's mini-HTML, the data escaped in it.
QVariant TprYpothF::labelValue(const QString &name) const
{
    // With StartLabel 4, a count of 3 gives an empty text and a count of 4 gives the text of a
    // case. The check comes before any field is read, so a skipped position shows no case data,
    // whichever value is asked for.
    if (CaseLabel.ACnt < CaseLabel.StartLabel)
        return QString();
    const QString id = QString::number(YpQ->fieldByName(u"YP_ID"_s).asInteger());
    if (name == u"ID_DATA"_s)
        return u"( "_s + id + u" )"_s;
    // The case ID is wrapped in a named marker, for example "<The_Case_ID=123>".
    if (name == u"BARCODE_DATA"_s)
        return u"<The_Case_ID="_s + id + u'>';
    // Any other name gets an invalid value, which OnGetValue passes on to the report.
    if (name != u"MAIN_DATA"_s)
        return {};
    QStringList lines = {u"ID: <b>"_s + id + u"</b>"_s + blanks(3) + u"Ημερ: "_s
                         + YpQ->fieldByName(u"YP_BEGDATE"_s).asDateTime().toString(u"dd.MM.yyyy"_s)};
    QStringList codes;
    // A code appears only when its box is checked and the case has one. With neither code the
    // whole line is left out, so no empty line takes up room on the label.
    if (const QString code = trimmedText(*YpQ, u"YP_ARC1"_s); Arc1On->isChecked() && !code.isEmpty())
        codes << u"Κωδ.Φακ.Α: "_s + bold(code);
    if (const QString code = trimmedText(*YpQ, u"YP_ARC2"_s); Arc2On->isChecked() && !code.isEmpty())
        codes << u"Κωδ.Φακ.B: "_s + bold(code);
    if (!codes.isEmpty())
        lines << codes.join(blanks(4));
    lines << u"Πελ: (%1) "_s.arg(YpQ->fieldByName(u"YP_CUST"_s).asInteger()) + bold(trimmedText(*YpQ, u"CUST_NAME"_s));
    // An opponent number of 0 means the case has none, and its line is dropped.
    if (const int opponent = YpQ->fieldByName(u"YP_ANTI"_s).asInteger(); opponent != 0)
        lines << u"Αντ: (%1) "_s.arg(opponent) + bold(trimmedText(*YpQ, u"ANTI_NAME"_s));
    // The angle brackets are escaped along with the subject, so they print as characters;
    // unescaped, the label's mini-HTML could take "<Loan>" for a tag.
    lines << OxalHTMLEscape(u'<' + YpQ->fieldByName(u"YP_THEMA"_s).asString() + u'>');
    return lines.join(u"<br>"_s);
}
