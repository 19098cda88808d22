#include "Oxal_RTXlsRep.h"
#include "Oxal_ScriptShell.h"
#include "ScriptEditorTestEnv.h"
#include "Vell_ScriptingSetup.h"

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_BitBtn.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Edit.h>
#include <Oxal_FormF.h>
#include <Oxal_EditWBtn.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_IniFiles.h>
#include <Oxal_LinkOpener.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptModules.h>
#include <Oxal_ScriptObjects.h>
#include <Oxal_StdClasses.h>
#include <Oxal_StdCtrls.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_Registry.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// Every script the program prepares reaches the framework's helpers, message
// box, settings files, application information and controls through the
// modules that the scripting setup entry registers; the logged-in user comes
// from a real server.
class TestApplScripts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void helpersAnswer_data();
    void helpersAnswer();
    void stringReplaceFlags_data();
    void stringReplaceFlags();
    void delimitedTextFillsTheScriptsArray();
    void controlPointOnTheScreen();
    void openWindowFoundByKindAndKey();
    void applInfoDates_data();
    void applInfoDates();
    void workArrayOutsideItsRangeRaisesAtItsLine();
    void workArrayAndFoldersOfTheApplication();
    void loggedInUserIsTheScriptsUser();
    void comboSelectionByObject_data();
    void comboSelectionByObject();
    void scriptFilledComboSelectsByObjAsInt();
    void messageBoxGetsKindButtonsAndEsc();
    void openingAndStarting_data();
    void openingAndStarting();
    void settingsFileDefaultsAndDatePairs();
    void settingsFileKeysSectionsAndLists();
    void settingsFileBadStoredDateIsAConvertError();
    void dateEditReachedByAScriptParsesItsText_data();
    void dateEditReachedByAScriptParsesItsText();
    void programControlsKeepTheirFrameworkClass_data();
    void programControlsKeepTheirFrameworkClass();
    void scriptsCreateFrameworkControls_data();
    void scriptsCreateFrameworkControls();
    void messageDlgShowsTheProgramsBox_data();
    void messageDlgShowsTheProgramsBox();
    void inputQueryAsksInTheProgramsDialog();
    void xlsReportHandsValuesAndTablesToTheWorkbookLayer();

private:
    bool run(const QString &body, const QString &declarations = QString());
    QString out() const { return m_script->variable(u"Out"_s).toString(); }
    QString failure() const { return m_script->error().text(); }
    QString tempFile(const QString &name) const { return m_env->dir.filePath(name); }

    TTestOffice m_office;
    std::unique_ptr<TTestWorkstation> m_client;
    TVell_ApplInfo m_vellInfo;
    TOxal_UserInfo m_vellUser;
    std::unique_ptr<TVell_DM> m_dm;
    std::unique_ptr<TVell_Registry> m_registry;
    std::unique_ptr<TScriptEditorTestEnv> m_env;
    std::unique_ptr<TOxalScript> m_script;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    int m_userId = 0;
};

void TestApplScripts::initTestCase()
{
    Oxal_InitFrameworkTexts();
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_client = std::make_unique<TTestWorkstation>(m_office);
    m_userId = m_client->logIn(u"sofia"_s, TTestOffice::demoPassword());
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_userId));
    m_dm = std::make_unique<TVell_DM>(m_vellInfo, m_vellUser);
    m_registry = std::make_unique<TVell_Registry>(m_vellInfo, *m_dm);
    Vell_ScriptingSetup(*m_registry);
}

void TestApplScripts::init()
{
    m_env = std::make_unique<TScriptEditorTestEnv>();
    User_Info = &m_client->user;
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_script = std::make_unique<TOxalScript>();
    Oxal_AddRegisteredModules(*m_script);
    m_script->addVariable(u"Out"_s, u"string"_s);
    m_script->addVariable(u"Ctl"_s, u"TObject"_s);
    m_script->addVariable(u"Dir"_s, u"string"_s, m_env->dir.path());
}

void TestApplScripts::cleanup()
{
    m_script.reset();
    m_messages.reset();
    User_Info = nullptr;
    m_env.reset();
}

bool TestApplScripts::run(const QString &body, const QString &declarations)
{
    m_script->setSource(u"%1\nbegin\n%2\nend."_s.arg(declarations, body));
    return m_script->compile() && m_script->execute();
}

void TestApplScripts::helpersAnswer_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    QTest::newRow("confirmation kind") << u"IntToStr(mtaConfirmation)"_s << u"3"_s;
    QTest::newRow("message kinds") << u"Format('%d%d%d%d', [mtaWarning, mtaError, mtaInformation, mtaCustom])"_s
                                   << u"0124"_s;
    QTest::newRow("empty date") << u"BoolToStr(MagicDate = EncodeDate(1900, 10, 1), True)"_s << u"True"_s;
    QTest::newRow("md5") << u"Get_MD5('abc')"_s << u"900150983CD24FB0D6963F7D28E17F72"_s;
    QTest::newRow("greek upper case") << u"Uni_UpperCase('Άρειος Πάγος')"_s << u"ΑΡΕΙΟΣ ΠΑΓΟΣ"_s;
    QTest::newRow("date read leniently") << u"FormatDateTime('yyyy-mm-dd', Oxal_Safe_StrToDate('5/3/17'))"_s
                                         << u"2017-03-05"_s;
    QTest::newRow("no date is 0") << u"FloatToStr(Oxal_Safe_StrToDate('αύριο'))"_s << u"0"_s;
    QTest::newRow("either decimal mark") << u"FloatToStr(Oxal_Safe_StrToFloat('1.5') + Oxal_Safe_StrToFloat('1,5'))"_s
                                         << u"3"_s;
    QTest::newRow("no number is 0") << u"FloatToStr(Oxal_Safe_StrToFloat('δέκα'))"_s << u"0"_s;
    QTest::newRow("guid") << u"IntToStr(Length(NewGUID)) + Copy(NewGUID, 1, 1)"_s << u"38{"_s;
    QTest::newRow("relative name expanded") << u"ExpandFileName('x.ipas')"_s << QDir::currentPath() + u"/x.ipas"_s;
    QTest::newRow("dots resolved") << u"ExpandFileName('/a/b/../c.ipas')"_s << u"/a/c.ipas"_s;
    QTest::newRow("unc as full path") << u"ExpandUNCFileName('x.ipas')"_s << QDir::currentPath() + u"/x.ipas"_s;
    QTest::newRow("folder part") << u"ExtractFilePath('/a/b/c.ipas')"_s << u"/a/b/"_s;
    QTest::newRow("name part") << u"ExtractFileName('/a/b/c.ipas')"_s << u"c.ipas"_s;
    QTest::newRow("extension") << u"ExtractFileExt('/a/b/c.ipas')"_s << u".ipas"_s;
    QTest::newRow("dot of a folder is no extension") << u"ExtractFileExt('/a.d/c')"_s << u""_s;
    QTest::newRow("moved to a folder") << u"ChangeFilePath('/a/b/c.ipas', '/tmp')"_s << u"/tmp/c.ipas"_s;
    QTest::newRow("new extension") << u"ChangeFileExt('/a/b/c.ipas', '.bak')"_s << u"/a/b/c.bak"_s;
    QTest::newRow("folders made with their parents")
        << u"BoolToStr(ForceDirectories(Dir + '/Υποθέσεις/2017') and DirectoryExists(Dir + '/Υποθέσεις/2017'), True)"_s
        << u"True"_s;
    QTest::newRow("no folder from nothing") << u"BoolToStr(ForceDirectories(''), True)"_s << u"False"_s;
    QTest::newRow("missing folder") << u"BoolToStr(DirectoryExists(Dir + '/καμία'), True)"_s << u"False"_s;
    QTest::newRow("a folder is no file") << u"BoolToStr(FileExists(Dir), True)"_s << u"False"_s;
    QTest::newRow("extension added") << u"ChangeFileExt('/a.d/c', '.txt')"_s << u"/a.d/c.txt"_s;
}

void TestApplScripts::helpersAnswer()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QVERIFY2(run(u"  Out := %1;"_s.arg(expression)), qPrintable(failure()));
    QCOMPARE(out(), expected);
}

void TestApplScripts::stringReplaceFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first, with case") << 0 << u"aXb-c"_s;
    QTest::newRow("every, with case") << 1 << u"aXb-c"_s;
    QTest::newRow("first, any case") << 2 << u"a-bxc"_s;
    QTest::newRow("every, any case") << 3 << u"a-b-c"_s;
    QTest::newRow("higher bits passed over") << 7 << u"a-b-c"_s;
}

void TestApplScripts::stringReplaceFlags()
{
    QFETCH(int, flags);
    QFETCH(QString, expected);
    QVERIFY2(run(u"  Out := StringReplace('aXbxc', 'x', '-', %1);"_s.arg(flags)), qPrintable(failure()));
    QCOMPARE(out(), expected);
}

void TestApplScripts::delimitedTextFillsTheScriptsArray()
{
    QVERIFY2(run(u"  A[3] := 'παλιό';\n"
                 "  N := DELIMSTRING_INTOARRAY('Αθήνα|Πειραιάς|', '|', A);\n"
                 "  Out := IntToStr(N) + ':' + A[0] + ',' + A[1] + ',' + A[2] + ',' + A[3];"_s,
                 u"var A: array[0..3] of string; N: Integer;"_s),
             qPrintable(failure()));
    QCOMPARE(out(), u"3:Αθήνα,Πειραιάς,,"_s);
}

void TestApplScripts::controlPointOnTheScreen()
{
    m_env->main->move(100, 50);
    m_env->main->show();
    TOxalEdit edit(m_env->main.get());
    edit.move(30, 40);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(m_env->main.get(), 60000));
    m_script->setVariable(u"Ctl"_s, Oxal_ScriptObject(*m_script, &edit));
    QVERIFY2(run(u"  L := 5; T := 6;\n"
                 "  GetControlScreenXY(TControl(Ctl), L, T);\n"
                 "  Out := IntToStr(L) + ',' + IntToStr(T);"_s,
                 u"var L, T: Integer;"_s),
             qPrintable(failure()));
    const QPoint screen = edit.mapToGlobal(QPoint(5, 6));
    QCOMPARE(out(), u"%1,%2"_s.arg(screen.x()).arg(screen.y()));
    QVERIFY(screen != QPoint(5, 6));
}

void TestApplScripts::openWindowFoundByKindAndKey()
{
    std::unique_ptr<TOxalFormF> card(TOxalFormF::CreateSDI<TOxalFormF>(637, 4711, true));
    QVERIFY(card);
    card->setWindowTitle(u"Ακίνητο"_s);
    QVERIFY2(run(u"  F := Find_WindowForm(637, 4711);\n"
                 "  if F <> nil then Out := F.Caption;\n"
                 "  if Find_WindowForm(637, 4712) = nil then Out := Out + '|';\n"
                 "  if Find_WindowForm(638, 4711) = nil then Out := Out + '|';"_s,
                 u"var F: TForm;"_s),
             qPrintable(failure()));
    QCOMPARE(out(), u"Ακίνητο||"_s);
}

void TestApplScripts::applInfoDates_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("expected");
    QTest::newRow("date 0") << u"Appl_Info.FDate(0)"_s << u""_s;
    QTest::newRow("application's format") << u"Appl_Info.FDate(EncodeDate(2017, 3, 5))"_s << u"05.03.2017"_s;
    QTest::newRow("empty format") << u"Appl_Info.FDate(EncodeDate(2017, 3, 5), '')"_s << u"05.03.2017"_s;
    QTest::newRow("own format") << u"Appl_Info.FDate(EncodeDate(2017, 3, 5), 'yyyy')"_s << u"2017"_s;
}

void TestApplScripts::applInfoDates()
{
    QFETCH(QString, call);
    QFETCH(QString, expected);
    QVERIFY2(run(u"  Out := %1;"_s.arg(call)), qPrintable(failure()));
    QCOMPARE(out(), expected);
}

void TestApplScripts::workArrayOutsideItsRangeRaisesAtItsLine()
{
    QVERIFY(!run(u"  Out := 'πριν';\n"
                 "  Out := VarToStr(Appl_Info.Var_Arr(21));\n"
                 "  Out := 'μετά';"_s));
    QCOMPARE(m_script->error().line, 4);
    QVERIFY2(failure().contains(u"Var_Arr"_s), qPrintable(failure()));
    QCOMPARE(out(), u"πριν"_s);

    QVERIFY(!run(u"  Out := VarToStr(Appl_Info.Var_Arr(-1));"_s));
    QVERIFY2(run(u"  try Appl_Info.Var_Arr(21); except on E: ERangeError do Out := 'ERangeError'; end;"_s),
             qPrintable(failure()));
    QCOMPARE(out(), u"ERangeError"_s);
}

void TestApplScripts::workArrayAndFoldersOfTheApplication()
{
    Appl_Info->Var_Arr[0] = 4711;
    Appl_Info->Var_Arr[20] = u"Παπαδόπουλος"_s;
    Appl_Info->FilesInfo->Temp_Path = u"/tmp/tavrion/"_s;
    QVERIFY2(run(u"  Out := IntToStr(Appl_Info.Var_Arr(0) + 1) + '|' + Appl_Info.Var_Arr(20) + '|' +\n"
                 "    Appl_Info.FI_TEMP_PATH + '|' + Appl_Info.FI_PRIVATE_PATH + '|' +\n"
                 "    IntToStr(Appl_Info.Appl_NextNeg_ID) + '|' + IntToStr(Appl_Info.Appl_NextNeg_ID);"_s),
             qPrintable(failure()));
    const QStringList parts = out().split(u'|');
    QCOMPARE(parts.size(), 6);
    QCOMPARE(parts.mid(0, 4), QStringList({u"4712"_s, u"Παπαδόπουλος"_s, u"/tmp/tavrion/"_s,
                                           Appl_Info->FilesInfo->Private_Path}));
    QVERIFY(parts[4].toInt() < 0);
    QCOMPARE(parts[5].toInt(), parts[4].toInt() - 1);
}

void TestApplScripts::loggedInUserIsTheScriptsUser()
{
    QVERIFY2(run(u"  Out := IntToStr(Appl_Info.AU_USER_ID);"_s), qPrintable(failure()));
    QCOMPARE(out(), QString::number(m_userId));
    QVERIFY(m_userId != 0);
}

void TestApplScripts::comboSelectionByObject_data()
{
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("object present") << -1 << u"Set_ComboSelByObjAsInt(TComboBox(Ctl), 30, 10)"_s << 2 << u""_s;
    QTest::newRow("object absent, fail item") << -1 << u"Set_ComboSelByObjAsInt(TComboBox(Ctl), 99, 20)"_s << 1 << u""_s;
    QTest::newRow("both absent keep selection") << 2 << u"Set_ComboSelByObjAsInt(TComboBox(Ctl), 98, 99)"_s << 2 << u""_s;
    QTest::newRow("selected object") << 1 << u"Out := IntToStr(Get_ComboSelObjAsInt(TComboBox(Ctl), -5))"_s << 1 << u"20"_s;
    QTest::newRow("no selection") << -1 << u"Out := IntToStr(Get_ComboSelObjAsInt(TComboBox(Ctl), -5))"_s << -1 << u"-5"_s;
    QTest::newRow("member selects") << -1 << u"TOxalComboBox(Ctl).SelectByObjAsInt(20)"_s << 1 << u""_s;
    QTest::newRow("member absent keeps") << 2 << u"TOxalComboBox(Ctl).SelectByObjAsInt(77)"_s << 2 << u""_s;
    QTest::newRow("member absent first") << 2 << u"TOxalComboBox(Ctl).SelectByObjAsInt(77, True)"_s << 0 << u""_s;
    QTest::newRow("member reads") << 0 << u"Out := IntToStr(TOxalComboBox(Ctl).ObjSelectedAsInt)"_s << 0 << u"10"_s;
    QTest::newRow("member reads none") << -1 << u"Out := IntToStr(TOxalComboBox(Ctl).ObjSelectedAsInt)"_s << -1
                                       << u"-1"_s;
}

// A combo box of a window, filled by the program with record IDs.
void TestApplScripts::comboSelectionByObject()
{
    QFETCH(int, selectedBefore);
    QFETCH(QString, statement);
    QFETCH(int, selectedAfter);
    QFETCH(QString, expected);
    TOxalComboBox combo(m_env->main.get());
    combo.AddItem(u"Αγωγή"_s, 10);
    combo.AddItem(u"Διαταγή πληρωμής"_s, 20);
    combo.AddItem(u"Έφεση"_s, 30);
    combo.setCurrentIndex(selectedBefore);
    m_script->setVariable(u"Ctl"_s, Oxal_ScriptObject(*m_script, &combo));
    QVERIFY2(run(u"  %1;"_s.arg(statement)), qPrintable(failure()));
    QCOMPARE(combo.currentIndex(), selectedAfter);
    QCOMPARE(out(), expected);
}

// Items that a script filled carry its objects, which ObjAsInt matches.
void TestApplScripts::scriptFilledComboSelectsByObjAsInt()
{
    QVERIFY2(run(u"  C := TOxalComboBox.Create(nil);\n"
                 "  A := TStringList.Create; B := TStringList.Create;\n"
                 "  C.Items.AddObject('Α', A);\n"
                 "  C.Items.AddObject('Β', B);\n"
                 "  Set_ComboSelByObjAsInt(C, ObjAsInt(B), 0);\n"
                 "  Out := IntToStr(C.ItemIndex);\n"
                 "  Set_ComboSelByObjAsInt(C, 12345, ObjAsInt(A));\n"
                 "  Out := Out + IntToStr(C.ItemIndex);\n"
                 "  if Get_ComboSelObjAsInt(C, 0) = ObjAsInt(A) then Out := Out + '=';\n"
                 "  C.Free; A.Free; B.Free;"_s,
                 u"var C: TOxalComboBox; A, B: TStringList;"_s),
             qPrintable(failure()));
    QCOMPARE(out(), u"10="_s);
}

void TestApplScripts::messageBoxGetsKindButtonsAndEsc()
{
    m_messages->queueAnswer(2);
    QVERIFY2(run(u"  Out := IntToStr(OxalMessageDlg('Συνέχεια;', 3, ['Ά&κυρο', '&Ναί'], 1));"_s),
             qPrintable(failure()));
    QCOMPARE(out(), u"2"_s);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Συνέχεια;"_s);
    QCOMPARE(m_messages->last().kind, 3);
    QCOMPARE(m_messages->last().buttons, QStringList({u"Ά&κυρο"_s, u"&Ναί"_s}));
    QCOMPARE(m_messages->last().escButton, 1);
}

void TestApplScripts::openingAndStarting_data()
{
    QTest::addColumn<QString>("target");     // in the test folder unless an address
    QTest::addColumn<QString>("statement");  // %1 the target's full name
    QTest::addColumn<QString>("opened");     // the URL the opener gets, %1 the full name
    QTest::addColumn<QStringList>("started"); // the program first, then its arguments
    QTest::newRow("missing file") << u"missing.pdf"_s << u"RT_ShellOpen('%1')"_s << u""_s << QStringList();
    QTest::newRow("document") << u"Αγωγή 12.pdf"_s << u"RT_ShellOpen('%1')"_s << u"file://%1"_s << QStringList();
    QTest::newRow("folder is no file") << u"folder"_s << u"RT_ShellOpen('%1')"_s << u""_s << QStringList();
    QTest::newRow("executable with params") << u"tool.sh"_s << u"RT_SHELLEXECUTE('%1', 'a \"b c\"')"_s << u""_s
                                            << QStringList({u"%1"_s, u"a"_s, u"b c"_s});
    QTest::newRow("executable without params") << u"tool.sh"_s << u"RT_ShellOpen('%1')"_s << u""_s
                                               << QStringList({u"%1"_s});
    QTest::newRow("params are no command") << u"tool.sh"_s << u"RT_SHELLEXECUTE('%1', '; rm -rf x')"_s << u""_s
                                           << QStringList({u"%1"_s, u";"_s, u"rm"_s, u"-rf"_s, u"x"_s});
    QTest::newRow("document by execute") << u"Αγωγή 12.pdf"_s << u"RT_SHELLEXECUTE('%1', '-x')"_s
                                         << u"file://%1"_s << QStringList();
    QTest::newRow("folder by execute") << u"folder"_s << u"RT_SHELLEXECUTE('%1')"_s << u"file://%1"_s
                                       << QStringList();
    QTest::newRow("address") << u"https://www.example.gr/a?b=1"_s << u"RT_SHELLEXECUTE('%1')"_s
                             << u"https://www.example.gr/a?b=1"_s << QStringList();
}

void TestApplScripts::openingAndStarting()
{
    QFETCH(QString, target);
    QFETCH(QString, statement);
    QFETCH(QString, opened);
    QFETCH(QStringList, started);
    QFile document(tempFile(u"Αγωγή 12.pdf"_s));
    QVERIFY(document.open(QIODevice::WriteOnly));
    document.close();
    QFile tool(tempFile(u"tool.sh"_s));
    QVERIFY(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/sh\n");
    tool.close();
    tool.setPermissions(tool.permissions() | QFileDevice::ExeOwner);
    QDir(m_env->dir.path()).mkdir(u"folder"_s);

    QList<QUrl> openedUrls;
    QList<QStringList> starts;
    const TOxalLinkOpener previousOpener = Oxal_SetLinkOpener([&openedUrls](const QUrl &url) { openedUrls << url; });
    const TOxalProgramStarter previousStarter =
        Oxal_SetProgramStarter([&starts](const QString &program, const QStringList &arguments) {
            starts << (QStringList(program) + arguments);
            return true;
        });
    const QString fullName = target.contains(u':') ? target : tempFile(target);
    const bool done = run(u"  %1;"_s.arg(statement.arg(fullName)));
    Oxal_SetLinkOpener(previousOpener);
    Oxal_SetProgramStarter(previousStarter);
    QVERIFY2(done, qPrintable(failure()));

    QList<QUrl> expectedUrls;
    if (!opened.isEmpty())
        expectedUrls << (opened.startsWith(u"file:"_s) ? QUrl::fromLocalFile(fullName) : QUrl(opened));
    QCOMPARE(openedUrls, expectedUrls);
    QList<QStringList> expectedStarts;
    if (!started.isEmpty()) {
        started[0] = started[0].arg(fullName);
        expectedStarts << started;
    }
    QCOMPARE(starts, expectedStarts);
    QCOMPARE(m_messages->count(), 0);
}

void TestApplScripts::settingsFileDefaultsAndDatePairs()
{
    const QString fileName = tempFile(u"Params.ini"_s);
    m_script->addVariable(u"IniName"_s, u"string"_s, fileName);
    QVERIFY2(run(u"  Ini := TOxalIniFile.Create(IniName);\n"
                 "  Out := IntToStr(Ini.ReadDefInteger('ΕΚΤΥΠΩΣΗ', 'Αντίγραφα', 2));\n"
                 "  Ini.WriteDatePair('ΕΚΤΥΠΩΣΗ', 'Περίοδος', EncodeDate(2017, 3, 5), EncodeDate(2017, 12, 31));\n"
                 "  Ini.ReadDatePair('ΕΚΤΥΠΩΣΗ', 'Περίοδος', 0, 0, A, B);\n"
                 "  Out := Out + '|' + FormatDateTime('dd.mm.yyyy', A) + '|' + FormatDateTime('dd.mm.yyyy', B);\n"
                 "  Ini.ReadDatePair('ΕΚΤΥΠΩΣΗ', 'Άλλη', EncodeDate(2020, 1, 1), EncodeDate(2020, 1, 2), A, B);\n"
                 "  Out := Out + '|' + FormatDateTime('dd.mm.yyyy', A) + '|' + FormatDateTime('dd.mm.yyyy', B);\n"
                 "  Out := Out + '|' + Ini.ReadDefString('ΕΚΤΥΠΩΣΗ', 'Τίτλος', 'Κατάσταση') + '|' +\n"
                 "    BoolToStr(Ini.ReadDefboolean('ΕΚΤΥΠΩΣΗ', 'Οριζόντια', True), True) + '|' +\n"
                 "    FloatToStr(Ini.ReadDefFloat('ΕΚΤΥΠΩΣΗ', 'Περιθώριο', 1.5));\n"
                 "  Ini.Free;"_s,
                 u"var Ini: TOxalIniFile; A, B: TDateTime;"_s),
             qPrintable(failure()));
    QCOMPARE(out(), u"2|05.03.2017|31.12.2017|01.01.2020|02.01.2020|Κατάσταση|True|1,5"_s);
    TOxalIniFile written(fileName);
    QCOMPARE(written.ReadInteger(u"ΕΚΤΥΠΩΣΗ"_s, u"Αντίγραφα"_s, -1), 2);
    QCOMPARE(written.ReadString(u"ΕΚΤΥΠΩΣΗ"_s, u"Τίτλος"_s, u"<none>"_s), u"Κατάσταση"_s);
    QVERIFY(written.ValueExists(u"ΕΚΤΥΠΩΣΗ"_s, u"Οριζόντια"_s));
    QVERIFY(written.ValueExists(u"ΕΚΤΥΠΩΣΗ"_s, u"Περιθώριο"_s));
    QVERIFY(!written.ValueExists(u"ΕΚΤΥΠΩΣΗ"_s, u"Άλλη"_s));
}

void TestApplScripts::settingsFileKeysSectionsAndLists()
{
    const QString fileName = tempFile(u"Lists.ini"_s);
    m_script->addVariable(u"IniName"_s, u"string"_s, fileName);
    QVERIFY2(run(u"  Ini := TOxalIniFile.Create(IniName);\n"
                 "  L := TStringList.Create; L.Add('Αθήνα'); L.Add('Λάρισα');\n"
                 "  Ini.WriteStrings('ΠΟΛΕΙΣ', L);\n"
                 "  L.Clear; Ini.ReadStrings('ΠΟΛΕΙΣ', L);\n"
                 "  Out := L.CommaText;\n"
                 "  D := TStringList.Create; D.Add('Χανιά');\n"
                 "  Ini.ReadDefStrings('ΝΗΣΙΑ', L, D);\n"
                 "  Out := Out + '|' + L.CommaText;\n"
                 "  Ini.WriteString('Α', 'Κλειδί', 'τιμή'); Ini.WriteInteger('Α', 'Αριθμός', 7);\n"
                 "  Ini.WriteBool('Α', 'Σημαία', True); Ini.WriteColor('Α', 'Χρώμα', 255);\n"
                 "  Out := Out + '|' + IntToStr(Ini.ReadInteger('Α', 'Αριθμός', 0)) +\n"
                 "    BoolToStr(Ini.ReadBool('Α', 'Σημαία', False), True) + IntToStr(Ini.ReadColor('Α', 'Χρώμα', 0));\n"
                 "  Ini.DeleteKey('Α', 'Κλειδί');\n"
                 "  Out := Out + '|' + BoolToStr(Ini.ValueExists('Α', 'Κλειδί'), True) +\n"
                 "    Ini.ReadString('Α', 'Κλειδί', 'καμία');\n"
                 "  Ini.EraseSection('Α');\n"
                 "  Out := Out + '|' + BoolToStr(Ini.ValueExists('Α', 'Αριθμός'), True);\n"
                 "  L.Free; D.Free; Ini.Free;"_s,
                 u"var Ini: TOxalIniFile; L, D: TStringList;"_s),
             qPrintable(failure()));
    QCOMPARE(out(), u"Αθήνα,Λάρισα|Χανιά|7True255|Falseκαμία|False"_s);
    TOxalIniFile written(fileName);
    QStringList islands;
    written.ReadStrings(u"ΝΗΣΙΑ"_s, islands);
    QCOMPARE(islands, QStringList({u"Χανιά"_s}));
}

void TestApplScripts::settingsFileBadStoredDateIsAConvertError()
{
    const QString fileName = tempFile(u"Bad.ini"_s);
    TOxalIniFile(fileName).WriteString(u"Α"_s, u"Ημερομηνία"_s, u"όχι ημερομηνία"_s);
    m_script->addVariable(u"IniName"_s, u"string"_s, fileName);
    QVERIFY2(run(u"  Ini := TOxalIniFile.Create(IniName);\n"
                 "  try\n"
                 "    Ini.ReadDate('Α', 'Ημερομηνία', 0);\n"
                 "    Out := 'read';\n"
                 "  except\n"
                 "    on E: EConvertError do Out := 'EConvertError';\n"
                 "  end;\n"
                 "  Ini.Free;"_s,
                 u"var Ini: TOxalIniFile;"_s),
             qPrintable(failure()));
    QCOMPARE(out(), u"EConvertError"_s);
}

void TestApplScripts::dateEditReachedByAScriptParsesItsText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QDate>("date");
    QTest::newRow("no such day") << u"31/02/2017"_s << false << QDate();
    QTest::newRow("a date") << u"05/03/2017"_s << true << QDate(2017, 3, 5);
}

// The user types into a window's date edit; the script reads the text.
void TestApplScripts::dateEditReachedByAScriptParsesItsText()
{
    QFETCH(QString, typed);
    QFETCH(bool, correct);
    QFETCH(QDate, date);
    m_env->main->show();
    TOxalDateEdit edit(m_env->main.get());
    edit.show();
    edit.setFocus();
    QTest::keyClicks(&edit, typed);
    m_script->setVariable(u"Ctl"_s, Oxal_ScriptObject(*m_script, &edit));
    QVERIFY2(run(u"  E := TOxalDateEdit(Ctl);\n"
                 "  E.DoDate;\n"
                 "  Out := BoolToStr(E.DateCorrect, True);"_s,
                 u"var E: TOxalDateEdit;"_s),
             qPrintable(failure()));
    QCOMPARE(out(), correct ? u"True"_s : u"False"_s);
    if (correct)
        QCOMPARE(Oxal_ToQDate(edit.Date()), date);
}

void TestApplScripts::programControlsKeepTheirFrameworkClass_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    for (const char *name : {"TOxalDateEdit", "TOxalComboBox", "TOxalMemo", "TOxalBitBtn", "TOxalLabel", "TOxalEdit",
                             "TOxalEditWBtn", "TOxalNumEdit", "TOxalPopupMenu", "TOxalMainMenu", "TOxalMenuItem"})
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(name);
}

// A control that a window hands to its script is of its framework class,
// so the script may use it as one.
void TestApplScripts::programControlsKeepTheirFrameworkClass()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    QWidget *parent = m_env->main.get();
    const std::map<QString, std::function<QObject *()>> makers = {
        {u"TOxalDateEdit"_s, [parent] { return new TOxalDateEdit(parent); }},
        {u"TOxalComboBox"_s, [parent] { return new TOxalComboBox(parent); }},
        {u"TOxalMemo"_s, [parent] { return new TOxalMemo(parent); }},
        {u"TOxalBitBtn"_s, [parent] { return new TOxalBitBtn(parent); }},
        {u"TOxalLabel"_s, [parent] { return new TOxalLabel(parent); }},
        {u"TOxalEdit"_s, [parent] { return new TOxalEdit(parent); }},
        {u"TOxalEditWBtn"_s, [parent] { return new TOxalEditWBtn(parent); }},
        {u"TOxalNumEdit"_s, [parent] { return new TOxalNumEdit(parent); }},
        {u"TOxalPopupMenu"_s, [parent] { return new TOxalPopupMenu(parent); }},
        {u"TOxalMainMenu"_s, [parent] { return new TOxalMainMenu(parent); }},
        {u"TOxalMenuItem"_s, [parent] { return new TOxalMenuItem(parent); }},
    };
    std::unique_ptr<QObject> control(makers.at(kind)());
    m_script->setVariable(u"Ctl"_s, Oxal_ScriptObject(*m_script, control.get()));
    QVERIFY2(run(u"  Out := Ctl.ClassName; X := %1(Ctl);"_s.arg(kind), u"var X: %1;"_s.arg(kind)),
             qPrintable(failure()));
    QCOMPARE(out(), expected);
}

void TestApplScripts::scriptsCreateFrameworkControls_data()
{
    QTest::addColumn<QString>("statements");
    QTest::addColumn<QString>("expected");
    QTest::newRow("edit") << u"X := TOxalEdit.Create(F); TOxalEdit(X).Text := 'Ν. Ιωάννου'; Out := TOxalEdit(X).Text"_s
                          << u"Ν. Ιωάννου"_s;
    QTest::newRow("memo lines") << u"X := TOxalMemo.Create(F); TOxalMemo(X).Lines.Add('α'); "
                                   "Out := IntToStr(TOxalMemo(X).Lines.Count)"_s
                                << u"1"_s;
    QTest::newRow("label caption") << u"X := TOxalLabel.Create(F); TOxalLabel(X).Caption := 'Ποσό'; "
                                      "Out := X.ClassName + ' ' + TOxalLabel(X).Caption"_s
                                   << u"TOxalLabel Ποσό"_s;
    QTest::newRow("button is a button") << u"X := TOxalBitBtn.Create(F); TButton(X).Caption := 'Εκτέλεση'; "
                                           "Out := TOxalBitBtn(X).Caption"_s
                                        << u"Εκτέλεση"_s;
    QTest::newRow("date edit") << u"X := TOxalDateEdit.Create(F); TOxalDateEdit(X).Text := '1/1/2020'; "
                                  "TOxalDateEdit(X).DoDate; Out := BoolToStr(TOxalDateEdit(X).DateCorrect, True)"_s
                               << u"True"_s;
}

void TestApplScripts::scriptsCreateFrameworkControls()
{
    QFETCH(QString, statements);
    QFETCH(QString, expected);
    QVERIFY2(run(u"  F := TForm.Create(nil);\n  %1;\n  F.Free;"_s.arg(statements), u"var F: TForm; X: TControl;"_s),
             qPrintable(failure()));
    QCOMPARE(out(), expected);
}

void TestApplScripts::messageDlgShowsTheProgramsBox_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("escButton");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("result");
    const QString yes = u"&Ναί"_s;
    const QString no = u"Όχ&ι"_s;
    QTest::newRow("yes or no, no pressed")
        << u"IntToStr(MessageDlg('Διαγραφή;', mtConfirmation, mbYesNo, 0))"_s << 2
        << QStringList{u"^"_s + yes, no} << 2 << int(mkQuestion) << u"7"_s;
    QTest::newRow("yes, no or cancel, Esc on cancel")
        << u"IntToStr(MessageDlg('Αποθήκευση;', mtWarning, mbYesNoCancel, 0))"_s << 3
        << QStringList{u"^"_s + yes, no, Oxal_MsgCancelCaption()} << 3 << int(mkWarning) << u"2"_s;
    QTest::newRow("a set of its own, OK pressed")
        << u"IntToStr(MessageDlg('Τέλος', mtInformation, [mbOK], 0))"_s << 1
        << QStringList{u"^"_s + Oxal_MsgOKCaption()} << 1 << int(mkInformation) << u"1"_s;
    QTest::newRow("ShowMessage") << u"'shown'; ShowMessage('Έτοιμο')"_s << 1
                                 << QStringList{Oxal_MsgOKCaption()} << 1 << int(mkNoIcon) << u"shown"_s;
}

// Every script the program prepares shows its boxes in the framework's
// message box and goes on with what the user chose.
void TestApplScripts::messageDlgShowsTheProgramsBox()
{
    QFETCH(QString, call);
    QFETCH(int, pressed);
    QFETCH(QStringList, buttons);
    QFETCH(int, escButton);
    QFETCH(int, kind);
    QFETCH(QString, result);
    m_messages->queueAnswer(pressed);
    QVERIFY2(run(u"  Out := %1;"_s.arg(call)), qPrintable(failure()));
    QCOMPARE(out(), result);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().buttons, buttons);
    QCOMPARE(m_messages->last().escButton, escButton);
    QCOMPARE(m_messages->last().kind, kind);
}

void TestApplScripts::inputQueryAsksInTheProgramsDialog()
{
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [](TSimpleInputForm *dialog) {
        auto *edit = qobject_cast<QLineEdit *>(dialog->co[1].input);
        if (edit)
            edit->setText(u"Α-101/2026"_s);
        dialog->OkBClick();
        return false;
    });
    QVERIFY2(run(u"  V := 'Α-';\n"
                 "  if InputQuery('Αναζήτηση', 'Κωδικός:', V) then Out := V else Out := 'closed';"_s,
                 u"var V: string;"_s),
             qPrintable(failure()));
    QCOMPARE(out(), u"Α-101/2026"_s);
}

void TestApplScripts::xlsReportHandsValuesAndTablesToTheWorkbookLayer()
{
    TOxalDataSet cases;
    cases.setObjectName(u"Cases"_s);
    QList<TOxalXlsReportJob> jobs;
    const TOxalXlsTemplateFiller previous =
        Oxal_SetXlsTemplateFiller([&jobs](const TOxalXlsReportJob &job) { jobs << job; });
    m_script->setVariable(u"Ctl"_s, Oxal_ScriptObject(*m_script, &cases));
    const bool done = run(u"  R := TOxalRT_XlsRep.Create;\n"
                          "  R.SetValue('Πλήθος', 12);\n"
                          "  R.SetValue('Ποσό', 1250.5);\n"
                          "  R.SetValue('Τίτλος', 'Πρώτος');\n"
                          "  R.SetValue('Τίτλος', 'Εκκρεμείς');\n"
                          "  R.SetValue('Ημέρα', EncodeDate(2017, 3, 5));\n"
                          "  R.SetValue('Ενεργή', True);\n"
                          "  R.SetValue('Κενό', Null);\n"
                          "  R.AddTable('CASES', TDataSet(Ctl));\n"
                          "  R.Run('/t/Templ.xls', '/t/Out.xls');\n"
                          "  R.Free;"_s,
                          u"var R: TOxalRT_XlsRep;"_s);
    Oxal_SetXlsTemplateFiller(previous);
    QVERIFY2(done, qPrintable(failure()));
    QCOMPARE(jobs.size(), 1);
    const TOxalXlsReportJob &job = jobs.first();
    QCOMPARE(job.templateFileName, u"/t/Templ.xls"_s);
    QCOMPARE(job.workbookFileName, u"/t/Out.xls"_s);
    const QList<std::pair<QString, QVariant>> expected = {
        {u"Πλήθος"_s, 12.0}, {u"Ποσό"_s, 1250.5}, {u"Τίτλος"_s, u"Εκκρεμείς"_s},
        {u"Ημέρα"_s, 42799.0}, {u"Ενεργή"_s, 1.0},
    };
    QCOMPARE(job.values, expected);
    QCOMPARE(job.tables.size(), 1);
    QCOMPARE(job.tables[0].first, u"CASES"_s);
    QCOMPARE(job.tables[0].second.data(), &cases);
    QCOMPARE(m_messages->count(), 0);
}

QTEST_MAIN(TestApplScripts)
#include "tst_ApplScripts.moc"
