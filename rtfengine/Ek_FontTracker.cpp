/*
 * Reads RTF as a state machine, one byte at a time except for binary payloads, which feed skips in
 * runs. A control word takes effect in endWord, once take meets a byte that cannot belong to it.
 * Braces save and restore m_font only; the default font lies outside the group stack.
 */
#include "Ek_FontTracker.h"

#include "Ek_Chars.h"

#include <algorithm>

void EkFontTracker::reset()
{
    *this = EkFontTracker();
}

void EkFontTracker::feed(const char *data, qint64 count)
{
    for (qint64 i = 0; i < count; ++i) {
        if (m_state == State::Binary) {
            const qint64 skipped = std::min(m_binaryLeft, count - i);
            m_binaryLeft -= skipped;
            // One less than the run, as the loop adds the last step.
            i += skipped - 1;
            if (m_binaryLeft == 0)
                m_state = State::Text;
            continue;
        }
        take(data[i]);
    }
}

int EkFontTracker::currentFont() const
{
    // A font word at the very end is ended by whatever comes next.
    if (m_state == State::Word || m_state == State::Parameter) {
        // Ended on a copy, because the real word may go on: after \f1 the next piece can still
        // bring a 2 and make it \f12.
        EkFontTracker ended = *this;
        ended.endWord();
        return ended.currentFont();
    }
    return m_font >= 0 ? m_font : m_defaultFont;
}

void EkFontTracker::take(char c)
{
    switch (m_state) {
    case State::Text:
        if (c == '\\')
            m_state = State::Escape;
        else if (c == '{')
            m_groupFonts.append(m_font);
        else if (c == '}' && !m_groupFonts.isEmpty())
            m_font = m_groupFonts.takeLast();
        return;
    case State::Escape:
        if (EkChars::isLetter(c)) {
            m_word = QByteArray(1, c);
            m_parameter.clear();
            m_state = State::Word;
        } else if (c == '\'') {
            // The two hex characters are counted, not examined.
            m_hexLeft = 2;
            m_state = State::Hex;
        } else {
            // An escaped symbol ends here, so \{ and \} neither open nor close a group.
            m_state = State::Text;
        }
        return;
    case State::Hex:
        if (--m_hexLeft == 0)
            m_state = State::Text;
        return;
    case State::Word:
        if (EkChars::isLetter(c)) {
            m_word += c;
            return;
        }
        if (c == '-' || EkChars::isDigit(c)) {
            m_parameter += c;
            m_state = State::Parameter;
            return;
        }
        break;
    case State::Parameter:
        if (EkChars::isDigit(c)) {
            m_parameter += c;
            return;
        }
        break;
    case State::Binary:
        return;
    }
    endWord();
    // The blank that ends a control word belongs to it.
    if (c == ' ')
        return;
    // No blank followed the count, so this byte is already payload: after \bin3 two more remain.
    if (m_state == State::Binary) {
        if (--m_binaryLeft == 0)
            m_state = State::Text;
        return;
    }
    // The byte that ended the word has a meaning of its own, such as a brace or the next
    // backslash, and is read again as text.
    take(c);
}

void EkFontTracker::endWord()
{
    m_state = State::Text;
    bool numbered = false;
    // An empty parameter is not a number, so \f or \deff without digits changes nothing.
    const int number = m_parameter.toInt(&numbered);
    if (m_word == "f" && numbered)
        m_font = number;
    else if (m_word == "deff" && numbered)
        m_defaultFont = number;
    else if (m_word == "plain")
        m_font = -1;
    else if (m_word == "bin" && numbered && number > 0) {
        m_binaryLeft = number;
        m_state = State::Binary;
    }
}
