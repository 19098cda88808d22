// The report variables of a document: its values, the gendered endings of
// every opponent, the handling lawyer's names and the gendered constants;
// set on the report before a fill, or listed for the user to see.

#include "Vell_AutoDocClass.h"

#include "Vell_AutoDocValues.h"

#include <Ek_RTF.h>
#include <Ek_ReportVariable.h>
#include <Ek_ValueText.h>
#include <Oxal_DateTime.h>
#include <Oxal_Declension.h>
#include <Oxal_SafeConvert.h>
#include <Vell_Fields.h>

#include <QDate>

using namespace Qt::StringLiterals;

struct TAutoDocClass::TVariable
{
    QString name;
    QString kind; // the kind of a value row; the others are texts
    QVariant value;
};

namespace {

// Any other code, the 11 of a legal person included, takes the male form.
constexpr int AutoDocFemaleSex = 2;

struct TAutoDocEnding
{
    QString name;
    QString male;
    QString female;
    bool listed; // on the variables page too
};

// The table is built once, on the first call, and shared by reference afterwards. The names are
// the stems to which variables() adds the opponent's number.
const QList<TAutoDocEnding> &autoDocEndings()
{
    static const QList<TAutoDocEnding> endings = {
        {u"O_H"_s, u"ο"_s, u"η"_s, true},
        {u"O_A"_s, u"ο"_s, u"α"_s, true},
        {u"OS_H"_s, u"ος"_s, u"η"_s, true},
        {u"OS_A"_s, u"ος"_s, u"α"_s, true},
        // The last letter is the Greek capital Tau.
        {u"O_H\u03A4"_s, u"ός"_s, u"ή"_s, true},
        {u"OY_HS"_s, u"ου"_s, u"ης"_s, true},
        {u"OY_HST"_s, u"ού"_s, u"ής"_s, true},
        {u"OY_AS"_s, u"ου"_s, u"ας"_s, true},
        {u"ON_HN"_s, u"ον"_s, u"ην"_s, true},
        {u"ON_AN"_s, u"ον"_s, u"αν"_s, false},
        {u"ON_A"_s, u"ον"_s, u"α"_s, false},
        {u"ON_HNT"_s, u"όν"_s, u"ήν"_s, true},
        {u"HS_IS"_s, u"ης"_s, u"ις"_s, true},
        {u"E_A"_s, u"ε"_s, u"α"_s, false},
        {u"ths_tria"_s, u"της"_s, u"τρια"_s, true},
        {u"th_trias"_s, u"τη"_s, u"τριας"_s, true},
        {u"th_tria"_s, u"τη"_s, u"τρια"_s, true},
    };
    return endings;
}

struct TAutoDocLawyer
{
    QString firstName;
    QString surname;
    QString registration;
    bool female = false;
};

// User 0 means no lawyer: the texts stay empty and female stays false, without a lookup.
TAutoDocLawyer autoDocLawyerOf(int userId)
{
    if (userId == 0)
        return {};
    const auto text = [userId](const QString &column) { return Get_UsrRecField(userId, column).toString(); };
    return {text(u"USR_FNAME"_s), text(u"USR_LNAME"_s), text(u"USR_AM"_s),
            Oxal_SafeVarToInt(Get_UsrRecField(userId, u"USR_SEX"_s)) == AutoDocFemaleSex};
}

// The male form before "|", the female one after it.
QString autoDocGenderedForm(const QString &forms, bool female)
{
    // A text without the bar has just a male form, so the female one comes out empty.
    const QStringList parts = forms.split(u'|');
    return female ? parts.value(1) : parts.value(0);
}

} // namespace

// Gathers the list behind both Apply_RepVars and Fill_VarsDisplayList, so the report and the page
// draw on the same values; only the endings not marked as listed are left out for display. Value
// rows come first, then endings, the lawyer and the constants. A row whose kind is not known gives
// no variable.
QList<TAutoDocClass::TVariable> TAutoDocClass::variables(bool forDisplay) const
{
    QList<TVariable> list;
    for (const TAutoDocItem &row : FAutoDocData) {
        if (Vell_AutoDocKnownKind(row.typestr))
            list.append({row.key, row.typestr, row.ValueVal});
    }
    for (int n = 1; n <= FAntiCnt; ++n) {
        const bool female = AntiSex(n) == AutoDocFemaleSex;
        for (const TAutoDocEnding &ending : autoDocEndings()) {
            if (forDisplay && !ending.listed)
                continue;
            const QString form = female ? ending.female : ending.male;
            list.append({ending.name + QString::number(n), u"STR"_s, form});
            // The first opponent's ending is also given without a number: with a woman first and a
            // man second, O_H1 and O_H are η and O_H2 is ο.
            if (n == 1)
                list.append({ending.name, u"STR"_s, form});
        }
    }
    const TAutoDocLawyer lawyer = autoDocLawyerOf(FLawyerID);
    // Without a lawyer the four LAWYER_ variables hold a dash, so they are set in either case.
    const auto lawyerText = [this](const QString &text) { return FLawyerID == 0 ? u"-"_s : text; };
    list.append({u"LAWYER_FNAME"_s, u"STR"_s, lawyerText((lawyer.firstName + u' ' + lawyer.surname).trimmed())});
    // The trim removes the joining space when one of the two names is missing.
    list.append({u"LAWYER_FNAME_GEN"_s, u"STR"_s,
                 lawyerText((Get_FName_Genikh(lawyer.firstName, lawyer.female ? 1 : 0) + u' '
                             + Get_LName_Genikh(lawyer.surname, lawyer.female))
                                .trimmed())});
    list.append({u"LAWYER_REG"_s, u"STR"_s, lawyerText(lawyer.registration)});
    list.append({u"LAWYER_O_H"_s, u"STR"_s, lawyerText(lawyer.female ? u"η"_s : u"ο"_s)});
    for (const TAutoDocDefItem &def : FDefData) {
        // Opponent constants exist only with a number, unlike the endings: three opponents give
        // three variables, and no opponents give none.
        if (def.attr == AutoDocAttrOpponentConst) {
            for (int n = 1; n <= FAntiCnt; ++n)
                list.append({def.orgkey + QString::number(n), u"STR"_s,
                             autoDocGenderedForm(def.FnOrConst, AntiSex(n) == AutoDocFemaleSex)});
        } else if (def.attr == AutoDocAttrLawyerConst) {
            // Without a lawyer this is the male form and not a dash, because female is then false.
            list.append({def.orgkey, u"STR"_s, autoDocGenderedForm(def.FnOrConst, lawyer.female)});
        }
    }
    return list;
}

// Does nothing without a report. With ClearBefore false the variables already on the report are
// kept, and those of this document are set beside them.
void TAutoDocClass::Apply_RepVars(bool ClearBefore)
{
    if (!FDocRep)
        return;
    if (ClearBefore)
        FDocRep->ClearVars();
    for (const TVariable &variable : variables(false)) {
        const QString &kind = variable.kind;
        // Kinds are compared exactly, and one outside this chain sets nothing. EXFLOAT is handled
        // as FLOAT, and INT passes through a floating number and loses its fraction, so 12.9 is
        // set as 12.
        if (kind == u"STR"_s)
            FDocRep->OxalVarByName(variable.name).SetAsString(variable.value.toString());
        else if (kind == u"STRBIG"_s)
            FDocRep->OxalVarByName(variable.name).SetAsString(EkValueText::withCarriageReturns(variable.value.toString()));
        else if (kind == u"FLOAT"_s || kind == u"EXFLOAT"_s)
            FDocRep->OxalVarByName(variable.name).SetAsFloat(Oxal_SafeVarToFloat(variable.value));
        else if (kind == u"DATE"_s)
            FDocRep->OxalVarByName(variable.name).SetAsDate(Oxal_ToQDate(Oxal_SafeVarToDate(variable.value)));
        else if (kind == u"INT"_s)
            FDocRep->OxalVarByName(variable.name).SetAsInteger(qint64(Oxal_SafeVarToFloat(variable.value)));
    }
}

void TAutoDocClass::Fill_VarsDisplayList()
{
    FDispList.clear();
    // Name and text go in by a single arg call, so a %1 or %2 inside a value is not taken for a
    // place to fill.
    for (const TVariable &variable : variables(true))
        FDispList << QStringLiteral("%1=%2").arg(variable.name, Vell_AutoDocDisplayText(variable.kind, variable.value));
}
