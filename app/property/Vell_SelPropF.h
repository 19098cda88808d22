#pragma once

#include "Vell_BaseSelPropF.h"
#include "Vell_PropertyKinds.h"

// The property search: by owner, address, dates, kinds and encumbrances.
class TVell_SelPropF : public TVell_BaseSelPropF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_SelProp;
    static constexpr int KindList = 15;
    static constexpr int OwnTypeList = 14;

    explicit TVell_SelPropF(QWidget *parent = nullptr);

    QStringList Make_Join() const override;

    TOxalEdit *OwnerE;
    TOxalEdit *StreetE;
    TOxalEdit *CityE;
    TOxalEdit *ZipE;
    TOxalDateFromTo *DateDFT;
    TOxalDateFromTo *InsDFT;
    TOxalDateFromTo *UpdDFT;
    TOxalBitBtn *KindB;
    TOxalBitBtn *OwnTypeB;
    TOxalNumEdit *BarhFromE;
    TOxalNumEdit *BarhToE;

protected:
    void showList(int setID, int count) override;
};

// The encumbrance condition on the sum of a property's encumbrances: both
// limits 0 asks for none at all; otherwise the sum lies between them, so a
// property without any does not match.
QString Vell_EncumbranceCondition(const QString &barhJoin, const QString &owner, double from, double to);

// Opens the property search or brings the open one forward; the caption is
// the message, or made of the record type. The message and the caller go on
// to the list of what was found.
void Vell_ShowSelProp(const QString &message, TOxalFormF *caller);
