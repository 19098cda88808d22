#include <Oxal_Application.h>
#include <Vell_Startup.h>

int main(int argc, char *argv[])
{
    TOxalApplication app(argc, argv);
    return Vell_RunProgram();
}
