#include "Vell_RuqMain.h"

#include "Vell_InfoF.h"

#include <QAction>

TRuqMainF::TRuqMainF(QWidget *parent)
    : TVell_BaseMainF(parent)
{
    connect(DoAboutL, &QAction::triggered, this, &TRuqMainF::DoAboutLExecute);
}

void TRuqMainF::DoAboutLExecute()
{
    Vell_Show_StartupInfo(1);
}
