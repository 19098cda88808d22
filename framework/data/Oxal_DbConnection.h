#pragma once

#include "Oxal_DbHoleList.h"
#include "Oxal_DbTypes.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TOxalDbConnectionUser;
class TOxalDbRealConn;
class TOxalTransaction;

// A database connection of the direct SQL layer, apart from the application
// server: which library, the connection parameters, connecting, and the
// registers of its transactions and updatable queries. On the Firebird road
// (`UniDAC`) it attaches through the embedded engine when `DbHost` is empty,
// sharing the file with a running server (the process prepares its Firebird
// root first), or else to the Firebird server at "host/port".
class TOxalDbConnection : public QObject
{
    Q_OBJECT

public:
    using Event = std::function<void(TOxalDbConnection *)>;

    explicit TOxalDbConnection(QObject *owner = nullptr);
    ~TOxalDbConnection() override;

    TOxalDataBaseLib UsedLib() const { return FUsedLib; }
    void setUsedLib(TOxalDataBaseLib lib);

    // Writing any of these but `DbHost` closes the connection first; each
    // reaches the wrapped connection at the next Apply_Parameters.
    const QString &DbFile() const { return FDbFile; }
    void setDbFile(const QString &file);
    int DbPort() const { return FDbPort; }
    void setDbPort(int port);
    const QString &DbHost() const { return FDbHost; }
    void setDbHost(const QString &host) { FDbHost = host; }
    const QString &DbUserName() const { return FDbUserName; }
    void setDbUserName(const QString &user);
    const QString &DbPassword() const { return FDbPassword; }
    void setDbPassword(const QString &password);
    // The connection speaks UTF8 whatever this says.
    const QString &DbCharSet() const { return FDbCharSet; }
    void setDbCharSet(const QString &charSet);
    // Kept for the callers; the client library is the one this program links.
    const QString &DbClientLib() const { return FDbClientLib; }
    void setDbClientLib(const QString &clientLib);
    bool UseUnicode() const { return FUseUnicode; }
    void setUseUnicode(bool useUnicode);

    // 0 when applied; -1 when the library has no wrapped connection to take them.
    int Apply_Parameters();
    bool Connected() const;
    // Failures of the database (refused login, missing file) throw EOxalFbError.
    void setConnected(bool connected);
    QString DbInfo() const;

    Event AfterConnect, AfterDisconnect, BeforeConnect, BeforeDisconnect;
    QDateTime WhenLastUsed;

    int AddTransToConnection(TOxalTransaction *transaction);
    int FindTransaction(TOxalTransaction *transaction);
    void RemTransFromConnection(int index);
    void RemAllTransFromConnection();
    int TransactionCount() const { return FTransactions.count(); }

    int Add_QueryUpd_ToConnection(TOxalDbConnectionUser *query);
    int Find_QueryUpd(TOxalDbConnectionUser *query);
    void Rem_QueryUpd_FromConnection(int index);
    void RemAll_QueryUpd_FromConnection();
    int QueryUpdCount() const { return FQueriesUpd.count(); }

    // The wrapped connection; none unless the library is `UniDAC`.
    TOxalDbRealConn *RealConn() const { return FRealConn.get(); }
    // The server part of the database name: "host/port", 3050 for port 0.
    QString ServerText() const;
    // How a transaction or query sees `connection` in its information text.
    static QString InfoOf(const TOxalDbConnection *connection);

private:
    template <typename T>
    void storeClosed(T &field, const T &value);
    void freeRealConn();
    void finishTransactionsForClose();

    TOxalDataBaseLib FUsedLib = UnDefined;
    QString FDbHost;
    QString FDbFile;
    QString FDbClientLib;
    QString FDbCharSet;
    QString FDbPassword;
    QString FDbUserName;
    int FDbPort = 0;
    bool FUseUnicode = false;
    TOxalDbHoleList<TOxalDbConnectionUser> FQueriesUpd;
    TOxalDbHoleList<TOxalTransaction> FTransactions;
    std::unique_ptr<TOxalDbRealConn> FRealConn;
};
