#pragma once

#include "Vell_SyTwoGridsFr.h"

// The property records the creditor Corvane supplied for the person, found
// by his debtor code, with their liens below.
class TSyCvPropFr : public TVell_SyTwoGridsFr
{
    Q_OBJECT
public:
    explicit TSyCvPropFr(TVellCasesPersonF &host);

    void SyCVPropRefreshLExecute();

protected:
    void Prepare_SQL() override;
};
