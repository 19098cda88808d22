#pragma once

#include "Vell_RecordsKinds.h"

#include <Vell_FormF.h>

#include <QDateTime>

class QAction;
class QCheckBox;
class TOxalBitBtn;
class TOxalDateEdit;
class TOxalHTMLabel;
class TOxalKbmClientQuery;

// Hands every case of a case set over from one handler to another, and
// optionally those cases' actions dated or due on or after a given day,
// through the database's procedure, case by case. Nothing can be undone.
class TMassChangeUserF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_MassChangeCaseUser;
    static constexpr int KindCaseUser = 1;
    enum TResult { ResultDone = 1, ResultCancel = 2 };

    explicit TMassChangeUserF(QWidget *parent = nullptr);
    ~TMassChangeUserF() override;

    void Init_Form();
    void OldUserBClick();
    void NewUSerBClick();
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void DoItLExecute();
    void DoCancelLExecute();
    void FormClose(TOxalCloseAction &Action) override;

    // The date the procedure receives when the actions stay as they are.
    static QDateTime ZeroDate();

    int TheKind = KindCaseUser;
    int TheCaseSetID = 0;
    TOxalBitBtn *LastUserBitBtn = nullptr;

    TOxalKbmClientQuery *RQ;
    TOxalKbmClientQuery *GQ;
    TOxalHTMLabel *HeaderLab;
    TOxalHTMLabel *CountLab;
    TOxalBitBtn *OldUserB;
    TOxalBitBtn *NewUSerB;
    QCheckBox *AlsoEnergOn;
    TOxalDateEdit *Date1;
    TOxalHTMLabel *WarningLab;
    QAction *DoItL;
    QAction *DoCancelL;

private:
    void buildWidgets();
    // The users are set and differ, and a date is there when the actions go too.
    bool inputAccepted();
    // Runs the procedure on every case; false after the message of a failure.
    bool assignCases(const QDateTime &fromDate);
};

// Opens the dialog modally for the case set; nothing when one is open.
void Vell_ShowMassChangeCaseUser(int caseSetID);
