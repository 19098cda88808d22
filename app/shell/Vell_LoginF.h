#pragma once

#include "Vell_ShellKinds.h"

#include <Oxal_FormF.h>
#include <Oxal_PasswordRules.h>
#include <Oxal_Types.h>

#include <functional>

class QLineEdit;
class QPushButton;
class TOxalHTMLabel;

// Whether a clock difference (server minus workstation, in days) is large
// enough to ask the user whether to go on: more than two minutes either way.
bool Vell_ClockDifferenceNeedsQuestion(TDateTime delta);

// The login dialog. "Σύνδεση" sends the name and password to the server: a
// refused pair may be tried again up to four times in all; an accepted one
// ends the dialog with OK once the clocks agree or the user goes on anyway.
class TVellLoginF : public TOxalFormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_Login;
    // The login name as the users' table keeps it; the password as long as
    // the server lets one be stored.
    static constexpr int NameMaxLength = 15;
    static constexpr int PasswordMaxLength = Oxal_PasswordMaxLength;
    static constexpr int MaxRetriedTries = 3;
    static constexpr int ResultOk = 1;
    static constexpr int ResultCancel = 2;

    explicit TVellLoginF(QWidget *parent = nullptr);

    // Reads the position, size and last user name of the settings section.
    void LoadSettings();
    void OkBClick();
    void UndoBClick();

    QLineEdit *NameEd;
    QLineEdit *PasswEd;
    QPushButton *OkB;
    QPushButton *UndoB;
    TOxalHTMLabel *HeaderL;

    bool ChangeReconnect = false;
    int LoginTries = 0;
    // The workstation's clock, compared with the server's after a login.
    std::function<TDateTime()> WorkstationClock;

protected:
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void endWith(int result);
    bool retryLeft() const;
    int startupLogin(const QString &name, const QString &password);
    int reconnectLogin(const QString &name, const QString &password);
    // False when the clocks differ and the user chose to leave.
    bool clocksAccepted();
    void storeSettings();
};
