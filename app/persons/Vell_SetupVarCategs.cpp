/*
 * Publishes four show routines by name, each unpacking its arguments by position from a
 * QVariantList. A list that is too short does no harm to the unpacking: value() then gives an
 * invalid QVariant, which reads as 0, an empty string or a null caller.
 */
#include "Vell_SetupVarCategs.h"

#include "Vell_CatVarF.h"
#include "Vell_PrTreeCodeF.h"

#include <Vell_Registry.h>

#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

TOxalFormF *setupVarCategsCaller(const QVariant &value)
{
    // Null when the argument holds no QObject or an object that is not a TOxalFormF.
    return qobject_cast<TOxalFormF *>(value.value<QObject *>());
}

} // namespace

void Vell_SetupVarCategs(TVell_Registry &registry)
{
    TVell_ShowRoutines &routines = registry.ShowRoutines;
    routines.Add(u"Vell_DefineVarCateg"_s, [](const QVariantList &args) { Vell_DefineVarCateg(args.value(0).toInt()); });
    routines.Add(u"Vell_SelectVarCateg"_s, [](const QVariantList &args) {
        Vell_SelectVarCateg(args.value(0).toString(), args.value(1).toInt(), setupVarCategsCaller(args.value(2)));
    });
    routines.Add(u"Vell_SelectVarCategModal"_s, [](const QVariantList &args) {
        Vell_SelectVarCategModal(args.value(0).toString(), args.value(1).toInt(), args.value(2).toInt(),
                                 setupVarCategsCaller(args.value(3)));
    });
    routines.Add(u"Vell_ShowPrTreeCode"_s, [](const QVariantList &args) { Vell_ShowPrTreeCode(args.value(0).toInt()); });
}
