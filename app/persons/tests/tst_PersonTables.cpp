#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <QtTest>

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_TableImage.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<TOxalKbmClientQuery> personTablesQuery(TOxal_ClientKbm_DM &dm, const QString &sql,
                                                      const QString &table, const QString &key)
{
    auto query = std::make_unique<TOxalKbmClientQuery>();
    query->setObjectName(u"PersonQ"_s);
    query->setSQL(sql);
    query->setTableName(table);
    query->setKeyFields(key);
    dm.Assign_Queries({query.get()});
    return query;
}

QVariant personTablesValue(TTestOffice &office, const QString &sql, const QList<QVariant> &parameters = {})
{
    const TOxalTableImage image = office.query(sql, parameters);
    return image.rows.isEmpty() ? QVariant() : image.rows.at(0).at(0);
}

} // namespace

// The persons' tables on a real server, written by an ordinary user of the
// demo office: keys given to rows sent with temporary IDs, the search copies
// the database keeps, and the users' own person rows.
class TestPersonTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void contactLinkSentWithATemporaryIdGetsAPositiveKey();
    void searchCopiesFollowTheirColumns();
    void addressSearchFunctionGivesTheSearchForm();
    void everyUserIsAPersonOfKind512();
    void aNewUserRenamedAndDeletedKeepsOnePersonRow();

private:
    TTestOffice m_office;
    std::unique_ptr<TTestWorkstation> m_demo;
};

void TestPersonTables::initTestCase()
{
    Oxal_InitFrameworkTexts();
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_demo = std::make_unique<TTestWorkstation>(m_office);
    Appl_Info = &m_demo->info;
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_demo->logIn(u"demo"_s, TTestOffice::demoPassword())));
}

void TestPersonTables::contactLinkSentWithATemporaryIdGetsAPositiveKey()
{
    auto links = personTablesQuery(m_demo->dm, u"select * from T_SYNALL_CROSS where SYCR_MASTER = 5"_s,
                                   u"T_SYNALL_CROSS"_s, u"SYCR_ID"_s);
    links->OxalOpen();
    QCOMPARE(links->recordCount(), 0);
    QVERIFY(links->append());
    links->fieldByName(u"SYCR_ID"_s).setInteger(-101);
    links->fieldByName(u"SYCR_MASTER"_s).setInteger(5);
    links->fieldByName(u"SYCR_SLAVE"_s).setInteger(18);
    QVERIFY(links->post());
    QVERIFY(m_demo->dm.SmartResolve({links.get()}));

    const TOxalTableImage stored = m_office.query(u"select SYCR_ID, SYCR_SLAVE from T_SYNALL_CROSS where SYCR_MASTER = 5"_s);
    QCOMPARE(stored.rows.size(), 1);
    QVERIFY2(stored.rows.at(0).at(0).toInt() > 0, qPrintable(stored.rows.at(0).at(0).toString()));
    QCOMPARE(stored.rows.at(0).at(1).toInt(), 18);
}

void TestPersonTables::searchCopiesFollowTheirColumns()
{
    auto person = personTablesQuery(m_demo->dm, u"select * from T_SYNALL where SY_ID = 8"_s, u"T_SYNALL"_s, u"SY_ID"_s);
    person->OxalOpen();
    QVERIFY(person->edit());
    person->fieldByName(u"SY_CONTACT"_s).setString(u"Ελένη Κωστοπούλου"_s);
    person->fieldByName(u"SY_USRSTR3"_s).setString(u"Μεταφορές Πειραιά"_s);
    QVERIFY(person->post());
    QVERIFY(m_demo->dm.SmartResolve({person.get()}));
    QCOMPARE(personTablesValue(m_office, u"select SY_UCONTACT from T_SYNALL where SY_ID = 8"_s).toString(),
             u"ΕΛΕΝΗ ΚΩΣΤΟΠΟΥΛΟΥ"_s);
    QCOMPARE(personTablesValue(m_office, u"select SY_UUSRSTR3 from T_SYNALL where SY_ID = 8"_s).toString(),
             u"ΜΕΤΑΦΟΡΕΣ ΠΕΙΡΑΙΑ"_s);

    // A card that sends other values for the copies does not change them.
    m_office.execute(u"update T_SYNALL set SY_UCONTACT = 'x', SY_CONTACT = null, SY_UUSRSTR3 = 'y' where SY_ID = 8"_s);
    const TOxalTableImage cleared = m_office.query(u"select SY_UCONTACT, SY_UUSRSTR3 from T_SYNALL where SY_ID = 8"_s);
    QVERIFY(cleared.rows.at(0).at(0).isNull());
    QCOMPARE(cleared.rows.at(0).at(1).toString(), u"ΜΕΤΑΦΟΡΕΣ ΠΕΙΡΑΙΑ"_s);
}

void TestPersonTables::addressSearchFunctionGivesTheSearchForm()
{
    auto found = personTablesQuery(m_demo->dm,
                                   u"select SY_ID from T_SYNALL where FKESH_ANSI_GR_UPPERCASE(SY_ADDR1) like 'ΠΑΤΗΣΙΩΝ%' order by SY_ID"_s,
                                   QString(), QString());
    found->OxalOpen();
    QList<int> ids;
    for (found->first(); !found->eof(); found->next())
        ids.append(found->fieldByName(u"SY_ID"_s).asInteger());
    QCOMPARE(ids, (QList<int>{1, 18}));
}

void TestPersonTables::everyUserIsAPersonOfKind512()
{
    const TOxalTableImage missing = m_office.query(
        u"select USR_ID from T_USERS u where (select count(*) from T_SYNALL where SY_KIND = 512 and SY_SERIALID = u.USR_ID) <> 1"_s);
    QCOMPARE(missing.rows.size(), 0);
    QCOMPARE(personTablesValue(m_office, u"select SY_SNAME from T_SYNALL s join T_USERS on SY_SERIALID = USR_ID "
                                         "where SY_KIND = 512 and USR_LNAME = 'Δημητρίου'"_s).toString(),
             u"ΔΗΜΗΤΡΙΟΥ ΕΛΕΝΗ"_s);
}

void TestPersonTables::aNewUserRenamedAndDeletedKeepsOnePersonRow()
{
    const int user = m_office.addUser(u"NIKOS"_s, u"pass-1234"_s);
    const QString countSql = u"select count(*) from T_SYNALL where SY_KIND = 512 and SY_SERIALID = ?"_s;
    QCOMPARE(personTablesValue(m_office, countSql, {user}).toInt(), 1);
    m_office.execute(u"update T_USERS set USR_LNAME = 'Ραφαηλίδης', USR_FNAME = 'Νίκος' where USR_ID = ?"_s, {user});
    QCOMPARE(personTablesValue(m_office, countSql, {user}).toInt(), 1);
    QCOMPARE(personTablesValue(m_office, u"select SY_SNAME from T_SYNALL where SY_KIND = 512 and SY_SERIALID = ?"_s, {user})
                 .toString(),
             u"ΡΑΦΑΗΛΙΔΗΣ ΝΙΚΟΣ"_s);
    QVERIFY(personTablesValue(m_office, u"select SY_ID from T_SYNALL where SY_KIND = 512 and SY_SERIALID = ?"_s, {user})
                .toInt() > 1000);
    m_office.execute(u"delete from T_USER_PASSWORDS where UPW_USER_ID = ?"_s, {user});
    m_office.execute(u"delete from T_USERS where USR_ID = ?"_s, {user});
    QCOMPARE(personTablesValue(m_office, countSql, {user}).toInt(), 0);
}

QTEST_MAIN(TestPersonTables)
#include "tst_PersonTables.moc"
