#pragma once

#include "Vell_CorvaneBarosClass.h"
#include "Vell_CorvanePropClass.h"

#include <QObject>

// The creditor's classification and encumbrance objects as scripts hold
// them: the script engine guards Qt objects, so that one used after its Free
// is a script error rather than a crash.
class TCorvanePropObject : public QObject
{
    Q_OBJECT
public:
    TCorvanePlus_Prop_Class data;
};

class TCorvaneBarosObject : public QObject
{
    Q_OBJECT
public:
    TCorvanePlus_Baros_Class data;
};

// The program's one object of each, made when the program starts and freed
// when it ends; asking for one that is missing makes it again.
TCorvanePropObject &CorvanePlus_PropObj();
TCorvaneBarosObject &CorvanePlus_barosObj();
void Vell_CreateCorvaneObjects();
void Vell_FreeCorvaneObjects();
