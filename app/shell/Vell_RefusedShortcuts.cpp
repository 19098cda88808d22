#include "Vell_RefusedShortcuts.h"

#include <Oxal_Alert.h>
#include <Oxal_MessageHook.h>
#include <Oxal_HTMLEscape.h>

#include <QAction>
#include <QShortcut>
#include <QWidget>

using namespace Qt::StringLiterals;

TVell_RefusedShortcuts::TVell_RefusedShortcuts(QWidget *window)
    : QObject(window)
    , m_window(window)
{
}

void TVell_RefusedShortcuts::SetRefused(QAction *command, bool refused)
{
    if (!command)
        return;
    if (!refused) {
        qDeleteAll(m_refused.take(command));
        return;
    }
    if (m_refused.contains(command))
        return;
    QList<QShortcut *> &keys = m_refused[command];
    for (const QKeySequence &key : command->shortcuts()) {
        auto *shortcut = new QShortcut(key, m_window);
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, command] { tellRefused(command); });
        keys.append(shortcut);
    }
}

void TVell_RefusedShortcuts::tellRefused(const QAction *command) const
{
    const QString caption = QString(command->text()).remove(u'&');
    OxalMessageDlg(u"Δεν έχετε δικαίωμα για την επιλογή:<br><b>%1</b>"_s.arg(OxalHTMLEscape(caption)), mkWarning,
                   {Oxal_MsgOKCaption()}, 1);
}
