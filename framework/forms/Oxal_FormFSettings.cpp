// The per-window settings of TOxalFormF: file, section, position and the
// values of whole groups of controls.
#include "Oxal_FormF.h"

#include "Oxal_ApplLib.h"
#include "Oxal_CoreLib1.h"
#include "Oxal_IniFiles.h"
#include "Oxal_MultiValues.h"
#include "Oxal_Strings.h"
#include "Oxal_TextSplit.h"

#include <QDir>
#include <QFileInfo>

#include <array>

using namespace Qt::StringLiterals;

namespace {

const QString PositionKey = u"WRECT"_s;
const QString PositionDefault = u"50,50,0,0"_s;
const QString RevisionKey = u"ViewColsRev"_s;
constexpr int IdsPerKey = 10;
constexpr int MaxIdsReadPerKey = 13;

// Keeps a window reachable: at most 30 pixels short of the screens' edges.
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

void TOxalFormF::readPosition(bool position, bool size)
{
    int top = 0, left = 0, clientWidth = 0, clientHeight = 0;
    ReadPosSizeVars_FromIni(top, left, clientWidth, clientHeight);
    if (size) {
        SetClientSize(clientWidth > 0 ? clientWidth : width(), clientHeight > 0 ? clientHeight : height());
    }
    QWidget *frame = frameWidget();
    if (position)
        frame->move(left, top);
    keepReachable(frame);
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

// The first key holds 11 IDs and every later full key 10: a key is written
// after each position that is a multiple of 10.
void TOxalFormF::Save_ItemObjIds(const TOxalStrings &ITems, const QString &ASection)
{
    TOxalIniFile &file = ini();
    file.WriteInteger(IniSection, ASection + u"_ITEMSNUM"_s, qint32(ITems.Count()));
    QString running;
    int keyNumber = 0;
    for (qsizetype p = 0; p < ITems.Count(); ++p) {
        if (!running.isEmpty())
            running += u',';
        running += QString::number(ITems.Objects(p));
        if (p > 0 && p % IdsPerKey == 0) {
            file.WriteString(IniSection, ASection + u'_' + QString::number(++keyNumber), running);
            running.clear();
        }
    }
    if (!running.isEmpty())
        file.WriteString(IniSection, ASection + u'_' + QString::number(++keyNumber), running);
}

void TOxalFormF::Load_ItemObjIds(TOxalStrings &ITems, const QString &ASection)
{
    ITems.Clear();
    TOxalIniFile &file = ini();
    const qint32 count = file.ReadInteger(IniSection, ASection + u"_ITEMSNUM"_s, 0);
    if (count <= 0)
        return;
    for (int n = 1; n <= count / IdsPerKey + 1; ++n) {
        std::array<QString, MaxIdsReadPerKey> parts;
        DELIMSTRING_INTOARRAY(file.ReadString(IniSection, ASection + u'_' + QString::number(n), QString()), u","_s,
                              parts);
        for (const QString &part : parts) {
            if (!part.isEmpty())
                ITems.AddObject(part, Oxal_TrimStrToInt(part));
        }
    }
}
