/*
 * Copies the user's preferences between the settings file and the application information, one key
 * for each value. The reader often passes the field's current value as the default, so the
 * information should hold its initial values before the call. Both functions follow FilesInfo and
 * ZephFilesInfo unchecked, so these must be set. Reader and writer use the same keys for the same
 * fields, and a key added to one belongs in the other.
 */
#include "Vell_UserSettings.h"

#include "Vell_ApplInfo.h"

#include <Oxal_IniFiles.h>

#include <QString>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString userSettingsSection = u"USER_SETTINGS"_s;
constexpr TColor userSettingsWallpaperColor = 14811134;

// Older files kept one switch for the date and the time of a new action.
bool userSettingsOldAutoDateTime(const TOxalIniFile &ini)
{
    // ReadBool leaves an absent key absent, unlike the ReadDef calls used for the other keys, so
    // asking for the old switch does not bring it back into the file.
    return ini.ReadBool(userSettingsSection, u"NewEnerg_AutoDateTime"_s, false);
}

// Colours are stored as 32-bit integers, so the current colour is converted for the default and
// the result converted back.
TColor userSettingsColor(TOxalIniFile &ini, const QString &key, TColor current)
{
    return TColor(ini.ReadDefInteger(userSettingsSection, key, qint32(current)));
}

} // namespace

void Vell_ReadUserSettings(TOxalIniFile &ini, TVell_ApplInfo &info)
{
    const QString &s = userSettingsSection;
    // Where the field itself is the default, an absent key keeps what the information already
    // holds. That value also goes into the file, so a later change of the built-in default no
    // longer reaches this user.
    info.NormEdColor = userSettingsColor(ini, u"EditColor"_s, info.NormEdColor);
    info.SelEdColor = userSettingsColor(ini, u"EditSelColor"_s, info.SelEdColor);
    info.AutoSelectOn = ini.ReadDefboolean(s, u"AutoSelect"_s, info.AutoSelectOn);
    info.NormButColor = userSettingsColor(ini, u"BtnColor1"_s, info.NormButColor);
    info.SelButColor = userSettingsColor(ini, u"BtnColor2"_s, info.SelButColor);
    info.UseBitBtnGradient = ini.ReadDefboolean(s, u"BtnUseGradient"_s, info.UseBitBtnGradient);
    TFiles_Info &files = *info.FilesInfo;
    files.WallPaper_FName = ini.ReadDefString(s, u"WallPaper_FName"_s, files.WallPaper_FName);
    // Falls back to a fixed colour, not to the current one, so a value set in the information
    // before this call is lost when the key is absent.
    info.Wallpaper_Color = userSettingsColor(ini, u"WallPaper_Color"_s, userSettingsWallpaperColor);

    TDefValues &defaults = info.DefUV;
    defaults.DefDept_id = ini.ReadDefInteger(s, u"NewCase_Dept_ID"_s, defaults.DefDept_id);
    defaults.DefBasCateg_ID = ini.ReadDefInteger(s, u"NewCase_DefBasCateg_ID"_s, defaults.DefBasCateg_ID);
    defaults.dikast_id = ini.ReadDefInteger(s, u"NewCase_dikast_id"_s, defaults.dikast_id);
    defaults.dikuser_id = ini.ReadDefInteger(s, u"NewCase_dikuser_id"_s, defaults.dikuser_id);
    defaults.DefCust_id = ini.ReadDefInteger(s, u"NewCase_DefCust_id"_s, defaults.DefCust_id);
    // Unlike the new-case defaults above, an absent key gives -101 whatever the field held before.
    defaults.NewEnerg_DefUser = ini.ReadDefInteger(s, u"NewEnerg_DefUser"_s, -101);
    // Read before the two new keys, since it is the default of both. With the old switch on and
    // only NewEnerg_AutoDate stored as false, the date stays off and the time comes out on.
    const bool oldAutoDateTime = userSettingsOldAutoDateTime(ini);
    defaults.NewEnerg_AutoDate = ini.ReadDefboolean(s, u"NewEnerg_AutoDate"_s, oldAutoDateTime);
    defaults.NewEnerg_AutoTime = ini.ReadDefboolean(s, u"NewEnerg_AutoTime"_s, oldAutoDateTime);

    TZephFiles_Info &docs = *info.ZephFilesInfo;
    docs.TemplatesPath_forNew = ini.ReadDefString(s, u"TemplatesPath_forNew"_s, docs.TemplatesPath_forNew);
    // From here to WarnRemoteFiles the defaults are constants, so earlier values of these fields
    // do not survive the read.
    docs.UseWordProt = ini.ReadDefboolean(s, u"UseWordProt"_s, false);
    docs.UseExcelProt = ini.ReadDefboolean(s, u"UseExcelProt"_s, false);
    docs.Offversion = ini.ReadDefInteger(s, u"Offversion"_s, 9);
    // The types are at least 1: a stored 0 or negative number is raised. With the key absent the
    // file receives 0 while the field holds 1, and the two agree only after the next write.
    docs.DocType = std::max(1, ini.ReadDefInteger(s, u"DocType"_s, 0));
    docs.XlsType = std::max(1, ini.ReadDefInteger(s, u"XlsType"_s, 0));
    docs.MaxLocalFileSize = ini.ReadDefInteger(s, u"MaxLocalFileSize"_s, 0);
    docs.MaxLocalFileNum = ini.ReadDefInteger(s, u"MaxLocalFileNum"_s, 0);
    docs.WarnRemoteFiles = ini.ReadDefboolean(s, u"WarnRemoteFiles"_s, false);
    files.AutoTempDelete = ini.ReadDefboolean(s, u"AutoTempDelete"_s, files.AutoTempDelete);

    info.LocalInfo.Local_ThreadAnti_On = ini.ReadDefboolean(s, u"ThreadAnti_On"_s, info.LocalInfo.Local_ThreadAnti_On);
    files.AutoRefresh_Templates = ini.ReadDefboolean(s, u"AutoRefresh_Templates"_s, false);
    info.AutoTimer_Info.AutoPopup_Energ = ini.ReadDefboolean(s, u"User_PopupEnerg"_s, false);
    // The one switch with a fixed default of true: without the key it is on.
    info.UserLogInfo.User_DbLog_Enabled = ini.ReadDefboolean(s, u"User_DbLog_Enabled"_s, true);
    info.LocalInfo.Local_EnshmaEn_On = ini.ReadDefboolean(s, u"EnshmaEnerg"_s, false);
}

// Stores each field as it stands, so values that came from defaults are written too. The old key
// NewEnerg_AutoDateTime is neither updated nor removed.
void Vell_WriteUserSettings(TOxalIniFile &ini, const TVell_ApplInfo &info)
{
    const QString &s = userSettingsSection;
    ini.WriteInteger(s, u"EditColor"_s, qint32(info.NormEdColor));
    ini.WriteInteger(s, u"EditSelColor"_s, qint32(info.SelEdColor));
    ini.WriteBool(s, u"AutoSelect"_s, info.AutoSelectOn);
    ini.WriteInteger(s, u"BtnColor1"_s, qint32(info.NormButColor));
    ini.WriteInteger(s, u"BtnColor2"_s, qint32(info.SelButColor));
    ini.WriteBool(s, u"BtnUseGradient"_s, info.UseBitBtnGradient);
    const TFiles_Info &files = *info.FilesInfo;
    ini.WriteString(s, u"WallPaper_FName"_s, files.WallPaper_FName);
    ini.WriteInteger(s, u"WallPaper_Color"_s, qint32(info.Wallpaper_Color));

    const TDefValues &defaults = info.DefUV;
    ini.WriteInteger(s, u"NewCase_Dept_ID"_s, defaults.DefDept_id);
    ini.WriteInteger(s, u"NewCase_DefBasCateg_ID"_s, defaults.DefBasCateg_ID);
    ini.WriteInteger(s, u"NewCase_dikast_id"_s, defaults.dikast_id);
    ini.WriteInteger(s, u"NewCase_dikuser_id"_s, defaults.dikuser_id);
    ini.WriteInteger(s, u"NewCase_DefCust_id"_s, defaults.DefCust_id);
    ini.WriteInteger(s, u"NewEnerg_DefUser"_s, defaults.NewEnerg_DefUser);
    // Once these two keys are in the file, the old combined switch has no more effect on reading.
    ini.WriteBool(s, u"NewEnerg_AutoDate"_s, defaults.NewEnerg_AutoDate);
    ini.WriteBool(s, u"NewEnerg_AutoTime"_s, defaults.NewEnerg_AutoTime);

    const TZephFiles_Info &docs = *info.ZephFilesInfo;
    ini.WriteString(s, u"TemplatesPath_forNew"_s, docs.TemplatesPath_forNew);
    ini.WriteBool(s, u"UseWordProt"_s, docs.UseWordProt);
    ini.WriteBool(s, u"UseExcelProt"_s, docs.UseExcelProt);
    ini.WriteInteger(s, u"Offversion"_s, docs.Offversion);
    // Unless changed since the read, both types are at least 1 here, so a 0 in the file is
    // replaced by 1.
    ini.WriteInteger(s, u"DocType"_s, docs.DocType);
    ini.WriteInteger(s, u"XlsType"_s, docs.XlsType);
    ini.WriteInteger(s, u"MaxLocalFileSize"_s, docs.MaxLocalFileSize);
    ini.WriteInteger(s, u"MaxLocalFileNum"_s, docs.MaxLocalFileNum);
    ini.WriteBool(s, u"WarnRemoteFiles"_s, docs.WarnRemoteFiles);
    ini.WriteBool(s, u"AutoTempDelete"_s, files.AutoTempDelete);

    ini.WriteBool(s, u"ThreadAnti_On"_s, info.LocalInfo.Local_ThreadAnti_On);
    ini.WriteBool(s, u"AutoRefresh_Templates"_s, files.AutoRefresh_Templates);
    ini.WriteBool(s, u"User_PopupEnerg"_s, info.AutoTimer_Info.AutoPopup_Energ);
    ini.WriteBool(s, u"User_DbLog_Enabled"_s, info.UserLogInfo.User_DbLog_Enabled);
    ini.WriteBool(s, u"EnshmaEnerg"_s, info.LocalInfo.Local_EnshmaEn_On);
}
