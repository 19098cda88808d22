#pragma once

#include <Vell_Routes.h>

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

// The route a main-window action runs, with its arguments bound.
struct TVellActionRoute {
    // The route itself: its name, and whether its subsystem filled it.
    std::function<const TVell_RouteSlot &(const TVell_Routes &)> slot;
    std::function<void(const TVell_Routes &, const QString &caption)> run;
};

// The action runs `route` with `given`; the compiler checks them against the
// route's parameters.
template <class Group, class Signature, class... Given>
TVellActionRoute Vell_ActionRoute(TVell_Route<Signature> Group::*route, Given... given)
{
    return {[route](const TVell_Routes &routes) -> const TVell_RouteSlot & { return routes.Of<Group>().*route; },
            [route, given...](const TVell_Routes &routes, const QString &caption) {
                (routes.Of<Group>().*route).Run(caption, given...);
            }};
}

// One action of the main window: its name, how its caption is formed, its
// short-cut key, and the route it runs.
struct TVellActionDef {
    enum TWord { NoWord, Find, Set, NewRecord, Administration };

    QString name;
    // The caption as it stands, or the first part of a "%s (%s)" caption.
    QString caption;
    // The caption of this record type, when not 0.
    int recType = 0;
    // The framework word of a "%s (%s)" caption.
    TWord word = NoWord;
    // The display name of this collection creditor, when not 0.
    int creditor = 0;
    QKeySequence key;
    // None: the action has another effect, or none here.
    TVellActionRoute route;
    QString hint;
};

// Every action the main window owns beyond the base window's, in no
// particular order; the menus place them.
const QList<TVellActionDef> &Vell_ApplMainActionDefs();
// The caption the rules of `def` give now.
QString Vell_ActionCaption(const TVellActionDef &def);
// The logged-in user's own ledger account, 0 when he has none.
int Vell_UserLedgerAccount();
