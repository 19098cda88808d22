#pragma once

#include <Oxal_ScriptObjects.h>

#include <QList>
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

// The program objects of an array argument, in order; none when the argument
// is no array. An element that is not one of the script's objects stays a
// gap (null); one whose object was deleted raises EAccessViolation.
QList<QObject *> arrayObjects(const TOxalScriptCall &call, int index);
// Raises EInvalidCast: element `position` (from 1) of an array is not `what`.
[[noreturn]] void wrongElement(int position, const char *what);

// The elements of an array argument, each of kind T; anything else in it
// (nil among them) is a script error.
template <class T>
QList<T *> arrayOf(const TOxalScriptCall &call, int index, const char *what)
{
    QList<T *> typed;
    for (QObject *element : arrayObjects(call, index)) {
        T *item = qobject_cast<T *>(element);
        if (!item)
            wrongElement(int(typed.size()) + 1, what);
        typed << item;
    }
    return typed;
}

} // namespace OxalScriptArgs
