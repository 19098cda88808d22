// The product's script functions: each declaration with the routine that
// answers it, found by the upper-case name the engine hands over.
#include "Vell_ProductScriptModule.h"

#include "Vell_CIMemo.h"

#include <OxalGlobals.h>
#include <Oxal_DateTime.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptValue.h>
#include <Oxal_TaggedText.h>
#include <Oxal_Types.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_Lookups.h>
#include <Vell_PersonPhrases.h>

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using TDispatch = std::function<TOxalScriptValue(TOxalScriptCall &)>;
using TByID = QString (*)(int);
using TOfCode = bool (*)(const QString &);

// The first parameter is declared "var", so the changed text has to be written back through
// argRef(0). Set_TagStrValue works on a local copy, and without the write-back the script's
// variable would keep its old text. The procedure itself answers with an empty value.
TOxalScriptValue setTagStrValue(TOxalScriptCall &call)
{
    QString text = call.arg(0).toString();
    Set_TagStrValue(text, call.arg(1).toString(), call.arg(2).toString());
    call.argRef(0) = TOxalScriptValue(text);
    return {};
}

// Reads the tag as text and converts it. With a third argument of 5, an empty or absent value
// gives 5, "12" gives 12 and "0" gives 0, since only empty text selects the fallback.
TOxalScriptValue getTagIntValue(TOxalScriptCall &call)
{
    const QString value = Get_TagStrValue(call.arg(0).toString(), call.arg(1).toString());
    if (value.isEmpty())
        return call.arg(2).toInteger();
    // Text that is no whole number, or one beyond the range of int such as 3000000000, raises a
    // script error. It is not replaced by the fallback, so bad data does not pass for a missing
    // tag.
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

// Create_Zeph_NameKey hands its result back through the last parameter, so the key starts empty
// and is returned from the local variable.
TOxalScriptValue createNameKey(TOxalScriptCall &call)
{
    QString key;
    Create_Zeph_NameKey(call.arg(0).toString(), call.arg(1).toString(), call.arg(2).toBoolean(), key);
    return key;
}

// Answers a function declared as variant: the fifth argument names the wanted type, and the result
// becomes a script value of the matching type.
TOxalScriptValue fromMemo(TOxalScriptCall &call)
{
    const QString kind = call.arg(4).toString();
    QVariant value;
    // A conversion failure is rethrown as the script's own runtime error with the same message.
    // Other exceptions pass through unchanged.
    try {
        value = Vell_GetFromCIMemo(call.arg(0).toString(), call.arg(1).toString(), call.arg(2).toString(),
                                   call.arg(3).toString(), kind);
    } catch (const EOxalConvertError &error) {
        throw TOxalScriptRuntimeError::convertError(error.message());
    }
    // A date must be tested before the switch, because it travels as a plain number and would
    // otherwise reach the script as a real. The test ignores letter case, so "date" and "Date"
    // count too. A variant without a value converts to 0 here.
    if (kind.toUpper() == u"DATE"_s)
        return TOxalScriptValue::dateTime(value.toDouble());
    // Types not listed here, an invalid variant among them, reach the script as an empty value. A
    // new result type from the memo reader needs its own case.
    switch (value.typeId()) {
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString();
    default:
        return {};
    }
}

// Wraps a lookup from ID to text as a handler. Only the first argument is read, and it is narrowed
// to int, so IDs must fit that range. Capturing the bare function pointer leaves nothing to keep
// alive.
TDispatch byID(TByID lookup)
{
    return [lookup](TOxalScriptCall &call) { return TOxalScriptValue(lookup(int(call.arg(0).toInteger()))); };
}

// The same wrapping for the yes/no tests on a code: the first argument is passed as text and the
// answer becomes a boolean script value.
TDispatch ofCode(TOfCode predicate)
{
    return [predicate](TOxalScriptCall &call) { return TOxalScriptValue(predicate(call.arg(0).toString())); };
}

// The declaration serves twice: its whole text is registered with the engine, and the name cut out
// of it becomes the key under which the handler is found. Keeping both in one entry stops them
// from drifting apart.
struct TFunctionEntry
{
    const char *declaration;
    TDispatch handler;
};

// In the order scripts have always received them. The full descriptions'
// Delim argument is declared for old scripts and not used: the parts are
// always joined with " \ ".
const std::vector<TFunctionEntry> &functionEntries()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A new function needs one entry here and nothing in the dispatcher.
    static const std::vector<TFunctionEntry> entries = {
        {"procedure Set_TagStrValue(var AString:string; ATag,StrValue:string);", setTagStrValue},
        {"function  Get_TagStrValue(var AString:string; ATag:string):string;",
         [](TOxalScriptCall &call) {
             // Although the text is declared "var", this handler only reads it and writes nothing
             // back.
             return TOxalScriptValue(Get_TagStrValue(call.arg(0).toString(), call.arg(1).toString()));
         }},
        {"function  Get_TagIntValue(var AString:string; ATag:string; WhatIfNome:integer):integer;", getTagIntValue},
        {"function Create_Zeph_NameKey(LName,FName:string;isidiot:boolean):string;", createNameKey},
        {"function Get_ET_Descr(id:integer):string;", byID(Get_ET_Descr)},
        {"function Get_ET_FullDescr(id:integer; Delim:string='\\'):string;", byID(Get_ET_FullDescr)},
        {"function Get_VC_Descr(id:integer):string;", byID(Get_VC_Descr)},
        {"function Get_VC_FullDescr(id:integer; Delim:string='\\'):string;", byID(Get_VC_FullDescr)},
        {"function Get_LGA_Descr(id:integer):string;", byID(Get_LGA_Descr)},
        {"function Get_LGA_FullDescr(id:integer; Delim:string='\\'):string;", byID(Get_LGA_FullDescr)},
        {"function Is_EcoType(s:string):boolean;", ofCode(Is_EcoType)},
        {"function Is_ExelType(s:string):boolean;", ofCode(Is_ExelType)},
        {"function Is_Exel_Syz(s:string):boolean;", ofCode(Is_Exel_Syz)},
        {"function Is_TxtType(s:string):boolean;", ofCode(Is_TxtType)},
        {"function Is_Sxetika(s:string):boolean;", ofCode(Is_Sxetika)},
        {"function Is_XlsType(s:string):boolean;", ofCode(Is_XlsType)},
        {"function Is_DocType(s:string):boolean;", ofCode(Is_DocType)},
        {"function Is_OtherType(s:string):boolean;", ofCode(Is_OtherType)},
        {"function Is_Eco_Exoda(s:string):boolean;", ofCode(Is_Eco_Exoda)},
        {"function Is_Eco_Amoibes(s:string):boolean;", ofCode(Is_Eco_Amoibes)},
        {"function is_Eco_Proei(s:string):boolean;", ofCode(is_Eco_Proei)},
        {"function Is_ET_Free(s:string):boolean;", ofCode(Is_ET_Free)},
        {"function Is_ProtectedFile(s:string):boolean;", ofCode(Is_ProtectedFile)},
        {"function Get_VC_RootSQLTreeCodeByID(id:Integer):string;", byID(Get_VC_RootSQLTreeCodeByID)},
        {"function Get_ET_RootSQLTreeCodeByID(id:Integer):string;", byID(Get_ET_RootSQLTreeCodeByID)},
        {"function Get_LGA_RootSQLTreeCodeByID(id:Integer):string;", byID(Get_LGA_RootSQLTreeCodeByID)},
        {"function Get_MPL_Descr(id:integer):string;", byID(Get_MPL_Descr)},
        {"function Get_UserName(id:integer):string;", byID(Get_UserName)},
        {"function Oxal1900Date:TDateTime;", oxal1900Date},
        {"function Get_CustomerPriceListValue(CustomerID,EnTypeID:integer):real;",
         [](TOxalScriptCall &call) {
             return TOxalScriptValue(
                 Get_CustomerPriceListValue(int(call.arg(0).toInteger()), int(call.arg(1).toInteger())));
         }},
        {"function Get_InfoInStringsText_ByKey(AText:String; LinePrefix:string;  AKey:String; "
         "InfoStartAfterLastThis:string; AType:string):variant;",
         fromMemo},
    };
    return entries;
}

// The routine's name as the engine hands it over: the declaration's word
// after "procedure" or "function", in upper case.
QString upperName(const char *declaration)
{
    // Traced for "function  Get_TagIntValue(var AString...": the double space shrinks to one, the
    // part after the first space starts at "Get_TagIntValue(", and the cut at the first bracket,
    // colon or semicolon leaves GET_TAGINTVALUE. The colon matters for Oxal1900Date, which has no
    // parameter list.
    const QString text = QString::fromLatin1(declaration).simplified();
    const QString afterKind = text.section(u' ', 1);
    return afterKind.section(QRegularExpression(u"[(:;]"_s), 0, 0).trimmed().toUpper();
}

const QHash<QString, TDispatch> &dispatchers()
{
    // Filled once from the entry list. Two declarations whose names differ only in letter case
    // would share a key, and the later one would replace the earlier.
    static const QHash<QString, TDispatch> table = [] {
        QHash<QString, TDispatch> byName;
        for (const TFunctionEntry &entry : functionEntries())
            byName.insert(upperName(entry.declaration), entry.handler);
        return byName;
    }();
    return table;
}

// Every function of the list is registered with this one routine, so call.name alone decides which
// handler runs.
TOxalScriptValue dispatch(TOxalScriptCall &call)
{
    // An unknown name yields an empty std::function, which tests false, and the script then
    // receives 0 instead of an error.
    const TDispatch handler = dispatchers().value(call.name.toUpper());
    return handler ? handler(call) : TOxalScriptValue(0);
}

} // namespace

void TFunctions::Vell_Add_ProcFunctions(TOxalScript &script)
{
    // Registers in list order, so moving an entry changes the order in which the script receives
    // the functions.
    for (const TFunctionEntry &entry : functionEntries())
        script.addFunction(QString::fromLatin1(entry.declaration), dispatch);
}

void TFunctions::declare(TOxalScript &script) const
{
    Vell_Add_ProcFunctions(script);
    declareClasses(script);
    declareActionRecord(script);
}
