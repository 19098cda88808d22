/*
 * Checks objects that a script passes as arguments and raises script errors naming the offending
 * position. The arrayOf template builds on arrayObjects and reports the first unsuitable element
 * through wrongElement.
 */
#include "Oxal_ScriptArgs.h"

#include <Oxal_Script.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptHost.h>
#include <Oxal_ScriptValue.h>

void OxalScriptArgs::wrongKind(const TOxalScriptCall &call, int index, const char *what)
{
    // Scripts count arguments from 1, so index 1 is reported as argument 2.
    throw TOxalScriptRuntimeError(QStringLiteral("Argument %1 of '%2' must be %3")
                                      .arg(index + 1)
                                      .arg(OxalScriptObjects::memberName(call), QLatin1String(what)),
                                  QStringLiteral("EInvalidCast"));
}

QList<QObject *> OxalScriptArgs::arrayObjects(const TOxalScriptCall &call, int index)
{
    QList<QObject *> elements;
    const TOxalScriptValue &array = call.arg(index);
    if (array.kind() != TOxalScriptValue::Kind::Array)
        return elements;
    const std::shared_ptr<TOxalScriptObjects> objects = TOxalScriptObjects::of(*call.script);
    for (const TOxalScriptValue &item : array.arrayData()->items) {
        void *pointer = item.objectPointer();
        // The pointer is untyped, so it must be known as a guard before the cast below.
        const bool guarded = pointer && objects->isGuard(pointer);
        QObject *object = guarded ? static_cast<TOxalScriptGuard *>(pointer)->target() : nullptr;
        if (guarded && !object)
            throw TOxalScriptRuntimeError(QStringLiteral("Access violation: element %1 of the array no longer exists")
                                              .arg(elements.size() + 1),
                                          QStringLiteral("EAccessViolation"));
        // Gaps are appended too, which keeps size() + 1 equal to the script's position: a nil
        // after one good object is reported as element 2.
        elements << object;
    }
    return elements;
}

void OxalScriptArgs::wrongElement(int position, const char *what)
{
    throw TOxalScriptRuntimeError(
        QStringLiteral("Element %1 of the array is not %2").arg(position).arg(QLatin1String(what)),
        QStringLiteral("EInvalidCast"));
}
