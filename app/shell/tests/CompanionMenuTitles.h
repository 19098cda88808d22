#pragma once

#include <Vell_ApplMain.h>

#include <QAction>
#include <QMenu>
#include <QStringList>

// The titles the main menu shows for the companion programs: its numbered
// items that are visible.
inline QStringList companionMenuTitles(const TVellApplMainF &main)
{
    QStringList titles;
    const QList<QAction *> items = main.MENUREST->actions();
    for (QAction *item : items)
        if (item->data().toInt() > 0 && item->isVisible())
            titles.append(item->text());
    return titles;
}
