/*
 * Starts the program against a test server, logs in through the login dialog, and checks that the
 * please-wait window covers the loading of the help tables. An event filter on the application
 * records the window's text and the number of loaded action types at each show and hide. The test
 * then reads those records: one show with no types loaded, one hide with some.
 */
#include "ShellTestEnv.h"

#include <Oxal_BusyWind.h>
#include <Oxal_DataSet.h>
#include <Oxal_HTMLabel.h>
#include <VellGlobals.h>
#include <Vell_LoginF.h>
#include <Vell_ShellKinds.h>

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Notes what the please-wait window showed when it came up and went, and how
// many action types the help tables held at either moment.
class TBusyWatch : public QObject
{
public:
    // Filtering the application object catches the window whenever it is created, so no pointer to
    // it is needed beforehand.
    TBusyWatch() { qApp->installEventFilter(this); }
    ~TBusyWatch() override { qApp->removeEventFilter(this); }

    QStringList shownTexts;
    QList<int> typesWhenShown;
    QList<int> typesWhenHidden;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *busy = qobject_cast<TOxalBusyFormF *>(watched);
        if (busy && event->type() == QEvent::Show) {
            shownTexts.append(busy->HTM1->GetFullHTMLText());
            typesWhenShown.append(actionTypes());
        } else if (busy && event->type() == QEvent::Hide) {
            typesWhenHidden.append(actionTypes());
        }
        // False lets the event go on to its receiver; the watch only looks.
        return false;
    }

private:
    static int actionTypes()
    {
        auto *globals = qobject_cast<TVellGlobF *>(Appl_Info->Appl_GlobalsForm);
        // -1 means there is no globals form yet, which the test can tell from an empty table's 0.
        return globals ? globals->ETypesT->recordCount() : -1;
    }
};

} // namespace

class TestLoginBusyWind : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void busyWindowWhileTheHelpTablesLoad()
    {
        TShellTestEnv env;
        QVERIFY(env.startServer());
        env.knowServer();
        TTestWindowDriver::answer<TVellLoginF>(VellKind_Login, [](TVellLoginF *dialog) {
            dialog->NameEd->setText(TTestOffice::adminUser());
            dialog->PasswEd->setText(TTestOffice::adminPassword());
            QTest::mouseClick(dialog->OkB, Qt::LeftButton);
            return false;
        });
        // Must stand before startUp(), during which the window comes and goes.
        const TBusyWatch watch;
        QVERIFY(env.startUp());
        QCOMPARE(watch.shownTexts,
                 QStringList{u"<P align=\"center\">Ανάγνωση Βοηθητικών πινάκων από τον Server</P>"_s});
        QCOMPARE(watch.typesWhenShown, QList<int>{0});
        QCOMPARE(watch.typesWhenHidden.size(), 1);
        QVERIFY(watch.typesWhenHidden.first() > 0);
        QVERIFY(Oxal_BusyWindow());
        QVERIFY(!Oxal_BusyWindow()->isVisible());
        QVERIFY(Appl_Info->MainForm->isVisible());
    }
};

QTEST_MAIN(TestLoginBusyWind)
#include "tst_LoginBusyWind.moc"
