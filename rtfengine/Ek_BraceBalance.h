#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Counts RTF group braces the way a reader sees them: a backslash escapes
// the next character, and the bytes after \binN are data.
class EkBraceBalance {
public:
    void feed(const char *data, qint64 size);
    // Opened minus closed groups so far.
    int depth() const { return m_depth; }

    // The braces of a text in order, escaped ones left out.
    static QString bracesOf(const QString &text);
    static QString bracesOf(const QByteArray &bytes);
    // What is left when every "{" is matched with a later "}": the closing
    // braces without opener first, then the openers without closer.
    static QString unmatched(const QString &braces);
    static int openMinusClosed(const QString &braces);

private:
    enum State { Text, Escape, Word, BinCount, BinData };
    State m_state = Text;
    int m_wordLength = 0;
    bool m_wordIsBin = false;
    qint64 m_binLeft = 0;
    int m_depth = 0;
};
