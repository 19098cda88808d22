#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream(stderr) << "usage: tavrion-server --database PATH [--port N] [--compress]\n";
    return 2;
}
