#pragma once

#include "Vell_BasePropSetListF.h"
#include "Vell_PropertyKinds.h"

// The real estate of a set, each with the count and sum of its properties'
// encumbrances and its number of properties; from it the user opens the
// real-estate card and derives the properties of the shown real estate.
class TVell_AllReasF : public TVell_BasePropSetListF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_AllRealEstate;
    static constexpr int PropertySetKind = 63;

    explicit TVell_AllReasF(QWidget *parent = nullptr);

    QStringList ListSQL(int setID, int rowLimit) const override;

    void PropertiesSetExecute();

protected:
    void OpenRowCard() override;
};

QStringList Vell_ReasListSQL(int setID, int rowLimit);

void Vell_ShowAllRealEstate(int setID, int count, const QString &caption, TOxalFormF *caller);
