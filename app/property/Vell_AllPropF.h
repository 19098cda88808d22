#pragma once

#include "Vell_BasePropSetListF.h"
#include "Vell_PropertyKinds.h"

// The properties of a set, each with its owner, its real estate, the count
// and sum of its encumbrances and the creditor's link; from it the user
// opens the property, real-estate and owner cards, derives the owners or
// the real estate of the shown properties and drags a property onto a real
// estate.
class TVell_AllPropF : public TVell_BasePropSetListF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_AllProp;
    static constexpr int OwnersSetKind = 3;
    static constexpr int RealEstateSetKind = 65;

    explicit TVell_AllPropF(QWidget *parent = nullptr);

    QStringList ListSQL(int setID, int rowLimit) const override;

    void PropertyCardLExecute();
    void OwnerCardLExecute();
    void OwnersSetExecute();
    void RealEstateSetExecute();

    QAction *PropertyCardL;
    QAction *OwnerCardL;

protected:
    void OpenRowCard() override;
};

// The property list's statement over the active members of the set, the
// owner's debtor code and CIF under the person columns named by the
// collection settings.
QStringList Vell_PropListSQL(int setID, int rowLimit);

void Vell_ShowAllProp(int setID, int count, const QString &caption, TOxalFormF *caller);
