/*
 * Runs the shell's start-up helpers under Qt Test, from plain text functions to a full set-up in
 * an environment of its own. Each function ending in _data fills a table, and Qt calls the test of
 * the same name once per row, where QFETCH reads the columns by name. Tests that work through
 * Appl_Info or Vell_ApplInfo first build a TShellTestEnv and pass its object to
 * Vell_InstallApplInfo. The settings test writes the .ini, runs the set-up on it and then reads
 * the same file again, so it checks both what was taken in and what was written back.
 */
#include "ShellTestEnv.h"

#include <Oxal_DateTime.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_HostLib.h>
#include <Oxal_HTMLabel.h>
#include <Vell_InfoF.h>
#include <Vell_OfficeLocale.h>
#include <Vell_TelInfo.h>

#include <QLabel>
#include <QRegularExpression>
#include <QScreen>

using namespace Qt::StringLiterals;

// The settings the start reads from the application .ini and writes back,
// and the defaults of the product's application information.
class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void localFolderName_data();
    void localFolderName();
    void templateSubFolder_data();
    void templateSubFolder();
    void installSettings_data();
    void installSettings();
    void defaultsWithoutDatabase();
    void infoBoxBeforeLogin();
    void aboutTwiceBringsTheSameBox();
    void officeLocaleIsGreekWhateverTheWorkstation();
    void versionPair_data();
    void versionPair();
};

// Under LANG=C.UTF-8 the status bar showed "Thu, 17.12.2026" and the grids
// "1,007" and "0.00".
void TestStartup::officeLocaleIsGreekWhateverTheWorkstation()
{
    // The default locale belongs to the whole process and a failing QCOMPARE returns at once, so a
    // guard puts the system's locale back even then; otherwise later tests would run with the
    // Greek one.
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
    // Starting from the C locale makes sure that the Greek results come from the call below and
    // not from a workstation that is Greek already.
    QLocale::setDefault(QLocale::c());
    Vell_UseOfficeLocale();
    // In this format mm is the month, where Qt's own formats would read minutes. 17 December 2026
    // is a Thursday, hence Πέμ.
    QCOMPARE(Oxal_FormatDateTime(u"ddd, dd.mm.yyyy"_s, Oxal_FromQDate(QDate(2026, 12, 17))), u"Πέμ, 17.12.2026"_s);
    QCOMPARE(QLocale().toString(1007), u"1.007"_s);
    QCOMPARE(QLocale().toString(0.0, 'f', 2), u"0,00"_s);
}

void TestStartup::localFolderName_data()
{
    QTest::addColumn<QString>("idstr");
    QTest::addColumn<QString>("folder");
    QTest::newRow("empty") << QString() << u"Vell_UserSettings"_s;
    QTest::newRow("trimmed") << u" 7 "_s << u"Vell_UserSettings_7"_s;
    // The blanks are trimmed before the number is judged, so the result carries no dangling
    // underscore.
    QTest::newRow("blanks only") << u"   "_s << u"Vell_UserSettings"_s;
}

void TestStartup::localFolderName()
{
    QFETCH(QString, idstr);
    QFETCH(QString, folder);
    QCOMPARE(Vell_LocalFolderName(idstr), folder);
}

void TestStartup::templateSubFolder_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("folder");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("added") << u"Office"_s << u"Office\\"_s;
    // A separator already there is not doubled, so applying the function twice gives the same
    // folder as once.
    QTest::newRow("kept") << u"Office\\"_s << u"Office\\"_s;
}

void TestStartup::templateSubFolder()
{
    QFETCH(QString, value);
    QFETCH(QString, folder);
    QCOMPARE(Vell_WithTrailingSeparator(value), folder);
}

void TestStartup::installSettings_data()
{
    QTest::addColumn<QString>("idstr");
    QTest::addColumn<QString>("compressed");
    QTest::addColumn<QString>("localFolder");
    QTest::addColumn<QString>("compressionType");
    // A null QString means that the key is left out of the .ini, so this row checks what the
    // set-up assumes when nothing is written.
    QTest::newRow("first start") << QString() << QString() << u"Vell_UserSettings"_s << u"ZIPPED"_s;
    QTest::newRow("installation 7, plain") << u" 7 "_s << u"0"_s << u"Vell_UserSettings_7"_s << u"STANDARD"_s;
}

void TestStartup::installSettings()
{
    QFETCH(QString, idstr);
    QFETCH(QString, compressed);
    QFETCH(QString, localFolder);
    QFETCH(QString, compressionType);
    TShellTestEnv env;
    {
        // The block ends this object's life before the set-up opens the same file.
        TOxalIniFile ini(env.applIniName());
        if (!idstr.isNull())
            ini.WriteString(u"INSTALL_INFO"_s, u"IDSTR"_s, idstr);
        if (!compressed.isNull())
            ini.WriteString(u"CONNECTION_TYPE"_s, u"Compressed"_s, compressed);
        ini.WriteString(u"USER_SUBFOLDER"_s, u"SubFolder"_s, u"Office"_s);
    }
    Vell_InstallApplInfo(env.newApplInfo());
    // The recorder has to be in place before the set-up, so that messages raised during it are
    // caught too.
    env.recorder = std::make_unique<TOxalMessageRecorder>();
    Vell_Setup_ApplInfo();

    QCOMPARE(Appl_Info->FilesInfo->ApplLocalFolder, localFolder);
    QVERIFY(QFileInfo::exists(env.userFolder() + u"/"_s + localFolder + u"/Private"_s));
    QCOMPARE(Appl_Info->FilesInfo->Local_IniFName, env.userIniName(localFolder));
    QCOMPARE(Appl_Info->CompressionType, compressionType);
    QCOMPARE(Appl_Info->CompressionOn, compressionType == u"ZIPPED"_s);
    // The .ini holds Office without a separator; the set-up adds the backslash before storing the
    // value.
    QCOMPARE(Vell_ApplInfo->ZephFilesInfo->Templ_UserSubFolder, u"Office\\"_s);
    // The file name is appended directly, so Private_Path has to end with its separator.
    QCOMPARE(Vell_ApplInfo->ZephFilesInfo->ChronoSaveFName,
             Appl_Info->FilesInfo->Private_Path + u"Chrono_TempSaved_Bin_v1.bin"_s);
    QCOMPARE(Appl_Info->LockApplIDStr, u"VERe4_DIROZI"_s);
    QCOMPARE(Appl_Info->Appl_Kind, 10101);
    QCOMPARE(Appl_Info->Appl_Level, 600);
    QCOMPARE(Oxal_ClusterName, u"VELL_CLUSTER"_s);
    QCOMPARE(Oxal_DefaultASPort, 10021);
    QVERIFY2(!Appl_Info->IniFile, "the application .ini is closed after the settings block");
    QVERIFY(Appl_Info->MainForm && !Appl_Info->MainForm->isVisible());

    TOxalIniFile ini(env.applIniName());
    // A missing Compressed is written back as 1, which goes with ZIPPED, while the 0 of the second
    // row stays as it was.
    QCOMPARE(ini.ReadString(u"CONNECTION_TYPE"_s, u"Compressed"_s, QString()), compressed.isNull() ? u"1"_s : compressed);
    QVERIFY(ini.ValueExists(u"INSTALL_INFO"_s, u"IDSTR"_s));
    QVERIFY(ini.ValueExists(u"INSTALL_INFO"_s, u"LastOkRun"_s));
    QVERIFY(ini.ValueExists(u"INSTALL_INFO"_s, u"LastOkRun_Build"_s));
    // The file gets 0 for the port although Oxal_DefaultASPort holds 10021: the stored setting and
    // the built-in default are two separate values.
    QCOMPARE(ini.ReadString(u"DEFAULT_LOCALNETWORK_SETS"_s, u"AS_PORT"_s, QString()), u"0"_s);
}

void TestStartup::defaultsWithoutDatabase()
{
    // A local object is enough here, because Init_Info sets these values without an environment or
    // a server.
    TVell_ApplInfo info;
    info.Init_Info();
    QCOMPARE(info.MaxRR.MaxgetEnCurrRec, 500);
    QCOMPARE(info.MaxRR.MaxCasesGen, 5000);
    QCOMPARE(info.MaxRR.MaxYpEnergGen, 10000);
    QCOMPARE(info.MaxRR.MaxYpEnergCurr, 10000);
    QCOMPARE(info.MaxRR.Max_RFV_Size, 1000);
    QCOMPARE(info.MaxRR.MaxSynallGen, 5000);
    QVERIFY(!info.MaxRR.ReadMaxRecs_FromDB);
    QCOMPARE(info.En_Memo_MaxLen, 300);
    QCOMPARE(info.Enshma_Info.Enshma_Controlled_AccessPeriod, 0.6);
    QVERIFY(info.LocalInfo.Local_ThreadAnti_On);
    QVERIFY(!info.LocalInfo.Local_EnshmaEn_On);
    QCOMPARE(info.CollCust.Corvane_CIF_UsrFldName, u"SY_USRSTR7"_s);
    QCOMPARE(info.Tel_Info->HistoryMax, 200);
    QCOMPARE(info.Tel_Info->TelServer_Kind, 2);
    // The day the program was built, not a fixed date of another edition.
    QVERIFY(info.BuildDate > Oxal_EncodeDate(2017, 10, 16));
    QVERIFY(info.BuildDate <= Oxal_Today());
}

void TestStartup::infoBoxBeforeLogin()
{
    TShellTestEnv env;
    // With the variable set on the workstation, the check below that the user path label is hidden
    // could fail.
    qunsetenv("VELL_USERPATH");
    Vell_InstallApplInfo(env.newApplInfo());
    Appl_Info->Init_Info();
    Appl_Info->FilesInfo->Local_IniFName = env.dir.filePath(u"User.ini"_s);
    // The argument chooses the box: 0 gives the one titled as waiting, 1 the About box.
    Vell_Show_StartupInfo(0);
    auto *box = qobject_cast<TVell_InfoF *>(Find_WindowForm(TVell_InfoF::WindowKind, 0));
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowTitle().trimmed(), Oxal_Texts.common.pleaseWait);
    QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QString versions = box->InfoHTM->HTMLText().join(QString());
    QCOMPARE(versions.count(u"Άγνωστη ακόμη!"_s), 2);
    QVERIFY(box->ASHTM->HTMLText().join(QString()).contains(u"Άγνωστος ακόμη!"_s));
    QVERIFY2(!versions.contains(u"bit]"_s), "the server's word size is not known before it answers");
    QVERIFY(!box->UserPathL->isVisible());
    // The box speaks Greek: Latin words are names only.
    QStringList texts;
    for (const QLabel *label : box->findChildren<QLabel *>())
        texts.append(label->text());
    for (const TOxalHTMLabel *label : {box->InfoHTM, box->ASHTM, box->UserPathL})
        texts.append(label->HTMLText().join(QString()));
    // The workstation's and the server's values stand in bold.
    const QRegularExpression value(u"<b> [^<]* </b>"_s);
    // Values have to be removed before tags: once the bold tags are gone, a Latin computer name
    // could no longer be told from the box's own words.
    const QRegularExpression tag(u"<[^>]*>"_s);
    const QRegularExpression latinWord(u"[A-Za-z]{2,}"_s);
    const QStringList names{u"Vell"_s, u"Tavrion"_s, u"IP"_s, u"bit"_s};
    for (QString &text : texts)
        for (const QRegularExpressionMatch &word : latinWord.globalMatch(text.remove(value).remove(tag)))
            QVERIFY2(names.contains(word.captured()), qPrintable(text));
    // Centred on the screen, whatever position the About box keeps.
    const QPoint offset = box->frameGeometry().center() - box->screen()->availableGeometry().center();
    // The centre of a rectangle with an even side is rounded to a whole pixel, so a small offset
    // is allowed. An offset of 1,-1 adds up to 2 and passes; 2,1 adds up to 3 and fails.
    QVERIFY2(offset.manhattanLength() <= 2, qPrintable(u"%1,%2"_s.arg(offset.x()).arg(offset.y())));
    box->CloseWindow();
    // Read only after CloseWindow, so that a position written on closing would be found as well.
    QVERIFY2(!TOxalIniFile(Appl_Info->FilesInfo->Local_IniFName).ValueExists(u"INFO"_s, u"WRECT"_s),
             "the start-up box keeps no position");
    // The program reports its own version.
    QVERIFY(!QCoreApplication::applicationVersion().isEmpty());
    // The check above that the version is not empty matters here, since every text starts with an
    // empty one. The file's version may carry further parts after the program's.
    QVERIFY(Oxal_GetFileVersionStr(QCoreApplication::applicationFilePath()).startsWith(QCoreApplication::applicationVersion()));
}

void TestStartup::aboutTwiceBringsTheSameBox()
{
    TShellTestEnv env;
    Vell_InstallApplInfo(env.newApplInfo());
    Appl_Info->Init_Info();
    Appl_Info->FilesInfo->Local_IniFName = env.dir.filePath(u"User.ini"_s);
    Vell_Show_StartupInfo(1);
    TOxalFormF *first = Find_WindowForm(TVell_InfoF::WindowKind, 0);
    QVERIFY(first);
    QCOMPARE(first->windowTitle().trimmed(), Oxal_Texts.common.about);
    Vell_Show_StartupInfo(1);
    TOxalArrayOfForm boxes;
    // The count alone would not tell a reused box from a replaced one, so the pointer is compared
    // as well.
    QCOMPARE(Get_OpenWindowsByKind(TVell_InfoF::WindowKind, boxes), 1);
    QCOMPARE(boxes.at(0), first);
    first->CloseWindow();
}

void TestStartup::versionPair_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("needed");
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown") << QString() << QString() << u"Άγνωστη ακόμη!"_s;
    // One known half is not enough: the pair is shown only when both versions are there.
    QTest::newRow("short") << u"1"_s << QString() << u"Άγνωστη ακόμη!"_s;
    QTest::newRow("known") << u"1"_s << u"1"_s << u"1 / 1"_s;
}

void TestStartup::versionPair()
{
    QFETCH(QString, current);
    QFETCH(QString, needed);
    QFETCH(QString, text);
    QCOMPARE(Vell_VersionPairText(current, needed), text);
}

// The moc output is included below because the Q_OBJECT class is declared in this .cpp and not in
// a header.
QTEST_MAIN(TestStartup)
#include "tst_Startup.moc"
