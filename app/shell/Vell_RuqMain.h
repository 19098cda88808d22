#pragma once

#include "Vell_BaseMain.h"

// The main window of this edition, the one the start-up creates.
class TRuqMainF : public TVell_BaseMainF
{
    Q_OBJECT
public:
    explicit TRuqMainF(QWidget *parent = nullptr);
};
