/*
 * Keeps the functions that show windows by kind and the handlers of menu actions by object name,
 * and runs both through Oxal_GuardedRun. Actions must be added before ConnectActions, which
 * connects just those it finds in the list at that moment.
 */
#include "Vell_Registry.h"

#include "Vell_DataMod.h"

#include <Oxal_GuardedRun.h>

#include <QAction>
#include <QWidget>

TVell_Registry::TVell_Registry(TVell_ApplInfo &info, TVell_DM &dm)
    : m_info(info)
    , m_dm(dm)
{
}

bool TVell_Registry::AddWindow(int kind, TShowWindow show)
{
    // The first registration of a kind stays; a second one is refused with false.
    if (m_windows.contains(kind))
        return false;
    m_windows.insert(kind, std::move(show));
    return true;
}

bool TVell_Registry::ShowWindow(int kind, const QVariant &key) const
{
    const auto found = m_windows.constFind(kind);
    if (found == m_windows.constEnd())
        return false;
    Oxal_GuardedRun(QStringLiteral("window %1").arg(kind), [&] { (*found)(key); });
    // True means that the kind is registered, not that its window opened.
    return true;
}

void TVell_Registry::AddAction(const QString &objectName, TActionHandler handler)
{
    m_actions.append({objectName, std::move(handler)});
}

QStringList TVell_Registry::ConnectActions(QWidget &mainWindow) const
{
    QStringList missing;
    for (const auto &[name, handler] : m_actions) {
        auto *action = mainWindow.findChild<QAction *>(name);
        if (!action) {
            missing.append(name);
            continue;
        }
        // The action is also the context, so the connection ends with it. The name and handler are
        // captured by copy.
        QObject::connect(action, &QAction::triggered, action,
                         [name, handler] { Oxal_GuardedRun(name, handler); });
    }
    return missing;
}

TOxalNoticeHooks &TVell_Registry::Notices() const
{
    return m_dm.NoticeHooks;
}

void TVell_Registry::ShowBusy(bool busy) const
{
    if (BusyIndicator)
        BusyIndicator(busy);
}
