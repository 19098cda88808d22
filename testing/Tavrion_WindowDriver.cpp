#include "Tavrion_WindowDriver.h"

#include <QApplication>
#include <QTest>

TTestWindowDriver::TTestWindowDriver(TOpener opener)
    : m_opener(std::move(opener))
{
}

TOxalFormF *TTestWindowDriver::open(int kind, const QVariant &key) const
{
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
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}
