#pragma once

#include "Oxal_Types.h"

#include <QList>
#include <QString>

#include <functional>

class QObject;
class QWidget;
class TOxalStrings;

// The criterion types of the criteria grid. The 16384 flag adds an operator or
// kind choice to the basic type and is tested bitwise.
enum TOxalCrType : qint32 {
    crtStr = 1,
    crtDate = 2,
    crtDateTime = 4,
    crtInt = 16,
    crtNum = 32,
    crtBitBtn = 64,
    crtComboBox = 128,
    crtCheckCombo = 256,
    crtTime = 1024,
    crtWithKind = 16384,
    crtStrWithOp = crtWithKind + crtStr,
    crtBitBtnWithKind = crtWithKind + crtBitBtn,
};

// The click handler of a picked-record criterion's button; the sender is the button.
using TOxalNotifyEvent = std::function<void(QObject *sender)>;

// One criterion. The grid owns the array; the string lists and the event belong
// to the host window, which reads the records to build its query.
struct TCritElemCtl
{
    qint32 IntID = 0;
    qint32 LookUpID = 0;
    qint32 Attr = 0;
    qint32 HowApply = 0;
    qint32 CrType = 0;
    qint32 Int1 = 0;
    qint32 Int2 = 0;
    double Num1 = 0;
    double Num2 = 0;
    TDateTime Date1 = 0;
    TDateTime Date2 = 0;
    QString Str1;
    QString Str2;
    QString DispKindStr;
    QString DispValStr;
    QString Descr;
    QString ValDescr;
    QString StrID;
    QString ValDescrFormat;
    bool IsAct = false;
    QWidget *HiddenWinControl = nullptr;
    QString Hinttext;
    TOxalNotifyEvent OnCriterioBtnClick;
    TOxalStrings *KindItems = nullptr;    // each item's object is its code
    TOxalStrings *CheckedItems = nullptr; // each item's object is its ID
};

using TCritElArr = QList<TCritElemCtl>;
