#include "Vell_EltaCode.h"

#include <QList>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr int SerialDigits = 8;
constexpr std::array<int, SerialDigits> Weights{8, 6, 4, 2, 3, 5, 9, 7};

QString serialText(int serial)
{
    return u"%1"_s.arg(serial, SerialDigits, 10, QChar(u'0'));
}

} // namespace

int Elta_CheckDigit(int serial)
{
    const QString digits = serialText(serial);
    int sum = 0;
    for (int i = 0; i < SerialDigits; ++i)
        sum += digits.at(i).digitValue() * Weights.at(std::size_t(i));
    const int remainder = sum % 11;
    if (remainder == 0)
        return 5;
    if (remainder == 1)
        return 0;
    return 11 - remainder;
}

QString Elta_MakeCode(const QString &prefix, int serial)
{
    return prefix + serialText(serial) + QString::number(Elta_CheckDigit(serial)) + u"GR"_s;
}

int Elta_SerialOfCode(const QString &code)
{
    const QString digits = code.mid(2, SerialDigits);
    if (digits.size() != SerialDigits)
        return -1;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return -1;
    return digits.toInt();
}

bool Elta_MissingCodes(const QStringList &codes, QStringList &missing)
{
    missing.clear();
    QStringList numbered;
    for (const QString &code : codes)
        if (Elta_SerialOfCode(code) >= 0)
            numbered << code;
    if (numbered.isEmpty())
        return true;
    const QString prefix = numbered.constFirst().left(2);
    const int first = Elta_SerialOfCode(numbered.constFirst());
    const int last = Elta_SerialOfCode(numbered.constLast());
    if (last - first > Elta_MaxMissingRange)
        return false;
    // A serial is there only as the very code the prefix makes of it.
    QList<int> present;
    for (const QString &code : std::as_const(numbered))
        if (const int serial = Elta_SerialOfCode(code); serial >= first && serial <= last
                                                         && code == Elta_MakeCode(prefix, serial))
            present << serial;
    std::sort(present.begin(), present.end());
    int next = first;
    for (const int serial : std::as_const(present)) {
        for (; next < serial; ++next)
            missing << Elta_MakeCode(prefix, next);
        next = std::max(next, serial + 1);
    }
    for (; next <= last; ++next)
        missing << Elta_MakeCode(prefix, next);
    return true;
}
