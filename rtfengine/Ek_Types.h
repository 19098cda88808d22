#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

enum TEkDataType : quint8 {
    ekdtUnknown = 0,
    ekdtString = 1,
    ekdtNumber = 2,
    ekdtBoolean = 3,
    ekdtDateTime = 4,
};

// How a compiled operand row is to be read by the run.
enum TEkRcTypes : quint8 {
    rcdata = 0,
    rcsimple = 1,
    rcnottext = 2,
};

// The format function wrapped around a value command; `precision` doubles as
// the picture format index of FIMG and the format-text index of FDTM.
struct TEkFieldFormat {
    qint32 fmtnumber = 0;
    qint32 precision = 18;
    qint32 decimals = 2;

    qint32 ImgFmt() const { return precision; }
    qint32 NDtStr() const { return precision; }
};

// The compiled form of one operand or value command.
struct TEkRowContent {
    QString stestf;
    QString Dalias;
    QString Field;
    QString sout;
    qint32 NField = -1;
    TEkFieldFormat fmt{0, 0, 0};
    TEkRcTypes ftype = rcsimple;
    quint8 DefinedType = rcsimple;
    bool Defined = false;
};

// Kinds of the compiled command stream; the operand kinds 0..5, -1, -2 are
// also the kinds returned when one operand is read from an expression.
enum TEkCommandKind : qint32 {
    ckVariable = 0,
    ckFunction = 1,
    ckNumber = 2,
    ckString = 3,
    ckBoolean = 4,
    ckDate = 5,
    ckDotField = -1,
    ckField = -2,
    ckScan = -3,
    ckEndScan = -4,
    ckText = -5,
    ckRowStart = -6,
    ckRowEnd = -7,
    ckGroup = -10,
    ckScanEntry = -11,
    ckScanFooter = -12,
    ckExpression = -13,
    ckExpressionEnd = -14,
    ckCall = -15,
    ckFormattingOnly = -16,
    ckFontTable = -17,
    ckColorTable = -18,
    ckStyleSheet = -19,
    ckDocInfo = -20,
    ckWhileScan = -21,
    ckScanNext = -22,
    ckIf = -23,
    ckEndIf = -24,
    ckElse = -25,
    ckElsIf = -27,
    ckBegin = -9999,
    ckEnd = -10000,
};

// The operand kinds that stand for a value: a variable, a constant or a field.
constexpr bool Ek_IsValueKind(qint32 kind)
{
    return (kind >= ckVariable && kind <= ckDate) || kind == ckDotField || kind == ckField;
}

// Switches of a run.
enum TEkRTFOption : quint8 {
    eoGraphicsWmfCompatible = 0x01,
    eoGraphicsBinary = 0x02,
    eoClearMissedFields = 0x04,
    eoDotAsColon = 0x08,
    eoNumericFormatClearZero = 0x10,
    eoKeepFrtfPar = 0x20,
    eoProcessFormFields = 0x40,
};
using TEkRTFOptions = quint8;
