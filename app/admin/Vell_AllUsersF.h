#pragma once

#include "Vell_AdminKinds.h"
#include "Vell_AdminListF.h"

class TOxalHTMLCheckBox;

// The application's users with their role names, the active ones only while
// the box is ticked. Built-in users (ID below 1) are not listed, except the
// logged-in user, and their cards are never opened: their only change is the
// password, through the workstation menu.
class TVell_AllUsersF : public TVell_AdminListF
{
    Q_OBJECT
public:
    explicit TVell_AllUsersF(QWidget *parent = nullptr);

    // Place, caption and layout, the insert right, then the first read.
    void Init_Use();
    // The users statement; `currentUser` is always listed.
    static QString Do_Prepare(bool onlyActive, int currentUser);
    void ReadDataLExecute();
    void OpenLExecute();
    void InsertLExecute();
    void PrintLExecute();

    TOxalHTMLCheckBox *OnlyActiveOn;
    QAction *ReadDataL;
    QAction *OpenL;
    QAction *InsertL;
    QAction *PrintL;

private:
    void RowChosen() override { OpenLExecute(); }
};

// Brings the open users list forward, or opens it.
void Vell_ShowAllUsers();
