/*
 * Gives scheduler tests a ready view over data sets held in memory, and helpers to act on it like
 * a user. Rows written by addUser and addEvent reach the view through the storage and the
 * resources. Points come from the view's own layout, by centreOf and slotPoint, and go back in as
 * mouse events by sendMouse and drag, so tests need no fixed pixel positions.
 */
#pragma once

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_SchedulerResources.h"
#include "Oxal_SchedulerStorage.h"
#include "Oxal_SchedulerView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

// Events and handlers written in the test, a storage and resources over
// them, and a day view of Monday 2 March 2026 grouped by handler, two per
// page, from 08:00 in quarters of an hour.
struct SchedulerFixture
{
    // The order matters: members are destroyed from the last to the first, so the view goes before
    // the storage and resources it shows, and these before the data sets they read.
    TOxalDataSet events;
    TOxalDataSet users;
    TOxalSchedulerStorage storage;
    TOxalSchedulerResources resources;
    TOxalSchedulerView view;

    static QDate day() { return QDate(2026, 3, 2); }
    static QDateTime at(int hour, int minute) { return QDateTime(day(), QTime(hour, minute)); }

    SchedulerFixture()
    {
        events.addFields({{QStringLiteral("DI_ID"), TOxalFieldType::Integer},
                          {QStringLiteral("DI_SUBJECT"), TOxalFieldType::String, 60},
                          {QStringLiteral("DI_START"), TOxalFieldType::DateTime},
                          {QStringLiteral("DI_FINISH"), TOxalFieldType::DateTime},
                          {QStringLiteral("EN_USER"), TOxalFieldType::Integer},
                          {QStringLiteral("DI_COLOR"), TOxalFieldType::Integer},
                          {QStringLiteral("EN_MEMO"), TOxalFieldType::Memo},
                          {QStringLiteral("DI_TYPE"), TOxalFieldType::Integer},
                          {QStringLiteral("DI_OPTIONS"), TOxalFieldType::Integer},
                          {QStringLiteral("EN_CATEG"), TOxalFieldType::Integer}});
        events.open();
        users.addFields({{QStringLiteral("USR_ID"), TOxalFieldType::Integer},
                         {QStringLiteral("USR_NAME"), TOxalFieldType::String, 40}});
        users.open();
        // Two handlers just fill a page of two, so the resource bar stays hidden; a third would
        // bring it up and take 16 pixels off the layout's height.
        addUser(10, QStringLiteral("Παπαδόπουλος"));
        addUser(20, QStringLiteral("Νικολάου"));
        storage.setFieldMap({QStringLiteral("DI_SUBJECT"), QStringLiteral("DI_TYPE"), QStringLiteral("DI_FINISH"),
                             QStringLiteral("DI_ID"), QStringLiteral("DI_COLOR"), QStringLiteral("EN_MEMO"),
                             QStringLiteral("DI_OPTIONS"), QStringLiteral("EN_USER"), QStringLiteral("DI_START")});
        storage.setCustomFields({QStringLiteral("EN_CATEG")});
        storage.setDataSet(&events);
        resources.setDataSet(&users, QStringLiteral("USR_ID"), QStringLiteral("USR_NAME"));
        view.setStorage(&storage);
        view.setResources(&resources);
        view.setGrouping(TOxalSchedulerGrouping::ByResource);
        view.setResourcesPerPage(2);
        view.setTimeScale(15);
        // At a scale of 15 minutes this makes 480 / 15 = 32 the first row.
        view.setFirstVisibleTime(QTime(8, 0));
        view.goToDate(day());
        // No layout has been asked for up to here, so the first one already reads this size, even
        // though the view is not shown yet.
        view.resize(800, 600);
    }

    void addUser(int id, const QString &name)
    {
        users.append();
        users.fieldByName(QStringLiteral("USR_ID")).setInteger(id);
        users.fieldByName(QStringLiteral("USR_NAME")).setString(name);
        users.post();
    }

    // An empty caption is replaced by one with the id in it, so events can be told apart by their
    // text. The colour, type, options and category fields are not set here.
    void addEvent(int id, int user, const QDateTime &start, const QDateTime &finish, const QString &caption = {})
    {
        events.append();
        events.fieldByName(QStringLiteral("DI_ID")).setInteger(id);
        events.fieldByName(QStringLiteral("EN_USER")).setInteger(user);
        events.fieldByName(QStringLiteral("DI_START")).setDateTime(start);
        events.fieldByName(QStringLiteral("DI_FINISH")).setDateTime(finish);
        events.fieldByName(QStringLiteral("DI_SUBJECT"))
            .setString(caption.isEmpty() ? QStringLiteral("Δικάσιμος %1").arg(id) : caption);
        events.fieldByName(QStringLiteral("EN_MEMO")).setString(QStringLiteral("Σημείωμα %1").arg(id));
        events.post();
    }

    // The three events of most tests: two of handler 10, one of handler 20.
    void addThreeEvents()
    {
        addEvent(1, 10, at(9, 0), at(9, 30));
        addEvent(2, 20, at(10, 0), at(11, 0));
        addEvent(3, 10, at(13, 0), at(13, 30));
    }

    bool show()
    {
        view.show();
        // Returns as soon as the window is exposed, and false if that takes longer than a minute.
        return QTest::qWaitForWindowExposed(&view, 60000);
    }

    // Centre of the first rectangle of the event, well away from the resize edges unless it is
    // very small; (-1, -1) when the event has no rectangle in the period shown.
    QPoint centreOf(qint64 id) const
    {
        const QList<QRect> rects = view.eventRects(id);
        return rects.isEmpty() ? QPoint(-1, -1) : rects.front().center();
    }

    // The point of the empty slot at `time` in the column at `x`.
    QPoint slotPoint(int x, const QTime &time) const
    {
        // Goes down the column pixel by pixel to the first hit that starts at the time, which is
        // the top of the row, then half a row further to stay off its edge. The test rules out no
        // more than the area Nothing, so the caller must choose an x where the slot is free. Gives
        // (-1, -1) when the time is not in sight.
        for (int y = 0; y < view.height(); ++y) {
            const TOxalSchedulerHit hit = view.hitTest(QPoint(x, y));
            if (hit.start.isValid() && hit.start.time() == time && hit.area != TOxalSchedulerArea::Nothing)
                return QPoint(x, y + TOxalSchedulerLayout::RowHeight / 2);
        }
        return QPoint(-1, -1);
    }

    // `buttons` are those held once the event has happened: mouseMoveEvent ignores moves without
    // the left one, and a release passes none. The event is sent, not posted, so the view has
    // dealt with it on return.
    void sendMouse(QEvent::Type type, const QPoint &point, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent event(type, point, view.mapToGlobal(point), Qt::LeftButton, buttons, modifiers);
        QApplication::sendEvent(&view, &event);
    }

    void drag(const QPoint &from, const QPoint &to)
    {
        sendMouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // A first step just over the drag distance, 12 pixels if that is 10, turns the press into
        // a drag or resize; the next move then carries it to the target.
        sendMouse(QEvent::MouseMove, from + QPoint(0, QApplication::startDragDistance() + 2), Qt::LeftButton);
        sendMouse(QEvent::MouseMove, to, Qt::LeftButton);
        sendMouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
};
