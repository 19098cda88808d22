// The report variables every print window shares and the display variables
// of an action row.
#include "Vell_ReportFunctions.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_ScriptDate.h>
#include <Oxal_ScriptFormat.h>
#include <Vell_Lookups.h>

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// One common variable: the names it answers, how it sets the value, and
// whether the window may still answer it (false).
struct TCommonValue
{
    // Matched exactly, letter case included, so "company_name" is not found.
    QStringList names;
    std::function<void(QVariant &value)> answer;
    bool handled;
};

// The value is made anew at each request, not when the table is built. That keeps the time of the
// run current and lets the office's details follow Appl_Info, although the table itself is static.
std::function<void(QVariant &)> setTo(std::function<QVariant()> make)
{
    return [make](QVariant &value) { value = make(); };
}

// Without Appl_Info the answer is an empty text, which still counts as answered.
QVariant officeName()
{
    return Appl_Info ? Appl_Info->CompanyName : QString();
}

// Any other level leaves the value as the report had it.
void editionTitle(QVariant &value)
{
    static const QHash<int, QString> titles = {
        {200, u"Tavrion(Ligh) 4"_s}, {500, u"Tavrion(Base) 4"_s}, {600, u"Tavrion 4"_s},
        {900, u"Varesh 4"_s},        {1200, u"Tavrion(Plus) 4"_s},
    };
    // Levels are matched exactly and not as ranges: 600 gives "Tavrion 4", while 700 finds
    // nothing. A missing Appl_Info counts as level 0, which has no title either.
    const auto found = titles.constFind(Appl_Info ? Appl_Info->Appl_Level : 0);
    if (found != titles.constEnd())
        value = *found;
}

const QList<TCommonValue> &commonValues()
{
    static const QList<TCommonValue> values = {
        {{u"COMPANY_NAME"_s, u"OFFICE_NAME"_s}, setTo(officeName), true},
        {{u"COMPANY_KIND"_s, u"OFFICE_KIND"_s},
         setTo([] { return QVariant(Appl_Info ? Appl_Info->CompanyKind : QString()); }), true},
        {{u"REP_WHEN"_s},
         setTo([] {
             return QVariant(OxalScriptFormat::formatDateTime(u"ddd, dd.mm.yyyy hh:nn"_s, OxalScriptDate::now(),
                                                              TOxalScriptFormatSettings::greek()));
         }),
         true},
        {{u"APPL_VERS"_s}, setTo([] { return QVariant(u"Επίδοση"_s); }), false},
        {{u"COPYRIGHT"_s}, setTo([] { return QVariant(u"Tavrion: η διαχείριση του δικηγορικού γραφείου © Tavrion"_s); }),
         true},
        {{u"REPORT_END"_s}, setTo([] { return QVariant(u"ΤΕΛΟΣ ΑΝΑΦΟΡΑΣ"_s); }), true},
        {{u"CUSTOM_REPORT_END"_s}, setTo([] { return QVariant(u"ΤΕΛΟΣ ΠΡΟΣΑΡΜΟΣΜΕΝΗΣ ΑΝΑΦΟΡΑΣ"_s); }), true},
        {{u"OFFICE_INF"_s}, setTo(officeName), true},
        {{u"VARESHVERS"_s}, editionTitle, true},
    };
    return values;
}

// One display variable of an action row: what it reads and its two forms.
struct TEnergDisplay
{
    QString name;
    // An empty text means that the row has nothing to show, and the label is then left out as
    // well.
    std::function<QString(const TOxalDataSet &row)> text;
    QString html;  // mode 1
    QString plain; // modes 2 and 3
};

// A column missing from the row gives an invalid variant, which reads as 0 or as empty text. Data
// sets without some of these columns therefore work and simply show nothing for them.
QVariant rowValue(const TOxalDataSet &row, const QString &field)
{
    const TOxalField *found = row.findField(field);
    return found ? found->value() : QVariant();
}

// The looked-up text of a non-zero ID, else empty.
std::function<QString(const TOxalDataSet &)> byID(const QString &field, QString (*lookup)(int))
{
    // The field name is captured by value because the returned function outlives the arguments it
    // was made from.
    return [field, lookup](const TOxalDataSet &row) {
        const int id = rowValue(row, field).toInt();
        return id == 0 ? QString() : lookup(id);
    };
}

// A column of the row when the ID beside it is non-zero.
std::function<QString(const TOxalDataSet &)> whenSet(const QString &idField, const QString &textField)
{
    // The ID decides, not the text: with EN_DEP at 0 the result is empty even if DEP_NAME holds
    // something.
    return [idField, textField](const TOxalDataSet &row) {
        return rowValue(row, idField).toInt() == 0 ? QString() : rowValue(row, textField).toString();
    };
}

// Each form holds one %1 for the text, and its surrounding spaces are part of the output.
// EN_USRSTR1 is trimmed, so a value of blanks counts as empty. The document direction has no test
// for zero: its lookup is also asked about 0, which is what a missing column gives.
const QList<TEnergDisplay> &energDisplays()
{
    static const QList<TEnergDisplay> displays = {
        {u"SD_EN_USERNAME"_s, byID(u"EN_USER"_s, Get_UserName), u" <font color=Maroon>(Χειρ: <b>%1</b>)</font>"_s,
         u" (Χειρ: %1)"_s},
        {u"SD_EN_USRSTR1"_s, [](const TOxalDataSet &row) { return rowValue(row, u"EN_USRSTR1"_s).toString().trimmed(); },
         u" <font color=Gray>(Λεκτ: <b>%1</b>)</font>"_s, u" (Λεκτ: %1)"_s},
        {u"SD_EN_DIKASTNAME"_s, byID(u"EN_DIKAST"_s, Get_MPL_Descr), u" <font color=black>(Δικ: <b>%1</b>)</font>"_s,
         u" (Δικ: %1)"_s},
        // The Latin E of the mode-1 form is as the office's prints have it.
        {u"SD_EN_DEPNAME"_s, whenSet(u"EN_DEP"_s, u"DEP_NAME"_s), u" <font color=#000C610A>(ΔEπ: <b>%1</b>)</font>"_s,
         u" (ΔΕπ: %1)"_s},
        {u"SD_EN_EDIKNAME"_s, whenSet(u"EN_EDIK"_s, u"EDIK_NAME"_s), u" <font color=#000C610A>(ΕξΔ: <b>%1</b>)</font>"_s,
         u" (ΕξΔ: %1)"_s},
        {u"SD_EN_CUSTNAME"_s, whenSet(u"YP_CUST"_s, u"CUST_NAME"_s), u"<font color=Navy>(Πελ: <b>%1</b>)</font>  "_s,
         u"(Πελ: %1)"_s},
        {u"SD_EN_CUSTSTATUS"_s, byID(u"EN_CUSTST"_s, Get_VC_Descr), u"<font color=Navy> ***<b>%1</b>***</font>  "_s,
         u" (Πελ: %1)"_s},
        {u"SD_EN_ANTINAME"_s, whenSet(u"YP_ANTI"_s, u"ANTI_NAME"_s),
         u" <font color=Maroon>(Αντίδ: <b>%1</b>)</font>   "_s, u" (Αντίδ: %1)"_s},
        {u"SD_EN_DOCDIRECTION"_s,
         [](const TOxalDataSet &row) { return Get_DocDirection(rowValue(row, u"EN_INT2"_s).toInt()); }, u"%1"_s,
         u"%1"_s},
    };
    return displays;
}

} // namespace

bool Vell_GetCommonRepValue(const QString &name, QVariant &value)
{
    // The first entry holding the name decides. A false result therefore has two meanings: the
    // name is unknown and the value untouched, or the entry has set a value that the window may
    // still replace.
    for (const TCommonValue &common : commonValues()) {
        if (common.names.contains(name)) {
            common.answer(value);
            return common.handled;
        }
    }
    return false;
}

bool Vell_GetEnergDisplayValue(const TOxalDataSet &actions, int mode, const QString &name, QVariant &value)
{
    // Only the requested name is upper-cased, so the names in the table must be written in upper
    // case.
    const QString upper = name.toUpper();
    for (const TEnergDisplay &display : energDisplays()) {
        if (display.name != upper)
            continue;
        // Tested before the row is read, so an unsupported mode costs no lookup.
        if (mode < 1 || mode > 3)
            return true;
        const QString text = display.text(actions);
        // In mode 2, a user name "X" gives " (Χειρ: X)". An empty text gives an empty string,
        // without the label and brackets.
        value = text.isEmpty() ? QString() : (mode == 1 ? display.html : display.plain).arg(text);
        return true;
    }
    return false;
}

// The suffix may stand anywhere within the last characters, not just at the very end. For
// "DS##EN_DATE1" and "_DATE", 6 characters give "_DATE1", which matches, while 5 give "DATE1",
// which does not. A name without "##" never matches, and letter case counts.
bool Vell_FieldNameEndsWith(const QString &suffix, int within, const QString &upperName)
{
    return upperName.contains(u"##"_s) && upperName.right(within).contains(suffix);
}
