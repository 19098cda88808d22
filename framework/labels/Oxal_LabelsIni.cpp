/*
 * Carries the sheet layout between LData and a settings file with the sections DIMENSIONS, BARCODE
 * and ID. Reading gives a missing key the value of a fresh TInfoRec; writing uses the same keys,
 * so the two methods must change together. Both end by remembering the file name, which later
 * decides where an update is saved. Whether the template has an identifier or a barcode is not
 * kept in the file, so reading leaves those flags alone.
 */
#include "Oxal_LabelsLib.h"

#include <Oxal_IniFiles.h>

using namespace Qt::StringLiterals;

namespace {

const QString Dimensions = u"DIMENSIONS"_s;
const QString BarCode = u"BARCODE"_s;
const QString ID = u"ID"_s;

// A count of columns or rows below 1 would leave the layout without labels
// and divide by zero: it reads as the default.
int readCount(const TOxalIniFile &ini, const QString &key, int defaultCount)
{
    const int count = ini.ReadInteger(Dimensions, key, defaultCount);
    return count >= 1 ? count : defaultCount;
}

} // namespace

void TOxalLabels_Info::Read_Settings_FromIni(const QString &FileName)
{
    const TOxalIniFile ini(FileName);
    // A fresh record supplies the fallbacks, so a file without PageW gives 21 whatever LData held
    // before.
    const TInfoRec defaults;
    LData.PageW = ini.ReadFloat(Dimensions, u"PageW"_s, defaults.PageW);
    LData.PageH = ini.ReadFloat(Dimensions, u"PageH"_s, defaults.PageH);
    LData.TopMarg = ini.ReadFloat(Dimensions, u"TopMargin"_s, defaults.TopMarg);
    LData.BottomMarg = ini.ReadFloat(Dimensions, u"BottomMargin"_s, defaults.BottomMarg);
    LData.LeftMarg = ini.ReadFloat(Dimensions, u"LeftMargin"_s, defaults.LeftMarg);
    LData.RightMarg = ini.ReadFloat(Dimensions, u"RightMargin"_s, defaults.RightMarg);
    LData.Cols = readCount(ini, u"Columns"_s, TInfoRec::DefaultCols);
    LData.Rows = readCount(ini, u"Rows"_s, TInfoRec::DefaultRows);
    LData.SpaceCol = ini.ReadFloat(Dimensions, u"SpaceBetwCols"_s, defaults.SpaceCol);
    LData.SpaceRow = ini.ReadFloat(Dimensions, u"SpaceBetwRows"_s, defaults.SpaceRow);
    LData.FontSize = ini.ReadInteger(Dimensions, u"FontSize"_s, defaults.FontSize);
    LData.FontName = ini.ReadString(Dimensions, u"FontName"_s, defaults.FontName);
    // The fallback passes through the same lookup: a missing key gives the name of 5,
    // "bcCode128A", which turns back into 5.
    LData.BC_Info.BarCodeKind
        = Oxal_LabelBarcodeKindOfName(ini.ReadString(BarCode, u"Kind"_s, Oxal_LabelBarcodeKindName(5)));
    LData.ID_Info.Position = Oxal_LabelIDPositionOfName(ini.ReadString(ID, u"Position"_s, u"RIGHT"_s));
    Current_INIFName = FileName;
}

void TOxalLabels_Info::Write_Settings_ToIni(const QString &FileName)
{
    TOxalIniFile ini(FileName);
    ini.WriteFloat(Dimensions, u"PageW"_s, LData.PageW);
    ini.WriteFloat(Dimensions, u"PageH"_s, LData.PageH);
    ini.WriteFloat(Dimensions, u"TopMargin"_s, LData.TopMarg);
    ini.WriteFloat(Dimensions, u"BottomMargin"_s, LData.BottomMarg);
    ini.WriteFloat(Dimensions, u"LeftMargin"_s, LData.LeftMarg);
    ini.WriteFloat(Dimensions, u"RightMargin"_s, LData.RightMarg);
    ini.WriteInteger(Dimensions, u"Columns"_s, LData.Cols);
    ini.WriteInteger(Dimensions, u"Rows"_s, LData.Rows);
    ini.WriteFloat(Dimensions, u"SpaceBetwCols"_s, LData.SpaceCol);
    ini.WriteFloat(Dimensions, u"SpaceBetwRows"_s, LData.SpaceRow);
    ini.WriteInteger(Dimensions, u"FontSize"_s, LData.FontSize);
    ini.WriteString(Dimensions, u"FontName"_s, LData.FontName);
    ini.WriteString(BarCode, u"Kind"_s, Oxal_LabelBarcodeKindName(LData.BC_Info.BarCodeKind));
    ini.WriteString(ID, u"Position"_s, Oxal_LabelIDPositionName(LData.ID_Info.Position));
    // A write that throws skips this line, so after a failure the former file name stays current.
    Current_INIFName = FileName;
}
