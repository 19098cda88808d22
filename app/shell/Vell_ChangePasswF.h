#pragma once

#include "Vell_ShellKinds.h"

#include <Oxal_FormF.h>
#include <Oxal_PasswordRules.h>

class QLineEdit;
class QPushButton;
class TOxalHTMLabel;

// The change-password dialog: the current password, the new one twice. The
// server checks the current password again and stores the new one's hash.
class TChangePasswF : public TOxalFormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_ChangePassword;
    static constexpr int MaxLength = Oxal_PasswordMaxLength;
    static constexpr int MinLength = Oxal_PasswordMinLength;

    explicit TChangePasswF(QWidget *parent = nullptr);

    void UPDATEICONClick();
    void ExitBClick();
    void FormClose(TOxalCloseAction &Action) override;

    // The dialog's messages.
    static const QString &WrongCurrentText();
    static const QString &MismatchText();
    static const QString &TooShortText();
    static const QString &StoredText();

    QLineEdit *OldPasswEd;
    QLineEdit *NewPasswEd;
    QLineEdit *NewpasswEd2;
    TOxalHTMLabel *InfoL;
    QPushButton *UPDATEICON;
    QPushButton *ExitB;

private:
    // The message that refuses the input, or empty when it may be sent.
    QString inputRefusal(bool &wrongCurrent) const;
    void storeNewPassword(const QString &password);
};

// Shows the change-password dialog modally for the logged-in user.
void Vell_ShowChangePassw();
