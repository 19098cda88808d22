#pragma once

#include <Oxal_ClientKbm_DM.h>

#include <QStringList>

// The product's data module: the one connection to the application server
// that every window uses.
class TVell_DM : public TOxal_ClientKbm_DM
{
    Q_OBJECT
public:
    // Results of Change_Password and Set_User_Password besides 1 (done).
    static constexpr int PasswordRefused = -12;
    static constexpr int PasswordTooShort = -13;
    static constexpr int PasswordNotAllowed = -14;
    static constexpr int RequestFailed = -1;

    using TOxal_ClientKbm_DM::TOxal_ClientKbm_DM;
    ~TVell_DM() override;

    void Apply_Appl_Subscriptions() override;
    // The count, then for this program the main window's mail panel.
    void Check_for_New_IEmails() override;

    // Asks the server to store a new password for the logged-in user; both
    // passwords as the login sends them. On RequestFailed `error` says why.
    int Change_Password(const QString &currentPassword, const QString &newPassword, QString &error);
    // Asks the server to store a new password for another user (upper-cased
    // here, as the login sends it); PasswordNotAllowed when the logged-in user
    // may not set it. His other logins end.
    int Set_User_Password(int userID, const QString &password, QString &error);

    // Origins of an open query: a field whose upper-case name begins with
    // WantedPrefix writes its own column of TblName unless it is one of
    // ExclFlds (exact names); any other field writes nothing unless it is one
    // of MoreFlds (names without regard to case).
    static void SetOrigins_ByPrefix_Complex(TOxalKbmClientQuery &AQuery, const QString &TblName,
                                            const QStringList &MoreFlds, const QStringList &ExclFlds,
                                            const QString &WantedPrefix);
    // One set of actions from the statements that select the EN_ID of the
    // progress actions, the economic moves and the related files (an empty
    // statement for a table not searched); each member keeps its table's
    // code, and the set's kind is the sum of the codes that gave rows. A
    // negative set ID when the server refused a statement; EOxalServerError
    // when the request failed or the reply lacks a value.
    void RecSetEnerg_make(int ACateg, const QString &ADescr, const QString &Sql1024, const QString &Sql2048,
                          const QString &Sql4096, int &RecSetID, int &Recs, int &SetKind);
    // The same set made asynchronously, then `LoadSql` run over it, with
    // THE__SET__ID standing for the new set's ID. The request's ID (-1 when it
    // could not be sent); the reply, the set's lines and the loaded rows, goes
    // to the receiver that waits for that ID.
    qint64 Ask_Async_EnergSetData(int ACateg, const QString &ADescr, const QString &Sql1024, const QString &Sql2048,
                                  const QString &Sql4096, const QString &LoadSql);
    // The reminders' query, run by the server as a read; the request's ID
    // (-1 when it could not be sent). Element 1 of the reply is the image of
    // the due actions.
    qint64 Ask_Async_AlarmData(const QString &AlarmSql);

};

// Set_User_Password through any data module of the program.
int Vell_Set_User_Password(TOxal_ClientKbm_DM &dm, int userID, const QString &password, QString &error);

// Appl_Info->Appl_DataModule as the product's module, or none.
TVell_DM *Vell_DM();
