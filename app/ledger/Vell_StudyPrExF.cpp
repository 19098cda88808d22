/*
 * Holds the steps that studies share: preparing the window, opening a statement, handing the
 * result to Word or a workbook and keeping the settings. PrepareStudy comes first and calls the
 * derived ReadSettings; ShowKinds then fills the list of kinds. A derived class opens its query
 * inside Guarded and sets DateText before it calls RunWord or RunExcel.
 */
#include "Vell_StudyPrExF.h"

#include <Ek_RTF.h>
#include <Ek_ReportVariable.h>
#include <Ek_Scans.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateTime.h>
#include <Oxal_IniFiles.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SheetReport.h>
#include <Oxal_SqlCursor.h>

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include <exception>

using namespace Qt::StringLiterals;

TVell_StudyPrExF::TVell_StudyPrExF(QWidget *parent) : TVell_PrExF(parent)
{
    wrep->OnScanBefore = [this](TEkScanInfo &) { ScannedRows = 0; };
    // Counts the level 1 records of a scan, so nested records do not raise cnt and three main
    // records give 1, 2 and 3.
    wrep->OnScanRecord = [this](TEkScanInfo &info) {
        if (info.Level != 1)
            return;
        ++ScannedRows;
        wrep->OxalVarByName(u"cnt"_s).SetAsInteger(ScannedRows);
    };
}

void TVell_StudyPrExF::Create_WordVars()
{
    TVell_PrExF::Create_WordVars();
    wrep->OxalVarByName(u"Time_Period"_s).SetAsString(u" "_s);
}

QVariant TVell_StudyPrExF::FRepGetValue(const QString &name)
{
    if (name == u"REP_INFOLINE"_s)
        return TitleEd->text();
    if (name != u"EKTYP_INFO"_s)
        return {};
    // With no selected row this is -1, and the report name stays empty.
    const int row = LBPr->currentRow();
    const QString report = row >= 0 && row < FR4_Array.size() ? FR4_Array.at(row).FR4_RepName : QString();
    return u"[ {"_s + RepKind + u"} "_s + report + u' ' + DateText + u" ]"_s;
}

void TVell_StudyPrExF::OpenStudyQuery(TOxalKbmClientQuery &query, const QString &sql)
{
    const TOxalSqlCursor cursor;
    // The statement is passed on before it runs, so one that fails has been passed on too.
    if (Appl_Info && Appl_Info->SQLDInfo)
        Appl_Info->SQLDInfo->Add_SQL(sql);
    query.close();
    query.setSQL(sql);
    query.OxalOpen();
}

bool TVell_StudyPrExF::Guarded(const std::function<void()> &step)
{
    // An exception not derived from std::exception is not caught here and goes on to the caller.
    try {
        step();
        return true;
    } catch (const std::exception &error) {
        OxalInfoMessage(QString::fromUtf8(error.what()));
        return false;
    }
}

bool TVell_StudyPrExF::RunWord(const QList<TOxalDataSet *> &dataSets)
{
    wrep->OxalVarByName(u"Time_Period"_s).SetAsString(DateText);
    ScannedRows = 0;
    return Run_WordReport(dataSets);
}

bool TVell_StudyPrExF::RunExcel(const QList<TOxalDataSet *> &dataSets)
{
    // An old workbook that cannot be deleted ends the run before a new one is written.
    if (QFile::exists(ExOutFile) && !QFile::remove(ExOutFile)) {
        OxalInfoMessage(u"Δεν είναι δυνατή η διαγραφή του αρχείου %1"_s.arg(ExOutFile));
        return false;
    }
    Ex->setValue(u"Time_Period"_s, DateText);
    return Run_ExcelReport(dataSets);
}

TOxalDateFromTo *TVell_StudyPrExF::MakeDateRange(const QString &name)
{
    auto *range = new TOxalDateFromTo(OptionsPanel);
    range->setObjectName(name);
    // The range filters on EN_DATE, so a statement that uses its SQLScript must read a table with
    // that column.
    range->SQLField = u"EN_DATE"_s;
    range->SetPopupMenu(Oxal_MainPeriodMenu());
    return range;
}

void TVell_StudyPrExF::PrepareStudy(TOxalKbmClientQuery &query, const QString &section)
{
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({&query});
    Hasreport = true;
    HasWReport = true;
    HasXReport = true;
    HasLabels = false;
    // The section must be set before ReadSettings, because ReadStudySettings reads from it.
    PrExSection = section;
    Init_Form();
    RecSet_InitUse(false);
    SortPanel->setVisible(false);
    ShowZerosOn->setVisible(true);
    TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
    ReadSettings(ini);
}

void TVell_StudyPrExF::ShowKinds(const QStringList &kinds)
{
    IniRead_Defaultprinter();
    Create_WordVars();
    Create_ExcelVars();
    LB->clear();
    LB->addItems(kinds);
    LB->setCurrentRow(0);
    // setCurrentRow sends no click, so LBClick is called by hand to set up the chosen kind.
    LBClick();
    IniRead_DefPage();
}

void TVell_StudyPrExF::ReadStudySettings(TOxalIniFile &ini, TOxalDateFromTo &range, const QString &rangeKey)
{
    ini.ReadWinPosSize(PrExSection, u"Pos"_s, this);
    prevOn->setChecked(ini.ReadBool(PrExSection, u"prevOn"_s, true));
    ShowZerosOn->setChecked(ini.ReadBool(PrExSection, u"ShowZerosOn"_s, false));
    const TDateTime today = Oxal_FromQDate(QDate::currentDate());
    TOxalDateRangeValues values;
    // Without a saved range the study starts with today as both ends.
    ini.ReadDateFromTo(PrExSection, rangeKey, values, today, today, oxalptBetween);
    range.SetValues(values);
}

void TVell_StudyPrExF::WriteStudySettings(TOxalIniFile &ini, TOxalDateFromTo &range, const QString &rangeKey)
{
    ini.WriteWinPosSize(PrExSection, u"Pos"_s, this);
    ini.WriteBool(PrExSection, u"prevOn"_s, prevOn->isChecked());
    ini.WriteBool(PrExSection, u"ShowZerosOn"_s, ShowZerosOn->isChecked());
    ini.WriteDateFromTo(PrExSection, rangeKey, range.Values());
}

void TVell_StudyPrExF::FormClose(TOxalCloseAction &Action)
{
    {
        // The inner block ends the settings object, so it is gone before the printer and page
        // settings are written.
        TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
        WriteSettings(ini);
    }
    IniWrite_Defaultprinter();
    IniWrite_DefPage();
    TVell_PrExF::FormClose(Action);
}
