#include <Oxal_Application.h>
#include <Oxal_LocalTimeZone.h>
#include <Vell_Startup.h>

int main(int argc, char *argv[])
{
    Oxal_ReadLocalTimeZoneOnce();
    TOxalApplication app(argc, argv);
    TOxalApplication::ProgramArguments() = TOxalApplication::arguments().mid(1);
    return Vell_RunProgram();
}
