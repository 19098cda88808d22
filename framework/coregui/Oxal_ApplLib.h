#pragma once

#include "Oxal_Types.h"

#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>

class QObject;
class QWidget;
class TOxalDataSet;
class TOxalImageList;
class TOxalIniFile;
class TOxalMainMenu;
class TOxalMenuItem;

// The facts of the running installation and of the logged-in user.
//
// The product creates Appl_Info (its own subclass) and User_Info at start-up,
// then calls, in this order: Init_Info, Calc_ApplPaths, SetHelpMainFName,
// Create_IfNeeded_ApplPaths, Calc_LocalPaths and Create_IfNeeded_LocalPaths,
// setting between them the fields marked "set by the product". Everything here
// runs on the main thread.

using TVarArr_Type = std::array<QVariant, 21>;

// Paths and file names; folders always end in "/".
struct TFiles_Info {
    QString Appl_Path;          // folder of the executable
    QString Report_path;        // Appl_Path + "Reports/"
    QString CustomReport_Path;  // Report_path + "CustomReports/"
    QString Sql_Path;           // Appl_Path + "SQLScripts/"
    QString DDL_Path;           // Appl_Path + "DDL/"
    QString XLSTempl_Path;      // Appl_Path + "TemplatesXLS/"
    QString RtfTempl_Path;      // Appl_Path + "TemplatesRtf/"
    QString Local_Path;         // the per-user folder
    QString Private_Path;       // Local_Path + "Private/"
    QString Temp_Path;          // Local_Path + "Temp/"
    QString Help_Path;          // Appl_Path + "HelpDocs/"
    QString Help_LocalPath;     // Local_Path + "LocalHelpDocs/"
    QString ExeName;            // file name of the executable
    QString ClearExeName;       // ExeName without build markers
    QString Templ_UserSubFolder;  // set by the product
    QString ApplLocalFolder;      // per-user folder name, set by the product before Calc_LocalPaths
    QString HelpMainFName;
    QString TipsMainFName;
    QString FailsLogFName;      // where callers of Write_Log_ToFile log failures; set by the product
    QString IniFName;           // Appl_Path + ClearExeName with extension ".ini"
    QString Local_IniFName;     // Private_Path + "User_" + ClearExeName with extension ".ini"
    QString WallPaper_FName;
    QString Lang_FName;
    bool AutoTempDelete = false;
    bool AutoRefresh_Templates = false;
    bool NeedsPrivateFolders = false;   // set by the product
    bool NeedsSQLFolder = false;        // set by the product
    bool NeedsTemplRTFFolders = false;  // set by the product
    bool NeedsTemplXLSFolders = false;  // set by the product
    bool AutoRefresh_Templates_Rtf = false;
    bool AutoRefresh_Templates_Xls = false;
    bool Use_SubFloder_ForSearch = false;
};

using TOxalprocedure = std::function<void()>;
using TOxalProcedure_AnInt = std::function<void(qint32 AnInt)>;
using TOxalFunctin_GetLockInfoText = std::function<QString(qint32 tableid, qint32 UserID, qint32 PlaceID,
                                                           const QString &wrks_name, const QString &Appl_LockID,
                                                           const QString &IpAddr)>;
using TOxalProc_Holder_withForm = std::function<void(QWidget *AForm)>;

// The hooks through which the framework calls the product; every caller tests
// a hook before calling it.
struct THolders_Info {
    TOxalprocedure CustomizeAppl_ByUser_Holder;
    TOxalprocedure CustomizeAppl_ByAttr_Holder;
    TOxalprocedure Store_MainForm_Settings_Holder;
    TOxalprocedure Restore_MainForm_Settings_Holder;
    TOxalprocedure Set_MainAL_UsrLekt_Descr_Holder;
    TOxalprocedure Refresh_InfoBox_Holder;
    TOxalProcedure_AnInt Save_User_IniSettings_Holder;  // AnInt: groups, $FFFF all
    TOxalProcedure_AnInt Load_User_IniSettings_Holder;
    TOxalProcedure_AnInt Set_ApplLanguage_Holder;       // 1 Greek, 2 English
    TOxalProcedure_AnInt Appl_DisplayNetworkInfo_Holder;
    TOxalFunctin_GetLockInfoText Appl_GetLockInfoText_Holder;
    TOxalProc_Holder_withForm Transl_WriteForm_Holder;
};

// The last 20 SQL texts that the program built and ran, for the debug window:
// the table "SQLCodeMT" (SQLID, SQLWhen, SQLCode, SQLDispID) and a second
// cursor over the same rows for the window to show, so that an open grid
// follows every new text while keeping its own current row.
class TSQLDebugInfo
{
public:
    static constexpr int MaxRows = 20;

    TSQLDebugInfo();
    ~TSQLDebugInfo();
    TSQLDebugInfo(const TSQLDebugInfo &) = delete;
    TSQLDebugInfo &operator=(const TSQLDebugInfo &) = delete;

    // The oldest text goes when 20 are kept; the running number never restarts.
    void Add_SQL(const QString &s);
    TOxalDataSet &SQLCodeMT() const { return *FSQLCodeMT; }
    TOxalDataSet &DispSQLCodeMt() const { return *FDispSQLCodeMt; }
    qint32 LastUsed() const { return FLastUsed; }

    // The database table names known to the program, sorted, each once.
    const QStringList &TblNames() const { return m_tableNames; }
    void AddTblName(const QString &name);

private:
    qint32 FLastUsed = 0;
    std::unique_ptr<TOxalDataSet> FSQLCodeMT;
    // Declared after the table: a cursor goes before the rows it shows.
    std::unique_ptr<TOxalDataSet> FDispSQLCodeMt;
    QStringList m_tableNames;
};

struct TIMessIEmail_Info {
    qint32 UnReaden_IEmailsCnt = 0;
};

struct TApplSrvInfo_Rec {
    qint32 AS_SQLPort = 0;
    QString AS_BuildStr;
    QString AS_SQLFile;
    QString AS_SQLHost;
    QString AS_Name;
    QString AS_DispIdentity;
    // Where the server writes the backups it is asked for, on its own disks.
    QString AS_BackupFolder;
    TDateTime AS_BuildDate = 0;
    quint16 AS_Bits = 0;
};

// The executable's name without its build markers (".32Debug.", ".Debug64.",
// "64." ...): "Tavrion.Debug64.exe" and "Tavrion64.exe" give "Tavrion.exe". A
// marker may also end the name, as Linux programs have no extension.
QString Oxal_ClearExeName(const QString &exeName);

// One line of the program's log: "dd.mm.yy hh:mm|PC|dd.mm.yy|info|message".
QString Oxal_FormatLogLine(TDateTime when, const QString &pcName, TDateTime buildDate, const QString &infostr,
                           const QString &amess);

class TOxal_ApplInfo
{
public:
    TOxal_ApplInfo();
    virtual ~TOxal_ApplInfo();
    TOxal_ApplInfo(const TOxal_ApplInfo &) = delete;
    TOxal_ApplInfo &operator=(const TOxal_ApplInfo &) = delete;

    virtual void Init_Info();
    virtual void Calc_LocalPaths();
    virtual void Create_IfNeeded_LocalPaths();
    virtual void Calc_ApplPaths();
    virtual void Create_IfNeeded_ApplPaths();
    virtual void Read_MainWindPosSize();
    virtual void Write_MainWindPosSize();

    // Make sure the application (per-user) settings file is open. NowOpened
    // tells the caller to close it again; false only when it cannot be opened.
    bool OpenApplIniIfNeeds(bool &NowOpened);
    bool OpenLocalIniIfNeeds(bool &NowOpened);
    void CloseApplIni();
    void CloseLocalIni();

    void ClientKbm_Restore_Connection_IniSettings();
    void ClientKbm_Store_Connection_IniSettings();
    void Restore_Display_Language();

    // -100, -101, -102 ... for the whole run.
    qint32 Appl_NextNeg_ID();
    // Bits: 1 stop redrawing the MDI area, 2 busy cursor, 8 redraw again,
    // 32 normal cursor, 16 repaint the area and all its windows.
    void Set_MDIStatus(int mode);
    // Appends one log line to fn; never fails towards the caller.
    void Write_Log_ToFile(const QString &fn, const QString &infostr, const QString &amess) const;
    void SetHelpMainFName(const QString &AName);
    void SetTipsMainFName(const QString &AName);
    void RefreshCurrentSysFormats();
    void GetCurrentSysNumSep(QChar &DecSep, QChar &ThousandSep, bool ReGetThem);
    quint16 GetApplBits() const;
    void Init_MaxNumOfRecsByTable(int MaxNum);
    qint32 GetMaxNumOfRecs(int TableId) const;
    void TsekRecNumLimit(int tableid, int recsnum, const QString &mes) const;
    // A diagnostics workstation: the application settings file says so with
    // "INSTALL_INFO"/"DiagnosticsPC" = 1 (nothing is written when absent).
    bool IsBrenvalePC();

    qint32 FNext_Negative_ID = 0;
    QChar FSysDecimalSep;
    QChar FSysThousandSep;
    qint32 Port = 0;
    qint32 Appl_DisplayLang = 0;     // 1 Greek, 2 English
    qint32 Appl_Kind = 0;            // set by the product
    qint32 Appl_Level = 0;           // set by the product
    TDateTime DeltaTime = 0;         // server clock minus local clock
    TOxalSQLDialect SQLDialect = diFirebird;
    QString BuildStr;
    QString HostName;
    QString DateFormat;
    QString timeFormat;
    QString WhenFormat;
    QString WhenFormatWithSec;
    QString OnLineTimeFormat;
    QString PrDateFormat;
    QString PrTimeFormat;
    QString PrWhenFormat;
    QString NodeID;
    QString PCName;
    QString CompressionType;        // "ZIPPED" or "STANDARD"
    QString IPs;                    // joined by "|"
    QString IP;
    QString LockApplIDStr;          // set by the product
    QString CompanyName;
    QString CompanyKind;
    QString Needed_DbSchemaVers;
    QString Needed_DbDataVers;
    QString Curr_DbSchemaVers;
    QString Curr_DbDataVers;
    QString InstallIDStr;
    QString InstallIDDescr;
    QString LastOKRun_Build;
    QStringList ProgramsList;
    QStringList PathsList;
    qint32 Oxal_DummyInt1 = 0;
    TColor DateGridColor = 0;
    bool NeedsTimers = false;
    bool AutoSelectOn = false;
    bool OxalStyle_Enabled = false;
    bool AllWindCanbeResized = false;
    bool AskforIP = false;
    bool IsRemote = false;
    bool Terminate_Immediately = false;
    bool Connection_IsDone = false;
    bool CompressionOn = false;
    bool NotShowAgain = false;
    bool CanSetParams = false;
    bool UseBitBtnGradient = false;
    bool TranslateCanBeDone = false;
    TColor NormEdColor = 0;
    TColor SelEdColor = 0;
    TColor NormButColor = 0;
    TColor SelButColor = 0;
    TColor Wallpaper_Color = 0;
    TColor MenuSectionColor = 0;
    TColor MenuSectionFontColor = 0;
    TDateTime BuildDate = 0;
    TDateTime LastOKRun_DefBuildDate = 0;
    TDateTime LastLaunch_When = 0;
    TDateTime LastRunDate = 0;
    std::unique_ptr<TOxalIniFile> IniFile;
    std::unique_ptr<TOxalIniFile> Local_IniFile;
    QObject *Appl_DataModule = nullptr;
    TOxalMainMenu *MainMenu = nullptr;
    TOxalMenuItem *WindowsMenu = nullptr;
    QWidget *MainForm = nullptr;
    TOxalImageList *Appl_MainImageList = nullptr; // the shared small images, not owned
    TOxalImageList *Appl_BigImageList = nullptr;  // the shared large images, the globals form's
    QWidget *AboutForm = nullptr;
    QObject *Appl_GlobalsForm = nullptr;
    std::function<void(QObject *Sender)> WhenWindowMenuSelected;
    bool Exit_AsItIs_2ndInstance = false;
    TVarArr_Type Var_Arr;
    TVarArr_Type Inp_Arr;
    TVarArr_Type Strict_Inp_Arr;
    std::array<QString, 11> ExportPaths; // the last folder of each export mode, 1 to 10
    QList<qint32> MaxNumOfRecsByTable;
    QString DevStatus;
    std::unique_ptr<TSQLDebugInfo> SQLDInfo;
    TDateTime Appl_Date = 0;
    std::unique_ptr<TFiles_Info> FilesInfo;
    std::unique_ptr<TIMessIEmail_Info> IMessEmailInfo;
    std::unique_ptr<THolders_Info> HoldersInfo;
    TApplSrvInfo_Rec A_S_Info;
    QObject *Code_SyntaxManager = nullptr;
    QObject *SQL_SyntaxManager = nullptr;
    qint32 ModalResultInt = 0;       // -999 when a picker picked nothing
    QString HelpFile;                // the application's help file (Calc_LocalPaths)

protected:
    // The running program's file; a test may stand in another.
    virtual QString ExecutablePath() const;

private:
    bool openIniIfNeeds(std::unique_ptr<TOxalIniFile> &file, const QString &fileName, bool &NowOpened);
    QString connectionSection() const;

    bool m_busyCursorShown = false;
};

// The logged-in user, filled by the product at login.
struct TOxal_UserInfo {
    qint32 User_id = 0;
    QString User_Name;
    QString User_password;   // kept for a silent re-login after a lost connection
    bool User_Super = false;
    QString User_Type;
    QString User_Diakr;      // the login name
    qint32 User_Role = 0;
    QString User_permiss;
    qint32 User_OfficeID = 0;
    qint32 User_DeptID = 0;
    QString User_OmasRootSQL; // the condition that limits what the user's department sees
};

extern TOxal_ApplInfo *Appl_Info;
extern TOxal_UserInfo *User_Info;
extern QString Oxal_UserPathEnvName;
extern QString Oxal_UserPath;
extern QString Oxal_ClusterName;
extern qint32 Oxal_DefaultASPort;
// 1900-10-01, written into the last-update time columns of changed records.
constexpr TDateTime MagicDate = 275.0;
