#pragma once

#include "Oxal_Types.h"

#include <QString>

// A chosen record set as the windows hand it to one another: its header's
// values, read by the set picker or from the set's T_RECSETS row.
struct TRecSet_InfoType
{
    qint32 SetID = 0;
    qint32 SetKind = 0;
    qint32 Recs = 0;
    qint32 Recs_Act = 0;
    qint32 SetCateg = 0;
    qint32 OwnerID = 0; // the creator, RST_USER_INS
    qint32 User_Ins = 0;
    qint32 User_Upd = 0;
    qint32 SpecialSetAttr = 0; // input only: negative asks a picker for sets of that attribute
    QString Descr;
    QString OwnerName; // the name of the holder, RST_USER
    TDateTime When_Ins = 0;
    TDateTime When_Upd = 0;
    TDateTime When_LUpd = 0;
};
