/*
 * Moves groups of per-user settings between the application information and the disk. Each load or
 * store goes through withLocalIni, which borrows the settings file if it is already open and
 * otherwise opens and closes it around the work. The complex search's criteria are the exception,
 * kept in a file of their own. Apart from Vell_StoreSelectCasesSettings, the functions take it for
 * granted that Vell_ApplInfo exists.
 */
#include "Vell_SelectCasesSettings.h"

#include "Vell_ApplInfo.h"
#include "Vell_CriteriaFiles.h"

#include <Oxal_IniFiles.h>

#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The loads and the stores share these names. Changing one would leave the values already in
// users' files unread, and the defaults would take their place.
const QString selectWaysSection = u"CURRENT_SELECT_WAYS"_s;
const QString selectWaysKey = u"Select_Cases"_s;
const QString lastAccSection = u"LASTACC_LOG_SETTINGS"_s;
const QString autoStartSection = u"AUTO_START_CURR_ENERG"_s;

QString selectCasesFile()
{
    // Private_Path must end in its separator, since the name is simply appended. The path is built
    // anew on each call and so follows a change of the folder.
    return Vell_ApplInfo->FilesInfo->Private_Path + u"Select_Cases.dat"_s;
}

// Runs `work` on the per-user settings file, closing it afterwards only when
// it was opened for this.
void withLocalIni(const std::function<void(TOxalIniFile &)> &work)
{
    // Tells whether the open was made here. A caller that already holds the file open finds it
    // still open afterwards, so its own use of Local_IniFile is not cut short.
    bool nowOpened = false;
    // When the file cannot be had, the work is skipped without a message: a load leaves the fields
    // as they were, and a store writes nothing.
    if (!Vell_ApplInfo->OpenLocalIniIfNeeds(nowOpened) || !Vell_ApplInfo->Local_IniFile)
        return;
    work(*Vell_ApplInfo->Local_IniFile);
    if (nowOpened)
        Vell_ApplInfo->CloseLocalIni();
}

} // namespace

// Reads the search mode and the saved criteria into OnTheFly, where Vell_StoreSelectCasesSettings
// later takes them from.
void Vell_LoadSelectCasesSettings()
{
    TVell_OnTheFly &fly = Vell_ApplInfo->OnTheFly;
    if (fly.SelectCases_Mode_Loaded)
        return;
    // Set before the reading, so a failed read is not tried again in this run. It also keeps a
    // later search from overwriting the mode and criteria the user has changed since the first
    // one.
    fly.SelectCases_Mode_Loaded = true;
    // Mode 1 is taken when the key is absent.
    withLocalIni([&fly](TOxalIniFile &ini) { fly.SelectCases_Mode = ini.ReadInteger(selectWaysSection, selectWaysKey, 1); });
    // On a first run there is no criteria file yet, and the criteria in memory stay as they are.
    if (QFile::exists(selectCasesFile()))
        fly.GetYpothCriteria = Vell_ReadCriteriaFile(selectCasesFile());
}

void Vell_StoreSelectCasesSettings()
{
    // The main window may store its settings when there is no application information; there is
    // then nothing to save.
    if (!Vell_ApplInfo)
        return;
    const TVell_OnTheFly &fly = Vell_ApplInfo->OnTheFly;
    withLocalIni([&fly](TOxalIniFile &ini) { ini.WriteInteger(selectWaysSection, selectWaysKey, fly.SelectCases_Mode); });
    // Settings are saved on the way out: a folder that refuses the file
    // keeps the earlier one, and the criteria of this run are lost only.
    QString error;
    // The criteria are written even when the settings file could not be opened, as the two files
    // do not depend on each other. The error text is dropped.
    Vell_WriteCriteriaFile(selectCasesFile(), fly.GetYpothCriteria, error);
}

// Fills the whole of the last-accessed settings in one pass, while the saving is split into four
// functions, one for each part. The flags default to true; the limits default to 10, 30, 50 or 100
// entries, according to the list.
void Vell_Load_LastAccLogSettings()
{
    TUserLog_Info &log = Vell_ApplInfo->UserLogInfo;
    withLocalIni([&log](TOxalIniFile &ini) {
        log.Last_SynallLog = ini.ReadDefboolean(lastAccSection, u"LogSynall"_s, true);
        log.Max_LastCust = ini.ReadDefInteger(lastAccSection, u"MaxLog_Cust"_s, 100);
        log.Max_lastAnti = ini.ReadDefInteger(lastAccSection, u"MaxLog_Anti"_s, 100);
        log.Max_lastEdik = ini.ReadDefInteger(lastAccSection, u"MaxLog_Edik"_s, 10);
        log.max_lastAdik = ini.ReadDefInteger(lastAccSection, u"MaxLog_Adik"_s, 10);
        log.Max_lastDEP = ini.ReadDefInteger(lastAccSection, u"MaxLog_Dep"_s, 30);
        log.Max_lastSymb = ini.ReadDefInteger(lastAccSection, u"MaxLog_Symb"_s, 10);
        log.max_lastepaf = ini.ReadDefInteger(lastAccSection, u"MaxLog_Epaf"_s, 50);
        // Only the actions window's own settings write this one.
        log.Last_CaseEnergLog = ini.ReadBool(lastAccSection, u"LogCasesEnerg"_s, true);
        // Unlike the flag before it, this limit is written when absent, so a file can hold
        // "MaxLogCasesEnerg" with 100 and still have no "LogCasesEnerg".
        log.Max_LastCaseEnerg = ini.ReadDefInteger(lastAccSection, u"MaxLogCasesEnerg"_s, 100);
        log.Last_CasesLOg = ini.ReadDefboolean(lastAccSection, u"LogCases"_s, true);
        log.Max_LastCases = ini.ReadDefInteger(lastAccSection, u"MaxLogCases"_s, 100);
        log.Last_LGDocsLog = ini.ReadDefboolean(lastAccSection, u"LogLgDocs"_s, true);
        log.Max_LastLGDocs = ini.ReadDefInteger(lastAccSection, u"MaxLogLgDocs"_s, 100);
    });
}

// The day counts and the flags treat an absent key differently. A missing "DateOffSet1" sets
// EnDate1 to 3 whatever it held before, whereas a missing "On_LoginDispEnerg" leaves AutoDispEnerg
// alone, so the flags need their starting values before this call.
void Vell_Load_AutoStartCurrEnergSettings()
{
    TAutoTimerInfo &display = Vell_ApplInfo->AutoTimer_Info;
    withLocalIni([&display](TOxalIniFile &ini) {
        display.EnDate1 = ini.ReadDefInteger(autoStartSection, u"DateOffSet1"_s, 3);
        display.EnDate2 = ini.ReadDefInteger(autoStartSection, u"DateOffSet2"_s, 10);
        display.LimDate1 = ini.ReadDefInteger(autoStartSection, u"LimDateOffSet1"_s, 3);
        display.LimDate2 = ini.ReadDefInteger(autoStartSection, u"LimDateOffSet2"_s, 15);
        display.AutoDispEnerg = ini.ReadDefboolean(autoStartSection, u"On_LoginDispEnerg"_s, display.AutoDispEnerg);
        display.AutoDispEkkr = ini.ReadDefboolean(autoStartSection, u"On_LoginDispEkkr"_s, display.AutoDispEkkr);
        display.AutoDispAlways = ini.ReadDefboolean(autoStartSection, u"On_LoginDispAlways"_s, display.AutoDispAlways);
    });
}

// Writes what the fields hold at that moment. Called before the load, it would replace the user's
// saved values with the starting ones.
void Vell_Store_AutoStartCurrEnergSettings()
{
    const TAutoTimerInfo &display = Vell_ApplInfo->AutoTimer_Info;
    withLocalIni([&display](TOxalIniFile &ini) {
        ini.WriteInteger(autoStartSection, u"DateOffSet1"_s, display.EnDate1);
        ini.WriteInteger(autoStartSection, u"DateOffSet2"_s, display.EnDate2);
        ini.WriteInteger(autoStartSection, u"LimDateOffSet1"_s, display.LimDate1);
        ini.WriteInteger(autoStartSection, u"LimDateOffSet2"_s, display.LimDate2);
        ini.WriteBool(autoStartSection, u"On_LoginDispEnerg"_s, display.AutoDispEnerg);
        ini.WriteBool(autoStartSection, u"On_LoginDispEkkr"_s, display.AutoDispEkkr);
        ini.WriteBool(autoStartSection, u"On_LoginDispAlways"_s, display.AutoDispAlways);
    });
}

// Writes only the persons' keys of the section that the four parts share, so that saving one
// window's settings leaves the other parts' values in the file untouched.
void Vell_Store_LastSynallLogSettings()
{
    const TUserLog_Info &log = Vell_ApplInfo->UserLogInfo;
    withLocalIni([&log](TOxalIniFile &ini) {
        ini.WriteBool(lastAccSection, u"LogSynall"_s, log.Last_SynallLog);
        ini.WriteInteger(lastAccSection, u"MaxLog_Cust"_s, log.Max_LastCust);
        ini.WriteInteger(lastAccSection, u"MaxLog_Anti"_s, log.Max_lastAnti);
        ini.WriteInteger(lastAccSection, u"MaxLog_Edik"_s, log.Max_lastEdik);
        ini.WriteInteger(lastAccSection, u"MaxLog_Adik"_s, log.max_lastAdik);
        ini.WriteInteger(lastAccSection, u"MaxLog_Dep"_s, log.Max_lastDEP);
        ini.WriteInteger(lastAccSection, u"MaxLog_Symb"_s, log.Max_lastSymb);
        ini.WriteInteger(lastAccSection, u"MaxLog_Epaf"_s, log.max_lastepaf);
    });
}

void Vell_Store_LastCasesLogSettings()
{
    const TUserLog_Info &log = Vell_ApplInfo->UserLogInfo;
    withLocalIni([&log](TOxalIniFile &ini) {
        ini.WriteBool(lastAccSection, u"LogCases"_s, log.Last_CasesLOg);
        ini.WriteInteger(lastAccSection, u"MaxLogCases"_s, log.Max_LastCases);
    });
}

// The flag's key first appears in the file through this function; from then on
// Vell_Load_LastAccLogSettings reads the stored value instead of its default of true.
void Vell_Store_LastCaseEnergLogSettings()
{
    const TUserLog_Info &log = Vell_ApplInfo->UserLogInfo;
    withLocalIni([&log](TOxalIniFile &ini) {
        ini.WriteBool(lastAccSection, u"LogCasesEnerg"_s, log.Last_CaseEnergLog);
        ini.WriteInteger(lastAccSection, u"MaxLogCasesEnerg"_s, log.Max_LastCaseEnerg);
    });
}

void Vell_Store_LastLGDocsLogSettings()
{
    const TUserLog_Info &log = Vell_ApplInfo->UserLogInfo;
    withLocalIni([&log](TOxalIniFile &ini) {
        ini.WriteBool(lastAccSection, u"LogLgDocs"_s, log.Last_LGDocsLog);
        ini.WriteInteger(lastAccSection, u"MaxLogLGDocs"_s, log.Max_LastLGDocs);
    });
}
