#pragma once

#include "Vell_BaseSelPropF.h"
#include "Vell_PropertyKinds.h"

// The real-estate search: by address, cadastral code, dates, kind, areas,
// the encumbrances of its properties and the number of its properties.
class TVell_SelReasF : public TVell_BaseSelPropF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_SelRealEstate;
    static constexpr int KindList = 15;

    explicit TVell_SelReasF(QWidget *parent = nullptr);

    QStringList Make_Join() const override;

    TOxalEdit *StreetE;
    TOxalEdit *CityE;
    TOxalEdit *ZipE;
    TOxalEdit *KaekE;
    TOxalDateFromTo *InsDFT;
    TOxalDateFromTo *UpdDFT;
    TOxalBitBtn *KindB;
    TOxalNumEdit *HomeFromE;
    TOxalNumEdit *HomeToE;
    TOxalNumEdit *LandFromE;
    TOxalNumEdit *LandToE;
    TOxalNumEdit *BarhFromE;
    TOxalNumEdit *BarhToE;
    TOxalNumEdit *PropsFromE;
    TOxalNumEdit *PropsToE;

protected:
    void showList(int setID, int count) override;
};

// Opens the real-estate search or brings the open one forward.
void Vell_ShowSelRealEstate(const QString &message, TOxalFormF *caller);
