// The workbench's composed texts run on the demo office through a real
// server: a small set of two cases, one of them with two debtors, their
// phones, calls and economic moves.
#include "CollectionTestSupport.h"

#include <Oxal_DataSet.h>
#include <Oxal_DbIni.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_KbmClientSP.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_ServerError.h>
#include <VellGlobals.h>
#include <Vell_AllYpCollSql.h>

#include <QDate>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int SqlSet = 47100;
constexpr int TwoDebtorsCase = 47101;
constexpr int OneDebtorCase = 47102;
constexpr int MainDebtor = 47111;
constexpr int SecondDebtor = 47112;
constexpr int LoneDebtor = 47113;
constexpr int NewPhone = 47121;
constexpr int OlderPhone = 47122;
constexpr int GreekKindPhone = 47123;
constexpr int LatinKindPhone = 47124;
// A set of cases of two creditors, one missing and none, one after another.
constexpr int CustomersSet = 47150;
constexpr int FirstCustomersCase = 47151;
constexpr int BankCustomer = 47161;
constexpr int CardCustomer = 47162;
constexpr int MissingCustomer = 47163;
constexpr int CustomersDebtor = 47164;
// The demo office's types of initial debts, promises and payments.
constexpr int SqlStartDebtType = 36005;
constexpr int SqlPromiseType = 36007;
constexpr int SqlPaymentType = 36008;
const QString SqlSettingsSection = u"COLL_SETTINGS"_s;

QString rowKey(int caseId, int debtor)
{
    return u"%1/%2"_s.arg(caseId).arg(debtor);
}

QVariantMap currentRow(const TOxalDataSet &query)
{
    QVariantMap row;
    for (int i = 0; i < query.fieldCount(); ++i)
        row.insert(query.field(i)->name().toUpper(), query.field(i)->value());
    return row;
}

struct TSqlGroup {
    int slot;
    int kind1;
    int kind2;
    QString types;
};

} // namespace

class TestAllYpCollSql : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void noActiveGroupGivesTheFixedColumns();
    void paymentsCountedAndSummed();
    void debtFieldWithoutInitialDebtTypes_data();
    void debtFieldWithoutInitialDebtTypes();
    void everyDebtorOfACaseHasItsLastCall();
    void everyCaseHasItsCustomersName();
    void onlyTheUsersAssignedCases();
    void newPhonesByTheirDays_data();
    void newPhonesByTheirDays();
    void debtFieldMustBeShown_data();
    void debtFieldMustBeShown();
    void oneRowIsTheSetsRow();
    void everyRowHasItsOwnRowsFigures_data();
    void everyRowHasItsOwnRowsFigures();
    void phoneKindsOfOtherSources_data();
    void phoneKindsOfOtherSources();
    void detailQueriesRun_data();
    void detailQueriesRun();
    void wholeSetInOneRequest();
    void longestTypeListsAreKept();

private:
    // The composer over the cached settings, every group as `groups` says
    // and the others off, the debt field as given (0 none).
    TVell_AllYpCollSql composer(const QList<TSqlGroup> &groups, int debtField);
    // The rows of the set query, by "case/debtor".
    QMap<QString, QVariantMap> openSet(TVell_AllYpCollSql &sql);
    std::unique_ptr<TOxalKbmClientQuery> runQuery(const QString &text, const QVariantMap &values);
    // Each row's users, groups' computations, last action and last call
    // against what the case's actions and calls say read straight from the
    // database, after `write`.
    void rowsTellTheActions(const TVell_AllYpCollSql &sql, const QMap<QString, QVariantMap> &rows,
                            const QString &write);
    QVariant straight(const QString &sql);
    // The cases' figures kept for the composer's groups, as the window has
    // them kept before it opens the set.
    void keepFigures(const TVell_AllYpCollSql &sql);

    TCollectionDesk m_fixture;
    TTestOffice &m_office = m_fixture.office;
    std::unique_ptr<TTestWindowDesk> &m_desk = m_fixture.desk;
    TOxalDataSet m_dbIni;
    TOxalDataSet m_groups;
};

void TestAllYpCollSql::initTestCase()
{
    QVERIFY2(m_fixture.start(u"PC-47"_s), qPrintable(m_office.errorText()));
    const auto run = [this](const QString &sql, const QList<QVariant> &values = {}) { m_office.execute(sql, values); };
    for (const auto &[id, last, first] : {std::tuple{MainDebtor, u"Κυριακοπούλου"_s, u"Αγγελική"_s},
                                          std::tuple{SecondDebtor, u"Κυριακόπουλος"_s, u"Ανδρέας"_s},
                                          std::tuple{LoneDebtor, u"O'Brien"_s, u"Πάτρικ"_s}})
        run(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME) values (?, 2, '+', ?, ?)"_s,
            {id, last, first});
    run(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_ARC1, YP_BEGDATE, YP_USRNUM2) "
        "values (?, 0, 'Είσπραξη δανείου', 'Σ-1', current_date - 30, 500)"_s,
        {TwoDebtorsCase});
    run(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_ARC1, YP_BEGDATE) "
        "values (?, 0, 'Είσπραξη κάρτας', 'Σ-2', current_date - 10)"_s,
        {OneDebtorCase});
    for (const auto &[caseId, person, main] : {std::tuple{TwoDebtorsCase, MainDebtor, u"+"_s},
                                               std::tuple{TwoDebtorsCase, SecondDebtor, u"-"_s},
                                               std::tuple{OneDebtorCase, LoneDebtor, u"+"_s}})
        run(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) "
            "values (gen_id(GEN_CRY_ID, 1), ?, ?, 2, ?)"_s,
            {caseId, person, main});
    for (const auto &[phone, person, kind, days] : {std::tuple{NewPhone, MainDebtor, u"\u03A40 ΚΙΝΗΤΟ"_s, 14},
                                                    std::tuple{OlderPhone, SecondDebtor, u"\u03940 ΟΙΚΙΑΣ"_s, 15},
                                                    std::tuple{GreekKindPhone, LoneDebtor, u"\u03A40 ΟΙΚΙΑΣ"_s, 90},
                                                    std::tuple{LatinKindPhone, LoneDebtor, u"T0 ΟΙΚΙΑΣ"_s, 90}})
        run(u"insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_WHEN_INS) "
            "values (?, ?, '2101234567', ?, current_timestamp - cast(? as integer))"_s,
            {phone, person, kind, days});
    // The second debtor was called last, five days ago.
    run(u"insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_REPLIED) values (47131, ?, "
        "cast(current_date - 9 as timestamp) + 0.5, '+')"_s,
        {NewPhone});
    run(u"insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_REPLIED) values (47132, ?, "
        "cast(current_date - 5 as timestamp) + 0.5, '-')"_s,
        {OlderPhone});
    int move = 47140;
    for (const auto &[caseId, type, credit, debit] : {std::tuple{TwoDebtorsCase, SqlPaymentType, 250.0, 0.0},
                                                      std::tuple{TwoDebtorsCase, SqlPaymentType, 100.0, 0.0},
                                                      std::tuple{TwoDebtorsCase, SqlStartDebtType, 0.0, 1000.0},
                                                      std::tuple{TwoDebtorsCase, SqlPromiseType, 300.0, 0.0},
                                                      std::tuple{OneDebtorCase, SqlPaymentType, 40.0, 0.0}})
        run(u"insert into T_ECONOM (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_CREDIT, EN_DEBIT) "
            "values (?, ?, ?, 1, current_date - 3, '+', ?, ?)"_s,
            {move++, type, caseId, credit, debit});
    run(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_NUMOFRECS, RST_NUMOFRECS_ACT) "
        "values (?, 'Πάγκος εργασίας', 34, 2, 2)"_s,
        {SqlSet});
    run(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
        "select 0, ?, YP_ID, 34, 1 from T_YPOTHES where YP_ID in (?, ?)"_s,
        {SqlSet, TwoDebtorsCase, OneDebtorCase});
}

void TestAllYpCollSql::cleanupTestCase()
{
    m_desk.reset();
}

void TestAllYpCollSql::init()
{
    m_fixture.beginTest(TwoDebtorsCase);
    m_dbIni.copyFrom(*m_desk->globals->DbIniT);
    m_groups.copyFrom(*m_desk->globals->CollCaseAggrT);
}

TVell_AllYpCollSql TestAllYpCollSql::composer(const QList<TSqlGroup> &groups, int debtField)
{
    for (m_groups.first(); !m_groups.eof(); m_groups.next()) {
        m_groups.edit();
        m_groups.fieldByName(u"CCA_TYPE1"_s).setInteger(0);
        m_groups.fieldByName(u"CCA_TYPE2"_s).setInteger(0);
        m_groups.fieldByName(u"CCA_ENTYPES"_s).setString({});
        for (const TSqlGroup &group : groups)
            if (group.slot == m_groups.fieldByName(u"CCA_ID"_s).asInteger()) {
                m_groups.fieldByName(u"CCA_TYPE1"_s).setInteger(group.kind1);
                m_groups.fieldByName(u"CCA_TYPE2"_s).setInteger(group.kind2);
                m_groups.fieldByName(u"CCA_ENTYPES"_s).setString(group.types);
            }
        m_groups.post();
    }
    DbWriteBool(m_dbIni, SqlSettingsSection, u"OFEILH_FIELD_USE"_s, debtField > 0);
    DbWriteInteger(m_dbIni, SqlSettingsSection, u"OFEILH_FIELD"_s, debtField);
    TVell_AllYpCollSql sql;
    sql.RunUserName = u"Δοκιμαστής */ drop table T_YPOTHES"_s;
    sql.RunUserId = m_desk->client.user.User_id;
    sql.ReadFromMemIni(m_dbIni, m_groups, 0);
    return sql;
}

std::unique_ptr<TOxalKbmClientQuery> TestAllYpCollSql::runQuery(const QString &text, const QVariantMap &values)
{
    auto query = std::make_unique<TOxalKbmClientQuery>();
    m_desk->client.dm.Assign_Queries({query.get()});
    Vell_AllYpColl_Open(*query, text, values);
    return query;
}

QMap<QString, QVariantMap> TestAllYpCollSql::openSet(TVell_AllYpCollSql &sql)
{
    QString refusal;
    if (!sql.Make_Case_SQL(refusal)) {
        qWarning() << refusal;
        return {};
    }
    QMap<QString, QVariantMap> rows;
    try {
        keepFigures(sql);
        const auto query = runQuery(sql.FSetCaseSQL, {{u"ARECSET"_s, SqlSet}});
        for (query->first(); !query->eof(); query->next()) {
            const QVariantMap row = currentRow(*query);
            rows.insert(rowKey(row.value(u"YP_ID"_s).toInt(), row.value(u"ANTI_ID"_s).toInt()), row);
        }
    } catch (const EOxalServerError &error) {
        qWarning() << error.message();
    }
    return rows;
}

void TestAllYpCollSql::keepFigures(const TVell_AllYpCollSql &sql)
{
    TOxalKbmClientSP keep;
    m_desk->client.dm.Assign_SP({&keep});
    Vell_AllYpColl_KeepFigures(keep, sql);
}

QVariant TestAllYpCollSql::straight(const QString &sql)
{
    const auto data = m_office.read(sql);
    return data->isEmpty() ? QVariant() : data->field(0)->value();
}

void TestAllYpCollSql::rowsTellTheActions(const TVell_AllYpCollSql &sql, const QMap<QString, QVariantMap> &rows,
                                          const QString &write)
{
    QVERIFY2(!rows.isEmpty(), qPrintable(write));
    for (const QVariantMap &row : rows) {
        const int caseId = row.value(u"YP_ID"_s).toInt();
        const QString where = u" of case %1 after %2"_s.arg(caseId).arg(write);
        QVERIFY2(row.value(u"USERS"_s).toInt()
                     == straight(u"select count(distinct EN_USER) from (select EN_USER from T_ENERG where EN_YPOTH = %1 "
                                 "and EN_USER > 0 union all select EN_USER from T_ECONOM where EN_YPOTH = %1 and "
                                 "EN_USER > 0)"_s.arg(caseId)).toInt(),
                 qPrintable(u"users"_s + where));
        QVERIFY2(row.value(u"LAST_DATE"_s).toDate()
                     == straight(u"select first 1 cast(EN_DATE as date) from (select EN_ID, EN_DATE from T_ENERG where "
                                 "EN_YPOTH = %1 union all select EN_ID, EN_DATE from T_ECONOM where EN_YPOTH = %1) "
                                 "order by EN_DATE desc, EN_ID desc"_s.arg(caseId)).toDate(),
                 qPrintable(u"last action"_s + where));
        QVERIFY2(row.value(u"LAST_CALL_WHEN"_s).toDate()
                     == straight(u"select max(TCD_WHEN) from T_CROSSYP join T_COLL_TELS on CTE_SYNALL = CRY_PERSON "
                                 "join T_COLL_TELCALLS_DONE on TCD_TEL = CTE_ID where CRY_KIND = 2 and CRY_YP = %1"_s
                                     .arg(caseId)).toDate(),
                 qPrintable(u"last call"_s + where));
        for (const TCollAggrInfo &aggr : sql.Aggr) {
            if (!aggr.HasStatement() || aggr.Types.isEmpty())
                continue;
            const bool debits = aggr.Group == Vell_CollAggrStartDebts || aggr.Group == Vell_CollAggrAddedCharges;
            const bool economic = aggr.Table == u"T_ECONOM";
            const QString plus = !economic ? u"0"_s : debits ? u"EN_DEBIT"_s : u"EN_CREDIT"_s;
            const QString minus = !economic ? u"0"_s : debits ? u"EN_CREDIT"_s : u"EN_DEBIT"_s;
            const auto figures = m_office.read(
                u"select count(*) N, cast(min(EN_DATE) as date) F, cast(max(EN_DATE) as date) L, coalesce(sum(%1), 0) - "
                "coalesce(sum(%2), 0) V from %3 where EN_YPOTH = %4 and EN_CATEG in (%5)"_s
                    .arg(plus, minus, aggr.Table)
                    .arg(caseId)
                    .arg(aggr.Types));
            double value = figures->field(3)->value().toDouble();
            if (aggr.Group == Vell_CollAggrStartDebts && !sql.OfeiliFldName.isEmpty())
                value += straight(u"select coalesce(%1, 0) from T_YPOTHES where YP_ID = %2"_s.arg(sql.OfeiliFldName)
                                      .arg(caseId))
                             .toDouble();
            const QList<std::pair<int, QString>> computations{{aggr.Kind1, aggr.Name1}, {aggr.Kind2, aggr.Name2}};
            for (const auto &[kind, column] : computations) {
                const QVariant shown = row.value(column);
                const QString what = column + where;
                switch (kind) {
                case Vell_CollAggrCount: QVERIFY2(shown.toInt() == figures->field(0)->value().toInt(), qPrintable(what)); break;
                case Vell_CollAggrFirstDate: QVERIFY2(shown.toDate() == figures->field(1)->value().toDate(), qPrintable(what)); break;
                case Vell_CollAggrLastDate: QVERIFY2(shown.toDate() == figures->field(2)->value().toDate(), qPrintable(what)); break;
                case Vell_CollAggrValue: QVERIFY2(qFuzzyCompare(1 + shown.toDouble(), 1 + value), qPrintable(what)); break;
                default: break;
                }
            }
        }
    }
}

void TestAllYpCollSql::noActiveGroupGivesTheFixedColumns()
{
    // A group without a first computation adds nothing, whatever its second.
    TVell_AllYpCollSql sql = composer({{Vell_CollAggrPromises, 0, Vell_CollAggrLastDate, QString::number(SqlPromiseType)}}, 0);
    sql.Case_UDF_IDs = sql.Anti_UDF_IDs = u"NONE"_s;
    sql.Prepare_UsrFldsSQL();
    const auto rows = openSet(sql);
    QCOMPARE(rows.size(), 3);
    QVERIFY(!sql.FSetCaseSQL.contains(u"XX_"_s));
    QStringList columns = rows.first().keys();
    QStringList fixed{u"TEMP_SEL"_s, u"AA"_s, u"YP_ID"_s, u"YP_BEGDATE"_s, u"YP_ENDDATE"_s, u"YP_THEMA"_s,
                      u"YP_COLL_NEXTCALL"_s, u"YP_COLL_NOTCALL_UPTO"_s, u"YP_CUST"_s, u"YP_STATUS"_s, u"YP_ARC1"_s,
                      u"YP_ARC2"_s, u"CRY_MAIN"_s, u"CRY_KINDDESCR"_s, u"NEW_TEL"_s, u"ANTI_ID"_s, u"ANTI_NAME"_s,
                      u"SY_PNAME"_s, u"SY_MNAME"_s, u"SY_AFM"_s, u"SY_TAYT"_s, u"USERS"_s, u"LAST_CALL_WHEN"_s,
                      u"YP_USER"_s, u"YP_PLACE"_s, u"CURRENT_OFEILH"_s};
    columns.sort();
    fixed.sort();
    QCOMPARE(columns, fixed);
    for (const QVariantMap &row : rows)
        QCOMPARE(row.value(u"CURRENT_OFEILH"_s).toDouble(), -1.0);
}

void TestAllYpCollSql::paymentsCountedAndSummed()
{
    TVell_AllYpCollSql sql =
        composer({{Vell_CollAggrPayments, Vell_CollAggrCount, Vell_CollAggrValue, QString::number(SqlPaymentType)}}, 0);
    const auto query = [&] {
        QString refusal;
        sql.Make_Case_SQL(refusal);
        keepFigures(sql);
        return runQuery(sql.FSetCaseSQL, {{u"ARECSET"_s, SqlSet}});
    }();
    QCOMPARE(query->fieldByName(u"XX_PAYMENT_1"_s).type(), TOxalFieldType::Integer);
    QCOMPARE(query->fieldByName(u"XX_PAYMENT_2"_s).type(), TOxalFieldType::Decimal);
    QVERIFY(query->locate(u"YP_ID;ANTI_ID"_s, QVariantList{TwoDebtorsCase, MainDebtor}));
    QCOMPARE(query->fieldByName(u"XX_PAYMENT_1"_s).asInteger(), 2);
    QCOMPARE(query->fieldByName(u"XX_PAYMENT_2"_s).asFloat(), 350.0);
    QCOMPARE(query->fieldByName(u"CURRENT_OFEILH"_s).asFloat(), -350.0);
}

void TestAllYpCollSql::debtFieldWithoutInitialDebtTypes_data()
{
    QTest::addColumn<int>("kind1");
    QTest::addColumn<int>("kind2");
    QTest::addColumn<QString>("types");
    QTest::addColumn<double>("debt");
    QTest::newRow("no computation") << 0 << 0 << QString() << 500.0;
    QTest::newRow("a count") << int(Vell_CollAggrCount) << 0 << QString() << 500.0;
    QTest::newRow("a count and a date of types") << int(Vell_CollAggrCount) << int(Vell_CollAggrLastDate)
                                                 << QString::number(SqlStartDebtType) << 1500.0;
    QTest::newRow("a value of types") << int(Vell_CollAggrValue) << 0 << QString::number(SqlStartDebtType) << 1500.0;
}

// The debt field is the case's initial debt; a case without it owes what its
// moves say.
void TestAllYpCollSql::debtFieldWithoutInitialDebtTypes()
{
    QFETCH(int, kind1);
    QFETCH(int, kind2);
    QFETCH(QString, types);
    QFETCH(double, debt);
    TVell_AllYpCollSql sql = composer({{Vell_CollAggrStartDebts, kind1, kind2, types}}, 10202);
    const auto rows = openSet(sql);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.value(rowKey(TwoDebtorsCase, MainDebtor)).value(u"CURRENT_OFEILH"_s).toDouble(), debt);
    QCOMPARE(rows.value(rowKey(OneDebtorCase, LoneDebtor)).value(u"CURRENT_OFEILH"_s).toDouble(), 0.0);
}

void TestAllYpCollSql::everyDebtorOfACaseHasItsLastCall()
{
    TVell_AllYpCollSql sql = composer({}, 0);
    const auto rows = openSet(sql);
    const QDate called = QDate::currentDate().addDays(-5);
    QCOMPARE(rows.value(rowKey(TwoDebtorsCase, MainDebtor)).value(u"LAST_CALL_WHEN"_s).toDate(), called);
    QCOMPARE(rows.value(rowKey(TwoDebtorsCase, SecondDebtor)).value(u"LAST_CALL_WHEN"_s).toDate(), called);
    QVERIFY(rows.value(rowKey(OneDebtorCase, LoneDebtor)).value(u"LAST_CALL_WHEN"_s).isNull());
}

void TestAllYpCollSql::everyCaseHasItsCustomersName()
{
    const auto run = [this](const QString &sql, const QList<QVariant> &values = {}) { m_office.execute(sql, values); };
    for (const auto &[id, name] : {std::pair{BankCustomer, u"Τράπεζα Αιγαίου"_s}, std::pair{CardCustomer, u"Κάρτες Ιονίου"_s}})
        run(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME) values (?, 1, '-', ?, 'ΑΕ')"_s, {id, name});
    run(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME) values (?, 2, '+', 'Ζαχαρίου', 'Νίκη')"_s,
        {CustomersDebtor});
    run(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE) values (?, 'Πελάτες', 34)"_s, {CustomersSet});
    const QList<QVariant> customers{BankCustomer, CardCustomer, MissingCustomer, BankCustomer, BankCustomer, QVariant(),
                                    CardCustomer};
    QMap<int, QString> wanted;
    for (int i = 0; i < customers.size(); ++i) {
        const int caseId = FirstCustomersCase + i;
        run(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_BEGDATE) values (?, ?, 'Είσπραξη', current_date)"_s,
            {caseId, customers.at(i)});
        run(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) "
            "values (gen_id(GEN_CRY_ID, 1), ?, ?, 2, '+')"_s,
            {caseId, CustomersDebtor});
        run(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) values (0, ?, ?, 34, 1)"_s,
            {CustomersSet, caseId});
        wanted.insert(caseId, customers.at(i) == BankCustomer   ? u"Τράπεζα Αιγαίου ΑΕ"_s
                              : customers.at(i) == CardCustomer ? u"Κάρτες Ιονίου ΑΕ"_s
                                                                : QString());
    }
    TVell_AllYpCollSql sql = composer({}, 0);
    sql.Switches.CustOn = true;
    QString refusal;
    QVERIFY(sql.Make_Case_SQL(refusal));
    keepFigures(sql);
    const auto query = runQuery(sql.FSetCaseSQL, {{u"ARECSET"_s, CustomersSet}});
    QMap<int, QString> shown;
    for (query->first(); !query->eof(); query->next())
        shown.insert(query->fieldByName(u"YP_ID"_s).asInteger(), query->fieldByName(u"CUST_NAME"_s).asString());
    QCOMPARE(shown, wanted);
    for (int i = 0; i < customers.size(); ++i) {
        const auto one = runQuery(sql.FOneCaseSQL, {{u"ARECSET"_s, CustomersSet}, {u"THIS_CASE"_s, FirstCustomersCase + i},
                                                    {u"THIS_ANTI"_s, CustomersDebtor}});
        QCOMPARE(one->fieldByName(u"CUST_NAME"_s).asString(), wanted.value(FirstCustomersCase + i));
    }
}

void TestAllYpCollSql::onlyTheUsersAssignedCases()
{
    const int me = m_desk->client.user.User_id;
    m_office.execute(u"insert into T_CROSSCASE_COLL (CCC_ID, CCC_CASE, CCC_USER, CCC_BEGDATE, CCC_ENDDATE) values "
                     "(0, ?, ?, current_date - 10, null)"_s,
                     {TwoDebtorsCase, me});
    m_office.execute(u"insert into T_CROSSCASE_COLL (CCC_ID, CCC_CASE, CCC_USER, CCC_BEGDATE, CCC_ENDDATE) values "
                     "(0, ?, ?, current_date - 20, current_date - 11)"_s,
                     {OneDebtorCase, me});
    TVell_AllYpCollSql sql = composer({}, 0);
    sql.Switches.OnlyCCCUSEROn = true;
    sql.Switches.UserAnathOn = true;
    const auto rows = openSet(sql);
    QCOMPARE(rows.keys(), (QStringList{rowKey(TwoDebtorsCase, MainDebtor), rowKey(TwoDebtorsCase, SecondDebtor)}));
    QCOMPARE(rows.first().value(u"CURRENT_CCC_USER"_s).toInt(), me);
}

void TestAllYpCollSql::newPhonesByTheirDays_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("entered14DaysAgo");
    QTest::addColumn<int>("entered15DaysAgo");
    QTest::newRow("within 15 days") << true << 15 << 1 << 0;
    QTest::newRow("within 16 days") << true << 16 << 1 << 1;
    QTest::newRow("within 14 days") << true << 14 << 0 << 0;
    QTest::newRow("not checked") << false << 15 << 0 << 0;
}

void TestAllYpCollSql::newPhonesByTheirDays()
{
    QFETCH(bool, checked);
    QFETCH(int, days);
    QFETCH(int, entered14DaysAgo);
    QFETCH(int, entered15DaysAgo);
    TVell_AllYpCollSql sql = composer({}, 0);
    sql.Switches.AutoNewTelOn = checked;
    sql.Switches.Day_Diff_ED = days;
    const auto rows = openSet(sql);
    QCOMPARE(rows.value(rowKey(TwoDebtorsCase, MainDebtor)).value(u"NEW_TEL"_s).toInt(), entered14DaysAgo);
    QCOMPARE(rows.value(rowKey(TwoDebtorsCase, SecondDebtor)).value(u"NEW_TEL"_s).toInt(), entered15DaysAgo);
}

void TestAllYpCollSql::debtFieldMustBeShown_data()
{
    QTest::addColumn<int>("debtField");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<bool>("refused");
    QTest::newRow("other fields") << 10202 << u"10201,10210"_s << true;
    QTest::newRow("an ID that only begins alike") << 10202 << u"102020,10201"_s << true;
    QTest::newRow("none") << 10202 << u"NONE"_s << true;
    QTest::newRow("among others") << 10202 << u"10201, 10202"_s << false;
    QTest::newRow("default") << 10202 << u"DEFAULT"_s << false;
    QTest::newRow("all") << 10202 << u"ALL"_s << false;
    // The demo user may not see the case value: the block has no column of it.
    QTest::newRow("a field hidden from the user") << 10201 << u"DEFAULT"_s << true;
}

void TestAllYpCollSql::debtFieldMustBeShown()
{
    QFETCH(int, debtField);
    QFETCH(QString, fields);
    QFETCH(bool, refused);
    TVell_AllYpCollSql sql = composer({}, debtField);
    sql.Case_UDF_IDs = fields;
    sql.Prepare_UsrFldsSQL();
    QString refusal;
    QCOMPARE(sql.Make_Case_SQL(refusal), !refused);
    QCOMPARE(refusal.startsWith(u"Το πεδίο <b>"_s), refused);
    QCOMPARE(sql.FSetCaseSQL.isEmpty(), refused);
    if (!refused)
        QCOMPARE(openSet(sql).size(), 3);
}

void TestAllYpCollSql::oneRowIsTheSetsRow()
{
    TVell_AllYpCollSql sql = composer({{1, Vell_CollAggrCount, Vell_CollAggrLastDate, u"36001"_s},
                                       {Vell_CollAggrStartDebts, Vell_CollAggrValue, 0, QString::number(SqlStartDebtType)},
                                       {Vell_CollAggrPayments, Vell_CollAggrValue, Vell_CollAggrLastDate,
                                        QString::number(SqlPaymentType)}},
                                      10202);
    sql.Switches.CaseAgeOn = sql.Switches.LastEnergOn = sql.Switches.CustOn = sql.Switches.UserAnathOn = true;
    const QVariantMap wanted = openSet(sql).value(rowKey(TwoDebtorsCase, SecondDebtor));
    QVERIFY(!wanted.isEmpty());
    const auto query = runQuery(sql.FOneCaseSQL, {{u"ARECSET"_s, SqlSet}, {u"THIS_CASE"_s, TwoDebtorsCase},
                                                  {u"THIS_ANTI"_s, SecondDebtor}});
    QCOMPARE(query->recordCount(), 1);
    QVariantMap row = currentRow(*query);
    // The running number counts the rows the block has walked.
    row.remove(u"AA"_s);
    QVariantMap setRow = wanted;
    setRow.remove(u"AA"_s);
    QCOMPARE(row, setRow);
}

void TestAllYpCollSql::everyRowHasItsOwnRowsFigures_data()
{
    QTest::addColumn<QList<int>>("actionKinds");
    QTest::addColumn<QList<int>>("moveKinds");
    QTest::addColumn<int>("debtField");
    QTest::newRow("counts and last dates, the debt field")
        << QList<int>{Vell_CollAggrCount, Vell_CollAggrLastDate} << QList<int>{Vell_CollAggrCount, Vell_CollAggrLastDate}
        << 10202;
    QTest::newRow("values and first dates, the debt field")
        << QList<int>{Vell_CollAggrFirstDate, Vell_CollAggrCount} << QList<int>{Vell_CollAggrValue, Vell_CollAggrFirstDate}
        << 10202;
    QTest::newRow("values and counts, no debt field") << QList<int>{Vell_CollAggrCount, 0}
                                                      << QList<int>{Vell_CollAggrValue, Vell_CollAggrCount} << 0;
}

// Every group computing, every switch on: each debtor's row of the set shows
// what the one-row statement computes for that case and debtor alone, the
// second debtor of a case as much as the first.
void TestAllYpCollSql::everyRowHasItsOwnRowsFigures()
{
    QFETCH(QList<int>, actionKinds);
    QFETCH(QList<int>, moveKinds);
    QFETCH(int, debtField);
    auto removeActions = qScopeGuard([this] {
        m_office.execute(u"delete from T_ENERG where EN_ID between 47150 and 47159"_s);
        m_office.execute(u"delete from T_ECONOM where EN_ID between 47160 and 47169"_s);
        m_office.execute(u"delete from T_COLL_TELCALLS_DONE where TCD_ID between 47160 and 47169"_s);
        m_office.execute(u"delete from T_CROSSYP where CRY_YP = ? and CRY_PERSON = ?"_s, {OneDebtorCase, SecondDebtor});
        m_office.execute(u"update T_COLL_TELS set CTE_SYNALL = ? where CTE_ID = ?"_s, {SecondDebtor, OlderPhone});
    });
    int action = 47150;
    for (const auto &[caseId, type, user, days] : {std::tuple{TwoDebtorsCase, 36001, 1, 4}, std::tuple{TwoDebtorsCase, 36002, 2, 2},
                                                   std::tuple{OneDebtorCase, 36001, 3, 1}})
        m_office.execute(u"insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS) "
                         "values (?, ?, ?, ?, current_date - cast(? as integer), '+')"_s,
                         {action++, type, caseId, user, days});
    // Each group's own types and what the case of two debtors holds of them:
    // the count, the first and last date (days ago) and the value.
    struct TGroupFigures {
        int slot;
        QString types;
        int count;
        int firstDays;
        int lastDays;
        double value;
    };
    const QString debts = QString::number(SqlStartDebtType);
    const QString promises = QString::number(SqlPromiseType);
    const QString payments = QString::number(SqlPaymentType);
    const QList<TGroupFigures> figures{
        {1, u"36001"_s, 1, 4, 4, 0},    {2, u"36002"_s, 1, 2, 2, 0},
        {4, u"36001,36002"_s, 2, 4, 2, 0}, {5, u"36002"_s, 1, 2, 2, 0},
        {21, u"36001"_s, 1, 4, 4, 0},   {22, u"36002"_s, 1, 2, 2, 0},
        {23, u"36003"_s, 0, 0, 0, 0},   {7, debts, 1, 3, 3, debtField > 0 ? 1500.0 : 1000.0},
        {8, debts, 1, 3, 3, 1000},      {9, promises, 1, 3, 3, 300},
        {10, payments, 2, 3, 3, 350},   {31, promises + u',' + payments, 3, 3, 3, 650},
        {32, debts, 1, 3, 3, -1000}};
    QList<TSqlGroup> groups;
    for (const TGroupFigures &group : figures) {
        const QList<int> &kinds = Vell_CollAggr_Table(group.slot) == u"T_ECONOM" ? moveKinds : actionKinds;
        groups.append({group.slot, kinds[0], kinds[1], group.types});
    }
    TVell_AllYpCollSql sql = composer(groups, debtField);
    sql.Switches.CaseAgeOn = sql.Switches.LastEnergOn = sql.Switches.CustOn = sql.Switches.UserAnathOn = true;
    sql.Switches.AddCnt_3_6_On = sql.Switches.AutoNewTelOn = true;
    sql.Switches.Day_Diff_ED = 20;
    const auto rows = openSet(sql);
    QCOMPARE(rows.size(), 3);
    for (const auto &[caseId, debtor] : {std::pair{TwoDebtorsCase, MainDebtor}, std::pair{TwoDebtorsCase, SecondDebtor},
                                         std::pair{OneDebtorCase, LoneDebtor}}) {
        const auto query = runQuery(sql.FOneCaseSQL, {{u"ARECSET"_s, SqlSet}, {u"THIS_CASE"_s, caseId},
                                                      {u"THIS_ANTI"_s, debtor}});
        QCOMPARE(query->recordCount(), 1);
        QVariantMap own = currentRow(*query);
        QVariantMap setRow = rows.value(rowKey(caseId, debtor));
        // The running number counts the rows the block has walked.
        own.remove(u"AA"_s);
        setRow.remove(u"AA"_s);
        QCOMPARE(setRow, own);
    }
    for (const int debtor : {MainDebtor, SecondDebtor}) {
        const QVariantMap row = rows.value(rowKey(TwoDebtorsCase, debtor));
        QCOMPARE(row.value(u"USERS"_s).toInt(), 2);
        QCOMPARE(row.value(u"LAST_DATE"_s).toDate(), QDate::currentDate().addDays(-2));
        for (const TGroupFigures &group : figures) {
            // The settings' debt field makes the initial debts compute a value.
            const QList<int> kinds{sql.Aggr[group.slot].Kind1, sql.Aggr[group.slot].Kind2};
            for (int computation = 0; computation < 2; ++computation) {
                const QString column = Vell_CollAggr_BaseName(group.slot) + u"_%1"_s.arg(computation + 1);
                const QVariant value = row.value(column);
                const QString where = column + u" of debtor "_s + QString::number(debtor);
                switch (kinds[computation]) {
                case Vell_CollAggrCount: QVERIFY2(value.toInt() == group.count, qPrintable(where)); break;
                case Vell_CollAggrFirstDate:
                case Vell_CollAggrLastDate: {
                    const int days = kinds[computation] == Vell_CollAggrFirstDate ? group.firstDays : group.lastDays;
                    const QDate wanted = group.count ? QDate::currentDate().addDays(-days) : QDate();
                    QVERIFY2(value.toDate() == wanted, qPrintable(where));
                    break;
                }
                case Vell_CollAggrValue: QVERIFY2(value.toDouble() == group.value, qPrintable(where)); break;
                default: QVERIFY2(!row.contains(column) || computation == 0, qPrintable(where));
                }
            }
        }
    }
    rowsTellTheActions(sql, rows, u"the set up"_s);

    // The figures follow every kind of write the office makes.
    const QList<std::pair<QString, QString>> writes{
        {u"a payment added"_s,
         u"insert into T_ECONOM (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_CREDIT, EN_DEBIT) "
         "values (47160, %1, %2, 5, current_date - 1, '+', 75, 0)"_s.arg(SqlPaymentType).arg(TwoDebtorsCase)},
        {u"the payment changed"_s, u"update T_ECONOM set EN_CREDIT = 80, EN_DATE = current_date where EN_ID = 47160"_s},
        {u"the payment made a promise"_s, u"update T_ECONOM set EN_CATEG = %1 where EN_ID = 47160"_s.arg(SqlPromiseType)},
        {u"the payment moved"_s, u"update T_ECONOM set EN_YPOTH = %1 where EN_ID = 47160"_s.arg(OneDebtorCase)},
        {u"the payment deleted"_s, u"delete from T_ECONOM where EN_ID = 47160"_s},
        {u"a conversation changed its type"_s, u"update T_ENERG set EN_CATEG = 36003 where EN_ID = 47151"_s},
        {u"a conversation moved"_s, u"update T_ENERG set EN_YPOTH = %1 where EN_ID = 47150"_s.arg(OneDebtorCase)},
        {u"a conversation deleted"_s, u"delete from T_ENERG where EN_ID = 47152"_s},
        {u"a call written"_s, u"insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_REPLIED) "
                              "values (47160, %1, current_timestamp, '+')"_s.arg(GreekKindPhone)},
        {u"the call dated back"_s, u"update T_COLL_TELCALLS_DONE set TCD_WHEN = current_timestamp - 40 where TCD_ID = 47160"_s},
        {u"the call deleted"_s, u"delete from T_COLL_TELCALLS_DONE where TCD_ID = 47160"_s},
        {u"a called debtor added to a case"_s, u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) "
                                               "values (gen_id(GEN_CRY_ID, 1), %1, %2, 2, '-')"_s.arg(OneDebtorCase)
                                                   .arg(SecondDebtor)},
        {u"the called phone given to another debtor"_s,
         u"update T_COLL_TELS set CTE_SYNALL = %1 where CTE_ID = %2"_s.arg(MainDebtor).arg(OlderPhone)},
        {u"the phone given back"_s,
         u"update T_COLL_TELS set CTE_SYNALL = %1 where CTE_ID = %2"_s.arg(SecondDebtor).arg(OlderPhone)},
        {u"the debtor taken off the case"_s,
         u"delete from T_CROSSYP where CRY_YP = %1 and CRY_PERSON = %2"_s.arg(OneDebtorCase).arg(SecondDebtor)},
    };
    for (const auto &[write, statement] : writes) {
        m_office.execute(statement);
        rowsTellTheActions(sql, openSet(sql), write);
        if (QTest::currentTestFailed())
            return;
    }
    // Other types for the groups: the figures are computed for them.
    for (TSqlGroup &group : groups) {
        if (Vell_CollAggr_Table(group.slot) == u"T_ECONOM")
            group.types = group.types == debts ? payments : group.types == payments ? promises : debts;
        else
            group.types = group.types == u"36001" ? u"36002"_s : u"36001"_s;
    }
    TVell_AllYpCollSql changed = composer(groups, debtField);
    changed.Switches = sql.Switches;
    rowsTellTheActions(changed, openSet(changed), u"the groups' types changed"_s);
}

void TestAllYpCollSql::phoneKindsOfOtherSources_data()
{
    QTest::addColumn<bool>("others");
    QTest::addColumn<QList<int>>("phones");
    QTest::newRow("own sources only") << false << QList<int>{GreekKindPhone};
    QTest::newRow("every source") << true << QList<int>{GreekKindPhone, LatinKindPhone};
}

void TestAllYpCollSql::phoneKindsOfOtherSources()
{
    QFETCH(bool, others);
    QFETCH(QList<int>, phones);
    TVell_AllYpCollSql sql = composer({}, 0);
    sql.Show_OtherInfos = others;
    sql.Make_Detail_SQL();
    const auto query = runQuery(sql.TelSQL + u" order by CTE_ID"_s, {{u"SYNALL"_s, LoneDebtor}});
    QList<int> found;
    for (query->first(); !query->eof(); query->next())
        found.append(query->fieldByName(u"CTE_ID"_s).asInteger());
    QCOMPARE(found, phones);
}

void TestAllYpCollSql::detailQueriesRun_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("person");
    QTest::addColumn<int>("rows");
    QTest::newRow("promises") << u"YpoQ"_s << 0 << 1;
    QTest::newRow("payments") << u"PayQ"_s << 0 << 2;
    QTest::newRow("all actions") << u"AlmostAllQ"_s << 0 << 4;
    QTest::newRow("other cases of the main debtor") << u"RestCasesQ"_s << MainDebtor << 0;
    QTest::newRow("the other debtor alone") << u"RestPersonQ"_s << MainDebtor << 1;
    QTest::newRow("phone row") << u"UpdCTEQ"_s << 0 << 1;
    QTest::newRow("case row") << u"UpdACaseTelQ"_s << 0 << 1;
}

void TestAllYpCollSql::detailQueriesRun()
{
    QFETCH(QString, query);
    QFETCH(int, person);
    QFETCH(int, rows);
    TVell_AllYpCollSql sql = composer({{Vell_CollAggrPromises, Vell_CollAggrValue, 0, QString::number(SqlPromiseType)},
                                       {Vell_CollAggrPayments, Vell_CollAggrValue, 0, QString::number(SqlPaymentType)}},
                                      0);
    sql.Make_Detail_SQL();
    const QMap<QString, QString> texts{{u"YpoQ"_s, sql.YpoSQL},
                                       {u"PayQ"_s, sql.PaySQL},
                                       {u"AlmostAllQ"_s, sql.AlmostAllSQL},
                                       {u"RestCasesQ"_s, sql.RestCasesSQL},
                                       {u"RestPersonQ"_s, sql.RestPersonSQL},
                                       {u"UpdCTEQ"_s, sql.UpdCTESQL(OlderPhone)},
                                       {u"UpdACaseTelQ"_s, sql.UpdACaseTelSQL(SqlSet, TwoDebtorsCase, SecondDebtor)}};
    const auto opened = runQuery(texts.value(query), {{u"CASE_ID"_s, TwoDebtorsCase},
                                                      {u"PERSON"_s, person},
                                                      {u"SELECTED_CASE"_s, TwoDebtorsCase}});
    QCOMPARE(opened->recordCount(), rows);
    if (query == u"RestPersonQ")
        QCOMPARE(opened->fieldByName(u"ANTI_ID"_s).asInteger(), SecondDebtor);
    if (query == u"UpdACaseTelQ")
        QCOMPARE(opened->fieldByName(u"LAST_CALL_WHEN"_s).asDate(), QDate::currentDate().addDays(-5));
}

void TestAllYpCollSql::wholeSetInOneRequest()
{
    QList<TSqlGroup> groups;
    // Groups 3 and 6 take the types of 1 and 2, and of 4 and 5.
    for (const int slot : {Vell_CollAggrSuccess, Vell_CollAggrFailed})
        groups.append({slot, Vell_CollAggrCount, Vell_CollAggrLastDate, QString()});
    for (const int slot : {1, 2, 4, 5, 21, 22, 23})
        groups.append({slot, Vell_CollAggrCount, Vell_CollAggrLastDate, u"36001,36002,36003,36004"_s});
    for (const int slot : {7, 8, 9, 10, 31, 32})
        groups.append({slot, Vell_CollAggrValue, Vell_CollAggrFirstDate, u"36005,36006,36007,36008"_s});
    TVell_AllYpCollSql sql = composer(groups, 10202);
    sql.Switches = {true, true, true, true, true, false, true, true, false, false, 2, 15};
    m_fixture.proxy->clear();
    const auto rows = openSet(sql);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(m_fixture.proxy->requests(OxalFunction::QueryOpen).size(), 1);
    QCOMPARE(rows.value(rowKey(TwoDebtorsCase, MainDebtor)).value(u"CNT_3_PLUS_6"_s).toInt(), 0);
    QVERIFY(rows.value(rowKey(TwoDebtorsCase, MainDebtor)).contains(u"XX_COMM_FAILED_2"_s));
}

// Every group with as many types as it can hold, the joined groups twice
// as many: the figures are kept for all of them.
void TestAllYpCollSql::longestTypeListsAreKept()
{
    QStringList types;
    for (int i = 0; i < 79; ++i)
        types << QString::number(1000001 + i);
    types << QString::number(SqlPaymentType);
    QList<TSqlGroup> groups;
    for (const int slot : {1, 2, 4, 5, 7, 8, 9, 10, 21, 22, 23, 31, 32})
        groups.append({slot, Vell_CollAggrCount, 0, types.join(u',')});
    TVell_AllYpCollSql sql = composer(groups, 0);
    const auto rows = openSet(sql);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(straight(u"select CFS_G32 from T_COLL_CASEFIG_SETUP where CFS_ID = 1"_s).toString(), types.join(u','));
    QCOMPARE(rows.value(rowKey(TwoDebtorsCase, MainDebtor)).value(u"XX_PAYMENT_1"_s).toInt(), 2);
}

QTEST_MAIN(TestAllYpCollSql)
#include "tst_AllYpCollSql.moc"
