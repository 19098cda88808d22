#pragma once

#include <QString>

class TOxalDataSet;

// What the diary's new task or event window (window kind 189) offers a new
// action: the chosen case with its defaults, and that case's stamp moves,
// threads and opponents.
struct TVell_NewTaskEventCase
{
    int yp_id = 0;
    int Case_User_ID = 0;
    int Case_Dikast_ID = 0;
    int Case_CustSt = 0;
    int Case_EDIK_ID = 0;
    QString edik_name;
    int cust_id = 0;
    QString cust_name;
    int anti_id = 0;
    QString anti_name;
    QString yp_arc1;
    QString yp_arc2;
    TOxalDataSet *CaseEnshmaQ = nullptr;
    TOxalDataSet *ThreadQ = nullptr;
    TOxalDataSet *AntiQ = nullptr;
};

// Implemented by the diary's new task or event window beside its form base,
// so that an action record can be prepared from it without the diary.
class TVell_NewTaskEventForm
{
public:
    static constexpr int WindowKind = 189;

    virtual TVell_NewTaskEventCase NewTaskEventCase() const = 0;

protected:
    ~TVell_NewTaskEventForm() = default;
};
