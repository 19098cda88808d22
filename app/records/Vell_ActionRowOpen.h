#pragma once

#include <QString>

class TOxalDataSet;

// What an action list's row names of the action's linked file.
struct TVell_ActionFile
{
    QString FileName;     // EN_FNAME
    QString TypeCode;     // ET_KODID, the tree code of the action's type
    bool ServerKept = false; // EN_INT3 above 0: the application server keeps the file
    int CaseID = 0;       // EN_YPOTH
    QString CaseArc1;     // YP_ARC1
    QString CustomerName; // CUST_NAME
};

// The linked file of the current row; empty when the rows are closed or none.
TVell_ActionFile Vell_ActionFileOf(const TOxalDataSet &rows);

// Opening an action's document and its folder from any action list. Both do
// nothing without a file name, and refuse a protected document to a user
// without its right and a file that the application server keeps.
void Vell_OpenActionDocument(const TVell_ActionFile &file, bool mayOpenProtected, const QString &caption);
void Vell_OpenActionFolder(const TVell_ActionFile &file, bool mayOpenProtected);

// The card of the current row's action, read afresh from its table
// (RSD_RECTYPE) by EN_ID; nothing when the rows are closed or none.
void Vell_OpenActionCardOf(const TOxalDataSet &rows);
