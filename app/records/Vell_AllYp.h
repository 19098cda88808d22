#pragma once

#include "Vell_RecordsKinds.h"

#include <Vell_BaseAllYp.h>

#include <QStringList>

// The list of the cases of one record set, one row per active member, with
// each case's main persons, today's collection handler, its secondary
// handlers and the user-defined fields the user may see. From it the user
// opens case cards, prints, saves the set under a name and, with the right,
// hands all its cases over to another handler. One window at a time.
class TVell_AllYpF : public TVell_BaseAllYpF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_CaseListOfSet;
    // The function right for handing a set's cases to another handler.
    static constexpr int MassAmendRight = 100007;

    explicit TVell_AllYpF(QWidget *parent = nullptr);
    ~TVell_AllYpF() override;

    // The first-time set-up: settings, layouts and the rights' actions.
    void Init_Form();
    // Shows the chooser for a negative ID, else the set of that ID.
    void ShowSet(int setID);

    void Display_A_Set() override;
    void Make_SQL();
    void DisplayTheSetLExecute();
    void Do_PressEnter();
    void DoSaveSetLExecute();
    void MassAmendLExecute();
    void MasterLExecute();
    void PrintLExecute();
    void DoFindPersonLExecute();

    void FormClose(TOxalCloseAction &Action) override;
    void FormCloseQuery(bool &CanClose) override;

    // The list's statement line by line, as Make_SQL writes it.
    static QStringList CaseListSQL(int setID, int rowLimit);

    bool JustCreated = false;

protected:
    bool FormKeyDown(QKeyEvent *event) override;

private:
    // The description the user typed, with the naming dialog's department
    // and category; false when the user cancelled.
    bool askSetDescription(QString &descr, int &dept, int &categ, bool &withDeptCateg);
    bool writeSetRow(const QString &descr, int dept, int categ, bool withDeptCateg);
    void storeLayout();
};

// Opens the case list or brings it forward; a negative ID shows the set
// chooser and no set, any other ID that set at once.
void Vell_ShowCaseListOfSet(int setID);
