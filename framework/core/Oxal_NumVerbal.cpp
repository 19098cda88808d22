/*
 * Spells a number in Greek or English words, with an optional unit and hundredths. The setters
 * store a property and trigger a recompute when it changes. OxalNumToString rounds the number,
 * splits it into whole and hundredths, and sends each part through the same steps: NumberWords
 * joins table words group by group, ordered text replacements mend the joins, then come the unit
 * word and the endings of the grammatical case. Capitals come last, on the joined text, because
 * the replacements match lower-case words.
 */
#include "Oxal_NumVerbal.h"

#include "Oxal_LangLib.h"

#include <cmath>
#include <span>

namespace {

// One text substitution. It matches anywhere in the text, not just whole words, and some rows rely
// on that.
struct Replacement
{
    const char16_t *find;
    const char16_t *replace;
};

// Rows of the word tables: the three Greek genders, then English.
enum WordRow { masculineRow, feminineRow, neuterRow, englishRow };

// Word tables by [row][digit]; the digit 0 has no word.
constexpr const char16_t *unitWords[4][10] = {
    {u"", u"ένας", u"δύο", u"τρεις", u"τέσσερις", u"πέντε", u"έξι", u"επτά", u"οκτώ", u"εννέα"},
    {u"", u"μία", u"δύο", u"τρεις", u"τέσσερις", u"πέντε", u"έξι", u"επτά", u"οκτώ", u"εννέα"},
    {u"", u"ένα", u"δύο", u"τρία", u"τέσσερα", u"πέντε", u"έξι", u"επτά", u"οκτώ", u"εννέα"},
    {u"", u"one", u"two", u"three", u"four", u"five", u"six", u"seven", u"eight", u"nine"},
};

// Tens are the same for every Greek gender: [Greek or English][digit].
constexpr const char16_t *tenWords[2][10] = {
    {u"", u"δέκα", u"είκοσι", u"τριάντα", u"σαράντα", u"πενήντα", u"εξήντα", u"εβδομήντα", u"ογδόντα", u"ενενήντα"},
    {u"", u"ten", u"twenty", u"thirty", u"forty", u"fifty", u"sixty", u"seventy", u"eighty", u"ninenty"},
};

// The digit 1 gives εκατόν, the form used before further number words. Before thousands and
// millions the Greek fix-ups shorten it to εκατό, and integerText does so when it stands alone.
constexpr const char16_t *hundredWords[4][10] = {
    {u"", u"εκατόν", u"διακόσιοι", u"τριακόσιοι", u"τετρακόσιοι", u"πεντακόσιοι", u"εξακόσιοι", u"επτακόσιοι", u"οκτακόσιοι", u"εννιακόσιοι"},
    {u"", u"εκατόν", u"διακόσιες", u"τριακόσιες", u"τετρακόσιες", u"πεντακόσιες", u"εξακόσιες", u"επτακόσιες", u"οκτακόσιες", u"εννιακόσιες"},
    {u"", u"εκατόν", u"διακόσια", u"τριακόσια", u"τετρακόσια", u"πεντακόσια", u"εξακόσια", u"επτακόσια", u"οκτακόσια", u"εννιακόσια"},
    {u"", u"one hundred", u"two hundreds", u"three hundreds", u"four hundreds", u"five hundreds", u"six hundreds", u"seven hundreds", u"eight hundreds", u"nine hundreds"},
};

// [thousands, millions, billions][row][singular, plural]
constexpr const char16_t *groupWords[3][4][2] = {
    {{u"χίλιοι", u"χιλιάδες"}, {u"χίλιες", u"χιλιάδες"}, {u"χίλια", u"χιλιάδες"}, {u"thousand", u"thousands"}},
    {{u"εκατομμύριο", u"εκατομμύρια"}, {u"εκατομμύριο", u"εκατομμύρια"}, {u"εκατομμύριο", u"εκατομμύρια"}, {u"million", u"millions"}},
    {{u"ένα δισεκατομμύριο", u"δισεκατομμύρια"}, {u"ένα δισεκατομμύριο", u"δισεκατομμύρια"}, {u"ένα δισεκατομμύριο", u"δισεκατομμύρια"}, {u"one billion", u"billions"}},
};

// Run over the joined words, in this order.
constexpr Replacement greekFixUps[] = {
    {u"δέκα δύο", u"δώδεκα"},
    {u"δέκα ένας", u"ένδεκα"},
    {u"δέκα ένα", u"ένδεκα"},
    {u"δέκα μία", u"ένδεκα"},
    {u"δέκα τρία", u"δεκατρία"},
    {u"δέκα τρεις", u"δεκατρεις"},
    {u"δέκα τέσσερις", u"δεκατέσσερις"},
    {u"δέκα τέσσερα", u"δεκατέσσερα"},
    {u"δέκα πέντε", u"δεκαπέντε"},
    {u"δέκα έξι", u"δεκαέξι"},
    {u"δέκα επτά", u"δεκαεπτά"},
    {u"δέκα οκτώ", u"δεκαοκτώ"},
    {u"δέκα εννέα", u"δεκαεννέα"},
    {u"ένα χίλιοι", u"χίλιοι"},
    {u"ένα χίλιες", u"χίλιες"},
    {u"μία χίλιες", u"χίλιες"},
    {u"ένα χίλια", u"χίλια"},
    {u"μία χίλια", u"χίλια"},
    {u"μία χίλιοι", u"χίλιοι"},
    {u"εκατόν χιλι", u"εκατό χιλι"},
    {u"εκατόν εκατομμ", u"εκατό εκατομμ"},
};

// The tables give tens and units separately, so 12 arrives as "ten two" and leaves as "twelve".
constexpr Replacement englishFixUps[] = {
    {u"ten one", u"eleven"},
    {u"ten two", u"twelve"},
    {u"ten three", u"thirteen"},
    {u"ten four", u"fourteen"},
    {u"ten five", u"fifteen"},
    {u"ten six", u"sixteen"},
    {u"ten seven", u"seventeen"},
    {u"ten eight", u"eighteen"},
    {u"ten nine", u"nineteen"},
};

// The case endings, applied last.
constexpr Replacement genitiveFixUps[] = {
    {u"τέσσερα", u"τεσσάρων"},
    {u"τέσσερις", u"τεσσάρων"},
    {u"τρεις", u"τριών"},
    {u"τρία", u"τριών"},
    {u"μία", u"μίας"},
    {u"χίλια", u"χιλίων"},
    {u"χίλιες", u"χιλίων"},
    {u"χίλιοι", u"χιλίων"},
    {u"ένας", u"ενός"},
    {u"ένα", u"ενός"},
    {u"κόσιοι", u"κοσίων"},
    {u"κόσια", u"κοσίων"},
    {u"κόσιες", u"κοσίων"},
    {u" μήνες", u" μηνών"},
    {u" έτη", u" ετών"},
    {u" έτος", u" έτους"},
    {u" λεπτά", u" λεπτών"},
    {u" χιλιάδες", u" χιλιάδων"},
    {u"εκατομμύρια", u"εκατομμυρίων"},
    {u"εκατομμύριο", u"εκατομμυρίου"},
};

// The ending κόσιοι occurs in the masculine hundreds from διακόσιοι to εννιακόσιοι, so one row
// serves all eight.
constexpr Replacement accusativeFixUps[] = {
    {u"ένας", u"ένα"},
    {u"κόσιοι", u"κόσιους"},
    {u"χίλιοι", u"χιλίους"},
};

// [type][number: singular, plural][case]; no words for a free noun.
constexpr const char16_t *greekUnitWords[4][2][3] = {
    {{u"", u"", u""}, {u"", u"", u""}},
    {{u"ευρώ", u"ευρώ", u"ευρώ"}, {u"ευρώ", u"ευρώ", u"ευρώ"}},
    {{u"μήνας", u"μήνα", u"μήνα"}, {u"μήνες", u"μηνών", u"μήνες"}},
    {{u"έτος", u"έτους", u"έτος"}, {u"έτη", u"ετών", u"έτη"}},
};

// English nouns have no cases here, so the index is only type and number.
constexpr const char16_t *englishUnitWords[4][2] = {
    {u"", u""},
    {u"euro", u"euros"},
    {u"month", u"months"},
    {u"year", u"years"},
};

constexpr const char16_t *euroHundredthsWords[2] = {u"λεπτά", u"cents"};

constexpr const char16_t *delimiterWords[2] = {u"και", u"and"};

// Ends with a blank because it is compared with the whole joined text, where each word is followed
// by one.
constexpr const char16_t *loneHundred = u"εκατόν ";
constexpr const char16_t *loneHundredWritten = u"εκατό ";

// Four groups of three digits reach 999,999,999,999; the group words end at billions.
constexpr double wordsLimit = 1e12;

void replaceEvery(QString &text, QStringView find, QStringView replacement)
{
    text.replace(find.data(), find.size(), replacement.data(), replacement.size());
}

void replaceAll(QString &text, std::span<const Replacement> replacements)
{
    // Each row works on the text left by the rows before it, so a longer find must precede its own
    // prefix. With "δέκα ένα" ahead of "δέκα ένας", the number 11 would become "ένδεκας".
    for (const Replacement &r : replacements)
        replaceEvery(text, r.find, r.replace);
}

void collapseDoubleBlanks(QString &text)
{
    // A single pass: two blanks become one, but three would become two.
    replaceEvery(text, u"  ", u" ");
}

void appendWord(QString &text, const char16_t *word)
{
    // The digit 0 has an empty word and adds no blank either, so 105 gives "εκατόν πέντε " with
    // single blanks.
    if (*word) {
        text += QStringView(word);
        text += u' ';
    }
}

// The three decimal digits of one group of thousands.
struct Digits
{
    int hundreds;
    int tens;
    int units;
    bool isOne() const { return hundreds == 0 && tens == 0 && units == 1; }
    bool isZero() const { return hundreds == 0 && tens == 0 && units == 0; }
};

// Group 0 is the last three digits and group 1 the thousands: 12345 with group 1 is divided once
// to 12 and gives 0, 1, 2. The number must not be negative, since the digits serve as table
// indexes.
Digits groupDigits(qint64 number, int group)
{
    for (int i = 0; i < group; ++i)
        number /= 1000;
    const int value = int(number % 1000);
    return {value / 100, value / 10 % 10, value % 10};
}

// Produces the raw words only: 12 comes out as "δέκα δύο ", and fixedUpWords has to mend it.
class NumberWords
{
public:
    NumberWords(bool english, WordRow genderRow) : m_english(english), m_genderRow(genderRow) {}

    // Groups from the billions (3) down to the last (0), each word followed by a blank.
    QString words(qint64 number) const
    {
        QString text;
        for (int group = 3; group >= 1; --group)
            appendGroup(text, groupDigits(number, group), group);
        appendDigits(text, groupDigits(number, 0), 0);
        return text;
    }

private:
    WordRow unitsRow(int group) const
    {
        if (m_english)
            return englishRow;
        // The noun χιλιάδες is feminine whatever is being counted, so 3000 is τρεις χιλιάδες in
        // each gender.
        return group == 1 ? feminineRow : m_genderRow;
    }

    WordRow hundredsRow(int group) const
    {
        if (m_english)
            return englishRow;
        if (group == 1)
            return feminineRow;
        // Hundreds agree with the group's noun: διακόσιες χιλιάδες but διακόσια εκατομμύρια. Only
        // the last group follows the counted thing.
        return group == 0 ? m_genderRow : neuterRow;
    }

    void appendDigits(QString &text, Digits digits, int group) const
    {
        appendWord(text, hundredWords[hundredsRow(group)][digits.hundreds]);
        appendWord(text, tenWords[m_english ? 1 : 0][digits.tens]);
        appendWord(text, unitWords[unitsRow(group)][digits.units]);
    }

    void appendGroup(QString &text, Digits digits, int group) const
    {
        const WordRow wordsRow = m_english ? englishRow : m_genderRow;
        const auto &forms = groupWords[group - 1][wordsRow];
        // Only a group of exactly 1 takes the singular; 21000 uses the plural. A neuter 1000 first
        // gives "μία χίλια ", from which the Greek fix-ups remove μία. A group of zero adds
        // nothing, so 1000005 has no thousands word.
        if (digits.isOne()) {
            // The singular billions word carries its own "one".
            if (group < 3)
                appendWord(text, unitWords[unitsRow(group)][1]);
            appendWord(text, forms[0]);
        } else if (!digits.isZero()) {
            appendDigits(text, digits, group);
            appendWord(text, forms[1]);
        }
    }

    bool m_english;
    WordRow m_genderRow;
};

} // namespace

// Stores and recomputes only on a real change, so setting the same value again costs nothing.
template <class T>
void TOxalNumVerbal::assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    recompute();
}

void TOxalNumVerbal::setLanguage(TOxalLanguage language)
{
    if (m_language == language)
        return;
    m_language = language;
    // Changing the language also replaces the delimiter with that language's "and", so a custom
    // delimiter must be set after the language. Both fields change before the single recompute.
    m_delimeter = QString::fromUtf16(delimiterWords[language == alaEnglish ? 1 : 0]);
    recompute();
}

void TOxalNumVerbal::setPtosi(TOxalVerbalPtosi ptosi) { assign(m_ptosi, ptosi); }
void TOxalNumVerbal::setVerbalType(TOxalVerbalType verbalType) { assign(m_verbalType, verbalType); }
void TOxalNumVerbal::setOxalCapitalise(ToxalCapitaliseType capitalise) { assign(m_capitalise, capitalise); }
void TOxalNumVerbal::setZero(const QString &zero) { assign(m_zero, zero); }
void TOxalNumVerbal::setDisplayTypeOn(bool on) { assign(m_displayTypeOn, on); }
void TOxalNumVerbal::setDelimeter(const QString &delimeter) { assign(m_delimeter, delimeter); }
void TOxalNumVerbal::setValueNumber(double value) { assign(m_valueNumber, value); }
// The given text is ignored, since the words derive from the number and the settings.
void TOxalNumVerbal::setValueString(const QString &) { recompute(); }

void TOxalNumVerbal::setGender(TOxalVerbalGender gender)
{
    // For the other types the unit noun decides the gender, so the call has no effect there. Set
    // the type to atyFree first.
    if (m_verbalType == atyFree)
        assign(m_gender, gender);
}

namespace {

// The choices that stay the same for the whole part and the hundredths of one number.
struct Settings
{
    bool english;
    TOxalVerbalPtosi ptosi;
    TOxalVerbalType type;
    WordRow genderRow;
};

WordRow wordGender(TOxalVerbalType type, TOxalVerbalGender gender)
{
    switch (type) {
    // The cast needs the gender values in the order of the table rows: masculine, feminine,
    // neuter.
    case atyFree: return WordRow(gender);
    // Μήνας is masculine, while ευρώ and έτος below are neuter.
    case atymonth: return masculineRow;
    case atyEuro:
    case atyYear: break;
    }
    return neuterRow;
}

QString unitWord(const Settings &settings, qint64 count)
{
    // Only a count of exactly 1 is singular. The type and case values index the tables directly,
    // so their enums must keep the order of the tables.
    const int number = count == 1 ? 0 : 1;
    if (settings.english)
        return QString::fromUtf16(englishUnitWords[settings.type][number]);
    return QString::fromUtf16(greekUnitWords[settings.type][number][settings.ptosi]);
}

QString hundredthsWord(const Settings &settings, const QString &decimalPieces)
{
    switch (settings.type) {
    // A free noun has no table entry, so the caller's own word for the hundredths is used. Months
    // and years have none, and their hundredths stand without a noun.
    case atyFree: return decimalPieces;
    case atyEuro: return QString::fromUtf16(euroHundredthsWords[settings.english ? 1 : 0]);
    case atymonth:
    case atyYear: break;
    }
    return {};
}

// The tables hold the nominative, which needs no change. It runs after the unit word is appended,
// so that noun, including the caller's word for hundredths, passes through the replacements as
// well.
void applyCase(QString &text, const Settings &settings)
{
    if (settings.english)
        return;
    if (settings.ptosi == aptGeniki)
        replaceAll(text, genitiveFixUps);
    else if (settings.ptosi == aptAitiatiki)
        replaceAll(text, accusativeFixUps);
}

QString fixedUpWords(const Settings &settings, qint64 number)
{
    QString text = NumberWords(settings.english, settings.genderRow).words(number);
    replaceAll(text, settings.english ? std::span<const Replacement>(englishFixUps)
                                      : std::span<const Replacement>(greekFixUps));
    // The trailing blank survives this step, and integerText relies on it to recognise a lone
    // hundred.
    collapseDoubleBlanks(text);
    return text;
}

void appendUnitWord(QString &text, const QString &word)
{
    // The words already end with a blank, so this leaves two in a row, which OxalNumToString
    // collapses at the end.
    if (!word.isEmpty())
        text += u' ' + word;
}

QString integerText(const Settings &settings, qint64 integer, bool displayType)
{
    QString text = fixedUpWords(settings, integer);
    // Must run before the unit word is added, as it compares the whole text: 100 becomes εκατό,
    // while 101 keeps εκατόν before its next word. The hundredths never reach 100 and need no such
    // step.
    if (text == QStringView(loneHundred))
        text = QString::fromUtf16(loneHundredWritten);
    if (displayType)
        appendUnitWord(text, unitWord(settings, integer));
    applyCase(text, settings);
    return text.trimmed();
}

QString decimalText(const Settings &settings, qint64 hundredths, const QString &decimalPieces)
{
    QString text = fixedUpWords(settings, hundredths);
    appendUnitWord(text, hundredthsWord(settings, decimalPieces));
    applyCase(text, settings);
    return text.trimmed();
}

QString capitalised(const QString &text, ToxalCapitaliseType capitalise)
{
    switch (capitalise) {
    case acaLower: break;
    // The search form also drops accents, so έτος becomes ΕΤΟΣ.
    case acaUpper: return Uni_UpperCase(text);
    // Only the first character loses its accent and case: "ένα" becomes "Ενα". At most 512
    // characters are kept after it.
    case acaUpperStart: return Uni_UpperCase(QStringView(text).left(1)).append(QStringView(text).mid(1, 512));
    }
    return text;
}

} // namespace

QString TOxalNumVerbal::OxalNumToString() const
{
    // Rounded to whole hundredths before the split, so that 2.999 reads as 3
    // and never as 2 and a hundred hundredths.
    const double rounded = std::nearbyint(m_valueNumber * 100);
    // Outside the range of the words (and for negative numbers) the figures
    // are the only honest text.
    if (!(rounded >= 0 && rounded < wordsLimit * 100))
        return QString::number(m_valueNumber, 'f', 2);

    // The negated test above also turns away NaN, so the value fits the integer type. From here on
    // the arithmetic is exact: 1234.5 gives 123450, then 1234 and 50.
    const qint64 totalHundredths = qint64(rounded);
    const qint64 integer = totalHundredths / 100;
    const qint64 hundredths = totalHundredths % 100;

    const Settings settings{m_language == alaEnglish, m_ptosi, m_verbalType,
                            wordGender(m_verbalType, m_gender)};
    // Zero whole units give the zero text as it stands, without a unit word.
    QString text = integer == 0 ? m_zero : integerText(settings, integer, m_displayTypeOn);
    if (hundredths > 0)
        text += u' ' + m_delimeter + u' ' + decimalText(settings, hundredths, m_decimalPieces);
    // For 12.05 as neuter euro with the unit shown, this turns "δώδεκα  ευρώ και πέντε  λεπτά"
    // into single-spaced text.
    collapseDoubleBlanks(text);
    return capitalised(text, m_capitalise);
}
