/*
 * Exercises the ELTA_GETCODE procedure through client connections: which code a call returns, in
 * what order, with which check digit, and the error once the stock is used up. One server and two
 * logged-in clients, an administrator and a clerk, serve the whole run, while init() puts the
 * shared tables back to a known state between tests. A test takes codes with getCode(), reads them
 * out of the reply with codeOf() and judges them by a check digit computed on this side.
 */
#include "ServerTestClient.h"

#include <Oxal_ReplyForms.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_TableImage.h>
#include <TavrionTestServer.h>

#include <QSet>
#include <QtTest>

#include <thread>

// Registered-mail codes come from one stock shared by every workstation:
// each call of ELTA_GETCODE hands out a code no document holds and no other
// call got, returned codes first, and its check digit is the post office's.
namespace {

constexpr int EcClerkRole = 8;
constexpr int EcClerkOtherSelection = 9;
const QString EcPassword = QStringLiteral("PASS1");
const QString EcPrefix = QStringLiteral("RE");

// The post office's check digit of eight serial digits, worked out here on
// its own to judge the database's.
int ecCheckDigit(const QString &digits)
{
    // Worked example: 12345678 gives 8+12+12+8+15+30+63+56 = 204, which leaves 6 when divided by
    // 11, so the digit is 11 - 6 = 5.
    static constexpr int weights[] = {8, 6, 4, 2, 3, 5, 9, 7};
    int total = 0;
    for (int i = 0; i < 8; ++i)
        total += digits.at(i).digitValue() * weights[i];
    const int check = 11 - total % 11;
    // Remainders 1 and 0 would give 10 and 11, which are not single digits, so they become 0 and
    // 5; the other remainders give 1 to 9.
    return check == 10 ? 0 : check == 11 ? 5 : check;
}

// The serial stands at positions 2 to 9, the check digit at 10 and GR at the end. The length is
// tested first, so an empty code stops there and at(10) is not reached.
bool ecIsWellFormed(const QString &code)
{
    return code.size() == 13 && code.startsWith(EcPrefix) && code.endsWith(QStringLiteral("GR"))
           && code.at(10).digitValue() == ecCheckDigit(code.mid(2, 8));
}

} // namespace

class TestEltaCodes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void checkDigit_data();
    void checkDigit();
    void twoWorkstationsNeverShareACode();
    void returnedCodesComeFirst_data();
    void returnedCodesComeFirst();
    void aCodeADocumentHoldsIsSkipped();
    void anEmptyStockNamesItsPrefix();
    void aUserWithoutTheDocumentsRightStillTakesACode();

private:
    TOxalReply getCode(TServerTestClient &client, const QString &prefix = EcPrefix);
    QString codeOf(const TOxalReply &reply);
    void setStock(int first, int last);

    // Declared before the clients: members are destroyed in reverse order, so both clients are
    // gone before the server they talk to.
    TTavrionTestServer m_server;
    TServerTestClient m_admin;
    TServerTestClient m_clerk; // of a role without the documents' selection
};

void TestEltaCodes::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_server.execute(QStringLiteral("update or insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (?, 'Άλλο')"),
                     {EcClerkOtherSelection});
    m_server.execute(QStringLiteral("insert into T_ROLES (ROLE_ID, ROLE_NAME) values (?, 'Γραμματεία')"), {EcClerkRole});
    m_server.execute(QStringLiteral("insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, "
                                    "RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE) values (gen_id(GEN_RSE_ID, 1), ?, ?, 1, 1, 1, 1)"),
                     {EcClerkRole, EcClerkOtherSelection});
    const int clerk = m_server.addUser(QStringLiteral("CLERK"), EcPassword);
    m_server.execute(QStringLiteral("update T_USERS set USR_ROLE = ? where USR_ID = ?"), {EcClerkRole, clerk});

    QVERIFY(m_admin.connectTo(m_server.port()));
    QVERIFY(m_admin.login(QStringLiteral("1000000001"), m_server.adminUser(), m_server.adminPassword()) > 0);
    QVERIFY(m_clerk.connectTo(m_server.port()));
    QCOMPARE(m_clerk.login(QStringLiteral("1000000002"), QStringLiteral("CLERK"), EcPassword), clerk);
}

// QtTest calls this before each test function and each data row. Without the deletes, a returned
// code left by one row would be handed out ahead of the stock in the next.
void TestEltaCodes::init()
{
    m_server.execute(QStringLiteral("delete from T_ELTA_RETURNS"));
    m_server.execute(QStringLiteral("delete from T_AUTODOCS"));
    setStock(1000, 1999);
}

// Matching on the prefix rewrites the one RE row and rewinds its next serial. Both ends belong to
// the range, so setStock(5, 5) holds exactly one code.
void TestEltaCodes::setStock(int first, int last)
{
    m_server.execute(QStringLiteral("update or insert into T_ELTA_STOCK (ELTAST_PREFIX, ELTAST_FIRST, ELTAST_LAST, ELTAST_NEXT) "
                                    "values (?, ?, ?, ?) matching (ELTAST_PREFIX)"),
                     {EcPrefix, first, last, first});
}

TOxalReply TestEltaCodes::getCode(TServerTestClient &client, const QString &prefix)
{
    return client.call(OxalService::Main, OxalFunction::StoredProc,
                       {QStringLiteral("ELTA_GETCODE"), Oxal_ParamsToCbor({prefix})});
}

// A failure comes out as an empty string, which ecIsWellFormed() rejects, so a caller can go
// straight to judging the code.
QString TestEltaCodes::codeOf(const TOxalReply &reply)
{
    if (reply.isError()) {
        qWarning() << reply.error;
        return {};
    }
    QList<TOxalTableImage> images;
    if (!Oxal_ImagesFromCbor(reply.value, images) || images.isEmpty() || images.first().rows.isEmpty())
        return {};
    return images.first().rows.first().value(images.first().fieldIndex(QStringLiteral("READYCODE"))).toString();
}

void TestEltaCodes::checkDigit_data()
{
    QTest::addColumn<int>("serial");
    QTest::addColumn<QString>("code");
    QTest::newRow("the post office's example") << 12345678 << QStringLiteral("RE123456785GR");
    QTest::newRow("remainder 0 gives 5") << 0 << QStringLiteral("RE000000005GR");
    QTest::newRow("remainder 1 gives 0") << 8 << QStringLiteral("RE000000080GR");
    QTest::newRow("first of the demo stock") << 1000 << QStringLiteral("RE000010008GR");
}

void TestEltaCodes::checkDigit()
{
    QFETCH(int, serial);
    QFETCH(QString, code);
    setStock(serial, serial);
    const QString given = codeOf(getCode(m_admin));
    QVERIFY(ecIsWellFormed(code));
    QCOMPARE(given, code);
}

void TestEltaCodes::twoWorkstationsNeverShareACode()
{
    constexpr int callsEach = 25;
    QStringList firstCodes;
    QStringList secondCodes;
    auto take = [this](TServerTestClient &client, QStringList &codes) {
        for (int i = 0; i < callsEach; ++i)
            codes.append(codeOf(getCode(client)));
    };
    // Each thread has its own client and list, and the lists are read only after both joins.
    // std::ref is needed because std::thread would otherwise copy the arguments, and take() wants
    // references.
    std::thread first(take, std::ref(m_admin), std::ref(firstCodes));
    std::thread second(take, std::ref(m_clerk), std::ref(secondCodes));
    first.join();
    second.join();

    const QStringList all = firstCodes + secondCodes;
    // Equal codes fold into one in the set and leave fewer than 50. A single failed call adds one
    // empty string, which still counts as distinct, so the loop below has to look at each code
    // too.
    QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 2 * callsEach);
    for (const QString &code : all)
        QVERIFY2(ecIsWellFormed(code), qPrintable(code));
}

void TestEltaCodes::returnedCodesComeFirst_data()
{
    QTest::addColumn<bool>("stillReturned"); // given back to the list, or removed for good
    QTest::newRow("Αφαίρεση/Επιστροφή σε Λίστα") << true;
    QTest::newRow("Αφαίρεση") << false;
}

// The first two calls take serials 1000 and 1001 from the stock. If 1001 is given back, the
// clerk's call must get it; if not, he must get neither of the two.
void TestEltaCodes::returnedCodesComeFirst()
{
    QFETCH(bool, stillReturned);
    const QString first = codeOf(getCode(m_admin));
    const QString second = codeOf(getCode(m_admin));
    if (stillReturned)
        QVERIFY(!m_admin.call(OxalService::Main, OxalFunction::QueryExecute,
                              {QStringLiteral("insert into T_ELTA_RETURNS (ELTARET_CODE, ELTA_USER_INS) values (?, 1)"),
                               Oxal_ParamsToCbor({second})}).isError());

    const QString next = codeOf(getCode(m_clerk));
    QCOMPARE(next == second, stillReturned);
    QVERIFY(next != first);
    // Handing out a returned code must also take it off the list, or a later call could get it
    // again.
    QCOMPARE(m_server.query(QStringLiteral("select count(*) from T_ELTA_RETURNS")).rows.value(0).value(0).toInt(), 0);
}

void TestEltaCodes::aCodeADocumentHoldsIsSkipped()
{
    // Both sources start with a code that a document holds: the stock's first serial, 1000, and
    // the only returned code. The call has to pass over both and arrive at 1001.
    m_server.execute(QStringLiteral("insert into T_AUTODOCS (ADOC_ID, ADOC_ELTA_CODE) values (1, 'RE000010008GR')"));
    m_server.execute(QStringLiteral("insert into T_AUTODOCS (ADOC_ID, ADOC_ELTA_CODE) values (2, 'RE000000080GR')"));
    m_server.execute(QStringLiteral("insert into T_ELTA_RETURNS (ELTARET_CODE) values ('RE000000080GR')"));

    const QString code = codeOf(getCode(m_admin));
    QVERIFY(ecIsWellFormed(code));
    QCOMPARE(code.mid(2, 8), QStringLiteral("00001001"));
}

void TestEltaCodes::anEmptyStockNamesItsPrefix()
{
    // With a stock of one code, the first call uses it up and the second has to fail.
    setStock(5, 5);
    QVERIFY(!codeOf(getCode(m_admin)).isEmpty());
    const TOxalReply empty = getCode(m_admin);
    QVERIFY(empty.isError());
    QVERIFY2(empty.error.contains(QStringLiteral("πρόθεμα RE")), qPrintable(empty.error));
    const TOxalReply unknown = getCode(m_admin, QStringLiteral("XX"));
    QVERIFY2(unknown.error.contains(QStringLiteral("πρόθεμα XX")), qPrintable(unknown.error));
}

void TestEltaCodes::aUserWithoutTheDocumentsRightStillTakesACode()
{
    m_server.execute(QStringLiteral("insert into T_ELTA_RETURNS (ELTARET_CODE) values ('RE000000005GR')"));
    // The clerk can read neither table himself, so the codes below reach him through the procedure
    // alone.
    for (const QString &table : {QStringLiteral("T_ELTA_RETURNS"), QStringLiteral("T_ELTA_STOCK")})
        QVERIFY(m_clerk.call(OxalService::Main, OxalFunction::QueryOpen,
                             {QStringLiteral("select * from %1").arg(table), Oxal_ParamsToCbor({})}).isError());
    QCOMPARE(codeOf(getCode(m_clerk)), QStringLiteral("RE000000005GR"));
    QVERIFY(ecIsWellFormed(codeOf(getCode(m_clerk))));
}

QTEST_MAIN(TestEltaCodes)
#include "tst_EltaCodes.moc"
