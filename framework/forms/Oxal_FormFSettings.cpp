// The per-window settings of TOxalFormF: file, section, position and the
// values of whole groups of controls.
#include "Oxal_FormF.h"

#include "Oxal_ApplLib.h"
#include "Oxal_CoreLib1.h"
#include "Oxal_DateFromTo.h"
#include "Oxal_IniFiles.h"
#include "Oxal_ItemObjIds.h"
#include "Oxal_MdiFrameInside.h"
#include "Oxal_MultiValues.h"
#include "Oxal_Screens.h"
#include "Oxal_Strings.h"
#include "Oxal_WindowPlacement.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>


using namespace Qt::StringLiterals;

namespace {

const QString RevisionKey = u"ViewColsRev"_s;

const QString PositionKey = u"WRECT"_s;
const QString PositionDefault = u"50,50,0,0"_s;

// Keeps a window reachable: at most 30 pixels short of the screens' edges (the
// summed width of all screens, the height of the first).
void keepReachable(QWidget *frame)
{
    const TOxalScreensSize &screens = Oxal_ScreensSize();
    frame->move(std::min(frame->x(), screens.Width - 30), std::min(frame->y(), screens.Height - 30));
}

} // namespace

QString TOxalFormF::SettingsFileName() const
{
    if (!Appl_Info || !Appl_Info->FilesInfo)
        return QString();
    return bool_LocalIni ? Appl_Info->FilesInfo->Local_IniFName : Appl_Info->FilesInfo->IniFName;
}

void TOxalFormF::MakeSureRightIniIsOpened(int PlusAttr)
{
    const QString fileName = SettingsFileName();
    if (!QFileInfo::exists(fileName))
        QDir().mkpath(QFileInfo(fileName).absolutePath());
    TheIniFile = std::make_unique<TOxalIniFile>(fileName);
    if (PlusAttr & 0x01)
        ReadPosSize_FromIni();
    if (PlusAttr & 0x10)
        LoadedViewColsRevision = TheIniFile->ReadInteger(IniSection, RevisionKey, 0);
    if (PlusAttr & 0x02)
        WritePosSize_ToIni();
    if ((PlusAttr & 0x20) && NeededViewColsRevision != LoadedViewColsRevision)
        TheIniFile->WriteInteger(IniSection, RevisionKey, NeededViewColsRevision);
}

void TOxalFormF::MakeSureRightIniIsClosed()
{
    TheIniFile.reset();
}

TOxalIniFile &TOxalFormF::ini()
{
    if (!TheIniFile)
        MakeSureRightIniIsOpened(0);
    return *TheIniFile;
}

void TOxalFormF::applyPosition(const TOxalWinPos &stored, bool position, bool size)
{
    // The area opens a window maximised while its active one is: the stored
    // place is then the one the window goes back to. Placed as it stood, the
    // frame stayed marked maximised, without its caption, at the stored size.
    QMdiSubWindow *maximisedFrame = MdiFrame() && MdiFrame()->isMaximized() ? MdiFrame() : nullptr;
    if (maximisedFrame)
        maximisedFrame->showNormal();
    placeAt(stored, position, size);
    if (maximisedFrame)
        maximisedFrame->showMaximized();
}

void TOxalFormF::placeAt(const TOxalWinPos &stored, bool position, bool size)
{
    if (size)
        SetClientSize(stored.ClientWidth > 0 ? stored.ClientWidth : width(),
                      stored.ClientHeight > 0 ? stored.ClientHeight : height());
    QWidget *frame = frameWidget();
    if (position)
        frame->move(stored.Left, stored.Top);
    if (QMdiSubWindow *mdiFrame = MdiFrame())
        Oxal_FitInsideArea(*mdiFrame);
    else
        keepReachable(frame);
}

void TOxalFormF::readPosition(bool position, bool size)
{
    // A stand-alone window that never stored a position opens centred, not
    // at the default corner.
    const bool centre = position && !MdiFrame() && !ini().ValueExists(IniSection, PositionKey);
    TOxalWinPos stored;
    ReadPosSizeVars_FromIni(stored.Top, stored.Left, stored.ClientWidth, stored.ClientHeight);
    applyPosition(stored, position && !centre, size);
    if (centre)
        Oxal_CentreWindow(this);
}

void TOxalFormF::ReadPosSize_FromIni()
{
    readPosition(true, true);
}

void TOxalFormF::ReadSize_FromIni()
{
    readPosition(false, true);
}

void TOxalFormF::ReadPos_FromIni()
{
    readPosition(true, false);
}

void TOxalFormF::ReadPosSizeVars_FromIni(int &T, int &L, int &CW, int &CH)
{
    ini().ReadWinPosSizeIntoVars(IniSection, PositionKey, PositionDefault, T, L, CW, CH);
}

void TOxalFormF::WritePosSize_ToIni()
{
    const QWidget *frame = frameWidget();
    ini().WriteString(IniSection, PositionKey, Oxal_WinPosToStr(TOxalWinPos{frame->x(), frame->y(), width(), height()}));
}

void TOxalFormF::IniWriteInteger(const QString &ident, qint32 v) { ini().WriteInteger(IniSection, ident, v); }
qint32 TOxalFormF::IniReadInteger(const QString &ident, qint32 dv) { return ini().ReadInteger(IniSection, ident, dv); }
qint32 TOxalFormF::IniReadDefInteger(const QString &ident, qint32 dv) { return ini().ReadDefInteger(IniSection, ident, dv); }
void TOxalFormF::IniWriteString(const QString &ident, const QString &v) { ini().WriteString(IniSection, ident, v); }
QString TOxalFormF::IniReadString(const QString &ident, const QString &dv) { return ini().ReadString(IniSection, ident, dv); }
QString TOxalFormF::IniReadDefString(const QString &ident, const QString &dv) { return ini().ReadDefString(IniSection, ident, dv); }
void TOxalFormF::iniWriteFloat(const QString &ident, double v) { ini().WriteFloat(IniSection, ident, v); }
double TOxalFormF::IniReadFloat(const QString &ident, double dv) { return ini().ReadFloat(IniSection, ident, dv); }
void TOxalFormF::iniWriteBool(const QString &ident, bool v) { ini().WriteBool(IniSection, ident, v); }
bool TOxalFormF::IniReadBool(const QString &ident, bool dv) { return ini().ReadBool(IniSection, ident, dv); }
bool TOxalFormF::IniReadDefBool(const QString &ident, bool dv) { return ini().ReadDefboolean(IniSection, ident, dv); }
void TOxalFormF::IniWriteDate(const QString &ident, TDateTime v) { ini().WriteDate(IniSection, ident, v); }
TDateTime TOxalFormF::IniReadDate(const QString &ident, TDateTime dv) { return ini().ReadDate(IniSection, ident, dv); }
void TOxalFormF::IniWriteTime(const QString &ident, TDateTime v) { ini().WriteTime(IniSection, ident, v); }
TDateTime TOxalFormF::IniReadTime(const QString &ident, TDateTime dv) { return ini().ReadTime(IniSection, ident, dv); }
void TOxalFormF::IniWriteDateTime(const QString &ident, TDateTime v) { ini().WriteDateTime(IniSection, ident, v); }
TDateTime TOxalFormF::IniReadDateTime(const QString &ident, TDateTime dv) { return ini().ReadDateTime(IniSection, ident, dv); }

void TOxalFormF::IniWriteDatePair(const QString &ident, TDateTime from, TDateTime to)
{
    ini().WriteDatePair(IniSection, ident, from, to);
}

void TOxalFormF::IniReadDatePair(const QString &ident, TDateTime dfrom, TDateTime dto, TDateTime &from,
                                 TDateTime &to)
{
    ini().ReadDatePair(IniSection, ident, dfrom, dto, from, to);
}

void TOxalFormF::IniWriteDateFromTo(const QString &Ident, const TOxalDateFromTo &AC)
{
    ini().WriteDateFromTo(IniSection, Ident, {AC.DateFrom(), AC.DateTo(), AC.HowUseRange()});
}

void TOxalFormF::IniReadDateFromTo(const QString &Ident, TOxalDateFromTo &AC, TDateTime dv1, TDateTime dv2,
                                   THowUseRange dv3)
{
    TOxalDateRangeValues range;
    ini().ReadDateFromTo(IniSection, Ident, range, dv1, dv2, dv3);
    AC.SetDateFrom(range.DateFrom);
    AC.SetDateTo(range.DateTo);
    AC.SetHowUseRange(range.HowUseRange);
}

void TOxalFormF::IniWriteSection(const QString &ASection, const QStringList &AStrings)
{
    ini().WriteStrings(ASection, AStrings);
}

void TOxalFormF::IniReadSection(const QString &ASection, QStringList &AStrings)
{
    ini().ReadStrings(ASection, AStrings);
}

void TOxalFormF::IniWriteMultiVal(const QList<QWidget *> &Ctrls, const QStringList &Names, bool UseObjVal)
{
    Oxal_WriteMultiVal(ini(), IniSection, Ctrls, Names, UseObjVal);
}

void TOxalFormF::IniReadMultiVal(const QList<QWidget *> &Ctrls, const QStringList &Names, const QVariantList &DefVals,
                                 bool UseObjVal)
{
    Oxal_ReadMultiVal(ini(), IniSection, Ctrls, Names, DefVals, UseObjVal);
}

void TOxalFormF::OIniWriteMultiVal(TOxalIniFile &OIni, const QList<QWidget *> &Ctrls, const QStringList &Names,
                                   bool UseObjVal)
{
    Oxal_WriteMultiVal(OIni, IniSection, Ctrls, Names, UseObjVal);
}

void TOxalFormF::OIniReadMultiVal(TOxalIniFile &OIni, const QList<QWidget *> &Ctrls, const QStringList &Names,
                                  const QVariantList &DefVals, bool UseObjVal)
{
    Oxal_ReadMultiVal(OIni, IniSection, Ctrls, Names, DefVals, UseObjVal);
}

void TOxalFormF::IniWriteMultiValIntObj(const QList<QWidget *> &Ctrls, const QStringList &Names)
{
    Oxal_WriteMultiValIntObj(ini(), IniSection, Ctrls, Names);
}

void TOxalFormF::IniReadMultiValIntObj(const QList<QWidget *> &Ctrls, const QStringList &Names,
                                       const QVariantList &DefVals)
{
    Oxal_ReadMultiValIntObj(ini(), IniSection, Ctrls, Names, DefVals);
}

// The string holder keeps combo boxes by index whatever UseObjVal says.
void TOxalFormF::SHWriteMultiVal(TOxalStrHolder &SH, const QList<QWidget *> &Ctrls, const QStringList &Names, bool)
{
    Oxal_SHWriteMultiVal(SH, Ctrls, Names);
}

void TOxalFormF::SHReadMultiVal(TOxalStrHolder &SH, const QList<QWidget *> &Ctrls, const QStringList &Names,
                                const QVariantList &DefVals, bool)
{
    Oxal_SHReadMultiVal(SH, Ctrls, Names, DefVals);
}

TOxalIdListStore TOxalFormF::fileIdListStore()
{
    TOxalIniFile &file = ini();
    return {
        [this, &file](const QString &key, qint32 value) { file.WriteInteger(IniSection, key, value); },
        [this, &file](const QString &key, qint32 fallback) { return file.ReadInteger(IniSection, key, fallback); },
        [this, &file](const QString &key, const QString &value) { file.WriteString(IniSection, key, value); },
        [this, &file](const QString &key) { return file.ReadString(IniSection, key, QString()); },
    };
}

void TOxalFormF::Save_ItemObjIds(const TOxalStrings &ITems, const QString &ASection)
{
    Oxal_SaveItemObjIds(ITems, ASection, fileIdListStore());
}

void TOxalFormF::Load_ItemObjIds(TOxalStrings &ITems, const QString &ASection)
{
    Oxal_LoadItemObjIds(ITems, ASection, fileIdListStore());
}

TOxalStrings &TOxalFormF::SettingsStrings()
{
    if (!IniOxalStrings)
        IniOxalStrings = std::make_unique<TOxalStrings>();
    return *IniOxalStrings;
}

void TOxalFormF::SL_ReadPosSize()
{
    TOxalWinPos stored;
    SettingsStrings().ReadRectPosSizeIntoVars(PositionKey, PositionDefault, stored.Top, stored.Left,
                                              stored.ClientWidth, stored.ClientHeight);
    applyPosition(stored, true, true);
}

void TOxalFormF::SL_WritePosSize()
{
    const QWidget *frame = frameWidget();
    SettingsStrings().WriteRectPosSize(PositionKey, frame->y(), frame->x(), width(), height());
}

void TOxalFormF::SL_WriteInteger(const QString &ident, qint32 v) { SettingsStrings().WriteInteger(ident, v); }
qint32 TOxalFormF::SL_ReadInteger(const QString &ident, qint32 dv) { return SettingsStrings().ReadInteger(ident, dv); }
qint32 TOxalFormF::SL_ReadDefInteger(const QString &ident, qint32 dv) { return SettingsStrings().ReadDefInteger(ident, dv); }
void TOxalFormF::SL_WriteString(const QString &ident, const QString &v) { SettingsStrings().WriteString(ident, v); }
QString TOxalFormF::SL_ReadString(const QString &ident, const QString &dv) { return SettingsStrings().ReadString(ident, dv); }
QString TOxalFormF::SL_ReadDefString(const QString &ident, const QString &dv) { return SettingsStrings().ReadDefString(ident, dv); }
void TOxalFormF::SL_WriteFloat(const QString &ident, double v) { SettingsStrings().WriteFloat(ident, v); }
double TOxalFormF::SL_ReadFloat(const QString &ident, double dv) { return SettingsStrings().ReadFloat(ident, dv); }
void TOxalFormF::SL_WriteBool(const QString &ident, bool v) { SettingsStrings().WriteBool(ident, v); }
bool TOxalFormF::SL_ReadBool(const QString &ident, bool dv) { return SettingsStrings().ReadBool(ident, dv); }
bool TOxalFormF::SL_ReadDefBool(const QString &ident, bool dv) { return SettingsStrings().ReadDefboolean(ident, dv); }
void TOxalFormF::SL_WriteDate(const QString &ident, TDateTime v) { SettingsStrings().WriteDate(ident, v); }
TDateTime TOxalFormF::SL_ReadDate(const QString &ident, TDateTime dv) { return SettingsStrings().ReadDate(ident, dv); }
void TOxalFormF::SL_WriteTime(const QString &ident, TDateTime v) { SettingsStrings().WriteTime(ident, v); }
TDateTime TOxalFormF::SL_ReadTime(const QString &ident, TDateTime dv) { return SettingsStrings().ReadTime(ident, dv); }
void TOxalFormF::SL_WriteDateTime(const QString &ident, TDateTime v) { SettingsStrings().WriteDateTime(ident, v); }
TDateTime TOxalFormF::SL_ReadDateTime(const QString &ident, TDateTime dv) { return SettingsStrings().ReadDateTime(ident, dv); }

void TOxalFormF::SL_WriteDatePair(const QString &ident, TDateTime from, TDateTime to)
{
    SettingsStrings().WriteDatePair(ident, from, to);
}

void TOxalFormF::SL_ReadDatePair(const QString &ident, TDateTime dfrom, TDateTime dto, TDateTime &from, TDateTime &to)
{
    SettingsStrings().ReadDatePair(ident, dfrom, dto, from, to);
}

void TOxalFormF::SL_WriteMultiVal(const QList<QWidget *> &Ctrls, const QStringList &Names, bool UseObjVal)
{
    Oxal_SLWriteMultiVal(SettingsStrings(), Ctrls, Names, UseObjVal);
}

void TOxalFormF::SL_ReadMultiVal(const QList<QWidget *> &Ctrls, const QStringList &Names, const QVariantList &DefVals,
                                 bool UseObjVal)
{
    Oxal_SLReadMultiVal(SettingsStrings(), Ctrls, Names, DefVals, UseObjVal);
}

TOxalIdListStore TOxalFormF::memoryIdListStore()
{
    TOxalStrings &memory = SettingsStrings();
    return {
        [&memory](const QString &key, qint32 value) { memory.WriteInteger(key, value); },
        [&memory](const QString &key, qint32 fallback) { return memory.ReadInteger(key, fallback); },
        [&memory](const QString &key, const QString &value) { memory.WriteString(key, value); },
        [&memory](const QString &key) { return memory.ReadString(key, QString()); },
    };
}

void TOxalFormF::SL_Save_ItemObjIds(const TOxalStrings &ITems, const QString &ASection)
{
    Oxal_SaveItemObjIds(ITems, ASection, memoryIdListStore());
}

void TOxalFormF::SL_Load_ItemObjIds(TOxalStrings &ITems, const QString &ASection)
{
    Oxal_LoadItemObjIds(ITems, ASection, memoryIdListStore());
}
