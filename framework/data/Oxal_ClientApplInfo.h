#pragma once

#include <QDate>
#include <QString>

// The application server's information record, as REQUEST_AS_INFO fills it.
struct TApplSrvInfo_Rec
{
    int AS_SQLPort = 0;
    QString AS_BuildStr;
    QString AS_SQLFile;
    QString AS_SQLHost;
    QString AS_Name;
    QString AS_DispIdentity;
    QDate AS_BuildDate;   // null for an empty date
    quint16 AS_Bits = 0;
};

// The values of the application information that the server client data
// module reads (connection settings, workstation) and writes (node ID, server
// information, the start-up flags). The names are those of the application
// information object, so that the module can be pointed at it.
struct TOxalClientApplInfo
{
    QString HostName;
    int Port = 9000;
    bool CompressionOn = false;
    QString NodeID;
    QString IP;
    QString PCName;
    QString LockApplIDStr;
    QString BuildStr;
    int Appl_Kind = 10101;
    int Appl_Level = 600;
    bool Connection_IsDone = false;
    bool Terminate_Immediately = false;
    TApplSrvInfo_Rec A_S_Info;
    QString Curr_DbSchemaVers;
    QString Curr_DbDataVers;
    QString Needed_DbSchemaVers;
    QString Needed_DbDataVers;
    // The logged-in user's login name and password, kept for the re-login
    // after a connection failure.
    QString User_Diakr;
    QString User_password;
};

// The middleware cluster ID, part of every message subject; the product sets
// it at start-up.
QString &Oxal_ClusterName();
