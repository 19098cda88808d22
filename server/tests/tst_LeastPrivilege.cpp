#include "ServerTestClient.h"

#include <Oxal_FbAttachment.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_TableImage.h>
#include <TavrionTestServer.h>

#include <QtTest>

// The database's own privileges decide what a client's statement may touch:
// an ordinary user sending raw requests is refused what his rights do not
// allow, and the refusal changes nothing.
namespace {

constexpr int ClerkRole = 5;
constexpr int ActionTypesSelection = 16;
// A spare attachment opens in the background, behind the pool's other work:
// on a Firebird server of a busy machine that has taken more than 15 s.
constexpr int SpareOpensWithinMs = 60000;
const QString ClerkPassword = QStringLiteral("CLERK1");

QCborArray statement(const QString &sql)
{
    return {sql, Oxal_ParamsToCbor({})};
}

} // namespace

class TestLeastPrivilege : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void statements_data();
    void statements();
    void multiQueryReadsButNeverWrites();
    void rightsChangesApplyToTheNextRequest();
    void rightsCountFromTheirCommit();
    void everydayWorkOfAnOrdinaryUser();
    void repeatedReadsFollowRightsColumnsAndCommits_data();
    void repeatedReadsFollowRightsColumnsAndCommits();
    void requestThatReadsAndWritesIsNotReadOnly_data();
    void requestThatReadsAndWritesIsNotReadOnly();
    void settingsSectionsFollowTheirWindowsRights_data();
    void settingsSectionsFollowTheirWindowsRights();
    void generalSettingsLockNeedsTheirRight();
    void scriptsAreStoredByScriptWritersOnly();
    void loginOpensTheUsersOwnAttachment();
    void loginAfterARightsChangeHasTheNewRights();
    void tablesARightGuardsAreReadOnlyWithIt();
    // Restarts the server: last.
    void privilegesAreGrantedBeforeTheFirstLogin();

private:
    TOxalReply send(TServerTestClient &client, const QString &kind, const QString &sql);
    QString fingerprint(const QString &sql);
    // The clerk's read as "COLUMN,COLUMN|value,value|...", or the error; as
    // one of several queries in one request when `inMulti`.
    QString clerkReads(const QString &sql, bool inMulti = false);
    int attachmentsOf(const QString &role);
    // The attachments of `role`, as counted once `expected` was seen, or
    // when the wait gave up.
    int attachmentsOnceSeen(const QString &role, int expected);

    TTavrionTestServer m_server;
    TServerTestClient m_clerk;
    TServerTestClient m_admin;
    int m_clerkId = 0;
};

void TestLeastPrivilege::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_server.execute(QStringLiteral("insert into T_ROLES (ROLE_ID, ROLE_NAME) values (?, 'Γραμματεία')"), {ClerkRole});
    // The action types are in the catalogue; the role, made after it, holds
    // only the row given here (its key from the generator).
    m_server.execute(QStringLiteral("insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY) "
                                    "values (0, ?, ?, 1)"), {ClerkRole, ActionTypesSelection});
    m_server.execute(QStringLiteral("insert into T_ENTYPES (ET_ID, ET_LEKT) values (1, 'Κατάθεση')"));
    m_clerkId = m_server.addUser(QStringLiteral("CLERK"), ClerkPassword);
    m_server.execute(QStringLiteral("update T_USERS set USR_ROLE = ? where USR_ID = ?"), {ClerkRole, m_clerkId});

    QVERIFY(m_clerk.connectTo(m_server.port()));
    QCOMPARE(m_clerk.login(QStringLiteral("1000000001"), QStringLiteral("CLERK"), ClerkPassword), m_clerkId);
    QVERIFY(m_admin.connectTo(m_server.port()));
    QCOMPARE(m_admin.login(QStringLiteral("1000000002"), TTavrionTestServer::adminUser(),
                           TTavrionTestServer::adminPassword()), 1);
}

TOxalReply TestLeastPrivilege::send(TServerTestClient &client, const QString &kind, const QString &sql)
{
    const QString function = kind == QLatin1String("open") ? OxalFunction::QueryOpen : OxalFunction::QueryExecute;
    return client.call(OxalService::Main, function, statement(sql));
}

// What a refused statement must leave as it was.
QString TestLeastPrivilege::fingerprint(const QString &sql)
{
    QStringList parts;
    for (const QList<QVariant> &row : m_server.query(sql).rows)
        for (const QVariant &value : row)
            parts.append(value.toString());
    return parts.join(u'|');
}

void TestLeastPrivilege::statements_data()
{
    QTest::addColumn<QString>("kind");        // "open" or "execute"
    QTest::addColumn<QString>("sql");         // %1: a user made for the row, %2: the clerk
    QTest::addColumn<QString>("check");       // what must not change when refused
    QTest::addColumn<QString>("clerkError");  // a part of the clerk's error
    QTest::addColumn<bool>("adminAllowed");

    const QString users = QStringLiteral("select USR_ID, USR_ROLE from T_USERS order by USR_ID");
    const QString tables = QStringLiteral("select count(*) from RDB$RELATIONS");
    const QString types = QStringLiteral("select count(*) from T_ENTYPES");
    const QString noPermission = QStringLiteral("no permission");
    // The server's own refusals reach the user, in Greek.
    const QString metadata = QStringLiteral("δεν μπορεί να αλλάξει τη δομή της βάσης δεδομένων");

    QTest::newRow("read the hashes") << "open" << "select * from T_USER_PASSWORDS" << users << noPermission << false;
    QTest::newRow("read the hashes in a join")
        << "open" << "select USR_ID, UPW_HASH from T_USERS join T_USER_PASSWORDS on UPW_USER_ID = USR_ID" << users
        << noPermission << false;
    QTest::newRow("update his own role")
        << "execute" << "update T_USERS set USR_ROLE = 1 where USR_ID = %2" << users << noPermission << true;
    QTest::newRow("delete a user") << "execute" << "delete from T_USERS where USR_ID = %1" << users << noPermission << true;
    QTest::newRow("write the rights") << "execute" << "update T_ROLE_SELECTIONS set RSE_I_DELETE = 1"
                                      << "select RSE_I_DELETE from T_ROLE_SELECTIONS" << noPermission << true;
    QTest::newRow("drop a table") << "execute" << "drop table T_LOCK_RECS" << tables << metadata << false;
    QTest::newRow("create a table") << "execute" << "create table T_MINE (X integer)" << tables << metadata << false;
    QTest::newRow("set a generator") << "execute" << "set generator GEN_USER_ID to 0"
                                     << "select gen_id(GEN_USER_ID, 0) from RDB$DATABASE" << metadata << false;
    QTest::newRow("commit the server's transaction") << "execute" << "commit" << users << "δεν ξεκινά ούτε τερματίζει συναλλαγές" << false;
    QTest::newRow("delete rows he may only see") << "execute" << "delete from T_ENTYPES" << types << noPermission << true;
    QTest::newRow("a block that writes where he may not")
        << "execute" << "execute block as begin delete from T_USERS where USR_ID = %1; end" << users << noPermission
        << true;
    QTest::newRow("a write inside a read")
        << "open" << "execute block returns (N integer) as begin insert into T_RECSETS (RST_ID) values (-6); N = 1; suspend; end"
        << "select count(*) from T_RECSETS" << "read-only" << false;
}

void TestLeastPrivilege::statements()
{
    QFETCH(QString, kind);
    QFETCH(QString, sql);
    QFETCH(QString, check);
    QFETCH(QString, clerkError);
    QFETCH(bool, adminAllowed);
    const int victim = m_server.addUser(QStringLiteral("VICTIM"), ClerkPassword);
    const QString text = QString(sql).replace(QStringLiteral("%1"), QString::number(victim))
                             .replace(QStringLiteral("%2"), QString::number(m_clerkId));

    const QString before = fingerprint(check);
    const TOxalReply refused = send(m_clerk, kind, text);
    QVERIFY2(refused.isError(), qPrintable(text));
    QVERIFY2(refused.error.contains(clerkError, Qt::CaseInsensitive), qPrintable(refused.error));
    QCOMPARE(fingerprint(check), before);

    const TOxalReply asAdmin = send(m_admin, kind, text);
    QVERIFY2(asAdmin.isError() != adminAllowed, qPrintable(asAdmin.error));
    if (!adminAllowed)
        QCOMPARE(fingerprint(check), before);
    m_server.execute(QStringLiteral("update T_USERS set USR_ROLE = ? where USR_ID = ?"), {ClerkRole, m_clerkId});
    m_server.execute(QStringLiteral("update T_ROLE_SELECTIONS set RSE_I_DELETE = 0"));
    m_server.execute(QStringLiteral("update or insert into T_ENTYPES (ET_ID, ET_LEKT) values (1, 'Κατάθεση')"));
}

void TestLeastPrivilege::multiQueryReadsButNeverWrites()
{
    const QCborArray lead{QStringLiteral("1000000001"), QStringLiteral("wbwb"), QStringLiteral("1000000001"), m_clerkId};
    const TOxalReply read = m_clerk.call(OxalService::Multi, OxalFunction::MultiSql,
                                         QCborArray(lead) << QStringLiteral("select count(*) from T_ENTYPES"));
    QVERIFY2(!read.isError(), qPrintable(read.error));
    const QString before = fingerprint(QStringLiteral("select count(*) from T_RECSETS"));
    for (TServerTestClient *client : {&m_clerk, &m_admin}) {
        const TOxalReply write = client->call(OxalService::Multi, OxalFunction::MultiSql,
                                              QCborArray(lead) << QStringLiteral(
                                                  "execute block returns (N integer) as begin "
                                                  "insert into T_RECSETS (RST_ID) values (-5); N = 1; suspend; end"));
        QVERIFY(write.isError());
    }
    QCOMPARE(fingerprint(QStringLiteral("select count(*) from T_RECSETS")), before);
    const TOxalReply hashes = m_clerk.call(OxalService::Multi, OxalFunction::MultiSql,
                                           QCborArray(lead) << QStringLiteral("select UPW_HASH from T_USER_PASSWORDS"));
    QVERIFY(hashes.error.contains(QStringLiteral("no permission")));
}

// The rights that the administrator gives or takes hold from the clerk's
// next request, on the connection he already has.
void TestLeastPrivilege::rightsChangesApplyToTheNextRequest()
{
    const QString deleteTypes = QStringLiteral("delete from T_ENTYPES where ET_ID = 1");
    QVERIFY(send(m_clerk, QStringLiteral("execute"), deleteTypes).isError());
    const TOxalReply granted = send(m_admin, QStringLiteral("execute"),
                                    QStringLiteral("update T_ROLE_SELECTIONS set RSE_I_DELETE = 1 where RSE_ROLE_ID = %1")
                                        .arg(ClerkRole));
    QVERIFY2(!granted.isError(), qPrintable(granted.error));
    const TOxalReply allowed = send(m_clerk, QStringLiteral("execute"), deleteTypes);
    QVERIFY2(!allowed.isError(), qPrintable(allowed.error));
    QCOMPARE(allowed.value.toInteger(), 1);

    // the user's own row replaces his role's
    const TOxalReply own = send(m_admin, QStringLiteral("execute"), QStringLiteral(
        "insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY, USE_I_DELETE) values (1, %1, %2, 1, 0)")
        .arg(m_clerkId).arg(ActionTypesSelection));
    QVERIFY2(!own.isError(), qPrintable(own.error));
    QVERIFY(send(m_clerk, QStringLiteral("execute"), deleteTypes).isError());
    QVERIFY(!send(m_clerk, QStringLiteral("open"), QStringLiteral("select * from T_ENTYPES")).isError());

    m_server.execute(QStringLiteral("delete from T_USER_SELECTIONS"));
    m_server.execute(QStringLiteral("update T_ROLE_SELECTIONS set RSE_I_DELETE = 0"));
    m_server.execute(QStringLiteral("update or insert into T_ENTYPES (ET_ID, ET_LEKT) values (1, 'Κατάθεση')"));
    QVERIFY(send(m_clerk, QStringLiteral("execute"), deleteTypes).isError());
}

// A request read while a change of rights is still uncommitted keeps the old
// rights, and the change holds from the first request after its commit.
void TestLeastPrivilege::rightsCountFromTheirCommit()
{
    const QString deleteTypes = QStringLiteral("delete from T_ENTYPES where ET_ID = 1");
    QVERIFY(send(m_clerk, QStringLiteral("execute"), deleteTypes).isError());

    TOxalFbAttachment administrator = m_server.attachAsOwner();
    TOxalFbTransaction change(administrator);
    Oxal_FbExecute(change, QStringLiteral("update T_ROLE_SELECTIONS set RSE_I_DELETE = 1 where RSE_ROLE_ID = ?"),
                   {ClerkRole});
    QVERIFY(send(m_clerk, QStringLiteral("execute"), deleteTypes).isError());
    change.commit();

    const TOxalReply allowed = send(m_clerk, QStringLiteral("execute"), deleteTypes);
    QVERIFY2(!allowed.isError(), qPrintable(allowed.error));
    QCOMPARE(allowed.value.toInteger(), 1);

    m_server.execute(QStringLiteral("update T_ROLE_SELECTIONS set RSE_I_DELETE = 0"));
    m_server.execute(QStringLiteral("update or insert into T_ENTYPES (ET_ID, ET_LEKT) values (1, 'Κατάθεση')"));
    QVERIFY(send(m_clerk, QStringLiteral("execute"), deleteTypes).isError());
}

// What the client does for every user at login and in his own work stays open.
void TestLeastPrivilege::everydayWorkOfAnOrdinaryUser()
{
    for (const QString &sql : {QStringLiteral("select * from V_USERS_SHARED"), QStringLiteral("select * from V_OWN_USER"),
                               QStringLiteral("select * from T_ROLES"),
                               QStringLiteral("select * from T_SELECTIONS"), QStringLiteral("select * from T_DBINI"),
                               QStringLiteral("select * from T_ROLE_SELECTIONS"), QStringLiteral("select * from T_LOGINS"),
                               QStringLiteral("select F_SEARCH_FORM('άλφα') from RDB$DATABASE")}) {
        const TOxalReply reply = send(m_clerk, QStringLiteral("open"), sql);
        QVERIFY2(!reply.isError(), qPrintable(sql + QStringLiteral(": ") + reply.error));
    }
    const TOxalReply own = send(m_clerk, QStringLiteral("execute"), QStringLiteral(
        "insert into T_RECSETS (RST_ID, RST_DESCR, RST_USER) values (gen_id(GEN_RST_ID, 1), 'Δικές μου', %1)").arg(m_clerkId));
    QVERIFY2(!own.isError(), qPrintable(own.error));
    QCOMPARE(fingerprint(QStringLiteral("select RST_UDESCR from T_RECSETS where RST_DESCR = 'Δικές μου'")),
             QStringLiteral("ΔΙΚΕΣ ΜΟΥ"));
}

int TestLeastPrivilege::attachmentsOf(const QString &role)
{
    return m_server
        .query(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ROLE = ?"), {role})
        .rows[0][0]
        .toInt();
}

// While the pool replaces the spares of an older rights version the count
// passes through one more and one less: the count seen is kept, not asked
// again as a QTRY_* would after its wait, which may meet the next change.
int TestLeastPrivilege::attachmentsOnceSeen(const QString &role, int expected)
{
    int seen = -1;
    (void)QTest::qWaitFor([&] { return (seen = attachmentsOf(role)) == expected; }, SpareOpensWithinMs);
    return seen;
}

QString TestLeastPrivilege::clerkReads(const QString &sql, bool inMulti)
{
    const QCborArray lead{QStringLiteral("1000000001"), QStringLiteral("wbwb"), QStringLiteral("1000000001"), m_clerkId};
    const TOxalReply reply =
        inMulti ? m_clerk.call(OxalService::Multi, OxalFunction::MultiSql,
                               QCborArray(lead) << QStringLiteral("select 1 from RDB$DATABASE") << sql)
                : send(m_clerk, QStringLiteral("open"), sql);
    if (reply.isError())
        return QStringLiteral("error: ") + reply.error;
    QList<TOxalTableImage> images;
    if (!Oxal_ReplyImages(reply, images) || images.isEmpty())
        return QStringLiteral("no image");
    const TOxalTableImage &read = images.last();
    QStringList columns, parts;
    for (const TOxalImageField &field : std::as_const(read.fields))
        columns.append(field.name);
    parts.append(columns.join(u','));
    for (const QList<QVariant> &row : std::as_const(read.rows)) {
        QStringList values;
        for (const QVariant &value : row)
            values.append(value.toString());
        parts.append(values.join(u','));
    }
    return parts.join(u'|');
}

// The server keeps a client's read prepared and its read transaction open
// between requests, and the statements of several queries in one request
// prepared as well; neither may serve what no longer holds: a right taken
// away, a table's old columns, or rows as they stood before another user's
// commit or the client's own write.
void TestLeastPrivilege::repeatedReadsFollowRightsColumnsAndCommits_data()
{
    QTest::addColumn<bool>("inMulti");
    QTest::newRow("one query") << false;
    QTest::newRow("several queries in one request") << true;
}

void TestLeastPrivilege::repeatedReadsFollowRightsColumnsAndCommits()
{
    QFETCH(bool, inMulti);
    const auto clerkReads = [this, inMulti](const QString &sql) { return this->clerkReads(sql, inMulti); };
    const QString types = QStringLiteral("select ET_LEKT from T_ENTYPES where ET_ID = 1");
    QCOMPARE(clerkReads(types), QStringLiteral("ET_LEKT|Κατάθεση"));
    m_server.execute(QStringLiteral("update T_ENTYPES set ET_LEKT = 'Αγωγή' where ET_ID = 1"));
    QCOMPARE(clerkReads(types), QStringLiteral("ET_LEKT|Αγωγή"));

    // The action types read by right alone, then the right taken away.
    m_server.execute(QStringLiteral("update T_TABLE_RIGHTS set TRG_EVERYONE = '' where TRG_TABLE = 'T_ENTYPES'"));
    QCOMPARE(clerkReads(types), QStringLiteral("ET_LEKT|Αγωγή"));
    m_server.execute(QStringLiteral("update T_ROLE_SELECTIONS set RSE_I_QUERY = 0 where RSE_ROLE_ID = ?"), {ClerkRole});
    QVERIFY2(clerkReads(types).startsWith(QStringLiteral("error: ")), qPrintable(clerkReads(types)));
    m_server.execute(QStringLiteral("update T_ROLE_SELECTIONS set RSE_I_QUERY = 1 where RSE_ROLE_ID = ?"), {ClerkRole});
    m_server.execute(QStringLiteral("update T_TABLE_RIGHTS set TRG_EVERYONE = 'S' where TRG_TABLE = 'T_ENTYPES'"));
    QCOMPARE(clerkReads(types), QStringLiteral("ET_LEKT|Αγωγή"));

    const QString everything = QStringLiteral("select * from T_ENTYPES where ET_ID = 1");
    QVERIFY(!clerkReads(everything).contains(QStringLiteral("ET_PROBE")));
    m_server.execute(QStringLiteral("alter table T_ENTYPES add ET_PROBE varchar(10) default 'νέο'"));
    QVERIFY2(clerkReads(everything).section(u'|', 0, 0).split(u',').contains(QStringLiteral("ET_PROBE")),
             qPrintable(clerkReads(everything)));
    m_server.execute(QStringLiteral("alter table T_ENTYPES drop ET_PROBE"));
    QVERIFY(!clerkReads(everything).contains(QStringLiteral("ET_PROBE")));

    const QString mine = QStringLiteral("select RST_DESCR from T_RECSETS where RST_USER = %1 and RST_DESCR = 'Για ανάγνωση'")
                             .arg(m_clerkId);
    QCOMPARE(clerkReads(mine), QStringLiteral("RST_DESCR"));
    const TOxalReply written = send(m_clerk, QStringLiteral("execute"), QStringLiteral(
        "insert into T_RECSETS (RST_ID, RST_DESCR, RST_USER) values (gen_id(GEN_RST_ID, 1), 'Για ανάγνωση', %1)").arg(m_clerkId));
    QVERIFY2(!written.isError(), qPrintable(written.error));
    QCOMPARE(clerkReads(mine), QStringLiteral("RST_DESCR|Για ανάγνωση"));

    m_server.execute(QStringLiteral("delete from T_RECSETS where RST_DESCR = 'Για ανάγνωση'"));
    m_server.execute(QStringLiteral("update T_ENTYPES set ET_LEKT = 'Κατάθεση' where ET_ID = 1"));
}

// Reads of the client run in a kept read-only transaction; a request that
// reads and writes in one statement runs in a write transaction of its own,
// after those reads as well, and the next read sees what it wrote.
void TestLeastPrivilege::requestThatReadsAndWritesIsNotReadOnly_data()
{
    QTest::addColumn<QString>("sql");      // %1: the clerk
    QTest::addColumn<QString>("expected"); // the clerk's sets named 'Διπλό%' afterwards
    QTest::newRow("insert from a select")
        << "insert into T_RECSETS (RST_ID, RST_DESCR, RST_USER) select gen_id(GEN_RST_ID, 1), 'Διπλό ' || ET_LEKT, %1 "
           "from T_ENTYPES where ET_ID = 1"
        << "RST_DESCR|Διπλό Κατάθεση";
    QTest::newRow("update from a subquery")
        << "update T_RECSETS set RST_DESCR = 'Διπλό ' || (select count(*) from T_RECSETS where RST_USER = %1 "
           "and RST_DESCR starting with 'Διπλό') where RST_USER = %1 and RST_DESCR starting with 'Διπλό'"
        << "RST_DESCR|Διπλό 1";
    QTest::newRow("delete by a subquery")
        << "delete from T_RECSETS where RST_USER = %1 and RST_ID in (select RST_ID from T_RECSETS "
           "where RST_DESCR starting with 'Διπλό')"
        << "RST_DESCR";
}

void TestLeastPrivilege::requestThatReadsAndWritesIsNotReadOnly()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    const QString doubles = QStringLiteral("select RST_DESCR from T_RECSETS where RST_USER = %1 and RST_DESCR "
                                           "starting with 'Διπλό'").arg(m_clerkId);
    QVERIFY(!clerkReads(doubles).startsWith(QStringLiteral("error: ")));
    QVERIFY(!clerkReads(QStringLiteral("select ET_LEKT from T_ENTYPES")).startsWith(QStringLiteral("error: ")));
    const TOxalReply written = send(m_clerk, QStringLiteral("execute"), sql.arg(m_clerkId));
    QVERIFY2(!written.isError(), qPrintable(written.error));
    QCOMPARE(written.value.toInteger(), 1);
    QCOMPARE(clerkReads(doubles), expected);
}

void TestLeastPrivilege::settingsSectionsFollowTheirWindowsRights_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("right"); // 0: a section every user writes
    QTest::newRow("telephony") << QStringLiteral("TEL_SETTINGS_V4") << QStringLiteral("TEL_PORT") << 100005;
    QTest::newRow("telephony's action types") << QStringLiteral("TEL_SETTINGS_V4_ENTYPES") << QStringLiteral("STR_1") << 100005;
    QTest::newRow("stamps") << QStringLiteral("ENSHMA_MAIN") << QStringLiteral("ACCESS_PERIOD") << 100005;
    QTest::newRow("the ledger's VAT rate") << QStringLiteral("LG_MAIN") << QStringLiteral("CALC_VAT_PC") << 100005;
    QTest::newRow("the ledger's other keys") << QStringLiteral("LG_MAIN") << QStringLiteral("ECOENTYPES_FORLG") << 0;
    QTest::newRow("collection") << QStringLiteral("COLL_SETTINGS") << QStringLiteral("ANTINOCALLDATE_FIELD") << 100018;
    QTest::newRow("the office's name") << QStringLiteral("APPL_OFFICE_INFO") << QStringLiteral("OFFICENAME") << 100005;
    QTest::newRow("the document folders") << QStringLiteral("APPL_WINDOWS_DOC_PATHLIST") << QStringLiteral("STR_1") << 100005;
    QTest::newRow("access by department") << QStringLiteral("APPL_DEPT_RESTRICT") << QStringLiteral("CTL_ACCESS_DEPT") << 100005;
    QTest::newRow("required fields") << QStringLiteral("APPL_NEEDED_DATA") << QStringLiteral("CASE_USER") << 100005;
    QTest::newRow("pleadings") << QStringLiteral("DIKOGR_MAIN") << QStringLiteral("SAVE_AUTODOC_PATH") << 100005;
    QTest::newRow("cadastral") << QStringLiteral("KTHMA_MAIN") << QStringLiteral("BRANCH_USED_CATEG") << 100005;
    QTest::newRow("restrictable standard fields") << QStringLiteral("STD_FLD_RESTRICT_LIST") << QStringLiteral("STR_9") << 100004;
    QTest::newRow("a window's own rows") << QStringLiteral("CLERK_GRID_LAYOUT") << QStringLiteral("WIDTH") << 0;
}

// The office's settings are written through the right of the window that
// edits them: without it the server refuses the row, naming its section,
// and nothing changes; with it, or in sections that need none, rows go in,
// change and go.
void TestLeastPrivilege::settingsSectionsFollowTheirWindowsRights()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(int, right);
    const QString insert = QStringLiteral("insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE) values "
                                          "(gen_id(GEN_INI_ID, 1), '%1', '%2', '1')").arg(section, key);
    const QString update = QStringLiteral("update T_DBINI set INI_VALUE = '2' where INI_SECTION = '%1' and INI_VAR = '%2'")
                               .arg(section, key);
    const QString remove = QStringLiteral("delete from T_DBINI where INI_SECTION = '%1' and INI_VAR = '%2'").arg(section, key);
    const QString stored = QStringLiteral("select INI_VALUE from T_DBINI where INI_SECTION = '%1' and INI_VAR = '%2'")
                               .arg(section, key);
    // "ran", "refused" (naming the section) or the other error.
    const auto clerk = [&](const QString &sql) {
        const TOxalReply reply = send(m_clerk, QStringLiteral("execute"), sql);
        if (!reply.isError())
            return QStringLiteral("ran");
        return reply.error.contains(section) ? QStringLiteral("refused") : reply.error;
    };
    const QString withoutRight = right == 0 ? QStringLiteral("ran") : QStringLiteral("refused");

    QCOMPARE(clerk(insert), withoutRight);
    if (right != 0)
        QVERIFY(!send(m_admin, QStringLiteral("execute"), insert).isError());
    QCOMPARE(clerk(update), withoutRight);
    QCOMPARE(clerk(remove), withoutRight);
    QCOMPARE(fingerprint(stored), right == 0 ? QString() : QStringLiteral("1"));
    if (right == 0)
        return;

    m_server.execute(QStringLiteral("insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY) "
                                    "values (0, ?, ?, 1)"), {ClerkRole, right});
    QCOMPARE(clerk(update), QStringLiteral("ran"));
    QCOMPARE(fingerprint(stored), QStringLiteral("2"));
    m_server.execute(QStringLiteral("insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY) "
                                    "values (0, ?, ?, 0)"), {m_clerkId, right});
    QCOMPARE(clerk(remove), QStringLiteral("refused"));
    m_server.execute(QStringLiteral("delete from T_USER_SELECTIONS where USE_USER_ID = ?"), {m_clerkId});
    QCOMPARE(clerk(remove), QStringLiteral("ran"));
    QCOMPARE(fingerprint(stored), QString());
    m_server.execute(QStringLiteral("delete from T_ROLE_SELECTIONS where RSE_ROLE_ID = ? and RSE_SEL_ID = ?"),
                     {ClerkRole, right});
}

// The general settings window's editing lock is theirs who may change those
// settings: anyone else could hold it and keep them out. Other locks stay
// every user's.
void TestLeastPrivilege::generalSettingsLockNeedsTheirRight()
{
    const auto lock = [&](int table) {
        return m_clerk.call(OxalService::Advf, OxalFunction::RequestLock,
                            {QStringLiteral("1000000001"), QString(), QString(), table, QStringLiteral("-9999"), m_clerkId,
                             QString(), QString()});
    };
    const QString held = QStringLiteral("select count(*) from T_LOCK_RECS where LCK_TABLEID = 1001");
    const TOxalReply refused = lock(1001);
    QVERIFY(refused.isError());
    QVERIFY2(refused.error.contains(QStringLiteral("1001")) && refused.error.contains(QStringLiteral("100005")),
             qPrintable(refused.error));
    QCOMPARE(fingerprint(held), QStringLiteral("0"));
    const TOxalReply other = lock(1002);
    QVERIFY2(!other.isError(), qPrintable(other.error));
    QVERIFY(m_clerk.call(OxalService::Advf, OxalFunction::ReleaseLock,
                         {QStringLiteral("1000000001"), 1002, QStringLiteral("-9999"), 0, QString()}).value.toInteger() == 1);

    m_server.execute(QStringLiteral("insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY) "
                                    "values (0, ?, 100005, 1)"), {ClerkRole});
    const TOxalReply granted = lock(1001);
    QVERIFY2(!granted.isError(), qPrintable(granted.error));
    QCOMPARE(fingerprint(held), QStringLiteral("1"));
    QVERIFY(m_clerk.call(OxalService::Advf, OxalFunction::ReleaseLock,
                         {QStringLiteral("1000000001"), 1001, QStringLiteral("-9999"), 0, QString()}).value.toInteger() == 1);
    m_server.execute(QStringLiteral("delete from T_ROLE_SELECTIONS where RSE_ROLE_ID = ? and RSE_SEL_ID = 100005"),
                     {ClerkRole});
}

// Everyone reads the stored scripts; the right of the script editor lets a
// user store one.
void TestLeastPrivilege::scriptsAreStoredByScriptWritersOnly()
{
    const QString store = QStringLiteral("insert into T_RT_SCRIPTS (RSCR_ID, RSCR_CATEG, RSCR_CODE, RSCR_MEMO) values "
                                         "(gen_id(GEN_RSCR_ID, 1), 7, 'ΔΟΚΙΜΗ', 'begin end.')");
    QVERIFY(!send(m_clerk, QStringLiteral("open"), QStringLiteral("select * from T_RT_SCRIPTS")).isError());
    QVERIFY(send(m_clerk, QStringLiteral("execute"), store).isError());
    QCOMPARE(fingerprint(QStringLiteral("select count(*) from T_RT_SCRIPTS where RSCR_CODE = 'ΔΟΚΙΜΗ'")),
             QStringLiteral("0"));

    m_server.execute(QStringLiteral("insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY) "
                                    "values (0, ?, 100042, 1)"), {ClerkRole});
    const TOxalReply stored = send(m_clerk, QStringLiteral("execute"), store);
    QVERIFY2(!stored.isError(), qPrintable(stored.error));
    QVERIFY(!send(m_clerk, QStringLiteral("execute"), QStringLiteral("delete from T_RT_SCRIPTS where RSCR_CODE = 'ΔΟΚΙΜΗ'"))
                 .isError());
    m_server.execute(QStringLiteral("delete from T_ROLE_SELECTIONS where RSE_ROLE_ID = ? and RSE_SEL_ID = 100042"),
                     {ClerkRole});
}

// The attachment with the user's own role is his by the end of his login,
// so that his first query waits for nothing more than the others; the
// server keeps one more of that role ready for his next login.
void TestLeastPrivilege::loginOpensTheUsersOwnAttachment()
{
    const int newcomer = m_server.addUser(QStringLiteral("EARLY"), ClerkPassword);
    m_server.execute(QStringLiteral("update T_USERS set USR_ROLE = ? where USR_ID = ?"), {ClerkRole, newcomer});
    const QString role = QStringLiteral("TAVRION_U%1").arg(newcomer);
    TServerTestClient early;
    QVERIFY(early.connectTo(m_server.port()));
    QVERIFY(attachmentsOf(role) <= 1); // a spare, once the server has seen the new user
    QCOMPARE(early.login(QStringLiteral("1000000009"), QStringLiteral("EARLY"), ClerkPassword), newcomer);
    QCOMPARE(attachmentsOnceSeen(role, 2), 2);
    QVERIFY(!send(early, QStringLiteral("open"), QStringLiteral("select count(*) from T_ENTYPES")).isError());
    // (His role's making counted as a change of rights: both may have been opened anew.)
    QCOMPARE(attachmentsOnceSeen(role, 2), 2);
}

// A login after a change of rights never takes an attachment opened ahead
// under the rights before it: an attachment keeps the privileges it
// started with.
void TestLeastPrivilege::loginAfterARightsChangeHasTheNewRights()
{
    const QString role = QStringLiteral("TAVRION_U%1").arg(m_clerkId);
    QCOMPARE(attachmentsOnceSeen(role, 2), 2); // his and a spare
    const QString deleteTypes = QStringLiteral("delete from T_ENTYPES where ET_ID = 1");
    m_server.execute(QStringLiteral("update T_ROLE_SELECTIONS set RSE_I_DELETE = 1 where RSE_ROLE_ID = ?"), {ClerkRole});
    {
        TServerTestClient later;
        QVERIFY(later.connectTo(m_server.port()));
        QCOMPARE(later.login(QStringLiteral("1000000010"), QStringLiteral("CLERK"), ClerkPassword), m_clerkId);
        const TOxalReply allowed = send(later, QStringLiteral("execute"), deleteTypes);
        QVERIFY2(!allowed.isError(), qPrintable(allowed.error));
        QCOMPARE(allowed.value.toInteger(), 1);
    }
    m_server.execute(QStringLiteral("update T_ROLE_SELECTIONS set RSE_I_DELETE = 0"));
    m_server.execute(QStringLiteral("update or insert into T_ENTYPES (ET_ID, ET_LEKT) values (1, 'Κατάθεση')"));
    TServerTestClient again;
    QVERIFY(again.connectTo(m_server.port()));
    QCOMPARE(again.login(QStringLiteral("1000000011"), QStringLiteral("CLERK"), ClerkPassword), m_clerkId);
    QVERIFY(send(again, QStringLiteral("execute"), deleteTypes).isError());
}

// A user who is there when the server starts has his role's privileges
// before his first request: granted later, under many open attachments,
// each grant costs far more.
void TestLeastPrivilege::privilegesAreGrantedBeforeTheFirstLogin()
{
    const int newcomer = m_server.addUser(QStringLiteral("NEWCOMER"), ClerkPassword);
    m_server.execute(QStringLiteral("update T_USERS set USR_ROLE = ? where USR_ID = ?"), {ClerkRole, newcomer});
    const int leaver = m_server.addUser(QStringLiteral("LEAVER"), ClerkPassword, false);
    const QString granted = QStringLiteral("select count(*) from RDB$USER_PRIVILEGES where RDB$USER = ?");
    QCOMPARE(m_server.query(granted, {QStringLiteral("TAVRION_U%1").arg(newcomer)}).rows[0][0].toInt(), 0);
    m_server.stop();
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    // The clerk's role holds the action types: selects, and what every statement needs.
    QVERIFY(m_server.query(granted, {QStringLiteral("TAVRION_U%1").arg(newcomer)}).rows[0][0].toInt() > 0);
    QCOMPARE(m_server.query(QStringLiteral("select count(*) from RDB$USER_PRIVILEGES where RDB$USER = ? "
                                           "and RDB$RELATION_NAME = 'T_ENTYPES' and RDB$PRIVILEGE = 'S'"),
                            {QStringLiteral("TAVRION_U%1").arg(newcomer)}).rows[0][0].toInt(), 1);
    QCOMPARE(m_server.query(granted, {QStringLiteral("TAVRION_U%1").arg(leaver)}).rows[0][0].toInt(), 0);
}

// Every table that a right guards, and that its rights row doesn't open to
// everyone, is refused to a user whose role has no query right on it; the
// users' rows among them: everyone reads what the whole office shares of
// them through a view, and each user his own row whole.
void TestLeastPrivilege::tablesARightGuardsAreReadOnlyWithIt()
{
    const TOxalTableImage guarded = m_server.query(QStringLiteral(
        "select trim(TRG_TABLE) from T_TABLE_RIGHTS r where TRG_SEL_ID > 0 and TRG_SEL_ID <> ? "
        "and not exists (select 1 from T_TABLE_RIGHTS o where o.TRG_TABLE = r.TRG_TABLE "
        "and (o.TRG_EVERYONE containing 'S' or o.TRG_SEL_ID = ?)) "
        "group by TRG_TABLE"), {ActionTypesSelection, ActionTypesSelection});
    QStringList tables;
    for (const QList<QVariant> &row : guarded.rows)
        tables.append(row.at(0).toString());
    QVERIFY(tables.contains(QStringLiteral("T_USERS")));
    QStringList readable;
    for (const QString &table : std::as_const(tables))
        if (!clerkReads(QStringLiteral("select first 1 * from %1").arg(table)).contains(QStringLiteral("no permission")))
            readable.append(table);
    QCOMPARE(readable, QStringList());

    QCOMPARE(clerkReads(QStringLiteral("select USR_NAME from V_USERS_SHARED where USR_ID = 1")),
             QStringLiteral("USR_NAME|%1").arg(TTavrionTestServer::adminUser()));
    QVERIFY(clerkReads(QStringLiteral("select USR_RESTRICTED from V_USERS_SHARED")).startsWith(QStringLiteral("error: ")));
    QCOMPARE(clerkReads(QStringLiteral("select USR_ID, USR_ROLE from V_OWN_USER")),
             QStringLiteral("USR_ID,USR_ROLE|%1,%2").arg(m_clerkId).arg(ClerkRole));
}

QTEST_MAIN(TestLeastPrivilege)
#include "tst_LeastPrivilege.moc"
