// The complex case search's criteria as text lines: in memory for the next
// opening in this run, in the default file for the next run, or in files the
// user names. Every line reaches SQL only through the case builder.
#include "Vell_GetYpothF.h"

#include <OxalCrGrid.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_MessageHook.h>
#include <Vell_ApplInfo.h>
#include <Vell_CriteriaFiles.h>
#include <Vell_PickerButtons.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

// Stands in place of a file name: Store_Criteria and Restore_Criteria compare their argument with
// it and then use the copy held in Vell_ApplInfo, touching no file.
const QString ypothOnTheFly = u"ON_THE_FLY"_s;
// Each stored line begins with the tag of its part, and Restore_Criteria splits by the same tags.
// Changing one leaves the lines of files already saved without a part to go to.
const QString ypothCaseTag = u"CCC-"_s;
const QString ypothCustTag = u"UUU-"_s;
const QString ypothAntiTag = u"AAA-"_s;
const QString ypothEnergTag = u"EEE-"_s;
const QString ypothCollTag = u"COL-"_s;
// These stand inside the action part, so a required type 17 is kept as EEE-WANTED+|17 and an
// excluded one as EEE-WANTED-|17.
const QString ypothWantedTag = u"WANTED+|"_s;
const QString ypothUnwantedTag = u"WANTED-|"_s;
const QString ypothCriteriaFilter = u"Κριτήρια Επιλογής Υποθέσεων (*.cse)|*.cse"_s;
constexpr THowUseRange ypothDefaultRangeMode = THowUseRange(1);

void ypothWriteRange(TOxalStrHolder &holder, const QString &name, const TOxalDateFromTo *range)
{
    holder.SHWriteDateFromTo(name, range->Values());
}

// A text without "||" is no range: the defaults stand.
void ypothReadRange(const TOxalStrHolder &holder, const QString &name, TOxalDateFromTo *range)
{
    // Starts from fresh values in the default mode and sets them in either case, so a range
    // missing from the text overwrites what the control showed before.
    TOxalDateRangeValues values;
    values.HowUseRange = ypothDefaultRangeMode;
    if (holder.SHReadString(name, QString()).contains(u"||"_s))
        holder.SHReadDateFromTo(name, values, ypothDefaultRangeMode, 0, 0);
    range->SetValues(values);
}

bool ypothReadFlag(const TOxalStrHolder &holder, const QString &name)
{
    // Only the text 1 means on; a missing name gives an empty text and so off.
    return holder.SHReadString(name, QString()).trimmed() == u"1"_s;
}

// There are two fallbacks. A missing name gives the caller's number, while a text that is no
// number gives 0: HowHandleExistCB is read as 1 when absent but as 0 when it holds abc, and
// ypothSelectByData then falls back to the first item.
int ypothReadNumber(const TOxalStrHolder &holder, const QString &name, int missing)
{
    const QString text = holder.SHReadString(name, QString::number(missing)).trimmed();
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

void ypothSelectByData(QComboBox *combo, int value)
{
    // Items are found by their code and not by their position, so reordering them does no harm to
    // saved criteria. An unknown code gives -1 and selects the first item.
    const int at = combo->findData(value);
    combo->setCurrentIndex(at < 0 ? 0 : at);
}

void ypothAppendTagged(QStringList &memo, const QString &tag, const QStringList &lines)
{
    for (const QString &line : lines)
        memo.append(tag + line);
}

} // namespace

void TVell_GetYpothF::storeGrid(TOxalCrGrid *grid, const QString &tag)
{
    grid->Store_Criteria();
    ypothAppendTagged(Memo, tag, grid->StoredData());
}

void TVell_GetYpothF::writeActionPage()
{
    // IniH also serves the collection page and the restore, so whatever it held is dropped first.
    IniH.Clear();
    IniH.Section.clear();
    IniH.SHWriteInteger(u"ExistCB_Way"_s, ExistCB->currentData().toInt());
    ypothWriteRange(IniH, u"ExistDateEd"_s, ExistDateEd);
    IniH.SHWriteBool(u"YFFindOn"_s, YFFindOn->isChecked());
    IniH.SHWriteInteger(u"NoExistCB_Way"_s, NoExistCB->currentData().toInt());
    ypothWriteRange(IniH, u"NoExistDateEd"_s, NoExistDateEd);
    IniH.SHWriteInteger(u"HowHandleExistCB"_s, HowHandleExistCB->currentData().toInt());
    IniH.SHWriteInteger(u"HowHandleNoExistCB"_s, HowHandleNoExistCB->currentData().toInt());
    IniH.SHWriteBool(u"YNoFFindOn"_s, YNoFFindOn->isChecked());
    for (const int type : ActionTypes(YFindL))
        IniH.Add(ypothWantedTag + QString::number(type));
    for (const int type : ActionTypes(YNoFindL))
        IniH.Add(ypothUnwantedTag + QString::number(type));
    ypothAppendTagged(Memo, ypothEnergTag, IniH.Strings());
}

void TVell_GetYpothF::writeCollectionPage()
{
    IniH.Clear();
    IniH.SHWriteBool(u"AnathesiOn"_s, AnathesiOn->isChecked());
    IniH.SHWriteInteger(u"AnathesiuserB"_s, AnathesiuserB->IntValue);
    IniH.SHWriteDate(u"AnathesitargetDateEd"_s, AnathesitargetDateEd->Date());
    // 2 stands for the assignment dates and 1 for the target date, which is also what
    // readCollectionPage takes when the name is missing.
    IniH.SHWriteInteger(u"AnathesiWay"_s, CrCollDatesOn->isChecked() ? 2 : 1);
    IniH.SHWriteBool(u"AnathesiDate1On"_s, AnathesiDate1On->isChecked());
    ypothWriteRange(IniH, u"AnathesiDate1Ed"_s, AnathesiDate1Ed);
    IniH.SHWriteBool(u"AnathesiDate2On"_s, AnathesiDate2On->isChecked());
    ypothWriteRange(IniH, u"AnathesiDate2Ed"_s, AnathesiDate2Ed);
    IniH.SHWriteBool(u"CaseRateOn"_s, CaseRateOn->isChecked());
    IniH.SHWriteInteger(u"CaseRateWayCB"_s, CaseRateWayCB->currentIndex());
    IniH.SHWriteInteger(u"RateUserB"_s, RateUserB->IntValue);
    IniH.SHWriteString(u"RateCodesEd"_s, RateCodesEd->text());
    IniH.SHWriteBool(u"Leco_ColType_On"_s, LECO_COLTYPE_ON->isChecked());
    IniH.SHWriteString(u"Leco_ColType"_s, LECO_COLTYPE_ED->text());
    IniH.SHWriteBool(u"ACTV_Comment_On"_s, ACTV_Comment_On->isChecked());
    IniH.SHWriteString(u"ACTV_Comment"_s, ACTV_Comment_ED->text());
    IniH.SHWriteBool(u"ACTV_Date_On"_s, ACTV_Date_On->isChecked());
    ypothWriteRange(IniH, u"ACTV_Date"_s, ACTV_Date_ED);
    ypothAppendTagged(Memo, ypothCollTag, IniH.Strings());
}

void TVell_GetYpothF::Store_Criteria(const QString &afn)
{
    // The parts are appended to Memo one after another, so it has to start empty or the former
    // criteria would be stored again beside the new ones.
    Memo.clear();
    storeGrid(CaseGr, ypothCaseTag);
    storeGrid(CustGr, ypothCustTag);
    storeGrid(AntiGr, ypothAntiTag);
    writeActionPage();
    writeCollectionPage();
    if (afn == ypothOnTheFly) {
        if (Vell_ApplInfo)
            Vell_ApplInfo->OnTheFly.GetYpothCriteria = Memo;
        return;
    }
    // An empty name means the default file. A failed write is shown to the user but not returned,
    // so the caller goes on as after a success.
    QString error;
    if (!Vell_WriteCriteriaFile(afn.isEmpty() ? DefSettings_FName : afn, Memo, error))
        OxalMessageDlg(error, mkStop, {Oxal_MsgOKCaption()}, 1);
}

// The order matters: the stored lines go in first, the criteria are rebuilt from them, and only
// then is the display prepared and repainted.
void TVell_GetYpothF::restoreGrid(TOxalCrGrid *grid, const QStringList &lines)
{
    grid->SetStoredData(lines);
    grid->Restore_Criteria();
    grid->Oxal_PrepDisp_CritArr();
    grid->Get_ActCriteria();
    grid->InvalidateGrid();
}

void TVell_GetYpothF::readActionPage()
{
    // AddActionType only inserts, so without this a second load would add to the types of the
    // first and run into MaxActionTypes.
    YFindL->clear();
    YNoFindL->clear();
    ypothSelectByData(ExistCB, ypothReadNumber(IniH, u"ExistCB_Way"_s, 0));
    ypothReadRange(IniH, u"ExistDateEd"_s, ExistDateEd);
    YFFindOn->setChecked(ypothReadFlag(IniH, u"YFFindOn"_s));
    ypothSelectByData(NoExistCB, ypothReadNumber(IniH, u"NoExistCB_Way"_s, 0));
    ypothReadRange(IniH, u"NoExistDateEd"_s, NoExistDateEd);
    ypothSelectByData(HowHandleExistCB, ypothReadNumber(IniH, u"HowHandleExistCB"_s, 1));
    ypothSelectByData(HowHandleNoExistCB, ypothReadNumber(IniH, u"HowHandleNoExistCB"_s, 1));
    YNoFFindOn->setChecked(ypothReadFlag(IniH, u"YNoFFindOn"_s));
    // Qt signals a change only when a value differs from the one before, so the panels are brought
    // in line here even when the load changed nothing.
    Refresh_EnPanels();
    // The holder also has the page's named values; a line counts only when one of the two tags
    // yields a positive type ID.
    for (const QString &line : IniH.Strings()) {
        if (const int wanted = Vell_WantedTypeID(line, ypothWantedTag); wanted > 0)
            AddActionType(YFindL, wanted);
        else if (const int unwanted = Vell_WantedTypeID(line, ypothUnwantedTag); unwanted > 0)
            AddActionType(YNoFindL, unwanted);
    }
}

void TVell_GetYpothF::readCollectionPage()
{
    AnathesiOn->setChecked(ypothReadFlag(ColH, u"AnathesiOn"_s));
    Vell_BtnShowUser(AnathesiuserB, ypothReadNumber(ColH, u"AnathesiuserB"_s, 0), true);
    AnathesitargetDateEd->SetDate(ColH.SHReadDate(u"AnathesitargetDateEd"_s, 0));
    if (ypothReadNumber(ColH, u"AnathesiWay"_s, 1) == 1)
        CrCollTargetDateOn->setChecked(true);
    else
        CrCollDatesOn->setChecked(true);
    AnathesiDate1On->setChecked(ypothReadFlag(ColH, u"AnathesiDate1On"_s));
    ypothReadRange(ColH, u"AnathesiDate1Ed"_s, AnathesiDate1Ed);
    AnathesiDate2On->setChecked(ypothReadFlag(ColH, u"AnathesiDate2On"_s));
    ypothReadRange(ColH, u"AnathesiDate2Ed"_s, AnathesiDate2Ed);
    CaseRateOn->setChecked(ypothReadFlag(ColH, u"CaseRateOn"_s));
    const int rateWay = ypothReadNumber(ColH, u"CaseRateWayCB"_s, 0);
    // The position itself is stored, as these items carry no code. One outside the combo, such as
    // 3 or -1 with its three items, becomes 0.
    CaseRateWayCB->setCurrentIndex(rateWay >= 0 && rateWay < CaseRateWayCB->count() ? rateWay : 0);
    Vell_BtnShowUser(RateUserB, ypothReadNumber(ColH, u"RateUserB"_s, 0), true);
    RateCodesEd->setText(ColH.SHReadString(u"RateCodesEd"_s, QString()));
    LECO_COLTYPE_ON->setChecked(ypothReadFlag(ColH, u"Leco_ColType_On"_s));
    LECO_COLTYPE_ED->setText(ColH.SHReadString(u"Leco_ColType"_s, QString()));
    ACTV_Comment_On->setChecked(ypothReadFlag(ColH, u"ACTV_Comment_On"_s));
    ACTV_Comment_ED->setText(ColH.SHReadString(u"ACTV_Comment"_s, QString()));
    ACTV_Date_On->setChecked(ypothReadFlag(ColH, u"ACTV_Date_On"_s));
    ypothReadRange(ColH, u"ACTV_Date"_s, ACTV_Date_ED);
}

void TVell_GetYpothF::Restore_Criteria(const QString &afn)
{
    if (afn == ypothOnTheFly)
        Memo = Vell_ApplInfo ? Vell_ApplInfo->OnTheFly.GetYpothCriteria : QStringList();
    else
        Memo = Vell_ReadCriteriaFile(afn.isEmpty() ? DefSettings_FName : afn);
    // A tag with no lines gives an empty list below, so its grid or page is restored from nothing
    // and not skipped.
    const QHash<QString, QStringList> parts =
        Vell_SplitTaggedLines(Memo, {ypothCaseTag, ypothCustTag, ypothAntiTag, ypothEnergTag, ypothCollTag});
    restoreGrid(CaseGr, parts.value(ypothCaseTag));
    restoreGrid(CustGr, parts.value(ypothCustTag));
    restoreGrid(AntiGr, parts.value(ypothAntiTag));
    IniH.SetStrings(parts.value(ypothEnergTag));
    ColH.SetStrings(parts.value(ypothCollTag));
    readActionPage();
    readCollectionPage();
    Display_Activated();
    // Comes last, so the window can be reached through Vell_OpenCaseSearch only once its first
    // criteria are in place. Later loads call it again without effect.
    RegisterAsOpen();
}

// Returns false and leaves fileName as it was when the user cancels or gives no name, so the
// callers act only on a true answer.
bool TVell_GetYpothF::askCriteriaFile(bool saving, QString &fileName)
{
    TOxalFileDialog dialog;
    dialog.Kind = saving ? dkSave : dkOpen;
    dialog.Title = saving ? u"Καταγραφή Κριτηρίων Επιλογής Υποθέσεων"_s : u"Ανάκτηση Κριτηρίων Επιλογής Υποθέσεων"_s;
    dialog.InitialDir = Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path : QString();
    dialog.Filter = ypothCriteriaFilter;
    dialog.DefaultExt = u"cse"_s;
    if (saving)
        dialog.Options |= ofOverwritePrompt;
    if (!Oxal_RunFileDialog(dialog, this) || dialog.FileName.isEmpty())
        return false;
    fileName = dialog.FileName;
    return true;
}

void TVell_GetYpothF::SaveLExecute()
{
    QString fileName;
    if (askCriteriaFile(true, fileName))
        Store_Criteria(fileName);
}

void TVell_GetYpothF::LoadLExecute()
{
    QString fileName;
    if (askCriteriaFile(false, fileName))
        Restore_Criteria(fileName);
}
