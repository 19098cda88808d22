#pragma once

#include <Oxal_ClientKbm_DM.h>

// The product's data module: the one connection to the application server
// that every window uses.
class TVell_DM : public TOxal_ClientKbm_DM
{
    Q_OBJECT
public:
    // Results of Change_Password besides 1 (done).
    static constexpr int PasswordRefused = -12;
    static constexpr int PasswordTooShort = -13;
    static constexpr int RequestFailed = -1;

    using TOxal_ClientKbm_DM::TOxal_ClientKbm_DM;
    ~TVell_DM() override;

    void Apply_Appl_Subscriptions() override;
    // The count, then for this program the main window's mail panel.
    void Check_for_New_IEmails() override;

    // Asks the server to store a new password for the logged-in user; both
    // passwords as the login sends them. On RequestFailed `error` says why.
    int Change_Password(const QString &currentPassword, const QString &newPassword, QString &error);
};

// Appl_Info->Appl_DataModule as the product's module, or none.
TVell_DM *Vell_DM();
