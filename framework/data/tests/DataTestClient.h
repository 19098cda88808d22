#pragma once

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>

#include <QString>

// One logged-in workstation for the data tests: its application
// information, its user and its data module, connected to `port`.
class TDataTestDM : public TOxal_ClientKbm_DM
{
public:
    TDataTestDM(TOxal_ApplInfo &info, TOxal_UserInfo &user) : TOxal_ClientKbm_DM(info, user) {}
    ~TDataTestDM() override { DoDisconnect(); }
    void Apply_Appl_Subscriptions() override { Subscribe_ClusterMessages(Oxal_ClusterName); }
};

struct TDataTestClient
{
    explicit TDataTestClient(quint16 port)
        : dm(info, user)
    {
        info.Init_Info(); // among others, temporary IDs from -100 down
        info.HostName = QStringLiteral("127.0.0.1");
        info.Port = port;
        info.IP = QStringLiteral("10.0.0.9");
        info.PCName = QStringLiteral("PC-09");
        info.LockApplIDStr = QStringLiteral("VARESHv4_CLIENT");
        info.BuildStr = QStringLiteral("2026.12");
    }

    // Connects and logs in; the user's ID, or a value below -99.
    int logIn(const QString &name, const QString &password)
    {
        if (!dm.Apply_Settings_and_LowLevelConnect())
            return -1000;
        user.User_id = dm.Try_Login(name, password);
        user.User_Diakr = name;
        user.User_password = password;
        return user.User_id;
    }

    TOxal_ApplInfo info;
    TOxal_UserInfo user;
    TDataTestDM dm;
};
