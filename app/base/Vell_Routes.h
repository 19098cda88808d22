#pragma once

#include "Vell_AdministrationRoutes.h"
#include "Vell_CasesRoutes.h"
#include "Vell_CollectionRoutes.h"
#include "Vell_CommunicationRoutes.h"
#include "Vell_DiaryRoutes.h"
#include "Vell_DocumentsRoutes.h"
#include "Vell_LedgerRoutes.h"
#include "Vell_PersonsRoutes.h"
#include "Vell_PropertyRoutes.h"
#include "Vell_RecordsRoutes.h"
#include "Vell_ScriptingRoutes.h"
#include "Vell_ShellRoutes.h"

#include <tuple>

// Every route between the subsystems, grouped by the subsystem that answers
// it. Each subsystem's setup entry fills its own group; a caller reaches a
// window or picker of another subsystem only through here, so that the
// compiler checks each call against the route it names.
struct TVell_Routes
{
    TVell_ShellRoutes Shell;
    TVell_ScriptingRoutes Scripting;
    TVell_PersonsRoutes Persons;
    TVell_CasesRoutes Cases;
    TVell_RecordsRoutes Records;
    TVell_DiaryRoutes Diary;
    TVell_LedgerRoutes Ledger;
    TVell_DocumentsRoutes Documents;
    TVell_CommunicationRoutes Communication;
    TVell_CollectionRoutes Collection;
    TVell_PropertyRoutes Property;
    TVell_AdministrationRoutes Administration;

    auto Groups() const
    {
        return std::tie(Shell, Scripting, Persons, Cases, Records, Diary, Ledger, Documents, Communication, Collection,
                        Property, Administration);
    }
    template <class Group>
    const Group &Of() const
    {
        return std::get<const Group &>(Groups());
    }
    // Every route of every group, to list or to fill them all (tests do).
    QList<TVell_RouteSlot *> AllSlots();
};

// The routes of the running program's registry; before there is one, a set
// of empty routes, so that every call still answers "not available yet".
const TVell_Routes &Vell_Routes();
