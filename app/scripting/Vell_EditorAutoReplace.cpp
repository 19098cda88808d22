#include "Vell_EditorAutoReplace.h"

#include <Oxal_IniFiles.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QString autoReplaceWordsKey = u"Words"_s;
const QString autoReplaceLongFormsKey = u"Replacements"_s;

} // namespace

bool TEditorAutoReplace::IsTrigger(QChar c)
{
    return c == u' ' || c == u'(' || c == u';';
}

bool TEditorAutoReplace::IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#' || c == u'(' || c == u')' || c == u'=';
}

QString TEditorAutoReplace::WordBefore(const QString &line, int pos)
{
    int start = pos;
    while (start > 0 && IsWordChar(line.at(start - 1)))
        --start;
    return line.mid(start, pos - start);
}

QString TEditorAutoReplace::Replacement(const QString &word) const
{
    if (word.isEmpty())
        return {};
    for (const TPair &pair : m_pairs) {
        if (pair.first.compare(word, Qt::CaseInsensitive) == 0)
            return pair.second;
    }
    return {};
}

void TEditorAutoReplace::Load(const TOxalIniFile &ini, const QString &section)
{
    QStringList words;
    QStringList longForms;
    ini.ReadStrings(section, autoReplaceWordsKey, words);
    ini.ReadStrings(section, autoReplaceLongFormsKey, longForms);
    m_pairs.clear();
    for (int index = 0; index < words.size() && index < longForms.size(); ++index) {
        if (!words.at(index).isEmpty())
            m_pairs.append({words.at(index), longForms.at(index)});
    }
    if (m_pairs.isEmpty())
        m_pairs = {{u"fbn"_s, u"FieldByName"_s}, {u"proc"_s, u"procedure"_s}, {u"pbn"_s, u"ParamByName"_s}};
}

void TEditorAutoReplace::Store(TOxalIniFile &ini, const QString &section) const
{
    QStringList words;
    QStringList longForms;
    for (const TPair &pair : m_pairs) {
        words.append(pair.first);
        longForms.append(pair.second);
    }
    ini.WriteStrings(section, autoReplaceWordsKey, words);
    ini.WriteStrings(section, autoReplaceLongFormsKey, longForms);
}
