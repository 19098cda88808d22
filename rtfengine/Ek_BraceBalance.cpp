/*
 * Follows group nesting in two ways. The feed method is a state machine whose state survives
 * between calls, so output may arrive in pieces split anywhere, even inside a control word. The
 * static helpers work on a complete text instead: bracesOf reduces it to its braces, and the other
 * two judge that result. These helpers know escapes but not \bin data.
 */
#include "Ek_BraceBalance.h"

#include "Ek_Chars.h"

namespace {

// Serves QString and QByteArray alike. The text "{\}b}" gives "{}", since the backslash makes the
// loop jump over the brace after it.
template <typename Chars>
QString bracesOfChars(const Chars &text)
{
    QString braces;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = text.at(i);
        if (c == '\\')
            ++i;
        else if (c == '{' || c == '}')
            braces += c == '{' ? QLatin1Char('{') : QLatin1Char('}');
    }
    return braces;
}

} // namespace

void EkBraceBalance::feed(const char *data, qint64 size)
{
    for (qint64 i = 0; i < size; ++i) {
        const char c = data[i];
        switch (m_state) {
        case BinData:
            // After "\bin3 " the count goes 3, 2, 1, 0, and the third byte returns to Text; braces
            // among these bytes change nothing.
            if (--m_binLeft <= 0)
                m_state = Text;
            continue;
        case Escape:
            if (EkChars::isLetter(c)) {
                m_wordLength = 1;
                m_wordIsBin = c == 'b';
                m_state = Word;
            } else {
                m_state = Text;
            }
            continue;
        case Word:
            if (EkChars::isLetter(c)) {
                // Stays true only while the letters spell b, i, n in that order; a fourth letter
                // makes it false, so "\bind" is not data.
                m_wordIsBin = m_wordIsBin && ((m_wordLength == 1 && c == 'i') || (m_wordLength == 2 && c == 'n'));
                ++m_wordLength;
                continue;
            }
            if (m_wordIsBin && m_wordLength == 3 && c >= '0' && c <= '9') {
                m_binLeft = c - '0';
                m_state = BinCount;
                continue;
            }
            // The character that ends the word is still examined below, so the brace in "\b{"
            // opens a group.
            m_state = Text;
            break;
        case BinCount:
            if (c >= '0' && c <= '9') {
                // The count is capped by withDigit, so a long run of digits cannot overflow.
                m_binLeft = EkChars::withDigit(m_binLeft, c);
                continue;
            }
            // The delimiter after the count is not data.
            m_state = c == ' ' && m_binLeft > 0 ? BinData : Text;
            if (m_state == BinData || c == ' ')
                continue;
            break;
        case Text:
            break;
        }
        if (c == '\\')
            m_state = Escape;
        else if (c == '{')
            ++m_depth;
        else if (c == '}')
            --m_depth;
    }
}

QString EkBraceBalance::bracesOf(const QString &text)
{
    return bracesOfChars(text);
}

QString EkBraceBalance::bracesOf(const QByteArray &bytes)
{
    return bracesOfChars(bytes);
}

// For "{}}{" the first pair cancels out and "}{" remains.
QString EkBraceBalance::unmatched(const QString &braces)
{
    int closers = 0;
    int openers = 0;
    for (QChar c : braces) {
        if (c == QLatin1Char('{'))
            ++openers;
        else if (openers > 0)
            --openers;
        else
            ++closers;
    }
    return QString(closers, QLatin1Char('}')) + QString(openers, QLatin1Char('{'));
}

// Ignores order: "}{" gives 0 here although unmatched keeps both braces.
int EkBraceBalance::openMinusClosed(const QString &braces)
{
    return int(braces.count(QLatin1Char('{'))) - int(braces.count(QLatin1Char('}')));
}
