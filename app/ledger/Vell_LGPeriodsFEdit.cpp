// The changes of the periods window: a new period and the lock of an old
// one prepared in the window's rows, their store, the rename written at
// once, and the two recalculations of balances.

#include "Vell_LGPeriodsF.h"

#include "Vell_OneLGPerF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_ApplMessages.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_KbmClientSP.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SqlDateCondition.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_HelpTableReloads.h>

#include <QAction>

using namespace Qt::StringLiterals;

namespace {

const QString periodsCancel = u"Ά&κυρο"_s;
const QString periodsYes = u"&Ναί"_s;
// OxalMessageDlg answers with the button's place counted from 1, so with cancel first the yes
// button is 2.
constexpr int periodsYesAnswer = 2;
const QString periodsNewQuestion = u"Είσθε σίγουροι για τη δημιουργία της Νέας Λογιστικής Περιόδου\rαπό την "
                                   u"<b>%1</b>\rμε Περιγραφή: <b>%2</b> \r(%3)"_s;
const QString periodsWhichName = u"Παρακαλώ επιλέγξτε αν η μετονομασία θα αφορά<br>την <b>Ελληνική</b> ή την "
                                 u"<b>Αγγλική</b> περιγραφή!"_s;
const QString periodsRecalcQuestion = u"Πρόκειται να επαναϋυπολογισθούν\rτα Υπόλοιπα Λογ/σμών Προηγούμενης &\r"
                                      u"Τρεχούσης Λογιστικής Περιόδου!\rΘέλετε να συνεχίσετε;"_s;
const QString periodsRecalcAllQuestion = u"Πρόκειται να επαναϋυπολογισθούν\rτα Υπόλοιπα ***ΟΛΩΝ*** των "
                                         u"Οικονομικών Περιόδων!\rΘέλετε να συνεχίσετε;"_s;
constexpr int periodsGreekAnswer = 2;
constexpr int periodsEnglishAnswer = 3;

// Without application info the callers get a default-constructed record in place of a null
// pointer, so they can read the period ids unchecked.
const TVell_LGInfo &periodsInfo()
{
    static const TVell_LGInfo none;
    return Vell_ApplInfo && Vell_ApplInfo->LG_Info ? *Vell_ApplInfo->LG_Info : none;
}

int periodsUser()
{
    return User_Info ? User_Info->User_id : 0;
}

QString periodsDateLiteral(const QDate &date)
{
    return Oxal_SQLDateLiteral(diFirebird, Oxal_FromQDate(date));
}

// False for id 0, for a missing globals form, for a closed table and for an id that LgPerT doesn't
// hold. newPeriodBlock leaves out the statements of a period that fails this test.
bool periodsCached(int id)
{
    const TVellGlobF *globals = Vell_GlobalsForm();
    return id != 0 && globals && globals->LgPerT->isActive()
           && !globals->LgPerT->lookup(u"LGP_ID"_s, {id}, u"LGP_ID"_s).isNull();
}

// Brings the shared LgPerT in line with a rename already written to the database. When the table
// is closed or lacks the period, nothing is changed and no error is raised.
void periodsCacheName(int id, const QString &field, const QString &text)
{
    TVellGlobF *globals = Vell_GlobalsForm();
    if (!globals || !globals->LgPerT->isActive() || !globals->LgPerT->locate(u"LGP_ID"_s, id))
        return;
    globals->LgPerT->edit();
    globals->LgPerT->fieldByName(field).setString(text);
    globals->LgPerT->post();
}

} // namespace

// A lock once obtained is remembered in LockWritten, so later calls don't ask for it again. Any
// answer other than 1 leaves the flag false, and the next action tries anew.
bool TLGPeriodsF::takeLock()
{
    if (LockWritten)
        return true;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    LockWritten = dm && dm->Lock_OneLogicTable(LogicTable) == 1;
    return LockWritten;
}

bool TLGPeriodsF::askYes(const QString &question) const
{
    return OxalMessageDlg(question, mkQuestion, {periodsCancel, periodsYes}, 1) == periodsYesAnswer;
}

void TLGPeriodsF::execute(const QString &sql, const QVariantList &params)
{
    ExecQ->close();
    ExecQ->setSQL(sql);
    ExecQ->setParams(params);
    ExecQ->ExecSQL();
}

// Edits the window's row only; the database is written elsewhere. A rowState of 0 leaves ramstatus
// as it was, which the rename uses because its value is already stored. A period that isn't among
// the rows is passed over.
void TLGPeriodsF::setRowValue(int id, const QString &field, const QVariant &value, int rowState)
{
    if (!locatePeriod(id))
        return;
    PerT->edit();
    PerT->fieldByName(field).setValue(value);
    if (rowState != 0)
        PerT->fieldByName(u"ramstatus"_s).setInteger(rowState);
    PerT->post();
}

// The row shows the prepared period before it exists in the database; newPeriodBlock inserts the
// same values from m_newPeriod. No end date is set, since the period is still open.
void TLGPeriodsF::appendNewPeriodRow()
{
    PerT->append();
    PerT->fieldByName(u"LGP_ID"_s).setInteger(m_newPeriod.id);
    PerT->fieldByName(u"LGP_DESCR"_s).setString(m_newPeriod.descr);
    PerT->fieldByName(u"LGP_EDESCR"_s).setString(m_newPeriod.edescr);
    PerT->fieldByName(u"LGP_BEGDATE"_s).setDate(m_newPeriod.begin);
    PerT->fieldByName(u"LGP_LOCKED"_s).setString(u"-"_s);
    PerT->fieldByName(u"ramstatus"_s).setInteger(RowNew);
    PerT->post();
}

// One change per store: both actions go until the window is opened again.
void TLGPeriodsF::endChanges()
{
    NewL->setVisible(false);
    LockL->setVisible(false);
    is_changed = true;
    Update_Caption();
    KataxL->setVisible(true);
}

// Nothing in the window changes until the lock is held, both dialogs are confirmed and an id is
// drawn. The id comes after the confirmation, so a cancelled question uses up no number. The rows
// edited afterwards are only a preview: KataxLExecute builds the stored change from m_newPeriod.
void TLGPeriodsF::NewLExecute()
{
    if (!NewL->isVisible() || !NewL->isEnabled() || !takeLock() || !Vell_AskNewLGPeriod())
        return;
    // The dialog leaves its answers in the shared Var_Arr, so they are copied out at once, before
    // another dialog can use it. The id stays 0 until the generator gives one.
    TNewPeriod period{true, 0, Appl_Info->Var_Arr[1].toString(), Appl_Info->Var_Arr[2].toString(),
                      Appl_Info->Var_Arr[3].toDate()};
    const QString day = Oxal_FormatDateTime(u"dddd, d mmm yyyy"_s, Oxal_FromQDate(period.begin));
    // The question contains markup, so the typed descriptions are escaped. One arg call with three
    // values fills all places in a single pass, so a "%3" typed in a description isn't replaced in
    // its turn.
    if (!askYes(periodsNewQuestion.arg(day, OxalHTMLEscape(period.descr), OxalHTMLEscape(period.edescr))))
        return;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    // A missing data module is turned into -1, so it ends the action by the same test as a failed
    // draw.
    period.id = dm ? dm->Get_NewRec_ID(u"GEN_LGP_ID"_s, 1) : -1;
    if (period.id <= 0)
        return;
    m_newPeriod = period;
    const TVell_LGInfo &info = periodsInfo();
    if (locatePeriod(info.LG_Prev_Period) && PerT->fieldByName(u"LGP_LOCKED"_s).asString() == u"-"_s)
        setRowValue(info.LG_Prev_Period, u"LGP_LOCKED"_s, u"+"_s, RowChanged);
    // The current period ends the day before the new one begins: a beginning of 1 January 2025
    // gives an end of 31 December 2024.
    setRowValue(info.LG_Curr_Period, u"LGP_ENDDATE"_s, period.begin.addDays(-1), RowChanged);
    appendNewPeriodRow();
    endChanges();
}

// The current period can't be locked here. The row is only marked; m_lockPeriod carries the id to
// storeLock, where 0 means that no lock is waiting.
void TLGPeriodsF::LockLExecute()
{
    if (!LockL->isVisible() || !LockL->isEnabled() || !takeLock())
        return;
    const int id = FocusedPeriod();
    if (id == 0 || id == periodsInfo().LG_Curr_Period)
        return;
    setRowValue(id, u"LGP_LOCKED"_s, u"+"_s, RowChanged);
    m_lockPeriod = id;
    endChanges();
}

// The five steps as one statement, so that all take effect or none; the
// descriptions travel as parameters, so any character is stored as typed.
// A period missing from the cache is neither locked nor ended, and with no
// current period there is nothing to carry.
QString TLGPeriodsF::newPeriodBlock() const
{
    // The previous and current ids are read when the store runs, not when the row was prepared,
    // and T_VARKODS must still hold the old pair at that moment, since the last step below moves
    // it on.
    const TVell_LGInfo &info = periodsInfo();
    QString body;
    if (periodsCached(info.LG_Prev_Period))
        body += u"  update T_LGPERIODS set LGP_LOCKED = '+' where LGP_ID = %1;\n"_s.arg(info.LG_Prev_Period);
    const bool current = periodsCached(info.LG_Curr_Period);
    if (current)
        body += u"  update T_LGPERIODS set LGP_ENDDATE = %1 where LGP_ID = %2;\n"_s.arg(
            periodsDateLiteral(m_newPeriod.begin.addDays(-1)), QString::number(info.LG_Curr_Period));
    // Inside the block the descriptions are its own variables, hence the colons; only the id and
    // the date literal are put into the text.
    body += u"  insert into T_LGPERIODS (LGP_ID, LGP_DESCR, LGP_EDESCR, LGP_BEGDATE, LGP_LOCKED) "
            u"values (%1, :DESCR, :EDESCR, %2, '-');\n"_s.arg(QString::number(m_newPeriod.id),
                                                                periodsDateLiteral(m_newPeriod.begin));
    // The current period becomes the previous one and the new one becomes current: with 7 current
    // and 8 new, INT1 gets 7 and INT2 gets 8.
    body += u"  update T_VARKODS set INT1 = %1, INT2 = %2 where ID = 201;\n"_s.arg(info.LG_Curr_Period)
                .arg(m_newPeriod.id);
    // This runs last, when the new period's row and the moved pair are already there within the
    // same statement.
    if (current)
        body += u"  execute procedure pr_aftercreate_period(%1);\n"_s.arg(periodsUser());
    // Firebird takes a block's parameters in its header only, so both are declared here, and
    // storeNewPeriod must pass them in this order. The body is joined on after arg, so its text
    // isn't searched for places to fill.
    return u"execute block (DESCR varchar(%1) character set UTF8 = ?, EDESCR varchar(%1) character set UTF8 = ?)\n"
           u"as\nbegin\n"_s.arg(DescrMaxLen)
           + body + u"end"_s;
}

// The pending period is cleared only once execute has returned; an exception from it leaves the
// period waiting for another attempt.
void TLGPeriodsF::storeNewPeriod()
{
    execute(newPeriodBlock(), {m_newPeriod.descr, m_newPeriod.edescr});
    m_newPeriod = {};
}

void TLGPeriodsF::storeLock()
{
    execute(u"update T_LGPERIODS set LGP_LOCKED = '+' where LGP_ID = ?"_s, {m_lockPeriod});
    m_lockPeriod = 0;
}

// The database is written first; only then are the shared tables reloaded and the notices sent, so
// that whoever reads again on hearing them finds the new state. With nothing pending the window
// stays open and untouched.
void TLGPeriodsF::KataxLExecute()
{
    if (!m_newPeriod.pending && m_lockPeriod == 0)
        return;
    if (m_newPeriod.pending)
        storeNewPeriod();
    if (m_lockPeriod != 0)
        storeLock();
    is_changed = false;
    Update_Caption();
    KataxL->setVisible(false);
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (TVellGlobF *globals = Vell_GlobalsForm(); globals && dm)
        Vell_ReLoad_LGPeriodsAndCodes(*globals, *dm);
    Oxal_PostApplMessage(WindowKind, 0, ReloadMessage);
    if (dm)
        dm->Publish_NeedUpdMsg_ATable(LogicTable);
    CloseWindow();
}

// The rename doesn't wait for the store button: it goes to the database, then to the window's row,
// then to the shared table, and is published last.
void TLGPeriodsF::EditNameLExecute()
{
    if (!EditNameL->isEnabled() || PerT->isEmpty())
        return;
    const int choice = OxalMessageDlg(periodsWhichName, mkQuestion, {periodsCancel, u"^Ελληνική"_s, u"Αγγλική"_s}, 1);
    if (choice != periodsGreekAnswer && choice != periodsEnglishAnswer)
        return;
    const QString field = choice == periodsGreekAnswer ? u"LGP_DESCR"_s : u"LGP_EDESCR"_s;
    // The id is taken before the input dialog opens, so the update goes to the period that was
    // focused when the action began.
    const int id = FocusedPeriod();
    const QString current = PerT->fieldByName(field).asString();
    if (!OxalInputDlg(-1, -1, u"Αλλαγή περιγραφής Περιόδου!"_s, u"Δώστε τη Νέα περιγραφή της επιλεγμένης περιόδου..."_s,
                      u"LSTR|!Περιγραφή (Μέγιστο 40 χαρ/ρες)|"_s + current + u"||"_s))
        return;
    // The text is cut to the length that the new period's parameters also use.
    const QString text = Appl_Info->Inp_Arr[1].toString().left(DescrMaxLen);
    // The column name can't be a parameter; it is one of the two constants chosen above, while the
    // typed text travels as a parameter.
    execute(u"update T_LGPERIODS set %1 = ? where LGP_ID = ?"_s.arg(field), {text, id});
    setRowValue(id, field, text, 0);
    periodsCacheName(id, field, text);
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Publish_NeedUpdMsg_ATable(LogicTable);
}

// Runs a stored procedure on the server for the current user, with 0 standing in when there is no
// user record. The window's rows aren't read again afterwards.
void TLGPeriodsF::RecalcPeriodsLExecute()
{
    if (!askYes(periodsRecalcQuestion))
        return;
    RecalcSP->setProcedureName(u"PR_RECALC_BALANCES"_s);
    RecalcSP->setParams({periodsUser()});
    RecalcSP->ExecProc();
}

void TLGPeriodsF::DoRecalcALLPeriodsLExecute()
{
    if (!askYes(periodsRecalcAllQuestion))
        return;
    execute(u"execute procedure PR_LG_RECALC_ALL"_s, {});
}
