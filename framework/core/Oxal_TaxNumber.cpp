/*
 * Judges a tax number in steps: blanks at both ends are cut off, empty and foreign numbers pass
 * unchecked, and the rest must satisfy the Greek checksum. The message comes after the result is
 * settled, so quiet and loud calls return the same value.
 */
#include "Oxal_TaxNumber.h"

#include "Oxal_MessageHook.h"
#include "Oxal_TextClean.h"

#include <QString>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int GreekLength = 9;

bool isCapitalLatin(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

// Only 0 to 9 count, which the subtraction of '0' in the checksum relies on.
bool isDecimalDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The ninth digit checks the first eight, weighted by 256, 128, ... 2.
bool hasValidCheckDigit(QStringView number)
{
    if (number.size() != GreekLength || !std::all_of(number.begin(), number.end(), isDecimalDigit))
        return false;
    int sum = 0;
    for (int i = 0; i < GreekLength - 1; ++i)
        sum += (number[i].unicode() - u'0') << (GreekLength - 1 - i);
    // For 12345678 the sum is 1004 and the remainder 3, so 123456783 passes; a remainder of 10 is
    // matched by the digit 0.
    const int remainder = sum % 11;
    const QChar check = remainder == 10 ? QChar(u'0') : QChar(char16_t(u'0' + remainder));
    return check == number[GreekLength - 1];
}

int checkResult(QStringView number)
{
    if (number.isEmpty())
        return 0;
    // Two letters alone are too short to count as foreign and give -1.
    if (number.size() >= 3 && isCapitalLatin(number[0]) && isCapitalLatin(number[1]))
        return 0;
    return hasValidCheckDigit(number) ? 1 : -1;
}

} // namespace

int Oxal_CheckAFM(QStringView text, bool quiet)
{
    const QStringView number = Oxal_TrimBlanks(text);
    const int result = checkResult(number);
    if (result == -1 && !quiet)
        OxalMessageDlgNoEsc(u"Το ΑΦΜ <b>"_s + number.toString() + u"</b> είναι εσφαλμένο!:<br>Πρέπει αν είναι Ελληνικό νά έχει 9 ψηφία<br>(το τελευταίο προκύπτει βάσει των προηγούμενων),<br>αλλοιώς να ξεκινά απο δύο Κεφαλαίους Λατινικούς χαρακτήρες ανάλογα την χώρα!"_s, mkInformation,
                            {Oxal_MsgOKCaption()});
    return result;
}
