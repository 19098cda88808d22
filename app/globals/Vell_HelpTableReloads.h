#pragma once

#include "Vell_HelpTablesLoad.h"

#include <QString>

#include <functional>

class TOxalNoticeHooks;
class TOxal_ClientKbm_DM;
class TVellGlobF;

// The help tables read again on their own, when another client's change
// notice names them or a window that edits one has stored. Each reads through
// the data module and hands the rows to the table's loader; the busy
// indicator shows while it reads. A failed read throws EOxalServerError.

void Vell_ReLoad_VarCateg(TVellGlobF &form, TOxal_ClientKbm_DM &dm, int list);
void Vell_ReLoad_EnTypes(TVellGlobF &form, TOxal_ClientKbm_DM &dm);
void Vell_ReLoad_LGAccounts(TVellGlobF &form, TOxal_ClientKbm_DM &dm);
TVell_HelpTablesFacts Vell_ReLoad_LGPeriods(TVellGlobF &form, TOxal_ClientKbm_DM &dm);
// The periods, and the current and previous period into the program's
// ledger settings: other clients, and the periods window after it stored,
// must file new documents into the new current period at once.
void Vell_ReLoad_LGPeriodsAndCodes(TVellGlobF &form, TOxal_ClientKbm_DM &dm);
void Vell_ReLoad_PriceLists(TVellGlobF &form, TOxal_ClientKbm_DM &dm);
void Vell_ReLoad_CollCaseAggr(TVellGlobF &form, TOxal_ClientKbm_DM &dm);
// Also applies the logged-in user's restrictions to the labels again.
void Vell_ReLoad_UsrLekt(TVellGlobF &form, TOxal_ClientKbm_DM &dm);
void Vell_ReLoad_AllUserDefSets(TVellGlobF &form, TOxal_ClientKbm_DM &dm);
// One set (operation 1 inserted, 8 updated, 4 deleted: nothing is read).
void Vell_ReLoad_OneUserDefSet(TVellGlobF &form, TOxal_ClientKbm_DM &dm, int setId, int operation);
// One series of dated actions and its steps after its card stored it
// (operation 1 inserted, 8 updated) or deleted it (4: nothing is read).
void Vell_ReLoad_OneProcess(TVellGlobF &form, TOxal_ClientKbm_DM &dm, int processId, int operation);
void Vell_ReLoad_AllProcesses(TVellGlobF &form, TOxal_ClientKbm_DM &dm);
// One script's source; a script deleted in the database stays cached, and a
// cached row keeps its description, code and language.
void Vell_ReLoad_OneScript(TVellGlobF &form, TOxal_ClientKbm_DM &dm, int scriptId);
// The codes and links of one creditor category; the others keep theirs.
void Vell_ReLoad_CollCustEnTypes(TVellGlobF &form, TOxal_ClientKbm_DM &dm, int creditor);
// Re-reads the settings rows a notice names. A condition not of the exact
// form Oxal_SectionsCondition makes is ignored: it would run as SQL.
void Vell_DbIni_ReadRows(TVellGlobF &form, TOxal_ClientKbm_DM &dm, const QString &condition);

// Told the window kind of every open window that must read a reloaded table
// again: action types 292 and 293, ledger accounts 174 and 175, ledger
// periods 181, labels of user-defined fields 700, action series 626 and
// 627, a category list's definition window (the list's number) and picker
// (the number + 20000).
using TVell_ReloadNotice = std::function<void(int windowKind)>;

// Registers the reloads above as reactions to the change notices of their
// logical tables: 16 action types, 27 ledger accounts, 29 ledger periods, 68
// price lists, 201 collection case aggregates, 202 user-defined field sets
// (whole or one), 44 action series (whole, or one by its ID; -9999 all),
// 100004 labels, 61 one creditor's codes, 200 one script, 1000
// settings sections, and the variable categories (901-917 and 1001-1011 for
// the categories ID - 900; 1301-1306 ... 7301-7306 and 10301-10306 for the ID
// itself). The form and the module outlive the hooks.
void Vell_Install_HelpTableReloads(TOxalNoticeHooks &hooks, TVellGlobF &form, TOxal_ClientKbm_DM &dm,
                                   const TVell_BusyIndicator &busy = {}, const TVell_ReloadNotice &reloaded = {});
