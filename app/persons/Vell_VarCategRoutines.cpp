/*
 * Enters four window functions under their names, each wrapped in a lambda that unpacks its
 * arguments by position. QVariantList::value gives an invalid variant past the end, so a short
 * list yields 0, an empty text or a null calling form instead of an index error.
 */
#include "Vell_VarCategRoutines.h"

#include "Vell_CatVarF.h"
#include "Vell_PrTreeCodeF.h"

#include <Vell_ShowRoutines.h>

#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

TOxalFormF *varCategCaller(const QVariant &value)
{
    // Null when the argument holds no object or one that is not a TOxalFormF.
    return qobject_cast<TOxalFormF *>(value.value<QObject *>());
}

} // namespace

void Vell_RegisterVarCategRoutines(TVell_ShowRoutines &routines)
{
    routines.Add(u"Vell_DefineVarCateg"_s, [](const QVariantList &args) { Vell_DefineVarCateg(args.value(0).toInt()); });
    routines.Add(u"Vell_SelectVarCateg"_s, [](const QVariantList &args) {
        Vell_SelectVarCateg(args.value(1).toString(), args.value(2).toInt(), varCategCaller(args.value(0)));
    });
    routines.Add(u"Vell_SelectVarCategModal"_s, [](const QVariantList &args) {
        Vell_SelectVarCategModal(args.value(1).toString(), args.value(2).toInt(), args.value(3).toInt(),
                                 varCategCaller(args.value(0)));
    });
    routines.Add(u"Vell_ShowPrTreeCode"_s, [](const QVariantList &args) { Vell_ShowPrTreeCode(args.value(0).toInt()); });
}
