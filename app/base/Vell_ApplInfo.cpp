#include "Vell_ApplInfo.h"

#include "Vell_LockInfo.h"
#include "Vell_Registry.h"
#include "Vell_TelInfo.h"

#include <Oxal_BuildDate.h>
#include <Oxal_DateTime.h>

#include <QDate>

TVell_ApplInfo *Vell_ApplInfo = nullptr;

namespace {

const QString chronoSaveFileName = QStringLiteral("Chrono_TempSaved_Bin_v1.bin");
constexpr TColor lightYellow = 0xD7FFFF; // red 255, green 255, blue 215 as the framework stores colours

// The day this program was compiled, as the information box shows it.
TDateTime buildDate()
{
    const QDate date = Oxal_BuildDate();
    return Oxal_EncodeDate(date.year(), date.month(), date.day());
}

} // namespace

TVell_ApplInfo::TVell_ApplInfo() = default;

TVell_ApplInfo::~TVell_ApplInfo()
{
    // The history list goes before the telephony information that holds it.
    if (Tel_Info)
        Tel_Info->History.reset();
}

void TVell_ApplInfo::Init_Info()
{
    TOxal_ApplInfo::Init_Info();
    Store_Appl_IniSettings_Holder = nullptr;
    ReStore_Appl_IniSettings_Holder = nullptr;
    ZephFilesInfo = std::make_unique<TZephFiles_Info>();
    LG_Info = std::make_unique<TVell_LGInfo>();
    Dikogr_Info = {};
    Vell_DeptAccessSettings = {};
    Enshma_Info = {};
    PlusInfo = {};
    UserLogInfo = {};
    DefUV = {};
    MaxRR = {};
    Tel_Info = std::make_unique<TTelephony_Info>();
    LocalInfo = {};
    CollCust = {};
    Coll_Info = {};
    Holders_Info.LocateCase_ByID_Holder = nullptr;
    Holders_Info.GetCaseUsers_Holder = nullptr;
    FilesInfo->NeedsTemplRTFFolders = true;
    FilesInfo->NeedsTemplXLSFolders = true;
    DateGridColor = lightYellow;
    NeedsTimers = true;
    PathsList.clear();
    ProgramsList.clear();
    BuildDate = buildDate();
    // The network information window installs its hook when it comes.
    HoldersInfo->Appl_GetLockInfoText_Holder = &Vell_GetLockInfoText;
    for (auto &printer : LocalPrinters)
        printer = {};
    SelectCaseComplex_Holder = nullptr;
    OnTheFly = {};
    ExtExtSubAgentsList.clear();
    En_Memo_IS_Blob = false;
    En_Memo_MaxLen = 300;
}

void TVell_ApplInfo::Calc_LocalPaths()
{
    TOxal_ApplInfo::Calc_LocalPaths();
    ZephFilesInfo->ChronoSaveFName = FilesInfo->Private_Path + chronoSaveFileName;
    ZephFilesInfo->RemoteFiles_Path = FilesInfo->Local_Path + QStringLiteral("RemoteFiles/");
}
