// A program guarded by TOneInstance, for the single-instance tests: a later
// start hands its command line over and ends with 0 inside the guard's
// constructor. A copy that finds no running one says "alone" and ends
// with 3, or with "--stay" keeps running until it is killed.
#include "InstCtrl.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    TOneInstance guard(&window);
    std::puts(guard.IsFirstInstance() ? "alone" : "unguarded");
    std::fflush(stdout);
    if (!QCoreApplication::arguments().contains(QStringLiteral("--stay")))
        return 3;
    return QApplication::exec();
}
