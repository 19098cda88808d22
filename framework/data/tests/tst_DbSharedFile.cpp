/*
 * Runs a server process on a fresh embedded database file and opens the same file directly from
 * the test process, to show that each side sees what the other has written. initTestCase prepares
 * the folder, starts the server, logs a client in and only then points the direct connection at
 * the file. One case writes through the server and reads directly; the other writes directly and
 * reads through the server, before and after the commit. The cases share the one server, client
 * and connection, which cleanupTestCase closes down in turn.
 */
#include <ServerTestClient.h>

#include <Oxal_DbConnection.h>
#include <Oxal_FbRoot.h>
#include <Oxal_Field.h>
#include <Oxal_Query.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_TableImage.h>
#include <Oxal_Transaction.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// A script's direct connection and a running tavrion-server, each its own
// process, share one embedded database file.
class TstDbSharedFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // An unusable temporary folder ends the run here, before a path is built from it.
        QVERIFY(m_folder.isValid());
        QString error;
        QVERIFY2(Oxal_FbPrepareRoot(m_folder.path(), &error), qPrintable(error));
        m_database = m_folder.filePath(QStringLiteral("office.fdb"));
        // The server has to be up first: startServer also fills in m_port, which the client's
        // connection needs.
        const QString failure = startServer();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(m_client.connectTo(m_port));
        QVERIFY(m_client.login(QStringLiteral("0123456780"), QStringLiteral("ADMIN"), QStringLiteral("secret")) > 0);
        m_connection.setUsedLib(UniDAC);
        m_connection.setDbFile(m_database);
    }

    void cleanupTestCase()
    {
        // The direct connection lets go of the file before the server is asked to stop.
        m_connection.setConnected(false);
        // QtTest runs this slot even when initTestCase failed, so there may be no server process
        // to stop.
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        QVERIFY(m_server.waitForFinished(60000));
    }

    void readsWhatTheServerWrote()
    {
        const TOxalReply reply = m_client.call(
            OxalService::Main, OxalFunction::QueryExecute,
            {QStringLiteral("insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE) "
                            "values (9001, 'DIRECT', 'FROM_SERVER', 'server')"),
             Oxal_ParamsToCbor({})});
        QVERIFY2(!reply.isError(), qPrintable(reply.error));
        TOxalQuery query;
        query.setConnection(&m_connection);
        query.setSQL({QStringLiteral("select INI_VALUE from T_DBINI where INI_VAR = :VAR")});
        query.ParamByName(QStringLiteral("VAR"))->setValue(QStringLiteral("FROM_SERVER"));
        query.Open();
        // Exactly one row shows that the server's insert is already visible to this process.
        QCOMPARE(query.RecordCount(), 1);
        QCOMPARE(query.FieldByName(QStringLiteral("INI_VALUE"))->asString(), QStringLiteral("server"));
    }

    void serverReadsWhatTheConnectionCommitted()
    {
        TOxalTransaction transaction;
        transaction.setConnection(&m_connection);
        TOxalQuery query;
        query.setConnection(&m_connection);
        // With its own transaction set, the insert stays pending until CommitOk is called below.
        query.setTransaction(&transaction);
        query.setSQL({QStringLiteral("insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE) "
                                     "values (9002, 'DIRECT', 'FROM_DIRECT', :VALUE)")});
        query.ParamByName(QStringLiteral("VALUE"))->setValue(QStringLiteral("direct"));
        transaction.StartTransaction();
        query.ExecSQL();
        // Null means that the server answered and found no row; serverValue reports a failed read
        // as a text, so a broken server can't pass for an uncommitted row.
        QCOMPARE(serverValue(QStringLiteral("FROM_DIRECT")), QVariant()); // not committed yet
        QVERIFY(transaction.CommitOk());
        QCOMPARE(serverValue(QStringLiteral("FROM_DIRECT")), QVariant(QStringLiteral("direct")));
    }

private:
    // Empty when the server is ready, else what went wrong.
    QString startServer()
    {
        const QString program = qEnvironmentVariable("TAVRION_BUILD_DIR") + QStringLiteral("/bin/tavrion-server");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The same password that initTestCase logs in with.
        environment.insert(QStringLiteral("TAVRION_ADMIN_PASSWORD"), QStringLiteral("secret"));
        m_server.setProcessEnvironment(environment);
        // Port 0 leaves the choice of a free port to the system; the server's first line of output
        // tells which one it got.
        m_server.start(program, {QStringLiteral("--database"), m_database, QStringLiteral("--port"), QStringLiteral("0")});
        if (!m_server.waitForStarted(60000))
            return program + QStringLiteral(": ") + m_server.errorString();
        // Waits in steps of 200 ms until a whole line has come, and also ends when the process
        // exits, so that a server that fails at once doesn't hang the test.
        while (!m_server.canReadLine() && m_server.state() == QProcess::Running)
            m_server.waitForReadyRead(200);
        const QByteArray line = m_server.readLine();
        if (!line.startsWith("listening on "))
            return QString::fromUtf8(m_server.readAllStandardError());
        // The prefix "listening on " is 13 characters long, so "listening on 40123" followed by a
        // line end leaves 40123 once trimmed.
        m_port = quint16(line.mid(13).trimmed().toUInt());
        return {};
    }

    // The value the server reads for `var`; null when it finds no row.
    QVariant serverValue(const QString &var)
    {
        const TOxalReply reply = m_client.call(
            OxalService::Main, OxalFunction::QueryOpen,
            {QStringLiteral("select INI_VALUE from T_DBINI where INI_VAR = ?"), Oxal_ParamsToCbor({var})});
        QList<TOxalTableImage> images;
        // The order matters: the images are decoded only from a reply without an error, and
        // first() below needs a list that isn't empty.
        if (reply.isError() || !Oxal_ImagesFromCbor(reply.value, images) || images.isEmpty()) {
            qWarning() << "the server's read failed:" << reply.error;
            return QStringLiteral("no answer");
        }
        // The statement selects one column, so the first value of the first row is INI_VALUE.
        return images.first().rows.isEmpty() ? QVariant() : images.first().rows.first().first();
    }

    // Declared first and so destroyed last: the folder is removed after the connection and the
    // server process that use the file in it.
    QTemporaryDir m_folder;
    QString m_database;
    QProcess m_server;
    quint16 m_port = 0;
    TServerTestClient m_client;
    TOxalDbConnection m_connection;
};

QTEST_MAIN(TstDbSharedFile)
#include "tst_DbSharedFile.moc"
