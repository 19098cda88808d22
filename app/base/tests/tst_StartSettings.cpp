// The last-accessed lists' settings, the current actions shown at start and
// the workstation's preferences, read from a per-user settings file in a
// temporary folder: a first start writes the defaults it took, a second
// changes nothing, stored values win.

#include <Oxal_IniFiles.h>
#include <Vell_ApplInfo.h>
#include <Vell_ExtApplsSettings.h>
#include <Vell_SelectCasesSettings.h>
#include <Vell_UserSettings.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// QtTest calls init() and cleanup() around each test function and each data row, so every row gets
// a new info object and starts without a settings file. The folder itself is shared by all of them
// until the test object goes.
class TestStartSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void firstStartWritesTheDefaults_data();
    void firstStartWritesTheDefaults();
    void secondStartChangesNothing();
    void storedValuesAreTaken();
    void companionProgramsKeepTheirFirstTen();

private:
    void loadAll();
    QByteArray fileBytes() const;

    QTemporaryDir m_dir;
    std::unique_ptr<TVell_ApplInfo> m_info;
};

void TestStartSettings::init()
{
    m_info = std::make_unique<TVell_ApplInfo>();
    m_info->Init_Info();
    // Assigned after Init_Info() so that this path has the last word and the tests write into the
    // temporary folder, not into a real user's settings.
    m_info->FilesInfo->Local_IniFName = m_dir.filePath(u"User_Tavrion.ini"_s);
    QFile::remove(m_info->FilesInfo->Local_IniFName);
    // Both globals point at the one object that m_info owns. The loaders without parameters,
    // called in loadAll(), can reach it only this way.
    Vell_ApplInfo = m_info.get();
    Appl_Info = m_info.get();
}

void TestStartSettings::cleanup()
{
    // The globals are cleared before the object is destroyed, so neither of them ever points at
    // freed memory.
    Vell_ApplInfo = nullptr;
    Appl_Info = nullptr;
    m_info.reset();
}

void TestStartSettings::loadAll()
{
    // These two find the settings file through the global info object, while Vell_ReadUserSettings
    // gets file and object as arguments. All three must use the same path, or fileBytes() would
    // see only part of what was written.
    Vell_Load_LastAccLogSettings();
    Vell_Load_AutoStartCurrEnergSettings();
    TOxalIniFile ini(m_info->FilesInfo->Local_IniFName);
    Vell_ReadUserSettings(ini, *m_info);
}

QByteArray TestStartSettings::fileBytes() const
{
    QFile file(m_info->FilesInfo->Local_IniFName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestStartSettings::firstStartWritesTheDefaults_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("written"); // empty: not written
    const QString lastAcc = u"LASTACC_LOG_SETTINGS"_s, autoStart = u"AUTO_START_CURR_ENERG"_s;
    QTest::newRow("persons logged") << lastAcc << u"LogSynall"_s << u"1"_s;
    QTest::newRow("last customers") << lastAcc << u"MaxLog_Cust"_s << u"100"_s;
    QTest::newRow("last opponents") << lastAcc << u"MaxLog_Anti"_s << u"100"_s;
    QTest::newRow("last external lawyers") << lastAcc << u"MaxLog_Edik"_s << u"10"_s;
    QTest::newRow("last opponents' lawyers") << lastAcc << u"MaxLog_Adik"_s << u"10"_s;
    QTest::newRow("last bailiffs") << lastAcc << u"MaxLog_Dep"_s << u"30"_s;
    QTest::newRow("last notaries") << lastAcc << u"MaxLog_Symb"_s << u"10"_s;
    QTest::newRow("last contacts") << lastAcc << u"MaxLog_Epaf"_s << u"50"_s;
    // This key is read when the file has it, as storedValuesAreTaken() shows, but a first start
    // does not add it.
    QTest::newRow("actions windows logged") << lastAcc << u"LogCasesEnerg"_s << QString();
    QTest::newRow("last actions windows") << lastAcc << u"MaxLogCasesEnerg"_s << u"100"_s;
    QTest::newRow("cases logged") << lastAcc << u"LogCases"_s << u"1"_s;
    QTest::newRow("last cases") << lastAcc << u"MaxLogCases"_s << u"100"_s;
    QTest::newRow("ledger documents logged") << lastAcc << u"LogLgDocs"_s << u"1"_s;
    QTest::newRow("last ledger documents") << lastAcc << u"MaxLogLgDocs"_s << u"100"_s;
    QTest::newRow("records logged") << u"USER_SETTINGS"_s << u"User_DbLog_Enabled"_s << u"1"_s;
    QTest::newRow("action dates from") << autoStart << u"DateOffSet1"_s << u"3"_s;
    QTest::newRow("action dates to") << autoStart << u"DateOffSet2"_s << u"10"_s;
    QTest::newRow("deadlines from") << autoStart << u"LimDateOffSet1"_s << u"3"_s;
    QTest::newRow("deadlines to") << autoStart << u"LimDateOffSet2"_s << u"15"_s;
    QTest::newRow("shown at start") << autoStart << u"On_LoginDispEnerg"_s << u"0"_s;
    QTest::newRow("pending ones too") << autoStart << u"On_LoginDispEkkr"_s << u"0"_s;
    QTest::newRow("at every start") << autoStart << u"On_LoginDispAlways"_s << u"0"_s;
}

void TestStartSettings::firstStartWritesTheDefaults()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, written);
    loadAll();
    const TOxalIniFile ini(m_info->FilesInfo->Local_IniFName);
    // Presence is tested apart from the value, because ReadString with an empty default could not
    // tell a missing key from an empty one.
    QCOMPARE(ini.ValueExists(section, key), !written.isEmpty());
    if (!written.isEmpty())
        QCOMPARE(ini.ReadString(section, key, QString()), written);
}

void TestStartSettings::secondStartChangesNothing()
{
    loadAll();
    const QByteArray first = fileBytes();
    // fileBytes() also returns an empty array when the file can't be opened. Without this check
    // two failed reads would compare equal and the test would pass.
    QVERIFY(!first.isEmpty());
    loadAll();
    // Comparing bytes rather than values also catches keys that were added, moved or written in
    // another form.
    QCOMPARE(fileBytes(), first);
}

// A current flag that the file lacks is kept and written as it is.
void TestStartSettings::storedValuesAreTaken()
{
    {
        // The block ends the life of this writer before loadAll() opens the same file.
        TOxalIniFile ini(m_info->FilesInfo->Local_IniFName);
        // The stored numbers differ from the defaults of a first start, 7 against 3 and 5 against
        // 30, so a loader that ignored the file would be noticed.
        ini.WriteInteger(u"AUTO_START_CURR_ENERG"_s, u"DateOffSet1"_s, 7);
        ini.WriteInteger(u"LASTACC_LOG_SETTINGS"_s, u"MaxLog_Dep"_s, 5);
        ini.WriteBool(u"LASTACC_LOG_SETTINGS"_s, u"LogCasesEnerg"_s, false);
    }
    // A first start writes 0 for this flag, so a load that reset it to its default would fail both
    // checks below.
    m_info->AutoTimer_Info.AutoDispEkkr = true;
    loadAll();
    QCOMPARE(m_info->AutoTimer_Info.EnDate1, 7);
    QCOMPARE(m_info->UserLogInfo.Max_lastDEP, 5);
    QVERIFY(!m_info->UserLogInfo.Last_CaseEnergLog);
    QVERIFY(m_info->AutoTimer_Info.AutoDispEkkr);
    const TOxalIniFile ini(m_info->FilesInfo->Local_IniFName);
    // The default passed here is false, so only a true that was really written can satisfy the
    // check.
    QVERIFY(ini.ReadBool(u"AUTO_START_CURR_ENERG"_s, u"On_LoginDispEkkr"_s, false));
}

void TestStartSettings::companionProgramsKeepTheirFirstTen()
{
    QStringList entries;
    // The list is two entries longer than the limit, so the cut is exercised. Both %1 markers take
    // the same number: i = 1 gives "Πρόγραμμα 1|||/usr/bin/p1|||".
    for (int i = 1; i <= Vell_MaxExtAppls + 2; ++i)
        entries << u"Πρόγραμμα %1|||/usr/bin/p%1|||"_s.arg(i);
    m_info->ProgramsList = entries;
    {
        TOxalIniFile ini(m_info->FilesInfo->Local_IniFName);
        Vell_WriteExtAppls(ini, *m_info);
    }
    // Emptied so that the entries compared below can come only from the file and not from the list
    // that was just written.
    m_info->ProgramsList.clear();
    Vell_ReadExtAppls(TOxalIniFile(m_info->FilesInfo->Local_IniFName), *m_info);
    QCOMPARE(m_info->ProgramsList, entries.mid(0, Vell_MaxExtAppls));
}

QTEST_MAIN(TestStartSettings)
#include "tst_StartSettings.moc"
