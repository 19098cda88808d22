#pragma once

#include "Vell_Routes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;
class TOxalNoticeHooks;
class TVell_ApplInfo;
class TVell_DM;

// The feature registry: each subsystem's setup entry registers here what the
// rest of the program reaches it by, so that the shell and the other
// subsystems need not link it:
// - its routes (Routes), the typed calls through which the other subsystems
//   reach its windows and pickers;
// - its window kinds, each with the show routine that brings forward the open
//   window of that kind and key or creates one;
// - its main-window actions, by the action's object name;
// - its reactions to change notices, by logical table ID, into the data
//   module's notice hooks (Notices()).
// Every action and notice reaction runs through the guarded runner, so that a
// failed request is shown and never ends the program.
class TVell_Registry
{
public:
    using TShowWindow = std::function<void(const QVariant &key)>;
    using TActionHandler = std::function<void()>;

    TVell_Registry(TVell_ApplInfo &info, TVell_DM &dm);

    TVell_ApplInfo &ApplInfo() const { return m_info; }
    TVell_DM &DataModule() const { return m_dm; }

    // False, and nothing registered, when the kind already has a window.
    bool AddWindow(int kind, TShowWindow show);
    bool HasWindow(int kind) const { return m_windows.contains(kind); }
    // False when no subsystem registered the kind.
    bool ShowWindow(int kind, const QVariant &key) const;

    // Several handlers of one action run in the order registered.
    void AddAction(const QString &objectName, TActionHandler handler);
    // Connects every registered action to the main window's QAction of that
    // object name; the names that the window lacks are returned.
    QStringList ConnectActions(QWidget &mainWindow) const;

    TOxalNoticeHooks &Notices() const;

    TVell_Routes Routes;

    // What the subsystems show while they read: the main window's indicator,
    // set by the shell; nothing until then.
    std::function<void(bool busy)> BusyIndicator;
    void ShowBusy(bool busy) const;

private:
    TVell_ApplInfo &m_info;
    TVell_DM &m_dm;
    QHash<int, TShowWindow> m_windows;
    QList<std::pair<QString, TActionHandler>> m_actions;
};
