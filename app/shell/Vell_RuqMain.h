#pragma once

#include "Vell_ApplMain.h"

// The main window of this edition, the one the start-up creates.
class TRuqMainF : public TVellApplMainF
{
    Q_OBJECT
public:
    explicit TRuqMainF(QWidget *parent = nullptr);
};
