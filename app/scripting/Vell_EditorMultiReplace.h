#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TEditorFrame;

// Named groups of replacements run over a whole text at once, kept in
// "UserMultiReplace.mrpl" of the user's script folder.
class TEditorMultiReplace
{
public:
    struct TGroup
    {
        QString name;
        QList<QPair<QString, QString>> pairs; // sought text, its replacement
    };

    const QList<TGroup> &Groups() const { return m_groups; }
    void SetGroups(const QList<TGroup> &groups) { m_groups = groups; }

    // A missing file leaves no groups; lines that cannot be read are passed over.
    void Load(const QString &fileName);
    bool Save(const QString &fileName) const;
    // A file to start from, written when none exists, so that the user sees the form.
    static bool WriteExample(const QString &fileName);

    // Every pair of the group over the whole text, in the group's order and
    // in one undo step: the number of places replaced.
    static int Run(TEditorFrame &editor, const TGroup &group);

private:
    QList<TGroup> m_groups;
};
