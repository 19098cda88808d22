/*
 * Holds the report variables as an ordered list of lines and finds them by name through an
 * upper-cased index that is built on the first lookup that needs it. Adding, removing, renaming or
 * replacing lines takes a new structure version, and these edits drop the index, except append,
 * which extends a valid one. Changing a value or a type moves no line, so it leaves both
 * untouched.
 */
#include "Ek_VarList.h"

#include <atomic>

quint64 TEkVarList::nextVersion()
{
    // Versions are unique across all lists, so that a list replaced by a
    // copy of another never repeats a version a handle remembers.
    static std::atomic<quint64> last{0};
    return ++last;
}

QString TEkVarList::line(int index) const
{
    const Line &l = m_lines.at(index);
    if (l.name.isEmpty())
        return l.raw;
    return l.name + QLatin1Char('=') + l.value;
}

TEkDataType TEkVarList::type(int index) const
{
    const Line &l = m_lines.at(index);
    return l.typed ? l.type : ekdtUnknown;
}

int TEkVarList::indexOfName(const QString &name) const
{
    if (!m_indexValid)
        rebuildIndex();
    // A null remembered name means nothing is remembered. Misses are remembered too, as -1, which
    // is why append must clear the name.
    if (!m_lastName.isNull() && name == m_lastName)
        return m_lastIndex;
    m_lastIndex = m_index.value(name.toUpper(), -1);
    m_lastName = name;
    return m_lastIndex;
}

void TEkVarList::rebuildIndex() const
{
    m_index.clear();
    for (int i = int(m_lines.size()) - 1; i >= 0; --i) {
        const Line &l = m_lines.at(i);
        if (!l.name.isEmpty())
            m_index.insert(l.name.toUpper(), i);
    }
    m_indexValid = true;
}

void TEkVarList::append(const QString &name, const QString &value, bool typed, TEkDataType type)
{
    m_lines.append(Line{name, value, QString(), true, typed, type});
    // A name already indexed keeps its entry, so the first line still wins.
    if (m_indexValid && !name.isEmpty() && !m_index.contains(name.toUpper()))
        m_index.insert(name.toUpper(), int(m_lines.size()) - 1);
    m_lastName.clear();
    m_structureVersion = nextVersion();
}

void TEkVarList::setValue(int index, const QString &value, TEkDataType type)
{
    Line &l = m_lines[index];
    l.value = value;
    l.hasEquals = true;
    l.typed = true;
    l.type = type;
}

void TEkVarList::setType(int index, TEkDataType type)
{
    m_lines[index].typed = true;
    m_lines[index].type = type;
}

void TEkVarList::rename(int index, const QString &name)
{
    m_lines[index].name = name;
    m_lines[index].raw.clear();
    m_lines[index].hasEquals = true;
    invalidateIndex();
}

void TEkVarList::remove(int index)
{
    m_lines.removeAt(index);
    invalidateIndex();
}

void TEkVarList::clear()
{
    m_lines.clear();
    invalidateIndex();
}

QStringList TEkVarList::lines() const
{
    QStringList result;
    result.reserve(m_lines.size());
    for (int i = 0; i < count(); ++i)
        result.append(line(i));
    return result;
}

void TEkVarList::setLines(const QStringList &lines, const QList<int> &types)
{
    m_lines.clear();
    for (int i = 0; i < lines.size(); ++i) {
        const QString &text = lines.at(i);
        const int eq = text.indexOf(QLatin1Char('='));
        Line l;
        l.hasEquals = eq >= 0;
        // "A=b=c" gives name A and value "b=c"; "=x" and "abc" have no name and stay whole in raw.
        if (eq > 0) {
            l.name = text.left(eq);
            l.value = text.mid(eq + 1);
        } else {
            l.raw = text;
        }
        // Lines beyond the end of types stay untyped.
        if (i < types.size()) {
            l.typed = true;
            l.type = TEkDataType(types.at(i));
        }
        m_lines.append(l);
    }
    invalidateIndex();
}
