#pragma once

#include <Oxal_CoreLib1.h>

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTableView>
#include <QTest>
#include <QWidget>

// How an amount reaches a store in the tests of every window where amounts
// are typed: key by key, so that what the editor refuses at the key (a letter,
// a second separator) never reaches the text, and the keypad's point becomes
// the locale's comma.
//
// The table's columns: the text typed, the text the editor then shows, and
// the amount stored, in cents.
inline void Test_AddTypedAmountColumns()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cents");
}

inline void Test_AddTypedAmountRows()
{
    QTest::newRow("a letter inside") << QStringLiteral("9a0") << QStringLiteral("90") << 9000;
    QTest::newRow("a letter after the decimals") << QStringLiteral("12,5x") << QStringLiteral("12,5") << 1250;
    QTest::newRow("the keypad's point") << QStringLiteral("7.25") << QStringLiteral("7,25") << 725;
    QTest::newRow("a second separator") << QStringLiteral("3,4,5") << QStringLiteral("3,45") << 345;
}

// The same keys in a number edit of fixed shape ("0,00"), whose text always
// holds its count of decimals and whose separator key moves the caret to the
// first decimal, so that a second separator types over the decimals. The edit
// shows the locale's separator whichever mark was typed.
inline void Test_AddTypedAmountRowsOfFixedShape(int decimals)
{
    const QString zeros(decimals, QLatin1Char('0'));
    const auto shape = [&zeros](const QString &whole, const QString &decimalsTyped) {
        return whole + Oxal_LocaleDecimalSeparator() + (decimalsTyped + zeros).left(zeros.size());
    };
    QTest::newRow("a letter inside") << QStringLiteral("9a0") << shape(QStringLiteral("90"), {}) << 9000;
    QTest::newRow("a letter after the decimals") << QStringLiteral("12,5x") << shape(QStringLiteral("12"), QStringLiteral("5")) << 1250;
    QTest::newRow("the keypad's point") << QStringLiteral("7.25") << shape(QStringLiteral("7"), QStringLiteral("25")) << 725;
    QTest::newRow("a second separator") << QStringLiteral("3,4,5") << shape(QStringLiteral("3"), QStringLiteral("5")) << 350;
}

// The window is made active and the edit focused, its whole text selected
// and typed over.
inline bool Test_TypeAmount(QWidget *edit, const QString &typed)
{
    edit->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(edit->window(), 60000))
        return false;
    edit->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([edit] { return edit->hasFocus(); }))
        return false;
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, typed);
    return true;
}

// The grid's current cell gets the text as a user types into it: the first key
// opens the cell's editor and the rest go to that editor, which is returned
// still open (null when none opened).
inline QLineEdit *Test_TypeAmountInCell(QTableView *cells, const QString &typed)
{
    cells->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(cells->window(), 60000))
        return nullptr;
    cells->setFocus();
    QTest::keyClicks(cells, typed.left(1));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (editor)
        QTest::keyClicks(editor, typed.mid(1));
    return editor;
}
