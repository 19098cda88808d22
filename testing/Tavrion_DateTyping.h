#pragma once

#include <QDate>
#include <QString>
#include <QTest>
#include <QWidget>

// How a date reaches a store, a run or a search in the tests of every
// subsystem: typed over the edit's text with key clicks, then either still
// in the edit when the command comes or left by Tab first.
//
// The table's columns: the text typed ("" empties the edit), whether the edit
// is left before the command, and the date that may be taken (invalid for a
// text that is no date and for an emptied one).
inline void Test_AddTypedDateColumns()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("leave");
    QTest::addColumn<QDate>("date");
}

inline void Test_AddTypedDateRows()
{
    const QDate valid(2026, 3, 20);
    QTest::newRow("no such day, in the edit") << QStringLiteral("31/02/2026") << false << QDate();
    QTest::newRow("no such day, left") << QStringLiteral("31/02/2026") << true << QDate();
    QTest::newRow("emptied, in the edit") << QString() << false << QDate();
    QTest::newRow("emptied, left") << QString() << true << QDate();
    QTest::newRow("a date, in the edit") << QStringLiteral("20/03/2026") << false << valid;
    QTest::newRow("a date, left") << QStringLiteral("20/03/2026") << true << valid;
}

// The window is made active and the edit focused, its whole text selected
// (as focusing it selects it) and typed over, or cleared with Backspace.
inline bool Test_TypeDate(QWidget *edit, const QString &typed, bool leave)
{
    edit->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(edit->window(), 60000))
        return false;
    edit->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([edit] { return edit->hasFocus(); }))
        return false;
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (typed.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, typed);
    if (leave)
        QTest::keyClick(edit, Qt::Key_Tab);
    return true;
}
