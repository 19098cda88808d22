/*
 * Opens windows through the opener it was given and imitates a user's typing and dropping by
 * sending Qt events straight to the widgets.
 */
#include "Tavrion_WindowDriver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

TTestWindowDriver::TTestWindowDriver(TOpener opener)
    : m_opener(std::move(opener))
{
}

TOxalFormF *TTestWindowDriver::open(int kind, const QVariant &key) const
{
    // Without an opener, or when it refuses the kind, the answer is null.
    if (!m_opener || !m_opener(kind, key))
        return nullptr;
    return Find_WindowForm(kind, key);
}

int TTestWindowDriver::visibleWindows()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            ++count;
    return count;
}

void TTestWindowDriver::typeText(QWidget *control, const QString &text)
{
    // The letter travels as the event's text under an unknown key code, so no key mapping is
    // needed for Greek.
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

void TTestWindowDriver::dropInView(QAbstractItemView *view, const QPoint &viewportPos)
{
    QMimeData data;
    data.setData(view->model()->mimeTypes().value(0), QByteArray());
    // The enter event must come first: Qt passes a drop only to a widget that accepted the enter.
    QDragEnterEvent enter(viewportPos, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDropEvent drop(QPointF(viewportPos), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
}
