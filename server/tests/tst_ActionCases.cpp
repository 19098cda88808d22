/*
 * Drives a test server with plain SQL statements from two logged-in users and checks what is left
 * in the three action tables and in the case table. Statements under test go through a client's
 * QueryExecute call, so they run as that user; fixtures, clean-up and the counts that judge the
 * outcome go directly through the server object. The tests share one database and leave rows
 * behind, so their action IDs are kept apart by range, and the last test reads free actions that
 * earlier ones stored.
 */
#include "ServerTestClient.h"

#include <Oxal_ReplyForms.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_TableImage.h>
#include <TavrionTestServer.h>

#include <QtTest>

// Every action names its case, or case 0 for a free event or task of the
// diary, which is no case row. The database keeps that rule for ordinary
// users sending their own statements: an action of a case that does not
// exist is refused and nothing is stored, deleting a case deletes its
// actions, and no case list ever meets a case 0.
namespace {

constexpr int AcLawyerRole = 6;
constexpr int AcCaseDeskRole = 7;
// These two IDs tie the rows of T_SELECTIONS to the rights rows of T_ROLE_SELECTIONS that addRole
// writes.
constexpr int AcCaseMovesSelection = 9;
constexpr int AcCasesSelection = 34;
constexpr int AcExistingCase = 501;
// Nothing in these tests may create a case with this ID, or the refusals expected for it would
// turn into stored rows.
constexpr int AcMissingCase = 999;
const QString AcPassword = QStringLiteral("PASS1");

// A statement's request body has two elements: the SQL text, then its parameters as CBOR. The
// parameters' element is there even when the list is empty.
QCborArray actionStatement(const QString &sql, const QList<QVariant> &parameters = {})
{
    return {sql, Oxal_ParamsToCbor(parameters)};
}

// An action row of one of the three tables.
QString acInsertAction(const QString &table)
{
    // A placeholder cannot stand for a table name, so the name is put into the text. The three
    // placeholders take the action's ID, its type and its case, in that order.
    return QStringLiteral("insert into %1 (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE) "
                          "values (?, ?, ?, 1, current_date)").arg(table);
}

} // namespace

// Qt Test runs initTestCase first and then the slots in the order of their declaration, once for
// each row of the matching _data slot. That order matters here, as noCaseZeroInTheCaseLists looks
// at what the others left.
class TestActionCases : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void storingAnAction_data();
    void storingAnAction();
    void movingAnActionToAMissingCase_data();
    void movingAnActionToAMissingCase();
    void deletingACaseDeletesItsActions_data();
    void deletingACaseDeletesItsActions();
    void aCaseWithActionsKeepsItsID();
    void noCaseZeroInTheCaseLists();

private:
    // Runs a statement as the client's user, with that user's rights, and returns the server's
    // reply, so a refusal can be examined.
    TOxalReply execute(TServerTestClient &client, const QString &sql, const QList<QVariant> &parameters = {});
    int count(const QString &sql, const QList<QVariant> &parameters = {});
    void addRole(int role, const QString &name, const QList<QList<int>> &rights);
    void addCase(int id, const QString &subject);

    // Declared before the clients, so it is destroyed after them.
    TTavrionTestServer m_server;
    TServerTestClient m_lawyer;
    TServerTestClient m_caseDesk;
};

// Builds the data all the tests share: two selections, two roles, two users, two action types and
// one case. The clients log in only after the roles have been given to their users.
void TestActionCases::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    // The update-or-insert form works whether or not the database already holds a selection with
    // this ID.
    m_server.execute(QStringLiteral("update or insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (?, 'Κινήσεις υποθέσεων')"),
                     {AcCaseMovesSelection});
    m_server.execute(QStringLiteral("update or insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (?, 'Υποθέσεις')"),
                     {AcCasesSelection});
    // selection, query, insert, update, delete
    addRole(AcLawyerRole, QStringLiteral("Δικηγόροι"),
            {{AcCaseMovesSelection, 1, 1, 1, 1}, {AcCasesSelection, 1, 1, 1, 1}});
    // May delete cases, and only read their actions.
    addRole(AcCaseDeskRole, QStringLiteral("Αρχείο"), {{AcCaseMovesSelection, 1, 0, 0, 0}, {AcCasesSelection, 1, 1, 1, 1}});
    const int lawyer = m_server.addUser(QStringLiteral("LAWYER"), AcPassword);
    m_server.execute(QStringLiteral("update T_USERS set USR_ROLE = ? where USR_ID = ?"), {AcLawyerRole, lawyer});
    const int caseDesk = m_server.addUser(QStringLiteral("DESK"), AcPassword);
    m_server.execute(QStringLiteral("update T_USERS set USR_ROLE = ? where USR_ID = ?"), {AcCaseDeskRole, caseDesk});
    m_server.execute(QStringLiteral("insert into T_ENTYPES (ET_ID, ET_LEKT) values (981, 'Ελεύθερο συμβάν')"));
    m_server.execute(QStringLiteral("insert into T_ENTYPES (ET_ID, ET_LEKT) values (1001, 'Κατάθεση')"));
    addCase(AcExistingCase, QStringLiteral("Αγωγή αποζημίωσης"));

    QVERIFY(m_lawyer.connectTo(m_server.port()));
    // The login gives back the user's ID, so comparing it with the one from addUser shows that the
    // session belongs to the intended user.
    QCOMPARE(m_lawyer.login(QStringLiteral("1000000001"), QStringLiteral("LAWYER"), AcPassword), lawyer);
    QVERIFY(m_caseDesk.connectTo(m_server.port()));
    QCOMPARE(m_caseDesk.login(QStringLiteral("1000000002"), QStringLiteral("DESK"), AcPassword), caseDesk);
}

// Each inner list must hold five numbers: the selection and then the query, insert, update and
// delete rights. For example {9, 1, 0, 0, 0} lets the role read selection 9 and nothing more.
void TestActionCases::addRole(int role, const QString &name, const QList<QList<int>> &rights)
{
    m_server.execute(QStringLiteral("insert into T_ROLES (ROLE_ID, ROLE_NAME) values (?, ?)"), {role, name});
    for (const QList<int> &right : rights)
        m_server.execute(QStringLiteral("insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, "
                                        "RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE) values (gen_id(GEN_RSE_ID, 1), ?, ?, ?, ?, ?, ?)"),
                         {role, right.at(0), right.at(1), right.at(2), right.at(3), right.at(4)});
}

void TestActionCases::addCase(int id, const QString &subject)
{
    m_server.execute(QStringLiteral("insert into T_YPOTHES (YP_ID, YP_THEMA) values (?, ?)"), {id, subject});
}

TOxalReply TestActionCases::execute(TServerTestClient &client, const QString &sql, const QList<QVariant> &parameters)
{
    return client.call(OxalService::Main, OxalFunction::QueryExecute, actionStatement(sql, parameters));
}

// Reads the first column of the first row as a number, so it also serves to fetch a single value
// such as EN_YPOTH. No row at all reads as 0, the same as a free action's case.
int TestActionCases::count(const QString &sql, const QList<QVariant> &parameters)
{
    return m_server.query(sql, parameters).rows.value(0).value(0).toInt();
}

// Three tables with three cases each, plus the free event, make ten rows.
void TestActionCases::storingAnAction_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("caseId");
    QTest::addColumn<bool>("stored");

    for (const QString table : {QStringLiteral("T_ENERG"), QStringLiteral("T_ECONOM"), QStringLiteral("T_RELFILES")}) {
        const QByteArray name = table.toLatin1();
        QTest::newRow(name + " of a case") << table << 1001 << AcExistingCase << true;
        QTest::newRow(name + " of a missing case") << table << 1001 << AcMissingCase << false;
        // -501 mirrors a case that does exist, so a check that ignored the sign would let it
        // through.
        QTest::newRow(name + " of a negative case") << table << 1001 << -AcExistingCase << false;
    }
    QTest::newRow("free event of no case") << QStringLiteral("T_ENERG") << 981 << 0 << true;
}

void TestActionCases::storingAnAction()
{
    QFETCH(QString, table);
    QFETCH(int, type);
    QFETCH(int, caseId);
    QFETCH(bool, stored);
    // The function runs anew for each data row and does not delete what it stored, so the counter
    // has to outlive the call. The ten rows take the IDs 101 to 110.
    static int nextId = 100;
    const int id = ++nextId;

    const TOxalReply reply = execute(m_lawyer, acInsertAction(table), {id, type, caseId});
    // The table is looked at before the reply, so a row stored in spite of an error reply is
    // noticed as well.
    QCOMPARE(count(QStringLiteral("select count(*) from %1 where EN_ID = ?").arg(table), {id}), stored ? 1 : 0);
    if (stored) {
        QVERIFY2(!reply.isError(), qPrintable(reply.error));
        QCOMPARE(count(QStringLiteral("select EN_YPOTH from %1 where EN_ID = ?").arg(table), {id}), caseId);
    } else {
        QVERIFY(reply.isError());
        // The message must name the refused case, such as 999 or -501, which tells this refusal
        // from any other error.
        QVERIFY2(reply.error.contains(QStringLiteral("Η υπόθεση %1 της ενέργειας δεν υπάρχει").arg(caseId)),
                 qPrintable(reply.error));
    }
}

void TestActionCases::movingAnActionToAMissingCase_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("progress") << QStringLiteral("T_ENERG");
    QTest::newRow("economic") << QStringLiteral("T_ECONOM");
    QTest::newRow("related files") << QStringLiteral("T_RELFILES");
}

void TestActionCases::movingAnActionToAMissingCase()
{
    QFETCH(QString, table);
    // One ID serves all three data rows, because each works on a different table and deletes its
    // action at the end.
    constexpr int id = 200;
    QVERIFY(!execute(m_lawyer, acInsertAction(table), {id, 1001, AcExistingCase}).isError());

    const TOxalReply moved = execute(m_lawyer, QStringLiteral("update %1 set EN_YPOTH = ? where EN_ID = ?").arg(table),
                                     {AcMissingCase, id});
    QVERIFY(moved.isError());
    // The refused update must leave the action at its former case, 501.
    QCOMPARE(count(QStringLiteral("select EN_YPOTH from %1 where EN_ID = ?").arg(table), {id}), AcExistingCase);
    // A change of anything else is not asked about its case again.
    const TOxalReply memo = execute(m_lawyer, QStringLiteral("update %1 set EN_MEMO = 'Σημείωση' where EN_ID = ?").arg(table),
                                    {id});
    QVERIFY2(!memo.isError(), qPrintable(memo.error));
    // Out of a case into the free items and back.
    QVERIFY(!execute(m_lawyer, QStringLiteral("update %1 set EN_YPOTH = 0 where EN_ID = ?").arg(table), {id}).isError());
    QVERIFY(!execute(m_lawyer, QStringLiteral("update %1 set EN_YPOTH = ? where EN_ID = ?").arg(table),
                     {AcExistingCase, id}).isError());
    m_server.execute(QStringLiteral("delete from %1 where EN_ID = ?").arg(table), {id});
}

void TestActionCases::deletingACaseDeletesItsActions_data()
{
    QTest::addColumn<bool>("byCaseDesk"); // a user who may delete cases but not actions
    QTest::newRow("lawyer") << false;
    QTest::newRow("case desk") << true;
}

void TestActionCases::deletingACaseDeletesItsActions()
{
    QFETCH(bool, byCaseDesk);
    // Both data rows use this case ID, which works because the first run ends with the case
    // deleted.
    constexpr int doomed = 601;
    addCase(doomed, QStringLiteral("Μήνυση"));
    // Each run numbers its actions from its own base, because the actions that survive stay in the
    // tables.
    const int first = byCaseDesk ? 700 : 800;
    int id = first;
    const QStringList tables{QStringLiteral("T_ENERG"), QStringLiteral("T_ECONOM"), QStringLiteral("T_RELFILES")};
    for (const QString &table : tables) {
        // With a base of 700, T_ENERG gets 701 and 702, T_ECONOM 703 and 704, T_RELFILES 705 and
        // 706. The odd IDs belong to the doomed case, the even ones to the case that stays.
        m_server.execute(acInsertAction(table), {++id, 1001, doomed});
        m_server.execute(acInsertAction(table), {++id, 1001, AcExistingCase});
    }
    m_server.execute(acInsertAction(QStringLiteral("T_ENERG")), {++id, 981, 0});
    // a stamp move of the doomed case's first action
    const int stamped = first + 1;
    // The move takes the action's ID as its own ID too, so one number finds both.
    m_server.execute(QStringLiteral("insert into T_ENSH_MOVES (ENSHMOVE_ID, ENSHMOVE_ENID, ENSHMOVE_ENTABLE, ENSHMOVE_PIECES) "
                                    "values (?, ?, 1024, 2)"), {stamped, stamped});
    const QString ofDoomed = QStringLiteral("select count(*) from %1 where EN_YPOTH = ?");
    // The ID bounds keep the count to this run's actions and leave out those of other tests and of
    // the earlier run.
    const QString others = QStringLiteral("select count(*) from %1 where EN_YPOTH <> ? and EN_ID > ? and EN_ID <= ?");
    if (byCaseDesk) {
        // the trigger's rights are not his own
        QVERIFY(execute(m_caseDesk, QStringLiteral("delete from T_ENERG where EN_ID = ?"), {stamped}).isError());
        QCOMPARE(count(QStringLiteral("select count(*) from T_ENERG where EN_ID = ?"), {stamped}), 1);
    }

    const TOxalReply deleted = execute(byCaseDesk ? m_caseDesk : m_lawyer,
                                       QStringLiteral("delete from T_YPOTHES where YP_ID = ?"), {doomed});
    QVERIFY2(!deleted.isError(), qPrintable(deleted.error));
    QCOMPARE(count(QStringLiteral("select count(*) from T_YPOTHES where YP_ID = ?"), {doomed}), 0);
    QCOMPARE(count(QStringLiteral("select count(*) from T_ENSH_MOVES where ENSHMOVE_ENID = ?"), {stamped}), 0);
    for (const QString &table : tables) {
        // In T_ENERG 702 and the free 707 remain, which makes two; T_ECONOM keeps 704 and
        // T_RELFILES 706.
        QCOMPARE(count(ofDoomed.arg(table), {doomed}), 0);
        // the other case's action, and in T_ENERG the free one
        QCOMPARE(count(others.arg(table), {doomed, first, id}), table == tables.first() ? 2 : 1);
    }
}

// The foreign keys refused a new ID for a case that actions name.
void TestActionCases::aCaseWithActionsKeepsItsID()
{
    constexpr int id = 900;
    m_server.execute(acInsertAction(QStringLiteral("T_ENERG")), {id, 1001, AcExistingCase});
    // No case 502 exists, so the update cannot fail over a duplicate ID; the text checked below
    // confirms the reason.
    const TOxalReply renumbered = execute(m_lawyer, QStringLiteral("update T_YPOTHES set YP_ID = ? where YP_ID = ?"),
                                          {AcExistingCase + 1, AcExistingCase});
    QVERIFY(renumbered.isError());
    QVERIFY2(renumbered.error.contains(QStringLiteral("έχει ενέργειες")), qPrintable(renumbered.error));
    QCOMPARE(count(QStringLiteral("select count(*) from T_YPOTHES where YP_ID = ?"), {AcExistingCase}), 1);
    m_server.execute(QStringLiteral("delete from T_ENERG where EN_ID = ?"), {id});

    // The counterpart: a case that no action names may change its ID, here from 950 to 951.
    constexpr int empty = 950;
    addCase(empty, QStringLiteral("Χωρίς ενέργειες"));
    const TOxalReply free = execute(m_lawyer, QStringLiteral("update T_YPOTHES set YP_ID = ? where YP_ID = ?"),
                                    {empty + 1, empty});
    QVERIFY2(!free.isError(), qPrintable(free.error));
    // The case has to be removed under its new ID.
    m_server.execute(QStringLiteral("delete from T_YPOTHES where YP_ID = ?"), {empty + 1});
}

// Free actions are stored without a case row standing for them.
void TestActionCases::noCaseZeroInTheCaseLists()
{
    // Relies on the free actions left by storingAnAction and deletingACaseDeletesItsActions;
    // without any, the check for a case 0 would prove nothing.
    QVERIFY(count(QStringLiteral("select count(*) from T_ENERG where EN_YPOTH = 0")) > 0);
    QCOMPARE(count(QStringLiteral("select count(*) from T_YPOTHES where YP_ID = 0")), 0);
    // The smallest ID being 501 also rules out negative cases.
    QCOMPARE(count(QStringLiteral("select min(YP_ID) from T_YPOTHES")), AcExistingCase);
}

// The class with Q_OBJECT stands in a .cpp file, so its generated code has to be included at the
// end.
QTEST_MAIN(TestActionCases)
#include "tst_ActionCases.moc"
