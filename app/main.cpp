#include <Oxal_Application.h>
#include <Oxal_LocalTimeZone.h>
#include <Vell_PlatformTheme.h>
#include <Vell_Startup.h>

#include <QLibraryInfo>

#include <clocale>

int main(int argc, char *argv[])
{
    Oxal_ReadLocalTimeZoneOnce();
    Vell_UseGtkDialogsWhenInstalled(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    TOxalApplication app(argc, argv);
    // Qt took the workstation's locale for the C library too; the libraries
    // that print numbers into files keep the C locale's point, and what a
    // person reads is formatted by QLocale.
    setlocale(LC_NUMERIC, "C");
    TOxalApplication::ProgramArguments() = TOxalApplication::arguments().mid(1);
    return Vell_RunProgram();
}
