/*
 * Gives a script a small set of tagged-text and date functions, together with what
 * Vell_DeclareDunmereClass adds. Each declaration is registered with the same dispatch routine,
 * which looks up the handler by the call's upper-cased name. The declarations and the handler
 * table are separate lists tied only by that name, so a function has to be added to both.
 */
#include "Vell_ProductScriptModule.h"
#include "Vell_DunmereScriptClass.h"

#include <Oxal_DateTime.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptValue.h>
#include <Oxal_TaggedText.h>

#include <QHash>
#include <QString>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using TDispatch = std::function<TOxalScriptValue(TOxalScriptCall &)>;

// A declaration without a matching key in dispatchers() still registers, but its calls then return
// an empty value.
const char *const Declarations[] = {
    "procedure Set_TagStrValue(var AString:string; ATag,StrValue:string);",
    "function  Get_TagStrValue(var AString:string; ATag:string):string;",
    "function  Get_TagIntValue(var AString:string; ATag:string; WhatIfNome:integer):integer;",
    "function Oxal1900Date:TDateTime;",
};

TOxalScriptValue setTagStrValue(TOxalScriptCall &call)
{
    QString text = call.arg(0).toString();
    Set_TagStrValue(text, call.arg(1).toString(), call.arg(2).toString());
    call.argRef(0) = TOxalScriptValue(text);
    return {};
}

// Only empty text selects the third argument; text that does not convert to int raises a script
// error, so "0" gives 0 and "abc" fails.
TOxalScriptValue getTagIntValue(TOxalScriptCall &call)
{
    const QString value = Get_TagStrValue(call.arg(0).toString(), call.arg(1).toString());
    if (value.isEmpty())
        return call.arg(2).toInteger();
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok)
        throw TOxalScriptRuntimeError::convertError(u"'%1' is not a valid integer value"_s.arg(value));
    return number;
}

// The framework's empty date, which the program's date fields hold when empty.
TOxalScriptValue oxal1900Date(TOxalScriptCall &)
{
    return TOxalScriptValue::dateTime(Oxal_EncodeDate(1900, 10, 1));
}

// Keys are written out by hand and must be upper case, because dispatch() upper-cases the name
// before looking it up.
const QHash<QString, TDispatch> &dispatchers()
{
    static const QHash<QString, TDispatch> table = {
        {u"SET_TAGSTRVALUE"_s, setTagStrValue},
        {u"GET_TAGSTRVALUE"_s,
         [](TOxalScriptCall &call) {
             return TOxalScriptValue(Get_TagStrValue(call.arg(0).toString(), call.arg(1).toString()));
         }},
        {u"GET_TAGINTVALUE"_s, getTagIntValue},
        {u"OXAL1900DATE"_s, oxal1900Date},
    };
    return table;
}

TOxalScriptValue dispatch(TOxalScriptCall &call)
{
    const TDispatch handler = dispatchers().value(call.name.toUpper());
    return handler ? handler(call) : TOxalScriptValue();
}

} // namespace

void TFunctions::declare(TOxalScript &script) const
{
    for (const char *declaration : Declarations)
        script.addFunction(QString::fromLatin1(declaration), dispatch);
    Vell_DeclareDunmereClass(script);
}
