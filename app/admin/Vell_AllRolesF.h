#pragma once

#include "Vell_AdminKinds.h"

#include "Vell_AdminListF.h"

// The roles with the number of their users, all, active and inactive; the
// system roles (ID 0 or below) are not listed. As the catalogue (kind 105)
// it opens a role's card, or brings the open one forward; as the picker
// (kind 108) it hands the chosen role's ID and name to its calling window
// (Var_Arr[0] and [1] during its CallBack with kind 108) and closes.
class TVell_AllRolesF : public TVell_AdminListF
{
    Q_OBJECT
public:
    explicit TVell_AllRolesF(QWidget *parent = nullptr);

    // Place, size, captions and layout of the window's use, the insert right,
    // then the first read.
    void Init_Use();
    bool IsPicker() const { return internWindKind == VellKind_GetRole; }
    // The roles with their user counts.
    static QString Do_Prepare();
    void DoReadDataLExecute();
    void DoInsertLExecute();
    void DoDispEditLExecute();

    QAction *DoInsertL;
    QAction *DoReadDataL;
    QAction *DoDispEditL;

private:
    void RowChosen() override { DoDispEditLExecute(); }
    void ChooseRole();
    void OpenRole();
};

// Brings the open roles catalogue forward, or opens it.
void Vell_ShowAllRoles();
// Shows the message first when there is one; then the open picker comes
// forward with the caller as its calling window, or a picker opens for it.
void Vell_SelectRole(TOxalFormF *Caller, const QString &Message);