#pragma once

#include "Vell_LedgerKinds.h"
#include "Vell_WiDocF.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TOxalBitBtn;
class TOxalDateEdit;
class TOxalNumEdit;

// The step-by-step document of a third party's claim on a case (3001 a
// bailiff's, 3002 a notary's, 3003 an external lawyer's) or of a payment a
// collaborator made on a case's behalf (4000): one debit line on the
// person's ledger account and the matching economic move in the case,
// stored together in one write-back.
class TWiDoT1F : public TWiDocF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_WiDoT1;
    // The answers of the pickers, by their window kinds.
    static constexpr int NotaryAnswer = 153;
    static constexpr int BailiffAnswer = 154;
    static constexpr int ExtLawyerAnswer = 155;
    static constexpr int AccountAnswer = 175;
    static constexpr int CaseAnswer = 285;
    static constexpr int MoveTypeAnswer = 293;
    static constexpr int CourtAnswer = 604;
    static constexpr int LandRegAnswer = 635;
    static constexpr int PaymentKind = 4000;

    explicit TWiDoT1F(QWidget *parent = nullptr);

    // The window of the document (ID -1: a new one of the kind), or the open
    // one brought forward.
    static TWiDoT1F *CreateWiDocT1(TOxalFormF *Caller, int Kind, int WindKind, int DocID);

    void LockFields(bool Lock) override;
    void Fill_Form() override;
    int Fill_LGDOC_Rest() override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    bool AreAll_Ok() override;
    void DoStoreRecLExecute() override;
    void DisplayConfirmPage() override;

    // The date typed, or none (an invalid date) when the edit holds none.
    QDate documentDate();
    void PersonBClick();
    void AccountBClick();
    void CaseBClick();
    void MoveKindBClick();
    void CourtBClick();
    void LandRegBClick();
    // Leaving the person amount with no case amount copies it there.
    void PersonAmountLeft();

    // The chosen person: a bailiff, a notary, an external lawyer, or the
    // paying user of a payment.
    qint32 dep_id = 0;
    QString dep_name;
    qint32 symb_id = 0;
    QString symb_name;
    qint32 edik_id = 0;
    QString edik_name;
    qint32 user_id = 0;
    qint32 account_id = 0;
    qint32 case_movekind = 0;
    qint32 Dikast_ID = 0;
    qint32 landreg_id = 0;
    // The amounts as the confirmation page took them, in cents.
    qint64 PersonAmount = 0;
    qint64 CaseAmount = 0;

    QWidget *DocPage;
    QWidget *PersonPage;
    QWidget *CasePage;
    QWidget *MovePage;
    QWidget *ConfirmPage;
    TOxalDateEdit *DateE;
    QLineEdit *DescrE;
    QLineEdit *PaperE;
    QComboBox *PeriodCB;
    QLabel *PeriodL;
    QLineEdit *LineNotesE;
    QLabel *PersonL;
    TOxalBitBtn *PersonB;
    QLabel *AccountL;
    TOxalBitBtn *AccountB;
    QLabel *PersonAmountL;
    TOxalNumEdit *PersonAmountE;
    TOxalBitBtn *CaseB;
    TOxalHTMLabel *CaseInfoL;
    QLabel *MoveKindL;
    TOxalBitBtn *MoveKindB;
    TOxalNumEdit *CaseAmountE;
    TOxalBitBtn *CourtB;
    TOxalBitBtn *LandRegB;
    QLineEdit *MemoE;
    TOxalHTMLabel *ConfirmL;

private:
    void setUp(TOxalFormF *Caller, int Kind);
    void setUpNew();
    void setUpExisting();
    void setUpRights();
    void buildDocPage();
    void buildPersonPage();
    void buildCasePage();
    void buildMovePage();
    void connectFields();
    void choosePeriod(int Index);
    void showPerson(const QString &Name);
    void showAccount(int ID);
    void showMoveKind(int ID);
    void takePerson(int What);
    void takeCase(const TOxalDataSet &CaseRow);
    QString personNameOf(int ID) const;
    bool amountsConfirmed();
    void fillLine();
    void fillMove();
    int chosenPersonColumn() const;
};

// The creator the document opener registers for kinds 3001 to 3003 and 4000.
TOxalFormF *Vell_CreateWiDocT1(TOxalFormF *Caller, int Kind, int WindKind, int DocID);
