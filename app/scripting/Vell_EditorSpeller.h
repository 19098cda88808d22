#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QThread;
struct Hunhandle;

// Spell checking of the words in a script's strings and comments, with the
// system's Hunspell dictionaries for Greek and US English: a word is right
// when either knows it or the user has added it. The user's own words live
// in "DictionaryCng.Ini" of the user's script folder, written as they are added.
class TEditorSpeller
{
public:
    // The dictionaries are looked for in `folder`, else in the system's folders.
    explicit TEditorSpeller(const QString &folder = {});
    ~TEditorSpeller();
    TEditorSpeller(const TEditorSpeller &) = delete;
    TEditorSpeller &operator=(const TEditorSpeller &) = delete;

    // False when no dictionary was found: then every word counts as right.
    bool IsAvailable() const { return !m_dictionaries.empty(); }
    bool IsCorrect(const QString &word) const;
    // At most `limit`, the dictionaries' best first.
    QStringList Suggestions(const QString &word, int limit = 8) const;

    // A missing or unreadable file gives no words of the user.
    void LoadUserWords(const QString &fileName);
    // Remembered at once and written to the file last loaded; false when it could not be written.
    bool AddUserWord(const QString &word);
    const QString &UserWordsFile() const { return m_userWordsFile; }

private:
    struct Dictionary;
    std::vector<std::unique_ptr<Dictionary>> m_dictionaries;
    QStringList m_userWordsAsAdded;
    QSet<QString> m_userWords; // lower case
    QString m_userWordsFile;
};

// The program's one speller, whose dictionaries take most of a second to
// read: read on a thread of its own when first asked for, so that a script
// window opens at once and its tabs are checked when it is ready.
class TEditorSharedSpeller : public QObject
{
    Q_OBJECT
public:
    static TEditorSharedSpeller *Instance();
    ~TEditorSharedSpeller() override;

    // None until the dictionaries are read.
    TEditorSpeller *Speller() const { return m_ready ? m_speller.get() : nullptr; }
    // The user's words are read as soon as the speller is ready.
    void UseUserWords(const QString &fileName);

Q_SIGNALS:
    void Ready(TEditorSpeller *speller);

private:
    TEditorSharedSpeller();
    void loaded();

    std::unique_ptr<TEditorSpeller> m_speller;
    QThread *m_loader = nullptr;
    bool m_ready = false;
    QString m_userWordsFile;
};
