/*
 * Reads and writes the workstation's settings and the companion program list through the local
 * settings file, one group per bit of the flags. Both public functions hand a lambda to
 * withLocalSettingsFile, which checks Vell_ApplInfo and the file first, so the lambdas use them
 * untested. Values travel between the file and the shared Vell_ApplInfo; loading also repaints the
 * wallpaper, and storing re-arms the reminders.
 */
#include "Vell_LocSettings.h"

#include <Oxal_IniFiles.h>
#include <Oxal_LongRun.h>
#include <Oxal_MainFormF.h>
#include <Vell_Alarm.h>
#include <Vell_ApplInfo.h>
#include <Vell_ExtApplsSettings.h>
#include <Vell_SelectCasesSettings.h>
#include <Vell_UserSettings.h>

#include <functional>

namespace {

// When there is no Vell_ApplInfo or the file can't be opened, `work` is skipped and the caller is
// told nothing.
void withLocalSettingsFile(const std::function<void(TOxalIniFile &)> &work)
{
    bool nowOpened = false;
    if (!Vell_ApplInfo || !Vell_ApplInfo->OpenLocalIniIfNeeds(nowOpened) || !Vell_ApplInfo->Local_IniFile)
        return;
    work(*Vell_ApplInfo->Local_IniFile);
    // Only a file opened by this call is closed, so a caller that already had it open can go on
    // using it.
    if (nowOpened)
        Vell_ApplInfo->CloseLocalIni();
}

void restoreMainWallpaper()
{
    if (auto *main = qobject_cast<TOxalMainFormF *>(Vell_ApplInfo->MainForm))
        main->Restore_Wallpaper();
}

// The reminders run by what was just saved: switching them on while the
// timer stood still checks at once rather than a whole period later.
void rearmReminders()
{
    TAlarm_Info *alarm = Vell_AlarmInfo();
    if (!alarm)
        return;
    alarm->StoreToIni();
    const TVell_MainWindowHooks &hooks = Vell_ApplInfo->MainWindow_Hooks;
    const bool enabled = alarm->Alarm_IsEnabled();
    const bool running = hooks.Is_AlarmTimerEnabled_Holder && hooks.Is_AlarmTimerEnabled_Holder();
    if (!running && enabled)
        alarm->When_AlarmTimer_IsCalled();
    // The period is set before the timer is enabled, so it starts with the interval just saved.
    if (hooks.Set_AlarmTimerPeriod_Holder)
        hooks.Set_AlarmTimerPeriod_Holder(alarm->TimerDt_Msecs());
    if (hooks.Enable_AlarmTimer_Holder)
        hooks.Enable_AlarmTimer_Holder(enabled);
    if (!enabled && hooks.Show_AlarmCounters_Holder)
        hooks.Show_AlarmCounters_Holder(false);
}

} // namespace

void Load_User_IniSettings(qint32 flags)
{
    withLocalSettingsFile([flags](TOxalIniFile &ini) {
        if (flags & Vell_LocSettingsWorkstation) {
            Vell_ReadUserSettings(ini, *Vell_ApplInfo);
            // Comes after Vell_ReadUserSettings, so that the main window repaints from the values
            // just read.
            restoreMainWallpaper();
            if (Vell_ApplInfo->Holders_Info.LoadTelLocalSettings_Holder)
                Vell_ApplInfo->Holders_Info.LoadTelLocalSettings_Holder(ini);
            Vell_Load_AutoStartCurrEnergSettings();
            Vell_Load_LastAccLogSettings();
        }
        if (flags & Vell_LocSettingsExtAppls)
            Vell_ReadExtAppls(ini, *Vell_ApplInfo);
    });
    // The windows that show the settings repaint with them at once.
    TOxalLongRun::PaintPending();
}

void Save_User_IniSettings(qint32 flags)
{
    withLocalSettingsFile([flags](TOxalIniFile &ini) {
        if (flags & Vell_LocSettingsWorkstation) {
            Vell_WriteUserSettings(ini, *Vell_ApplInfo);
            Vell_Store_AutoStartCurrEnergSettings();
            rearmReminders();
        }
        if (flags & Vell_LocSettingsExtAppls)
            Vell_WriteExtAppls(ini, *Vell_ApplInfo);
    });
    TOxalLongRun::PaintPending();
}
