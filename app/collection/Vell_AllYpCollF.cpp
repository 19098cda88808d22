#include "Vell_AllYpCollF.h"

#include <Oxal_KbmClientQuery.h>
#include <Oxal_WindLib.h>

#include <QAction>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

QPointer<TVell_AllYpCollF> Vell_TheAllYpColl;

TVell_AllYpCollF::TVell_AllYpCollF(QWidget *parent)
    : TVell_AllYpCollBaseF(parent)
{
}

TVell_AllYpCollF::~TVell_AllYpCollF()
{
    if (Vell_TheAllYpColl == this)
        Vell_TheAllYpColl = nullptr;
}

void TVell_AllYpCollF::DoAcceptMsg(int wParam, int lParam, bool &handled)
{
    if (wParam == CallReportMessage) {
        Update_Single_CTE_AndOr_Case(LastReportedPhone);
        handled = true;
        return;
    }
    TVell_AllYpCollBaseF::DoAcceptMsg(wParam, lParam, handled);
}

// No dialling run is built yet: there is nothing to stop.
void TVell_AllYpCollF::MultiCall_Stop()
{
    if (TOxalGridColumn *passed = ViewTel->columnByFieldName(QStringLiteral("IS_PASSED_FORCALL")))
        passed->visible = false;
}

void TVell_AllYpCollF::FormClose(TOxalCloseAction &Action)
{
    if (Vell_TheAllYpColl == this)
        Vell_TheAllYpColl = nullptr;
    TVell_AllYpCollBaseF::FormClose(Action);
}

void Vell_ShowAllYpColl(int SetID)
{
    TOxalFormF *open = nullptr;
    TVell_AllYpCollF *window = nullptr;
    if (ShowOpenWindow(TVell_AllYpCollF::WindowKind, 0, open)) {
        window = qobject_cast<TVell_AllYpCollF *>(open);
        if (!window)
            return;
        window->JustCreated = false;
    } else {
        window = TOxalFormF::CreateMDI<TVell_AllYpCollF>(TVell_AllYpCollF::WindowKind, 0, false, false);
        if (!window)
            return;
        window->JustCreated = true;
        Vell_TheAllYpColl = window;
        window->show();
    }
    window->Init_Once_Form();
    const bool showsSets = SetID < 0;
    window->SetPanel->setVisible(showsSets);
    if (showsSets) {
        window->DisplayTheSetL->setEnabled(false);
        window->SetEdit->clear();
        window->SetEdit->setToolTip(QString());
        window->SetBasCaption(TVell_AllYpCollBaseF::SetsCaption);
        window->GYQ->close();
        window->DoSaveSetL->setVisible(false);
        window->DoSaveSetL->setEnabled(false);
        QTimer::singleShot(0, window, [window] { window->SetEditButton->setFocus(); });
        return;
    }
    window->SetBasCaption(TVell_AllYpCollBaseF::SetCaption);
    window->DispSet.SetID = SetID;
    window->Display_A_Set();
}
