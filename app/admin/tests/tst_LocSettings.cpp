// The hooks that load and store the workstation's own settings, over a
// per-user settings file in a temporary folder.

#include <Oxal_IniFiles.h>
#include <Vell_ApplInfo.h>
#include <Vell_LocSettings.h>
#include <Vell_SelectCasesSettings.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// Checks the loading and saving of a workstation's settings against a real file in a temporary
// folder. The functions under test take only a set of bits that picks the groups of settings, and
// reach everything else through two global pointers, which are aimed at a new TVell_ApplInfo for
// every test and data row. Loading also writes: a key that is missing from the file is added with
// its default. So the tests look at both sides, the values in memory and the text a second
// TOxalIniFile reads from the same path.
class TestLocSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void loadReadsEverySectionFromOneOpenFile();
    void loadKeepsAFileOpenedBefore();
    void companionProgramsGoOnlyWithTheirBit_data();
    void companionProgramsGoOnlyWithTheirBit();
    void firstStartWritesTheWorkstationDefaults_data();
    void firstStartWritesTheWorkstationDefaults();
    void secondStartChangesNothing();
    void storedPreferencesAreRead_data();
    void storedPreferencesAreRead();
    void savingWritesWhatMemoryHolds();

private:
    QByteArray fileBytes() const;

    QTemporaryDir m_dir;
    std::unique_ptr<TVell_ApplInfo> m_info;
};

// The path is set after Init_Info and the file of the test before is removed, so each test and
// data row begins like a first start. Removing a file that is not there just returns false, which
// does no harm here.
void TestLocSettings::init()
{
    m_info = std::make_unique<TVell_ApplInfo>();
    m_info->Init_Info();
    m_info->FilesInfo->Local_IniFName = m_dir.filePath(u"User_Tavrion.ini"_s);
    QFile::remove(m_info->FilesInfo->Local_IniFName);
    // Both globals point to the one object; m_info keeps the ownership.
    Vell_ApplInfo = m_info.get();
    Appl_Info = m_info.get();
}

// The globals are cleared before the object goes, so they never point to a destroyed one.
void TestLocSettings::cleanup()
{
    Vell_ApplInfo = nullptr;
    Appl_Info = nullptr;
    m_info.reset();
}

// The telephony keys are read from the file the hook holds open, and the
// file is closed again afterwards.
void TestLocSettings::loadReadsEverySectionFromOneOpenFile()
{
    const TOxalIniFile *telephonyFile = nullptr;
    // The function refers to a local variable of this test, so it must not be called once the test
    // has returned; cleanup destroys m_info and the function with it.
    m_info->Holders_Info.LoadTelLocalSettings_Holder = [this, &telephonyFile](TOxalIniFile &ini) {
        telephonyFile = &ini;
        QCOMPARE(&ini, m_info->Local_IniFile.get());
    };
    Load_User_IniSettings(0xFFFF);
    QVERIFY(telephonyFile);
    // An empty Local_IniFile means that the load closed what it had opened. From here
    // telephonyFile may only be tested against null, not followed.
    QVERIFY(!m_info->Local_IniFile);
    const TOxalIniFile ini(m_info->FilesInfo->Local_IniFName);
    // The default of -1 is not a value the load writes, so a missing key cannot pass for the 30 or
    // the 15 expected.
    QCOMPARE(ini.ReadInteger(u"LASTACC_LOG_SETTINGS"_s, u"MaxLog_Dep"_s, -1), 30);
    QCOMPARE(ini.ReadInteger(u"AUTO_START_CURR_ENERG"_s, u"LimDateOffSet2"_s, -1), 15);
}

void TestLocSettings::loadKeepsAFileOpenedBefore()
{
    bool opened = false;
    // opened reports whether this very call opened the file. Here it did, so the file belongs to
    // the test and the load has to leave it open.
    QVERIFY(m_info->OpenLocalIniIfNeeds(opened));
    QVERIFY(opened);
    Load_User_IniSettings(0xFFFF);
    QVERIFY(m_info->Local_IniFile);
    // The test opened the file, so the test closes it.
    m_info->CloseLocalIni();
}

// The list of programs has a bit of its own: it travels with all bits set or with that one, and
// not with the workstation's.
void TestLocSettings::companionProgramsGoOnlyWithTheirBit_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("carried");
    QTest::newRow("all") << 0xFFFF << true;
    QTest::newRow("the programs' bit") << int(Vell_LocSettingsExtAppls) << true;
    QTest::newRow("the workstation's bit") << int(Vell_LocSettingsWorkstation) << false;
}

void TestLocSettings::companionProgramsGoOnlyWithTheirBit()
{
    QFETCH(int, flags);
    QFETCH(bool, carried);
    // The entries contain the separator themselves, and one has text after the last of them, so
    // the round trip also shows that the inner parts survive.
    const QStringList programs{u"Αριθμομηχανή|||/usr/bin/calc|||"_s, u"Σημειώσεις|||/usr/bin/notes|||-n"_s};
    m_info->ProgramsList = programs;
    Save_User_IniSettings(Vell_LocSettingsExtAppls);
    // A different list in memory tells the two outcomes apart: with the programs' bit the saved
    // pair comes back, with the workstation's bit this single entry stays.
    m_info->ProgramsList = {u"Άλλο|||x|||"_s};
    Load_User_IniSettings(flags);
    QCOMPARE(m_info->ProgramsList, carried ? programs : QStringList{u"Άλλο|||x|||"_s});
}

// A file that cannot be opened gives an empty array, the same as an empty file, so a caller
// comparing two results has to make sure first that there is something in them.
QByteArray TestLocSettings::fileBytes() const
{
    QFile file(m_info->FilesInfo->Local_IniFName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestLocSettings::firstStartWritesTheWorkstationDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("written"); // empty: not written
    // The values are the text expected in the file: truth values as 0 or 1, colours as decimal
    // numbers. Each pair becomes a data row named after its key, so a failure names the setting.
    const QList<std::pair<const char16_t *, const char16_t *>> defaults{
        {u"EditColor", u"15269887"},          {u"EditSelColor", u"11599871"},
        {u"AutoSelect", u"1"},                {u"BtnColor1", u"16316664"},
        {u"BtnColor2", u"13028560"},          {u"BtnUseGradient", u"1"},
        {u"WallPaper_FName", u""},            {u"WallPaper_Color", u"14811134"},
        {u"NewCase_Dept_ID", u"0"},           {u"NewCase_DefBasCateg_ID", u"0"},
        {u"NewCase_dikast_id", u"0"},         {u"NewCase_dikuser_id", u"0"},
        {u"NewCase_DefCust_id", u"0"},        {u"NewEnerg_DefUser", u"-101"},
        {u"NewEnerg_AutoDate", u"0"},         {u"NewEnerg_AutoTime", u"0"},
        {u"TemplatesPath_forNew", u""},       {u"UseWordProt", u"0"},
        {u"UseExcelProt", u"0"},              {u"Offversion", u"9"},
        {u"DocType", u"0"},                   {u"XlsType", u"0"},
        {u"MaxLocalFileSize", u"0"},          {u"MaxLocalFileNum", u"0"},
        {u"WarnRemoteFiles", u"0"},           {u"AutoTempDelete", u"0"},
        {u"ThreadAnti_On", u"1"},             {u"AutoRefresh_Templates", u"0"},
        {u"User_PopupEnerg", u"0"},           {u"User_DbLog_Enabled", u"1"},
        {u"EnshmaEnerg", u"0"}};
    for (const auto &[key, value] : defaults)
        QTest::newRow(QString::fromUtf16(key).toUtf8()) << QString::fromUtf16(key) << QString::fromUtf16(value);
    // The old joint key is read where it exists but is not created on a first start.
    QTest::newRow("the old automatic date and time") << u"NewEnerg_AutoDateTime"_s << QString();
}

// An empty text default is still written: the key is there for the user to
// find and fill.
void TestLocSettings::firstStartWritesTheWorkstationDefaults()
{
    QFETCH(QString, key);
    QFETCH(QString, written);
    m_info->AutoSelectOn = true; // as the start-up sets it
    Load_User_IniSettings(0xFFFF);
    const TOxalIniFile ini(m_info->FilesInfo->Local_IniFName);
    // The key's name decides and not an empty text, because WallPaper_FName and
    // TemplatesPath_forNew are written with an empty value. The question mark as default then
    // tells such a value from a missing key.
    const bool expected = key != u"NewEnerg_AutoDateTime"_s;
    QCOMPARE(ini.ValueExists(u"USER_SETTINGS"_s, key), expected);
    if (expected)
        QCOMPARE(ini.ReadString(u"USER_SETTINGS"_s, key, u"?"_s), written);
}

// Compares the whole file byte by byte, so a second load may not add, reorder or rewrite anything.
// The checks for the three sections come first, so two empty results cannot pass as equal.
void TestLocSettings::secondStartChangesNothing()
{
    Load_User_IniSettings(0xFFFF);
    const QByteArray first = fileBytes();
    QVERIFY(first.contains("[USER_SETTINGS]"));
    QVERIFY(first.contains("[AUTO_START_CURR_ENERG]"));
    QVERIFY(first.contains("[LASTACC_LOG_SETTINGS]"));
    Load_User_IniSettings(0xFFFF);
    QCOMPARE(fileBytes(), first);
}

void TestLocSettings::storedPreferencesAreRead_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QStringList>("writtenBack");
    // The old key fills both new ones: its 1 gives date 1 and time 1, and both are written while
    // the old key stays.
    QTest::newRow("the old automatic date and time")
        << QStringList{u"NewEnerg_AutoDateTime=1"_s} << u"date 1 time 1"_s
        << QStringList{u"NewEnerg_AutoDate=1"_s, u"NewEnerg_AutoTime=1"_s, u"NewEnerg_AutoDateTime=1"_s};
    // Each new key is judged by itself. The time has its own 0 and keeps it; the date has no key
    // yet and takes the 1 of the old one.
    QTest::newRow("the new keys win over the old")
        << QStringList{u"NewEnerg_AutoDateTime=1"_s, u"NewEnerg_AutoTime=0"_s} << u"date 1 time 0"_s
        << QStringList{u"NewEnerg_AutoDate=1"_s, u"NewEnerg_AutoTime=0"_s};
    // Values outside the known types are read as 1, but the file keeps the 0 and the -5 it had.
    QTest::newRow("older file types") << QStringList{u"DocType=0"_s, u"XlsType=-5"_s} << u"doc 1 xls 1"_s
                                      << QStringList{u"DocType=0"_s, u"XlsType=-5"_s};
    QTest::newRow("a field colour") << QStringList{u"EditColor=15269887"_s} << u"colour 15269887"_s
                                    << QStringList{u"EditColor=15269887"_s};
    QTest::newRow("a court for new cases") << QStringList{u"NewCase_dikast_id=12"_s} << u"court 12"_s
                                           << QStringList{u"NewCase_dikast_id=12"_s};
}

void TestLocSettings::storedPreferencesAreRead()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, read);
    QFETCH(QStringList, writtenBack);
    {
        // The inner block ends the writing object before the load opens the same file.
        TOxalIniFile ini(m_info->FilesInfo->Local_IniFName);
        // Splits at the first equals sign only: section 0 is the key and everything from section 1
        // on is the value.
        for (const QString &line : std::as_const(stored))
            ini.WriteString(u"USER_SETTINGS"_s, line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    // A colour other than the stored one, so the expected number has to come from the file.
    m_info->NormEdColor = 0x123456;
    Load_User_IniSettings(Vell_LocSettingsWorkstation);
    const TDefValues &defaults = m_info->DefUV;
    const TZephFiles_Info &docs = *m_info->ZephFilesInfo;
    // The first stored key chooses which text to compare, so a new data row needs its leading key
    // in the table below. A key that is not there gives an empty text and fails.
    const QString key = stored.constFirst().section(u'=', 0, 0);
    const QHash<QString, QString> shown{
        {u"NewEnerg_AutoDateTime"_s,
         u"date %1 time %2"_s.arg(int(defaults.NewEnerg_AutoDate)).arg(int(defaults.NewEnerg_AutoTime))},
        {u"DocType"_s, u"doc %1 xls %2"_s.arg(docs.DocType).arg(docs.XlsType)},
        {u"EditColor"_s, u"colour %1"_s.arg(m_info->NormEdColor)},
        {u"NewCase_dikast_id"_s, u"court %1"_s.arg(defaults.dikast_id)}};
    QCOMPARE(shown.value(key), read);
    const TOxalIniFile ini(m_info->FilesInfo->Local_IniFName);
    for (const QString &line : std::as_const(writtenBack))
        QCOMPARE(ini.ReadString(u"USER_SETTINGS"_s, line.section(u'=', 0, 0), u"?"_s), line.section(u'=', 1));
}

// What the window changed in memory is what the next start reads.
void TestLocSettings::savingWritesWhatMemoryHolds()
{
    // The first load fills the file with defaults, so the save has to replace values that are
    // already there.
    Load_User_IniSettings(0xFFFF);
    m_info->SelEdColor = 0x00FF8040;
    m_info->DefUV.dikast_id = 7;
    m_info->DefUV.NewEnerg_DefUser = -102;
    m_info->ZephFilesInfo->WarnRemoteFiles = true;
    m_info->ZephFilesInfo->MaxLocalFileNum = 250;
    m_info->AutoTimer_Info.EnDate2 = 21;
    m_info->FilesInfo->WallPaper_FName = u"clear"_s;
    Save_User_IniSettings(0xFFFF);
    // Memory is wiped between saving and loading; without this the checks would pass on the values
    // the test itself had set.
    m_info->SelEdColor = 0;
    m_info->DefUV = TDefValues();
    *m_info->ZephFilesInfo = TZephFiles_Info();
    m_info->AutoTimer_Info = TAutoTimerInfo();
    m_info->FilesInfo->WallPaper_FName.clear();
    Load_User_IniSettings(0xFFFF);
    QCOMPARE(m_info->SelEdColor, TColor(0x00FF8040));
    QCOMPARE(m_info->DefUV.dikast_id, 7);
    QCOMPARE(m_info->DefUV.NewEnerg_DefUser, -102);
    QVERIFY(m_info->ZephFilesInfo->WarnRemoteFiles);
    QCOMPARE(m_info->ZephFilesInfo->MaxLocalFileNum, 250);
    QCOMPARE(m_info->AutoTimer_Info.EnDate2, 21);
    QCOMPARE(m_info->FilesInfo->WallPaper_FName, u"clear"_s);
}

QTEST_MAIN(TestLocSettings)
#include "tst_LocSettings.moc"
