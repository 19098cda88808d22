#include "Vell_DbIniSettings.h"

#include "Vell_Lookups.h"

#include <Oxal_DateTime.h>
#include <Oxal_DbIni.h>
#include <Vell_ApplInfo.h>
#include <Vell_TelInfo.h>

using namespace Qt::StringLiterals;

namespace {

const QString SettingsDocPaths = u"APPL_WINDOWS_DOC_PATHLIST"_s;
const QString SettingsOffice = u"APPL_OFFICE_INFO"_s;
const QString SettingsDocInfo = u"APPL_WINDOWS_DOC_INFO"_s;
const QString SettingsNeeded = u"APPL_NEEDED_DATA"_s;
const QString SettingsDept = u"APPL_DEPT_RESTRICT"_s;
const QString SettingsAppl = u"APPL_SETTINGS"_s;
const QString SettingsLedger = u"LG_MAIN"_s;
const QString SettingsPleadings = u"DIKOGR_MAIN"_s;
const QString SettingsTelephony = u"TEL_SETTINGS_V4"_s;
const QString SettingsTelEnTypes = u"TEL_SETTINGS_V4_ENTYPES"_s;
const QString SettingsCollection = u"COLL_SETTINGS"_s;
const QString SettingsStamps = u"ENSHMA_MAIN"_s;
const QString SettingsPleadingsMask = u"TYPE_0"_s;

// The upper-case search column of a user-defined person field: the group in
// the thousands, the type in the hundreds, the number below.
QString settingsSearchColumn(int fieldID)
{
    static const char *const columns[] = {"UUSRSTR", "USRBOOL", "USRNUM", "USRCAT", "USRDATE"};
    const int group = fieldID / 1000;
    const int type = fieldID % 1000 / 100;
    const bool person = group == 1 || group == 2 || group == 8;
    if ((!person && group != 10) || type > 4)
        return {};
    return (person ? u"SY_"_s : u"YP_"_s) + QString::fromLatin1(columns[type]) + QString::number(fieldID % 100);
}

void settingsReadDocInfo(TZephFiles_Info &files, TVell_Plus &plus, TOxalDataSet &rows)
{
    files.NewTokPath = DbReadString(rows, SettingsDocInfo, u"NewTokPath"_s, {});
    files.NewDocPath = DbReadString(rows, SettingsDocInfo, u"NewDocPath"_s, {});
    files.New_DDEmail_Path = DbReadString(rows, SettingsDocInfo, u"NewDDEmailPath"_s, {});
    files.UseSubFold = DbReadBool(rows, SettingsDocInfo, u"UseSubFold"_s, false);
    files.UseNewDocOn = DbReadBool(rows, SettingsDocInfo, u"UseNewDocPath"_s, false);
    files.UseNewDocSubOn = DbReadBool(rows, SettingsDocInfo, u"UseNewDocPathSub"_s, false);
    files.OnlyCapsFName = DbReadBool(rows, SettingsDocInfo, u"OnlyCapsFName"_s, false);
    plus.Use_CustAA = DbReadBool(rows, SettingsDocInfo, u"Cust_Use_SerialID"_s, false);
    plus.Use_AntiAA = DbReadBool(rows, SettingsDocInfo, u"Anti_Use_SerialID"_s, false);
}

void settingsReadNeeded(TNeeded_Data &needed, TOxalDataSet &rows)
{
    needed.CaseUser = DbReadBool(rows, SettingsNeeded, u"CASE_USER"_s, false);
    needed.CaseDept = DbReadBool(rows, SettingsNeeded, u"CASE_DEPT"_s, false);
    needed.CaseCateg = DbReadBool(rows, SettingsNeeded, u"CASE_CATEG"_s, false);
    needed.CaseBegDate = DbReadBool(rows, SettingsNeeded, u"CASE_BEGDATE"_s, false);
    needed.CustTaxID = DbReadBool(rows, SettingsNeeded, u"CUST_TAXID"_s, false);
}

void settingsReadDept(TVell_DeptAccessSettings &dept, TOxalDataSet &rows)
{
    dept.CTL_ACCESS_DEPT = DbReadInteger(rows, SettingsDept, u"CTL_ACCESS_DEPT"_s, 0);
    dept.ACCESS_CASES_YPSTATUS_LIM = DbReadInteger(rows, SettingsDept, u"ACCESS_CASES_YPSTATUS_LIM"_s, 1980);
    dept.USER_WITHNODEPT_ACCESS = DbReadInteger(rows, SettingsDept, u"USER_WITHNODEPT_ACCESS"_s, 0);
    dept.CHECK_IN_CASE = DbReadInteger(rows, SettingsDept, u"CHECK_IN_CASE"_s, 0);
}

// The APPL_SETTINGS keys keep the current value when absent.
void settingsReadAppl(TVell_ApplInfo &info, TOxalDataSet &rows)
{
    bool &addCaseID = info.ZephFilesInfo->AddCaseID2FName;
    addCaseID = DbReadBool(rows, SettingsAppl, u"AddYpKod"_s, addCaseID);
    TVell_Plus &plus = info.PlusInfo;
    plus.DisplayEdikInAllEco = DbReadBool(rows, SettingsAppl, u"DisplayEdikInAllEco"_s, plus.DisplayEdikInAllEco);
    plus.DisplayTimeInEcoMoves =
        DbReadBool(rows, SettingsAppl, u"DISPLAY_TIME_IN_ECOMOVES"_s, plus.DisplayTimeInEcoMoves);
    bool &fromDb = info.MaxRR.ReadMaxRecs_FromDB;
    fromDb = DbReadBool(rows, SettingsAppl, u"ReadMaxRecs_FromDB"_s, fromDb);
}

void settingsReadLedger(TVell_LGInfo &ledger, TOxalDataSet &rows)
{
    ledger.Vat_Update_Account = DbReadInteger(rows, SettingsLedger, u"VAT_APODOSH_ACCOUNT"_s, 0);
    ledger.Vat_PC_ForCalc = DbReadFloat(rows, SettingsLedger, u"CALC_VAT_PC"_s, 23);
    ledger.Cust_Root_Account = DbReadInteger(rows, SettingsLedger, u"CUST_ROOT_ACCOUNT"_s, 0);
    ledger.EcoEnTypes_ForLG = DbReadString(rows, SettingsLedger, u"ECOENTYPES_FORLG"_s, {});
    ledger.Typical_ExodaPay_EnType = DbReadInteger(rows, SettingsLedger, u"TYPICAL_EXODAPAY_ENTYPE"_s, 0);
    ledger.Typical_AmoibesPay_EnType = DbReadInteger(rows, SettingsLedger, u"TYPICAL_AMOIBESPAY_ENTYPE"_s, 0);
}

void settingsReadPleadings(TDikografo_Info &pleadings, TOxalDataSet &rows)
{
    pleadings.lang_toy = DbReadString(rows, SettingsPleadings, u"TOY_STR"_s, u"του"_s);
    pleadings.lang_kai_ths = DbReadString(rows, SettingsPleadings, u"KAI_THS_STR"_s, u"και της"_s);
    pleadings.Dikogr_Templates_Path = DbReadString(rows, SettingsPleadings, u"DEFAULT_TEMPL_PATH"_s, {});
    pleadings.Dikogr_Produce_Path = DbReadString(rows, SettingsPleadings, u"SAVE_AUTODOC_PATH"_s, {});
    pleadings.Dikogr_FName_CreateWayStr =
        DbReadString(rows, SettingsPleadings, u"AUTODOC_NAME_MASK"_s, SettingsPleadingsMask);
    pleadings.V4StartDate =
        DbReadDate(rows, SettingsPleadings, u"AUTODOC_V4_STARTDATE"_s, Oxal_EncodeDate(2014, 1, 1));
}

void settingsReadTelEnTypes(TTelephony_Info &tel, TOxalDataSet &rows)
{
    QStringList lines;
    if (DbReadStrings(rows, SettingsTelEnTypes, lines))
        tel.ReadEnTypesFromStrings(lines);
}

void settingsReadTelephony(TTelephony_Info &tel, TOxalDataSet &rows)
{
    tel.Host = DbReadString(rows, SettingsTelephony, u"TEL_SERVER"_s, {});
    tel.Port = DbReadInteger(rows, SettingsTelephony, u"TEL_PORT"_s, 10900);
    tel.GenWaveFn = DbReadString(rows, SettingsTelephony, u"GenWaveFn"_s, {});
    tel.Auto_nonAnswer_ETID = DbReadInteger(rows, SettingsTelephony, u"AutoNonAnswerETID"_s, 0);
    settingsReadTelEnTypes(tel, rows);
}

void settingsReadCollection(TVell_ApplInfo &info, TOxalDataSet &rows)
{
    for (int code : Vell_CollCustCreditorCodes())
        info.CollCust.CustomerIDs[code] = DbReadInteger(rows, SettingsCollection, Vell_CollCreditorKey(code), 0);
    const bool noCallUsed = DbReadBool(rows, SettingsCollection, u"ANTINOCALLDATE_FIELD_USE"_s, false);
    const int noCallField = DbReadInteger(rows, SettingsCollection, u"ANTINOCALLDATE_FIELD"_s, 0);
    const bool noCall = noCallUsed && noCallField > 0;
    info.Coll_Info.AntiNoCallFldID = noCall ? noCallField : 0;
    info.Coll_Info.AntiNoCallFldname = noCall ? settingsSearchColumn(noCallField) : QString();
    if (info.Tel_Info)
        settingsReadTelEnTypes(*info.Tel_Info, rows);
}

void settingsReadStamps(TVell_EnshmaInfo &stamps, TOxalDataSet &rows)
{
    stamps.Enshma_Controlled_AccessPeriod = DbReadFloat(rows, SettingsStamps, u"ACCESS_PERIOD"_s, 0.6);
    stamps.Use_EnshAccessPeriod = DbReadBool(rows, SettingsStamps, u"USE_ACCESS_PERIOD"_s, false);
    stamps.EnshEnerg_User_Same = DbReadBool(rows, SettingsStamps, u"ENSH_EN_USER_SAME"_s, false);
    stamps.EnshEconom_Amount_Same = DbReadBool(rows, SettingsStamps, u"ENSH_ECO_AMOUNT_SAME"_s, false);
}

void settingsWriteDocInfo(const TVell_ApplInfo &info, TOxalDataSet &editing)
{
    const TZephFiles_Info &files = *info.ZephFilesInfo;
    DbWriteString(editing, SettingsDocInfo, u"NewTokPath"_s, files.NewTokPath);
    DbWriteString(editing, SettingsDocInfo, u"NewDocPath"_s, files.NewDocPath);
    DbWriteString(editing, SettingsDocInfo, u"NewDDEmailPath"_s, files.New_DDEmail_Path);
    DbWriteBool(editing, SettingsDocInfo, u"UseSubFold"_s, files.UseSubFold);
    DbWriteBool(editing, SettingsDocInfo, u"UseNewDocPath"_s, files.UseNewDocOn);
    DbWriteBool(editing, SettingsDocInfo, u"UseNewDocPathSub"_s, files.UseNewDocSubOn);
    DbWriteBool(editing, SettingsDocInfo, u"OnlyCapsFName"_s, files.OnlyCapsFName);
    DbWriteBool(editing, SettingsDocInfo, u"Cust_Use_SerialID"_s, info.PlusInfo.Use_CustAA);
    DbWriteBool(editing, SettingsDocInfo, u"Anti_Use_SerialID"_s, info.PlusInfo.Use_AntiAA);
}

void settingsWriteNeeded(const TNeeded_Data &needed, TOxalDataSet &editing)
{
    DbWriteBool(editing, SettingsNeeded, u"CASE_USER"_s, needed.CaseUser);
    DbWriteBool(editing, SettingsNeeded, u"CASE_DEPT"_s, needed.CaseDept);
    DbWriteBool(editing, SettingsNeeded, u"CASE_CATEG"_s, needed.CaseCateg);
    DbWriteBool(editing, SettingsNeeded, u"CASE_BEGDATE"_s, needed.CaseBegDate);
    DbWriteBool(editing, SettingsNeeded, u"CUST_TAXID"_s, needed.CustTaxID);
}

// Users without a department always reach everything once saved here, and
// the in-case check is always off.
void settingsWriteDept(const TVell_DeptAccessSettings &dept, TOxalDataSet &editing)
{
    DbWriteInteger(editing, SettingsDept, u"CTL_ACCESS_DEPT"_s, dept.CTL_ACCESS_DEPT);
    DbWriteInteger(editing, SettingsDept, u"USER_WITHNODEPT_ACCESS"_s, 1);
    DbWriteInteger(editing, SettingsDept, u"CHECK_IN_CASE"_s, 0);
}

void settingsWriteAppl(const TVell_ApplInfo &info, TOxalDataSet &editing)
{
    DbWriteBool(editing, SettingsAppl, u"AddYpKod"_s, info.ZephFilesInfo->AddCaseID2FName);
    DbWriteBool(editing, SettingsAppl, u"DisplayEdikInAllEco"_s, info.PlusInfo.DisplayEdikInAllEco);
    DbWriteBool(editing, SettingsAppl, u"DISPLAY_TIME_IN_ECOMOVES"_s, info.PlusInfo.DisplayTimeInEcoMoves);
    DbWriteBool(editing, SettingsAppl, u"ReadMaxRecs_FromDB"_s, info.MaxRR.ReadMaxRecs_FromDB);
}

} // namespace

void Restore_DbIni_ApplSections(TVell_ApplInfo &info, TOxalDataSet &DbIniT)
{
    DbReadStrings(DbIniT, SettingsDocPaths, info.PathsList);
    info.CompanyName = DbReadString(DbIniT, SettingsOffice, u"OfficeName"_s, {});
    info.CompanyKind = DbReadString(DbIniT, SettingsOffice, u"OfficeKind"_s, u"Νομικό Γραφείο"_s);
    settingsReadDocInfo(*info.ZephFilesInfo, info.PlusInfo, DbIniT);
    settingsReadNeeded(info.Required, DbIniT);
    settingsReadDept(info.Vell_DeptAccessSettings, DbIniT);
    settingsReadAppl(info, DbIniT);
}

QString Vell_CollCreditorKey(int code)
{
    return u"CREDITOR_%1_CUST_ID"_s.arg(code);
}

void Vell_Apply_DbIniSettings(TVell_ApplInfo &info, TOxalDataSet &DbIniT)
{
    Restore_DbIni_ApplSections(info, DbIniT);
    settingsReadLedger(*info.LG_Info, DbIniT);
    settingsReadPleadings(info.Dikogr_Info, DbIniT);
    if (info.Tel_Info)
        settingsReadTelephony(*info.Tel_Info, DbIniT);
    settingsReadCollection(info, DbIniT);
    settingsReadStamps(info.Enshma_Info, DbIniT);
}

void Vell_Apply_DbIniSettings(TOxalDataSet &DbIniT)
{
    if (Vell_ApplInfo && Vell_ApplInfo->ZephFilesInfo && Vell_ApplInfo->LG_Info)
        Vell_Apply_DbIniSettings(*Vell_ApplInfo, DbIniT);
}

void Store_DbIni_ApplSections(const TVell_ApplInfo &info, TOxalDataSet &editing)
{
    DbWriteStrings(editing, SettingsDocPaths, info.PathsList);
    DbWriteString(editing, SettingsOffice, u"OfficeName"_s, info.CompanyName);
    DbWriteString(editing, SettingsOffice, u"OfficeKind"_s, info.CompanyKind);
    settingsWriteDocInfo(info, editing);
    settingsWriteNeeded(info.Required, editing);
    settingsWriteDept(info.Vell_DeptAccessSettings, editing);
    settingsWriteAppl(info, editing);
}

void Store_DbIni_LG_MAIN(const TVell_ApplInfo &info, TOxalDataSet &editing)
{
    const TVell_LGInfo &ledger = *info.LG_Info;
    DbWriteFloat(editing, SettingsLedger, u"CALC_VAT_PC"_s, ledger.Vat_PC_ForCalc);
    DbWriteInteger(editing, SettingsLedger, u"CUST_ROOT_ACCOUNT"_s, ledger.Cust_Root_Account);
    DbWriteInteger(editing, SettingsLedger, u"VAT_APODOSH_ACCOUNT"_s, ledger.Vat_Update_Account);
    DbWriteString(editing, SettingsLedger, u"ECOENTYPES_FORLG"_s, ledger.EcoEnTypes_ForLG);
    DbWriteInteger(editing, SettingsLedger, u"TYPICAL_EXODAPAY_ENTYPE"_s, ledger.Typical_ExodaPay_EnType);
    DbWriteInteger(editing, SettingsLedger, u"TYPICAL_AMOIBESPAY_ENTYPE"_s, ledger.Typical_AmoibesPay_EnType);
}

// The file-name mask is always stored as the first way of naming.
void Store_DbIni_DIKOGR_MAIN(const TVell_ApplInfo &info, TOxalDataSet &editing)
{
    const TDikografo_Info &pleadings = info.Dikogr_Info;
    DbWriteString(editing, SettingsPleadings, u"TOY_STR"_s, pleadings.lang_toy);
    DbWriteString(editing, SettingsPleadings, u"KAI_THS_STR"_s, pleadings.lang_kai_ths);
    DbWriteString(editing, SettingsPleadings, u"DEFAULT_TEMPL_PATH"_s, pleadings.Dikogr_Templates_Path);
    DbWriteString(editing, SettingsPleadings, u"SAVE_AUTODOC_PATH"_s, pleadings.Dikogr_Produce_Path);
    DbWriteString(editing, SettingsPleadings, u"AUTODOC_NAME_MASK"_s, SettingsPleadingsMask);
    DbWriteDate(editing, SettingsPleadings, u"AUTODOC_V4_STARTDATE"_s, pleadings.V4StartDate);
}

void Store_DbIni_ENSHMA_MAIN(const TVell_ApplInfo &info, TOxalDataSet &editing)
{
    const TVell_EnshmaInfo &stamps = info.Enshma_Info;
    DbWriteFloat(editing, SettingsStamps, u"ACCESS_PERIOD"_s, stamps.Enshma_Controlled_AccessPeriod);
    DbWriteBool(editing, SettingsStamps, u"USE_ACCESS_PERIOD"_s, stamps.Use_EnshAccessPeriod);
    DbWriteBool(editing, SettingsStamps, u"ENSH_EN_USER_SAME"_s, stamps.EnshEnerg_User_Same);
    DbWriteBool(editing, SettingsStamps, u"ENSH_ECO_AMOUNT_SAME"_s, stamps.EnshEconom_Amount_Same);
}
