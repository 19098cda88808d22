#include "Oxal_Declension.h"

#include "Oxal_LangLib.h"

#include <QLocale>
#include <QString>

#include <initializer_list>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t FirstGreekCapital = 913; // Α
constexpr char16_t LastGreekCapital = 937;  // Ω

// A name trimmed, with what the rules look at: its last letter, its last two
// letters, and its last letter in the search form (capital, no accent).
struct TNameEnd
{
    explicit TNameEnd(const QString &name)
        : s(name.trimmed()), t1(s.right(1)), t2(s.right(2)), l(Uni_UpperCase(t1))
    {
    }

    bool t2In(std::initializer_list<QStringView> endings) const
    {
        for (const QStringView ending : endings)
            if (t2 == ending)
                return true;
        return false;
    }
    bool lIn(QStringView letters) const { return !l.isEmpty() && letters.contains(l); }
    // -ου written in small or capital Greek letters, or in Latin capitals.
    bool endsInOu() const { return t2In({u"ου", u"ού", u"ΟΥ", u"OY"}); }
    bool endsInFinalSigma() const { return t1 == u"ς"_s || t1 == u"Σ"_s; }
    QString dropped(qsizetype count) const { return count >= s.size() ? QString() : s.left(s.size() - count); }

    const QString s;
    const QString t1;
    const QString t2;
    const QString l;
};

// The consonants after which a name is left as it is (σ is not among them).
constexpr QStringView Consonants = u"ΔΖΘΚΛΜΝΞΠΡΤΦΧΨ";

QString withPoulosMended(QString declined)
{
    return declined.replace(u"όπουλου"_s, u"οπούλου"_s);
}

// The masculine -ος/-ης/-ας/-ες endings that first names and surnames share.
std::optional<QString> sharedMasculineGenitive(const TNameEnd &n)
{
    if (n.t2 == u"ος"_s)
        return n.dropped(1) + u"υ"_s;
    if (n.t2 == u"ός"_s)
        return n.dropped(2) + u"ού"_s;
    if (n.t2 == u"ΟΣ"_s)
        return n.dropped(1) + u"Υ"_s;
    if (n.t2In({u"ης", u"ής", u"ας", u"άς", u"ες", u"ές", u"ΗΣ", u"ΑΣ", u"ΕΣ"}))
        return n.dropped(1);
    return std::nullopt;
}

QString masculineFirstNameDeclined(const TNameEnd &n)
{
    if (n.t2 == u"ων"_s)
        return n.s + u"ος"_s;
    if (n.t2 == u"ΩΝ"_s)
        return n.s + u"ΟΣ"_s;
    if (const std::optional<QString> declined = sharedMasculineGenitive(n))
        return *declined;
    return n.lIn(Consonants) ? n.s : n.dropped(1);
}

QString masculineFirstNameGenitive(const TNameEnd &n)
{
    if (n.lIn(u"ΑΕΗΙΟΩ") || n.endsInOu())
        return n.s;
    return withPoulosMended(masculineFirstNameDeclined(n));
}

bool isGreekCapital(QChar c)
{
    return c.unicode() >= FirstGreekCapital && c.unicode() <= LastGreekCapital;
}

QString feminineFirstNameGenitive(const TNameEnd &n)
{
    if (n.s.isEmpty() || n.endsInFinalSigma() || n.lIn(Consonants) || n.s.size() == 1)
        return withPoulosMended(n.s);
    // The sigma follows the letter it is written after, also in a name of two letters.
    const bool capitals = isGreekCapital(n.s.back());
    return withPoulosMended(n.s + (capitals ? u"Σ"_s : u"ς"_s));
}

// The twelve masculine endings whose final sigma the accusative drops.
bool hasMasculineSigmaEnding(const TNameEnd &n)
{
    return n.t2In({u"ος", u"ός", u"ης", u"ής", u"ας", u"άς", u"ες", u"ές", u"ΟΣ", u"ΗΣ", u"ΑΣ", u"ΕΣ"});
}

QString neuterGenitive(const TNameEnd &n)
{
    QString declined = n.s;
    if (n.t1 == u"ο"_s)
        declined = n.s + u"υ"_s;
    else if (n.t1 == u"ό"_s)
        declined = n.dropped(1) + u"ού"_s;
    else if (n.t1 == u"ι"_s)
        declined = n.s + u"ου"_s;
    else if (n.t1 == u"ί"_s)
        declined = n.dropped(1) + u"ιού"_s;
    else if (n.t1 == u"Ο"_s)
        declined = n.s + u"Υ"_s;
    else if (n.t1 == u"Ι"_s)
        declined = n.s + u"ΟΥ"_s;
    else if (n.endsInFinalSigma())
        declined = n.dropped(1);
    return withPoulosMended(declined);
}

// The first letter as a capital; leading blanks stay as they are.
QString withCapitalFirst(const QString &text)
{
    qsizetype first = 0;
    while (first < text.size() && text.at(first).isSpace())
        ++first;
    if (first == text.size())
        return text;
    return text.left(first) + Uni_UpperCase(QStringView(text).mid(first, 1)) + text.mid(first + 1);
}

QString inLetterCase(const QString &text, int letterCase)
{
    if (text.isEmpty())
        return text;
    switch (letterCase) {
    case 0:
        return QLocale().toLower(text);
    case 1:
        return Uni_UpperCase(text);
    case 2:
        return withCapitalFirst(text);
    default:
        return text;
    }
}

} // namespace

QString Get_FName_Genikh(const QString &name, int gender)
{
    const TNameEnd n(name);
    switch (gender) {
    case 0:
        return masculineFirstNameGenitive(n);
    case 1:
        return feminineFirstNameGenitive(n);
    default:
        return withPoulosMended(n.s);
    }
}

QString Get_LName_Genikh(const QString &surname, bool feminine)
{
    const TNameEnd n(surname);
    if (feminine || n.endsInOu())
        return n.s;
    // The stress moves in the genitive of -έξανδρος, which the -ος rule alone would keep.
    static const QString alexandros = u"έξανδρος"_s;
    if (n.s.endsWith(alexandros))
        return n.dropped(alexandros.size()) + u"εξάνδρου"_s;
    const std::optional<QString> declined = sharedMasculineGenitive(n);
    return withPoulosMended(declined ? *declined : n.endsInFinalSigma() ? n.dropped(1) : n.s);
}

QString Get_FullName_Genikh(const QString &fullName, bool feminine)
{
    const QString trimmed = fullName.trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    const QString firstName = blank < 0 ? QString() : trimmed.left(blank);
    const QString surname = blank < 0 ? trimmed : trimmed.mid(blank + 1);
    return (Get_FName_Genikh(firstName, feminine ? 1 : 0) + u' ' + Get_LName_Genikh(surname, feminine)).trimmed();
}

QString Get_FName_Aitiatikh(const QString &name, bool feminine)
{
    const TNameEnd n(name);
    if (feminine || n.endsInOu())
        return n.s;
    if (hasMasculineSigmaEnding(n))
        return n.dropped(1);
    return n.lIn(Consonants) ? n.s : n.dropped(1);
}

QString Get_LName_Aitiatikh(const QString &surname, bool feminine)
{
    const TNameEnd n(surname);
    if (feminine || n.endsInOu())
        return n.s;
    // Every ending that the first names' accusative shortens ends in a sigma.
    return n.endsInFinalSigma() ? n.dropped(1) : n.s;
}

QString Get_Genikh_ByGender(const QString &name, int gender)
{
    return gender == 2 ? neuterGenitive(TNameEnd(name)) : Get_FName_Genikh(name, gender);
}

QString Get_Name_InPtosi(const QString &text, int gender, int letterCase, int grammaticalCase)
{
    const QString inCase = grammaticalCase == 2 ? Get_Genikh_ByGender(text, gender) : text;
    return inLetterCase(inCase, letterCase);
}
