#pragma once

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_HTMLabel.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_PropertyKinds.h>
#include <Vell_SetupProperty.h>

#include <QApplication>
#include <QTimer>
#include <QtTest>

#include <functional>

#include <memory>

// The property cards' tests on the offscreen platform: the demo user's desk
// of the test office with the subsystem set up, a recorder for the message
// boxes, and every card closed unasked after each test.
class TPropertyCardDesk
{
public:
    // Through `port` when given: a recording proxy in front of the office.
    bool open(TTestOffice &office, quint16 port = 0)
    {
        if (!office.start())
            return false;
        desk = port ? std::make_unique<TTestWindowDesk>(port, QStringLiteral("PC-07"))
                    : std::make_unique<TTestWindowDesk>(office);
        if (!desk->open(1366, 768))
            return false;
        Vell_SetupProperty(*desk->info.Registry);
        return true;
    }

    void begin()
    {
        Init_GlWindArray();
        desk->makeCurrent();
        messages = std::make_unique<TOxalMessageRecorder>();
    }

    void end()
    {
        Test_DiscardWindowsOfKinds({VellKind_AProperty, VellKind_AReas});
        messages.reset();
    }

    // The first value of the office's query.
    static QVariant value(TTestOffice &office, const QString &sql, const QList<QVariant> &parameters = {})
    {
        return office.query(sql, parameters).rows.value(0).value(0);
    }

    static int kindOf(TTestOffice &office, int list, const QString &text)
    {
        return value(office, QStringLiteral("select VC_ID from T_VARCATEG where VC_CATEG = ? and VC_PERIG = ?"),
                     {list, text}).toInt();
    }

    // What the box naming a lock's holder said while `trigger` ran; the box
    // is closed as soon as it shows. Empty when none showed.
    static QString lockHolderText(const std::function<void()> &trigger)
    {
        QString holderText;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &watch, [&watch, &holderText] {
            auto *holder = qobject_cast<TOxalOneLockF *>(QApplication::activeModalWidget());
            if (!holder || !holder->isVisible())
                return;
            watch.stop();
            holderText = holder->HTMLabel1->HTMLText().join(u' ');
            holder->CloseWindow();
        });
        watch.start(10);
        trigger();
        return holderText;
    }

    std::unique_ptr<TTestWindowDesk> desk;
    std::unique_ptr<TOxalMessageRecorder> messages;
};
