// The application .ini's office settings: the row limits of a local
// installation (0 when a key is missing), a remote one keeping the built-in
// limits, the keys written back when missing, and the store of the limits.

#include <QtTest>

#include <Oxal_IniFiles.h>
#include <Vell_ApplInfo.h>
#include <Vell_ApplIniSettings.h>
#include <Vell_TelInfo.h>

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

class TestApplIniSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void rowLimitsOfTheConnection_data();
    void rowLimitsOfTheConnection();
    void missingKeysAreWrittenBack();
    void storeWritesTheTenLimits();
    void hooksAreInstalledAndCleared();

private:
    void writeIni(const QString &text);

    QTemporaryDir m_dir;
    std::unique_ptr<TVell_ApplInfo> m_info;
};

void TestApplIniSettings::init()
{
    m_info = std::make_unique<TVell_ApplInfo>();
    m_info->Init_Info();
    m_info->FilesInfo->IniFName = m_dir.filePath(u"tavrion.ini"_s);
    QFile::remove(m_info->FilesInfo->IniFName);
}

void TestApplIniSettings::writeIni(const QString &text)
{
    QFile file(m_info->FilesInfo->IniFName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

void TestApplIniSettings::rowLimitsOfTheConnection_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<int>("customers");
    QTest::addColumn<int>("cases");
    QTest::addColumn<bool>("remote");
    QTest::newRow("local, key missing") << u"[MAX_NUM_OF_RECS]\nMAX_CNT_YPOTH=300\n"_s << 0 << 300 << false;
    QTest::newRow("local, key given") << u"[MAX_NUM_OF_RECS]\nMAX_CNT_CUST=40\n"_s << 40 << 0 << false;
    QTest::newRow("remote keeps the built-in limits")
        << u"[CONNECTION_TYPE]\nRemoteConnection=1\n[MAX_NUM_OF_RECS]\nMAX_CNT_YPOTH=300\n"_s << 5000 << 5000 << true;
}

void TestApplIniSettings::rowLimitsOfTheConnection()
{
    QFETCH(QString, ini);
    QFETCH(int, customers);
    QFETCH(int, cases);
    QFETCH(bool, remote);
    writeIni(ini);
    ReStore_Appl_IniSettings(*m_info);
    QCOMPARE(m_info->IsRemote, remote);
    QCOMPARE(m_info->MaxRR.MaxCustGen, customers);
    QCOMPARE(m_info->MaxRR.MaxCasesGen, cases);
    QVERIFY2(!m_info->IniFile, "closed again when it was opened here");
}

void TestApplIniSettings::missingKeysAreWrittenBack()
{
    ReStore_Appl_IniSettings(*m_info);
    QVERIFY(m_info->Show_OtherInfos);
    QCOMPARE(m_info->Tel_Info->TelZephApplID, 1);
    TOxalIniFile ini(m_info->FilesInfo->IniFName);
    QCOMPARE(ini.ReadString(u"CONNECTION_TYPE"_s, u"RemoteConnection"_s, u"none"_s), u"0"_s);
    QCOMPARE(ini.ReadString(u"COLL_ATTR"_s, u"ShowAll"_s, u"none"_s), u"1"_s);
    QCOMPARE(ini.ReadString(u"TEL_SERVER"_s, u"TELZEPHAPPLID"_s, u"none"_s), u"1"_s);
    // The row limits are read, not written.
    QVERIFY(!ini.ValueExists(u"MAX_NUM_OF_RECS"_s, u"MAX_CNT_CUST"_s));
}

void TestApplIniSettings::storeWritesTheTenLimits()
{
    m_info->MaxRR.MaxAntiGen = 70;
    m_info->MaxRR.MaxSynallGen = 0;
    Store_Appl_IniSettings(*m_info);
    TOxalIniFile ini(m_info->FilesInfo->IniFName);
    QCOMPARE(ini.ReadInteger(u"MAX_NUM_OF_RECS"_s, u"MAX_CNT_ANTI"_s, -1), 70);
    QCOMPARE(ini.ReadInteger(u"MAX_NUM_OF_RECS"_s, u"MAX_CNT_SYNALL"_s, -1), 0);
    QCOMPARE(ini.ReadInteger(u"MAX_NUM_OF_RECS"_s, u"MAX_CNT_ENERG_CURR"_s, -1), 10000);
    ReStore_Appl_IniSettings(*m_info);
    QCOMPARE(m_info->MaxRR.MaxAntiGen, 70);
    QCOMPARE(m_info->MaxRR.MaxCasesEachCust, 1000);
}

void TestApplIniSettings::hooksAreInstalledAndCleared()
{
    Vell_Install_ApplIniSettings(*m_info, true);
    QVERIFY(m_info->Store_Appl_IniSettings_Holder && m_info->ReStore_Appl_IniSettings_Holder);
    m_info->MaxRR.MaxLSPGen = 12;
    m_info->Store_Appl_IniSettings_Holder();
    QCOMPARE(TOxalIniFile(m_info->FilesInfo->IniFName).ReadInteger(u"MAX_NUM_OF_RECS"_s, u"MAX_CNT_LSP"_s, -1), 12);
    Vell_Install_ApplIniSettings(*m_info, false);
    QVERIFY(!m_info->Store_Appl_IniSettings_Holder && !m_info->ReStore_Appl_IniSettings_Holder);
}

QTEST_GUILESS_MAIN(TestApplIniSettings)
#include "tst_ApplIniSettings.moc"
