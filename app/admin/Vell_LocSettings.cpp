#include "Vell_LocSettings.h"

#include <Oxal_IniFiles.h>
#include <Vell_ApplInfo.h>
#include <Vell_ExtApplsSettings.h>
#include <Vell_SelectCasesSettings.h>

#include <QCoreApplication>

#include <functional>

namespace {

void withLocalSettingsFile(const std::function<void(TOxalIniFile &)> &work)
{
    bool nowOpened = false;
    if (!Vell_ApplInfo || !Vell_ApplInfo->OpenLocalIniIfNeeds(nowOpened) || !Vell_ApplInfo->Local_IniFile)
        return;
    work(*Vell_ApplInfo->Local_IniFile);
    if (nowOpened)
        Vell_ApplInfo->CloseLocalIni();
}

} // namespace

void Load_User_IniSettings(qint32 flags)
{
    withLocalSettingsFile([flags](TOxalIniFile &ini) {
        if (flags & Vell_LocSettingsWorkstation) {
            Vell_Load_NewDocumentSettings();
            if (Vell_ApplInfo->Holders_Info.LoadTelLocalSettings_Holder)
                Vell_ApplInfo->Holders_Info.LoadTelLocalSettings_Holder(ini);
            Vell_Load_AutoStartCurrEnergSettings();
            Vell_Load_LastAccLogSettings();
        }
        if (flags & Vell_LocSettingsExtAppls)
            Vell_ReadExtAppls(ini, *Vell_ApplInfo);
    });
    QCoreApplication::processEvents();
}

void Save_User_IniSettings(qint32 flags)
{
    withLocalSettingsFile([flags](TOxalIniFile &ini) {
        if (flags & Vell_LocSettingsExtAppls)
            Vell_WriteExtAppls(ini, *Vell_ApplInfo);
    });
}
