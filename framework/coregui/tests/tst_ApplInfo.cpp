/*
 * Checks the application information object from end to end: paths derived from the executable's
 * name, settings written to ini files and read back, the SQL history, log lines, row limits and
 * the main window. QtTest runs init before and cleanup after each test, so a test starts with a
 * fresh temporary folder. makeInfo then builds an object whose executable lies in that folder's
 * bin. The environment variable and Oxal_UserPath belong to the whole process and are reset
 * between tests. Where messages are checked, a TOxalMessageRecorder is set up before the call that
 * sends them.
 */
#include "Oxal_ApplLib.h"
#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_DateTime.h"
#include "Oxal_IniFiles.h"
#include "Oxal_MessageRecorder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace {

// The application information of a program that lives in a folder of the test.
class TestApplInfo : public TOxal_ApplInfo
{
public:
    explicit TestApplInfo(const QString &executable) : m_executable(executable) {}

protected:
    // The file names checked below derive from this path: its folder becomes Appl_Path and its
    // last part ExeName. The file itself need not exist.
    QString ExecutablePath() const override { return m_executable; }

private:
    QString m_executable;
};

} // namespace

class TestApplInfoCase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void defaults();
    void temporaryIds();
    // QtTest pairs a slot ending in _data with the slot of the same name and runs that one once
    // per row, with init and cleanup around each row.
    void clearExeName_data();
    void clearExeName();
    void settingsFileNames_data();
    void settingsFileNames();
    void userPathFromEnvironment();
    void missingUserPathIsIgnored();
    void connectionFallsBackToInstallation();
    void connectionRoundTrip();
    void openIfNeededPattern();
    void sqlHistoryKeepsTwenty();
    void sqlHistoryDisplayCursorFollows();
    void tableNamesSortedOnce();
    void logLineLayout();
    void logFileAppends();
    void localFoldersCreatedOnce();
    void applicationFolders();
    void displayLanguageAskedOnce();
    void rowLimits();
    void mainWindowPosition();
    void mdiStatusCursor();
    void hooksStartUnset();

private:
    std::unique_ptr<TestApplInfo> makeInfo(const QString &exeName = QStringLiteral("tavrion"));

    // Owns the folder of the running test. Replacing it in init destroys the previous
    // QTemporaryDir, which deletes its files from disk.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Sets the process-wide defaults anew because tests change them:
// connectionFallsBackToInstallation, for one, sets Oxal_DefaultASPort to 0. The variable's name
// and value must be in place before makeInfo, which computes the user path.
void TestApplInfoCase::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Oxal_UserPathEnvName = QStringLiteral("VELL_USERPATH");
    Oxal_DefaultASPort = 10021;
    // Each test keeps its per-user files in a folder of its own.
    const QString userRoot = m_dir->filePath(QStringLiteral("users"));
    QVERIFY(QDir().mkpath(userRoot));
    qputenv("VELL_USERPATH", userRoot.toUtf8());
}

// Both values outlive the test object. A path left in Oxal_UserPath could hide what
// missingUserPathIsIgnored checks, which is that the path is empty.
void TestApplInfoCase::cleanup()
{
    qunsetenv("VELL_USERPATH");
    Oxal_UserPath.clear();
}

// The calls depend on their order. Init_Info comes first, and ApplLocalFolder is set before
// Calc_LocalPaths because Local_Path ends in it, as in <user folder>/Tavrion/. Tests that write
// settings create Private_Path themselves before the first write.
std::unique_ptr<TestApplInfo> TestApplInfoCase::makeInfo(const QString &exeName)
{
    auto info = std::make_unique<TestApplInfo>(m_dir->filePath(QStringLiteral("bin/") + exeName));
    info->Init_Info();
    info->Calc_ApplPaths();
    info->FilesInfo->ApplLocalFolder = QStringLiteral("Tavrion");
    info->Calc_LocalPaths();
    return info;
}

void TestApplInfoCase::defaults()
{
    const auto info = makeInfo();
    QCOMPARE(info->Appl_DisplayLang, 1);
    QCOMPARE(info->DateFormat, QStringLiteral("dd.mm.yyyy"));
    QCOMPARE(info->WhenFormatWithSec, QStringLiteral("dd.mm.yyyy hh:nn:ss"));
    QCOMPARE(info->NormEdColor, TColor(0xE8FFFF));
    QCOMPARE(info->SelButColor, TColor(0xC6CCD0));
    QCOMPARE(info->MenuSectionColor, TColor(0xD6BEB1));
    QVERIFY(info->UseBitBtnGradient);
    QVERIFY(info->OxalStyle_Enabled);
    QVERIFY(info->FilesInfo->AutoRefresh_Templates_Rtf);
    QCOMPARE(info->Appl_Date, Oxal_Today());
    // Comparing the name with its own upper case checks the letter case without knowing the
    // machine the test runs on.
    QCOMPARE(info->PCName, info->PCName.toUpper());
    QVERIFY(!info->PCName.isEmpty());
    // IPs holds the addresses separated by '|', and IP is the first. With a single address or
    // none, section returns the whole text, so the check holds there too.
    QCOMPARE(info->IP, info->IPs.section(QLatin1Char('|'), 0, 0));
    QCOMPARE(info->BuildStr, QStringLiteral("0.0.0.0")); // a file without a version
    QCOMPARE(MagicDate, Oxal_EncodeDate(1900, 10, 1));
    QVERIFY(info->SQLDInfo);
    QCOMPARE(info->IMessEmailInfo->UnReaden_IEmailsCnt, 0);
}

// Each call uses up a number and the next one is lower, so the three checks depend on their order.
void TestApplInfoCase::temporaryIds()
{
    const auto info = makeInfo();
    QCOMPARE(info->Appl_NextNeg_ID(), -100);
    QCOMPARE(info->Appl_NextNeg_ID(), -101);
    QCOMPARE(info->Appl_NextNeg_ID(), -102);
}

// The rows place the build marker as a dotted part of its own, glued to the name, at the very end
// where there is no extension, and in capitals. Names without a marker must come back unchanged,
// and the letter case of the rest is kept.
void TestApplInfoCase::clearExeName_data()
{
    QTest::addColumn<QString>("exe");
    QTest::addColumn<QString>("clear");
    QTest::newRow("32 debug") << "Tavrion.32Debug.exe" << "Tavrion.exe";
    QTest::newRow("debug 64") << "Tavrion.Debug64.exe" << "Tavrion.exe";
    QTest::newRow("64 glued") << "Tavrion64.exe" << "Tavrion.exe";
    QTest::newRow("plain") << "Tavrion.exe" << "Tavrion.exe";
    QTest::newRow("linux") << "tavrion" << "tavrion";
    QTest::newRow("linux marker at the end") << "tavrion.Debug64" << "tavrion";
    QTest::newRow("case ignored") << "TAVRION.DEBUG32.EXE" << "TAVRION.EXE";
}

void TestApplInfoCase::clearExeName()
{
    QFETCH(QString, exe);
    QFETCH(QString, clear);
    QCOMPARE(Oxal_ClearExeName(exe), clear);
}

void TestApplInfoCase::settingsFileNames_data()
{
    QTest::addColumn<QString>("exe");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("userIni");
    QTest::newRow("linux program") << "tavrion" << "tavrion.ini" << "User_tavrion.ini";
    QTest::newRow("build markers") << "Tavrion.Debug64.exe" << "Tavrion.ini" << "User_Tavrion.ini";
}

void TestApplInfoCase::settingsFileNames()
{
    QFETCH(QString, exe);
    QFETCH(QString, ini);
    QFETCH(QString, userIni);
    // Takes back the folder set by init, so that Local_Path falls back to the documents folder
    // expected below. The test only compares names there and creates nothing itself.
    qunsetenv("VELL_USERPATH");
    const auto info = makeInfo(exe);
    const TFiles_Info &files = *info->FilesInfo;
    const QString bin = m_dir->filePath(QStringLiteral("bin/"));
    QCOMPARE(files.Appl_Path, bin);
    // ExeName keeps the build marker while the settings names drop it: Tavrion.Debug64.exe still
    // uses Tavrion.ini and User_Tavrion.ini, so all builds of a program share their settings.
    QCOMPARE(files.ExeName, exe);
    QCOMPARE(files.IniFName, bin + ini);
    QCOMPARE(files.Report_path, bin + QStringLiteral("Reports/"));
    QCOMPARE(files.CustomReport_Path, bin + QStringLiteral("Reports/CustomReports/"));
    QCOMPARE(files.RtfTempl_Path, bin + QStringLiteral("TemplatesRtf/"));
    // completeBaseName drops only the last suffix, so Tavrion.ini leads to Tavrion_Langs.mdb.
    QCOMPARE(files.Lang_FName, bin + QFileInfo(ini).completeBaseName() + QStringLiteral("_Langs.mdb"));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(files.Local_Path, documents + QStringLiteral("/Tavrion/"));
    QCOMPARE(files.Private_Path, files.Local_Path + QStringLiteral("Private/"));
    QCOMPARE(files.Local_IniFName, files.Private_Path + userIni);
    QCOMPARE(files.Help_LocalPath, files.Local_Path + QStringLiteral("LocalHelpDocs/"));
}

void TestApplInfoCase::userPathFromEnvironment()
{
    const QString userRoot = m_dir->filePath(QStringLiteral("office"));
    QVERIFY(QDir().mkpath(userRoot));
    // Replaces the folder from init and has to come before makeInfo, as an object built earlier
    // would hold paths under the old one. The value has no closing slash; Oxal_UserPath gets one.
    qputenv("VELL_USERPATH", userRoot.toUtf8());
    const auto info = makeInfo();
    QCOMPARE(Oxal_UserPath, userRoot + QLatin1Char('/'));
    QCOMPARE(info->FilesInfo->Local_Path, userRoot + QStringLiteral("/Tavrion/"));
}

void TestApplInfoCase::missingUserPathIsIgnored()
{
    // The variable names a folder that was never created. It then counts as not set, and the local
    // path goes to the documents folder.
    qputenv("VELL_USERPATH", m_dir->filePath(QStringLiteral("nowhere")).toUtf8());
    const auto info = makeInfo();
    QVERIFY(Oxal_UserPath.isEmpty());
    QCOMPARE(info->FilesInfo->Local_Path,
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Tavrion/"));
}

void TestApplInfoCase::connectionFallsBackToInstallation()
{
    const auto info = makeInfo();
    QVERIFY(QDir().mkpath(info->FilesInfo->Private_Path));
    QVERIFY(QDir().mkpath(info->FilesInfo->Appl_Path));
    // The user's LAN profile names a host but no port. Such a profile is not mixed with the
    // installation's values: the host "mine" gives way to "office-server".
    TOxalBaseIniFile(info->FilesInfo->Local_IniFName).WriteString(QStringLiteral("LAN_CONNECTION_2"), QStringLiteral("Host"), QStringLiteral("mine"));
    TOxalBaseIniFile(info->FilesInfo->IniFName).WriteString(QStringLiteral("DEFAULT_LOCALNETWORK_SETS"), QStringLiteral("AS_HOST"), QStringLiteral("office-server"));
    // With no port in either file and the default at 0, the restore settles on 9000 and also
    // writes it to the installation's file, which the AS_PORT check reads back.
    Oxal_DefaultASPort = 0;
    info->ClientKbm_Restore_Connection_IniSettings();
    QCOMPARE(info->HostName, QStringLiteral("office-server"));
    QCOMPARE(info->Port, 9000);
    QCOMPARE(TOxalBaseIniFile(info->FilesInfo->IniFName).ReadString(QStringLiteral("DEFAULT_LOCALNETWORK_SETS"), QStringLiteral("AS_PORT"), QString()),
             QStringLiteral("9000"));
    QVERIFY(info->CanSetParams);
    QVERIFY(info->AskforIP);
    QVERIFY(!info->NotShowAgain);
    QVERIFY(!info->Local_IniFile); // closed again: this call opened it
}

void TestApplInfoCase::connectionRoundTrip()
{
    const auto info = makeInfo();
    QVERIFY(QDir().mkpath(info->FilesInfo->Private_Path));
    // IsRemote chooses the profile. With true the values go to the REMOTE_CONNECTION section, so
    // it must be set before storing or restoring.
    info->IsRemote = true;
    info->HostName = QStringLiteral("remote.example");
    info->Port = 10021;
    info->CanSetParams = false;
    info->NotShowAgain = true;
    info->AskforIP = false;
    info->ClientKbm_Store_Connection_IniSettings();
    TOxalBaseIniFile file(info->FilesInfo->Local_IniFName);
    // Flags are written as "1" and "0", and they are read here as raw text to pin down the format
    // of the file.
    QCOMPARE(file.ReadString(QStringLiteral("REMOTE_CONNECTION"), QStringLiteral("NotShowAgain"), QString()), QStringLiteral("1"));
    QCOMPARE(file.ReadString(QStringLiteral("REMOTE_CONNECTION"), QStringLiteral("DispConnForm"), QString()), QStringLiteral("0"));
    // A second object knows nothing of the values set above, so what it holds after the restore
    // has come from the file.
    const auto again = makeInfo();
    again->IsRemote = true;
    again->ClientKbm_Restore_Connection_IniSettings();
    QCOMPARE(again->HostName, QStringLiteral("remote.example"));
    QCOMPARE(again->Port, 10021);
    QVERIFY(!again->CanSetParams);
    QVERIFY(again->NotShowAgain);
    QVERIFY(!again->AskforIP);
    again->IsRemote = false;
    again->ClientKbm_Restore_Connection_IniSettings();
    // The LAN profile has no host: host and port both come from the installation.
    QVERIFY(again->HostName.isEmpty());
    QCOMPARE(again->Port, 9000);
}

void TestApplInfoCase::openIfNeededPattern()
{
    const auto info = makeInfo();
    bool opened = false;
    // The result says whether the file can be used, and the argument whether this very call opened
    // it. A caller closes the file only if its own flag came back true; otherwise it would close
    // it under an outer caller.
    QVERIFY(info->OpenLocalIniIfNeeds(opened));
    QVERIFY(opened);
    // Starts as true so that the check below proves the call wrote false.
    bool openedAgain = true;
    QVERIFY(info->OpenLocalIniIfNeeds(openedAgain));
    QVERIFY(!openedAgain);
    info->CloseLocalIni();
    QVERIFY(!info->Local_IniFile);
    // Braces, because round brackets around QString() would declare a function here. Neither
    // Init_Info nor a path calculation has run on this object.
    TestApplInfo empty{QString()};
    QVERIFY(!empty.OpenApplIniIfNeeds(opened)); // no paths yet
}

void TestApplInfoCase::sqlHistoryKeepsTwenty()
{
    TSQLDebugInfo history;
    // One text more than the history holds: number 1 is dropped, so the first row is "select 2",
    // while SQLID goes on counting to 21 instead of following the row count.
    for (int i = 1; i <= 21; ++i)
        history.Add_SQL(QStringLiteral("select %1 from rdb$database").arg(i));
    TOxalDataSet &rows = history.SQLCodeMT();
    QCOMPARE(rows.recordCount(), 20);
    rows.first();
    QCOMPARE(rows.fieldByName(QStringLiteral("SQLCode")).asString(), QStringLiteral("select 2 from rdb$database"));
    rows.last();
    QCOMPARE(rows.fieldByName(QStringLiteral("SQLID")).asInteger(), 21);
    const QString shown = rows.fieldByName(QStringLiteral("SQLDispID")).asString();
    QVERIFY(shown.endsWith(QStringLiteral(" | 21")));
    // The time differs from run to run, so only the length is compared: 8 characters for the time,
    // 3 for the separator and 2 for the number, 13 in all.
    QCOMPARE(shown.size(), QStringLiteral("hh:nn:ss | 21").size());
    QVERIFY(rows.fieldByName(QStringLiteral("SQLWhen")).asDateTime().isValid());
}

// The window's cursor sees every new text and keeps its own row, also
// when the oldest text goes.
void TestApplInfoCase::sqlHistoryDisplayCursorFollows()
{
    TSQLDebugInfo history;
    // Fetched before there is a text, so the counts below show that the same cursor follows later
    // additions without being fetched again.
    TOxalDataSet &shown = history.DispSQLCodeMt();
    QVERIFY(shown.isActive());
    for (int i = 1; i <= 3; ++i)
        history.Add_SQL(QStringLiteral("select %1 from rdb$database").arg(i));
    QCOMPARE(shown.recordCount(), 3);
    QVERIFY(shown.locate(QStringLiteral("SQLID"), 2));
    // Text 21 pushes out row 1. The cursor stands on row 2, which survives, and must not slip to a
    // neighbour although the rows before it have changed.
    for (int i = 4; i <= 21; ++i)
        history.Add_SQL(QStringLiteral("select %1 from rdb$database").arg(i));
    QCOMPARE(shown.recordCount(), 20);
    QCOMPARE(shown.fieldByName(QStringLiteral("SQLID")).asInteger(), 2);
    history.Add_SQL(QStringLiteral("select 22 from rdb$database")); // the shown row goes
    // Rows 3 to 22 are left, and the cursor has moved to the next one still there.
    QCOMPARE(shown.fieldByName(QStringLiteral("SQLID")).asInteger(), 3);
    history.Add_SQL(QStringLiteral("select 23 from rdb$database"));
    shown.last();
    QCOMPARE(shown.fieldByName(QStringLiteral("SQLCode")).asString(), QStringLiteral("select 23 from rdb$database"));
}

void TestApplInfoCase::tableNamesSortedOnce()
{
    TSQLDebugInfo history;
    // T_YP is added twice and comes out once, and the result is sorted whatever the order of
    // adding.
    for (const char *name : {"T_YP", "T_EN", "T_YP", "T_SY"})
        history.AddTblName(QLatin1String(name));
    QCOMPARE(history.TblNames(), (QStringList{QStringLiteral("T_EN"), QStringLiteral("T_SY"), QStringLiteral("T_YP")}));
}

void TestApplInfoCase::logLineLayout()
{
    // A date and a time of day add up to one TDateTime. The log writes the moment to the minute
    // and the second date without a time, both with two-digit years.
    const TDateTime when = Oxal_EncodeDate(2017, 3, 5) + Oxal_EncodeTime(14, 7, 0, 0);
    QCOMPARE(Oxal_FormatLogLine(when, QStringLiteral("WS01"), Oxal_EncodeDate(2017, 10, 16), QStringLiteral("Φάκελος"),
                                QStringLiteral("C:\\Docs")),
             QStringLiteral("05.03.17 14:07|WS01|16.10.17|Φάκελος|C:\\Docs"));
}

void TestApplInfoCase::logFileAppends()
{
    const auto info = makeInfo();
    // The machine name and build date are fixed so that the end of the line is known. The line
    // begins with the current time, which is why the checks use endsWith.
    info->PCName = QStringLiteral("WS01");
    info->BuildDate = Oxal_EncodeDate(2017, 10, 16);
    const QString log = m_dir->filePath(QStringLiteral("fails.txt"));
    info->Write_Log_ToFile(log, QStringLiteral("Φάκελος"), QStringLiteral("first"));
    info->Write_Log_ToFile(log, QStringLiteral("Φάκελος"), QStringLiteral("second"));
    // The folder does not exist. A log that can't be written must not disturb the caller, so the
    // call has to return without an exception.
    info->Write_Log_ToFile(m_dir->filePath(QStringLiteral("no/such/folder/log.txt")), QString(), QString());
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).endsWith(QStringLiteral("|WS01|16.10.17|Φάκελος|first")));
    QVERIFY(lines.at(1).endsWith(QStringLiteral("|second")));
}

void TestApplInfoCase::localFoldersCreatedOnce()
{
    TOxalMessageRecorder recorder;
    const auto info = makeInfo();
    info->Create_IfNeeded_LocalPaths();
    QCOMPARE(recorder.count(), 0); // folders only when the product needs them
    info->FilesInfo->NeedsPrivateFolders = true;
    info->Create_IfNeeded_LocalPaths();
    QVERIFY(QDir(info->FilesInfo->Temp_Path).exists());
    QVERIFY(QDir(info->FilesInfo->Private_Path).exists());
    QVERIFY(QDir(info->FilesInfo->Help_LocalPath).exists());
    QCOMPARE(recorder.count(), 1);
    QVERIFY(recorder.last().text.contains(info->FilesInfo->Local_Path));
    QVERIFY(recorder.last().text.startsWith(QStringLiteral("Δημιουργήθηκαν")));
    // The folders exist by now, so nothing is created and no second message is sent.
    info->Create_IfNeeded_LocalPaths();
    QCOMPARE(recorder.count(), 1);
}

void TestApplInfoCase::applicationFolders()
{
    const auto info = makeInfo();
    // Only the RTF templates are asked for. The report and help folders are made regardless, while
    // those for XLS templates and SQL stay absent.
    info->FilesInfo->NeedsTemplRTFFolders = true;
    info->Create_IfNeeded_ApplPaths();
    const TFiles_Info &files = *info->FilesInfo;
    QVERIFY(QDir(files.CustomReport_Path).exists());
    QVERIFY(QDir(files.Help_Path).exists());
    QVERIFY(QDir(files.RtfTempl_Path + QStringLiteral("UserDefined/")).exists());
    QVERIFY(QDir(files.RtfTempl_Path + QStringLiteral("ApplDefined/")).exists());
    QVERIFY(!QDir(files.XLSTempl_Path).exists());
    QVERIFY(!QDir(files.Sql_Path).exists());
}

void TestApplInfoCase::displayLanguageAskedOnce()
{
    TOxalMessageRecorder recorder;
    const auto info = makeInfo();
    QVERIFY(QDir().mkpath(info->FilesInfo->Private_Path));
    // The answer must be queued before the call that asks. The second button becomes display
    // language 2.
    recorder.queueAnswer(2);
    info->Restore_Display_Language();
    QCOMPARE(info->Appl_DisplayLang, 2);
    QCOMPARE(recorder.count(), 1);
    QCOMPARE(recorder.last().buttons, (QStringList{QStringLiteral("Ελληνικά/Hellenic"), QStringLiteral("Αγγλικά/English")}));
    QCOMPARE(recorder.last().escButton, 1);
    // No further answer is queued: the language is already chosen, and the count of messages shows
    // that the question is not put again.
    info->Restore_Display_Language();
    QCOMPARE(info->Appl_DisplayLang, 2);
    QCOMPARE(recorder.count(), 1);
}

void TestApplInfoCase::rowLimits()
{
    TOxalMessageRecorder recorder;
    const auto info = makeInfo();
    info->Init_MaxNumOfRecsByTable(3);
    // The argument is the highest table id, not a count: 3 gives the indexes 0 to 3, so an id
    // serves directly as an index and 4 is the first one out of range.
    QCOMPARE(info->MaxNumOfRecsByTable.size(), 4);
    info->MaxNumOfRecsByTable[2] = 500;
    QCOMPARE(info->GetMaxNumOfRecs(2), 500);
    QCOMPARE(info->GetMaxNumOfRecs(4), -1);
    QCOMPARE(recorder.last().text, QStringLiteral("TableID out of Range for Appl_Info.MaxNumOfRecsByTable!"));
    recorder.clear();
    // The warning starts at the limit itself: with a limit of 500, 499 rows pass quietly and 500
    // rows warn.
    info->TsekRecNumLimit(2, 499, QString());
    info->TsekRecNumLimit(2, 0, QString());
    QCOMPARE(recorder.count(), 0);
    info->TsekRecNumLimit(2, 500, QString());
    QCOMPARE(recorder.count(), 1);
    QVERIFY(recorder.last().text.startsWith(QStringLiteral("Ο αριθμός των επιστραφέντων εγγραφών (<b>500</b>)")));
    QCOMPARE(recorder.last().kind, int(mkWarning));
    QCOMPARE(recorder.last().buttons, QStringList{Oxal_MsgOKCaption()});
    // A text given by the caller replaces the standard one, with the number put in place of %d.
    info->TsekRecNumLimit(2, 500, QStringLiteral("Όριο %d"));
    QCOMPARE(recorder.last().text, QStringLiteral("Όριο 500"));
}

void TestApplInfoCase::mainWindowPosition()
{
    const auto info = makeInfo();
    QVERIFY(QDir().mkpath(info->FilesInfo->Private_Path));
    QWidget window;
    info->MainForm = &window;
    window.setGeometry(30, 40, 640, 480);
    info->Write_MainWindPosSize();
    // Gives the window another size first, so that 640 by 480 afterwards can only come from the
    // stored values.
    window.setGeometry(0, 0, 100, 100);
    info->Read_MainWindPosSize();
    QCOMPARE(window.size(), QSize(640, 480));
    TOxalBaseIniFile(info->FilesInfo->Local_IniFName).WriteString(QStringLiteral("MAIN_FORM"), QStringLiteral("WIND_MAXIMIZED"), QStringLiteral("1"));
    info->Read_MainWindPosSize();
    // Tests the one bit, as the window state may carry other flags beside it.
    QVERIFY(window.windowState() & Qt::WindowMaximized);
}

void TestApplInfoCase::mdiStatusCursor()
{
    const auto info = makeInfo();
    info->Set_MDIStatus(3); // without a main window nothing happens
    QVERIFY(!QApplication::overrideCursor());
    QWidget window;
    // The window owns the area as its parent. Set_MDIStatus gets to it by way of MainForm, so the
    // parent link is needed for the checks too.
    auto *area = new QMdiArea(&window);
    info->MainForm = &window;
    info->Set_MDIStatus(1);
    QVERIFY(!area->updatesEnabled());
    // Status 24 undoes what 1 did and turns painting on again. In the same way 56 below takes back
    // the wait cursor set by 3; a status without its counterpart would leave the area frozen or
    // the cursor waiting.
    info->Set_MDIStatus(24);
    QVERIFY(area->updatesEnabled());
    QVERIFY(!QApplication::overrideCursor());
    info->Set_MDIStatus(3);
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    info->Set_MDIStatus(56);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(area->updatesEnabled());
}

void TestApplInfoCase::hooksStartUnset()
{
    const auto info = makeInfo();
    const THolders_Info &hooks = *info->HoldersInfo;
    // An unset holder reads as false, so code can test for one before calling it.
    QVERIFY(!hooks.CustomizeAppl_ByUser_Holder);
    QVERIFY(!hooks.Save_User_IniSettings_Holder);
    QVERIFY(!hooks.Appl_GetLockInfoText_Holder);
    QVERIFY(!hooks.Transl_WriteForm_Holder);
    int saved = 0;
    info->HoldersInfo->Save_User_IniSettings_Holder = [&saved](qint32 groups) { saved = groups; };
    info->HoldersInfo->Save_User_IniSettings_Holder(0xFFFF);
    QCOMPARE(saved, 0xFFFF);
}

// QTEST_MAIN creates the QApplication that the window and cursor tests need. The moc output is
// included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestApplInfoCase)
#include "tst_ApplInfo.moc"
