#include "ServerTestClient.h"

#include <Oxal_FbAttachment.h>
#include <Oxal_Protocol.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_TableImage.h>
#include <Tavrion_DemoOffice.h>
#include <Tavrion_Handlers.h>
#include <Tavrion_TelsimPeer.h>
#include <Tavrion_TestOffice.h>
#include <Telsim_Server.h>

#include <QtTest>

// Every function of the protocol table has a handler in the peer that serves
// it (tavrion-server or the telephony stand-in), a client routine that sends
// it (or the table's reason why none does yet) and at least one row below,
// run against that real peer, whose reply has the form the table gives.

namespace {

struct TRequestRow
{
    const char *name;
    QString service;
    QString function;
    QCborArray args;
};

const QString CoverageNode = QStringLiteral("0C0FE4A6E1");
// The telephony line that a client of the stand-in holds while the rows run.
const QString CoverageLine = QStringLiteral("701");

QCborValue noParams()
{
    return Oxal_ParamsToCbor({});
}

QList<TRequestRow> requestRows()
{
    const QString &advf = OxalService::Advf;
    const QString &set = OxalService::Set;
    const QString users = QStringLiteral("select USR_ID from V_USERS_SHARED");
    const QString none = QString();
    return {
        {"login", advf, OxalFunction::Login,
         {CoverageNode, QStringLiteral("127.0.0.1"), QStringLiteral("PC-TEST"), QStringLiteral("VELL"), QStringLiteral("1.0"),
          QStringLiteral("ADMIN"), TTavrionTestServer::adminPassword(), 1}},
        {"server information", advf, OxalFunction::ServerInfo, {1, 600}},
        {"new ID", advf, OxalFunction::NewId, {QStringLiteral("GEN_USER_ID"), 1}},
        {"new IDs of two generators", advf, OxalFunction::NewIds,
         {QCborArray{QCborArray{QStringLiteral("GEN_USER_ID"), 1}, QCborArray{QStringLiteral("GEN_USER_ID"), 2}}}},
        {"lock", advf, OxalFunction::RequestLock,
         {CoverageNode, QStringLiteral("VELL"), QStringLiteral("PC-TEST"), 90, QStringLiteral("7"), 1, QStringLiteral("127.0.0.1"),
          QStringLiteral("Καρτέλα")}},
        {"release", advf, OxalFunction::ReleaseLock, {CoverageNode, 90, QStringLiteral("7"), 0, QStringLiteral("PC-TEST")}},
        {"change of password with a wrong one", advf, OxalFunction::ChangePassword,
         {QStringLiteral("WRONG"), QStringLiteral("NEW-PASSWORD")}},
        {"another user's password, too short", advf, OxalFunction::SetUserPassword, {1, QStringLiteral("AB")}},
        {"last opened record", advf, OxalFunction::WriteLast, {34, 77, 1, 10, false}},
        {"make a set", set, OxalFunction::RecSetMake, {1, 34, 1, users, QStringLiteral("Όλοι"), none, 0, none}},
        {"copy a set", set, OxalFunction::RecSetCopy, {1, 999999, QStringLiteral("Αντίγραφο"), 0, 0, 1}},
        {"set attribute", set, OxalFunction::RecSetAttr, {1, 999999, 0, 1, QStringLiteral("Σημ."), QStringLiteral("1")}},
        {"set attribute by keys", set, OxalFunction::RecSetMultiKeysAttr,
         {1, 999999, 0, 1, QStringLiteral("Σημ."), QStringLiteral("34:1")}},
        {"union", set, OxalFunction::RecSetUnion, {1, QStringLiteral("999998,999999"), QStringLiteral("Ένωση"), 34, 1, none, 0, 1}},
        {"intersection", set, OxalFunction::RecSetIntersect,
         {1, QStringLiteral("999998,999999"), QStringLiteral("Τομή"), 34, 1, none, 0, 1}},
        {"difference", set, OxalFunction::RecSetMinus, {1, 999998, 999999, QStringLiteral("Διαφορά"), 34, 1, none, 0, 1}},
        {"action set", set, OxalFunction::RecSetActionsMake,
         {1, 0, QStringLiteral("Ενέργειες"), 0, QStringLiteral("select 1 from RDB$DATABASE"), none,
          QStringLiteral("select 1 from RDB$DATABASE")}},
        {"action set with its rows", set, OxalFunction::RecSetActionsData,
         {1, 0, QStringLiteral("Ημερολόγιο"), 0, QStringLiteral("select 1 from RDB$DATABASE"), none,
          QStringLiteral("select 1 from RDB$DATABASE"), QStringLiteral("select 1 from RDB$DATABASE")}},
        {"reminders", set, OxalFunction::AlarmData, {users}},
        {"several queries", OxalService::Multi, OxalFunction::MultiSql,
         {QStringLiteral("N1"), QStringLiteral("wbwb"), QStringLiteral("N1"), 1, users, QStringLiteral("select 1 from RDB$DATABASE")}},
        {"backup to a refused name", OxalService::Backup, OxalFunction::Backup,
         {CoverageNode, QStringLiteral("127.0.0.1"), QStringLiteral("PC-TEST"), QStringLiteral("../out.fbk"), none,
          QStringLiteral("SYSDBA"), none}},
        {"open", OxalService::Main, OxalFunction::QueryOpen, {users, noParams()}},
        {"execute", OxalService::Main, OxalFunction::QueryExecute,
         {QStringLiteral("update T_USERS set USR_ID = USR_ID where USR_ID < 0"), noParams()}},
        {"write back nothing", OxalService::Main, OxalFunction::Resolve, {QCborValue(QCborArray())}},
        {"stored procedure the database lacks", OxalService::Main, OxalFunction::StoredProc,
         {QStringLiteral("SP_NONE"), noParams()}},
        {"open with origins", OxalService::MainWithOrigin, OxalFunction::QueryOpen, {users, noParams()}},
        {"execute with origins", OxalService::MainWithOrigin, OxalFunction::QueryExecute,
         {QStringLiteral("update T_USERS set USR_ID = USR_ID where USR_ID < 0"), noParams()}},
        {"write back nothing with origins", OxalService::MainWithOrigin, OxalFunction::Resolve, {QCborValue(QCborArray())}},
        {"subscribe", OxalService::Transport, OxalFunction::Subscribe, {QStringLiteral("VELL.>")}},
        {"offer a call", OxalService::Telsim, OxalFunction::OfferCall,
         {Telsim_TestControlKey, CoverageLine, QStringLiteral("2101234567"), 1}},
        {"order every client off", OxalService::Telsim, OxalFunction::DisconnectAll, {Telsim_TestControlKey}},
    };
}

// What is missing for `definition`; empty when it is covered.
QStringList coverageGaps(const TOxalFunctionDef &definition)
{
    QStringList gaps;
    if (definition.peer == TOxalPeer::TelephonyServer) {
        if (!TTelsimServer::servesControl(definition.function))
            gaps << QStringLiteral("no handler in the telephony stand-in");
    } else if (!Tavrion_FindHandler(definition.service, definition.function)
               && !Tavrion_IsConnectionFunction(definition.service, definition.function)) {
        gaps << QStringLiteral("no server handler");
    }
    if (definition.caller.routine.isEmpty() == definition.caller.missingReason.isEmpty())
        gaps << QStringLiteral("no client routine, nor the reason why none sends it yet");
    const QList<TRequestRow> rows = requestRows();
    const bool hasRow = std::any_of(rows.cbegin(), rows.cend(), [&definition](const TRequestRow &row) {
        return row.service == definition.service && row.function == definition.function;
    });
    if (!hasRow)
        gaps << QStringLiteral("no request row");
    return gaps;
}

bool hasReplyForm(TOxalReplyForm form, const QCborValue &value)
{
    switch (form) {
    case TOxalReplyForm::Integer: return value.isInteger();
    case TOxalReplyForm::Lines: return value.isString() && value.toString().contains(QLatin1Char('='));
    case TOxalReplyForm::LockObject: return value.isMap() && value.toMap().contains(QStringLiteral("RETCODE"));
    case TOxalReplyForm::Images: {
        if (!value.isArray())
            return false;
        const QCborArray images = value.toArray();
        return std::all_of(images.begin(), images.end(), [](const QCborValue &image) {
            TOxalTableImage table;
            return Oxal_TableImageFromCbor(image, table);
        });
    }
    case TOxalReplyForm::Array: return value.isArray();
    case TOxalReplyForm::None: return value.isUndefined() || value.isNull();
    }
    return false;
}

} // namespace

class TestProtocolCoverage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyFunctionIsCovered_data();
    void everyFunctionIsCovered();
    void aForgottenFunctionIsFound_data();
    void aForgottenFunctionIsFound();
    void requests_data();
    void requests();

private:
    void announceCoverageLine();
    bool telsimLogged(const QString &text);

    TTestOffice m_server;
    TTelsimProcess m_telsim;
    TServerTestClient m_lineHolder;
    QString m_telsimLog;
};

void TestProtocolCoverage::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    QString error;
    QVERIFY2(Tavrion_SetDemoTelephonyPassword(m_server.attachAsOwner(), Telsim_TestPassword, &error), qPrintable(error));
    QVERIFY2(m_telsim.start(m_server.port(), QString()), qPrintable(m_telsim.errors()));
    announceCoverageLine();
}

// The stand-in offers a call only on a line that a client announced and
// whose user it found in the office.
void TestProtocolCoverage::announceCoverageLine()
{
    const QString user = QStringLiteral("LINE-HOLDER");
    const int userId = m_server.addUser(user, QStringLiteral("line-holder-1"));
    QVERIFY(m_lineHolder.connectTo(m_telsim.port()));
    QVERIFY(m_lineHolder.transport.publish(
        {QStringLiteral("MSG.%1.%2.%3").arg(OxalTelMessage::Cluster, CoverageNode, OxalTelMessage::Line),
         {OxalTelMessage::LineCode, CoverageLine, userId, user,
          QStringLiteral("PC-TEST"), QStringLiteral("127.0.0.1"), 1}}));
    QTRY_VERIFY_WITH_TIMEOUT(telsimLogged(QStringLiteral("line %1 of user").arg(CoverageLine)), 60000);
}

bool TestProtocolCoverage::telsimLogged(const QString &text)
{
    m_telsimLog += m_telsim.errors();
    return m_telsimLog.contains(text);
}

void TestProtocolCoverage::everyFunctionIsCovered_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("function");
    for (const TOxalFunctionDef &definition : Oxal_ProtocolTable())
        QTest::addRow("%s %s", qPrintable(definition.service), qPrintable(definition.function))
            << definition.service << definition.function;
}

void TestProtocolCoverage::everyFunctionIsCovered()
{
    QFETCH(QString, service);
    QFETCH(QString, function);
    const QStringList gaps = coverageGaps(*Oxal_FindFunction(service, function));
    QVERIFY2(gaps.isEmpty(), qPrintable(gaps.join(QStringLiteral("; "))));
}

void TestProtocolCoverage::aForgottenFunctionIsFound_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<TOxalPeer>("peer");
    QTest::addColumn<QString>("noHandler");
    QTest::newRow("of the server") << OxalService::Advf << TOxalPeer::ApplicationServer << QStringLiteral("no server handler");
    QTest::newRow("of the telephony stand-in")
        << OxalService::Telsim << TOxalPeer::TelephonyServer << QStringLiteral("no handler in the telephony stand-in");
}

void TestProtocolCoverage::aForgottenFunctionIsFound()
{
    QFETCH(QString, service);
    QFETCH(TOxalPeer, peer);
    QFETCH(QString, noHandler);
    const TOxalFunctionDef forgotten{service, QStringLiteral("FORGOTTEN"), TOxalCallType::Wait, {},
                                     TOxalReplyForm::Integer, {}, peer};
    QCOMPARE(coverageGaps(forgotten),
             QStringList({noHandler, QStringLiteral("no client routine, nor the reason why none sends it yet"),
                          QStringLiteral("no request row")}));
}

void TestProtocolCoverage::requests_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QCborArray>("args");
    for (const TRequestRow &row : requestRows())
        QTest::newRow(row.name) << row.service << row.function << row.args;
}

void TestProtocolCoverage::requests()
{
    QFETCH(QString, service);
    QFETCH(QString, function);
    QFETCH(QCborArray, args);
    const TOxalFunctionDef *definition = Oxal_FindFunction(service, function);
    QVERIFY(definition);
    const bool telephony = definition->peer == TOxalPeer::TelephonyServer;
    TServerTestClient client;
    QVERIFY(client.connectTo(telephony ? m_telsim.port() : m_server.port()));
    if (!telephony && function != OxalFunction::Login)
        QVERIFY(client.login(CoverageNode, QStringLiteral("ADMIN"), TTavrionTestServer::adminPassword()) >= 0);

    if (definition->call == TOxalCallType::OneWay) {
        TOxalRequest request;
        request.kind = OxalCallKind::OneWay;
        request.service = service;
        request.function = function;
        request.args = args;
        QVERIFY(!client.transport.send(request).isError());
        // Requests of one connection are served in order: once a later one is
        // answered, the one-way request has been served too.
        QVERIFY(!client.call(OxalService::Advf, OxalFunction::ServerInfo, {1, 600}).isError());
        QCOMPARE(m_server.query(QStringLiteral("select count(*) from T_LAST_ACCESSED where LASTACC_REC = 77"))
                     .rows.at(0).at(0).toInt(), 1);
        return;
    }
    const TOxalReply reply = client.call(service, function, args);
    if (function == OxalFunction::StoredProc) { // the office has no procedure of that name
        QVERIFY(reply.error.contains(QStringLiteral("no procedure")));
        return;
    }
    QVERIFY2(!reply.isError(), qPrintable(reply.error));
    if (definition->call == TOxalCallType::Async) // the ID now, the result later as a message
        QCOMPARE(reply.value.toInteger(-1), reply.id);
    else
        QVERIFY2(hasReplyForm(definition->reply, reply.value), qPrintable(reply.value.toDiagnosticNotation()));
}

QTEST_GUILESS_MAIN(TestProtocolCoverage)
#include "tst_ProtocolCoverage.moc"
