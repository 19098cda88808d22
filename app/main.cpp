#include <Vell_Startup.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return Vell_RunProgram();
}
