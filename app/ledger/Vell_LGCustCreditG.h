#pragma once

#include "Vell_BaseLGDocF.h"
#include "Vell_LedgerKinds.h"

#include <Vell_FeatureKinds.h>

#include <QHash>
#include <QPair>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TOxalBitBtn;
class TOxalDateEdit;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalHTMLabel;
class TOxalNumEdit;

// A customer's payment: the amount credited both to the office's cash or
// bank account and to the customer's account, on two lines, and optionally
// spread over the customer's cases as credits against expenses and against
// fees, which must then add up to the payment exactly. The document, its two
// lines and the cases' moves are written in one write-back.
class TLGCustCreditG : public TBaseLGDocF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_LGCustCredit;
    static constexpr int AccountAnswer = VellKind_LGAccountsPicker;
    static constexpr int PaymentKind = 10001;
    static constexpr int NotesLength = 50;

    explicit TLGCustCreditG(QWidget *parent = nullptr);

    // The window of a new (ID -1) or stored payment, or the open one brought forward.
    static TLGCustCreditG *CreateLGDoc(TOxalFormF *Caller, int Kind, int WindKind, int DocID);

    void Init_Form() override;
    void Prepare_Read() override;
    void Read_Data(bool FillForm) override;
    void LockFields(bool Lock) override;
    void Fill_Form() override;
    int Fill_LGDOC_Rest() override;
    void Field_Edited(QObject *Sender) override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    bool AreAll_Ok() override;
    void DoStoreRecLExecute() override;
    void Update_Caption() override;
    void FormClose(TOxalCloseAction &Action) override;

    void CashBClick();
    void CustBClick();
    // "Υπόλοιπα Υποθέσεων": the customer's cases on their own page.
    void ShowCasesLExecute();
    void CloseCasesLExecute();
    // The customer's cases with their balances, read once per customer.
    bool Get_Cases4pay();
    // While the case list shows, the card's main actions wait.
    void Set_SelectPayCasesStatus(bool Showing);
    // The input dialog for the current case of the list.
    void Set_Credits_4ACase();
    // An amount below a cent removes the case's credit of that type.
    void AddEdit_OrDelete_EnEcoMove(int CaseID, int PayType, double Amount);
    void EditCreditLExecute();
    void Display_RestInfo();
    void Pick_Credits();

    // The payment's amount in cents.
    qint64 Amount() const;
    // The total of the case credits in cents.
    qint64 CreditsTotal();
    // The date typed, or none (an invalid date).
    QDate documentDate();
    QString LayoutFile() const;

    qint32 cash_account = 0;
    qint32 cust_account = 0;
    // The customer account whose cases PaidCasesQ holds; 0 before loading.
    qint32 CasesAccount = 0;
    bool CanUpdate = false;
    bool CanDelete = false;

    TOxalHTMLabel *KindLab;
    QTabWidget *Pages;
    QWidget *PaymentPage;
    QWidget *CasesPage;
    QWidget *HeaderPanel;
    TOxalDateEdit *DateE;
    QLineEdit *DescrE;
    QLineEdit *StrNumE;
    QComboBox *PeriodCB;
    QLabel *PeriodLab;
    TOxalNumEdit *AmountE;
    TOxalBitBtn *CashB;
    QLineEdit *CashNotesE;
    TOxalBitBtn *CustB;
    QLineEdit *CustNotesE;
    QWidget *CreditsPanel;
    QPushButton *ShowCasesB;
    QPushButton *EditCreditB;
    TOxalGrid *CreditsGrid;
    TOxalGridDBTableView *View2;
    TOxalHTMLabel *RestInfoL;
    TOxalGrid *CasesGrid;
    TOxalGridDBTableView *View1;
    QPushButton *CreditCaseB;
    QPushButton *CloseCasesB;

private:
    void setUp(TOxalFormF *Caller, int Kind);
    void setUpNew(TOxalFormF *Caller);
    void setUpExisting();
    QWidget *buildPaymentPage();
    QWidget *buildHeader();
    QWidget *buildAccounts();
    QWidget *buildCredits();
    QWidget *buildCasesPage();
    void connectControls();
    void setUpCreditsGrid();
    void setUpCasesGrid();
    void choosePeriod(int Index);
    void showAccount(TOxalBitBtn *Button, qint32 &Account, int ID);
    void takeCustomer(int ID);
    void dropCredits();
    bool payTypesSet();
    bool casesReady();
    // The credit of the case and type among the document's moves, in cents.
    qint64 creditOf(int CaseID, int PayType);
    void setNewPaid(int CaseID, int PayType, qint64 Cents);
    void rememberCaseFiles();
    QString caseFile(int CaseID, int Which) const;
    void fillLines();
    void fillLine(int Account, const QString &Notes);
    void fillCredits();

    TOxalBitBtn *m_askingButton = nullptr;
    QList<QPair<QAction *, bool>> m_heldActions;
    // The file codes of the cases the credits name, for the credits grid.
    QHash<int, QPair<QString, QString>> m_caseFiles;
    bool m_gridsReady = false;
};

// The creator the document opener registers for kind 10001.
TOxalFormF *Vell_CreateLGCustCredit(TOxalFormF *Caller, int Kind, int WindKind, int DocID);
