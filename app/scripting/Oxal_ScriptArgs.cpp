#include "Oxal_ScriptArgs.h"

#include <Oxal_ScriptError.h>

void OxalScriptArgs::wrongKind(const TOxalScriptCall &call, int index, const char *what)
{
    throw TOxalScriptRuntimeError(QStringLiteral("Argument %1 of '%2' must be %3")
                                      .arg(index + 1)
                                      .arg(OxalScriptObjects::memberName(call), QLatin1String(what)),
                                  QStringLiteral("EInvalidCast"));
}
