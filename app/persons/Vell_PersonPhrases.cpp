#include "Vell_PersonPhrases.h"

#include <Oxal_LangLib.h>

#include <QString>

namespace {

constexpr int NaturalKeyLength = 65;

// The straight quotes, the curly single and double quotes and the guillemets.
bool isNameQuote(QChar c)
{
    switch (c.unicode()) {
    case 34:
    case 39:
    case 0x2018:
    case 0x2019:
    case 0x201C:
    case 0x201D:
    case 171:
    case 187:
        return true;
    default:
        return false;
    }
}

QString withoutNameQuotes(const QString &name)
{
    QString cleaned;
    cleaned.reserve(name.size());
    for (const QChar c : name)
        if (!isNameQuote(c))
            cleaned.append(c);
    return cleaned;
}

} // namespace

void Create_Zeph_NameKey(const QString &surname, const QString &firstName, bool natural, QString &key)
{
    const QString cleanSurname = withoutNameQuotes(surname);
    const QString name = natural ? (cleanSurname + u' ' + withoutNameQuotes(firstName)).left(NaturalKeyLength)
                                 : cleanSurname;
    key = Uni_UpperCase(name);
}

void Vell_GroupPhoneDigits(const QString &number, QString &text)
{
    text = QStringLiteral("%1 %2 %3").arg(number.mid(0, 3), number.mid(3, 4), number.mid(7, 3));
}
