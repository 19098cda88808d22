#pragma once

#include <QList>
#include <QString>

// One of a creditor's own action codes that applies to an action's type.
struct TExtCustEnType
{
    QString CustCode;
    QString CustCode2;
    QString TreeCode;
    QString Descr;
};

// What an action means to the creditor of its case: the action codes and
// result kinds of the three creditors that exchange results with the office
// (901 Pravik, 902 OtherDepCompany, 903 Marrowby), the external creditor
// code of the case's customer and that creditor's codes for the action's
// type. The action card offers its creditor parts by it.
struct TEnSubRecInfo
{
    int Pravik_ActionCode = 0;
    int Pravik_ResKind = 0;
    int OtherDepCompany_ActionCode = 0;
    int OtherDepCompany_ResKind = 0;
    int Marrowby_ActionCode = 0;
    int Marrowby_ResKind = 0;
    int Group_CCET = 0;
    int CCE_ExtCust = 0;
    bool Is_Pravik = false;
    bool Is_OtherDepCompany = false;
    bool Is_Marrowby = false;
    bool HasAFormMeaning = false;
    bool HasASubMeaning = false;
    bool Already_Examined = false;
    bool CustSubEnTypes_Readen = false;
    QList<TExtCustEnType> CustSubEnTypes;
};

// The creditor codes of the three creditors with their own exchange of
// results.
enum TVellResultCreditor { VellCreditorPravik = 901, VellCreditorOtherDepCompany = 902, VellCreditorMarrowby = 903 };

// A creditor's action code as its code text writes it: a number, negative
// when a result marker follows it ("-Ε" kind 1, "-ΑΑ" kind 3, "-Α" kind 2,
// Latin look-alikes counting as Greek). False, and nothing changed, when
// what is left is not a whole number.
bool Vell_CreditorActionCode(const QString &custCode, int &actionCode, int &resultKind);

// The external creditor code of a case by its main customer, from the
// collection settings' creditor customers in their fixed order; 0 when the
// customer is none of them.
int Vell_CaseCreditorCode(int customerId);
