#pragma once

#include "Vell_BaseAllPersons.h"
#include "Vell_RecordsKinds.h"

// The opponents of a record set; from it the user follows them to the cases
// where they are opponents. One window at a time.
class TVell_AllAntiF : public TVellBaseAllPersonsF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_AllAnti;

    explicit TVell_AllAntiF(QWidget *parent = nullptr);

    void Make_SQL() override;
    void TsekLimits() override;
};

// Opens the opponents list or brings it forward; a negative ID shows the set
// chooser and no set, any other ID that set at once.
void Vell_ShowAntiListOfSet(int setID);
