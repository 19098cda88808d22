/*
 * Keeps named groups of text replacements in a plain text file and runs one group over an editor.
 * Load and Save translate between the file and m_groups, while Run is static and takes the group
 * it is given, so it needs no loaded object.
 */
#include "Vell_EditorMultiReplace.h"

#include "Vell_EditorFrame.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

using namespace Qt::StringLiterals;

// "UserMultiReplace.mrpl" is a UTF-8 text of our own: a line "[name]" begins
// a group, each following line holds the sought text and its replacement
// separated by a tab; empty lines and lines beginning with ";" are comments.
void TEditorMultiReplace::Load(const QString &fileName)
{
    m_groups.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';'))
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            m_groups.append({trimmed.mid(1, trimmed.size() - 2).trimmed(), {}});
            continue;
        }
        // The untrimmed line is split at its first tab, so blanks around either text count and the
        // replacement may hold further tabs. A line with no tab, with nothing before it, or ahead
        // of the first group is passed over.
        const qsizetype tab = line.indexOf(u'\t');
        if (m_groups.isEmpty() || tab <= 0)
            continue;
        m_groups.last().pairs.append({line.left(tab), line.mid(tab + 1)});
    }
}

bool TEditorMultiReplace::Save(const QString &fileName) const
{
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed save leaves
    // the old file whole.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (const TGroup &group : m_groups) {
        out << u'[' << group.name << u"]\n"_s;
        for (const auto &[sought, replacement] : group.pairs)
            out << sought << u'\t' << replacement << u'\n';
        out << u'\n';
    }
    out.flush();
    return file.commit();
}

bool TEditorMultiReplace::WriteExample(const QString &fileName)
{
    // An existing file counts as success and is never overwritten.
    if (QFile::exists(fileName))
        return true;
    TEditorMultiReplace example;
    example.SetGroups({{u"Query names"_s, {{u"Q1."_s, u"QCases."_s}, {u"Q2."_s, u"QActions."_s}}}});
    return example.Save(fileName);
}

int TEditorMultiReplace::Run(TEditorFrame &editor, const TGroup &group)
{
    QTextCursor step(editor.document());
    // The outer edit block joins the edits of all pairs into one undo step.
    step.beginEditBlock();
    int replaced = 0;
    // Pairs run one after another, so a later pair also finds text that an earlier one put in:
    // with a to b, then b to c, every "a" ends as "c".
    for (const auto &[sought, replacement] : group.pairs)
        replaced += editor.ReplaceAll(sought, replacement, QTextDocument::FindCaseSensitively);
    step.endEditBlock();
    return replaced;
}
