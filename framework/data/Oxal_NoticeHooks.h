#pragma once

#include <QString>

#include <functional>

// What the drained change notices and peer messages call: the product's
// cache reloads and the notices of the communication subsystem. The product
// fills them at start-up; an empty hook does nothing.
struct TOxalNoticeHooks
{
    std::function<void()> Vell_Load_EnTypes;
    std::function<void()> Vell_Load_LGAccounts;
    std::function<void()> Vell_Load_LGPeriods;
    std::function<void()> Vell_Load_PriceLists;
    std::function<void()> Vell_Load_CollCaseAggr;
    std::function<void()> Vell_Load_UsrLekt;
    std::function<void(int setId, int action)> Vell_Load_UserDefSets;
    std::function<void(int category)> Vell_ReLoad_VarCateg;
    std::function<void(int key)> Vell_ReLoad_CollCustEnTypes;
    std::function<void(int key)> Vell_ReLoad_OneScript;
    // The condition selects the database-wide settings rows to reload.
    std::function<void(const QString &condition)> Vell_DbIni_ReadRows;
    // "(" and the IDs joined by ","; the receiver adds the closing ")".
    std::function<void(const QString &list)> Vell_NotifyNewIEmails;
    // The IDs joined by ",", in parentheses.
    std::function<void(const QString &list)> Vell_ShowInstMessages;
    // The telephony server asks this workstation to reconnect; the hook
    // connects when the telephony settings ask for it and it is not connected.
    std::function<void()> TelServer_Reconnect;
};

// The reloads by logical table ID: a whole table, or one record of it.
// IDs that name no cache do nothing.
void Oxal_DispatchTableRefresh(const TOxalNoticeHooks &hooks, int table);
void Oxal_DispatchRecordRefresh(const TOxalNoticeHooks &hooks, int table, int recordId, int action);
