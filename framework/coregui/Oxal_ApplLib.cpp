/*
 * Sets up the application-wide state behind Appl_Info: paths, settings files, main window state,
 * log lines, an in-memory SQL log and row limits. Init_Info comes first, because it creates the
 * FilesInfo object that the path methods fill. Calc_ApplPaths then derives the program's folders
 * and the cleaned executable name, which Calc_LocalPaths needs for the user's settings file, and
 * the Create_IfNeeded methods put the folders on disk. Methods that read or write settings borrow
 * the shared IniFile or Local_IniFile through IniUse, so a file already open stays open for
 * whoever opened it.
 */
#include "Oxal_ApplLib.h"
#include "Oxal_FrameworkTexts.h"

#include "Oxal_CoreLib1.h"
#include "Oxal_DataSet.h"
#include "Oxal_DateTime.h"
#include "Oxal_Field.h"
#include "Oxal_FileLib.h"
#include "Oxal_HostLib.h"
#include "Oxal_IniFiles.h"
#include "Oxal_MessageHook.h"
#include "Oxal_Screens.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QWidget>

TOxal_ApplInfo *Appl_Info = nullptr;
TOxal_UserInfo *User_Info = nullptr;
// Must hold the environment variable's name before Init_Info runs, as that is where Oxal_UserPath
// is read from it. Left empty, the user's folder goes under Documents.
QString Oxal_UserPathEnvName;
QString Oxal_UserPath;
QString Oxal_ClusterName;
qint32 Oxal_DefaultASPort = 0;

namespace {

const QString mainFormSection = QStringLiteral("MAIN_FORM");
const QString defaultNetworkSection = QStringLiteral("DEFAULT_LOCALNETWORK_SETS");

const QString createdFoldersBefore = QStringLiteral("Δημιουργήθηκαν οι απαραίτητοι υποφάκελοι<br>στον κατάλογο ");
const QString createdFoldersAfter = QStringLiteral(" για την καταγραφή των ρυθμίσεων σας!");
const QString languageQuestion = QStringLiteral("Στην Εγκατάσταση σας δεν έχει επιλεγεί γλώσσα. Επιλέγξτε την επιθυμητή...<br>In your setup there isn't define the Language for Interface. Select the default one...");
const QString languageGreek = QStringLiteral("Ελληνικά/Hellenic");
const QString languageEnglish = QStringLiteral("Αγγλικά/English");

// Replaces whatever follows the last dot, or appends when there is none: "Client.exe" and "Client"
// both give "Client.ini".
QString withIniExtension(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? fileName : fileName.left(dot)) + QStringLiteral(".ini");
}

QString withoutExtension(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

// Creates the folder with its parents when missing; true when it had to try.
bool createWhenMissing(const QString &folder)
{
    if (QDir(folder).exists())
        return false;
    QDir().mkpath(folder);
    return true;
}

// Opens a settings file for one task and closes it afterwards when
// this task opened it.
class IniUse
{
public:
    using Opener = bool (TOxal_ApplInfo::*)(bool &);
    using Closer = void (TOxal_ApplInfo::*)();

    IniUse(TOxal_ApplInfo &info, Opener open, Closer close) : m_info(info), m_close(close)
    {
        m_ok = (info.*open)(m_opened);
    }
    // A copy would close the file a second time, possibly while another task uses it. localIni and
    // applIni can still return by value because C++17 builds the result directly in the caller's
    // variable.
    IniUse(const IniUse &) = delete;
    IniUse &operator=(const IniUse &) = delete;
    ~IniUse()
    {
        if (m_ok && m_opened)
            (m_info.*m_close)();
    }
    explicit operator bool() const { return m_ok; }

private:
    TOxal_ApplInfo &m_info;
    Closer m_close;
    bool m_ok = false;
    bool m_opened = false;
};

// Keep the result in a named variable for the whole task. An unnamed temporary would be destroyed
// at the end of its statement and close the file before the reads that follow.
IniUse localIni(TOxal_ApplInfo &info)
{
    return IniUse(info, &TOxal_ApplInfo::OpenLocalIniIfNeeds, &TOxal_ApplInfo::CloseLocalIni);
}

IniUse applIni(TOxal_ApplInfo &info)
{
    return IniUse(info, &TOxal_ApplInfo::OpenApplIniIfNeeds, &TOxal_ApplInfo::CloseApplIni);
}

} // namespace

// Strips the build-width marks so that differently built executables share one settings file name.
// "Client.64Debug.exe" becomes "Client.exe", and "client64" becomes "client".
QString Oxal_ClearExeName(const QString &exeName)
{
    // The order matters: the bare "64." and "32." come last. Tried earlier, "64." would turn
    // "App.Debug64.exe" into "App.Debug.exe" and ".Debug64." would no longer match.
    static const char *const markers[] = {".32Debug.", ".Debug32.", ".32.", ".64Debug.", ".Debug64.", ".64.", "64.", "32."};
    // The added dot lets a mark at the very end of a name without extension match too: "client64."
    // contains "64.". Each replacement leaves a dot behind, so the final chop removes exactly one
    // character.
    QString name = exeName + QLatin1Char('.');
    for (const char *marker : markers) {
        const qsizetype at = name.indexOf(QLatin1String(marker), 0, Qt::CaseInsensitive);
        if (at >= 0)
            name.replace(at, qsizetype(qstrlen(marker)), QStringLiteral("."));
    }
    name.chop(1);
    return name;
}

QString Oxal_FormatLogLine(TDateTime when, const QString &pcName, TDateTime buildDate, const QString &infostr,
                           const QString &amess)
{
    const QChar bar = QLatin1Char('|');
    return Oxal_FormatDateTime(QStringLiteral("dd.mm.yy hh:mm"), when) + bar + pcName + bar
        + Oxal_FormatDateTime(QStringLiteral("dd.mm.yy"), buildDate) + bar + infostr + bar + amess;
}

// The table holding the rows is opened before the display data set is attached to it, so the
// second one is a view on the first and Add_SQL writes to FSQLCodeMT alone.
TSQLDebugInfo::TSQLDebugInfo()
    : FSQLCodeMT(std::make_unique<TOxalDataSet>())
    , FDispSQLCodeMt(std::make_unique<TOxalDataSet>())
{
    FSQLCodeMT->setObjectName(QStringLiteral("SQLCodeMT"));
    FSQLCodeMT->addFields({{QStringLiteral("SQLID"), TOxalFieldType::Integer},
                           {QStringLiteral("SQLWhen"), TOxalFieldType::DateTime},
                           {QStringLiteral("SQLCode"), TOxalFieldType::Memo},
                           {QStringLiteral("SQLDispID"), TOxalFieldType::String, 30, 0, true}});
    FSQLCodeMT->setLogChanges(false);
    FSQLCodeMT->open();
    FDispSQLCodeMt->setObjectName(QStringLiteral("DispSQLCodeMt"));
    FDispSQLCodeMt->attachTo(*FSQLCodeMT);
    FDispSQLCodeMt->open();
}

TSQLDebugInfo::~TSQLDebugInfo() = default;

// Keeps a rolling log: once MaxRows is reached, the first row goes before the new one is appended.
// IDs come from FLastUsed, which keeps rising, so a deleted row's ID is not given out again.
void TSQLDebugInfo::Add_SQL(const QString &s)
{
    TOxalDataSet &table = *FSQLCodeMT;
    // An edit or insert left unfinished is dropped here, so that the delete and append below start
    // from browse state.
    if (table.state() != TOxalDataSetState::Browse)
        table.cancel();
    if (table.recordCount() >= MaxRows) {
        table.first();
        table.deleteRecord();
    }
    // Taken once so that SQLWhen and the time inside SQLDispID agree. The display text looks like
    // "14:05:09 | 12" for row 12, well within the field's 30 characters.
    const TDateTime now = Oxal_Now();
    ++FLastUsed;
    table.append();
    table.fieldByName(QStringLiteral("SQLID")).setInteger(FLastUsed);
    table.fieldByName(QStringLiteral("SQLWhen")).setDateTime(Oxal_ToQDateTime(now));
    table.fieldByName(QStringLiteral("SQLCode")).setString(s);
    table.fieldByName(QStringLiteral("SQLDispID"))
        .setString(Oxal_FormatDateTime(QStringLiteral("hh:nn:ss"), now) + QStringLiteral(" | ") + QString::number(FLastUsed));
    table.post();
}

// Keeps m_tableNames sorted and free of duplicates; lower_bound relies on that order, so names
// must not be added in another way. The comparison is case-sensitive, so "Users" and "USERS" are
// two entries.
void TSQLDebugInfo::AddTblName(const QString &name)
{
    const auto position = std::lower_bound(m_tableNames.begin(), m_tableNames.end(), name);
    if (position == m_tableNames.end() || *position != name)
        m_tableNames.insert(position, name);
}

TOxal_ApplInfo::TOxal_ApplInfo() = default;
TOxal_ApplInfo::~TOxal_ApplInfo() = default;

// Qt knows the path once the application object exists. Before that, the link the Linux kernel
// keeps for the running process gives the same answer, so paths can be computed early.
QString TOxal_ApplInfo::ExecutablePath() const
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

// Puts the state back to its starting values and replaces FilesInfo with a new object. File names
// and flags set on the old FilesInfo are lost, so the product's own values have to be assigned
// after this call and before the Calc methods.
void TOxal_ApplInfo::Init_Info()
{
    IniFile.reset();
    Local_IniFile.reset();
    RefreshCurrentSysFormats();
    FilesInfo = std::make_unique<TFiles_Info>();
    HoldersInfo = std::make_unique<THolders_Info>();
    IMessEmailInfo = std::make_unique<TIMessIEmail_Info>();
    Appl_DisplayLang = 1;
    FNext_Negative_ID = -100;
    Terminate_Immediately = false;

    Oxal_UserPath = Oxal_UserPathEnvName.isEmpty() ? QString() : qEnvironmentVariable(Oxal_UserPathEnvName.toLocal8Bit().constData());
    // A variable naming a folder that does not exist counts as unset, which makes Calc_LocalPaths
    // fall back to the documents folder.
    if (!Oxal_UserPath.isEmpty() && !DirectoryExists(Oxal_UserPath))
        Oxal_UserPath.clear();

    BuildStr = Oxal_GetFileVersionStr(ExecutablePath());

    DateFormat = QStringLiteral("dd.mm.yyyy");
    timeFormat = QStringLiteral("hh:mm");
    WhenFormat = QStringLiteral("dd.mm.yyyy hh:nn");
    WhenFormatWithSec = QStringLiteral("dd.mm.yyyy hh:nn:ss");
    OnLineTimeFormat = QStringLiteral("hh:nn:ss");
    PrDateFormat = QStringLiteral("dd.mm.yyyy");
    PrTimeFormat = QStringLiteral("hh:mm");
    PrWhenFormat = QStringLiteral("dd.mm.yyyy hh:nn");
    Port = 0;
    HostName.clear();
    NodeID.clear();
    NormEdColor = 0xE8FFFF;
    SelEdColor = 0xB0FFFF;
    NormButColor = 0xF8F8F8;
    SelButColor = 0xC6CCD0;
    UseBitBtnGradient = true;
    WindowsMenu = nullptr;
    WhenWindowMenuSelected = nullptr;
    AboutForm = nullptr;
    Exit_AsItIs_2ndInstance = false;
    FilesInfo->AutoRefresh_Templates_Xls = true;
    FilesInfo->AutoRefresh_Templates_Rtf = true;

    IPs = Oxal_GetLocalIPs(QStringLiteral("|"));
    // The first address of the list serves as the machine's IP. With a single address there is no
    // bar and the whole text is taken.
    const qsizetype bar = IPs.indexOf(QLatin1Char('|'));
    IP = bar < 0 ? IPs : IPs.left(bar);

    AllWindCanbeResized = false;
    PCName = Oxal_GetComputerName().toUpper();
    OxalStyle_Enabled = true;

    SQLDInfo = std::make_unique<TSQLDebugInfo>();
    Appl_Date = Oxal_Today();
    MenuSectionColor = 0xD6BEB1;
    MenuSectionFontColor = 0;
    Code_SyntaxManager = nullptr;
    SQL_SyntaxManager = nullptr;
    Oxal_CalcScreensSize();
}

// Needs FilesInfo from Init_Info. The ini and language file names use the cleaned executable name,
// so "Client.64.exe" leads to "Client.ini" and "Client_Langs.mdb".
void TOxal_ApplInfo::Calc_ApplPaths()
{
    TFiles_Info &files = *FilesInfo;
    const QFileInfo executable(ExecutablePath());
    files.Appl_Path = Oxal_IncludeTrailingBackslash(executable.absolutePath());
    files.RtfTempl_Path = files.Appl_Path + QStringLiteral("TemplatesRtf/");
    files.XLSTempl_Path = files.Appl_Path + QStringLiteral("TemplatesXLS/");
    files.Report_path = files.Appl_Path + QStringLiteral("Reports/");
    files.CustomReport_Path = files.Report_path + QStringLiteral("CustomReports/");
    files.ExeName = executable.fileName();
    files.ClearExeName = Oxal_ClearExeName(files.ExeName);
    files.IniFName = files.Appl_Path + withIniExtension(files.ClearExeName);
    // Drops an object still bound to the earlier path; the next OpenApplIniIfNeeds then creates
    // one for the new IniFName.
    IniFile.reset();
    // A language file name assigned beforehand is kept.
    if (files.Lang_FName.isEmpty())
        files.Lang_FName = files.Appl_Path + withoutExtension(files.ClearExeName) + QStringLiteral("_Langs.mdb");
    files.Help_Path = files.Appl_Path + QStringLiteral("HelpDocs/");
    files.Sql_Path = files.Appl_Path + QStringLiteral("SQLScripts/");
    files.DDL_Path = files.Appl_Path + QStringLiteral("DDL/");
}

// Run it after Calc_ApplPaths, which supplies ClearExeName, and once ApplLocalFolder and
// HelpMainFName have their values. Changing either later has no effect on these paths until the
// method runs again.
void TOxal_ApplInfo::Calc_LocalPaths()
{
    TFiles_Info &files = *FilesInfo;
    if (!Oxal_UserPath.isEmpty()) {
        Oxal_UserPath = Oxal_IncludeTrailingBackslash(Oxal_UserPath);
        files.Local_Path = Oxal_UserPath + files.ApplLocalFolder + QLatin1Char('/');
    } else {
        files.Local_Path = Oxal_GetDocumentsFolder() + QLatin1Char('/') + files.ApplLocalFolder + QLatin1Char('/');
    }
    files.Private_Path = files.Local_Path + QStringLiteral("Private/");
    files.Temp_Path = files.Local_Path + QStringLiteral("Temp/");
    files.Local_IniFName = files.Private_Path + QStringLiteral("User_") + withIniExtension(files.ClearExeName);
    files.Help_LocalPath = files.Local_Path + QStringLiteral("LocalHelpDocs/");
    Local_IniFile.reset();
    HelpFile = files.Help_LocalPath + files.HelpMainFName + QStringLiteral(".chm");
}

void TOxal_ApplInfo::Create_IfNeeded_LocalPaths()
{
    const TFiles_Info &files = *FilesInfo;
    if (!files.NeedsPrivateFolders)
        return;
    bool created = false;
    for (const QString &folder : {files.Temp_Path, files.Private_Path, files.Help_LocalPath})
        created = createWhenMissing(folder) || created;
    if (created)
        OxalInfoMessage(createdFoldersBefore + files.Local_Path + createdFoldersAfter);
}

void TOxal_ApplInfo::Create_IfNeeded_ApplPaths()
{
    const TFiles_Info &files = *FilesInfo;
    for (const QString &folder : {files.Help_Path, files.Report_path, files.CustomReport_Path})
        createWhenMissing(folder);
    if (files.NeedsSQLFolder)
        createWhenMissing(files.Sql_Path);
    const auto createTemplateFolders = [](const QString &root) {
        // The root comes first, followed by the two subfolders that separate the application's
        // templates from the user's.
        for (const QString &folder : {root, root + QStringLiteral("ApplDefined/"), root + QStringLiteral("UserDefined/")})
            createWhenMissing(folder);
    };
    if (files.NeedsTemplRTFFolders)
        createTemplateFolders(files.RtfTempl_Path);
    if (files.NeedsTemplXLSFolders)
        createTemplateFolders(files.XLSTempl_Path);
}

// Returns true with NowOpened false when the object already exists; fileName is then ignored. An
// empty name gives false, which is also the result before Init_Info has created FilesInfo. A
// caller should close the file only when NowOpened came back true.
bool TOxal_ApplInfo::openIniIfNeeds(std::unique_ptr<TOxalIniFile> &file, const QString &fileName, bool &NowOpened)
{
    NowOpened = false;
    if (file)
        return true;
    if (fileName.isEmpty())
        return false;
    file = std::make_unique<TOxalIniFile>(fileName);
    NowOpened = true;
    return true;
}

bool TOxal_ApplInfo::OpenApplIniIfNeeds(bool &NowOpened)
{
    return openIniIfNeeds(IniFile, FilesInfo ? FilesInfo->IniFName : QString(), NowOpened);
}

bool TOxal_ApplInfo::OpenLocalIniIfNeeds(bool &NowOpened)
{
    return openIniIfNeeds(Local_IniFile, FilesInfo ? FilesInfo->Local_IniFName : QString(), NowOpened);
}

void TOxal_ApplInfo::CloseApplIni()
{
    IniFile.reset();
}

void TOxal_ApplInfo::CloseLocalIni()
{
    Local_IniFile.reset();
}

// Remote and local network connections keep separate settings, so IsRemote must be set before
// restoring or storing them.
QString TOxal_ApplInfo::connectionSection() const
{
    return IsRemote ? QStringLiteral("REMOTE_CONNECTION") : QStringLiteral("LAN_CONNECTION_2");
}

void TOxal_ApplInfo::ClientKbm_Restore_Connection_IniSettings()
{
    const IniUse use = localIni(*this);
    if (!use)
        return;
    const QString section = connectionSection();
    HostName = Local_IniFile->ReadString(section, QStringLiteral("Host"), QString());
    Port = Local_IniFile->ReadInteger(section, QStringLiteral("Port"), Oxal_DefaultASPort);
    CanSetParams = Local_IniFile->ReadBool(section, QStringLiteral("CanSetParam"), true);
    NotShowAgain = Local_IniFile->ReadBool(section, QStringLiteral("NotShowAgain"), false);
    AskforIP = Local_IniFile->ReadBool(section, QStringLiteral("DispConnForm"), true);
    // Host and port are replaced as a pair: a stored host with port 0 is discarded along with the
    // port. Oxal_DefaultASPort starts at 0, so unless the product sets it, a missing port also
    // leads here.
    if (HostName.isEmpty() || Port == 0) {
        // The installation's default server, read from a file object of its own.
        TOxalIniFile application(FilesInfo->IniFName);
        HostName = application.ReadDefString(defaultNetworkSection, QStringLiteral("AS_HOST"), QString());
        Port = application.ReadDefInteger(defaultNetworkSection, QStringLiteral("AS_PORT"), 9000);
    }
}

void TOxal_ApplInfo::ClientKbm_Store_Connection_IniSettings()
{
    const IniUse use = localIni(*this);
    if (!use)
        return;
    const QString section = connectionSection();
    Local_IniFile->WriteEntries(section, {{QStringLiteral("Host"), HostName},
                                          {QStringLiteral("Port"), QString::number(Port)},
                                          {QStringLiteral("CanSetParam"), CanSetParams ? QStringLiteral("1") : QStringLiteral("0")},
                                          {QStringLiteral("NotShowAgain"), NotShowAgain ? QStringLiteral("1") : QStringLiteral("0")},
                                          {QStringLiteral("DispConnForm"), AskforIP ? QStringLiteral("1") : QStringLiteral("0")}});
}

// A stored 0 or a missing key means no language has been chosen, and the user is asked. When the
// local settings can't be opened, Appl_DisplayLang keeps its current value, which Init_Info sets
// to 1.
void TOxal_ApplInfo::Restore_Display_Language()
{
    const IniUse use = localIni(*this);
    if (!use)
        return;
    const QString section = QStringLiteral("REGIONAL_SETTINGS");
    const QString key = QStringLiteral("Language");
    Appl_DisplayLang = Local_IniFile->ReadInteger(section, key, 0);
    if (Appl_DisplayLang != 0)
        return;
    const int chosen = OxalMessageDlg(languageQuestion, mkWarning, {languageGreek, languageEnglish}, 1);
    Appl_DisplayLang = Local_IniFile->ReadDefInteger(section, key, chosen);
}

void TOxal_ApplInfo::Read_MainWindPosSize()
{
    if (!MainForm)
        return;
    const IniUse use = localIni(*this);
    if (!use)
        return;
    if (Local_IniFile->ReadInteger(mainFormSection, QStringLiteral("WIND_MAXIMIZED"), 0) == 1) {
        Oxal_CalcScreensSize();
        const TOxalScreensSize &desktop = Oxal_ScreensSize();
        // Gives the window a normal size to return to when the user leaves the maximized state: 50
        // pixels in from each edge, so 1820 by 980 on a 1920 by 1080 desktop. The stored position
        // is not read in this case.
        MainForm->setGeometry(50, 50, desktop.Width - 100, desktop.Height - 100);
        MainForm->setWindowState(MainForm->windowState() | Qt::WindowMaximized);
        return;
    }
    Local_IniFile->ReadWinPosSize(mainFormSection, QStringLiteral("WIND_POS_SIZE"), MainForm);
}

void TOxal_ApplInfo::Write_MainWindPosSize()
{
    if (!MainForm)
        return;
    const IniUse use = localIni(*this);
    if (!use)
        return;
    Local_IniFile->WriteInteger(mainFormSection, QStringLiteral("WIND_MAXIMIZED"), MainForm->isMaximized() ? 1 : 0);
    Local_IniFile->WriteWinPosSize(mainFormSection, QStringLiteral("WIND_POS_SIZE"), MainForm);
}

// Hands out the current value and then steps down, so after Init_Info the results are -100, -101,
// -102 and so on.
qint32 TOxal_ApplInfo::Appl_NextNeg_ID()
{
    return FNext_Negative_ID--;
}

// The mode is a sum of bits, handled in a fixed order: 1 freezes the MDI area, 2 shows the wait
// cursor, 8 unfreezes, 32 restores the cursor, 16 repaints. Mode 3 can open a long operation and
// 56 (8 + 16 + 32) close it. Calls do not nest: one 8 or 32 ends the state however often it was
// requested.
void TOxal_ApplInfo::Set_MDIStatus(int mode)
{
    if (!MainForm)
        return;
    QMdiArea *area = MainForm->findChild<QMdiArea *>();
    if ((mode & 1) && area)
        area->setUpdatesEnabled(false);
    // Qt stacks override cursors, so a second one would need a second restore. The flag keeps at
    // most one of ours on the stack and prevents restoring a cursor set elsewhere.
    if ((mode & 2) && !m_busyCursorShown) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_busyCursorShown = true;
    }
    if ((mode & 8) && area)
        area->setUpdatesEnabled(true);
    if ((mode & 32) && m_busyCursorShown) {
        QApplication::restoreOverrideCursor();
        m_busyCursorShown = false;
    }
    // Comes after the unfreezing above because Qt ignores update() on a widget whose updates are
    // disabled.
    if ((mode & 16) && area) {
        area->update();
        for (QWidget *child : area->findChildren<QWidget *>())
            child->update();
    }
}

// Opens, appends one UTF-8 line and closes again on each call. If the file can't be opened, the
// line is dropped without a message.
void TOxal_ApplInfo::Write_Log_ToFile(const QString &fn, const QString &infostr, const QString &amess) const
{
    QFile file(fn);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QByteArray line = (Oxal_FormatLogLine(Oxal_Now(), PCName, BuildDate, infostr, amess) + QLatin1Char('\n')).toUtf8();
    file.write(line);
    file.flush();
}

// FilesInfo must exist, so call Init_Info first. HelpFile picks up the name at the next
// Calc_LocalPaths.
void TOxal_ApplInfo::SetHelpMainFName(const QString &AName)
{
    FilesInfo->HelpMainFName = AName;
}

void TOxal_ApplInfo::SetTipsMainFName(const QString &AName)
{
    FilesInfo->TipsMainFName = AName;
}

void TOxal_ApplInfo::RefreshCurrentSysFormats()
{
    FSysDecimalSep = Oxal_LocaleDecimalSeparator();
    FSysThousandSep = Oxal_LocaleThousandSeparator();
}

// Returns the separators cached by the last refresh; pass ReGetThem as true to pick up a locale
// change made since then.
void TOxal_ApplInfo::GetCurrentSysNumSep(QChar &DecSep, QChar &ThousandSep, bool ReGetThem)
{
    if (ReGetThem)
        RefreshCurrentSysFormats();
    DecSep = FSysDecimalSep;
    ThousandSep = FSysThousandSep;
}

// The width of the running program, not of the operating system: 8-byte pointers give 64.
quint16 TOxal_ApplInfo::GetApplBits() const
{
    return quint16(QT_POINTER_SIZE * 8);
}

// MaxNum is the highest table ID, not a count: 5 makes six entries, 0 to 5. A negative value gives
// an empty list. Limits set earlier are discarded and each entry starts at 0.
void TOxal_ApplInfo::Init_MaxNumOfRecsByTable(int MaxNum)
{
    MaxNumOfRecsByTable = QList<qint32>(qMax(MaxNum + 1, 0), 0);
}

qint32 TOxal_ApplInfo::GetMaxNumOfRecs(int TableId) const
{
    if (TableId >= 0 && TableId < MaxNumOfRecsByTable.size())
        return MaxNumOfRecsByTable.at(TableId);
    OxalInfoMessage(QStringLiteral("TableID out of Range for Appl_Info.MaxNumOfRecsByTable!"));
    return -1;
}

// Warns when a result has exactly as many rows as the table's limit, the sign that it was probably
// cut off there. With a limit of 500, 500 rows bring the message and 499 do not. An entry left at
// 0 gives no warning, since a count of 0 has already returned.
void TOxal_ApplInfo::TsekRecNumLimit(int tableid, int recsnum, const QString &mes) const
{
    if (recsnum == 0)
        return;
    const qint32 limit = GetMaxNumOfRecs(tableid);
    // -1 means the table ID was out of range, which GetMaxNumOfRecs has already reported to the
    // user.
    if (limit == -1 || recsnum != limit)
        return;
    QString text = mes.isEmpty() ? Oxal_Texts.common.rowLimitReached : mes;
    text.replace(QStringLiteral("%d"), QString::number(recsnum));
    OxalMessageDlgNoEsc(text, mkWarning, {Oxal_MsgOKCaption()});
}

bool TOxal_ApplInfo::IsBrenvalePC()
{
    const IniUse use = applIni(*this);
    // The test of use comes first because IniFile is null when opening failed; the answer is then
    // false. A missing key reads as 0 and also gives false.
    return use && IniFile->ReadInteger(QStringLiteral("INSTALL_INFO"), QStringLiteral("DiagnosticsPC"), 0) == 1;
}
