// The settings cache on rows of a real database: the section condition and
// its strict acceptance from notices, the merge of rows read again, the
// deletion of saved sections and the editing copy.

#include <Tavrion_TestOffice.h>
#include <Oxal_DataSet.h>

#include <QtTest>

#include <Oxal_SectionsCondition.h>

#include <Oxal_DbIni.h>
#include <Oxal_Field.h>
#include <VellGlobals.h>
#include <Vell_DbIniCache.h>

// Runs the settings cache against rows of a real test database. The rows are laid out once, before
// the first test, while each test gets a new form whose cache is loaded again from the table.
// Changes made to a cache therefore end with the test, but changes made to the table carry over to
// the tests that follow. The two table-driven tests compare the building and the acceptance of
// section conditions as plain strings.
class TestDbIniCache : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void sectionsCondition_data();
    void sectionsCondition();
    void acceptedConditions_data();
    void acceptedConditions();
    void loadKeepsTheKeyIndex();
    void mergeTakesChangedAndNewRows();
    void deleteSectionsKeepsTheOthers();
    void editingCopyHoldsEverySection();

private:
    void insertRow(int id, const char *section, const char *key, const char *value);
    QString cachedValue(const char *section, const char *key);

    TTestOffice m_server{TTestOffice::Rows::None};
    std::unique_ptr<TVellGlobF> m_form;
};

void TestDbIniCache::initTestCase()
{
    // A failed check here makes QtTest skip the test functions, since without the server there
    // would be no rows to load.
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    // Only the rows laid out here: not the ones a new database starts with.
    m_server.execute(QStringLiteral("delete from T_DBINI"));
    insertRow(1, "DIKOGR_MAIN", "LANG_TOY", "του");
    insertRow(2, "DIKOGR_MAIN", "LANG_KAI", "και");
    insertRow(3, "LG_MAIN", "VAT_PC", "24");
    insertRow(4, "APPL_SETTINGS", "CASE_USER", "1");
    // Differs from DIKOGR_MAIN only where that name has its underscore, so it shows whether names
    // are compared by LIKE rules or literally.
    insertRow(5, "DIKOGRXMAIN", "OTHER", "x");
}

void TestDbIniCache::init()
{
    // Replaces the form of the previous test, so merged, deleted or added cache rows are gone
    // before the load.
    m_form = std::make_unique<TVellGlobF>();
    Vell_DbIni_Load(*m_form->DbIniT, *m_server.read(Vell_DbIni_SelectAllSql));
}

void TestDbIniCache::insertRow(int id, const char *section, const char *key, const char *value)
{
    // Values go in as bound parameters, decoded from UTF-8 because some of them are Greek.
    // INI_TYPE is the same for each row of this test.
    m_server.execute(QStringLiteral("insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) "
                                    "values (?, ?, ?, ?, 'STR')"),
                     {id, QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(value)});
}

QString TestDbIniCache::cachedValue(const char *section, const char *key)
{
    // The default is a text no row holds, so a missing row can be told from a stored value.
    return DbReadString(*m_form->DbIniT, QString::fromLatin1(section), QString::fromLatin1(key),
                        QStringLiteral("<none>"));
}

void TestDbIniCache::sectionsCondition_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("condition");
    // Each name becomes one parenthesised term with % after it, so it matches as a prefix.
    QTest::newRow("one name") << QStringList{QStringLiteral("DIKOGR_MAIN")}
                              << QStringLiteral("(INI_SECTION like 'DIKOGR_MAIN%')");
    // Terms keep the order of the list and are joined by OR. A shortened name such as APPL_ takes
    // in APPL_SETTINGS too.
    QTest::newRow("two names in order")
        << QStringList{QStringLiteral("LG_MAIN"), QStringLiteral("APPL_")}
        << QStringLiteral("(INI_SECTION like 'LG_MAIN%') OR (INI_SECTION like 'APPL_%')");
    // An empty list gives an empty condition, which the acceptance test below expects to be
    // refused.
    QTest::newRow("none") << QStringList{} << QString();
}

void TestDbIniCache::sectionsCondition()
{
    QFETCH(QStringList, names);
    QFETCH(QString, condition);
    QCOMPARE(Oxal_SectionsCondition(names), condition);
}

void TestDbIniCache::acceptedConditions_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("one term") << QStringLiteral("(INI_SECTION like 'DIKOGR_MAIN%')") << true;
    QTest::newRow("two terms") << QStringLiteral("(INI_SECTION like 'A%') OR (INI_SECTION like 'LG_MAIN%')") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("always true") << QStringLiteral("1=1") << false;
    // Starts and ends with well-formed terms, so a check of the two ends alone would let it
    // through; every term between the joiners has to fit.
    QTest::newRow("quote inside a name")
        << QStringLiteral("(INI_SECTION like 'X%') OR 1=1 OR (INI_SECTION like 'Y%')") << false;
    // The text between the outer quotes is A' or 'a'='a, so a name must not contain a quote.
    QTest::newRow("escaping the quote") << QStringLiteral("(INI_SECTION like 'A' or 'a'='a%')") << false;
    QTest::newRow("sub-select") << QStringLiteral("(INI_SECTION like 'A%') OR (INI_ID in (select 1 from T_USERS))")
                                << false;
    QTest::newRow("other column") << QStringLiteral("(INI_VALUE like 'A%')") << false;
    QTest::newRow("trailing text") << QStringLiteral("(INI_SECTION like 'A%') --") << false;
    // The joiner has to match exactly as the builder writes it, in upper case.
    QTest::newRow("lower-case joiner") << QStringLiteral("(INI_SECTION like 'A%') or (INI_SECTION like 'B%')")
                                       << false;
    // A bare % would match any section name, so at least one character must stand before it.
    QTest::newRow("empty name") << QStringLiteral("(INI_SECTION like '%')") << false;
}

void TestDbIniCache::acceptedConditions()
{
    QFETCH(QString, condition);
    QFETCH(bool, accepted);
    QCOMPARE(Oxal_IsSectionsCondition(condition), accepted);
}

void TestDbIniCache::loadKeepsTheKeyIndex()
{
    QCOMPARE(m_form->DbIniT->recordCount(), 5);
    // The load has to leave the key index active.
    QCOMPARE(m_form->DbIniT->indexName(), QStringLiteral("LOGIC_IDX"));
    QCOMPARE(cachedValue("DIKOGR_MAIN", "LANG_TOY"), QStringLiteral("του"));
}

void TestDbIniCache::mergeTakesChangedAndNewRows()
{
    m_server.execute(QStringLiteral("update T_DBINI set INI_VALUE = 'τους', INI_USER_UPD = 3 where INI_ID = 1"));
    insertRow(6, "DIKOGR_MAIN", "NEW_KEY", "νέο");
    const QString condition = Oxal_SectionsCondition({QStringLiteral("DIKOGR_MAIN")});
    // Only the rows matching the condition are read again and merged into the cache that init()
    // filled.
    Vell_DbIni_MergeRows(*m_form->DbIniT, *m_server.read(Vell_DbIni_ReadRowsSql(condition)));
    QCOMPARE(cachedValue("DIKOGR_MAIN", "LANG_TOY"), QStringLiteral("τους"));
    QCOMPARE(cachedValue("DIKOGR_MAIN", "NEW_KEY"), QStringLiteral("νέο"));
    // Moves the cursor to the new row, so the field read next belongs to it.
    QVERIFY(m_form->DbIniT->locate(QStringLiteral("INI_SECTION;INI_VAR"),
                                   {QStringLiteral("DIKOGR_MAIN"), QStringLiteral("NEW_KEY")}));
    QCOMPARE(m_form->DbIniT->fieldByName(QStringLiteral("INI_ID")).asInteger(), 6);
    // Five loaded rows plus the new one: the changed row was updated in place and not added a
    // second time.
    QCOMPARE(m_form->DbIniT->recordCount(), 6);
    // A row deleted in the database stays until the next full load.
    m_server.execute(QStringLiteral("delete from T_DBINI where INI_ID = 2"));
    Vell_DbIni_MergeRows(*m_form->DbIniT, *m_server.read(Vell_DbIni_ReadRowsSql(condition)));
    QCOMPARE(cachedValue("DIKOGR_MAIN", "LANG_KAI"), QStringLiteral("και"));
    // Puts the table back as initTestCase() laid it out, because later tests load it again and
    // count five rows.
    m_server.execute(QStringLiteral("delete from T_DBINI where INI_ID = 6"));
    insertRow(2, "DIKOGR_MAIN", "LANG_KAI", "και");
    m_server.execute(QStringLiteral("update T_DBINI set INI_VALUE = 'του', INI_USER_UPD = null where INI_ID = 1"));
}

void TestDbIniCache::deleteSectionsKeepsTheOthers()
{
    Vell_DbIni_DeleteSections(*m_form->DbIniT, {QStringLiteral("DIKOGR_MAIN")});
    QCOMPARE(cachedValue("DIKOGR_MAIN", "LANG_TOY"), QStringLiteral("<none>"));
    QCOMPARE(cachedValue("LG_MAIN", "VAT_PC"), QStringLiteral("24"));
    QCOMPARE(cachedValue("APPL_SETTINGS", "CASE_USER"), QStringLiteral("1"));
    // As LIKE compares: the underscore of the name stands for any character.
    QCOMPARE(cachedValue("DIKOGRXMAIN", "OTHER"), QStringLiteral("<none>"));
    // Rows 1, 2 and 5 match the DIKOGR_MAIN pattern, which leaves two of the five.
    QCOMPARE(m_form->DbIniT->recordCount(), 2);
    // The last rows in key order, and nothing kept for a write-back.
    Vell_DbIni_DeleteSections(*m_form->DbIniT, {QStringLiteral("LG_")});
    QCOMPARE(m_form->DbIniT->recordCount(), 1);
    QVERIFY(!m_form->DbIniT->hasChanges());
}

void TestDbIniCache::editingCopyHoldsEverySection()
{
    TOxalDataSet editing;
    Vell_DbIni_OpenSections(*m_form->DbIniT, editing);
    // The copy takes all five cached rows across the four sections, and filling it must not count
    // as a change.
    QCOMPARE(editing.recordCount(), 5);
    QVERIFY(!editing.hasChanges());
    DbWriteString(editing, QStringLiteral("APPL_SETTINGS"), QStringLiteral("CASE_USER"), QStringLiteral("0"));
    // The key already exists in the copy, so the write is recorded as one change.
    QCOMPARE(editing.changes().size(), 1);
    // Opening again replaces the copy and forgets the change.
    Vell_DbIni_OpenSections(*m_form->DbIniT, editing);
    QVERIFY(!editing.hasChanges());
    QCOMPARE(editing.recordCount(), 5);
}

// Supplies a main() with a QCoreApplication and no GUI. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestDbIniCache)
#include "tst_DbIniCache.moc"
