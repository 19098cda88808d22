/*
 * Keeps six strings in step with one tagged text. The Items table pairs each tag with a pointer to
 * its member, and clearing, encoding and decoding all loop over it, so a string without a row
 * takes part in none of them. ReadFromtext clears first, then takes the untagged rest if asked,
 * then decodes.
 */
#include "Vell_CorvaneBarosClass.h"

#include <QVariant>

using namespace Qt::StringLiterals;

const TCorvanePlus_Baros_Class::Item TCorvanePlus_Baros_Class::Items[6] = {
    {"DikastName", "COURTNAME", &TCorvanePlus_Baros_Class::DikastName},
    {"DikastApof", "COURT_DEC", &TCorvanePlus_Baros_Class::DikastApof},
    {"BankCode", "CODEOFBANK", &TCorvanePlus_Baros_Class::BankCode},
    {"PlusKind", "PLUS_KIND", &TCorvanePlus_Baros_Class::PlusKind},
    {"PlusInFavorPers", "PLUS_INFAVORPERSON", &TCorvanePlus_Baros_Class::PlusInFavorPers},
    {"PlusCateg", "PLUS_CATEG", &TCorvanePlus_Baros_Class::PlusCateg},
};

TCorvanePlus_Baros_Class::TCorvanePlus_Baros_Class() : banksList(Vell_CorvaneBanksList())
{
    ZeroFTexts();
}

void TCorvanePlus_Baros_Class::ZeroValues()
{
    for (const Item &item : Items)
        (this->*item.member).clear();
}

void TCorvanePlus_Baros_Class::EncodeTotext(bool AddcrBef)
{
    FClassText.clear();
    for (const Item &item : Items)
        Write_Tag_Val(FClassText, QLatin1String(item.tag), TagText, this->*item.member, AddcrBef);
}

void TCorvanePlus_Baros_Class::DecodeFromtext(const QString &S)
{
    for (const Item &item : Items)
        this->*item.member = Read_Tag_Val(S, QLatin1String(item.tag), TagText).toString();
}

void TCorvanePlus_Baros_Class::ReadFromtext(const QString &S, bool AlsoRestText)
{
    ZeroValues();
    // Without the request FResttext keeps what an earlier read left there.
    if (AlsoRestText)
        FResttext = GetRestText(S);
    DecodeFromtext(S);
}

bool TCorvanePlus_Baros_Class::isOk() const
{
    const bool complete = !DikastName.isEmpty() && !DikastApof.isEmpty() && !PlusKind.isEmpty() &&
                          !PlusCateg.isEmpty() && !PlusInFavorPers.isEmpty();
    // The comparison is exact, neither trimmed nor case-blind, so the same word in small letters
    // counts as another beneficiary and needs no bank code.
    return complete && (PlusInFavorPers != u"ΤΡΑΠΕΖΑ"_s || !BankCode.isEmpty());
}
