/*
 * Wires the diary's menus and double clicks to two ends: the card of an existing action, or the
 * start of a new item. Opening an event or a task comes down to a table id and an action id, from
 * which OpenActionCard loads the record. New items go through StartNewItem, which settles the
 * handler and hands the slot to a route.
 */
#include "Vell_Diary.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_SchedulerStorage.h>
#include <Oxal_SchedulerView.h>
#include <Vell_DataMod.h>
#include <Vell_OneEnClass.h>
#include <Vell_ShowEnCard.h>
#include <Vell_Routes.h>

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QTableView>

#include <memory>

using namespace Qt::StringLiterals;

void TNewDiaryF::installOpeningActions()
{
    auto *editEvent = new QAction(u"Μεταβολή Συμβάντος"_s, EventMenu);
    connect(editEvent, &QAction::triggered, this, [this] {
        const QList<qint64> selected = Scheduler->selectedEvents();
        if (!selected.isEmpty())
            OpenforEdit_AnEvent(selected.constFirst());
    });
    // value(0) is null for an empty menu, and Qt then appends the action; otherwise the action
    // becomes the first entry.
    EventMenu->insertAction(EventMenu->actions().value(0), editEvent);
    EmptyAreaMenu = new QMenu(this);
    EmptyAreaMenu->setObjectName(u"EmptyAreaMenu"_s);
    EmptyAreaMenu->addAction(u"Δημιουργία Νέου Συμβάντος"_s, this, [this] { StartNewItem(Scheduler->selectedSpan()); });
    Scheduler->setAreaMenu(TOxalSchedulerArea::TimeSlot, EmptyAreaMenu);
    auto *editTask = new QAction(u"Μεταβολή Εργασίας"_s, TaskMenu);
    connect(editTask, &QAction::triggered, this, [this] { OpenforEdit_ATask(); });
    auto *newTask = new QAction(u"Νέα Εργασία"_s, TaskMenu);
    connect(newTask, &QAction::triggered, this, [this] {
        const QDateTime now = Oxal_ToQDateTime(Oxal_Now());
        const TOxalSchedulerHit selected = Scheduler->selectedSpan();
        // Start and finish are the same instant, so the span is 0 seconds, below the 864 from
        // which Vell_StartNewTaskEvent counts an item as an event: the result is a task.
        StartNewItem({TOxalSchedulerArea::TimeSlot, 0, selected.hasResource, selected.resourceId, now, now});
    });
    TaskMenu->insertActions(TaskMenu->actions().value(0), {editTask, newTask});
    connect(Scheduler, &TOxalSchedulerView::eventDoubleClicked, this, [this](qint64 id) { OpenforEdit_AnEvent(id); });
    connect(Scheduler, &TOxalSchedulerView::emptySlotDoubleClicked, this,
            [this](const TOxalSchedulerHit &slot) { StartNewItem(slot); });
    // The handler ignores the clicked index and opens the current row of TasksFT.
    for (TOxalGridDBTableView *view : {View1, View2})
        connect(view->table(), &QAbstractItemView::doubleClicked, this, [this] { OpenforEdit_ATask(); });
}

void TNewDiaryF::OpenforEdit_AnEvent(qint64 eventId)
{
    const TOxalSchedulerEvent *event = Storage->findEvent(eventId);
    if (!event)
        return;
    // The scheduler's event id only finds the event; the card needs the stored table and action
    // ids it carries.
    OpenActionCard(event->customValue(u"RSD_RECTYPE"_s).toInt(), event->customValue(u"EN_ID"_s).toInt());
}

void TNewDiaryF::OpenforEdit_ATask()
{
    if (!TasksFT->isActive() || TasksFT->recordCount() == 0)
        return;
    OpenActionCard(TasksFT->fieldByName(u"RSD_RECTYPE"_s).asInteger(), TasksFT->fieldByName(u"EN_ID"_s).asInteger());
}

void TNewDiaryF::OpenActionCard(int tableId, int actionId)
{
    auto record = std::make_unique<TOneEnClass>(*Vell_DM());
    record->BaseForm = this;
    record->BaseForm_IntWindKind = WindowKind;
    // When the load fails no card opens, and the unique_ptr frees the record.
    if (!record->LoadDirectly_FromDb(tableId, actionId))
        return;
    Vell_ShowEnCard(std::move(record));
}

void TNewDiaryF::StartNewItem(const TOxalSchedulerHit &span)
{
    // Without a handler on the slot the logged-in user is taken, or 0 when nobody is logged in.
    const int handler = span.hasResource ? int(span.resourceId) : (User_Info ? User_Info->User_id : 0);
    Vell_Routes().Diary.Vell_StartNewTaskEvent.Run(u"Νέα Εργασία ή Συμβάν"_s, handler, Oxal_FromQDateTime(span.start),
                                                   Oxal_FromQDateTime(span.finish));
}
