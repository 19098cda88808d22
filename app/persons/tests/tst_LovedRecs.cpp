#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <QtTest>

#include <Oxal_FrameworkTexts.h>
#include <Oxal_TableImage.h>
#include <Vell_LovedRecs.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

int lovedRecsCount(TTestOffice &office, int recId)
{
    return office.query(u"select count(*) from T_LOVEDRECS where LOV_TABLEID = 1 and LOV_REC = ?"_s, {recId})
        .rows.at(0).at(0).toInt();
}

} // namespace

// Favourite records on a real server, saved by two ordinary users.
class TestLovedRecs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void eachUserKeepsHisOwn();
    void noRecordNoRow_data();
    void noRecordNoRow();

private:
    TTestOffice m_office;
    std::unique_ptr<TTestWorkstation> m_demo;
    std::unique_ptr<TTestWorkstation> m_giorgos;
    int m_demoId = 0;
    int m_giorgosId = 0;
};

void TestLovedRecs::initTestCase()
{
    Oxal_InitFrameworkTexts();
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_demo = std::make_unique<TTestWorkstation>(m_office, u"PC-01"_s);
    m_giorgos = std::make_unique<TTestWorkstation>(m_office, u"PC-02"_s);
    Appl_Info = &m_demo->info;
    m_demoId = m_demo->logIn(u"demo"_s, TTestOffice::demoPassword());
    m_giorgosId = m_giorgos->logIn(u"giorgos"_s, TTestOffice::demoPassword());
    QVERIFY(m_demoId > 0 && m_giorgosId > 0 && m_demoId != m_giorgosId);
}

void TestLovedRecs::eachUserKeepsHisOwn()
{
    Vell_SaveLovedRec(m_demo->dm, 1, 5, m_demoId);
    Vell_SaveLovedRec(m_giorgos->dm, 1, 5, m_giorgosId);
    Vell_SaveLovedRec(m_demo->dm, 1, 5, m_demoId);
    QCOMPARE(lovedRecsCount(m_office, 5), 2);
    const TOxalTableImage owners = m_office.query(u"select LOV_USER from T_LOVEDRECS where LOV_REC = 5 order by LOV_USER"_s);
    QCOMPARE(owners.rows.at(0).at(0).toInt(), qMin(m_demoId, m_giorgosId));
    QCOMPARE(owners.rows.at(1).at(0).toInt(), qMax(m_demoId, m_giorgosId));
}

void TestLovedRecs::noRecordNoRow_data()
{
    QTest::addColumn<int>("recId");
    QTest::newRow("0") << 0;
    QTest::newRow("a new record's temporary ID") << -101;
}

void TestLovedRecs::noRecordNoRow()
{
    QFETCH(int, recId);
    Vell_SaveLovedRec(m_demo->dm, 1, recId, m_demoId);
    QCOMPARE(m_office.query(u"select count(*) from T_LOVEDRECS where LOV_REC <= 0"_s).rows.at(0).at(0).toInt(), 0);
}

QTEST_MAIN(TestLovedRecs)
#include "tst_LovedRecs.moc"
