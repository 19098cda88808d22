/*
 * Takes the item out of each QMenu holding it and reinserts it before its old successor, or at the
 * end if it was last.
 */
#include "Oxal_Menus.h"

#include <QMenu>

void TOxalMenuItem::ReinsertInMenus()
{
    for (QObject *owner : associatedObjects()) {
        auto *menu = qobject_cast<QMenu *>(owner);
        if (!menu)
            continue;
        const QList<QAction *> items = menu->actions();
        QAction *next = items.value(items.indexOf(this) + 1);
        menu->removeAction(this);
        menu->insertAction(next, this);
    }
}
