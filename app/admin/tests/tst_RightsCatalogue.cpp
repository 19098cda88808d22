// The stored rights on a real server of the test office: the catalogue every
// database holds, the rows of the roles, the keys and cascades of the rights
// tables, and the server's grants that follow the rows.

#include "AdminTestQuery.h"

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <QtTest>

#include <OxalGlobals.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <VellGlobals.h>
#include <Vell_UserRightsLoad.h>

using namespace Qt::StringLiterals;

namespace {

// Roles 1, 11 and 12 are expected in the office as it starts; no test here creates them.
constexpr int AdminRole = 1;
constexpr int LawyersRole = 11;
constexpr int SecretariesRole = 12;
// A selection counts as shown when its SEL_LEVEL is at most this value.
constexpr int ProgramLevel = 600;

// One kind of selection with the numbers the program asks for.
struct TSelectionKind
{
    // Compared with SEL_TYPE and also expected as the first letter of SEL_KOD.
    QChar kind;
    QList<int> ids;
};

// Both ends are included, so range(1, 7) gives seven numbers; a first above the last gives an
// empty list.
QList<int> range(int first, int last)
{
    QList<int> ids;
    for (int id = first; id <= last; ++id)
        ids.append(id);
    return ids;
}

// The function rights the program's code asks for; the catalogue's others
// govern nothing here.
QList<int> functionsAsked()
{
    // This list is used from both sides: the numbers in it must be in the catalogue at level 0,
    // and the other 19 between 100001 and 100042, such as 100009 or 100027, must lie above the
    // program's level. Moving a number in or out changes what both tests demand.
    return range(100001, 100008) + QList<int>{100010, 100012, 100013} + range(100016, 100021) +
           QList<int>{100023, 100025, 100026} + range(100040, 100042);
}

// The selections the program asks for by number, by kind.
QList<TSelectionKind> askedSelections()
{
    QList<int> tables = range(1, 7) + QList<int>{9, 16, 17, 18} + range(24, 27) +
                        QList<int>{29, 34, 36, 38, 39, 41, 42, 44, 46, 47} + range(50, 53) +
                        QList<int>{59, 60, 63, 64, 68};
    QList<int> helpTables = range(901, 917) + range(1001, 1011) + QList<int>{10300};
    // Each group adds its six category tables, so 1000 gives 1301 to 1306 and 10000 gives 10301 to
    // 10306, 48 numbers in all.
    for (int group : {1000, 2000, 3000, 4000, 5000, 6000, 7000, 10000})
        helpTables += range(group + 301, group + 306);
    return {{u'T', tables},
            {u'S', helpTables},
            {u'F', functionsAsked()},
            {u'Q', QList<int>{120001, 120002, 120003, 120004, 120101, 120102, 120202, 120203, 120204, 120205}},
            {u'A', QList<int>{150001, 150002, 150101, 150102, 150109, 151002}}};
}

// A null column becomes 0, so the comparisons cannot tell a right never set from one set to 0.
QList<int> valuesOf(const QList<QVariant> &row)
{
    QList<int> values;
    for (const QVariant &value : row)
        values.append(value.toInt());
    return values;
}

} // namespace

// The tests look at the rights from two sides. m_office queries and changes the tables directly,
// while a TTestWorkstation logs in as a given user and works through the client's datasets, so
// that the server's grants for that user apply. The rows of the roles are read with roleRow, and
// reloadRights fills what the Perm_ functions answer. Tests that add roles, users or selections
// take them out again, because others count or compare the same tables.
class TestRightsCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void catalogueHoldsEveryAskedSelection();
    void unaskedFunctionsAreAboveTheProgramsLevel();
    void catalogueCodes_data();
    void catalogueCodes();
    void everyRoleHasARowPerSelection();
    void administratorHoldsEveryRight();
    void rowSentWithATemporaryKeyGetsAPositiveOne();
    void deletingARoleOrAUserTakesItsRows();
    void selectionAddedLaterReachesEveryRole_data();
    void selectionAddedLaterReachesEveryRole();
    void functionRightGrantsItsTables();
    void functionRightRefusedOnTheServer();

private:
    // Returns the query, insert, update and delete rights in that order, or an empty list when the
    // role has no row for the selection.
    QList<int> roleRow(int role, int selection);
    bool storeFieldLabel(TTestWorkstation &station, const QString &label);
    // The Perm_ functions are asked only after this has run for the user who logged in.
    void reloadRights(TTestWorkstation &station, TVellGlobF &form);

    TTestOffice m_office;
};

void TestRightsCatalogue::initTestCase()
{
    Oxal_InitFrameworkTexts();
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
}

void TestRightsCatalogue::cleanup()
{
    // Both globals point into a workstation local to the test that has just ended. Clearing them
    // here also covers a test that left early on a failed check.
    Appl_Info = nullptr;
    User_Info = nullptr;
}

QList<int> TestRightsCatalogue::roleRow(int role, int selection)
{
    const TOxalTableImage row = m_office.query(u"select RSE_I_QUERY, RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE "
                                               "from T_ROLE_SELECTIONS where RSE_ROLE_ID = ? and RSE_SEL_ID = ?"_s,
                                               {role, selection});
    // An empty list never equals the four values expected by a test, so a missing row shows up as
    // a failure.
    return row.rows.isEmpty() ? QList<int>{} : valuesOf(row.rows.at(0));
}

void TestRightsCatalogue::reloadRights(TTestWorkstation &station, TVellGlobF &form)
{
    // The station keeps the address of the caller's form, so the form must live as long as the
    // rights are in use.
    station.info.Appl_GlobalsForm = &form;
    // The globals are set before the reload and stay set afterwards for the Perm_ calls; cleanup
    // clears them.
    Appl_Info = &station.info;
    User_Info = &station.user;
    Vell_ReLoad_CurrUser(form, station.dm, station.user, false, false);
}

void TestRightsCatalogue::catalogueHoldsEveryAskedSelection()
{
    for (const TSelectionKind &kind : askedSelections())
        for (int id : kind.ids) {
            const TOxalTableImage row = m_office.query(
                u"select SEL_TYPE, SEL_KOD, SEL_LEVEL from T_SELECTIONS where SEL_ID = ?"_s, {id});
            // Must come before the row is read, and it names the missing number, which the bare
            // comparison would not show.
            QVERIFY2(row.rows.size() == 1, qPrintable(u"selection %1 missing"_s.arg(id)));
            QCOMPARE(row.rows.at(0).at(0).toString(), QString(kind.kind));
            const QString code = row.rows.at(0).at(1).toString();
            // The code is the kind and the number filled up to six digits: T and 34 give T000034.
            // Only the beginning is compared, because some codes go on with an X, as T000041X
            // does.
            QVERIFY2(code.startsWith(kind.kind + QString::number(id).rightJustified(6, u'0')), qPrintable(code));
            // Level 0 keeps an asked selection within reach of a program at any level from 0
            // upwards.
            QCOMPARE(row.rows.at(0).at(2).toInt(), 0);
        }
}

void TestRightsCatalogue::unaskedFunctionsAreAboveTheProgramsLevel()
{
    const QList<int> asked = functionsAsked();
    for (int id = 100001; id <= 100042; ++id) {
        if (asked.contains(id))
            continue;
        const TOxalTableImage row =
            m_office.query(u"select SEL_LEVEL, SEL_DESCR from T_SELECTIONS where SEL_ID = ?"_s, {id});
        // A missing row gives 0 by default and so fails as well: the functions nobody asks for
        // must be in the catalogue, only above level 600.
        QVERIFY2(row.rows.value(0).value(0).toInt() > ProgramLevel,
                 qPrintable(row.rows.value(0).value(1).toString()));
    }
    // A second look by description: no function within the program's level may carry a text
    // beginning "Λειτουργία 1".
    const TOxalTableImage shown = m_office.query(
        u"select count(*) from T_SELECTIONS where SEL_TYPE = 'F' and SEL_LEVEL <= ? and SEL_DESCR starting with 'Λειτουργία 1'"_s,
        {ProgramLevel});
    QCOMPARE(shown.rows.at(0).at(0).toInt(), 0);
}

void TestRightsCatalogue::catalogueCodes_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("description");
    // Number 1 is filled up to T000001. The cases below take in each kind, with and without the
    // closing X.
    QTest::newRow("a table") << 1 << u"T000001"_s << u"Πελάτες"_s;
    QTest::newRow("a table of the demo's texts") << 34 << u"T000034"_s << u"Υποθέσεις"_s;
    QTest::newRow("a property table") << 41 << u"T000041X"_s << u"Δηλώσεις κτηματολογίου"_s;
    QTest::newRow("the property records and real estate") << 63 << u"T000063X"_s
                                                          << u"Περιουσιακά στοιχεία και ακίνητα"_s;
    QTest::newRow("the encumbrances") << 64 << u"T000064X"_s << u"Βάρη περιουσιακών στοιχείων"_s;
    QTest::newRow("a user-defined list") << 1301 << u"S001301"_s << u"Κλάδος δραστηριότητας πελατών"_s;
    QTest::newRow("a function") << 100001 << u"F100001"_s << u"Λήψη αντιγράφων ασφαλείας"_s;
    QTest::newRow("a collection function") << 100017 << u"F100017X"_s << u"Εύρεση υποθέσεων ίδιου οφειλέτη"_s;
    QTest::newRow("a record limit") << 120001 << u"Q120001"_s << u"Μέγιστος αριθμός υποθέσεων"_s;
    QTest::newRow("the collection limit") << 120004 << u"Q120004X"_s << u"Μέγιστος αριθμός εισπρακτικών υποθέσεων"_s;
    QTest::newRow("an access setting") << 150001 << u"A150001"_s << u"Πρόσβαση σε υποθέσεις"_s;
}

void TestRightsCatalogue::catalogueCodes()
{
    QFETCH(int, selection);
    QFETCH(QString, code);
    QFETCH(QString, description);
    // trim takes off padding blanks, so the code can be compared whole, closing X included.
    const TOxalTableImage row =
        m_office.query(u"select trim(SEL_KOD), SEL_DESCR from T_SELECTIONS where SEL_ID = ?"_s, {selection});
    QCOMPARE(row.rows.value(0).value(0).toString(), code);
    QCOMPARE(row.rows.value(0).value(1).toString(), description);
}

void TestRightsCatalogue::everyRoleHasARowPerSelection()
{
    // The number is counted and not written down, so the test holds when the catalogue grows.
    const int selections = m_office.query(u"select count(*) from T_SELECTIONS"_s).rows.at(0).at(0).toInt();
    for (int role : {AdminRole, LawyersRole, SecretariesRole})
        QCOMPARE(m_office.query(u"select count(*) from T_ROLE_SELECTIONS where RSE_ROLE_ID = ?"_s, {role})
                     .rows.at(0).at(0).toInt(),
                 selections);
}

void TestRightsCatalogue::administratorHoldsEveryRight()
{
    // What the administrator holds depends on the kind: tables and lists have all four rights, a
    // function has its query column alone, and limits and access settings are stored as zeros.
    QCOMPARE(roleRow(AdminRole, 34), (QList<int>{1, 1, 1, 1}));
    QCOMPARE(roleRow(AdminRole, 1301), (QList<int>{1, 1, 1, 1}));
    QCOMPARE(roleRow(AdminRole, 100006), (QList<int>{1, 0, 0, 0}));
    QCOMPARE(roleRow(AdminRole, 120001), (QList<int>{0, 0, 0, 0}));
    QCOMPARE(roleRow(AdminRole, 151002), (QList<int>{0, 0, 0, 0}));
    TTestWorkstation admin(m_office);
    QVERIFY(admin.logInAsAdmin());
    TVellGlobF form;
    // Needed before the checks below, which ask the loaded rights and not the tables.
    reloadRights(admin, form);
    QVERIFY(Perm_InsertAllowed(34));
    QVERIFY(Perm_Allowed(100006));
    QCOMPARE(Perm_QueryLevel(100003), 10);
}

void TestRightsCatalogue::rowSentWithATemporaryKeyGetsAPositiveOne()
{
    m_office.execute(u"insert into T_ROLES (ROLE_ID, ROLE_NAME) values (31, 'Ασκούμενοι')"_s);
    TTestWorkstation admin(m_office);
    // Set before the login here, as this test uses no reloadRights; the dataset work below runs
    // with it in place.
    Appl_Info = &admin.info;
    QVERIFY(admin.logInAsAdmin());
    auto rows = Admin_OpenTableQuery(admin.dm, u"select * from T_ROLE_SELECTIONS where RSE_ROLE_ID = 31"_s,
                          u"T_ROLE_SELECTIONS"_s, u"RSE_ID"_s);
    QVERIFY(rows->append());
    // Stands for the temporary key a client gives a new row. The server must put a positive key in
    // its place when the row arrives.
    rows->fieldByName(u"RSE_ID"_s).setInteger(-5);
    rows->fieldByName(u"RSE_ROLE_ID"_s).setInteger(31);
    rows->fieldByName(u"RSE_SEL_ID"_s).setInteger(34);
    rows->fieldByName(u"RSE_I_QUERY"_s).setInteger(1);
    QVERIFY(rows->post());
    // post() only completes the row in the client's dataset; this call sends it to the server.
    QVERIFY(admin.dm.SmartResolve({rows.get()}));
    // Read back by role and selection, since the key it was stored under is not known beforehand.
    const TOxalTableImage stored =
        m_office.query(u"select RSE_ID from T_ROLE_SELECTIONS where RSE_ROLE_ID = 31 and RSE_SEL_ID = 34"_s);
    QCOMPARE(stored.rows.size(), 1);
    QVERIFY2(stored.rows.at(0).at(0).toInt() > 0, qPrintable(stored.rows.at(0).at(0).toString()));
    // Deleting the role also takes the row just stored, as deletingARoleOrAUserTakesItsRows
    // checks.
    m_office.execute(u"delete from T_ROLES where ROLE_ID = 31"_s);
}

void TestRightsCatalogue::deletingARoleOrAUserTakesItsRows()
{
    m_office.execute(u"insert into T_ROLES (ROLE_ID, ROLE_NAME) values (32, 'Προσωρινός')"_s);
    // Gives the new role its rows, so that there is something for the delete to take along.
    m_office.execute(u"execute procedure PR_FILL_ROLE_SELECTIONS(32)"_s);
    const int user = m_office.addUser(u"temp"_s, u"pass"_s);
    // The user now refers to role 32, which is why he is deleted before the role further down.
    m_office.execute(u"update T_USERS set USR_ROLE = 32 where USR_ID = ?"_s, {user});
    m_office.execute(u"insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY) "
                     "values (-7, ?, 34, 1)"_s, {user});
    // Runs one of the two counting statements for a key; a count query returns one row even when
    // it counts nothing.
    const auto count = [this](const QString &sql, int key) {
        return m_office.query(sql, {key}).rows.at(0).at(0).toInt();
    };
    const QString userRows = u"select count(*) from T_USER_SELECTIONS where USE_USER_ID = ?"_s;
    const QString roleRows = u"select count(*) from T_ROLE_SELECTIONS where RSE_ROLE_ID = ?"_s;
    QCOMPARE(count(userRows, user), 1);
    // The rows have to be there first; otherwise the zero after the delete would prove nothing.
    QVERIFY(count(roleRows, 32) > 100);
    m_office.execute(u"delete from T_USERS where USR_ID = ?"_s, {user});
    QCOMPARE(count(userRows, user), 0);
    m_office.execute(u"delete from T_ROLES where ROLE_ID = 32"_s);
    QCOMPARE(count(roleRows, 32), 0);
}

void TestRightsCatalogue::selectionAddedLaterReachesEveryRole_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<int>>("administrators");
    // Numbers 70, 100043 and 120301 must not be in the catalogue yet. The expected rights follow
    // the kind, as in administratorHoldsEveryRight.
    QTest::newRow("a table") << 70 << u"T"_s << QList<int>{1, 1, 1, 1};
    QTest::newRow("a function") << 100043 << u"F"_s << QList<int>{1, 0, 0, 0};
    QTest::newRow("a record limit") << 120301 << u"Q"_s << QList<int>{0, 0, 0, 0};
}

void TestRightsCatalogue::selectionAddedLaterReachesEveryRole()
{
    QFETCH(int, selection);
    QFETCH(QString, kind);
    QFETCH(QList<int>, administrators);
    // Only the selection is inserted. The rows that the roles show next are made by the server,
    // with rights for the administrator by kind and zeros for the other two.
    m_office.execute(u"insert into T_SELECTIONS (SEL_ID, SEL_TYPE, SEL_DESCR) values (?, ?, 'Νέα επιλογή')"_s,
                     {selection, kind});
    QCOMPARE(roleRow(AdminRole, selection), administrators);
    QCOMPARE(roleRow(LawyersRole, selection), (QList<int>{0, 0, 0, 0}));
    QCOMPARE(roleRow(SecretariesRole, selection), (QList<int>{0, 0, 0, 0}));
    // The roles' rows go before the selection they refer to. With both gone, the counts of
    // everyRoleHasARowPerSelection agree as before.
    m_office.execute(u"delete from T_ROLE_SELECTIONS where RSE_SEL_ID = ?"_s, {selection});
    m_office.execute(u"delete from T_SELECTIONS where SEL_ID = ?"_s, {selection});
}

// The lawyers' right to define fields is stored in its query column alone,
// and still lets them write the fields' labels.
void TestRightsCatalogue::functionRightGrantsItsTables()
{
    QCOMPARE(roleRow(LawyersRole, 100004), (QList<int>{1, 0, 0, 0}));
    TTestWorkstation giorgos(m_office);
    Appl_Info = &giorgos.info;
    // logIn returns a number that is not necessarily a user, so IsUserID decides whether the login
    // worked.
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(giorgos.logIn(u"GIORGOS"_s, TTestOffice::demoPassword())));
    QVERIFY(storeFieldLabel(giorgos, u"Αριθμός πινακίου"_s));
    // Read through the office and not through his station, so it shows what the server stored.
    QCOMPARE(m_office.query(u"select UL_DESCR from T_USRLEKT where UL_ID = 10001"_s).rows.at(0).at(0).toString(),
             u"Αριθμός πινακίου"_s);
}

void TestRightsCatalogue::functionRightRefusedOnTheServer()
{
    TTestWorkstation sofia(m_office);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(sofia.logIn(u"SOFIA"_s, TTestOffice::demoPassword())));
    TVellGlobF form;
    reloadRights(sofia, form);
    // She does hold a right on selection 34, which shows that her rights were loaded and that the
    // refusal below is about 100004 alone.
    QVERIFY(Perm_InsertAllowed(34));
    QVERIFY(!Perm_Allowed(100004));
    // Taken beforehand, because functionRightGrantsItsTables may already have changed this label.
    const QString before =
        m_office.query(u"select UL_DESCR from T_USRLEKT where UL_ID = 10001"_s).rows.at(0).at(0).toString();
    TOxalMessageRecorder messages;
    // storeFieldLabel asks no Perm_ function, so the program's own check plays no part in the
    // refusal.
    QVERIFY(!storeFieldLabel(sofia, u"Άλλη περιγραφή"_s));
    QCOMPARE(m_office.query(u"select UL_DESCR from T_USRLEKT where UL_ID = 10001"_s).rows.at(0).at(0).toString(),
             before);
}

bool TestRightsCatalogue::storeFieldLabel(TTestWorkstation &station, const QString &label)
{
    auto labels = Admin_OpenTableQuery(station.dm, u"select * from T_USRLEKT where UL_ID = 10001"_s, u"T_USRLEKT"_s, u"UL_ID"_s);
    // Exactly one row must come back and accept editing; otherwise nothing is changed and the
    // caller gets false.
    if (labels->recordCount() != 1 || !labels->edit())
        return false;
    labels->fieldByName(u"UL_DESCR"_s).setString(label);
    // The row is sent only if post() succeeded, and the result is true only if both steps did.
    return labels->post() && station.dm.SmartResolve({labels.get()});
}

// Runs on a QCoreApplication, so no test here may create a widget.
QTEST_GUILESS_MAIN(TestRightsCatalogue)
#include "tst_RightsCatalogue.moc"
