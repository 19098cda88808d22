#pragma once

#include "Vell_DunmereClassIntext.h"

#include <QObject>

class TOxalScript;

// A Dunmere block that a script made: the script engine guards the objects
// it hands out as Qt objects, so that a block used after its Free is a script
// error rather than a crash, and frees what the script left behind.
class TDunmereScriptObject : public QObject
{
    Q_OBJECT
public:
    TDunmereClassIntext block;
};

// Declares the tagged-text base class and the Dunmere block class with its
// values to the script.
void Vell_DeclareDunmereClass(TOxalScript &script);
