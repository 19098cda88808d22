#pragma once

#include "Vell_AdminKinds.h"

#include <Vell_FormF.h>

class QPushButton;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;
class TOxal_ClientKbm_DM;

// Hands all the work of one user to an external lawyer: the user's cases and
// actions get the lawyer and no handler, and the user goes with his handler
// rows, his own rights and his password, in one transaction with the
// administrator's own rights. User 1 and the logged-in user are refused.
class TUserToEdikF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_UserToEdik;
    static constexpr int FirstUser = 1;

    explicit TUserToEdikF(TOxal_ClientKbm_DM &dm, QWidget *parent = nullptr);

    void FormClose(TOxalCloseAction &Action) override;

    // Reads both lists; false after the failure was shown.
    bool ReadBClick();
    // The chosen user's work to the chosen lawyer, asked first; false when
    // nothing changed.
    bool AllaxeBClick();
    // The six statements of the hand-over, as one batch.
    static QStringList HandOverBatch(int userID, int lawyerID);

    QPushButton *ReadB;
    QPushButton *AllaxeB;
    TOxalKbmClientQuery *UsersQ;
    TOxalKbmClientQuery *LawyersQ;
    TOxalGrid *UsersGrid;
    TOxalGrid *LawyersGrid;
    TOxalGridDBTableView *UsersView;
    TOxalGridDBTableView *LawyersView;

private:
    TOxalGrid *listGrid(const QString &name, TOxalGridDBTableView *&view, TOxalKbmClientQuery *rows,
                        const QString &nameField);
    bool changeUserToEdik(int userID, int lawyerID);

    TOxal_ClientKbm_DM &m_dm;
};

// Opens the window or brings the open one forward.
void Vell_ShowUserToEdik();
