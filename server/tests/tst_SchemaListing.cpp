#include "ServerTestClient.h"

#include <TavrionTestServer.h>
#include <Tavrion_DatabaseSetup.h>
#include <Tavrion_PasswordHash.h>
#include <Tavrion_Schema.h>

#include <Oxal_FbAttachment.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbRoot.h>
#include <Oxal_FbScript.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_TableImage.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// A new database, made from schema/, must have exactly the tables, columns and
// generators of the checked-in listing. After a deliberate change to schema/,
// run this test with TAVRION_UPDATE_SCHEMA_LISTING=1 to write the listing anew
// and commit it with the change. A database made by an earlier build is
// brought up to the same listing when the server starts.
class TestSchemaListing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newDatabaseMatchesListing();
    void databaseOfAnEarlierBuildIsUpgraded();
    void scriptsAddedLaterRunInOrder();
    void seriesOfAnEarlierBuildAreCompleted();
    void casesOfAnEarlierBuildAreSearchable();
    void rightsOfAnEarlierBuildAreCompleted();
    void stampValuesOfAnEarlierBuildBecomeMoney();
    void actionTimesOfAnEarlierBuildTakeTheirDay();
    void failedStepStopsTheServerAndChangesNothing();

private:
    QStringList listing(TTavrionTestServer &server);
    QStringList checkedInListing();
};

namespace {

// The schema of the build before the passwords' hashes moved to their own table.
constexpr int EarlierSchema = 60;

// A schema folder: the built-in scripts up to `last`, and `extra` files.
QString schemaFolder(const QTemporaryDir &dir, int last, const QList<QPair<QString, QString>> &extra = {})
{
    const QString folder = dir.filePath(QStringLiteral("schema"));
    QDir().mkpath(folder);
    for (const TTavrionSchemaScript &script : Tavrion_SchemaScripts())
        if (script.number <= last)
            QFile::copy(script.path, folder + u'/' + QFileInfo(script.path).fileName());
    for (const auto &[name, text] : extra) {
        QFile file(folder + u'/' + name);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text.toUtf8());
    }
    return folder;
}

TTavrionTestServer::Options reopening(const QString &database, const QString &schema = QString())
{
    TTavrionTestServer::Options options;
    options.database = database;
    options.schemaFolder = schema;
    return options;
}

// A database as the earlier build made it: its scripts, then its first
// administrator with the password's hash in T_USERS.
void makeEarlierDatabase(const QString &path, const QString &schema)
{
    QString error;
    QVERIFY2(Oxal_FbPrepareRoot(QStandardPaths::writableLocation(QStandardPaths::CacheLocation), &error), qPrintable(error));
    TOxalFbAttachment database = TOxalFbAttachment::create(path, 8192, {}, false); // thrown away: no waits for the disk
    Oxal_FbRunScriptFolder(database, schema);
    TOxalFbTransaction transaction(database);
    Oxal_FbExecute(transaction, QStringLiteral("insert into T_ROLES (ROLE_ID, ROLE_NAME) values (1, 'ADMIN')"));
    const QString user = QStringLiteral("insert into T_USERS (USR_ID, USR_NAME, USR_ROLE, USR_DIAKR, USR_PASSW, USR_ACT, "
                                        "USR_CONNECT) values (?, ?, ?, ?, ?, '+', '+')");
    Oxal_FbExecute(transaction, user, {1, QStringLiteral("ADMIN"), 1, Tavrion_LoginText(QStringLiteral("ADMIN")),
                                       Tavrion_HashPassword(Tavrion_LoginText(QStringLiteral("ADMIN1")))});
    Oxal_FbExecute(transaction, user, {7, QStringLiteral("Σοφία"), 0, Tavrion_LoginText(QStringLiteral("SOFIA")),
                                       Tavrion_HashPassword(Tavrion_LoginText(QStringLiteral("ΣΟΦΙΑ1")))});
    Oxal_FbExecute(transaction, QStringLiteral("insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE) "
                                               "values (1, 'APPL', 'X', 'ένα')"));
    Oxal_FbExecute(transaction, QStringLiteral("insert into T_DBVERSION (DBV_SCHEMA, DBV_DATA) values ('01.060', '01.060')"));
    transaction.commit();
    database.detach();
}

QVariant single(TTavrionTestServer &server, const QString &sql)
{
    return server.query(sql).rows.value(0).value(0);
}

} // namespace

QStringList TestSchemaListing::listing(TTavrionTestServer &server)
{
    QStringList lines;
    const TOxalTableImage tables = server.query(QStringLiteral(
        "select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
        "and RDB$VIEW_BLR is null order by 1"));
    for (const QList<QVariant> &table : tables.rows) {
        const QString name = table.at(0).toString();
        lines.append(QStringLiteral("table %1").arg(name));
        // The table's name comes from the database's own catalogue.
        const TOxalTableImage columns = server.query(QStringLiteral("select * from %1 where 1 = 0").arg(name));
        for (const TOxalImageField &field : columns.fields)
            lines.append(QStringLiteral("  %1 %2(%3,%4)%5").arg(field.name, field.type).arg(field.size).arg(field.scale)
                             .arg(field.required ? QStringLiteral(" not null") : QString()));
    }
    const TOxalTableImage generators = server.query(QStringLiteral(
        "select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1"));
    for (const QList<QVariant> &generator : generators.rows)
        lines.append(QStringLiteral("generator %1").arg(generator.at(0).toString()));
    return lines;
}

void TestSchemaListing::newDatabaseMatchesListing()
{
    TTavrionTestServer server;
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    const QStringList actual = listing(server);
    const QString path = qEnvironmentVariable("TAVRION_SOURCE_DIR") + QStringLiteral("/server/tests/schema_listing.txt");
    QFile file(path);
    if (qEnvironmentVariableIntValue("TAVRION_UPDATE_SCHEMA_LISTING")) {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((actual.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return;
    }
    const QStringList expected = checkedInListing();
    for (qsizetype i = 0; i < qMax(actual.size(), expected.size()); ++i)
        QCOMPARE(actual.value(i), expected.value(i));
}

QStringList TestSchemaListing::checkedInListing()
{
    QFile file(qEnvironmentVariable("TAVRION_SOURCE_DIR") + QStringLiteral("/server/tests/schema_listing.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Made by the earlier build with its users and their passwords in T_USERS:
// it opens with every table of today and every user logs in as before.
void TestSchemaListing::databaseOfAnEarlierBuildIsUpgraded()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("earlier.fdb"));
    makeEarlierDatabase(path, schemaFolder(dir, EarlierSchema));
    if (QTest::currentTestFailed())
        return;
    TTavrionTestServer upgraded(reopening(path));
    QVERIFY2(upgraded.start(), qPrintable(upgraded.errorText()));
    const QStringList expected = checkedInListing();
    QVERIFY(!expected.isEmpty());
    QCOMPARE(listing(upgraded), expected);
    QCOMPARE(single(upgraded, QStringLiteral("select DBV_SCHEMA from T_DBVERSION")).toString(), Tavrion_SchemaVersion());
    QCOMPARE(single(upgraded, QStringLiteral("select count(*) from T_USER_PASSWORDS")).toInt(), 2);
    QCOMPARE(single(upgraded, QStringLiteral("select INI_VALUE from T_DBINI where INI_ID = 1")).toString(), QStringLiteral("ένα"));
    const QList<QStringList> logins = {{QStringLiteral("1111111111"), QStringLiteral("SOFIA"), QStringLiteral("ΣΟΦΙΑ1")},
                                       {QStringLiteral("2222222222"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")}};
    for (const QStringList &login : logins) {
        TServerTestClient client;
        QVERIFY(client.connectTo(upgraded.port()));
        QVERIFY2(client.login(login.at(0), login.at(1), login.at(2)) > 0, qPrintable(login.at(1)));
    }
}

void TestSchemaListing::scriptsAddedLaterRunInOrder()
{
    QTemporaryDir dir;
    TTavrionTestServer today;
    QVERIFY2(today.start(), qPrintable(today.errorText()));
    today.execute(QStringLiteral("insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE) "
                                 "values (gen_id(GEN_INI_ID, 1), 'APPL', 'X', 'ένα')"));
    // A new database already holds settings rows of its own.
    const int settingsRows = single(today, QStringLiteral("select count(*) from T_DBINI")).toInt();
    today.stop();

    const QString later = schemaFolder(dir, 9999, {
        {QStringLiteral("901_later.sql"), QStringLiteral("create table T_LATER (L_ID integer not null primary key);\n")},
        // needs the table of 901 committed, and runs after it although its name sorts first
        {QStringLiteral("0902_later_rows.sql"), QStringLiteral("insert into T_LATER (L_ID) select INI_ID from T_DBINI;\n"
                                                               "alter table T_DBINI add INI_LATER integer;\n")},
    });
    TTavrionTestServer upgraded(reopening(today.databasePath(), later));
    QVERIFY2(upgraded.start(), qPrintable(upgraded.errorText()));
    QCOMPARE(single(upgraded, QStringLiteral("select count(*) from T_LATER")).toInt(), settingsRows);
    QCOMPARE(single(upgraded, QStringLiteral("select count(*) from T_DBINI where INI_LATER is null")).toInt(), settingsRows);
    QCOMPARE(single(upgraded, QStringLiteral("select DBV_SCHEMA from T_DBVERSION")).toString(), QStringLiteral("01.902"));
    upgraded.stop();

    // started again, nothing runs twice
    TTavrionTestServer again(reopening(today.databasePath(), later));
    QVERIFY2(again.start(), qPrintable(again.errorText()));
    QCOMPARE(single(again, QStringLiteral("select count(*) from T_LATER")).toInt(), settingsRows);
}

// The series and their steps as the build before their card kept them:
// the steps of a series keep it and take its defaults, a step of no series
// goes, and from then on a series takes its steps along when it goes.
void TestSchemaListing::seriesOfAnEarlierBuildAreCompleted()
{
    QTemporaryDir dir;
    TTavrionTestServer::Options before;
    before.schemaFolder = schemaFolder(dir, 155);
    TTavrionTestServer earlier(before);
    QVERIFY2(earlier.start(), qPrintable(earlier.errorText()));
    earlier.execute(QStringLiteral("insert into T_PROCESS_DEF (PRODEF_ID, PRODEF_DESCR) values (1, 'Διαταγή πληρωμής')"));
    for (const char *step : {"(1, 1, 1)", "(2, 1, 2)", "(3, 9, 1)"})
        earlier.execute(QStringLiteral("insert into T_PROCESS_DET (PRODET_ID, PRODET_PROCESS, PRODET_SERIAL) values ")
                        + QString::fromLatin1(step));
    earlier.stop();

    TTavrionTestServer upgraded(reopening(earlier.databasePath()));
    QVERIFY2(upgraded.start(), qPrintable(upgraded.errorText()));
    const TOxalTableImage series = upgraded.query(QStringLiteral(
        "select PRODEF_NAME, PRODEF_DESCR, PRODEF_ACTIVE, PRODEF_CATEG, PRODEF_ATTR, PRODEF_ENTRYENTYPE from T_PROCESS_DEF"));
    QCOMPARE(series.rows, (QList<QList<QVariant>>{{QString(), QStringLiteral("Διαταγή πληρωμής"), QStringLiteral("+"), 1, 0,
                                                   0}}));
    const TOxalTableImage steps = upgraded.query(QStringLiteral(
        "select PRODET_ID, PRODET_BASE, PRODET_USEHOL, PRODET_ATTR from T_PROCESS_DET order by PRODET_ID"));
    QCOMPARE(steps.rows, (QList<QList<QVariant>>{{1, -1, QStringLiteral("-"), 0}, {2, -1, QStringLiteral("-"), 0}}));
    // New rows sent with temporary keys take keys after the stored ones.
    upgraded.execute(QStringLiteral("insert into T_PROCESS_DEF (PRODEF_ID, PRODEF_NAME) values (-1, 'Νέα')"));
    upgraded.execute(QStringLiteral("insert into T_PROCESS_DET (PRODET_ID, PRODET_PROCESS) values (-5, 1)"));
    QCOMPARE(single(upgraded, QStringLiteral("select PRODEF_ID from T_PROCESS_DEF where PRODEF_NAME = 'Νέα'")).toInt(), 2);
    QCOMPARE(single(upgraded, QStringLiteral("select max(PRODET_ID) from T_PROCESS_DET")).toInt(), 3);
    upgraded.execute(QStringLiteral("delete from T_PROCESS_DEF where PRODEF_ID = 1"));
    QCOMPARE(single(upgraded, QStringLiteral("select count(*) from T_PROCESS_DET")).toInt(), 0);
}

// The cases and assignment periods as the build before the case search
// kept them: every case gets the search form of its subject without being
// stamped as updated, every period its effective last day, and from then on
// the database keeps both.
void TestSchemaListing::casesOfAnEarlierBuildAreSearchable()
{
    QTemporaryDir dir;
    TTavrionTestServer::Options before;
    before.schemaFolder = schemaFolder(dir, 171);
    TTavrionTestServer earlier(before);
    QVERIFY2(earlier.start(), qPrintable(earlier.errorText()));
    earlier.execute(QStringLiteral("insert into T_YPOTHES (YP_ID, YP_THEMA, YP_WHEN_UPD) "
                                   "values (1, 'Αγωγή αποζημίωσης', '2025-05-06 07:08:09')"));
    earlier.execute(QStringLiteral("insert into T_CROSSCASE_COLL (CCC_ID, CCC_CASE, CCC_USER, CCC_BEGDATE, CCC_ENDDATE) "
                                   "values (1, 1, 5, '2025-01-01', '2025-06-30')"));
    earlier.execute(QStringLiteral("insert into T_CROSSCASE_COLL (CCC_ID, CCC_CASE, CCC_USER, CCC_BEGDATE) "
                                   "values (2, 1, 6, '2025-07-01')"));
    earlier.stop();

    TTavrionTestServer upgraded(reopening(earlier.databasePath()));
    QVERIFY2(upgraded.start(), qPrintable(upgraded.errorText()));
    const TOxalTableImage cases = upgraded.query(QStringLiteral("select YP_UTHEMA, YP_WHEN_UPD from T_YPOTHES"));
    QCOMPARE(cases.rows.at(0).at(0).toString(), QStringLiteral("ΑΓΩΓΗ ΑΠΟΖΗΜΙΩΣΗΣ"));
    QCOMPARE(cases.rows.at(0).at(1).toDateTime(), QDateTime(QDate(2025, 5, 6), QTime(7, 8, 9)));
    const TOxalTableImage periods =
        upgraded.query(QStringLiteral("select CCC_RENDDATE from T_CROSSCASE_COLL order by CCC_ID"));
    QCOMPARE(periods.rows, (QList<QList<QVariant>>{{QDate(2025, 6, 30)}, {QDate(2200, 1, 1)}}));
    upgraded.execute(QStringLiteral("update T_YPOTHES set YP_THEMA = 'Μήνυση', YP_ARC1 = 'α-1'"));
    const TOxalTableImage changed = upgraded.query(QStringLiteral("select YP_UTHEMA, YP_UARC1, YP_WHEN_UPD from T_YPOTHES"));
    QCOMPARE(changed.rows.at(0).at(0).toString(), QStringLiteral("ΜΗΝΥΣΗ"));
    QCOMPARE(changed.rows.at(0).at(1).toString(), QStringLiteral("Α-1"));
    QVERIFY(changed.rows.at(0).at(2).toDateTime() > QDateTime(QDate(2025, 5, 6), QTime(7, 8, 9)));
    upgraded.execute(QStringLiteral("update T_CROSSCASE_COLL set CCC_ENDDATE = '2025-12-31' where CCC_ID = 2"));
    QCOMPARE(single(upgraded, QStringLiteral("select CCC_RENDDATE from T_CROSSCASE_COLL where CCC_ID = 2")).toDate(),
             QDate(2025, 12, 31));
}

// The rights as the build before the catalogue kept them: the rows left by
// deleted roles and users go, every role gets a row for each selection it
// lacks (the administrators' full, the others' empty), the rows it held stay
// as they were, and from then on a role and a user take their rows along.
void TestSchemaListing::rightsOfAnEarlierBuildAreCompleted()
{
    QTemporaryDir dir;
    TTavrionTestServer::Options before;
    before.schemaFolder = schemaFolder(dir, 280);
    TTavrionTestServer earlier(before);
    QVERIFY2(earlier.start(), qPrintable(earlier.errorText()));
    earlier.execute(QStringLiteral("insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (34, 'Υποθέσεις')"));
    earlier.execute(QStringLiteral("insert into T_ROLES (ROLE_ID, ROLE_NAME) values (7, 'Γραμματεία')"));
    const char *rows[] = {"(1, 7, 34, 1, 1, 1, 0)", "(2, 9, 34, 1, 1, 1, 1)"};
    for (const char *row : rows)
        earlier.execute(QStringLiteral("insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, "
                                       "RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE) values ") + QString::fromLatin1(row));
    earlier.execute(QStringLiteral("insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY) "
                                   "values (1, 99, 34, 1)"));
    earlier.stop();

    TTavrionTestServer upgraded(reopening(earlier.databasePath()));
    QVERIFY2(upgraded.start(), qPrintable(upgraded.errorText()));
    const auto rights = [&upgraded](int role, int selection) {
        QList<int> values;
        for (const QVariant &value : upgraded.query(QStringLiteral(
                 "select RSE_I_QUERY, RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE from T_ROLE_SELECTIONS "
                 "where RSE_ROLE_ID = ? and RSE_SEL_ID = ?"), {role, selection}).rows.value(0))
            values.append(value.toInt());
        return values;
    };
    QCOMPARE(rights(1, 34), (QList<int>{1, 1, 1, 1}));
    QCOMPARE(rights(1, 100003), (QList<int>{10, 0, 0, 0}));
    QCOMPARE(rights(1, 120001), (QList<int>{0, 0, 0, 0}));
    QCOMPARE(rights(7, 34), (QList<int>{1, 1, 1, 0}));
    QCOMPARE(rights(7, 1), (QList<int>{0, 0, 0, 0}));
    const int selections = single(upgraded, QStringLiteral("select count(*) from T_SELECTIONS")).toInt();
    QCOMPARE(single(upgraded, QStringLiteral("select count(*) from T_ROLE_SELECTIONS where RSE_ROLE_ID = 7")).toInt(),
             selections);
    QCOMPARE(single(upgraded, QStringLiteral("select count(*) from T_ROLE_SELECTIONS where RSE_ROLE_ID = 9")).toInt(), 0);
    QCOMPARE(single(upgraded, QStringLiteral("select count(*) from T_USER_SELECTIONS")).toInt(), 0);
    upgraded.execute(QStringLiteral("delete from T_ROLES where ROLE_ID = 7"));
    QCOMPARE(single(upgraded, QStringLiteral("select count(*) from T_ROLE_SELECTIONS where RSE_ROLE_ID = 7")).toInt(), 0);
}

// The stamp values as the build before kept them, in floating point: each
// becomes money rounded to the cent, in the column's old place, and a value of
// pieces is exact from then on.
void TestSchemaListing::stampValuesOfAnEarlierBuildBecomeMoney()
{
    QTemporaryDir dir;
    TTavrionTestServer::Options before;
    before.schemaFolder = schemaFolder(dir, 313);
    TTavrionTestServer earlier(before);
    QVERIFY2(earlier.start(), qPrintable(earlier.errorText()));
    for (const char *type : {"(1, 25.5)", "(2, 0.1)", "(3, 2.675000001)", "(4, null)"})
        earlier.execute(QStringLiteral("insert into T_ENSHMA_TYPES (ENSHTY_ID, ENSHTY_VALUE) values ")
                        + QString::fromLatin1(type));
    earlier.stop();

    TTavrionTestServer upgraded(reopening(earlier.databasePath()));
    QVERIFY2(upgraded.start(), qPrintable(upgraded.errorText()));
    const TOxalTableImage values = upgraded.query(QStringLiteral(
        "select cast(ENSHTY_VALUE as varchar(20)), cast(ENSHTY_VALUE * 3 as varchar(20)) from T_ENSHMA_TYPES "
        "order by ENSHTY_ID"));
    QCOMPARE(values.rows, (QList<QList<QVariant>>{{QStringLiteral("25.50"), QStringLiteral("76.50")},
                                                  {QStringLiteral("0.10"), QStringLiteral("0.30")},
                                                  {QStringLiteral("2.68"), QStringLiteral("8.04")},
                                                  {QStringLiteral("0.00"), QStringLiteral("0.00")}}));
    const TOxalTableImage columns = upgraded.query(QStringLiteral("select * from T_ENSHMA_TYPES where 1 = 0"));
    QCOMPARE(columns.fields.at(5).name, QStringLiteral("ENSHTY_VALUE"));
}

// Times written as the time alone take their action's day; a time with its
// day, no time at all and the last-change times stay as they were.
void TestSchemaListing::actionTimesOfAnEarlierBuildTakeTheirDay()
{
    QTemporaryDir dir;
    TTavrionTestServer::Options before;
    before.schemaFolder = schemaFolder(dir, 510);
    TTavrionTestServer earlier(before);
    QVERIFY2(earlier.start(), qPrintable(earlier.errorText()));
    for (const char *row : {"(1, 0, '2026-03-02', '1899-12-30 11:15')", "(2, 0, '2026-03-03', '2026-03-03 09:30')",
                            "(3, 0, '2026-03-04', null)"})
        earlier.execute(QStringLiteral("insert into T_ENERG (EN_ID, EN_YPOTH, EN_DATE, EN_TIME) values ")
                        + QString::fromLatin1(row));
    const TOxalTableImage changed =
        earlier.query(QStringLiteral("select UPD_DATE from T_ENERG where EN_ID in (1, 2, 3) order by EN_ID"));
    earlier.stop();

    TTavrionTestServer upgraded(reopening(earlier.databasePath()));
    QVERIFY2(upgraded.start(), qPrintable(upgraded.errorText()));
    const TOxalTableImage times =
        upgraded.query(QStringLiteral("select EN_TIME, UPD_DATE from T_ENERG where EN_ID in (1, 2, 3) order by EN_ID"));
    QCOMPARE(times.rows.at(0).at(0).toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(11, 15)));
    QCOMPARE(times.rows.at(1).at(0).toDateTime(), QDateTime(QDate(2026, 3, 3), QTime(9, 30)));
    QVERIFY(times.rows.at(2).at(0).isNull());
    for (int row = 0; row < 3; ++row)
        QCOMPARE(times.rows.at(row).at(1), changed.rows.at(row).at(0));
    QVERIFY(upgraded.query(QStringLiteral("select 1 from RDB$TRIGGERS where RDB$TRIGGER_NAME = 'TRG_ENERG_BU' "
                                          "and RDB$TRIGGER_INACTIVE = 0")).rows.size() == 1);
}

void TestSchemaListing::failedStepStopsTheServerAndChangesNothing()
{
    QTemporaryDir dir;
    TTavrionTestServer today;
    QVERIFY2(today.start(), qPrintable(today.errorText()));
    today.stop();

    const QString broken = schemaFolder(dir, 9999, {
        {QStringLiteral("901_good.sql"), QStringLiteral("create table T_GOOD (G_ID integer);\n")},
        {QStringLiteral("902_broken.sql"), QStringLiteral("create table T_HALF (H_ID integer);\n"
                                                          "alter table T_DBINI drop INI_ID;\n"
                                                          "alter table T_NOWHERE add X integer;\n")},
        {QStringLiteral("903_after.sql"), QStringLiteral("create table T_AFTER (A_ID integer);\n")},
    });
    TTavrionTestServer stopped(reopening(today.databasePath(), broken));
    QVERIFY(!stopped.start());
    QVERIFY2(stopped.errorText().contains(QStringLiteral("902_broken.sql, line 3")), qPrintable(stopped.errorText()));
    QVERIFY(stopped.errorText().contains(QStringLiteral("T_NOWHERE")));

    const auto count = [&](const QString &table) {
        return single(today, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = '%1'").arg(table)).toInt();
    };
    QCOMPARE(count(QStringLiteral("T_GOOD")), 1);
    QCOMPARE(count(QStringLiteral("T_HALF")), 0);
    QCOMPARE(count(QStringLiteral("T_AFTER")), 0);
    QCOMPARE(single(today, QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'T_DBINI' "
                                          "and RDB$FIELD_NAME = 'INI_ID'")).toInt(), 1);
    QCOMPARE(single(today, QStringLiteral("select DBV_SCHEMA from T_DBVERSION")).toString(), QStringLiteral("01.901"));
}

QTEST_GUILESS_MAIN(TestSchemaListing)
#include "tst_SchemaListing.moc"
