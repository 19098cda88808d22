// Which case fields the cadastral windows read for the bank branch and the
// cadastral office, from the settings rows of a real database.

#include <Tavrion_TestOffice.h>

#include <Oxal_DataSet.h>
#include <Vell_KthmaSettings.h>

#include <QtTest>

using namespace Qt::StringLiterals;

// Starts one demo office server and, for each data row, rewrites the KTHMA_MAIN settings in its
// database. It then reads T_DBINI back and checks the case field and column that the branch and
// office keys resolve to. Both keys get the same stored value, so one expectation serves both.
class TestKthmaSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void usedFieldAndColumn_data();
    void usedFieldAndColumn();

private:
    TTestOffice m_office{TTestOffice::Rows::None};
};

void TestKthmaSettings::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
}

void TestKthmaSettings::usedFieldAndColumn_data()
{
    QTest::addColumn<QString>("stored"); // empty: no row
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("column");
    QTest::newRow("no settings rows") << QString() << 10301 << u"YP_USRCAT1"_s;
    QTest::newRow("the third field") << u"10303"_s << 10303 << u"YP_USRCAT3"_s;
    QTest::newRow("the last field") << u"10305"_s << 10305 << u"YP_USRCAT5"_s;
    // Being a number is not enough: 99 and 10399 both fall back to the first field, 10301, just as
    // text does.
    QTest::newRow("no case field") << u"99"_s << 10301 << u"YP_USRCAT1"_s;
    QTest::newRow("a field cases have no column for") << u"10399"_s << 10301 << u"YP_USRCAT1"_s;
    QTest::newRow("not a number") << u"YP_ID"_s << 10301 << u"YP_USRCAT1"_s;
}

void TestKthmaSettings::usedFieldAndColumn()
{
    QFETCH(QString, stored);
    QFETCH(int, field);
    QFETCH(QString, column);
    // The rows share one database, so the values of the row before must go first; without this the
    // "no settings rows" case would depend on the order of the rows.
    m_office.execute(u"delete from T_DBINI where INI_SECTION = 'KTHMA_MAIN'"_s);
    for (const QString &key : {Vell_KthmaBranchKey, Vell_KthmaOfficeKey})
        if (!stored.isEmpty())
            m_office.execute(u"insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) "
                             "values (gen_id(GEN_INI_ID, 1), 'KTHMA_MAIN', ?, ?, 'INT')"_s,
                             {key, stored});
    const std::unique_ptr<TOxalDataSet> settings = m_office.read(u"select * from T_DBINI"_s);
    for (const QString &key : {Vell_KthmaBranchKey, Vell_KthmaOfficeKey}) {
        const int used = Vell_KthmaUsedCateg(*settings, key);
        QCOMPARE(used, field);
        QCOMPARE(Vell_KthmaCaseColumn(used), column);
    }
}

QTEST_GUILESS_MAIN(TestKthmaSettings)
#include "tst_KthmaSettings.moc"
