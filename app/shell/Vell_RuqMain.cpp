#include "Vell_RuqMain.h"

TRuqMainF::TRuqMainF(QWidget *parent)
    : TVellApplMainF(parent)
{
}
