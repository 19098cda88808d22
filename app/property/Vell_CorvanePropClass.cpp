/*
 * Keeps eight coded values as integer tags in a text, and checks and describes them. The category
 * number is the key to everything: categOf finds the static data, value() the member and list()
 * the display list, so that clearing, encoding and decoding are plain loops over the categories.
 * The constructor fills the lists that GetDescr searches later.
 */
#include "Vell_CorvanePropClass.h"

#include "Vell_CorvanePropData.h"

#include <QVariant>

#include <array>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

const TCorvanePropCateg *categOf(int categ)
{
    // The check must come before the cast below: category 0 would give -1, which becomes a huge
    // unsigned index.
    if (categ < TCorvanePlus_Prop_Class::FirstCateg || categ > TCorvanePlus_Prop_Class::LastCateg)
        return nullptr;
    return &Vell_CorvanePropCategs()[size_t(categ - TCorvanePlus_Prop_Class::FirstCateg)];
}

QString entryText(const TCorvanePropCateg &categ, int code, const QString &text)
{
    // Code 7 in a category of width 3 becomes "007", two blanks and the text; a code longer than
    // the width is not cut. The text goes in last, so that a percent sign in it is not taken for a
    // placeholder.
    return u"%1  %2"_s.arg(code, categ.width, 10, QLatin1Char('0')).arg(text);
}

bool within(int value, std::initializer_list<std::pair<int, int>> ranges)
{
    for (const auto &[first, last] : ranges)
        if (value >= first && value <= last)
            return true;
    return false;
}

// Which kinds of real estate a coverage accepts; a coverage outside the
// table accepts every kind.
bool coverageAccepts(int coverage, int kind)
{
    // The pairs include both ends: coverage 1 takes kinds 1, 2 and 10 and refuses kind 3.
    switch (coverage) {
    case 1: return within(kind, {{1, 2}, {10, 10}});
    case 2: return within(kind, {{4, 6}, {11, 13}, {16, 24}});
    case 3:
    case 35: return within(kind, {{7, 9}});
    case 4: return kind == 14;
    case 5: return within(kind, {{11, 11}, {15, 15}});
    case 6: return within(kind, {{6, 6}, {13, 13}, {16, 24}});
    }
    return true;
}

} // namespace

TCorvaneCodedList Vell_CorvanePropCategList(int Categ)
{
    TCorvaneCodedList list;
    const TCorvanePropCateg *categ = categOf(Categ);
    if (!categ)
        return list;
    list.append({entryText(*categ, 0, categ->zeroText), 0});
    for (const TCorvaneCodedItem &item : categ->items)
        list.append({entryText(*categ, item.code, item.text), item.code});
    return list;
}

TCorvanePlus_Prop_Class::TCorvanePlus_Prop_Class()
{
    ZeroFTexts();
    for (int categ = FirstCateg; categ <= LastCateg; ++categ)
        list(categ) = Vell_CorvanePropCategList(categ);
}

QString TCorvanePlus_Prop_Class::CategKey(int Categ)
{
    const TCorvanePropCateg *categ = categOf(Categ);
    return categ ? categ->key : u"UNDEFINED"_s;
}

QString TCorvanePlus_Prop_Class::CategTag(int Categ)
{
    return u"CORVANE_"_s + CategKey(Categ);
}

qint32 &TCorvanePlus_Prop_Class::value(int Categ)
{
    // The pointers stand in category order, which is not the order of declaration: GeoPeriV is
    // declared third but is category 7. The array in list() must keep the same order, or values
    // would be described from the wrong list.
    const std::array<qint32 *, LastCateg> values = {&EidosAkinV, &NomosV,      &KalimaV, &XrisiV,
                                                    &AnalXrisisV, &KyrioV,     &GeoPeriV, &RealEstateCategV};
    // A category outside 1 to 8 makes at() throw std::out_of_range.
    return *values.at(size_t(Categ - FirstCateg));
}

qint32 TCorvanePlus_Prop_Class::value(int Categ) const
{
    // The cast only reaches the other overload; the value is returned as a copy, so the object
    // stays unchanged.
    return const_cast<TCorvanePlus_Prop_Class *>(this)->value(Categ);
}

TCorvaneCodedList &TCorvanePlus_Prop_Class::list(int Categ)
{
    const std::array<TCorvaneCodedList *, LastCateg> lists = {&EidosAkinitou, &Nomoi,     &Kalymata, &Xrisi,
                                                              &AnalXrisis,    &Kyriotita, &GeoPeri,  &RealEstateCateg};
    return *lists.at(size_t(Categ - FirstCateg));
}

const TCorvaneCodedList &TCorvanePlus_Prop_Class::list(int Categ) const
{
    return const_cast<TCorvanePlus_Prop_Class *>(this)->list(Categ);
}

void TCorvanePlus_Prop_Class::ZeroValues()
{
    for (int categ = FirstCateg; categ <= LastCateg; ++categ)
        value(categ) = 0;
}

void TCorvanePlus_Prop_Class::EncodeTotext(bool AddcrBef)
{
    FClassText.clear();
    for (int categ = FirstCateg; categ <= LastCateg; ++categ)
        Write_Tag_Val(FClassText, CategTag(categ), TagInteger, value(categ), AddcrBef);
}

void TCorvanePlus_Prop_Class::DecodeFromtext(const QString &S)
{
    for (int categ = FirstCateg; categ <= LastCateg; ++categ)
        value(categ) = Read_Tag_Val(S, CategTag(categ), TagInteger).toInt();
}

void TCorvanePlus_Prop_Class::ReadFromtext(const QString &S, bool AlsoRestText)
{
    ZeroValues();
    if (AlsoRestText)
        FResttext = GetRestText(S);
    DecodeFromtext(S);
}

bool TCorvanePlus_Prop_Class::IsValid(QString &ErrMess) const
{
    ErrMess.clear();
    // RealEstateCategV is not among these, so it may stay 0. The message is assigned, not
    // appended, so several missing values give it once.
    for (qint32 required : {EidosAkinV, NomosV, GeoPeriV, KalimaV, XrisiV, AnalXrisisV, KyrioV})
        if (required == 0)
            ErrMess = u"Ελλειπής Συμπλήρωση!"_s;
    // This runs even when values are missing: coverage 1 with kind 0 gives both messages, parted
    // by the carriage return. Coverage 0 is in no case of the table and adds nothing here.
    if (!coverageAccepts(KalimaV, EidosAkinV))
        ErrMess += u"\rMη αποδεκτός συνδυασμός Καλύματος / Είδος Ακινήτου"_s;
    return ErrMess.isEmpty();
}

QString TCorvanePlus_Prop_Class::GetDescr(int Categ, int V) const
{
    if (!categOf(Categ))
        return u"Μη Αποδεκτή κατηγορία"_s;
    // Value 0 finds the not-set entry, which the constructor put into the list with code 0.
    for (const TCorvaneCodedItem &item : list(Categ))
        if (item.code == V)
            return item.text;
    return u"Αγνωστη Τιμή"_s;
}
