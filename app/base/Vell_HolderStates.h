#pragma once

#include <QList>
#include <QString>

class TVell_ApplInfo;

// One hook of the product's holders or of the main window's hooks, by its
// name, and whether anything fills it.
struct TVell_HolderState
{
    QString Name;
    bool Filled = false;
};

// Every hook of Holders_Info and MainWindow_Hooks, in their order.
QList<TVell_HolderState> Vell_HolderStates(const TVell_ApplInfo &info);
