#pragma once

#include <Vell_OneRecF.h>
#include <Vell_UsrFieldObject.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QLabel;
class TVell_CommonScript;
struct TYpUsrCursor;
class QPushButton;
class TOxalDataSet;

// The column list of every select of cases, one piece a line: the fixed
// columns, the collection dates, the audit times, the debit way when the
// economic-per-case option is on, then the user-defined columns given.
void Vell_Add_YpothesFields(QStringList &Fields, bool EconomicPerCase, const QString &UserDefColumns = {});
// The columns of the case's user-defined fields that the case card shows the
// user, in the order of their definitions.
QStringList Vell_ShownCaseUserColumns();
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
    void FRT_EventHandler(QObject *Sender) override;
    // The form script of the case card; none when the office has none.
    std::unique_ptr<TVell_CommonScript> FormScript;
    // The card's own reads and the ReadTables, in one request.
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

    // The office's own fields of cases that the user may see: texts, numbers
    // and dates on the text-and-number holder, yes/no boxes and category
    // buttons on theirs. Made once per card, at the first read.
    void Create_Usr_Fields();
    void Read_UserDeFF();
    void LockFields_UserDef(bool Lock);
    // False, with "<br>" + title of each, when a required field is empty.
    bool FillRec_UserDeff(QString &Empty);
    void UsrNum_Edited(QObject *Sender);
    void Usr_CatClick(QPushButton *Button);
    // The answer of a user field's category list (window kind 20000 + the
    // field ID); false for any other answer.
    bool Take_UsrCategory(int What);
    // The user-defined columns of T_YPOTHES the field dictionary gives the
    // user, and those of the fields the card made that it left out.
    QString UserDefColumns() const;

    // Ratings and assignment periods. The before-post rules of each table,
    // the check of the periods before a store, and the case ID for the new
    // rows before the write.
    bool RateQBeforePost(TOxalDataSet &Rows);
    bool CrossCollQBeforePost(TOxalDataSet &Rows);
    void CrossCollSDataChange();
    bool Control_CrossColl_Logic();
    void Write_Case_CollPlus_info();
    // Whether a rating or period may be edited: a row read from the database
    // needs the update right, a row added in this card (ID empty, 0 or
    // below) the insert right.
    static bool DetailRowEditable(const QVariant &RowID, bool MayInsert, bool MayUpdate);
    // New ratings and periods were written: read both again, so that the
    // rows carry the keys the database gave them.
    bool HasNewCollPlusRows() const;
    void Reread_CollPlus();

    QList<TUserDefFieldObject> ObArray;
    bool UsrFieldsCreated = false;
    // The alternative description set of the fields (0: none).
    int UsrDescrSet = 0;
    QWidget *UsrStrNumBox = nullptr;
    QWidget *UsrCatBox = nullptr;
    QWidget *UsrBoolBox = nullptr;
    QPushButton *LastClicked_UsrCat = nullptr;
    // The assignment periods changed since the last read or store.
    bool CrossColl_Changed = false;
    // "Με την προσθήκη Νέου Χειριστή, αυτόματη συμπλήρωση της Λήξης του προηγούμενου".
    bool CrossColl_AutoFill = false;

    // Queries that pages made later read with the card from then on.
    QList<TOxalKbmClientQuery *> ReadTables;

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
    QLabel *usrLabel(QWidget *Holder, const TUserDefFieldObject &Field, const QString &Title);
    bool createUsrControl(TUserDefFieldObject &Field, TYpUsrCursor &Cursor);
    QString usrTitle(const TUserDefFieldObject &Field, bool &Listed, bool &Used) const;
    int nextDetailID();
    void clearMainCustomer();
    void takeCustomerDefaults(int CustomerID);
    void appendDefaultPerson(int Kind, int Person, const QString &Name, double Percent, int Serial, int SyKind);
    bool hasMainOfKind(int Kind) const;
    void setMain(TOxalDataSet &View, const QString &Question);
    void characterise(TOxalDataSet &View, const QString &Caption, bool WithExtraInfo);
    bool askRemoval(TOxalDataSet &View, const QString &Who);
    int firstOfView(TOxalDataSet &View, const QString &NoMainText);
    void markEdited(TOxalDataSet &View, const QString &Main);

    // The temporary IDs of new ratings and periods: 0, -1, -2 ...
    int m_nextDetailID = 0;
};
