// The property tables on a real server of the test office: the procedure
// that keeps a real estate and its properties in step, the encumbrances that
// go with their property, the category counts over the extended table, and
// who may write the rows.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_ServerError.h>
#include <Oxal_TableImage.h>
#include <Vell_VarCategUsage.h>

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The eleven fields a real estate shares with its properties, by suffix.
const QStringList SharedFields = {u"TYPE"_s,   u"HOME_M2"_s,   u"LAND_M2"_s, u"FLOOR"_s, u"BUILDYEAR"_s, u"STREET"_s,
                                  u"STREETNUM"_s, u"BLOCK"_s, u"ZIP"_s,     u"CITY"_s,  u"KAEK"_s};

// Builds the column list of a statement in the order of the suffixes: REAS_ with TYPE and HOME_M2
// gives "REAS_TYPE, REAS_HOME_M2". That order alone ties a column to its value from
// sharedValues().
QString prefixed(const QString &prefix, const QStringList &suffixes)
{
    QStringList columns;
    for (const QString &suffix : suffixes)
        columns.append(prefix + suffix);
    return columns.join(u", "_s);
}

// Values for the shared fields: a kind ID, two areas, the floor, the year
// and the address texts.
QList<QVariant> sharedValues(int kind, const QString &street)
{
    // The order follows SharedFields place by place: the kind for TYPE, 81.5 for HOME_M2, 300.25
    // for LAND_M2, and so on down to the text for KAEK. A field added to one list must be added to
    // the other at the same place, or the inserts bind values to the wrong columns. Just the kind
    // and the street vary, so these two tell one set of values from another.
    return {kind, 81.5, 300.25, u"3ος"_s, 2004, street, u"12Α"_s, u"77"_s, u"41335"_s, u"Λάρισα"_s, u"270011122233"_s};
}

// Makes the parameter marks of an insert: 3 gives "?, ?, ?". The callers pass the size of
// SharedFields, which keeps the marks and the column names equal in number.
QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks.append(u"?"_s);
    return marks.join(u", "_s);
}

// Brings a value to the form in which expected and stored rows are compared. A double gets two
// decimals, so 81.5 becomes "81.50" on both sides; other types go by toString(), so the number
// 2004 and the text "2004" compare equal.
QString text(const QVariant &value)
{
    return value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'f', 2) : value.toString();
}

QStringList texts(const QList<QVariant> &values)
{
    QStringList all;
    for (const QVariant &value : values)
        all.append(text(value));
    return all;
}

} // namespace

// One test office serves the whole class, and cleanup() takes no rows away, so the tests insert
// under IDs that no other test inserts. QtTest runs the slots in the order they are declared here.
class TestPropertyRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void propertyCarriesItsFieldsToItsRealEstate();
    void realEstateCarriesItsFieldsToEveryProperty();
    void propertyWithoutRealEstateLeavesEveryRealEstate();
    void deletingAPropertyRemovesItsEncumbrances();
    void categoryUsageCountsPropertyKinds();
    void writesThroughTheServer_data();
    void writesThroughTheServer();

private:
    void insertRealEstate(int id, const QList<QVariant> &shared, double ancillary);
    void insertProperty(int id, int realEstate, const QList<QVariant> &shared, double ancillary);
    QStringList sharedOf(const QString &table, const QString &prefix, const QString &key, int id);
    QVariant valueOf(const QString &sql, int id);

    TTestOffice m_office;
};

// A server that does not start ends the run here: when a check fails in initTestCase(), QtTest
// skips the test functions, and the office's own error text is shown.
void TestPropertyRecords::initTestCase()
{
    Oxal_InitFrameworkTexts();
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // A secretary outside the collection department, whose own rights add
    // the debtors' property to the role's.
    m_office.addUserOfRole(u"ANNA"_s, u"Γραμματεία"_s);
}

// Runs after each test and each data row. A workstation is a local object of its test and is gone
// by now, so the two global pointers are cleared before the next login.
void TestPropertyRecords::cleanup()
{
    Appl_Info = nullptr;
    User_Info = nullptr;
}

void TestPropertyRecords::insertRealEstate(int id, const QList<QVariant> &shared, double ancillary)
{
    // The bound values must stand as the columns do: ID and ancillary area first, then the shared
    // fields. The ancillary area is passed apart because it is not one of SharedFields, which lets
    // the tests show that the procedure leaves it alone.
    m_office.execute(u"insert into T_REAL_ESTATE (REAS_ID, REAS_ANCILLARY, %1) values (?, ?, %2)"_s.arg(
                         prefixed(u"REAS_"_s, SharedFields), placeholders(int(SharedFields.size()))),
                     QList<QVariant>{id, ancillary} + shared);
}

void TestPropertyRecords::insertProperty(int id, int realEstate, const QList<QVariant> &shared, double ancillary)
{
    // Owner and date are fixed in the text, so the marks before the shared fields take ID, real
    // estate and ancillary area in that order. A real estate of 0 is how the tests lay out a
    // property that belongs to none.
    m_office.execute(u"insert into T_PROPERTIES (PROP_ID, PROP_REAS, PROP_SYNALL, PROP_DATE, PROP_ANCILLARY, %1) "
                     "values (?, ?, 1, current_date, ?, %2)"_s.arg(prefixed(u"PROP_"_s, SharedFields),
                                                                    placeholders(int(SharedFields.size()))),
                     QList<QVariant>{id, realEstate, ancillary} + shared);
}

// Reads the shared fields of one row as texts, in the order of SharedFields, ready to compare with
// texts(sharedValues(...)). A missing row gives an empty list, which cannot equal the eleven
// expected texts.
QStringList TestPropertyRecords::sharedOf(const QString &table, const QString &prefix, const QString &key, int id)
{
    const TOxalTableImage row =
        m_office.query(u"select %1 from %2 where %3 = ?"_s.arg(prefixed(prefix, SharedFields), table, key), {id});
    return row.rows.isEmpty() ? QStringList() : texts(row.rows.at(0));
}

QVariant TestPropertyRecords::valueOf(const QString &sql, int id)
{
    const TOxalTableImage rows = m_office.query(sql, {id});
    return rows.rows.isEmpty() ? QVariant() : rows.rows.at(0).at(0);
}

void TestPropertyRecords::propertyCarriesItsFieldsToItsRealEstate()
{
    insertRealEstate(37901, sharedValues(1, u"Ηρώων"_s), 5);
    insertProperty(37911, 37901, sharedValues(2, u"Κύπρου"_s), 9);
    // With 1 as second argument the first one is a property's ID, and the fields go from the
    // property to its real estate: kind 1 becomes 2 and the street Ηρώων becomes Κύπρου.
    m_office.execute(u"execute procedure PR_REAS_PROP(37911, 1)"_s);
    QCOMPARE(sharedOf(u"T_REAL_ESTATE"_s, u"REAS_"_s, u"REAS_ID"_s, 37901), texts(sharedValues(2, u"Κύπρου"_s)));
    // The real estate keeps its own 5; the property's 9 is not carried over.
    QCOMPARE(valueOf(u"select REAS_ANCILLARY from T_REAL_ESTATE where REAS_ID = ?"_s, 37901).toDouble(), 5.0);
}

void TestPropertyRecords::realEstateCarriesItsFieldsToEveryProperty()
{
    insertRealEstate(37902, sharedValues(3, u"Ολύμπου"_s), 4);
    insertProperty(37912, 37902, sharedValues(1, u"Παλιά"_s), 7);
    insertProperty(37913, 37902, sharedValues(2, u"Άλλη"_s), 8);
    // This property names another real estate, 37901, and must come through the call below
    // unchanged.
    insertProperty(37914, 37901, sharedValues(1, u"Ξένη"_s), 6);
    // With 2 as second argument the first one is a real estate's ID, and the fields go the other
    // way, to both properties that name it.
    m_office.execute(u"execute procedure PR_REAS_PROP(37902, 2)"_s);
    for (int property : {37912, 37913})
        QCOMPARE(sharedOf(u"T_PROPERTIES"_s, u"PROP_"_s, u"PROP_ID"_s, property),
                 texts(sharedValues(3, u"Ολύμπου"_s)));
    // The ancillary area stays the property's own 8, not the 4 of its real estate.
    QCOMPARE(valueOf(u"select PROP_ANCILLARY from T_PROPERTIES where PROP_ID = ?"_s, 37913).toDouble(), 8.0);
    QCOMPARE(sharedOf(u"T_PROPERTIES"_s, u"PROP_"_s, u"PROP_ID"_s, 37914), texts(sharedValues(1, u"Ξένη"_s)));
}

void TestPropertyRecords::propertyWithoutRealEstateLeavesEveryRealEstate()
{
    insertRealEstate(37903, sharedValues(1, u"Μένει"_s), 1);
    insertProperty(37915, 0, sharedValues(2, u"Μόνη"_s), 1);
    // The property names real estate 0, so there is nothing to write to. The next call takes a
    // real estate ID that no test inserts. Neither may touch the two rows laid out above.
    m_office.execute(u"execute procedure PR_REAS_PROP(37915, 1)"_s);
    m_office.execute(u"execute procedure PR_REAS_PROP(37999, 2)"_s);
    QCOMPARE(sharedOf(u"T_REAL_ESTATE"_s, u"REAS_"_s, u"REAS_ID"_s, 37903), texts(sharedValues(1, u"Μένει"_s)));
    QCOMPARE(sharedOf(u"T_PROPERTIES"_s, u"PROP_"_s, u"PROP_ID"_s, 37915), texts(sharedValues(2, u"Μόνη"_s)));
}

void TestPropertyRecords::deletingAPropertyRemovesItsEncumbrances()
{
    insertProperty(37916, 0, sharedValues(1, u"Βαρυμένη"_s), 0);
    for (int id : {37921, 37922})
        m_office.execute(u"insert into T_PROP_BARH (PROPBA_ID, PROPBA_PROPERTY, PROPBA_AA) values (?, 37916, 1)"_s, {id});
    const QString count = u"select count(*) from T_PROP_BARH where PROPBA_PROPERTY = ?"_s;
    // Counted before the delete as well, so that the 0 afterwards shows rows that went and not
    // rows that were never there.
    QCOMPARE(valueOf(count, 37916).toInt(), 2);
    m_office.execute(u"delete from T_PROPERTIES where PROP_ID = 37916"_s);
    QCOMPARE(valueOf(count, 37916).toInt(), 0);
    // An encumbrance this test did not insert must still be there. Had the delete taken it too,
    // valueOf() would give an empty text and not the plus sign.
    QCOMPARE(valueOf(u"select PROPBA_ISOURS from T_PROP_BARH where PROPBA_ID = ?"_s, 37021).toString(), u"+"_s);
}

void TestPropertyRecords::categoryUsageCountsPropertyKinds()
{
    TTestWorkstation station(m_office);
    QVERIFY(station.logInAsAdmin());
    const int flat = valueOf(u"select VC_ID from T_VARCATEG where VC_CATEG = ? and VC_PERIG = 'Διαμέρισμα'"_s, 15).toInt();
    const int unused = valueOf(u"select VC_ID from T_VARCATEG where VC_CATEG = ? and VC_PERIG = 'Μονοκατοικία'"_s, 15).toInt();
    const int mortgage = valueOf(u"select VC_ID from T_VARCATEG where VC_CATEG = ? and VC_PERIG = 'Υποθήκη'"_s, 16).toInt();
    // A kind name that is not found comes back from valueOf() as 0. Without this check the counts
    // below would be taken for ID 0 and say nothing about the kinds.
    QVERIFY(flat > 0 && unused > 0 && mortgage > 0);
    // Properties inserted by the tests above can add to this count, so it has a lower bound only.
    // The two counts below are exact: a test that gives a property the unused kind, or an
    // encumbrance the mortgage kind, would change them.
    QVERIFY(Vell_VarCategUsageCount(station.dm, 15, flat) >= 1);
    QCOMPARE(Vell_VarCategUsageCount(station.dm, 15, unused), 0);
    QCOMPARE(Vell_VarCategUsageCount(station.dm, 16, mortgage), 1);
}

// Each statement that one user is refused also appears in a row where another user may run it,
// such as the lien update for GIORGOS and for the administrator. A refusal therefore comes from
// the user's rights and not from a statement that could not run at all.
void TestPropertyRecords::writesThroughTheServer_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("allowed");
    // The ID comes from the generator, so the same text can run for several users without meeting
    // a key that is already taken.
    const QString newProperty = u"insert into T_PROPERTIES (PROP_ID, PROP_SYNALL, PROP_DATE, PROP_REAS) "
                                "values (gen_id(GEN_PROP_ID, 1) + 38000, 1, current_date, 0)"_s;
    const QString newRealEstate = u"insert into T_REAL_ESTATE (REAS_ID) values (gen_id(GEN_REAS_ID, 1) + 38000)"_s;
    const QString liens = u"update T_CV_RL set CVRL_13 = 'Κατάσχεση' where CVRL_ID = 37051"_s;
    const QString skipMark = u"update T_CV_RP set CVRP_SKIP = '+' where CVRP_ID = 37042"_s;
    QTest::newRow("lawyer adds a property") << u"GIORGOS"_s << newProperty << true;
    QTest::newRow("secretary adds no property") << u"ANNA"_s << newProperty << false;
    QTest::newRow("collection department adds a property") << u"SOFIA"_s << newProperty << true;
    QTest::newRow("secretary adds no real estate") << u"ANNA"_s << newRealEstate << false;
    QTest::newRow("collection department adds a real estate") << u"SOFIA"_s << newRealEstate << true;
    QTest::newRow("secretary reads the liens") << u"ANNA"_s << u"select count(*) from T_CV_RL"_s << true;
    QTest::newRow("lawyer sets the skip mark") << u"GIORGOS"_s << skipMark << true;
    QTest::newRow("lawyer changes no lien") << u"GIORGOS"_s << liens << false;
    QTest::newRow("administrator changes a lien") << TTestOffice::adminUser() << liens << true;
    const QString newRepresentative = u"insert into T_KTHMA_ANTI (KTHMA_ANTI_ID, KTHMA_ANTI_KIND) "
                                      "values (gen_id(GEN_KTHMA_ANTI_ID, 1) + 38000, 2)"_s;
    QTest::newRow("lawyer adds an attorney") << u"GIORGOS"_s << newRepresentative << true;
    QTest::newRow("secretary adds no attorney") << u"ANNA"_s << newRepresentative << false;
    QTest::newRow("secretary reads the attorneys") << u"ANNA"_s << u"select count(*) from T_KTHMA_ANTI"_s << true;
    // The procedure writes with the caller's rights.
    const QString keepInStep = u"execute procedure PR_REAS_PROP(37001, 2)"_s;
    QTest::newRow("lawyer keeps the properties in step") << u"GIORGOS"_s << keepInStep << true;
    QTest::newRow("secretary changes no property by the procedure") << u"ANNA"_s << keepInStep << false;
    QTest::newRow("collection department keeps the properties in step") << u"SOFIA"_s << keepInStep << true;
}

void TestPropertyRecords::writesThroughTheServer()
{
    QFETCH(QString, user);
    QFETCH(QString, statement);
    QFETCH(bool, allowed);
    TTestWorkstation station(m_office);
    const QString password = user == TTestOffice::adminUser() ? TTestOffice::adminPassword() : TTestOffice::demoPassword();
    // The login must succeed before the statement is tried; otherwise a wrong password would look
    // like a refused write.
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(station.logIn(user, password)));
    TOxalKbmClientQuery query;
    station.dm.Assign_Queries({&query});
    query.setSQL(statement);
    bool ran = true;
    try {
        // A select is opened for its rows, anything else is executed. The choice goes by the first
        // word in lower case, so the statements in the data rows must be written that way.
        if (statement.startsWith(u"select"_s))
            query.OxalOpen();
        else
            query.ExecSQL();
    } catch (const EOxalServerError &) {
        // Just the server's own error counts as a refusal. An exception of another type is not
        // caught here and does not pass for one.
        ran = false;
    }
    QCOMPARE(ran, allowed);
}

// The .moc file is included below because the class with Q_OBJECT is declared in this .cpp and not
// in a header.
QTEST_MAIN(TestPropertyRecords)
#include "tst_PropertyRecords.moc"
