#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TOxalIniFile;

// The editor's auto-replace pairs: a short word typed before a blank, "("
// or ";" becomes its long form. Words compare without regard to case, as
// Pascal does; "(", ")" and "=" belong to the word here, and "$" and "#" as
// they do in the editor's words.
class TEditorAutoReplace
{
public:
    using TPair = QPair<QString, QString>;

    static bool IsTrigger(QChar c);
    static bool IsWordChar(QChar c);
    // The word that ends at pos in the line.
    static QString WordBefore(const QString &line, int pos);

    const QList<TPair> &Pairs() const { return m_pairs; }
    void SetPairs(const QList<TPair> &pairs) { m_pairs = pairs; }
    // The long form of a word, empty when it has none.
    QString Replacement(const QString &word) const;

    // An empty list in the file gives "fbn", "proc" and "pbn".
    void Load(const TOxalIniFile &ini, const QString &section);
    void Store(TOxalIniFile &ini, const QString &section) const;

private:
    QList<TPair> m_pairs;
};
