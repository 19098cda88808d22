// The template variables of the parameter rows: texts with the gendered
// endings of the persons and the lawyer, amounts and counts with their words,
// dates, and the variables sheet that lists them.

#include "Vell_OneAutoDocRules.h"

#include <OxalGlobals.h>
#include <Oxal_CoreLib1.h>
#include <Oxal_DateTime.h>
#include <Oxal_DbIni.h>
#include <Oxal_FormatFloat.h>
#include <Oxal_LangLib.h>
#include <Oxal_NumVerbal.h>
#include <Oxal_SafeConvert.h>

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

// A variable name with the text it takes in either gender. In the persons' names "%1" is replaced
// by the digit, while the lawyer's names are used as they stand.
struct TGenderWord
{
    QString name;
    QString masculine;
    QString feminine;
};

// Added to numbers and dates on the variables sheet alone, never to the value in the report,
// because the template decides how those are shown.
const QString VariablesFormatNote = u"  (H μορφοποίηση του εξαρτάται από το Έγγραφο)"_s;
constexpr int CapNameLength = 10;

// "%1" stands for the person's digit; the capital article only for person 1.
const QList<TGenderWord> &personWords()
{
    // The capital article has to stay the first entry: addGenderVariables leaves it out for person
    // 2 by starting at index 1.
    static const QList<TGenderWord> words{
        {u"O_H%1_CAP"_s, u"Ο"_s, u"Η"_s},
        {u"OS_A%1"_s, u"ος"_s, u"α"_s},
        {u"OS_H%1"_s, u"ος"_s, u"η"_s},
        {u"OS_H%1_T"_s, u"ός"_s, u"ή"_s},
        {u"OY_AS%1"_s, u"ου"_s, u"ας"_s},
        {u"OY_HS%1"_s, u"ου"_s, u"ης"_s},
        {u"ON_HN%1"_s, u"ον"_s, u"ην"_s},
        {u"ON_HN%1_T"_s, u"όν"_s, u"ήν"_s},
        {u"TOY_THS%1"_s, u"του"_s, u"της"_s},
        {u"STON_STHN%1"_s, u"στον"_s, u"στην"_s},
        {u"TON_THN%1"_s, u"τον"_s, u"την"_s},
        {u"PARISTAMENOS_H%1"_s, u"παριστάμενος"_s, u"παρισταμένη"_s},
        {u"PARISTAMENOS_H%1_GEN"_s, u"παρισταμένου"_s, u"παρισταμένης"_s},
        {u"YPOXREOS_H%1"_s, u"υπόχρεος"_s, u"υπόχρεη"_s},
        {u"YPOXREOS_H%1_GEN"_s, u"υπόχρεου"_s, u"υπόχρεης"_s},
        {u"HS_IS%1"_s, u"ης"_s, u"ις"_s},
    };
    return words;
}

const QList<TGenderWord> &lawyerWords()
{
    static const QList<TGenderWord> words{
        {u"LAWYER_O_H_CAP"_s, u"Ο"_s, u"Η"_s},
        {u"LAWYER_ON_HN"_s, u"ον"_s, u"ην"_s},
        {u"LAWYER_OS_A"_s, u"ος"_s, u"α"_s},
        {u"LAWYER_TOY_THS"_s, u"του"_s, u"της"_s},
        {u"LAWYER_PLHREXOYSIOS_A"_s, u"πληρεξούσιος"_s, u"πληρεξουσία"_s},
        {u"LAWYER_PLHREXOYSIOS_A_CAP"_s, u"ΠΛΗΡΕΞΟΥΣΙΟΣ"_s, u"ΠΛΗΡΕΞΟΥΣΙΑ"_s},
        {u"LAWYER_PLHREXOYSIOS_A_GEN"_s, u"πληρεξουσίου"_s, u"πληρεξουσίας"_s},
        {u"LAWYER_PLHREXOYSIOS_A_AIT"_s, u"πληρεξούσιον"_s, u"πληρεξουσίαν"_s},
    };
    return words;
}

const QStringList &euroWordsSuffixes()
{
    static const QStringList suffixes{u"_VERBAL_EURO"_s, u"_VERBAL_EURO_GEN"_s, u"_VERBAL_EURO_AIT"_s};
    return suffixes;
}

const QStringList &countWordsSuffixes()
{
    // The nominative suffixes end in an underscore on purpose: wordsGender looks for "_FEM_",
    // "_MASC_" and "_NETRAL_" with both underscores.
    static const QStringList suffixes{u"_VERBAL_FEM_"_s,     u"_VERBAL_FEM_GEN"_s,    u"_VERBAL_FEM_AIT"_s,
                                      u"_VERBAL_MASC_"_s,    u"_VERBAL_MASC_GEN"_s,   u"_VERBAL_MASC_AIT"_s,
                                      u"_VERBAL_NETRAL_"_s,  u"_VERBAL_NETRAL_GEN"_s, u"_VERBAL_NETRAL_AIT"_s};
    return suffixes;
}

// The gender of the counted noun, read from the variable's name.
TOxalVerbalGender wordsGender(const QString &name)
{
    // The markers of the suffix are tested before the words of the key, so the suffix wins:
    // "X_MHNES_VERBAL_FEM_GEN" is feminine, although "X_MHNES" alone would be masculine.
    if (name.contains(u"_FEM_"_s))
        return ageFem;
    if (name.contains(u"_MASC_"_s))
        return ageMasc;
    if (name.contains(u"_NETRAL_"_s) || name.contains(u"_EURO"_s))
        return ageNetral;
    if (name.contains(u"_MHNES"_s))
        return ageMasc;
    if (name.contains(u"_ETH"_s))
        return ageNetral;
    if (name.contains(u"_DOSEIS"_s))
        return ageFem;
    return ageMasc;
}

TOxalVerbalPtosi wordsCase(const QString &name)
{
    // A name without either ending is nominative, so "_VERBAL_EURO" needs no mark of its own.
    if (name.endsWith(u"_GEN"_s))
        return aptGeniki;
    if (name.endsWith(u"_AIT"_s))
        return aptAitiatiki;
    return aptOnomastiki;
}

TOxalNumberSeparators workstationNumberMarks()
{
    return {Oxal_LocaleDecimalSeparator(), Oxal_LocaleThousandSeparator()};
}

bool masculineGenderChoice(const QString &value)
{
    // Accepts the Latin and the Greek letter, which look alike on the screen, in either case and
    // with blanks around them. Everything else, an empty value included, chooses the feminine.
    const QString letter = value.trimmed().toUpper();
    return letter == u"O"_s || letter == u"Ο"_s;
}

} // namespace

bool TOneAutoDocRules::Prepare_DocFile()
{
    // Both lists are emptied first, so that a second run does not add every variable twice.
    X2.clear();
    TheDoc.ClearVars();
    for (int row = 0; row < Table_A.size(); ++row) {
        // Each row has its own try block: a number that cannot be read is reported for its row and
        // the remaining rows still get their variables. The result is true even then.
        try {
            addRowVariables(row);
        } catch (const std::exception &error) {
            showRowError(row, QString::fromUtf8(error.what()));
        }
    }
    return true;
}

void TOneAutoDocRules::addVariable(const QString &name, const QString &text, QString &lastName)
{
    TheDoc.VarList().append(name, text, false, ekdtUnknown);
    X2.append({name, text});
    // Tells the caller which name was added last; addRowVariables tests the length of that name.
    lastName = name;
}

// The kind of the row decides what is made. Kinds beginning with "STR" count as text, the others
// must match exactly, and a row of an unknown kind yields no variable.
void TOneAutoDocRules::addRowVariables(int row)
{
    const QString kind = Table_A[row][ColKind];
    const QString key = Table_A[row][ColKey];
    const QString text = Table_A[row][ColValue];
    QString lastName;
    if (kind.startsWith(u"STR"_s)) {
        addVariable(key, text, lastName);
        addGenderVariables(row, lastName);
        // For a plain text row the last name is its own key, so a key of eleven characters also
        // gets a "_CAP" variable in capitals, while one of ten does not.
        if (lastName.size() > CapNameLength)
            addVariable(lastName + u"_CAP"_s, Uni_UpperCase(text), lastName);
    } else if (kind == u"FLOAT"_s || kind == u"EXFLOAT"_s) {
        const double amount = text.isEmpty() ? 0 : OxalDecStrToFloat(text);
        // The variable is appended with a stand-by text, because it must be in the list before it
        // can be found by name and given its value. With a decimal comma, 1234.5 becomes "1234,50"
        // in the report and "1.234,50" on the sheet, which groups the thousands.
        TheDoc.VarList().append(key, u"1"_s, false, ekdtUnknown);
        TheDoc.OxalVarByName(key).SetAsString(Oxal_FormatFloat(u"########0.00"_s, amount, workstationNumberMarks()));
        X2.append({key, Oxal_FormatFloat(u"###,###,##0.00"_s, amount, workstationNumberMarks()) + VariablesFormatNote});
        addWordsVariables(key, amount, euroWordsSuffixes());
    } else if (kind == u"INT"_s) {
        // An empty value counts as zero, so the variable and its words exist even for a row that
        // was not filled in.
        const qint32 number = text.isEmpty() ? 0 : Oxal_StrToInt(text);
        TheDoc.VarList().append(key, QString::number(number), false, ekdtUnknown);
        TheDoc.OxalVarByName(key).SetAsInteger(number);
        X2.append({key, QString::number(number) + VariablesFormatNote});
        addWordsVariables(key, number, countWordsSuffixes());
    } else if (kind == u"DATE"_s) {
        TheDoc.VarList().append(key, u"1"_s, false, ekdtUnknown);
        TEkReportVariable &date = TheDoc.OxalVarByName(key);
        // The date is set as a date and not as text, and the sheet then shows what the variable
        // itself gives back.
        date.SetAsDate(Oxal_ToQDate(Oxal_Safe_StrToDate(text)));
        X2.append({key, date.AsString() + VariablesFormatNote});
    }
}

// After "O_H1", "O_H2" and "LAWYER_O_H" the endings of that person in the
// gender the value chooses, then the word pairs of the person.
void TOneAutoDocRules::addGenderVariables(int row, QString &lastName)
{
    const QString key = Table_A[row][ColKey];
    const bool lawyer = key == u"LAWYER_O_H"_s;
    if (!lawyer && key != u"O_H1"_s && key != u"O_H2"_s)
        return;
    const bool masculine = masculineGenderChoice(Table_A[row][ColValue]);
    // The digit is the last character of the key: "O_H2" gives "2", and the names become "OS_A2",
    // "OS_H2" and so on.
    const QString digit = lawyer ? QString() : key.right(1);
    const QList<TGenderWord> &words = lawyer ? lawyerWords() : personWords();
    for (int index = digit == u"2"_s ? 1 : 0; index < words.size(); ++index) {
        const TGenderWord &word = words[index];
        addVariable(lawyer ? word.name : word.name.arg(digit), masculine ? word.masculine : word.feminine, lastName);
    }
    // In these rows ColSource holds the masculine text and ColValue the feminine one. A "?" in a
    // person's key takes the digit, so one pair serves both persons: "WORD?" becomes "WORD1" or
    // "WORD2".
    for (const TVell_AutoDocRow &pair : lawyer ? Lawyer_Lekts : Anti_Lekts) {
        const QString name = lawyer ? pair[ColKey] : QString(pair[ColKey]).replace(u'?', digit);
        addVariable(name, masculine ? pair[ColSource] : pair[ColValue], lastName);
    }
}

void TOneAutoDocRules::addWordsVariables(const QString &key, double number, const QStringList &suffixes)
{
    // Stands in when there is no globals form. The shared converter keeps its settings between
    // uses, so the type, the display and the number are set anew on each call.
    TOxalNumVerbal unattached;
    TOxalGlobF *globals = Oxal_GlobalsForm();
    TOxalNumVerbal &words = globals ? globals->NumVerb : unattached;
    words.setVerbalType(atyFree);
    words.setDisplayTypeOn(false);
    words.setValueNumber(number);
    for (const QString &suffix : suffixes) {
        const QString name = key + suffix;
        // Gender and case follow from the full name and must be set before the text is asked for:
        // "SUM_VERBAL_EURO_GEN" gives the neuter genitive.
        words.setGender(wordsGender(name));
        words.setPtosi(wordsCase(name));
        TheDoc.VarList().append(name, words.valueString(), false, ekdtUnknown);
        X2.append({name, words.valueString()});
    }
}
