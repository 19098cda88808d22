#pragma once

#include "Vell_ShellKinds.h"

#include <Oxal_FormF.h>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The server-address dialog: host and port of the application server, whether
// they may be changed and whether the dialog is shown at the next start.
class TVell_ConnectF : public TOxalFormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_Connect;

    explicit TVell_ConnectF(QWidget *parent = nullptr);

    // Fills the controls from the application information.
    void LoadSettings();
    // "Προχώρησε": takes the trimmed host, the port and whether to ask again.
    void ProceedBClick();
    void CancelBClick();

    void FormClose(TOxalCloseAction &Action) override;

    QLineEdit *HostEd;
    QSpinBox *PortEd;
    QCheckBox *CanSetParamsCB;
    QCheckBox *NotShowAgainCB;
    QPushButton *ProceedB;
    QPushButton *CancelB;

protected:
    // Enter in any field is "Προχώρησε"; on the cancel button it cancels.
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void enableAddress();
};
