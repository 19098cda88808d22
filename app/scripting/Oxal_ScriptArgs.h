#pragma once

#include <Oxal_ScriptObjects.h>

#include <QObject>

// Program objects that scripts hand to the host as arguments.
namespace OxalScriptArgs {

// Raises EInvalidCast: argument `index` of the call is not `what`.
[[noreturn]] void wrongKind(const TOxalScriptCall &call, int index, const char *what);

// The argument as an object of kind T; nil and other kinds are script errors.
template <class T>
T *object(const TOxalScriptCall &call, int index, const char *what)
{
    if (auto *typed = qobject_cast<T *>(OxalScriptObjects::argumentObject(call, index)))
        return typed;
    wrongKind(call, index, what);
}

} // namespace OxalScriptArgs
