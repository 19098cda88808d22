/*
 * Carries the list of companion programs between the application information and its settings
 * section: reading replaces the list in memory and caps it, writing stores it as it stands.
 */
#include "Vell_ExtApplsSettings.h"

#include <Oxal_ApplLib.h>
#include <Oxal_IniFiles.h>

#include <QStringList>

namespace {

const QString ExtApplsSection = QStringLiteral("EXT_APPLS");

} // namespace

void Vell_ReadExtAppls(const TOxalIniFile &ini, TOxal_ApplInfo &info)
{
    QStringList programs;
    ini.ReadStrings(ExtApplsSection, programs);
    info.ProgramsList = programs.mid(0, Vell_MaxExtAppls);
}

void Vell_WriteExtAppls(TOxalIniFile &ini, const TOxal_ApplInfo &info)
{
    ini.WriteStrings(ExtApplsSection, info.ProgramsList);
}
