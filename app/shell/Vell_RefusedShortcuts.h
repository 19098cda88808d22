#pragma once

#include <QHash>
#include <QList>
#include <QObject>

class QAction;
class QShortcut;
class QWidget;

// The keys of the commands that the user's rights refuse. A refused command
// is hidden and off, so its key would do nothing without a word; here the
// key answers that the user holds no right for it.
class TVell_RefusedShortcuts : public QObject
{
    Q_OBJECT
public:
    explicit TVell_RefusedShortcuts(QWidget *window);

    // The command's keys tell of the refusal while it is refused, and are the
    // command's own again once it is allowed.
    void SetRefused(QAction *command, bool refused);

private:
    void tellRefused(const QAction *command) const;

    QWidget *m_window;
    QHash<QAction *, QList<QShortcut *>> m_refused;
};
