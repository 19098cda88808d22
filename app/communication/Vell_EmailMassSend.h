#pragma once

#include "Vell_CommunicationKinds.h"

#include <Oxal_SendEmails.h>

#include <functional>
#include <memory>

class TOxalEmailInfo;
class TOxalKbmClientQuery;
class TOxalLongRun;

// The mass e-mail window: the same e-mail to the persons of a record set,
// one message per person or in groups, sent directly over SMTP (way 1) or
// written as unsent messages into the item store (way 2), after a few test
// messages to the test address if the user wants. One window at a time:
// opening it again points it at the new set.
class TSepsSendEmailsF : public TOxalSendEmailF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_MassEmail;
    static const QString SettingsSection;
    static const QString JobSection;

    explicit TSepsSendEmailsF(QWidget *parent = nullptr);
    ~TSepsSendEmailsF() override;

    // When just created: the job, the window's choices and texts, and the
    // job's settings from the application settings file.
    void Init_Form() override;
    // Way 1 sends directly, way 2 writes unsent messages.
    void Send_Emails(int way);

    void DoSend2OLExecute();
    void DoSendDirectLExecute();
    void DoTestLExecute();
    void DoSettingsLExecute();
    void DoSaveLExecute();
    void DoBreakLExecute();
    void FormClose(TOxalCloseAction &Action) override;

    std::unique_ptr<TOxalEmailInfo> EmailInfo;
    int TheRecSetID = 0;
    int TestRecs = 3;
    bool JustCreated = false;
    TOxalKbmClientQuery *MasterQ;

private:
    void connectActions();
    void openPersons();
    void prepareJob(int way);
    void sendToPersons(TOxalLongRun &run, int way);
    // One message: a new one in the store for way 2, the common settings,
    // the body, the receivers the step adds, the files; then sent or saved.
    void sendMessage(int way, const QStringList &persons, const std::function<void()> &addReceivers);
    void sendGroup(int way, const QStringList &persons);
    // The persons' addresses of the message that the server did not refuse.
    void noteReached(const QStringList &persons);
    // Who was reached and who was left out for want of an address, in the
    // notes and the status line.
    void noteOutcome(int way);

    QStringList m_reached;
    QStringList m_withoutAddress;
};

void Vell_ShowMassEmail(TOxalFormF *Caller, int SetID);
