#pragma once

#include <Vell_OneRecF.h>

#include <QList>
#include <QString>
#include <QStringList>

class TOxalDataSet;

// The column list of every select of cases, one piece a line: the fixed
// columns, the collection dates, the audit times, the debit way when the
// economic-per-case option is on, then the user-defined columns given.
void Vell_Add_YpothesFields(QStringList &Fields, bool EconomicPerCase, const QString &UserDefColumns = {});
// The economic-per-case option: the query level of the user's right 100003 is 10.
bool Vell_EconomicPerCase();

// The base of the case card: its queries and their read statements, and the
// persons of the case in one memory table (CryQ) seen through four views
// that share its rows (customers, opponents, handlers, all). A picker's
// answer adds a person; the user marks the main one, characterises or
// removes a row; the store gives the new rows their generator IDs in one
// request. The window's controls are the concrete card's.
class TBaseYpRecF : public TVell_OneRecF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 300;
    static constexpr int ActionsWindowKind = 301;
    static constexpr int CaseTable = 34;
    static constexpr int RatesTable = 52;
    static constexpr int CollTable = 53;
    static constexpr int NewCaseStatus = 1910;

    // CRY_KIND
    static constexpr int KindCustomer = 1;
    static constexpr int KindOpponent = 2;
    static constexpr int KindHandler = 512;
    static constexpr int KindOriginator = 2048;
    static constexpr int KindResponsible = 4096;
    // RECSTAT
    static constexpr int RowNew = 1;
    static constexpr int RowRead = 2;
    static constexpr int RowMarked = 4;
    static constexpr int RowChanged = 8;

    explicit TBaseYpRecF(QWidget *parent = nullptr);
    ~TBaseYpRecF() override;

    // The card's settings, rights and query bindings; run once after the
    // record steps of the base card.
    virtual void Init_Form();
    void Prepare_Read() override;
    QList<TOxalKbmClientQuery *> ReadQueries() const;
    QList<TOxalKbmClientQuery *> WriteQueries() const;

    // Picker answers, with the picked row in Var_Arr (slot 0 ID, 1 name, 6
    // the customer's debit way).
    void Add_OneCust();
    void Add_OneAnti(int AntiID, const QString &AntiName);
    void Add_OneUser();

    void SetMainCustLExecute();
    void SetMainAntiLExecute();
    void SetMainUserLExecute();
    void SetCustKindDescrLExecute();
    void SetAntiKindDescrLExecute();
    void SetUserKindDescrLExecute();
    void RemCustClick();
    void RemAntiClick();
    void RemUserClick();

    // The main opponent and main handler at store time; 0 without rows.
    int Get_1stAnti();
    int Get_1stUser();
    // Every row takes the written case ID, the new rows IDs drawn from
    // GEN_CRY_ID in one request. False when the server gave none.
    bool Correct_CrossYp_FromNegative(int CaseID);
    // The ID of another case whose file code A is `Arc1` in search form, or
    // 0; the found case's customer and subject texts come back.
    int ExistYpSameArc1(const QString &Arc1, QString &CustText, QString &ThemaText);

    // Whether the logged-in user may see the case the card holds (its row
    // and persons read), with the department given.
    bool IsCase_Accessible(int DeptID) const;
    // A case with cadastral declarations, or whose actions window is open,
    // is not deleted; the user is told why.
    bool IsDeletionPermitted() override;
    // "Δημιουργία Αντιγράφου Υπόθεσης": a new case from this one's stored
    // row and the persons the card holds.
    void CloneCaseLExecute();

    virtual void Fill_Originpanel() = 0;

    TOxalKbmClientQuery *CryQ;
    TOxalKbmClientQuery *CryVQ;
    TOxalKbmClientQuery *EkkrQ;
    TOxalKbmClientQuery *RestSyQ;
    TOxalKbmClientQuery *RateQ;
    TOxalKbmClientQuery *CrossCollQ;
    TOxalKbmClientQuery *HelpQ;
    TOxalKbmClientQuery *CheckSameArc1Q;
    TOxalKbmClientQuery *CloneRQ;
    TOxalKbmClientQuery *CloneCryQ;
    TOxalDataSet *CustV;
    TOxalDataSet *AntiV;
    TOxalDataSet *UserV;
    TOxalDataSet *AllV;

    // What the card holds besides the rows.
    int MainCust_ID = 0;
    int MainAnti_ID = 0;
    int MainUser_ID = 0;
    int Court_ID = 0;
    int Status_ID = 0;
    int CustSt_ID = 0;
    int Adik_ID = 0;
    int Edik_ID = 0;
    int Categ_ID = 0;
    int Dept_ID = 0;
    int DebitWay_ID = 0;
    bool EconomicPerCase = false;
    // The customer picker was opened by the main-customer button.
    bool CustPickerForMain = false;
    bool CanQueryRates = false, CanInsertRates = false, CanUpdateRates = false, CanDeleteRates = false;
    bool CanQueryColl = false, CanInsertColl = false, CanUpdateColl = false, CanDeleteColl = false;

protected:
    void DetachPersonViews();
    void AttachPersonViews();
    // The main-customer button shows the customer; an ID of 0 clears it.
    virtual void Show_MainCust(const QString &Name, int ID) = 0;
    // Marks the card changed (while changes are trapped) and renews the caption.
    void Persons_Changed();
    // A row of the person table, appended and posted.
    void AppendPerson(int Kind, int Person, const QString &Name, bool Main);

private:
    void clearMainCustomer();
    void takeCustomerDefaults(int CustomerID);
    void appendDefaultPerson(int Kind, int Person, const QString &Name, double Percent, int Serial, int SyKind);
    bool hasMainOfKind(int Kind) const;
    void setMain(TOxalDataSet &View, const QString &Question);
    void characterise(TOxalDataSet &View, const QString &Caption, bool WithExtraInfo);
    bool askRemoval(TOxalDataSet &View, const QString &Who);
    int firstOfView(TOxalDataSet &View, const QString &NoMainText);
    void markEdited(TOxalDataSet &View, const QString &Main);
};
