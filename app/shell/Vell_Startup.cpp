#include "Vell_Startup.h"

#include "Vell_Connect.h"
#include "Vell_InfoF.h"
#include "Vell_OfficeLocale.h"
#include "Vell_PlatformTheme.h"
#include "Vell_RuqMain.h"
#include "Vell_SetupEntries.h"

#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_Registry.h>

#include <CxLocals.h>
#include <Oxal_Alert.h>
#include <Oxal_DateTime.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_IniFiles.h>
#include <Oxal_LongRun.h>
#include <Oxal_QtTexts.h>
#include <Oxal_WindLib.h>

#include <QApplication>
#include <QCoreApplication>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString applicationTitle = u"Tavrion"_s;
const QString installSection = u"INSTALL_INFO"_s;
const QString editionCode = u"VERe4_DIROZI"_s;
constexpr qint32 DefaultServerPort = 10021;
constexpr qint32 ApplKind = 10101;
constexpr qint32 ApplLevel = 600;

// The application .ini is open for the settings block only, whatever happens in it.
class ApplIniScope
{
public:
    ApplIniScope() { Appl_Info->IniFile = std::make_unique<TOxalIniFile>(Appl_Info->FilesInfo->IniFName); }
    ~ApplIniScope() { Appl_Info->IniFile.reset(); }
    ApplIniScope(const ApplIniScope &) = delete;
    ApplIniScope &operator=(const ApplIniScope &) = delete;
    TOxalIniFile &ini() { return *Appl_Info->IniFile; }
};

void readLastRun(TOxalIniFile &ini, TVell_ApplInfo &info)
{
    info.LastOKRun_Build = ini.ReadDefString(installSection, u"LastOkRun_Build"_s, info.BuildStr);
    info.LastOKRun_DefBuildDate = ini.ReadDefDate(installSection, u"LastOkRun_DefBuildDate"_s, info.BuildDate);
    info.LastLaunch_When = ini.ReadDefDateTime(installSection, u"LastOkRun"_s, Oxal_Now());
}

void readInstallation(TOxalIniFile &ini, TVell_ApplInfo &info)
{
    info.InstallIDStr = ini.ReadDefString(installSection, u"IDSTR"_s, QString()).trimmed();
    info.InstallIDDescr = ini.ReadDefString(installSection, u"IDDescr"_s, QString());
    info.RecSets_WithDeptCateg = ini.ReadDefboolean(installSection, u"RecSetsWithDeptCateg"_s, false);
    // The day of the last good run decides whether the due actions open by
    // themselves on a login of the day; a first run ever has none. Asked
    // before the read, which writes a missing time back.
    const bool ranBefore = ini.ValueExists(installSection, u"LastOkRun"_s);
    readLastRun(ini, info);
    info.LastRunDate = ranBefore ? std::floor(info.LastLaunch_When) : 0;
}

void readConnectionDefaults(TOxalIniFile &ini, TVell_ApplInfo &info)
{
    info.ZephFilesInfo->Templ_UserSubFolder =
        Vell_WithTrailingSeparator(ini.ReadDefString(u"USER_SUBFOLDER"_s, u"SubFolder"_s, QString()));
    // Read only so that a missing key is written back: the connection
    // settings fall back to these instead of their own default port.
    ini.ReadDefString(u"DEFAULT_LOCALNETWORK_SETS"_s, u"AS_HOST"_s, QString());
    ini.ReadDefInteger(u"DEFAULT_LOCALNETWORK_SETS"_s, u"AS_PORT"_s, 0);
    info.CompressionOn = ini.ReadDefboolean(u"CONNECTION_TYPE"_s, u"Compressed"_s, true);
    info.CompressionType = info.CompressionOn ? u"ZIPPED"_s : u"STANDARD"_s;
}

void setUpSubsystems(TVell_ApplInfo &info, TVell_BaseMainF &main, TVell_DM &dm)
{
    info.Registry = std::make_unique<TVell_Registry>(info, dm);
    info.Registry->BusyIndicator = [&main](bool busy) {
        main.Inform_Communication_Ball(busy ? TVell_BaseMainF::ReadingColor : TVell_BaseMainF::IdleColor);
    };
    Vell_SetupSubsystems(*info.Registry);
    // Captions of record types and creditors come through the look-ups that
    // the subsystems install, after the main window made its actions.
    main.Set_Actions_Descr();
    for (const QString &name : info.Registry->ConnectActions(main))
        qWarning("the main window has no action %s", qPrintable(name));
}

// The main window shows the state of the server connection, and closes when
// a lost connection ends the program.
void followConnection(TRuqMainF &main, TVell_DM &dataModule)
{
    QObject::connect(&dataModule, &TOxal_ClientKbm_DM::ConnectionLost, &main, &TVell_BaseMainF::ConnectionLost);
    QObject::connect(&dataModule, &TOxal_ClientKbm_DM::ConnectionRestored, &main, &TVell_BaseMainF::ConnectionRestored);
    QObject::connect(&dataModule, &TOxal_ClientKbm_DM::TerminateRequested, &main, &QWidget::close, Qt::QueuedConnection);
}

void createMainObjects(TVell_ApplInfo &info)
{
    auto *main = new TRuqMainF;
    main->Guard_OneInstance();
    info.MainForm = main;
    auto *dataModule = new TVell_DM(info, *User_Info);
    info.Appl_DataModule = dataModule;
    setUpSubsystems(info, *main, *dataModule);
    main->Create_AlarmInfo();
    followConnection(*main, *dataModule);
    main->setWindowTitle(applicationTitle);
    QApplication::setApplicationName(applicationTitle);
    QApplication::setApplicationDisplayName(applicationTitle);
}

} // namespace

QString Vell_LocalFolderName(const QString &installIdStr)
{
    const QString id = installIdStr.trimmed();
    return id.isEmpty() ? u"Vell_UserSettings"_s : u"Vell_UserSettings_"_s + id;
}

QString Vell_WithTrailingSeparator(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('\\');
}

void Vell_InstallApplInfo(TVell_ApplInfo *info)
{
    // The file version that the information box and the login report.
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVRION_VERSION));
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    Oxal_InstallAlertBox();
    Init_GlWindArray();
    Vell_ApplInfo = info;
    Appl_Info = info;
    User_Info = new TOxal_UserInfo;
    Oxal_DefaultASPort = DefaultServerPort;
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    Oxal_UserPathEnvName = u"VELL_USERPATH"_s;
}

void Vell_Setup_ApplInfo()
{
    TVell_ApplInfo &info = *Vell_ApplInfo;
    info.Init_Info();
    info.CompanyName.clear();
    info.CompanyKind.clear();
    info.Calc_ApplPaths();
    info.AutoSelectOn = true;
    info.FilesInfo->NeedsPrivateFolders = true;
    info.LockApplIDStr = editionCode;
    info.FilesInfo->NeedsSQLFolder = true;
    info.SQLDialect = diFirebird;

    ApplIniScope scope;
    readInstallation(scope.ini(), info);
    info.SetHelpMainFName(applicationTitle);
    info.FilesInfo->ApplLocalFolder = Vell_LocalFolderName(info.InstallIDStr);
    info.PathsList.clear();
    info.ProgramsList.clear();
    info.HoldersInfo->Refresh_InfoBox_Holder = &Vell_RefreshInfoBox;
    info.Appl_Kind = ApplKind;
    info.Appl_Level = ApplLevel;
    info.timeFormat = u"HH:NN"_s;
    info.Create_IfNeeded_ApplPaths();
    info.Calc_LocalPaths();
    info.Create_IfNeeded_LocalPaths();
    readLastRun(scope.ini(), info);
    createMainObjects(info);
    readConnectionDefaults(scope.ini(), info);
}

bool Vell_StartUp(TVell_ApplInfo *info)
{
    Vell_InstallApplInfo(info);
    Vell_Setup_ApplInfo();
    return Vell_StartUpSteps();
}

bool Vell_StartUpSteps()
{
    Vell_UseReadableDisabledTexts();
    Vell_Show_StartupInfo(0);
    // The windows the login opens, the due actions among them, already speak
    // the display language.
    CxLocals_Init_Language(Appl_Info->Appl_DisplayLang);
    Oxal_InstallQtTexts(Appl_Info->Appl_DisplayLang);
    OxalLib2_Init_AlarmTexts(Appl_Info->Appl_DisplayLang);
    OxalLib2_Init_UDFTexts(Appl_Info->Appl_DisplayLang);
    TOxalLongRun::PaintPending();
    if (Vell_Connect_And_Login()) {
        TOxalLongRun::PaintPending();
        return true;
    }
    Appl_Info->MainForm->move(5000, 3000);
    Appl_Info->MainForm->hide();
    Appl_Info->Terminate_Immediately = true;
    CloseOpenWindow(TVell_InfoF::WindowKind, 0);
    return false;
}

void Vell_ShutDown()
{
    if (!Appl_Info)
        return;
    Vell_ApplInfo->Registry.reset();
    delete Appl_Info->MainForm;
    delete Appl_Info->Appl_DataModule;
    Appl_Info->Appl_DataModule = nullptr;
    delete Appl_Info;
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    delete User_Info;
    User_Info = nullptr;
}

int Vell_RunProgram()
{
    Vell_UseOfficeLocale();
    const bool started = Vell_StartUp(new TVell_ApplInfo);
    const int exitCode = started ? QApplication::exec() : 1;
    Vell_ShutDown();
    return exitCode;
}
