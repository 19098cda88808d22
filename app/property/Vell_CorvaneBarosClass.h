#pragma once

#include "Vell_CorvaneCodedList.h"

#include <Oxal_ClassInText.h>

#include <QString>

// The creditor Corvane's six items of an encumbrance, kept as tagged text in
// the encumbrance's memo, and the credit institutions scripts choose the
// bank from.
class TCorvanePlus_Baros_Class : public ΤOxalClassInText
{
public:
    // Fills banksList; the strings and texts start empty.
    TCorvanePlus_Baros_Class();

    void ZeroValues();
    // The non-empty strings as tags, in declaration order.
    void EncodeTotext(bool AddcrBef = false);
    void DecodeFromtext(const QString &S);
    // As DecodeFromtext after ZeroValues, with the untagged rest into
    // RestText on request; ClassText stays as it was.
    void ReadFromtext(const QString &S, bool AlsoRestText = false);
    // Every item but the bank given, and the bank too when the beneficiary is
    // exactly "ΤΡΑΠΕΖΑ".
    bool isOk() const;

    // The strings with their tags, in declaration order.
    struct Item
    {
        const char *name;
        const char *tag;
        QString TCorvanePlus_Baros_Class::*member;
    };
    static const Item Items[6];

    TCorvaneCodedList banksList;
    QString DikastName;
    QString DikastApof;
    QString BankCode;
    QString PlusKind;
    QString PlusInFavorPers;
    QString PlusCateg;
};

// "[*] Όχι Τράπεζα" with code 0, then each institution marked "[+] " or
// "[-] " with its code, codes ascending.
TCorvaneCodedList Vell_CorvaneBanksList();
