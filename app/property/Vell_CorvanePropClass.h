#pragma once

#include "Vell_CorvaneCodedList.h"

#include <Oxal_ClassInText.h>

#include <QString>

// The creditor Corvane's classification of a property: eight coded values
// kept as tagged text in the property's coded-information memo. Each value
// has its list of allowed codes, which scripts offer the user to choose from.
class TCorvanePlus_Prop_Class : public ΤOxalClassInText
{
public:
    static constexpr int FirstCateg = 1;
    static constexpr int LastCateg = 8;

    // Fills the eight lists; the values start at 0 and the texts empty.
    TCorvanePlus_Prop_Class();

    void ZeroValues();
    // The non-zero values as integer tags, in category order.
    void EncodeTotext(bool AddcrBef = false);
    // The values of the tags of S; a missing tag reads 0, a tag that holds no
    // integer raises EOxalConvertError.
    void DecodeFromtext(const QString &S);
    // As DecodeFromtext after ZeroValues, with the untagged rest into
    // RestText on request; ClassText stays as it was.
    void ReadFromtext(const QString &S, bool AlsoRestText = false);
    // True when ErrMess comes back empty: the seven required values set and
    // the coverage accepting the kind of real estate.
    bool IsValid(QString &ErrMess) const;
    // The list entry of V in category Categ as the user sees it.
    QString GetDescr(int Categ, int V) const;

    // "CORVANE_" and the category's key; "UNDEFINED" outside 1 to 8.
    static QString CategKey(int Categ);
    static QString CategTag(int Categ);
    // The value and the list of a category 1 to 8.
    qint32 &value(int Categ);
    qint32 value(int Categ) const;
    const TCorvaneCodedList &list(int Categ) const;
    TCorvaneCodedList &list(int Categ);

    TCorvaneCodedList EidosAkinitou, Nomoi, Kalymata, Xrisi, AnalXrisis, Kyriotita, GeoPeri, RealEstateCateg;
    qint32 EidosAkinV = 0;
    qint32 NomosV = 0;
    qint32 GeoPeriV = 0;
    qint32 KalimaV = 0;
    qint32 XrisiV = 0;
    qint32 AnalXrisisV = 0;
    qint32 KyrioV = 0;
    qint32 RealEstateCategV = 0;
};

// The display list of one category: each code written with leading zeros to
// the category's width, two blanks and its text, the not-set entry first.
TCorvaneCodedList Vell_CorvanePropCategList(int Categ);
