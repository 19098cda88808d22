/*
 * Checks words with Hunspell and keeps the user's own words beside its dictionaries. Words pass as
 * QString and are turned into a dictionary's own bytes just before a Hunspell call; suggestions
 * come back the opposite way. The shared speller builds its TEditorSpeller on a loader thread and
 * hands it out once loaded() has run on the object's own thread, so m_ready separates the two
 * threads' use of it. A user words file named earlier is remembered and read at that point.
 */
#include "Vell_EditorSpeller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QTextStream>
#include <QThread>

#include <hunspell/hunspell.h>

using namespace Qt::StringLiterals;

namespace {

const QStringList spellerDictionaryNames = {u"el_GR"_s, u"en_US"_s};
const QStringList spellerSystemFolders = {u"/usr/share/hunspell"_s, u"/usr/share/myspell"_s};

// The Greek dictionary is kept in ISO 8859-7, whose Greek letters stand
// 0x2D0 below their Unicode points; Qt has no codec of its own for it.
constexpr char16_t spellerGreekFirst = 0x0384;
constexpr char16_t spellerGreekLast = 0x03CE;
// For example alpha, U+03B1, becomes the byte 0xE1. The two limits become 0xB4 and 0xFE, so the
// whole range fits in one byte.
constexpr int spellerGreekOffset = 0x02D0;

// False as soon as one character is neither ASCII nor in the Greek range; bytes then holds just
// the part before it and must not be used.
bool spellerToGreekBytes(const QString &word, QByteArray &bytes)
{
    bytes.clear();
    for (QChar c : word) {
        if (c.unicode() < 0x80)
            bytes.append(char(c.unicode()));
        else if (c.unicode() >= spellerGreekFirst && c.unicode() <= spellerGreekLast)
            bytes.append(char(c.unicode() - spellerGreekOffset));
        else
            return false;
    }
    return true;
}

// The shift of spellerToGreekBytes() undone: 0xE1 becomes U+03B1 again. The text must end with a
// zero byte.
QString spellerFromGreekBytes(const char *bytes)
{
    QString word;
    for (const char *at = bytes; *at; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        word.append(byte < 0x80 ? QChar(byte) : QChar(char16_t(byte + spellerGreekOffset)));
    }
    return word;
}

} // namespace

// Owns one Hunspell handle, which the destructor gives back. It is held through a unique_ptr and
// not copied, since two owners would destroy the same handle twice.
struct TEditorSpeller::Dictionary
{
    Hunhandle *handle = nullptr;
    bool greekBytes = false; // else UTF-8

    ~Dictionary() { Hunspell_destroy(handle); }

    // False means the word cannot be written in this dictionary's encoding, and the callers then
    // pass the dictionary over for that word.
    bool encode(const QString &word, QByteArray &bytes) const
    {
        if (greekBytes)
            return spellerToGreekBytes(word, bytes);
        bytes = word.toUtf8();
        return true;
    }
    QString decode(const char *bytes) const { return greekBytes ? spellerFromGreekBytes(bytes) : QString::fromUtf8(bytes); }
};

// For each language the first folder holding both the .aff and the .dic file wins, so a language
// is loaded at most once. Greek comes first in the list, and its suggestions therefore come first
// too.
TEditorSpeller::TEditorSpeller(const QString &folder)
{
    const QStringList folders = folder.isEmpty() ? spellerSystemFolders : QStringList{folder};
    for (const QString &name : spellerDictionaryNames) {
        for (const QString &place : folders) {
            const QString aff = QDir(place).filePath(name + u".aff"_s);
            const QString dic = QDir(place).filePath(name + u".dic"_s);
            if (!QFileInfo(aff).isFile() || !QFileInfo(dic).isFile())
                continue;
            auto dictionary = std::make_unique<Dictionary>();
            dictionary->handle = Hunspell_create(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
            // Put in upper case, though the test below needs just the digits: "ISO8859-7" and
            // "iso-8859-7" both contain "8859-7".
            const QByteArray encoding = QByteArray(Hunspell_get_dic_encoding(dictionary->handle)).toUpper();
            dictionary->greekBytes = encoding.contains("8859-7");
            m_dictionaries.push_back(std::move(dictionary));
            break;
        }
    }
}

// Defined here because the unique_ptr needs the full Dictionary type to delete it, and the header
// just declares that type.
TEditorSpeller::~TEditorSpeller() = default;

bool TEditorSpeller::IsCorrect(const QString &word) const
{
    if (m_dictionaries.empty() || m_userWords.contains(word.toLower()))
        return true;
    QByteArray bytes;
    for (const auto &dictionary : m_dictionaries)
        if (dictionary->encode(word, bytes) && Hunspell_spell(dictionary->handle, bytes.constData()))
            return true;
    return false;
}

// The limit is shared by the dictionaries: with 8 asked for and 5 found by the first, the second
// can add at most 3. A suggestion both give is listed once.
QStringList TEditorSpeller::Suggestions(const QString &word, int limit) const
{
    QStringList found;
    QByteArray bytes;
    for (const auto &dictionary : m_dictionaries) {
        if (!dictionary->encode(word, bytes))
            continue;
        char **list = nullptr;
        const int count = Hunspell_suggest(dictionary->handle, &list, bytes.constData());
        for (int index = 0; index < count && found.size() < limit; ++index)
            if (const QString suggestion = dictionary->decode(list[index]); !found.contains(suggestion))
                found.append(suggestion);
        // Hunspell allocated the list, so it must free it, also when the limit left some entries
        // unread.
        Hunspell_free_list(dictionary->handle, &list, count);
    }
    return found;
}

// The user's words file is an INI file of our own: one section
// "[UserWords]" with a line "Word=<word>" per word; other lines are passed over.
namespace {

const QString spellerWordsSection = u"[UserWords]"_s;
const QString spellerWordKey = u"Word="_s;

} // namespace

void TEditorSpeller::LoadUserWords(const QString &fileName)
{
    m_userWordsFile = fileName;
    // Cleared before the file is opened, so that words of an earlier file do not stay when this
    // one cannot be read.
    m_userWords.clear();
    m_userWordsAsAdded.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    bool inSection = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'['))
            inSection = line.compare(spellerWordsSection, Qt::CaseInsensitive) == 0;
        else if (inSection && line.startsWith(spellerWordKey, Qt::CaseInsensitive))
            if (const QString word = line.mid(spellerWordKey.size()).trimmed(); !word.isEmpty() && !IsCorrect(word)) {
                m_userWords.insert(word.toLower());
                m_userWordsAsAdded.append(word);
            }
    }
}

// An empty or already known word counts as success and writes nothing. Otherwise the whole file is
// written again from m_userWordsAsAdded, which keeps the spelling as typed, while the lower-case
// set serves the lookups.
bool TEditorSpeller::AddUserWord(const QString &word)
{
    if (word.isEmpty() || m_userWords.contains(word.toLower()))
        return true;
    m_userWords.insert(word.toLower());
    m_userWordsAsAdded.append(word);
    if (m_userWordsFile.isEmpty())
        return true;
    // QSaveFile puts its temporary file beside the target, so the folder has to exist first.
    QDir().mkpath(QFileInfo(m_userWordsFile).absolutePath());
    QSaveFile file(m_userWordsFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << spellerWordsSection << u'\n';
    for (const QString &added : std::as_const(m_userWordsAsAdded))
        out << spellerWordKey << added << u'\n';
    // The stream buffers its text; it must reach the file before commit() puts the new file in
    // place of the old.
    out.flush();
    return file.commit();
}

TEditorSharedSpeller *TEditorSharedSpeller::Instance()
{
    // Owned by the application, which waits for a reading still under way when it ends.
    static QPointer<TEditorSharedSpeller> shared;
    if (!shared)
        shared = new TEditorSharedSpeller;
    return shared;
}

// finished is connected before the start so that it cannot be missed. It is sent from the loader
// thread, so loaded() is queued to the thread this object lives in.
TEditorSharedSpeller::TEditorSharedSpeller()
    : QObject(QCoreApplication::instance())
{
    m_loader = QThread::create([this] { m_speller = std::make_unique<TEditorSpeller>(); });
    connect(m_loader, &QThread::finished, this, &TEditorSharedSpeller::loaded);
    m_loader->start(QThread::LowPriority);
}

// The loader writes m_speller through this object, so it must have ended before the members go.
TEditorSharedSpeller::~TEditorSharedSpeller()
{
    m_loader->wait();
    delete m_loader;
}

void TEditorSharedSpeller::UseUserWords(const QString &fileName)
{
    m_userWordsFile = fileName;
    if (m_ready)
        m_speller->LoadUserWords(fileName);
}

// The user's words are read before Ready is sent, so that its receivers already find them in the
// speller.
void TEditorSharedSpeller::loaded()
{
    m_ready = true;
    if (!m_userWordsFile.isEmpty())
        m_speller->LoadUserWords(m_userWordsFile);
    Q_EMIT Ready(m_speller.get());
}
