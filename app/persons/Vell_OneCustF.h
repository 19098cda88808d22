#pragma once

#include "Vell_CasesPersonF.h"

#include <QList>

class TOxalBitBtn;
class TOxalNumEdit;
struct TStandardFieldObject;

// The card of one customer, window kind 401 keyed by his ID: the person card
// with who introduced the customer and who answers for him (each a person of
// any kind or a user, with a percentage), the way he is charged and his price
// list on the origin panel of the contacts page, which only users with the
// economic view of the customers see; the list of his cases; the access by
// the cases the user handles; the standard-field rights of the customers'
// internal notes and price list.
class TOneCustF : public TVellCasesPersonF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 401;
    // Function right 100003 at this query level shows the origin panel.
    static constexpr int EconomRight = 100003;
    static constexpr int EconomLevel = 10;
    static constexpr int PersonSearchCode = 194;
    static constexpr int DebitWayCode = 20010;
    static constexpr int DebitWayCategory = 10;

    TOneCustF(bool natural, int personKind);
    ~TOneCustF() override;

    static TOneCustF *CreatePersRec(int WindKind, bool Natural, int PersonKind, int ID);

    void Init_Form(int PersonKind) override;
    void Prepare_Read() override;
    void Open_Record() override;
    void Fill_Form() override;
    int Fill_KBMRec() override;
    void Do_DbUpdate() override;
    void Init_Grids() override;
    void LockFields(bool Lock) override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    int CaseLimit() const override;

    void originBClick();
    void ArmBClick();
    void DebitWayBClick();
    void PriceListBClick();

    QWidget *OriginPanel;
    TOxalBitBtn *originB;
    TOxalNumEdit *SY_ORGVALUEED;
    TOxalBitBtn *ArmB;
    TOxalNumEdit *SY_ARMVALUEED;
    TOxalBitBtn *DebitWayB;
    TOxalBitBtn *PriceListB;
    QList<TStandardFieldObject> StdArray;
    bool UseCustEconom = false;
    TOxalBitBtn *Cust_SelectAllKindPerson = nullptr;

private:
    QWidget *buildOriginPanel();
    void openPersonSearch(TOxalBitBtn *Button, const QString &Caption);
    void showDebitWay(int ID);
    void lockStdFields(bool Lock);
};

// Asks whether the new customer is a natural or a legal person and opens his
// card, unless the card of a new customer is open already.
void Vell_NewCustomer();
// A person button's caption: "[number] name", the number the user's serial
// number in maroon for a user (kind 512), the person's ID in navy otherwise.
void Vell_ShowOriginPerson(TOxalBitBtn *Button, int ID, const QString &Name, int Kind, int SerialID);
