#include "Vell_GenSettingsF.h"

#include "Vell_ApplIniSettings.h"

#include <Oxal_ButEdit.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_NumEdit.h>
#include <Oxal_StdCtrls.h>
#include <Vell_ApplInfo.h>

#include "Vell_DocFolders.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <cmath>

namespace {

constexpr int genValuesCustomers = 0;
constexpr int genValuesOpponents = 1;

} // namespace

void TVell_GenSettingsF::Apply_Info_2_Form()
{
    if (!Vell_ApplInfo)
        return;
    const TVell_ApplInfo &info = *Vell_ApplInfo;
    const TZephFiles_Info &files = *info.ZephFilesInfo;
    OnlyCapsFNameCh->setChecked(files.OnlyCapsFName);
    AddYpKodCh->setChecked(files.AddCaseID2FName);
    DisplayEdikInAllEcoCh->setChecked(info.PlusInfo.DisplayEdikInAllEco);
    SerialIDList->SetChecked(genValuesCustomers, info.PlusInfo.Use_CustAA);
    SerialIDList->SetChecked(genValuesOpponents, info.PlusInfo.Use_AntiAA);
    applyLimitsToForm(info);
    DocFoldersList->clear();
    DocFoldersList->addItems(info.PathsList);
    UseSubFoldCh->setChecked(files.UseSubFold);
    NewTokPathEd->SetText(files.NewTokPath);
    UseNewDocPathCh->setChecked(files.UseNewDocOn);
    NewDocPathEd->SetText(files.NewDocPath);
    UseNewDocPathSubCh->setChecked(files.UseNewDocSubOn);
    NewDDEmailPathEd->SetText(files.New_DDEmail_Path);
    CaseUserCh->setChecked(info.Required.CaseUser);
    CaseDeptCh->setChecked(info.Required.CaseDept);
    CaseCategCh->setChecked(info.Required.CaseCateg);
    CaseBegDateCh->setChecked(info.Required.CaseBegDate);
    CustTaxIDCh->setChecked(info.Required.CustTaxID);
    OfficeNameMemo->setPlainText(info.CompanyName);
    OfficeKindEd->setText(info.CompanyKind);
    DeptAccessCh->SetChecked(info.Vell_DeptAccessSettings.CTL_ACCESS_DEPT == 1);
}

void TVell_GenSettingsF::Update_ApplInfo_From_Form()
{
    if (!Vell_ApplInfo)
        return;
    TVell_ApplInfo &info = *Vell_ApplInfo;
    TZephFiles_Info &files = *info.ZephFilesInfo;
    files.OnlyCapsFName = OnlyCapsFNameCh->isChecked();
    files.AddCaseID2FName = AddYpKodCh->isChecked();
    info.PlusInfo.DisplayEdikInAllEco = DisplayEdikInAllEcoCh->isChecked();
    info.PlusInfo.Use_CustAA = SerialIDList->Checked(genValuesCustomers);
    info.PlusInfo.Use_AntiAA = SerialIDList->Checked(genValuesOpponents);
    updateLimitsFromForm(info);
    info.PathsList = DocFolders();
    files.UseSubFold = UseSubFoldCh->isChecked();
    files.NewTokPath = Vell_WithoutTrailingSeparator(NewTokPathEd->Text());
    files.UseNewDocOn = UseNewDocPathCh->isChecked();
    files.NewDocPath = Vell_WithoutTrailingSeparator(NewDocPathEd->Text());
    files.UseNewDocSubOn = UseNewDocPathSubCh->isChecked();
    files.New_DDEmail_Path = Vell_WithoutTrailingSeparator(NewDDEmailPathEd->Text());
    info.Required.CaseUser = CaseUserCh->isChecked();
    info.Required.CaseDept = CaseDeptCh->isChecked();
    info.Required.CaseCateg = CaseCategCh->isChecked();
    info.Required.CaseBegDate = CaseBegDateCh->isChecked();
    info.Required.CustTaxID = CustTaxIDCh->isChecked();
    info.CompanyName = OfficeNameMemo->toPlainText();
    info.CompanyKind = OfficeKindEd->text();
    info.Vell_DeptAccessSettings.CTL_ACCESS_DEPT = DeptAccessCh->Checked() ? 1 : 0;
}

void TVell_GenSettingsF::applyLimitsToForm(const TVell_ApplInfo &info)
{
    for (int i = 0; i < MaxRecsEds.size(); ++i)
        MaxRecsEds.at(i)->SetValue(info.MaxRR.*Vell_IniRowLimits.at(i).field);
    ReadMaxRecsFromDbCh->SetChecked(info.MaxRR.ReadMaxRecs_FromDB);
    updateLimitsEnabled();
}

void TVell_GenSettingsF::updateLimitsFromForm(TVell_ApplInfo &info) const
{
    for (int i = 0; i < MaxRecsEds.size(); ++i)
        info.MaxRR.*Vell_IniRowLimits.at(i).field = qint32(std::lround(MaxRecsEds.at(i)->Value()));
    info.MaxRR.ReadMaxRecs_FromDB = ReadMaxRecsFromDbCh->Checked();
}

// Role-based limits come from the rights; the .ini's ten then do not apply.
void TVell_GenSettingsF::updateLimitsEnabled()
{
    MaxRecsGroup->setEnabled(!ReadMaxRecsFromDbCh->Checked());
}
