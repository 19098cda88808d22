#include "Vell_RuqMain.h"

TRuqMainF::TRuqMainF(QWidget *parent)
    : TVell_BaseMainF(parent)
{
}
