#pragma once

#include "Vell_BaseAllPersons.h"
#include "Vell_RecordsKinds.h"

// The customers of a record set; from it the user follows them to the cases
// where they are customers. One window at a time.
class TVell_AllCustF : public TVellBaseAllPersonsF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_AllCust;

    explicit TVell_AllCustF(QWidget *parent = nullptr);

    void Make_SQL() override;
    void TsekLimits() override;
};

// Opens the customers list or brings it forward; a negative ID shows the set
// chooser and no set, any other ID that set at once.
void Vell_ShowCustListOfSet(int setID);
