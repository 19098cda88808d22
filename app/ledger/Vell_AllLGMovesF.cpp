/*
 * Shows the ledger moves found by the criteria window in a single reused list. Vell_ShowAllLGMoves
 * finds or creates the list and passes it the criteria's statement, and the list's own new search
 * leads back to the criteria window.
 */
#include "Vell_AllLGMovesF.h"

#include "Vell_GetLGMovesF.h"

#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_WindLib.h>

#include <QTableView>

using namespace Qt::StringLiterals;

TAll_LGMovesF::TAll_LGMovesF(QWidget *parent)
    : TVell_LGMovesGridF(u"LGMoves_Grid.dat"_s, false, parent)
{
}

void TAll_LGMovesF::Prepare()
{
    SetBasCaption(u"Κινήσεις Λογιστικής"_s);
    IniSection = u"LG_MOVES_CATALOG"_s;
    ReadPosSize_FromIni();
    ReadGridSettings();
}

bool TAll_LGMovesF::Load(const QStringList &SQL)
{
    // Lives until the function returns, so the run covers the whole query and ends on failure as
    // well.
    const TOxalLongRun run(this);
    VQ->setSQL(SQL);
    return RunQuery();
}

void TAll_LGMovesF::DoNewSearchLExecute()
{
    Vell_ShowGetLGMoves();
}

void Vell_ShowAllLGMoves()
{
    // Either lookup may give null: a missing list is created below, while missing criteria only
    // skip the load.
    auto *criteria = qobject_cast<TGetLGMovesF *>(Find_WindowForm(TGetLGMovesF::WindowKind, 0));
    auto *list = qobject_cast<TAll_LGMovesF *>(Find_WindowForm(TAll_LGMovesF::WindowKind, 0));
    if (!list) {
        list = TOxalFormF::CreateMDI<TAll_LGMovesF>(TAll_LGMovesF::WindowKind, 0, false, false);
        if (!list)
            return;
        list->Prepare();
        list->show();
    }
    list->BringToFront();
    // A search pressed again while the list still loads the last one waits
    // for it: the list is not reloaded under its own run.
    if (TOxalLongRun::Holds(list))
        return;
    if (criteria && list->Load(criteria->SearchSQL()))
        list->View1->table()->setFocus();
}
