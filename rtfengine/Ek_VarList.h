#pragma once

#include "Ek_Types.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The report variables: lines NAME=value, each with an optional data type.
// Lookups by name go through an upper-cased index kept beside the lines, so
// that a template with hundreds of variables does not scan the list per value.
class TEkVarList {
public:
    int count() const { return int(m_lines.size()); }
    // The line as text, NAME=value.
    QString line(int index) const;
    // Text before the first "=", empty when there is none or it starts the line.
    QString name(int index) const { return m_lines.at(index).name; }
    QString value(int index) const { return m_lines.at(index).value; }
    bool hasType(int index) const { return m_lines.at(index).typed; }
    TEkDataType type(int index) const;

    // First line whose name equals `name` ignoring letter case; -1 when none.
    int indexOfName(const QString &name) const;

    void append(const QString &name, const QString &value, bool typed, TEkDataType type);
    void setValue(int index, const QString &value, TEkDataType type);
    void setType(int index, TEkDataType type);
    void rename(int index, const QString &name);
    void remove(int index);
    void clear();

    // Grows whenever lines are added, removed or renamed, so that a handle
    // may keep the line it found until then.
    quint64 structureVersion() const { return m_structureVersion; }

    QStringList lines() const;
    // Replaces the lines by these texts, keeping the type of each line copied
    // from `types` when given (same position).
    void setLines(const QStringList &lines, const QList<int> &types = {});
    void assign(const TEkVarList &other)
    {
        *this = other;
        invalidateIndex();
    }

private:
    struct Line {
        QString name;
        QString value;
        QString raw; // the whole text of a line without a name
        bool hasEquals = false;
        bool typed = false;
        TEkDataType type = ekdtUnknown;
    };

    void invalidateIndex()
    {
        m_indexValid = false;
        m_lastName.clear();
        m_structureVersion = nextVersion();
    }
    static quint64 nextVersion();
    void rebuildIndex() const;

    QList<Line> m_lines;
    mutable QHash<QString, int> m_index;
    // The last name looked up as written, since commands repeat their names.
    mutable QString m_lastName;
    mutable int m_lastIndex = -1;
    quint64 m_structureVersion = nextVersion();
    mutable bool m_indexValid = false;
};
