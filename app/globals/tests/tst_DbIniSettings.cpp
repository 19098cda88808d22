// The office-wide settings sections against a real server: the defaults of an
// empty settings table, stored values read back, the store routines' forced
// values and key order, and a saved department switch reaching another
// workstation through its notice timer.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <QtTest>

#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_DbIni.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DbIniCache.h>
#include <Vell_DbIniSave.h>
#include <Vell_DbIniSettings.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_TelInfo.h>

using namespace Qt::StringLiterals;

namespace {

// Upper limit for the wait on a notice, one minute in milliseconds. The wait ends as soon as the
// expected value appears.
constexpr int SettingsNoticeWaitMs = 60000;

// One logged-in workstation with its own form and cached tables. The form is declared after the
// client, so it is destroyed first, while the client it was loaded through still exists.
struct TSettingsStation
{
    explicit TSettingsStation(const TTestOffice &office) : client(office) {}
    // Gives false when the login returns no user id, and then nothing is loaded. The help tables
    // are loaded before the reload hooks are installed, so the hooks are given a form that is
    // already filled.
    bool start()
    {
        if (!TOxal_ClientKbm_DM::IsUserID(client.logIn(TTestOffice::adminUser(), TTestOffice::adminPassword())))
            return false;
        client.handNoticesSoon();
        Vell_Load_HelpTables(form, client.dm, 255, u"04.107"_s);
        Vell_Install_HelpTableReloads(client.dm.NoticeHooks, form, client.dm, {}, {});
        return true;
    }
    // An editing copy of the cache, as a settings window opens it.
    std::unique_ptr<TOxalKbmClientQuery> openEditing()
    {
        // The unique_ptr takes ownership of the query that NewQuery() returns.
        std::unique_ptr<TOxalKbmClientQuery> editing(client.dm.NewQuery());
        // No row here has the id -1, so the query opens with the columns of T_DBINI and no rows;
        // the rows then come from the cache, not from the server.
        editing->setSQL(u"select * from T_DBINI where INI_ID=-1"_s);
        editing->OxalOpen();
        Vell_DbIni_OpenSections(*form.DbIniT, *editing);
        return editing;
    }

    TTestWorkstation client;
    TVellGlobF form;
};

// The keys of one section in the order the rows were added.
QStringList settingsKeysInOrder(TOxalDataSet &rows, const QString &section)
{
    QStringList keys;
    // Clearing the index name leaves key order for the order of adding. It is not set back, and
    // the loop ends with the cursor past the last row, so callers must not count on the earlier
    // index or position.
    rows.setIndexName(QString());
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.fieldByName(u"INI_SECTION"_s).asString() == section)
            keys.append(rows.fieldByName(u"INI_VAR"_s).asString());
    }
    return keys;
}

} // namespace

// Each test starts with an empty settings table, a reset program record and station A running.
// Tests that need stored rows insert them and then start a new station, because the first one has
// already loaded its cache. Saving tests follow one path: open an editing copy, let a store
// routine write the record into it, save the sections by prefix, then read the result from the
// table, the record or the other station.
class TestDbIniSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void emptyTableGivesTheDefaults();
    void storedValuesAreRead();
    void pleadingsMaskIsStoredAsTheFirst();
    void applSectionsForceTheDepartmentFlags();
    void ledgerKeysInTheirOrder();
    void departmentSwitchReachesTheOtherStation();

private:
    void insertRow(const char *section, const char *key, const char *value, const char *type);

    TTestOffice m_server{TTestOffice::Rows::None};
    std::unique_ptr<TSettingsStation> m_a;
    std::unique_ptr<TSettingsStation> m_b;
    // The single program record behind the global pointers. Both stations share it, so it cannot
    // show by itself which of them wrote a value.
    TVell_ApplInfo m_info;
    // Counts on through all tests and is never reset, so an id is not used twice. The first
    // inserted row gets 1000 + 1 = 1001.
    int m_nextRow = 1;
};

void TestDbIniSettings::initTestCase()
{
    Oxal_InitFrameworkTexts();
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
}

void TestDbIniSettings::init()
{
    // Brings the record back to its initial values, so nothing read by an earlier test remains.
    // The globals are set before start(), which is not handed a record to fill.
    m_info.Init_Info();
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    m_a = std::make_unique<TSettingsStation>(m_server);
    QVERIFY(m_a->start());
}

void TestDbIniSettings::cleanup()
{
    // The stations go first, while the globals still point to the record.
    m_a.reset();
    m_b.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    // QtTest calls cleanup() after a failed test as well, so the next one still begins with an
    // empty table.
    m_server.execute(u"delete from T_DBINI"_s);
}

void TestDbIniSettings::insertRow(const char *section, const char *key, const char *value, const char *type)
{
    m_server.execute(u"insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (?, ?, ?, ?, ?)"_s,
                     {1000 + m_nextRow++, QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(value),
                      QString::fromLatin1(type)});
}

void TestDbIniSettings::emptyTableGivesTheDefaults()
{
    const TVell_ApplInfo &i = m_info;
    QCOMPARE(i.CompanyKind, u"Νομικό Γραφείο"_s);
    QCOMPARE(i.LG_Info->Vat_PC_ForCalc, 23.0);
    QCOMPARE(i.Vell_DeptAccessSettings.ACCESS_CASES_YPSTATUS_LIM, 1980);
    QCOMPARE(i.Vell_DeptAccessSettings.CTL_ACCESS_DEPT, 0);
    QCOMPARE(i.Dikogr_Info.Dikogr_FName_CreateWayStr, u"TYPE_0"_s);
    QCOMPARE(i.Dikogr_Info.lang_kai_ths, u"και της"_s);
    QCOMPARE(i.Dikogr_Info.V4StartDate, Oxal_EncodeDate(2014, 1, 1));
    QCOMPARE(i.Tel_Info->Port, 10900);
    QCOMPARE(i.Enshma_Info.Enshma_Controlled_AccessPeriod, 0.6);
    // The customer list has its 14 entries even without stored rows. The fallback -1 below tells
    // an entry holding 0 from a missing one.
    QCOMPARE(i.CollCust.CustomerIDs.size(), 14);
    QCOMPARE(i.CollCust.CustomerIDs.value(174, -1), 0);
    QVERIFY(i.PathsList.isEmpty());
}

void TestDbIniSettings::storedValuesAreRead()
{
    insertRow("DIKOGR_MAIN", "AUTODOC_NAME_MASK", "TYPE_3", "STR");
    // The underscore stands for the decimal separator: 24_5 is read as 24.5.
    insertRow("LG_MAIN", "CALC_VAT_PC", "24_5", "FLOAT");
    insertRow("APPL_OFFICE_INFO", "OFFICENAME", "Γραφείο Παπαδόπουλου", "STR");
    insertRow("APPL_NEEDED_DATA", "CASE_BEGDATE", "1", "ILOGICAL");
    // The list is stored as a count followed by numbered keys, so a count of 2 goes with STR_1 and
    // STR_2.
    insertRow("APPL_WINDOWS_DOC_PATHLIST", "ITEMSCOUNT", "2", "INT");
    insertRow("APPL_WINDOWS_DOC_PATHLIST", "STR_1", "/srv/docs", "STR");
    insertRow("APPL_WINDOWS_DOC_PATHLIST", "STR_2", "/srv/archive", "STR");
    // The number inside the key becomes the key in CustomerIDs: 142 maps to 77.
    insertRow("COLL_SETTINGS", "CREDITOR_142_CUST_ID", "77", "INT");
    insertRow("COLL_SETTINGS", "ANTINOCALLDATE_FIELD_USE", "1", "ILOGICAL");
    insertRow("COLL_SETTINGS", "ANTINOCALLDATE_FIELD", "2003", "INT");
    // The station from init() loaded an empty table, so a new one is needed to read these rows. It
    // is constructed before the old one is destroyed.
    m_a = std::make_unique<TSettingsStation>(m_server);
    QVERIFY(m_a->start());
    QCOMPARE(m_info.Dikogr_Info.Dikogr_FName_CreateWayStr, u"TYPE_3"_s);
    QCOMPARE(m_info.LG_Info->Vat_PC_ForCalc, 24.5);
    QCOMPARE(m_info.CompanyName, u"Γραφείο Παπαδόπουλου"_s);
    QVERIFY(m_info.Required.CaseBegDate);
    // No row was inserted for CASE_USER, so it keeps its default.
    QVERIFY(!m_info.Required.CaseUser);
    QCOMPARE(m_info.PathsList, (QStringList{u"/srv/docs"_s, u"/srv/archive"_s}));
    QCOMPARE(m_info.CollCust.CustomerIDs.value(142), 77);
    QCOMPARE(m_info.Coll_Info.AntiNoCallFldID, 2003);
    // Only the id 2003 is stored; the field name is derived from it.
    QCOMPARE(m_info.Coll_Info.AntiNoCallFldname, u"SY_UUSRSTR3"_s);
}

void TestDbIniSettings::pleadingsMaskIsStoredAsTheFirst()
{
    insertRow("DIKOGR_MAIN", "AUTODOC_NAME_MASK", "TYPE_3", "STR");
    m_a = std::make_unique<TSettingsStation>(m_server);
    QVERIFY(m_a->start());
    auto editing = m_a->openEditing();
    QCOMPARE(m_info.Dikogr_Info.Dikogr_FName_CreateWayStr, u"TYPE_3"_s);
    // Writes TYPE_0 whatever the record holds, here TYPE_3.
    Store_DbIni_DIKOGR_MAIN(m_info, *editing);
    QVERIFY(Vell_DbIni_SaveSections(m_a->form, m_a->client.dm, {u"DIKOGR_MAIN"_s}, *editing));
    // Reads the table itself, so the check does not depend on the cache of the station that saved.
    const auto stored = m_server.read(u"select INI_VALUE from T_DBINI where INI_VAR = 'AUTODOC_NAME_MASK'"_s);
    QCOMPARE(stored->fieldByName(u"INI_VALUE"_s).asString(), u"TYPE_0"_s);
    m_a->openEditing();
    QCOMPARE(m_info.Dikogr_Info.Dikogr_FName_CreateWayStr, u"TYPE_0"_s);
}

void TestDbIniSettings::applSectionsForceTheDepartmentFlags()
{
    insertRow("APPL_DEPT_RESTRICT", "USER_WITHNODEPT_ACCESS", "0", "INT");
    insertRow("APPL_DEPT_RESTRICT", "CHECK_IN_CASE", "1", "INT");
    m_a = std::make_unique<TSettingsStation>(m_server);
    QVERIFY(m_a->start());
    QCOMPARE(m_info.Vell_DeptAccessSettings.CHECK_IN_CASE, 1);
    auto editing = m_a->openEditing();
    // Both flags are stored as the opposite of what the store routine writes, 0 against 1 and 1
    // against 0, so the checks below cannot pass on values left unchanged.
    Store_DbIni_ApplSections(m_info, *editing);
    // APPL_ is a prefix, so one save covers all the APPL sections the store routine writes.
    QVERIFY(Vell_DbIni_SaveSections(m_a->form, m_a->client.dm, {u"APPL_"_s}, *editing));
    const auto stored = m_server.read(u"select INI_VAR, INI_VALUE from T_DBINI where INI_SECTION = "
                                      "'APPL_DEPT_RESTRICT' order by INI_VAR"_s);
    QMap<QString, QString> values;
    for (stored->first(); !stored->eof(); stored->next())
        values.insert(stored->fieldByName(u"INI_VAR"_s).asString(), stored->fieldByName(u"INI_VALUE"_s).asString());
    QCOMPARE(values.value(u"USER_WITHNODEPT_ACCESS"_s), u"1"_s);
    QCOMPARE(values.value(u"CHECK_IN_CASE"_s), u"0"_s);
    // This key had no row before; the save has to add it.
    QCOMPARE(values.value(u"CTL_ACCESS_DEPT"_s), u"0"_s);
    QCOMPARE(settingsKeysInOrder(*editing, u"APPL_NEEDED_DATA"_s),
             (QStringList{u"CASE_USER"_s, u"CASE_DEPT"_s, u"CASE_CATEG"_s, u"CASE_BEGDATE"_s, u"CUST_TAXID"_s}));
}

void TestDbIniSettings::ledgerKeysInTheirOrder()
{
    auto editing = m_a->openEditing();
    m_info.LG_Info->Vat_PC_ForCalc = 13;
    Store_DbIni_LG_MAIN(m_info, *editing);
    // The settings table was empty when the station loaded, so the order seen is the one in which
    // the store routine adds its keys.
    QCOMPARE(settingsKeysInOrder(*editing, u"LG_MAIN"_s),
             (QStringList{u"CALC_VAT_PC"_s, u"CUST_ROOT_ACCOUNT"_s, u"VAT_APODOSH_ACCOUNT"_s, u"ECOENTYPES_FORLG"_s,
                          u"TYPICAL_EXODAPAY_ENTYPE"_s, u"TYPICAL_AMOIBESPAY_ENTYPE"_s}));
    QCOMPARE(DbReadFloat(*editing, u"LG_MAIN"_s, u"CALC_VAT_PC"_s, 0), 13.0);
}

void TestDbIniSettings::departmentSwitchReachesTheOtherStation()
{
    // Station B has to be running before the save, so that its cache holds the old state and only
    // a notice can bring the new one.
    m_b = std::make_unique<TSettingsStation>(m_server);
    QVERIFY(m_b->start());
    auto editing = m_a->openEditing();
    m_info.Vell_DeptAccessSettings.CTL_ACCESS_DEPT = 1;
    Store_DbIni_ApplSections(m_info, *editing);
    QVERIFY(Vell_DbIni_SaveSections(m_a->form, m_a->client.dm, {u"APPL_"_s}, *editing));
    // The program's record as station B held it before the notice.
    m_info.Vell_DeptAccessSettings.CTL_ACCESS_DEPT = 0;
    // The macro keeps processing events while it polls, which lets the notice timers fire. The
    // record was set back to 0 after the save, so a 1 must have been written during this wait.
    QTRY_COMPARE_WITH_TIMEOUT(m_info.Vell_DeptAccessSettings.CTL_ACCESS_DEPT, 1, SettingsNoticeWaitMs);
    // Looks into the cache of station B itself, since the shared record alone would not prove that
    // this station read the rows again.
    QCOMPARE(DbReadInteger(*m_b->form.DbIniT, u"APPL_DEPT_RESTRICT"_s, u"CTL_ACCESS_DEPT"_s, 0), 1);
}

QTEST_GUILESS_MAIN(TestDbIniSettings)
#include "tst_DbIniSettings.moc"
