/*
 * Builds the person list window for five person kinds out of one constant table. The row found for
 * a kind supplies the settings section, caption, alias and type numbers that the base list is
 * constructed with, and the alias later qualifies the user-defined columns in the statement.
 * Make_SQL and TsekLimits take the row limit from the same helper, so the limit written into the
 * statement is also the one that is checked.
 */
#include "Vell_AllLSP.h"

#include "Vell_PersonListOpen.h"

#include <Oxal_KbmClientQuery.h>
#include <Vell_ApplInfo.h>
#include <Vell_Fields.h>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

struct TAllLspKind
{
    int personKind;
    const char16_t *section;
    const char16_t *alias;
    const char16_t *name;
    int setKind;
    int recordType;
};

// The last two numbers do not run in parallel: SYMB pairs 6 with 6, while DEP pairs 7 with 5.
// Neither can be worked out from the other.
constexpr std::array<TAllLspKind, 5> allLspKinds = {{
    {8, u"ADIK_Grid", u"ADIK", u"Δικηγ.Άλλης Πλευράς", 4, 3},
    {16, u"EDIK_Grid", u"EDIK", u"Εξωτ.Δικηγόροι", 5, 4},
    {32, u"SYMB_Grid", u"SYMB", u"Συμβολαιογράφοι", 6, 6},
    {64, u"DEP_Grid", u"DEP", u"Δικ.Επιμ/τές", 7, 5},
    {1024, u"EPAF_Grid", u"EPAF", u"Επαφές", 9, 7},
}};

// An unknown kind falls back to the last row: 16 finds EDIK, but 5 yields EPAF. Whoever must tell
// the two apart asks IsListedKind first.
const TAllLspKind &allLspKind(int personKind)
{
    for (const TAllLspKind &kind : allLspKinds)
        if (kind.personKind == personKind)
            return kind;
    return allLspKinds.back();
}

TVell_PersonListKind allLspListKind(int personKind)
{
    const TAllLspKind &row = allLspKind(personKind);
    TVell_PersonListKind kind;
    kind.Section = QString::fromUtf16(row.section);
    kind.ViewName = u"GridName"_s;
    kind.LayoutFile = kind.Section;
    kind.Caption = QString::fromUtf16(row.name);
    kind.KindDescr = kind.Caption;
    kind.Alias = QString::fromUtf16(row.alias);
    kind.SetRecType = row.setKind;
    kind.SynallKind = row.recordType;
    kind.PrintKind = row.personKind;
    kind.DeptMarker = true;
    return kind;
}

// Without application info the limit is 0, which LspListSQL writes as a plain select.
int allLspRowLimit()
{
    return Vell_ApplInfo ? Vell_ApplInfo->MaxRR.MaxLSPGen : 0;
}

} // namespace

bool TVell_AllLspF::IsListedKind(int personKind)
{
    return std::any_of(allLspKinds.begin(), allLspKinds.end(),
                       [personKind](const TAllLspKind &kind) { return kind.personKind == personKind; });
}

// LogFldName copies the alias from Kind, which belongs to the base and so exists before this
// class's own members are initialised.
TVell_AllLspF::TVell_AllLspF(int personKind, QWidget *parent)
    : TVellBaseAllPersonsF(allLspListKind(personKind), parent)
    , lsp_Kind(personKind)
    , LogicTable(allLspKind(personKind).recordType)
    , LogFldName(Kind.Alias)
{
    // Neither a choice of sets nor saving is offered here.
    DoSaveSetL->setVisible(false);
}

QStringList TVell_AllLspF::LspListSQL(const QString &alias, int setID, int rowLimit, const QString &userFields)
{
    QStringList sql;
    // A limit of 500 gives "select first (500)"; 0 leaves the clause out.
    sql << (rowLimit != 0 ? u"select first (%1)"_s.arg(rowLimit) : u"select "_s) << u"0 TEMP_SEL,"_s
        << u"SY_ID, SY_LNAME||' '||SY_FNAME SY_NAME, SY_PNAME, SY_MNAME, SY_EPAGLEKT, SY_ISFP, SY_DOY, SY_AFM, "_s
        << u"SY_CONTACT, SY_TAYT, SY_TEL1,SY_TEL2, SY_MOBILE, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_ADDR2, SY_CITY2, SY_ZIP2,  "_s
        << u"SY_POST_ZIP, SY_POST_ON, SY_WHEN_INS, SY_WHEN_UPD "_s;
    // The user fields arrive without a leading comma, and an empty list must add none, because
    // ",SY_EMAIL" follows directly.
    if (!userFields.isEmpty())
        sql << u","_s + userFields;
    sql << u",SY_EMAIL"_s << u"from T_SYNALL "_s + alias << u"join T_RECSET_DET on RSD_REC=SY_ID"_s
        << u"where RSD_ATTR=1 and RSD_RECSET=%1"_s.arg(setID);
    return sql;
}

void TVell_AllLspF::Make_SQL()
{
    GYQ->setSQL(LspListSQL(LogFldName, Disp_SetID, allLspRowLimit(),
                           Vell_MakeFieldsSQL(u"T_SYNALL"_s, LogFldName, nullptr, {}, {})));
    GYQ->setParams({});
}

void TVell_AllLspF::TsekLimits()
{
    checkRowLimit(allLspRowLimit());
}

void Vell_ShowLspListOfSet(int setID, int personKind)
{
    // The check has to come before opening, since the table lookup would otherwise show an
    // unlisted kind as EPAF.
    if (!TVell_AllLspF::IsListedKind(personKind))
        return;
    Vell_OpenPersonList<TVell_AllLspF>(TVell_AllLspF::WindowKind, personKind, setID, [personKind] {
        return TOxalFormF::CreateMDI<TVell_AllLspF>(TVell_AllLspF::WindowKind, personKind, true, false, personKind);
    });
}
