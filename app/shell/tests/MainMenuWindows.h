#pragma once

#include <QAction>
#include <QList>
#include <QMenu>
#include <QString>
#include <QStringList>

// Actions that leave the program, open a folder on the desktop, start another
// program or reach the network: no window of the program's own to look at.
inline bool mainMenuOpensNoWindow(const QString &name)
{
    using namespace Qt::StringLiterals;
    static const QStringList skipped = {u"DoExitL"_s,          u"DoReconnectL"_s,        u"DoReloadHelpTablesL"_s,
                                        u"DoDispApplPathL"_s,  u"DoDispLocalSettFolderL"_s, u"DoDispTempFolderL"_s,
                                        u"DoDispTemplateRTF"_s, u"DoDispTemplateXLSL"_s,  u"DoHelpL"_s,
                                        u"DoRecycleWindowsL"_s};
    return skipped.contains(name) || name.startsWith(u"ExtAppl"_s) || name.startsWith(u"DoExtRemote"_s);
}

// The named commands of a menu and of its submenus.
inline QList<QAction *> mainMenuItemsOf(const QList<QAction *> &actions)
{
    QList<QAction *> items;
    for (QAction *action : actions) {
        if (action->menu())
            items << mainMenuItemsOf(action->menu()->actions());
        else if (!action->isSeparator() && !action->objectName().isEmpty())
            items << action;
    }
    return items;
}
