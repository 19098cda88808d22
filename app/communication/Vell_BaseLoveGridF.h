#pragma once

#include <Vell_FormF.h>

#include <QStringList>

class QAction;
class QToolBar;

// The base of the favourites list: its tool bar with refresh, exit, the
// guard that keeps the window from closing and the delete action, and the
// fields the grid leaves out of its columns.
class TBaseLoveGridF : public TVell_FormF
{
    Q_OBJECT
public:
    explicit TBaseLoveGridF(QWidget *parent = nullptr);

    // Asks before closing while the guard is on.
    void FormCloseQuery(bool &CanClose) override;
    void ExitLExecute();

    QToolBar *ToolBar1;
    QAction *refreshL;
    QAction *ExitL;
    QAction *LockWindL;
    QAction *DeleteL;
    QStringList NoWantedFld{QStringLiteral("TEMP_SEL")};
};
