#pragma once

#include <QLocale>
#include <QWidget>
#include <QtTest>

// Shared by the widget tests: the Greek locale for the whole run, and a visible
// window with the focus so that key and focus events reach the widgets.

inline void pinGreekLocale()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
}

inline bool showAndActivate(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window, 60000);
}

inline void focusWidget(QWidget *widget)
{
    widget->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}

// Typed key by key as text: the test library's key clicks know only ASCII.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
