/*
 * Runs the memo lookup for a script call, passing on its four string arguments and giving the
 * result back as a script value.
 */
#include "Vell_CIMemoScript.h"

#include <Oxal_ScriptData.h>
#include <Oxal_ScriptError.h>
#include <Oxal_Types.h>
#include <Vell_CIMemo.h>

using namespace Qt::StringLiterals;

TOxalScriptValue Vell_ScriptFromCIMemo(const QString &memo, const TOxalScriptCall &call)
{
    try {
        const QString kind = call.arg(3).toString();
        const QVariant found =
            Vell_GetFromCIMemo(memo, call.arg(0).toString(), call.arg(1).toString(), call.arg(2).toString(), kind);
        // The kind is compared without regard to case, so "date" also gives a date value.
        return kind.toUpper() == u"DATE"_s ? TOxalScriptValue::dateTime(found.toDouble())
                                           : OxalScriptData::fromVariant(found);
    } catch (const EOxalConvertError &error) {
        throw TOxalScriptRuntimeError::convertError(QString::fromUtf8(error.what()));
    }
}
