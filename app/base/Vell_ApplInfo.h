#pragma once

#include "Vell_FieldCaption.h"
#include "Vell_MainWindowHooks.h"

#include <Oxal_ApplLib.h>

#include <QMap>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class TOxalIniFile;

class TOxalDataSet;
class TTelephony_Info;
class TVell_Registry;
struct TVell_ReportRequest;
struct TVell_SheetReportRequest;

// Document-file settings of the product.
struct TZephFiles_Info {
    QString Templ_UserSubFolder;  // "USER_SUBFOLDER"/"SubFolder", ends in "\" when set
    QString ChronoSaveFName;      // the saved work timers, in the private folder
    // The office's document folders and naming, from the settings rows.
    QString NewTokPath;
    QString NewDocPath;
    QString New_DDEmail_Path;
    bool UseSubFold = false;
    bool UseNewDocOn = false;
    bool UseNewDocSubOn = false;
    bool OnlyCapsFName = false;
    bool AddCaseID2FName = false;
    // How new Word documents and workbooks are made, from the workstation's
    // settings file: the templates' folder, whether a template is asked for,
    // the office version (7 Office 95, 8 Office 97, 9 Office 2000-2003,
    // 10 Office 2007-2013, 101 OpenOffice) and the types of new files under
    // version 10 (0 the older ".doc"/".xls", 1 ".docx"/".xlsx").
    QString TemplatesPath_forNew;
    bool UseWordProt = false;
    bool UseExcelProt = false;
    int Offversion = 9;
    int DocType = 1;
    int XlsType = 1;
    // Files fetched from the server land in RemoteFiles_Path; the user is
    // warned, when he asks to be, once they pass the total size in MB or the
    // count (0: no limit).
    QString RemoteFiles_Path;
    qint32 MaxLocalFileSize = 0;
    qint32 MaxLocalFileNum = 0;
    bool WarnRemoteFiles = false;
};

// Row limits of lists and searches; the database may override them later.
struct TMaxRecsRet {
    bool ReadMaxRecs_FromDB = false;
    qint32 MaxgetEnCurrRec = 500;
    qint32 MaxCasesGen = 5000;
    qint32 MaxCasesEachCust = 1000;
    qint32 MaxCasesEachAnti = 1000;
    qint32 MaxCasesColl = 5000;
    qint32 MaxYpEnergGen = 10000;
    qint32 MaxYpEnergCurr = 10000;
    qint32 MaxGet_RFI_Rec = 1000;
    qint32 MaxGet_RFM_Rec = 1000;
    qint32 Max_RFV_Size = 1000;
    qint32 MaxCustGen = 5000;
    qint32 MaxAntiGen = 5000;
    qint32 MaxLSPGen = 5000;
    qint32 MaxSynallGen = 5000;
};

struct TNeeded_Data {
    bool CaseUser = false;
    bool CaseCateg = false;
    bool CaseBegDate = false;
    bool CaseDept = false;
    bool CustTaxID = false;
};

// The defaults of new records: persons (country, tax office, legal form,
// city), cases (handler, court, code mask, customer, department, basic
// category) and actions (the handler: -101 the case's, -102 the logged-in
// user; date and time filled in automatically). 0 is none.
struct TDefValues {
    qint32 country_id = 0;
    qint32 doy_id = 0;
    qint32 nomik_id = 0;
    qint32 dikuser_id = 0;
    qint32 dikast_id = 0;
    QString city;
    QString YpMaskKod;
    qint32 DefCust_id = 0;
    qint32 DefDept_id = 0;
    qint32 DefBasCateg_ID = 0;
    qint32 NewEnerg_DefUser = -101;
    bool NewEnerg_AutoDate = false;
    bool NewEnerg_AutoTime = false;
};

struct TVell_Plus {
    bool Use_CustAA = false;
    bool Use_AntiAA = false;
    bool DisplayEdikInAllEco = false;
    bool DisplayTimeInEcoMoves = false;
};

struct TUserLog_Info {
    bool User_DbLog_Enabled = false;
    bool Last_SynallLog = false;
    bool Last_CasesLOg = false;
    bool Last_CaseEnergLog = false;
    bool Last_LGDocsLog = false;
    qint32 Max_LastCases = 20;
    qint32 Max_LastCaseEnerg = 20;
    // The sizes of the last-opened lists of each person kind.
    qint32 Max_LastCust = 20;
    qint32 Max_lastAnti = 20;
    qint32 max_lastAdik = 20;
    qint32 Max_lastEdik = 20;
    qint32 Max_lastSymb = 20;
    qint32 Max_lastDEP = 20;
    qint32 max_lastepaf = 20;
    qint32 Max_LastLGDocs = 20;
};

// Values read on their first use in a run and kept until the program ends.
// The column choice of an action list, kept for the run: a `..._UDF_IDs`
// text is "NONE", "DEFAULT", "ALL" or a comma list of user-field IDs, a
// `..._CNS_IDs` text a comma list of fixed-field IDs (empty for none).
struct TVell_OnTheFly_AskedEnergFlds {
    QString Case_CNS_IDs;
    QString Case_UDF_IDs = QStringLiteral("DEFAULT");
    QString Cust_UDF_IDs = QStringLiteral("DEFAULT");
    QString Cust_CNS_IDS;
    QString Anti_UDF_IDs = QStringLiteral("DEFAULT");
    QString Anti_CNS_IDs;
    QString ThrAnti_UDF_IDs = QStringLiteral("DEFAULT");
    QString ThrAnti_CNS_IDs;
    QString Energ_CNS_IDs;
};

// The user fields of cases and debtors the collection workbench shows:
// "NONE", "DEFAULT", "ALL" or a comma list of IDs.
struct TVell_OnTheFly_AskedCollFlds {
    QString Case_UDF_IDs = QStringLiteral("DEFAULT");
    QString Anti_UDF_IDs = QStringLiteral("DEFAULT");
};

struct TVell_OnTheFly {
    bool SelectCases_Mode_Loaded = false;
    // Which search the find-cases entry opens: 1 the complex one.
    qint32 SelectCases_Mode = 1;
    // The complex case search's saved criteria, one line each.
    QStringList GetYpothCriteria;
    // The column choices of the action list of a set and of the current
    // actions, each read from the settings once per run.
    TVell_OnTheFly_AskedEnergFlds AllEnerg_AskedFlds;
    bool AllEnerg_AskedFlds_Loaded = false;
    TVell_OnTheFly_AskedEnergFlds CurrEnerg_AskedFlds;
    bool CurrEnerg_AskedFlds_Loaded = false;
    // The fields the collection workbench shows, read once per run.
    TVell_OnTheFly_AskedCollFlds CaseColl_AskedFlds;
    bool CaseColl_AskedFlds_Loaded = false;
};

struct TVell_LocalInfo {
    bool Local_ThreadAnti_On = true;
    bool Local_EnshmaEn_On = false;
};

struct TVell_EnshmaInfo {
    bool EnshEnerg_User_Same = false;
    bool EnshEconom_Amount_Same = false;
    bool Use_EnshAccessPeriod = false;
    double Enshma_Controlled_AccessPeriod = 0.6;
};

struct TVell_CollCust {
    QString Corvane_QAntiID_UsrFldName = QStringLiteral("SY_USRNUM6");
    QString Corvane_CIF_UsrFldName = QStringLiteral("SY_USRSTR7");
    // The customer ID of each built-in collection creditor, by creditor code.
    QMap<qint32, qint32> CustomerIDs;
};

// Switches of installations for particular customers. The server
// information that would set them at login is not there yet, so they keep
// their defaults.
struct TVell_SpecialCust {
    // The office writes a fallback address as "street, city post code".
    bool IsDasmire = false;
};

struct TCollection_Info {
    QString StartOfeiles_EnCategIDs;
    qint32 AntiNoCallFldID = 0;
    QString AntiNoCallFldname;
};

// The ledger's settings and its previous and current periods.
struct TVell_LGInfo {
    qint32 LG_Curr_Period = 0;
    qint32 LG_Prev_Period = 0;
    qint32 Vat_Update_Account = 0;
    double Vat_PC_ForCalc = 23;
    qint32 Cust_Root_Account = 0;
    QString EcoEnTypes_ForLG;
    qint32 Typical_ExodaPay_EnType = 0;
    qint32 Typical_AmoibesPay_EnType = 0;
};

// The pleadings' wording, folders and file naming.
struct TDikografo_Info {
    QString lang_toy;
    QString lang_kai_ths;
    QString Dikogr_Templates_Path;
    QString Dikogr_Produce_Path;
    QString Dikogr_FName_CreateWayStr;
    qint32 Dikogr_FName_CreateWay = 0;
    TDateTime V4StartDate = 0;
};

// Department access: the office's switches (settings section
// "APPL_DEPT_RESTRICT") and the logged-in user's rules from the rights.
struct TVell_DeptAccessSettings {
    qint32 CTL_ACCESS_DEPT = 0;        // 1: access control by department is on
    qint32 USER_WITHNODEPT_ACCESS = 0; // 1: users without a department see everything
    qint32 CasesByDept = 0;            // query level of right 150001
    qint32 CasesByCaseUser = 0;        // its update level
    qint32 CasesByStatus = 0;          // its insert level
    qint32 CHECK_IN_CASE = 0;
    qint32 Actions = 0;                // query level of right 150002
    qint32 ACCESS_CASES_YPSTATUS_LIM = 1980;
    qint32 Customers = 0;              // query levels of 150101, 150102 and 150109
    qint32 Opponents = 0;
    qint32 Contacts = 0;
    bool OpponentCardRight = false;    // function right 151002
};

// The automatic display of the due actions at start: whether it is on,
// whether on every login or only on the first of the day, and its day spans.
struct TAutoTimerInfo {
    bool AutoDispEnerg = false;
    bool AutoDispEkkr = false;
    bool AutoDispAlways = false;
    bool AutoPopup_Energ = false;
    bool AutoPopup_Energ_Filtered = false;
    qint32 EnDate1 = 0;
    qint32 EnDate2 = 0;
    qint32 LimDate1 = 0;
    qint32 LimDate2 = 0;
    QStringList AutoPopup_Energ_List;
};

// The product's hooks, filled by the subsystems that answer them.
struct TVell_HoldersInfo {
    std::function<bool(qint32 CaseID)> LocateCase_ByID_Holder;
    // The persons or users of a case of a kind, joined by the separator.
    std::function<QString(qint32 CaseID, int Kind, const QString &Delim)> GetCaseUsers_Holder;
    // The persons of the running print of actions, set while it holds the
    // cases' data and cleared when it gathers again or closes; the template
    // functions read it.
    TOxalDataSet *Vell_RepPersonsTable = nullptr;
    // The label of a user-defined field by its ID; the name of a collection
    // creditor by its code. Used for the record-type captions.
    std::function<QString(qint32 FieldID)> Get_UserDefName_Holder;
    std::function<QString(qint32 CreditorCode)> Get_CollCreditor_Descr_Holder;
    // A field's caption from the field dictionary by its reference, under a
    // set of user-field labels (0: none); what the grids' column set-up reads.
    std::function<TVell_FieldCaption(const QString &Reference, qint32 SetID)> Get_FieldCaption_Holder;
    // What a login loads for the user, in this order: the user's row and
    // rights; the help tables by mask; the tree-code condition of a
    // department; the main menu; the saved work timers from a file.
    TOxalprocedure ReLoad_CurrUser_Holder;
    std::function<void(int Mask)> Load_HelpTables_Holder;
    std::function<QString(qint32 DeptID)> Get_DeptRootSQL_Holder;
    TOxalprocedure Set_MainMenu_Holder;
    // Rebuilds the main window's category sub-menus from the label copies.
    TOxalprocedure Set_MainAL_UsrLekt_Descr_Holder;
    std::function<void(const QString &FileName)> LoadCurrentChronos_Holder;
    // The windows that the main window's status-bar panels open: favourites,
    // deadline calculator, instant message, telephony settings, the
    // internal mailbox on a folder (-1 all), and the list of due reminders.
    TOxalprocedure ShowLovedRecs_Holder;
    TOxalprocedure ShowCalcDateLimits_Holder;
    TOxalprocedure ShowSendInstMsg_Holder;
    TOxalprocedure ShowTelSettings_Holder;
    // The workstation's telephony keys, read by the loading of the user's
    // settings from the open local settings file.
    std::function<void(TOxalIniFile &Ini)> LoadTelLocalSettings_Holder;
    std::function<void(int Folder)> ShowIEmails_Holder;
    TOxalprocedure ShowAlarmList_Holder;
    // The report layer (a report file shown in the preview, a report
    // template opened in the designer) and the spreadsheet layer (a template
    // filled into a workbook); see Vell_ReportHooks.h. Unset until those
    // layers exist.
    std::function<void(const TVell_ReportRequest &)> ShowReport_Holder;
    std::function<void(const TVell_ReportRequest &)> DesignReport_Holder;
    std::function<void(const TVell_SheetReportRequest &)> MakeSheetReport_Holder;
};

// The product's application information: the framework's, with the
// product's settings and defaults.
class TVell_ApplInfo : public TOxal_ApplInfo
{
public:
    TVell_ApplInfo();
    ~TVell_ApplInfo() override;

    void Init_Info() override;
    void Calc_LocalPaths() override;

    std::unique_ptr<TZephFiles_Info> ZephFilesInfo;
    // The office's restrictions of the standard fields hold for everyone they
    // name; the fields they leave out stay as the mode puts them.
    bool Apply_Restriction_ForStdFields = true;
    bool Apply_Restriction_ForEnTypes = false;
    bool Apply_Restriction_ForUsrDefFields = false;
    QString Role_Restriction_ForStdFields;
    QString Role_Restriction_EnTypes;
    QString Role_Restriction_ForUsrDefFields;
    QString User_Restriction_ForStdFields;
    QString User_Restriction_EnTypes;
    QString User_Restriction_ForUsrDefFields;
    TOxalprocedure Store_Appl_IniSettings_Holder;
    TOxalprocedure ReStore_Appl_IniSettings_Holder;
    bool En_Memo_IS_Blob = false;
    qint32 En_Memo_MaxLen = 300;
    TDefValues DefUV;
    TMaxRecsRet MaxRR;
    TNeeded_Data Required;
    TVell_Plus PlusInfo;
    TUserLog_Info UserLogInfo;
    std::unique_ptr<TTelephony_Info> Tel_Info;
    TVell_LocalInfo LocalInfo;
    TVell_EnshmaInfo Enshma_Info;
    TVell_CollCust CollCust;
    TVell_SpecialCust SpecialCust;
    TCollection_Info Coll_Info;
    TVell_HoldersInfo Holders_Info;
    TVell_MainWindowHooks MainWindow_Hooks;
    TAutoTimerInfo AutoTimer_Info;
    bool Show_OtherInfos = false;
    // The installation saves record sets with a department and a category:
    // key "RecSetsWithDeptCateg" of the application .ini's "INSTALL_INFO".
    bool RecSets_WithDeptCateg = false;
    TOxalprocedure SelectCaseComplex_Holder;
    TVell_OnTheFly OnTheFly;
    QStringList ExtExtSubAgentsList;
    // What the subsystems' setup entries registered; made by the start-up
    // once the main window and the data module exist.
    std::unique_ptr<TVell_Registry> Registry;
    // The printers of this workstation: name and port of each.
    std::array<std::array<QString, 2>, 10> LocalPrinters;

    // The office-wide settings applied after every load of the settings rows.
    TDikografo_Info Dikogr_Info;
    std::unique_ptr<TVell_LGInfo> LG_Info;
    TVell_DeptAccessSettings Vell_DeptAccessSettings;
};

// The same object as Appl_Info, typed as the product's.
extern TVell_ApplInfo *Vell_ApplInfo;
