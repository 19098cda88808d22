// The hooks that load and store the workstation's own settings, over a
// per-user settings file in a temporary folder.

#include <Oxal_IniFiles.h>
#include <Vell_ApplInfo.h>
#include <Vell_LocSettings.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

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

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TVell_ApplInfo> m_info;
};

void TestLocSettings::init()
{
    m_info = std::make_unique<TVell_ApplInfo>();
    m_info->Init_Info();
    m_info->FilesInfo->Local_IniFName = m_dir.filePath(u"User_Tavrion.ini"_s);
    QFile::remove(m_info->FilesInfo->Local_IniFName);
    Vell_ApplInfo = m_info.get();
    Appl_Info = m_info.get();
}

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
    m_info->Holders_Info.LoadTelLocalSettings_Holder = [this, &telephonyFile](TOxalIniFile &ini) {
        telephonyFile = &ini;
        QCOMPARE(&ini, m_info->Local_IniFile.get());
    };
    Load_User_IniSettings(0xFFFF);
    QVERIFY(telephonyFile);
    QVERIFY(!m_info->Local_IniFile);
    const TOxalIniFile ini(m_info->FilesInfo->Local_IniFName);
    QCOMPARE(ini.ReadInteger(u"LASTACC_LOG_SETTINGS"_s, u"MaxLog_Dep"_s, -1), 30);
    QCOMPARE(ini.ReadInteger(u"AUTO_START_CURR_ENERG"_s, u"LimDateOffSet2"_s, -1), 15);
}

void TestLocSettings::loadKeepsAFileOpenedBefore()
{
    bool opened = false;
    QVERIFY(m_info->OpenLocalIniIfNeeds(opened));
    QVERIFY(opened);
    Load_User_IniSettings(0xFFFF);
    QVERIFY(m_info->Local_IniFile);
    m_info->CloseLocalIni();
}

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
    const QStringList programs{u"Αριθμομηχανή|||/usr/bin/calc|||"_s, u"Σημειώσεις|||/usr/bin/notes|||-n"_s};
    m_info->ProgramsList = programs;
    Save_User_IniSettings(Vell_LocSettingsExtAppls);
    m_info->ProgramsList = {u"Άλλο|||x|||"_s};
    Load_User_IniSettings(flags);
    QCOMPARE(m_info->ProgramsList, carried ? programs : QStringList{u"Άλλο|||x|||"_s});
}

QTEST_MAIN(TestLocSettings)
#include "tst_LocSettings.moc"
