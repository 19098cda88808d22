/*
 * Turns a stored settings value into a column name in two steps: the value is read and forced into
 * the range 10301 to 10305, then the base is subtracted from it.
 */
#include "Vell_KthmaSettings.h"

#include <Oxal_DbIni.h>
#include <Oxal_Types.h>
#include <VellGlobals.h>

namespace {

constexpr int KthmaCaseFieldBase = 10300;

int cachedCateg(const QString &key)
{
    TVellGlobF *globals = Vell_GlobalsForm();
    return globals ? Vell_KthmaUsedCateg(*globals->DbIniT, key) : Vell_KthmaFirstCateg;
}

} // namespace

int Vell_KthmaUsedCateg(TOxalDataSet &settings, const QString &key)
{
    int stored = Vell_KthmaFirstCateg;
    try {
        stored = DbReadInteger(settings, Vell_KthmaSection, key, Vell_KthmaFirstCateg);
    } catch (const EOxalConvertError &) {
        // A text that is no number names no field either.
    }
    return stored >= Vell_KthmaFirstCateg && stored <= Vell_KthmaLastCateg ? stored : Vell_KthmaFirstCateg;
}

QString Vell_KthmaCaseColumn(int fieldId)
{
    const int field = fieldId >= Vell_KthmaFirstCateg && fieldId <= Vell_KthmaLastCateg ? fieldId : Vell_KthmaFirstCateg;
    // 10303 gives 10303 - 10300 = 3 and so YP_USRCAT3; the check above keeps a caller's own number
    // inside the five columns too.
    return QStringLiteral("YP_USRCAT%1").arg(field - KthmaCaseFieldBase);
}

int Vell_KthmaBranchCateg()
{
    return cachedCateg(Vell_KthmaBranchKey);
}

int Vell_KthmaOfficeCateg()
{
    return cachedCateg(Vell_KthmaOfficeKey);
}
