#pragma once

#include "Oxal_ScriptValue.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <span>

class TOxalScript;
class TOxalScriptClass;
struct TOxalScriptSignature;

// One call from a script into the host: a function, a method, a constructor
// or a property read or write. `name` is the member's name in upper case, so
// that one handler can answer a whole group of declarations. Arguments come
// by position, already converted to the declared parameter types; what the
// handler leaves in the arguments of `var` and `out` parameters is written
// back to the script's variables after the call. A property write receives
// the new value as its last argument.
struct TOxalScriptCall
{
    QString name;
    void *self = nullptr;                     // the object of a method or property, else null
    const TOxalScriptClass *cls = nullptr;    // its class, or the class of a constructor
    std::span<TOxalScriptValue> args;
    TOxalScript *script = nullptr;

    int count() const { return int(args.size()); }
    const TOxalScriptValue &arg(int index) const { return args[size_t(index)]; }
    TOxalScriptValue &argRef(int index) { return args[size_t(index)]; }
};

// A handler answers calls; it may throw TOxalScriptRuntimeError to raise a
// script exception.
using TOxalScriptHandler = std::function<TOxalScriptValue(TOxalScriptCall &)>;

// A member of a host class, declared by its Pascal text.
struct TOxalScriptMember
{
    enum class Kind { Method, Constructor, Property };
    Kind kind = Kind::Method;
    QString name;
    QString declaration;
    TOxalScriptHandler handler;   // methods and constructors; the getter of properties
    TOxalScriptHandler setter;    // properties; empty for read-only ones
    bool isDefault = false;       // the default (index) property of its class
    std::shared_ptr<const TOxalScriptSignature> signature; // resolved when a script compiles
};

// A class that the host exposes: its ancestor, methods, constructors,
// properties (plain and indexed) and events, which are properties of a
// procedural type whose setter receives the script routine (call it back
// with TOxalScript::callRoutine). Objects of the class travel as values of
// kind Object; what they point to is the host's affair.
class TOxalScriptClass
{
public:
    TOxalScriptClass(QString name, const TOxalScriptClass *ancestor);

    const QString &name() const { return m_name; }
    const TOxalScriptClass *ancestor() const { return m_ancestor; }
    bool inheritsFrom(const TOxalScriptClass *other) const;

    // "function FieldByName(FieldName: string): TField;", "procedure Free;",
    // "constructor Create(AFileName: string);"
    TOxalScriptClass &addMethod(const QString &declaration, TOxalScriptHandler handler);
    // "property Filter: string", "property Items[Index: Integer]: string; default",
    // "property OnFilterRecord: TFilterRecordEvent". Without a setter the property is read-only.
    TOxalScriptClass &addProperty(const QString &declaration, TOxalScriptHandler getter,
                                  TOxalScriptHandler setter = {});

    // This class's member of that upper-case name, or its nearest ancestor's.
    const TOxalScriptMember *findMember(const QString &upperName) const;
    const TOxalScriptMember *defaultProperty() const;
    const QHash<QString, TOxalScriptMember> &members() const { return m_members; }
    QHash<QString, TOxalScriptMember> &members() { return m_members; }

private:
    QString m_name;
    const TOxalScriptClass *m_ancestor;
    QHash<QString, TOxalScriptMember> m_members;
    QString m_defaultProperty;
};

// A group of declarations that the host adds to every script it prepares.
class TOxalScriptModule
{
public:
    virtual ~TOxalScriptModule() = default;
    virtual void declare(TOxalScript &script) const = 0;
};
