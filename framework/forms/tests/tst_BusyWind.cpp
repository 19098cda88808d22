#include "FormsTestEnv.h"

#include "Oxal_BusyWind.h"
#include "Oxal_HTMLabel.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestBusyWind : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs first: nothing has made the window yet.
    void closeBeforeAnyShowDoesNothing()
    {
        Close_BusyWind();
        QVERIFY(!Oxal_BusyWindow());
    }

    void showsCentredOverTheMainWindow()
    {
        QGuiApplication::setApplicationDisplayName(u"Tavrion"_s);
        TFormsTestEnv env;
        env.main->setGeometry(101, 51, 1001, 701);
        Show_BusyWind(u"<P align=\"center\">Ανάγνωση</P>"_s);
        TOxalBusyFormF *window = Oxal_BusyWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->size(), QSize(403, 42));
        QCOMPARE(window->windowTitle(), u"Tavrion: Παρακαλώ Περιμένετε..."_s);
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        const QRect main = env.main->frameGeometry();
        const QRect own = window->frameGeometry();
        QCOMPARE(own.left(), main.left() + (main.width() - own.width()) / 2);
        QCOMPARE(own.top(), main.top() + (main.height() - own.height()) / 2);
        QCOMPARE(window->HTM1->Text(), u"Ανάγνωση"_s);
        QCOMPARE(window->HTM1->geometry(), window->rect());
        Close_BusyWind();
        QVERIFY(!window->isVisible());
    }

    void secondShowReusesTheWindow()
    {
        TFormsTestEnv env;
        Show_BusyWind(u"Πρώτο"_s);
        TOxalBusyFormF *first = Oxal_BusyWindow();
        Show_BusyWind(u"Δεύτερο"_s);
        QCOMPARE(Oxal_BusyWindow(), first);
        QCOMPARE(first->HTM1->Text(), u"Δεύτερο"_s);
        const QWidgetList windows = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(windows.cbegin(), windows.cend(),
                               [](const QWidget *w) { return qobject_cast<const TOxalBusyFormF *>(w) != nullptr; }),
                 1);
        Close_BusyWind();
    }

    void refusesToCloseWhileShown()
    {
        TFormsTestEnv env;
        Show_BusyWind(u"Περιμένετε"_s);
        TOxalBusyFormF *window = Oxal_BusyWindow();
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        Close_BusyWind();
        QVERIFY(!window->isVisible());
        Show_BusyWind(u"Ξανά"_s);
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        Close_BusyWind();
    }
};

QTEST_MAIN(TestBusyWind)
#include "tst_BusyWind.moc"
