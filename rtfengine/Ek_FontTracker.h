#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>

// Follows the RTF written so far and knows which font number is in use at
// its end: groups restore the font of their parent, \plain returns to the
// document's default font, and \bin payloads are passed over unread.
// Bytes may arrive in pieces of any size, even inside a control word.
class EkFontTracker {
public:
    void reset();
    void feed(const char *data, qint64 count);

    // The font in use, -1 when neither the text nor a default named one.
    int currentFont() const;

private:
    enum class State { Text, Escape, Word, Parameter, Hex, Binary };

    void take(char c);
    void endWord();

    State m_state = State::Text;
    QByteArray m_word;
    QByteArray m_parameter;
    int m_hexLeft = 0;
    qint64 m_binaryLeft = 0;
    int m_font = -1;
    int m_defaultFont = -1;
    QList<int> m_groupFonts;
};
