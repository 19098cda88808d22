/*
 * Sends requests to a running test server through a client and checks the reply, and for writes
 * also the rows the database then holds. Table-driven tests cover single requests, new rows and
 * statement batches, while two more send deltas of several changes. A request can fail as a whole,
 * with an error in the reply, or a delta can be refused inside a successful reply, which then
 * carries one error image per delta. The tests share one server and its tables, so those that run
 * repeatedly first delete the rows an earlier run may have left.
 */
#include "ServerTestClient.h"

#include <Oxal_ReplyForms.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_TableImage.h>
#include <TavrionTestServer.h>

#include <QtTest>

// The data services as requests and replies on the wire: what a client that
// does not play by the rules gets back.
namespace {

QCborValue params(const QVariantList &values) { return Oxal_ParamsToCbor(values); }

// Builds a delta of one row with two columns, K_ID and `field`, for the tests that need only one
// change. The kinds used in these tests are 1 for an insert, 2 for an update and 4 for a delete.
// The key is 1 in the new row, and also in the old row unless the kind is 1, as an inserted row
// has no values before. `keys` may name several fields parted by semicolons.
QCborValue delta(const QString &table, const QString &keys, const QString &field, const QVariant &before,
                 const QVariant &after, int kind)
{
    TOxalResolveDelta d;
    d.name = QStringLiteral("Q");
    d.table = table;
    d.keyFields = keys.split(u';', Qt::SkipEmptyParts);
    TOxalImageField id;
    id.name = QStringLiteral("K_ID");
    id.type = QStringLiteral("integer");
    TOxalImageField value;
    value.name = field;
    value.type = QStringLiteral("varchar");
    d.after.fields = {id, value};
    d.before.fields = d.after.fields;
    d.after.rows = {{1, after}};
    d.before.rows = {{kind == 1 ? QVariant() : QVariant(1), before}};
    d.kinds = {kind};
    return d.toCbor();
}

// Resolve takes its list of deltas as a single argument. append() adds the given value as one
// element, so a list passed in stays a list inside the arguments and is not spread over them.
QCborArray one(const QCborValue &value)
{
    QCborArray array;
    array.append(value);
    return array;
}

} // namespace

class TestDataServices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void requests_data();
    void requests();
    void refusedResolveLeavesTheRowAlone();
    void changesOfDifferentColumnsInOneDelta();
    void newRowsAreStoredOrRefused_data();
    void newRowsAreStoredOrRefused();
    void statementBatch_data();
    void statementBatch();

private:
    // One server and one database serve every test here. Qt Test runs the slots in the order they
    // are declared, so a change that a test leaves in T_KEYED is seen by the tests after it;
    // several of them count on row 1 being there.
    TTavrionTestServer m_server;
};

// The tables differ in what an insert without values does. T_KEYED needs a K_ID and has no default
// for it, so such an insert fails there, while T_DEFAULTED has a default for both columns and
// accepts it. In T_WIDE only W_B has a default, which shows whether a NULL was written or the
// column left out.
void TestDataServices::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_server.execute(QStringLiteral("create table T_KEYED (K_ID integer not null primary key, K_TEXT varchar(20))"));
    m_server.execute(QStringLiteral("insert into T_KEYED values (1, 'ένα')"));
    m_server.execute(QStringLiteral("create table T_WIDE (W_ID integer not null primary key, W_A varchar(20), "
                                    "W_B varchar(20) default 'προεπιλογή')"));
    m_server.execute(QStringLiteral("insert into T_WIDE values (1, 'α1', 'β1')"));
    m_server.execute(QStringLiteral("insert into T_WIDE values (2, 'α2', 'β2')"));
    m_server.execute(QStringLiteral("insert into T_WIDE values (3, 'α3', 'β3')"));
    m_server.execute(QStringLiteral("create table T_DEFAULTED (D_NUMBER integer default 7, "
                                    "D_TEXT varchar(20) default 'προεπιλογή')"));
}

void TestDataServices::requests_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QCborArray>("args");
    QTest::addColumn<QString>("error");   // a part of the expected error; empty: no error
    QTest::addColumn<QCborValue>("value"); // checked when not undefined

    const QString main = OxalService::Main;
    // These arguments come before the queries of a multi-query. Rows that need a query append it
    // to a copy, and the row that appends none expects an empty array as its answer.
    const QCborArray multiLead{QStringLiteral("N1"), QStringLiteral("wbwb"), QStringLiteral("N1"), 1};
    QTest::newRow("multi-query before login") << false << OxalService::Multi << OxalFunction::MultiSql
                                              << (QCborArray(multiLead) << QStringLiteral("select 1 from rdb$database"))
                                              << QStringLiteral("not logged in") << QCborValue();
    QTest::newRow("open before login") << false << main << OxalFunction::QueryOpen
                                       << QCborArray{QStringLiteral("select * from T_USERS"), params({})}
                                       << QStringLiteral("not logged in") << QCborValue();
    QTest::newRow("multi-query with a bad statement") << true << OxalService::Multi << OxalFunction::MultiSql
                                                      << (QCborArray(multiLead) << QStringLiteral("select nothing"))
                                                      << QStringLiteral("SQL error") << QCborValue();
    QTest::newRow("multi-query without a query") << true << OxalService::Multi << OxalFunction::MultiSql << multiLead
                                                 << QString() << QCborValue(QCborArray());
    // The statement itself is fine; the call fails because an empty map is not the image that
    // parameters have to be sent as.
    QTest::newRow("open with parameters that are no image") << true << main << OxalFunction::QueryOpen
                                                            << QCborArray{QStringLiteral("select 1 from rdb$database"), QCborMap()}
                                                            << QStringLiteral("image") << QCborValue();
    // Setting the column to itself still counts as one row touched, and it leaves the text of row
    // 1 as the later tests expect it.
    QTest::newRow("execute answers the rows touched") << true << main << OxalFunction::QueryExecute
                                                      << QCborArray{QStringLiteral("update T_KEYED set K_TEXT = K_TEXT where K_ID = ?"), params({1})}
                                                      << QString() << QCborValue(1);
    // The list of deltas holds a plain string where a delta, which is a map, belongs.
    QTest::newRow("resolve of something that is no delta") << true << main << OxalFunction::Resolve
                                                           << one(QCborArray{QStringLiteral("T_KEYED")})
                                                           << QStringLiteral("not a map") << QCborValue();
    // The whole string is taken as the name of a table and refused as such, so the statement after
    // the semicolon is not run.
    QTest::newRow("resolve into an unknown table") << true << main << OxalFunction::Resolve
                                                   << one(QCborArray{delta(QStringLiteral("T_KEYED; drop table T_KEYED"), QStringLiteral("K_ID"),
                                                                           QStringLiteral("K_TEXT"), QStringLiteral("ένα"), QStringLiteral("δύο"), 2)})
                                                   << QStringLiteral("no table") << QCborValue();
    // The key text has no semicolon, so it arrives as one key field named "K_ID or 1=1". It has to
    // be refused as a field name; as part of a condition it would match every row.
    QTest::newRow("resolve by a key that is no column") << true << main << OxalFunction::Resolve
                                                        << one(QCborArray{delta(QStringLiteral("T_KEYED"), QStringLiteral("K_ID or 1=1"),
                                                                                QStringLiteral("K_TEXT"), QStringLiteral("ένα"), QStringLiteral("δύο"), 2)})
                                                        << QStringLiteral("key field") << QCborValue();
    // With no error and no value given, this row asserts only that the call succeeds and the
    // connection goes on serving. The error row that an unknown kind produces is checked in
    // newRowsAreStoredOrRefused.
    QTest::newRow("resolve of an unknown change kind") << true << main << OxalFunction::Resolve
                                                       << one(QCborArray{delta(QStringLiteral("T_KEYED"), QStringLiteral("K_ID"),
                                                                               QStringLiteral("K_TEXT"), QStringLiteral("ένα"), QStringLiteral("δύο"), 3)})
                                                       << QString() << QCborValue();
    // The new ID services report failure as the value -1 in a successful reply, not as an error,
    // so a caller has to look at the value.
    QTest::newRow("new ID of an unknown generator") << true << OxalService::Advf << OxalFunction::NewId
                                                    << QCborArray{QStringLiteral("GEN_NOPE"), 1} << QString() << QCborValue(-1);
    QTest::newRow("new IDs of a negative count") << true << OxalService::Advf << OxalFunction::NewId
                                                 << QCborArray{QStringLiteral("GEN_RST_ID"), -5} << QString() << QCborValue(-1);
    // Every entry gets its own -1 at its own place: the first names an unknown generator, the
    // second has name and count swapped, the third is a bare string. A bad entry therefore does
    // not shift or drop the answers of the others.
    QTest::newRow("blocks of new IDs, one not a pair") << true << OxalService::Advf << OxalFunction::NewIds
                                                       << QCborArray{QCborArray{QCborArray{QStringLiteral("GEN_NOPE"), 1},
                                                                                QCborArray{1, QStringLiteral("GEN_RST_ID")},
                                                                                QStringLiteral("GEN_RST_ID")}}
                                                       << QString() << QCborValue(QCborArray{-1, -1, -1});
    QTest::newRow("union of no sets") << true << OxalService::Set << OxalFunction::RecSetUnion
                                      << QCborArray{1, QString(), QString(), 34, 1, QString(), 0, 1}
                                      << QStringLiteral("set IDs") << QCborValue();
    QTest::newRow("procedure the database lacks") << true << main << OxalFunction::StoredProc
                                                  << QCborArray{QStringLiteral("SP_NONE"), params({})}
                                                  << QStringLiteral("no procedure") << QCborValue();
}

// Each row gets a fresh client, so nothing carries over from the session of the row before. An
// expected error is compared by a part of its text only. The closing ServerInfo call has to
// succeed in the rows without a login too, so it also shows that this function is answered before
// one.
void TestDataServices::requests()
{
    QFETCH(bool, loggedIn);
    QFETCH(QString, service);
    QFETCH(QString, function);
    QFETCH(QCborArray, args);
    QFETCH(QString, error);
    QFETCH(QCborValue, value);
    TServerTestClient client;
    QVERIFY(client.connectTo(m_server.port()));
    if (loggedIn)
        QCOMPARE(client.login(QStringLiteral("1234567890"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    const TOxalReply reply = client.call(service, function, args);
    if (error.isEmpty()) {
        QVERIFY2(!reply.isError(), qPrintable(reply.error));
    } else {
        QVERIFY2(reply.error.contains(error), qPrintable(reply.error));
    }
    if (!value.isUndefined())
        QCOMPARE(reply.value, value);
    // the connection still serves
    QCOMPARE(client.call(OxalService::Advf, OxalFunction::ServerInfo, {1, 1}).isError(), false);
}

// Deltas sent in one request are stored together or not at all. The reply has an image for each
// delta in the order sent: the first is empty since nothing was wrong with that change, the second
// holds the reason, and the update of the first is still not kept.
void TestDataServices::refusedResolveLeavesTheRowAlone()
{
    TServerTestClient client;
    QVERIFY(client.connectTo(m_server.port()));
    QCOMPARE(client.login(QStringLiteral("1234567890"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    // the first delta is fine, the second names a row that is not there
    QCborArray deltas{delta(QStringLiteral("T_KEYED"), QStringLiteral("K_ID"), QStringLiteral("K_TEXT"),
                            QStringLiteral("ένα"), QStringLiteral("αλλαγή"), 2)};
    // The helper always uses key 1, so its delta is read back into a structure where the key can
    // be changed.
    TOxalResolveDelta missing;
    TOxalResolveDelta::fromCbor(delta(QStringLiteral("T_KEYED"), QStringLiteral("K_ID"), QStringLiteral("K_TEXT"),
                                      QStringLiteral("x"), QStringLiteral("y"), 4), missing);
    // Only the old row gets the key 99, while the new row keeps 1. A delete looks for its row by
    // the old values, so it finds none.
    missing.before.rows[0][0] = 99;
    deltas.append(missing.toCbor());
    const TOxalReply reply = client.call(OxalService::Main, OxalFunction::Resolve, one(deltas));
    QVERIFY2(!reply.isError(), qPrintable(reply.error));
    QList<TOxalTableImage> errors;
    QVERIFY(Oxal_ImagesFromCbor(reply.value, errors));
    QCOMPARE(errors.size(), 2);
    QCOMPARE(errors[0].rows.size(), 0);
    QCOMPARE(errors[1].rows.size(), 1);
    QVERIFY(errors[1].rows[0][0].toString().contains(QStringLiteral("no longer there")));
    // The server's own query reads the table apart from the client's reply, so it shows what was
    // really kept.
    QCOMPARE(m_server.query(QStringLiteral("select K_TEXT from T_KEYED where K_ID = 1")).rows[0][0],
             QVariant(QStringLiteral("ένα")));
}

// Rows of one delta that change different columns, or insert with different
// NULLs, each write just their own columns.
void TestDataServices::changesOfDifferentColumnsInOneDelta()
{
    TServerTestClient client;
    QVERIFY(client.connectTo(m_server.port()));
    QCOMPARE(client.login(QStringLiteral("1234567891"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    TOxalResolveDelta d;
    d.name = QStringLiteral("W");
    d.table = QStringLiteral("T_WIDE");
    d.keyFields = {QStringLiteral("W_ID")};
    for (const char *name : {"W_ID", "W_A", "W_B"}) {
        TOxalImageField field;
        field.name = QString::fromLatin1(name);
        field.type = field.name == QLatin1String("W_ID") ? QStringLiteral("integer") : QStringLiteral("varchar");
        d.after.fields.append(field);
    }
    d.before.fields = d.after.fields;
    const QVariant null;
    // The kinds belong to the rows by position: rows 1 and 2 are updated, row 3 is deleted, rows 4
    // and 5 are inserted. The three lists must stay equally long and in the same order.
    d.kinds = {2, 2, 4, 1, 1};
    // Compared with the old rows below, row 1 differs only in W_A and row 2 only in W_B. Row 4 has
    // a NULL in W_B where row 5 has a text, so the two inserts need different column lists.
    d.after.rows = {{1, QStringLiteral("α1 νέο"), QStringLiteral("β1")},
                    {2, QStringLiteral("α2"), QStringLiteral("β2 νέο")},
                    {3, QStringLiteral("α3"), QStringLiteral("β3")},
                    {4, QStringLiteral("α4"), null},
                    {5, QStringLiteral("α5"), QStringLiteral("β5")}};
    d.before.rows = {{1, QStringLiteral("α1"), QStringLiteral("β1")},
                     {2, QStringLiteral("α2"), QStringLiteral("β2")},
                     {3, QStringLiteral("α3"), QStringLiteral("β3")},
                     {null, null, null},
                     {null, null, null}};
    // another user changed the second column of the first row meanwhile:
    // an update of the first column alone leaves it
    m_server.execute(QStringLiteral("update T_WIDE set W_B = 'β1 άλλου' where W_ID = 1"));
    // The old image of row 1 still says 'β1' while the table now holds 'β1 άλλου'. The empty error
    // image shows that a column the delta does not change is not held against the update.
    const TOxalReply reply = client.call(OxalService::Main, OxalFunction::Resolve, one(QCborArray{d.toCbor()}));
    QVERIFY2(!reply.isError(), qPrintable(reply.error));
    QList<TOxalTableImage> errors;
    QVERIFY(Oxal_ImagesFromCbor(reply.value, errors));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors[0].rows.size(), 0);
    const TOxalTableImage stored = m_server.query(QStringLiteral("select W_ID, W_A, W_B from T_WIDE order by W_ID"));
    // Row 3 is gone, and row 1 has the new W_A beside the other user's W_B. Row 4 shows the
    // default in W_B, which it gets only if the insert leaves the NULL column out; naming it with
    // a NULL would store NULL.
    const QList<QList<QVariant>> expected{
        {1, QStringLiteral("α1 νέο"), QStringLiteral("β1 άλλου")},
        {2, QStringLiteral("α2"), QStringLiteral("β2 νέο")},
        {4, QStringLiteral("α4"), QStringLiteral("προεπιλογή")},
        {5, QStringLiteral("α5"), QStringLiteral("β5")}};
    QCOMPARE(stored.rows.size(), expected.size());
    // Values are compared as text, so the integer type in which the database answers the ID does
    // not matter.
    for (qsizetype i = 0; i < expected.size(); ++i)
        for (qsizetype c = 0; c < 3; ++c)
            QCOMPARE(stored.rows[i][c].toString(), expected[i][c].toString());
}

void TestDataServices::newRowsAreStoredOrRefused_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("fields");   // the image's fields, each with its origin in `table`
    QTest::addColumn<QVariantList>("values");  // the new row
    QTest::addColumn<qint64>("kind");
    QTest::addColumn<QString>("error"); // a part of the delta's error row; empty: stored
    QTest::addColumn<QString>("stored"); // the table's rows afterwards, by a query that sums them up
    const QString main = OxalService::Main;
    const QStringList defaulted{QStringLiteral("D_NUMBER"), QStringLiteral("D_TEXT")};
    const QStringList keyed{QStringLiteral("K_ID"), QStringLiteral("K_TEXT")};
    const QVariantList nulls{QVariant(), QVariant()};
    // Afterwards the table holds one row with both defaults, summed up as "1 7 προεπιλογή": the
    // count, the number and the text.
    QTest::newRow("all NULL by table takes the defaults")
        << main << QStringLiteral("T_DEFAULTED") << defaulted << nulls << qint64(1) << QString()
        << QStringLiteral("1 7 προεπιλογή");
    // K_ID has neither a value nor a default, so the insert fails and the error names the column.
    // The 0 counts rows besides row 1.
    QTest::newRow("all NULL where a column needs a value")
        << main << QStringLiteral("T_KEYED") << keyed << nulls << qint64(1) << QStringLiteral("K_ID")
        << QStringLiteral("0");
    // The same row of NULLs that is stored when the table is named is refused when the fields'
    // origins decide the table, since no table then has a value to store.
    QTest::newRow("all NULL by origin")
        << OxalService::MainWithOrigin << QStringLiteral("T_DEFAULTED") << defaulted << nulls << qint64(1)
        << QStringLiteral("no value for any of its tables") << QStringLiteral("0");
    QTest::newRow("fields that are no columns")
        << main << QStringLiteral("T_DEFAULTED") << QStringList{QStringLiteral("X_A"), QStringLiteral("X_B")}
        << QVariantList{1, QStringLiteral("x")} << qint64(1) << QStringLiteral("none of the fields of Q is a column")
        << QStringLiteral("0");
    // The low 32 bits of 2^40 are all zero, so a kind cut down to 32 bits would read as 0. The
    // full number in the message shows that it was kept whole.
    QTest::newRow("a change kind of 2^40")
        << main << QStringLiteral("T_DEFAULTED") << defaulted << QVariantList{8, QStringLiteral("x")}
        << (qint64(1) << 40) << QStringLiteral("unknown change kind 1099511627776") << QStringLiteral("0");
}

void TestDataServices::newRowsAreStoredOrRefused()
{
    QFETCH(QString, service);
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    QFETCH(QVariantList, values);
    QFETCH(qint64, kind);
    QFETCH(QString, error);
    QFETCH(QString, stored);
    // Every data row starts from an empty T_DEFAULTED and a T_KEYED with only row 1, which the
    // sums in `stored` rely on.
    m_server.execute(QStringLiteral("delete from T_DEFAULTED"));
    m_server.execute(QStringLiteral("delete from T_KEYED where K_ID <> 1"));
    TOxalResolveDelta d;
    d.name = QStringLiteral("Q");
    d.table = table;
    // All fields are sent as varchar, even those whose column is an integer. The origin is filled
    // in for both services, so the rows of the table test differ in the service called and not in
    // the form of the delta. No key fields are set, as nothing here has to find an existing row.
    for (const QString &name : fields) {
        TOxalImageField field;
        field.name = name;
        field.type = QStringLiteral("varchar");
        field.origin = table + QLatin1Char('.') + name;
        d.after.fields.append(field);
    }
    d.before.fields = d.after.fields;
    d.after.rows = {values};
    // The old row is made of as many NULLs as the new one has values, because both images share
    // the same fields.
    d.before.rows = {QList<QVariant>(values.size())};
    d.kinds = {kind};
    TServerTestClient client;
    QVERIFY(client.connectTo(m_server.port()));
    QCOMPARE(client.login(QStringLiteral("1234567892"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    const TOxalReply reply = client.call(service, OxalFunction::Resolve, one(QCborArray{d.toCbor()}));
    // A refused row does not make the call fail; its reason is the first value of the only row in
    // the delta's error image.
    QVERIFY2(!reply.isError(), qPrintable(reply.error));
    QList<TOxalTableImage> errors;
    QVERIFY(Oxal_ImagesFromCbor(reply.value, errors));
    QCOMPARE(errors.size(), 1);
    if (error.isEmpty()) {
        QCOMPARE(errors[0].rows.size(), 0);
    } else {
        QCOMPARE(errors[0].rows.size(), 1);
        QVERIFY2(errors[0].rows[0][0].toString().contains(error), qPrintable(errors[0].rows[0][0].toString()));
    }
    // On an empty table max() gives NULL, which makes the whole joined text NULL; coalesce turns
    // that into an empty text, so the result is "0" and not NULL. For T_KEYED the permanent row 1
    // is subtracted from the count.
    const QString sql = table == QLatin1String("T_KEYED")
                            ? QStringLiteral("select count(*) - 1 from T_KEYED")
                            : QStringLiteral("select count(*) || coalesce(' ' || max(D_NUMBER) || ' ' || max(D_TEXT), '') "
                                             "from T_DEFAULTED");
    QCOMPARE(m_server.query(sql).rows[0][0].toString(), stored);
}

// A batch is a text of several lines, each a statement between a leading ! and a closing
// semicolon. All rows begin with the same valid insert of row 11, so whether that row exists
// afterwards tells if the batch was undone as a whole.
void TestDataServices::statementBatch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error"); // a part of the expected error; empty: no error
    QTest::addColumn<QStringList>("texts"); // K_TEXT of rows 11 and 12 afterwards
    const QString insert = QStringLiteral("!insert into T_KEYED values (11, 'πρώτη');");
    // One line ends in CR LF and the other in LF, and both are accepted. The line break at the end
    // adds no third, empty statement.
    QTest::newRow("two lines, one transaction")
        << insert + QStringLiteral("\r\n!insert into T_KEYED values (12, 'δεύτερη');\n") << QString()
        << QStringList{QStringLiteral("πρώτη"), QStringLiteral("δεύτερη")};
    // The second line uses the key 11 again, so it fails only after the first insert has been run,
    // which then has to be rolled back.
    QTest::newRow("a failing second line leaves the first undone")
        << insert + QStringLiteral("\n!insert into T_KEYED values (11, 'ξανά');") << QStringLiteral("PRIMARY or UNIQUE KEY")
        << QStringList{QString(), QString()};
    QTest::newRow("a line of metadata is refused with the rest")
        << insert + QStringLiteral("\n!drop table T_KEYED;") << QStringLiteral("τη δομή της βάσης")
        << QStringList{QString(), QString()};
    // The second line has neither the ! nor the semicolon. The text then fails with an SQL error,
    // and the first line is not run by itself although its marks are right.
    QTest::newRow("a line without its marks makes no batch")
        << insert + QStringLiteral("\ninsert into T_KEYED values (12, 'x')") << QStringLiteral("SQL error")
        << QStringList{QString(), QString()};
}

void TestDataServices::statementBatch()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QFETCH(QStringList, texts);
    // The batch that succeeds leaves rows 11 and 12 behind, and the same keys would make the next
    // run fail.
    m_server.execute(QStringLiteral("delete from T_KEYED where K_ID in (11, 12)"));
    TServerTestClient client;
    QVERIFY(client.connectTo(m_server.port()));
    QCOMPARE(client.login(QStringLiteral("1234567890"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    const TOxalReply reply = client.call(OxalService::Main, OxalFunction::QueryExecute, QCborArray{text, params({})});
    if (error.isEmpty()) {
        QVERIFY2(!reply.isError(), qPrintable(reply.error));
        // The answer covers the whole batch: two inserts of one row each give 2.
        QCOMPARE(reply.value, QCborValue(2));
    } else {
        QVERIFY2(reply.error.contains(error), qPrintable(reply.error));
    }
    // A missing row is noted as an empty text at the place of its ID. None of the batches stores
    // an empty text, so two empty entries mean that neither row was kept.
    QStringList stored;
    for (int id : {11, 12}) {
        const auto rows = m_server.query(QStringLiteral("select K_TEXT from T_KEYED where K_ID = %1").arg(id)).rows;
        stored.append(rows.isEmpty() ? QString() : rows[0][0].toString());
    }
    QCOMPARE(stored, texts);
}

QTEST_MAIN(TestDataServices)
#include "tst_DataServices.moc"
