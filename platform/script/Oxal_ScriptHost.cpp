/*
 * Keeps a host class's members in a hash keyed by upper-case name, taking the name from the Pascal
 * declaration and storing its text unparsed. Lookups walk from the class up through its ancestors,
 * so a descendant's member hides an ancestor's of the same name. The ancestor is held as a plain
 * pointer and has to outlive its descendants.
 */
#include "Oxal_ScriptHost.h"

#include <QRegularExpression>

namespace {

// The member's name: the word after the leading keyword of its declaration.
QString memberName(const QString &declaration)
{
    // "property Items[Index: Integer]: string" gives "ITEMS"; text that does not match gives an
    // empty name.
    static const QRegularExpression pattern(QStringLiteral("^\\s*\\w+\\s+(\\w+)"));
    return pattern.match(declaration).captured(1).toUpper();
}

TOxalScriptMember::Kind memberKind(const QString &declaration)
{
    QString keyword = declaration.trimmed().section(QLatin1Char(' '), 0, 0).toLower();
    if (keyword == QLatin1String("constructor"))
        return TOxalScriptMember::Kind::Constructor;
    if (keyword == QLatin1String("property"))
        return TOxalScriptMember::Kind::Property;
    return TOxalScriptMember::Kind::Method;
}

} // namespace

TOxalScriptClass::TOxalScriptClass(QString name, const TOxalScriptClass *ancestor)
    : m_name(std::move(name)), m_ancestor(ancestor)
{
}

bool TOxalScriptClass::inheritsFrom(const TOxalScriptClass *other) const
{
    // The walk starts at the class itself, so a class counts as inheriting from itself.
    for (const TOxalScriptClass *cls = this; cls; cls = cls->m_ancestor) {
        if (cls == other)
            return true;
    }
    return false;
}

TOxalScriptClass &TOxalScriptClass::addMethod(const QString &declaration, TOxalScriptHandler handler)
{
    TOxalScriptMember member;
    member.kind = memberKind(declaration);
    member.name = memberName(declaration);
    member.declaration = declaration;
    member.handler = std::move(handler);
    // A second declaration of the same name replaces the first, so a class holds no overloads.
    m_members.insert(member.name, std::move(member));
    return *this;
}

TOxalScriptClass &TOxalScriptClass::addProperty(const QString &declaration, TOxalScriptHandler getter,
                                                TOxalScriptHandler setter)
{
    TOxalScriptMember member;
    member.kind = TOxalScriptMember::Kind::Property;
    member.name = memberName(declaration);
    member.declaration = declaration;
    member.handler = std::move(getter);
    member.setter = std::move(setter);
    static const QRegularExpression defaultMark(QStringLiteral(";\\s*default\\s*;?\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
    member.isDefault = defaultMark.match(declaration).hasMatch();
    if (member.isDefault)
        m_defaultProperty = member.name;
    m_members.insert(member.name, std::move(member));
    return *this;
}

// The result points into the class's own hash, so adding members afterwards can invalidate it.
const TOxalScriptMember *TOxalScriptClass::findMember(const QString &upperName) const
{
    for (const TOxalScriptClass *cls = this; cls; cls = cls->m_ancestor) {
        auto it = cls->m_members.constFind(upperName);
        if (it != cls->m_members.constEnd())
            return &it.value();
    }
    return nullptr;
}

const TOxalScriptMember *TOxalScriptClass::defaultProperty() const
{
    // The nearest class that marked a default wins. A descendant that redeclares the property
    // without the directive does not replace it here.
    for (const TOxalScriptClass *cls = this; cls; cls = cls->m_ancestor) {
        if (!cls->m_defaultProperty.isEmpty())
            return cls->findMember(cls->m_defaultProperty);
    }
    return nullptr;
}
