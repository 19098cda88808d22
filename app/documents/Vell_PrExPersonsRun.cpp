// The outputs of the print of persons: the fetch before each of them, the
// report, the Word document, the workbook, the contacts export and the
// label sheets.

#include "Vell_PrExPersons.h"

#include <Oxal_ApplLib.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LabelsSettings.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Report.h>
#include <Oxal_RowsOfKey.h>
#include <Oxal_SearchPatterns.h>
#include <Oxal_SqlCursor.h>
#include <Vell_Fields.h>
#include <Vell_Lookups.h>
#include <Vell_ReportFunctions.h>
#include <Vell_Routes.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

// The RepKind value that makes Get_Data also fetch phones and addresses and outputDataSets hand
// them along.
const QString DebtorsKind = u"0581"_s;
const QString NameGroup = u"ByNameGroup"_s;
const QString LabelsFolder = u"LabelsSettings/"_s;
const QString RefusedIDsText =
    u"Τα δικαιώματα πρόσβασης σας στο σύστημα<br>δεν επιτρέπουν την χρήση ελεύθερωα ορισόμενων IDs!"_s;
const QString LabelsFailedText = u"Δεν ήταν δυνατή η εκτύπωση των ετικετών<br>%1"_s;

// Trimming makes a field of blanks count as empty, which labelText relies on when it decides
// whether a stored label text exists.
QString trimmedField(const TOxalDataSet &rows, const QString &field)
{
    return rows.fieldByName(field).asString().trimmed();
}

} // namespace

bool TPEPersF::isDebtorList() const
{
    return RepKind == DebtorsKind;
}

// Collects what the query needs from the window's state. Get_Data must have set CaseStatusAsk and
// Also_Contacted before, because both are read here as they stand.
TVell_PrExPersonsAsk TPEPersF::makeAsk() const
{
    // Starting from a copy of CaseStatusAsk carries the status filter over; the lines below then
    // set the remaining parts for this output.
    TVell_PrExPersonsAsk ask = CaseStatusAsk;
    ask.Kind = PersonKind;
    ask.SetID = ByStart ? 0 : SetArr[2].SetID;
    ask.AlsoContacts = Also_Contacted;
    ask.Access = Vell_CurrentPersonAccess();
    const QString group = Vell_PrExPersonsFieldGroup(PersonKind);
    if (!group.isEmpty())
        ask.UserFields = Vell_MakeFieldsSQL(u"T_SYNALL"_s, group, nullptr, {}, {});
    // Labels are ordered by the zip of the stored label text. With FillLabelOn ticked the text may
    // instead be built from SY_ZIP1 and SY_CITY1, so the sort chosen in the window applies, as for
    // the other outputs.
    const bool byLabelZip = is_LabelsRep && !FillLabelOn->isChecked();
    ask.OrderBy = byLabelZip ? u"order by SY_POST_ZIP"_s : SortRecs.value(CBSort->currentIndex()).SortFields;
    return ask;
}

// The common gate of all outputs. It settles the filter and the contacts option first, since
// makeAsk reads them, then opens SyQ. False covers a refusal, an unusable ID list, a failed fetch
// and an empty result alike, so callers just stop.
bool TPEPersF::Get_Data()
{
    if (GivenIdOn->isChecked() && personRestricted()) {
        OxalMessageDlgNoEsc(RefusedIDsText, mkStop, {u"OK"_s});
        return false;
    }
    if (ByStart) {
        Make_WhoPersSQL();
        Make_CaseStatus_SQL();
    } else {
        // A filter left from an earlier start mode call would otherwise be copied into this ask by
        // makeAsk.
        CaseStatusAsk = {};
    }
    // A disabled box can still be ticked, so both states are tested.
    Also_Contacted = AlsoContactOn->isChecked() && AlsoContactOn->isEnabled();
    TVell_PrExPersonsAsk ask = makeAsk();
    if (is_LabelsRep && GivenIdOn->isChecked()) {
        // Line ends become commas, so IDs may be typed one per line or in a row: "12", then
        // "15,20" on the next line, is passed on as "12,15,20".
        ask.IDCondition = Oxal_IDListToSQL(IDEd->toPlainText().split(u'\n').join(u','), u"SY_ID"_s);
        // An empty condition must stop here: Vell_PrExPersonsSQL takes it as no ID list at all and
        // would select by set or kind instead, printing labels for persons nobody asked for.
        if (ask.IDCondition.isEmpty())
            return false;
    }
    try {
        // Lives until the try block is left, so it is already destroyed when the catch branch
        // shows its message.
        const TOxalSqlCursor hourglass;
        Vell_OpenSqlText(*SyQ, Vell_PrExPersonsSQL(ask));
        if (isDebtorList())
            openDebtorDetails();
    } catch (const std::exception &error) {
        Vell_ShowFetchFailure(error.what());
        return false;
    }
    return !SyQ->isEmpty();
}

// Only a set of opponents has debtor details; without one the debtor list
// prints the persons alone.
void TPEPersF::openDebtorDetails()
{
    const int setId = ByStart || PersonKind != PrExOpponents ? 0 : SetArr[2].SetID;
    // An unticked box and an empty text both give an empty list, which puts no kind condition in
    // the query: the details of all kinds are then fetched.
    const QStringList addressKinds = ThisAddrOn->isChecked() ? Vell_PrExListedKinds(AddrKindEd->text()) : QStringList();
    const QStringList phoneKinds = ThisTelOn->isChecked() ? Vell_PrExListedKinds(TelKindEd->text()) : QStringList();
    Vell_OpenSqlText(*TelQ, Vell_PrExDebtorPhonesSQL(setId, phoneKinds));
    Vell_OpenSqlText(*AddrQ, Vell_PrExDebtorAddressesSQL(setId, addressKinds));
    // Filtering is switched on before the first person is shown, so the details start out narrowed
    // to that person and not to the whole set.
    TelQ->setFiltered(true);
    AddrQ->setFiltered(true);
    SyQ->first();
    followCurrentPerson();
}

// Narrows both detail sets to the person SyQ stands on. It has to run again after SyQ moves, or
// the details stay with the former person. With no persons the key is 0.
void TPEPersF::followCurrentPerson()
{
    Current_Synall = SyQ->isEmpty() ? 0 : SyQ->fieldByName(u"SY_ID"_s).asInteger();
    const QList<std::pair<TOxalDataSet *, QString>> details{{TelQ, u"CTE_SYNALL"_s}, {AddrQ, u"SCO_SYNALL"_s}};
    for (const auto &[rows, personField] : details)
        Oxal_ShowRowsOfKey(*rows, personField, Current_Synall);
}

// The debtor list hands its phones and addresses along, each filtered to
// the person the output is at.
QList<TOxalDataSet *> TPEPersF::outputDataSets() const
{
    QList<TOxalDataSet *> dataSets{SyQ};
    if (isDebtorList())
        dataSets << AddrQ << TelQ;
    return dataSets;
}

bool TPEPersF::PrintBClick()
{
    TVell_PrExF::PrintBClick();
    if (FR4_Array.isEmpty())
        return false;
    cnt = 0;
    QList<TOxalDataSet *> dataSets;
    // The fetch comes first and Run_Report is skipped when it fails, so no report is run on an
    // empty set.
    return Gather_ReportData(dataSets) && Run_Report(dataSets);
}

bool TPEPersF::Gather_ReportData(QList<TOxalDataSet *> &dataSets)
{
    if (!Get_Data())
        return false;
    dataSets = outputDataSets();
    return true;
}

TVell_ReportDataSets TPEPersF::Named_DataSets() const
{
    // The report knows SyQ by this name; the group condition in Prepare_LoadedReport refers to it
    // as FrSet, so the two must change together.
    return {{u"FrSet"_s, SyQ}};
}

void TPEPersF::Prepare_LoadedReport(TOxalReport &report)
{
    report.SetName(report.Name() + u" ("_s + PersonKindStr + u')');
    // Grouping by initial needs rows sorted by name. Under another sort the numbering text is set
    // and the group band is left as the report file has it.
    if (CBSort->currentIndex() != SortByName) {
        report.SetText(u"LineCntmemo"_s, u"[LINE#])"_s);
        return;
    }
    TOxalReportBand *group = report.FindBand(NameGroup);
    // Groups on the first letter of the name: "Alpha" and "Avon" share a group, "Beta" opens the
    // next. A report without the band, or one that refuses the condition, prints ungrouped.
    if (!group || !report.SetGroupCondition(NameGroup, u"copy(<FrSet.\"SY_SNAME\">,1,1)"_s))
        return;
    group->visible = true;
    group->startNewPage = NewpageOn->isChecked();
}

QVariant TPEPersF::FRepGetValue(const QString &name)
{
    if (name == u"REP_TITLE"_s)
        return TitleEd->text();
    if (name == u"NOM_TYPE"_s)
        return SyQ->fieldByName(u"SY_ISFP"_s).asString() == u"+"_s ? u"Φ.Π."_s : u"Ν.Π."_s;
    // With RepKind 0581 and a report named List this gives "[ 0581 -List ] ". Without a report the
    // name part is empty.
    if (name == u"REP_INFO"_s)
        return u"[ "_s + RepKind + u" -"_s + (FR4Rep ? FR4Rep->Name() : QString()) + u" ] "_s;
    return {};
}

bool TPEPersF::WordBClick()
{
    if (!TVell_PrExF::WordBClick())
        return false;
    cnt = 0;
    if (!Get_Data())
        return false;
    return Run_WordReport(outputDataSets());
}

bool TPEPersF::ExcelBClick()
{
    if (!TVell_PrExF::ExcelBClick())
        return false;
    Init_EXcelVars();
    if (!Get_Data())
        return false;
    // The old workbook is removed only after the fetch, so an empty result leaves it in place. If
    // it can't be deleted, the export stops before writing.
    if (QFile::exists(ExOutFile) && !QFile::remove(ExOutFile)) {
        OxalInfoMessage(u"Δεν είναι δυνατή η διαγραφή του αρχείου %1"_s.arg(ExOutFile));
        return false;
    }
    return Run_ExcelReport(outputDataSets());
}

bool TPEPersF::Call_Excel_Function(const QString &field, QVariant &value)
{
    if (TVell_PrExF::Call_Excel_Function(field, value))
        return true;
    static const QStringList markers = {u"##SY_USRCAT"_s, u"##SY_COMPTYPEID"_s, u"##SY_COUNTRY"_s, u"##SY_EPAGID"_s};
    const QString upper = field.toUpper();
    // The marker must have at least one character before it: "A##SY_COUNTRY" matches at position
    // 1, while "##SY_COUNTRY" alone is at 0 and does not. Case doesn't matter, as the field is
    // uppercased first.
    if (std::none_of(markers.cbegin(), markers.cend(), [&upper](const QString &marker) {
            return upper.indexOf(marker) >= 1;
        }))
        return false;
    // The cell arrives with a numeric code and is replaced in place by its description.
    value = Get_VC_Descr(value.toInt());
    return true;
}

void TPEPersF::OLBClick()
{
    // The flag may still be set from a label print, and Get_Data would then use the typed IDs and
    // the label order.
    is_LabelsRep = false;
    if (!Get_Data())
        return;
    static const QStringList captions = {u"Μεταφορά Πελατών στο OutLook!"_s, u"Μεταφορά Αντιδίκων στο OutLook!"_s,
                                         u"Μεταφορά Λοιπών (εκτός Πελατών & Αντιδίκων) στο OutLook!"_s};
    // Pages 0 and 1 have captions of their own; any other index falls back to the last one.
    const QString caption = captions.value(PG->currentIndex(), captions.last());
    Vell_Routes().Communication.Vell_ShowPersonsToOutlookQ.Run(OLB->text(), caption, SyQ);
}

void TPEPersF::Init_Labels_Report()
{
    const QString reports = Appl_Info->FilesInfo->Report_path;
    const QString folder = reports + LabelsFolder;
    QDir().mkpath(folder);
    PersLabel.Sett_IniFileName = Appl_Info->FilesInfo->IniFName;
    PersLabel.Sett_Section = u"PERSONS_LABELS"_s;
    PersLabel.Sett_Caption = u"Ετικέτες Συναλλασομένων"_s;
    PersLabel.Saving_Path = folder;
    PersLabel.Sett_DefExt = u"lap"_s;
    PersLabel.Sett_Filter = u"Ετικέττες Συναλλασσομένων (*.lap)|*.lap|Όλα τα Αρχεία (*.*)|*.*"_s;
    PersLabel.Set_Paths();
    // A borrowed pointer: m_labelReport keeps ownership, so the report must outlive its use
    // through PersLabel.
    PersLabel.AReport = m_labelReport.get();
    PersLabel.ADataSet = SyQ;
    // The choice selects both the report and its default settings file, keeping the two matched.
    const bool withId = IDAlsoOn->isChecked();
    PersLabel.ReportFName = reports + (withId ? u"PersonLabelswithID.fr3"_s : u"PersonLabels.fr3"_s);
    PersLabel.Read_Settings_FromIni(folder
                                    + (withId ? u"PersonLabels_withID_Default.lap"_s : u"PersonLabels_Default.lap"_s));
    if (m_labelReport->LoadFromFile(PersLabel.ReportFName)) {
        // The attributes are read from the freshly loaded report before the settings are applied
        // to it; PrintEtikBClick keeps the same order.
        PersLabel.Get_LoadedReport_Attr();
        PersLabel.Apply_To_Report();
    }
    labelLab->setText(PersLabel.Get_Description(true));
}

void TPEPersF::LoadLabelSettBClick()
{
    PersLabel.Set_Paths();
    if (!Oxal_RunFileDialog(PersLabel.OD, this))
        return;
    PersLabel.Read_Settings_FromIni(PersLabel.OD.FileName);
    labelLab->setText(PersLabel.Get_Description(true));
}

// The adjusting window prints the persons of the last fetch.
void TPEPersF::LabelEditBClick()
{
    Oxal_ShowLabelsSettings(PersLabel);
    labelLab->setText(PersLabel.Get_Description(true));
}

void TPEPersF::PrintEtikBClick()
{
    is_NormalRep = false;
    is_wordrep = false;
    is_excelRep = false;
    // Set before Get_Data, which reads it to allow typed IDs and to choose the label order.
    is_LabelsRep = true;
    if (FR4_Array.isEmpty())
        return;
    cnt = 0;
    if (!Get_Data())
        return;
    TOxalReport &report = *m_labelReport;
    // Loaded anew for each print, so the settings are applied to the file's own layout and not on
    // top of an earlier print's changes.
    bool shown = report.LoadFromFile(PersLabel.ReportFName);
    if (shown) {
        PersLabel.Printer_Name = LabPrinterCB->currentText();
        report.SetPrinterName(PersLabel.Printer_Name);
        PersLabel.StartLabel = StartEd->value();
        PersLabel.Test_Display = false;
        PersLabel.Get_LoadedReport_Attr();
        PersLabel.Apply_To_Report();
        shown = Show_Labels(report);
    }
    // One message serves both a failed load and a failed preview. The error text is escaped
    // because the message itself contains markup.
    if (!shown)
        OxalInfoMessage(LabelsFailedText.arg(OxalHTMLEscape(report.ErrorText())));
}

bool TPEPersF::Show_Labels(TOxalReport &report)
{
    return report.ShowPreview(this);
}

// A stored label text wins. Otherwise, with FillLabelOn ticked, lines are built from name, street
// and town; an empty street or town is left out, so no gap appears. With zip 10000 and city Town
// the last line is "10000 Town".
QString TPEPersF::labelText() const
{
    const QString post = trimmedField(*SyQ, u"SY_POST"_s);
    if (!post.isEmpty() || !FillLabelOn->isChecked())
        return post;
    QStringList lines = {(trimmedField(*SyQ, u"SY_LNAME"_s) + u' ' + trimmedField(*SyQ, u"SY_FNAME"_s)).trimmed()};
    const QString street = trimmedField(*SyQ, u"SY_ADDR1"_s);
    const QString town = (trimmedField(*SyQ, u"SY_ZIP1"_s) + u' ' + trimmedField(*SyQ, u"SY_CITY1"_s)).trimmed();
    for (const QString &line : {street, town})
        if (!line.isEmpty())
            lines << line;
    return lines.join(u'\n');
}

// Positions before the starting label are left blank; the barcode carries
// the person's ID behind the tag the office's readers look for.
QVariant TPEPersF::labelValue(const QString &name) const
{
    // With StartLabel 4, every value is empty while ACnt is below 4, and data appears from 4 on.
    if (PersLabel.ACnt < PersLabel.StartLabel)
        return QString();
    const QString id = SyQ->fieldByName(u"SY_ID"_s).asString();
    if (name == u"MAIN_DATA"_s)
        return labelText();
    if (name == u"ID_DATA"_s)
        return u"( "_s + id + u" )"_s;
    if (name == u"BARCODE_DATA"_s)
        return u"<CaseID>"_s + id;
    QVariant common;
    Vell_GetCommonRepValue(name, common);
    return common;
}
