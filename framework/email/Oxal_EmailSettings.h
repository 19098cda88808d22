#pragma once

#include "Oxal_EmailKinds.h"

#include <Oxal_FormF.h>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TOxalComboBox;
class TOxalEmailInfo;

// The modal dialog that edits an e-mail job's settings: the mail server, the
// sender and reply addresses, the group size, the priority, the receipts,
// TLS and the test address. "Εφαρμογή", enabled by an edit, copies the
// trimmed values back into the job; "Άκυρο" (Esc) leaves the job as it was.
class TEmailSettF : public TOxalFormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = OxalKind_EmailSettings;
    static constexpr int HelpTopic = 1000001;
    static constexpr int ResultOk = 1;
    static constexpr int ResultCancel = 2;
    static const QString DefaultCaption;

    explicit TEmailSettF(QWidget *parent = nullptr);

    // Shows the job's values; edits are watched from here on.
    void ShowInfo(TOxalEmailInfo &info);
    void DoApplyLExecute();
    void DoExitLExecute();
    void Control_Edited(QObject *Sender) override;

    TOxalEmailInfo *AInfo = nullptr;
    TOxalFormF *AForm = nullptr;
    QLineEdit *HostEd;
    QSpinBox *PortEd;
    QLineEdit *USerNameEd;
    QLineEdit *UserPasswEd;
    QCheckBox *WeWantTLSOn;
    QLineEdit *OurSendNameEd;
    QLineEdit *OurSendEmailEd;
    QLineEdit *OurReplyEmailEd;
    QLineEdit *OurReplyNameEd;
    QSpinBox *BlockSizeEd;
    TOxalComboBox *PriorityCB;
    QCheckBox *AskReadConfOn;
    QCheckBox *AskDeliveryConfOn;
    QLineEdit *SendEmailTestEd;
    QPushButton *DoApplyL;
    QPushButton *DoExitL;

protected:
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void buildLayout();
    void watchEdits();
};
