/*
 * Registers on a sheet report the functions that turn one ID into a name, each a row of a table
 * pairing the function's name with its lookup.
 */
#include "Vell_XlsFunctions.h"

#include <OxalGlobals.h>
#include <Oxal_SheetReport.h>
#include <Vell_Lookups.h>

#include <QString>
#include <QVariant>

#include <utility>

using namespace Qt::StringLiterals;

void Vell_RegisterXlsFunctions(TOxalSheetReport &report)
{
    using TLookup = QString (*)(int id);
    static const std::pair<QString, TLookup> functions[] = {
        {u"UserName"_s, [](int id) { return Get_UserName(id); }},
        {u"VC_Descr"_s, [](int id) { return Get_VC_Descr(id); }},
        {u"VC_FullDescr"_s, [](int id) { return Get_VC_FullDescr(id); }},
        {u"TaxOfName"_s, [](int id) { return Get_MPL_Descr(id); }},
        {u"CourtName"_s, [](int id) { return Get_MPL_Descr(id); }},
        {u"ET_Descr"_s, [](int id) { return Get_ET_Descr(id); }},
        {u"ET_FullDescr"_s, [](int id) { return Get_ET_FullDescr(id); }},
    };
    // The handler runs after this loop has ended, so it keeps its own copy of the lookup pointer.
    for (const auto &[name, lookup] : functions)
        report.setFunction(name, [lookup](const QVariantList &parameters) {
            // Checked before first(), which must not be called on an empty list.
            if (parameters.size() != 1)
                throw EOxalSheetFunctionError("Bad parameter count.");
            // Text that is not a number reads as ID 0.
            return QVariant(lookup(parameters.first().toInt()));
        });
}
