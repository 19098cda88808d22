#pragma once

#include <QList>
#include <QString>

// The layout of one sheet of labels, as a ".lap" settings file keeps it.
// Lengths are in centimetres.

enum LabelID_Position { aiLabLeft = 0, aiLabRight = 1, ailabBottom = 2 };

// The identifier box: a small memo beside or under the label text.
struct TID_InfoRec
{
    bool HasID = false; // the loaded template has one
    int FontSize = 0;   // kept for the settings file's sake; nothing reads it
    int Rotation = 0;   // likewise
    LabelID_Position Position = aiLabRight;

    bool operator==(const TID_InfoRec &) const = default;
};

// Barcode kinds by the report engine's numbers. The report layer hands all
// three Code 128 kinds (5, 6, 7) to libzint as plain Code 128, which picks
// the subsets A, B and C itself: the three draw the same symbol.
struct TBarCode_InfoRec
{
    bool HasBarCode = false; // the loaded template has one
    int Rotation = 0;        // kept for the settings file's sake; nothing reads it
    unsigned char BarCodeKind = 5;

    bool operator==(const TBarCode_InfoRec &) const = default;
};

struct TInfoRec
{
    static constexpr int DefaultCols = 3;
    static constexpr int DefaultRows = 8;

    TID_InfoRec ID_Info;
    TBarCode_InfoRec BC_Info;
    double PageW = 21;
    double PageH = 29.7;
    double TopMarg = 1;
    double BottomMarg = 1;
    double LeftMarg = 1;
    double RightMarg = 1;
    double SpaceCol = 0.03; // between columns
    double SpaceRow = 0.03; // at the foot of each row
    int Cols = DefaultCols;
    int Rows = DefaultRows;
    int FontSize = 9; // points
    QString FontName = QStringLiteral("Tahoma");

    bool operator==(const TInfoRec &) const = default;
};

// One barcode kind: its name in the settings file, its number and the name
// the settings window shows.
struct TOxalLabelBarcodeKind
{
    QString fileName;
    unsigned char number;
    QString shownName;
};

// The six kinds, in the order of the settings window's list.
const QList<TOxalLabelBarcodeKind> &Oxal_LabelBarcodeKinds();
// Names are compared in upper case; any other name is Code 128A (5).
unsigned char Oxal_LabelBarcodeKindOfName(const QString &name);
// The settings file's name of a kind; a number outside the table is named as Code 128A.
QString Oxal_LabelBarcodeKindName(unsigned char number);

// "LEFT", "RIGHT", "BOTTOM"; any other text reads as right.
LabelID_Position Oxal_LabelIDPositionOfName(const QString &name);
QString Oxal_LabelIDPositionName(LabelID_Position position);
