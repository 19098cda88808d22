/*
 * Checks that the calculated size is the sum of all screens' widths with the first screen's height
 * alone: two screens of 1920 by 1080 give 3840 by 1080.
 */
#include "Oxal_Screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

class TestScreens : public QObject
{
    Q_OBJECT
private slots:
    void screensSize();
};

void TestScreens::screensSize()
{
    Oxal_CalcScreensSize();
    const QList<QScreen *> screens = QGuiApplication::screens();
    int width = 0;
    for (const QScreen *screen : screens)
        width += screen->geometry().width();
    QCOMPARE(Oxal_ScreensSize().Width, width);
    QCOMPARE(Oxal_ScreensSize().Height, screens.isEmpty() ? 0 : screens.first()->geometry().height());
}

QTEST_MAIN(TestScreens)
#include "tst_Screens.moc"
