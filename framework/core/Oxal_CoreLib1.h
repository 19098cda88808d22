#pragma once

#include "Oxal_Types.h"

// Stored text forms of dates, times, fonts and window positions, and back.
// Readers raise EOxalConvertError on malformed input; writers never fail.
//   date       "YYYY.MM.DD"            empty for 0
//   time       "HH:NN:SS"              always written, 0 gives "00:00:00"
//   date-time  "YYYY.MM.DD HH:NN:SS"   empty for 0
//   font       "Name,Size,BIUS,Colour" e.g. "Tahoma,8,1000,clWindowText"
//   window     "Left,Top,ClientWidth,ClientHeight"

enum TOxalFontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A font as the settings keep it; the window layer turns it into a QFont and a
// text colour.
struct TOxalFont {
    QString Name;
    int Size = 8;
    int Style = 0; // TOxalFontStyle flags
    TColor Color = 0xFF000008u; // clWindowText

    bool operator==(const TOxalFont &) const = default;
};

struct TOxalWinPos {
    int Left = 0;
    int Top = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;

    bool operator==(const TOxalWinPos &) const = default;
};

// Integer conversion with optional sign and "$" or "0x" hexadecimal, leading
// blanks allowed; anything else raises.
qint32 Oxal_StrToInt(const QString &text);
bool Oxal_TryStrToInt(const QString &text, qint32 &value);
qint32 Oxal_TrimStrToInt(const QString &text);

// Numbers in the locale-independent "_" form: at most six decimals, no
// thousands separators, no leading zero, zero as "0" (1234.5 -> "1234_5",
// 0.25 -> "_25"). The reader takes "_", or a grave accent when there is no
// "_", as the decimal mark `decimalSeparator` of the reading locale.
QString Oxal_FloatToOxalDecStr(double value);
double Oxal_OxalDecStrToFloat(const QString &text, QChar decimalSeparator);
// The decimal mark of the current locale, as fixed by the settings objects
// when they are created.
QChar Oxal_LocaleDecimalSeparator();
QChar Oxal_LocaleThousandSeparator();

QString Oxal_DateToStr(TDateTime date);
TDateTime Oxal_StrToDate(const QString &text);
QString Oxal_TimeToStr(TDateTime time);
TDateTime Oxal_StrToTime(const QString &text);
QString Oxal_DateTimeToStr(TDateTime dateTime);
TDateTime Oxal_StrToDateTime(const QString &text);

QString Oxal_FontToStr(const TOxalFont &font);
void Oxal_StrToFont(const QString &text, TOxalFont &font);

QString Oxal_WinPosToStr(const TOxalWinPos &pos);
TOxalWinPos Oxal_StrToWinPos(const QString &text);

// Each label may carry an alternative after "|", shown instead of an empty date:
// ("Από|Εξ'Αρχής", "Έως|μέχρι Τέλους", "dd.mm.yyyy", 1.1.2017, 0)
// gives "Από 01.01.2017 - Έως μέχρι Τέλους".
QString Oxal_DateRangeCaption(const QString &fromLabel, const QString &toLabel, const QString &datePattern,
                              TDateTime dateFrom, TDateTime dateTo);

qint32 Oxal_SetBit(qint32 mask, int bitIndex);
