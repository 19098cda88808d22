#include <Oxal_Application.h>
#include <Vell_Startup.h>

int main(int argc, char *argv[])
{
    TOxalApplication app(argc, argv);
    TOxalApplication::ProgramArguments() = TOxalApplication::arguments().mid(1);
    return Vell_RunProgram();
}
