// A workstation that dies with running work timers, for the crash test:
// arguments the server's port, the private folder and the ID of an action
// of the demo office. It logs in, starts a telephone timer with comments,
// lets it count 20 seconds of an injected clock, starts a timer bound to the
// action (the first goes on break), lets the main window's timers run to the
// sixty-second save, says "saved" and waits to be killed.

#include "ChronoTestDesk.h"

#include <OxalRxTimerLst.h>
#include <Vell_MChrono.h>
#include <Vell_OneEnClass.h>

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

void runTicks(TOxalRxTimerList &timers, qint64 &now, int seconds)
{
    for (int second = 0; second < seconds; ++second) {
        now += 1000;
        timers.TimerTick();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4)
        return 2;
    TChronoTestDesk desk(quint16(arguments.at(1).toUInt()), arguments.at(2));
    if (!desk.logIn())
        return 3;
    qint64 now = 0;
    const auto clock = [&now] { return now; };
    TOxalRxTimerList timers(nullptr, clock);
    timers.Add(1000, true, [](TOxalRxTimerEvent *) { Vell_TickChronos(); });
    int saves = 0;
    timers.Add(60000, true, [&saves](TOxalRxTimerEvent *) {
        Vell_SaveCurrentChronos();
        ++saves;
    });
    timers.Activate();
    Vell_ShowChronos();
    TMChronoF *form = Vell_ChronosForm();
    if (!form)
        return 4;
    form->Clock = clock;
    Chrono_AnswerMemoBox(2, QStringLiteral("Κλήση κ. Ιωάννου για την εξόφληση"), true);
    form->NewChronoLExecute();
    runTicks(timers, now, 20);
    auto record = std::make_unique<TOneEnClass>(desk.station.dm);
    if (!record->LoadDirectly_FromDb(1024, arguments.at(3).toInt()))
        return 5;
    Vell_StartChronoForEnerg(*record);
    runTicks(timers, now, 40);
    if (saves != 1 || form->ChronoCount() != 2)
        return 6;
    timers.Deactivate();
    std::puts("saved");
    std::fflush(stdout);
    return QApplication::exec();
}
