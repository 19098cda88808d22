// Removing what earlier runs exported, and the export itself.
#include "Vell_Diary2OL.h"

#include <OutLookTools.h>
#include <OxalGauge.h>
#include <Oxal_CalendarItems.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateCheck.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_ItemError.h>
#include <Oxal_ItemFolder.h>
#include <Oxal_ItemRestriction.h>
#include <Oxal_ItemRun.h>
#include <Oxal_ItemStore.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// Shared by the removal and the export, which both refuse to run until the two folders have been
// found.
const QString WrongDestinations = u"Εσφαλμένες Θέσεις Εξαγωγής Δεδομένων!"_s;
// OxalMessageDlg answers with the place of the pressed button, counted from 1. The questions here
// list cancel first and yes second, so a list in another order would need another number.
constexpr int Yes = 2;

void info(const QString &text)
{
    OxalMessageDlg(text, mkInformation, {u"&OK"_s}, 1);
}

// Makes an item in the store and hands it over under its concrete type. The cast is unchecked, so
// the caller has to pass the kind that matches Item, as exportAction does for tasks and
// appointments. Ownership moves from the base pointer to the returned one.
template <class Item>
std::unique_ptr<Item> addItem(TOxalItemStore &store, TOxalItemKind kind)
{
    std::unique_ptr<TOxalItem> item = store.Add(kind);
    return std::unique_ptr<Item>(static_cast<Item *>(item.release()));
}

} // namespace

void TDIATOF::DelPrevLExecute()
{
    removePrevious();
}

// A refusal by the user and missing folders also give true, so an export goes on after "cancel"
// and leaves the earlier items beside the new ones. Only a run that was ended during the passes
// gives false.
bool TDIATOF::removePrevious()
{
    ErrMemo->clear();
    if (!DiaryFolderFound || !TaskFolderFound) {
        info(WrongDestinations);
        return true;
    }
    if (OxalMessageDlg(u"Θέλετε να αφαιρέσετε απο το Ημερολόγιο και τις Εργασίες\rτου OutLook τις κινήσεις που έχετε "
                       "τυχόν περάσει προηγουμένως από τον Εφαρμογή;"_s,
                       mkQuestion, {u"Ά&κυρο"_s, u"^&Ναί"_s}, 1)
        != Yes)
        return true;
    bool going = true;
    {
        TOxalLongRun run(this);
        TOxalItemRun removals;
        // Two folders by two markers make up to four passes, the older marker first in each
        // folder. Going() is asked before each pass, so an ended run starts no further one.
        const QList<std::pair<TOxalItemFolder *, bool>> folders{{DiaryDest, true}, {TaskDest, false}};
        for (const auto &[folder, calendar] : folders)
            for (const QString marker : {QString::fromLatin1(OldMarker), QString::fromLatin1(Marker)})
                if (run.Going())
                    removePass(run, folder, marker, calendar);
        // Read before the block closes, because the run object is gone after it and the caller
        // still needs the answer.
        going = run.Going();
        try {
            removals.Commit();
        } catch (const EOxalItemError &error) {
            ErrMemo->appendPlainText(error.Text());
        }
    }
    // Looked at after the commit, so a failure there brings the notes page forward just like one
    // from a single item.
    if (!ErrMemo->toPlainText().isEmpty())
        Pages->setCurrentWidget(ErrMemo);
    return going;
}

// Finds the items by the marker that exportAction writes into BillingInformation. The calendar
// flag chooses the wording of the notes and has no effect on what is removed.
void TDIATOF::removePass(TOxalLongRun &run, TOxalItemFolder *folder, const QString &marker, bool calendar)
{
    const QString itemText = calendar ? u"Διαγραφή Συμβάντος (%1): ["_s : u"Διαγραφή Εργασίας (%1): ["_s;
    const QString passText = calendar ? u"Διαγραφή Συμβάντων (%1): "_s : u"Διαγραφή Εργασίας (%1): "_s;
    try {
        const TOxalItemRestriction items(*folder, u"[BillingInformation]='%1'"_s.arg(marker));
        for (int index = 0; index < items.Count() && run.Step(); ++index) {
            // An item that cannot be deleted is noted with its number counted from 1 (index 0 is
            // shown as 1) and the pass goes on. The outer handler takes what stops the whole pass,
            // such as a failing restriction.
            try {
                items.Delete(index);
            } catch (const EOxalItemError &error) {
                ErrMemo->appendPlainText(itemText.arg(marker) + QString::number(index + 1) + u"]"_s + error.Text());
            }
        }
    } catch (const EOxalItemError &error) {
        ErrMemo->appendPlainText(passText.arg(marker) + error.Text());
    }
}

// Runs its checks from cheap to costly, and asks about the removal last, so nothing is deleted for
// an export that could not start anyway.
void TDIATOF::SendSynToOLExecute()
{
    if (!DiaryFolderFound || !TaskFolderFound) {
        info(WrongDestinations);
        return;
    }
    if (!Q1 || !Q1->isActive()) {
        info(u"Δεν έχετε επιλέξει κάποιες Κινήσεις<br>προκειμένου να τις εξάγετε!..."_s);
        return;
    }
    // A reminders' cut-off the user cannot read back would remind of other actions.
    if (!Oxal_TypedDatesReadable(this))
        return;
    // A removal broken off by closing the window leaves nothing to export.
    if (!removePrevious())
        return;
    // exportAction dereferences OLApp, so it has to be taken before the first row.
    if (!OLApp)
        OLApp = OL1->OutlookApplication();
    // An empty list would otherwise give the gauge a maximum of 0.
    Gauge->SetMaxValue(std::max(1, Q1->recordCount()));
    cont = true;
    // With both flags down, saveItem compares the folders afresh, since the destinations may have
    // changed since the last run.
    DiaryPassed = false;
    Taskpassed = false;
    m_appointmentsWritten = 0;
    m_tasksWritten = 0;
    QString failure;
    {
        TOxalLongRun run(this, BreakL);
        // The actions are the list window's: the run ends before it reads them once they are gone.
        run.Watch(Q1);
        SendSynToOL->setVisible(false);
        Q1->disableControls();
        Form_Is_Busy = true;
        // Declared after the run, so it is executed before the run ends, on success and on failure
        // alike. Without it an exception would leave the list's controls disabled and the window
        // marked busy.
        const auto cleanUp = qScopeGuard([this] {
            Gauge->SetProgress(0);
            Gauge->SetCaption(u"Συναντήσεις που εξήχθησαν: %1, Εργασίες: %2"_s.arg(m_appointmentsWritten)
                                  .arg(m_tasksWritten));
            // Q1 is a guarded pointer and may have become null during the run.
            if (Q1)
                Q1->enableControls();
            SendSynToOL->setVisible(true);
            Form_Is_Busy = false;
        });
        // The error is only kept here and shown after the block, when the controls are back and
        // the run is over.
        try {
            TOxalItemRun written;
            exportRows(run, CurrentRules());
            written.Commit();
        } catch (const EOxalItemError &error) {
            failure = error.Text();
        }
    }
    // Items already written stay; the user reads why the rest were not.
    if (!failure.isEmpty())
        OxalMessageDlg(OxalHTMLEscape(failure), mkStop, {u"&OK"_s}, 1);
}

void TDIATOF::exportRows(TOxalLongRun &run, const TVell_DiaryExportRules &rules)
{
    const TVell_DiaryItemMaker maker(rules);
    const int total = Q1->recordCount();
    int done = 0;
    // Step() stands first so that an ended run stops the condition before Q1 is read. cont is what
    // BreakLExecute clears.
    for (Q1->first(); run.Step() && cont && !Q1->eof(); Q1->next()) {
        exportAction(maker, Vell_ReadDiaryAction(*Q1, ThreadAnti_Available));
        showProgress(++done, total);
    }
}

void TDIATOF::exportAction(const TVell_DiaryItemMaker &maker, const TVell_DiaryAction &action)
{
    // Under rule 1 an action may pass both tests, or neither and write nothing; the other rules
    // let exactly one through. The counters rise after saveItem, so an item whose saving throws is
    // not counted.
    if (maker.WantsTask(action)) {
        auto task = addItem<TOxalTask>(*OLApp, TOxalItemKind::Task);
        // Without the marker removePass could not find the item in a later run, and it would stay
        // as a duplicate.
        task->BillingInformation = QString::fromLatin1(Marker);
        maker.FillTask(*task, action);
        saveItem(*task, TaskDest, TaskFolderPath, Taskpassed, DoMoveTask);
        ++m_tasksWritten;
    }
    if (maker.WantsAppointment(action)) {
        auto appointment = addItem<TOxalAppointment>(*OLApp, TOxalItemKind::Appointment);
        appointment->BillingInformation = QString::fromLatin1(Marker);
        maker.FillAppointment(*appointment, action);
        saveItem(*appointment, DiaryDest, DiaryFolderPath, DiaryPassed, DoMoveDiary);
        ++m_appointmentsWritten;
    }
}

// The first item of a kind in a run decides whether its kind is moved.
void TDIATOF::saveItem(TOxalItem &item, TOxalItemFolder *dest, const QString &destPath, bool &passed, bool &move)
{
    if (!passed) {
        // Compared without regard to case. A new item already lying in the chosen folder is just
        // saved; otherwise this one and the later ones of its kind are saved first and then moved.
        move = item.Folder()->FolderPath().toUpper() != destPath.toUpper();
        passed = true;
    }
    item.Save();
    if (move)
        item.Move(*dest);
}

void TDIATOF::showProgress(int done, int total)
{
    Gauge->SetProgress(done);
    // For 3 of 8 rows the share is 37.5, shown as 38%.
    Gauge->SetCaption(u" # %1      ( %2% )"_s.arg(done).arg(qRound(done * 100.0 / std::max(1, total))));
}

// Only lowers the flag that exportRows tests before the next row, so the action in hand is
// completed and items already saved stay.
void TDIATOF::BreakLExecute()
{
    if (OxalMessageDlg(u"Θέλετε να διακόψετε την διαδικασία;"_s, mkQuestion, {u"Ά&κυρο"_s, u"&Ναί"_s}, 1) == Yes)
        cont = false;
}
