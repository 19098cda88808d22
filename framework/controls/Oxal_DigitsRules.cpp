/*
 * Works out what a key does to a text, its caret and its selection, with no widget involved.
 * KeyPress maps alternative separators, removes a selection, refuses keys that do not fit and
 * edits the text, then compares the state with a copy taken at the start. The number rules find
 * the decimals by counting from the end, so the text must hold its full count of decimals on
 * entry. The time rules work by position, with the colon expected at index 2.
 */
#include "Oxal_DigitsRules.h"

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QChar charAt(const QString &text, int index)
{
    return index >= 0 && index < text.size() ? text.at(index) : QChar();
}

void insertAtCaret(TOxalEditText &state, QChar c)
{
    const int at = qBound(0, state.caret, int(state.text.size()));
    state.text.insert(at, c);
    state.setCaret(at + 1);
}

} // namespace

// Counts the separator in: "12,50" with 2 decimals gives 5 - 2 = 3, the caret position right after
// the comma.
int TOxalNumRules::wholeLength(const TOxalEditText &state) const
{
    return int(state.text.size()) - m_decimals;
}

void TOxalNumRules::DeleteChar(TOxalEditText &state, QChar key) const
{
    // The 1-based place of the character to go: the one before the caret for Backspace, the one
    // after it for Delete.
    const int p = state.caret + (key == Oxal_DeleteKey ? 1 : 0);
    const int length = int(state.text.size());
    if (p <= 0 || p > length)
        return;
    const bool negative = state.text.contains(u'-');
    if (m_decimals > 0) {
        const int whole = wholeLength(state);
        if (p > whole) {
            // A 0 is appended to keep the count of decimals: Backspace at caret 4 in "12,50" gives
            // "12,00" with the caret at 3.
            state.text.remove(p - 1, 1);
            state.text.append(u'0');
            state.setCaret(p - 1);
        } else if (p == whole) {
            state.setCaret(key == Oxal_DeleteKey ? p : p - 1);
        } else if (p == 2 && whole == 3 && negative) {
            // The last whole digit turns into 0 instead of going: "-5,00" becomes "-0,00".
            state.text = QStringLiteral("-0") + state.text.mid(2);
            state.setCaret(1);
        } else if (p == 1 && whole == 2) {
            state.text[0] = u'0';
            state.setCaret(1);
        } else {
            state.text.remove(p - 1, 1);
            state.setCaret(p - 1);
        }
        return;
    }
    if (p == 2 && length == 2 && negative) {
        state.text = QStringLiteral("-0");
        state.setCaret(1);
    } else if (p == 1 && length == 1) {
        state.text = QStringLiteral("0");
        state.setCaret(1);
    } else {
        state.text.remove(p - 1, 1);
        state.setCaret(p - 1);
    }
}

void TOxalNumRules::DeleteSelection(TOxalEditText &state) const
{
    const int count = state.selLength;
    if (count <= 0)
        return;
    // Works from the right end leftwards, so DeleteChar can keep the shape at each step. All of
    // "123,45" takes six steps, one of them just crossing the comma, and ends as "0,00" with the
    // caret at 1.
    state.setCaret(state.selStart + count);
    for (int i = 0; i < count; ++i)
        DeleteChar(state, Oxal_BackspaceKey);
}

bool TOxalNumRules::refused(const TOxalEditText &state, QChar key) const
{
    if (key != Oxal_BackspaceKey && key != u'-' && !isDigit(key) && key != m_separator)
        return true;
    if (key == u'0' && state.caret == 0)
        return true;
    if (key == m_separator && m_decimals == 0)
        return true;
    const bool atEnd = state.caret >= state.text.size();
    return atEnd && m_decimals > 0 && key != Oxal_BackspaceKey && key != m_separator && key != u'-';
}

void TOxalNumRules::toggleSign(TOxalEditText &state) const
{
    if (!m_acceptNegatives)
        return;
    if (state.text.startsWith(u'-')) {
        state.text.remove(0, 1);
        state.setCaret(qMax(0, state.caret - 1));
    } else {
        state.text.prepend(u'-');
        state.setCaret(state.caret + 1);
    }
}

void TOxalNumRules::typeDigit(TOxalEditText &state, QChar digit, bool negative) const
{
    const int caret = state.caret;
    const QString &text = state.text;
    // A leading 0 is replaced, not extended: 5 typed at caret 1 in "0,00" gives "5,00", and in
    // "-0,00" it gives "-5,00".
    if (caret <= 2 && charAt(text, 1) == u'0' && negative) {
        state.text = QStringLiteral("-") + digit + (m_decimals > 0 ? text.mid(2) : QString());
        state.setCaret(2);
    } else if (caret <= 1 && charAt(text, 0) == u'0') {
        state.text = digit + (m_decimals > 0 ? text.mid(1) : QString());
        state.setCaret(1);
    } else if (m_decimals > 0 && caret >= wholeLength(state)) {
        // Decimals are overwritten: 3 at caret 2 in "5,00" gives "5,30". The index is valid, since
        // refused has turned digits away at the end of the text.
        state.text[caret] = digit;
        state.setCaret(caret + 1);
    } else {
        insertAtCaret(state, digit);
    }
}

bool TOxalNumRules::KeyPress(TOxalEditText &state, QChar key) const
{
    const TOxalEditText before = state;
    // Both decimal marks are read as the decimal separator, so the keypad's
    // point works on every machine whatever its own separator.
    if (key == u'.' || key == u',')
        key = m_separator;
    // The separator only moves the caret, so selected text stays.
    if (key == m_separator)
        state.setCaret(state.selStart);
    else if (state.hasSelection())
        DeleteSelection(state);
    // Read after the selection is removed, since the minus may have gone with it.
    const bool negative = state.text.contains(u'-');
    if (refused(state, key))
        return state.text != before.text || state.caret != before.caret;
    if (key == u'-') {
        toggleSign(state);
    } else if (key == m_separator) {
        state.setCaret(wholeLength(state));
    } else {
        // A digit does not go in front of the minus: 2 typed at caret 0 in "-5,00" gives "-25,00".
        if (negative && state.caret == 0)
            state.setCaret(1);
        if (key == Oxal_BackspaceKey)
            DeleteChar(state, Oxal_BackspaceKey);
        else
            typeDigit(state, key, negative);
    }
    return state.text != before.text || state.caret != before.caret || state.selLength != before.selLength;
}

void TOxalTimeRules::DeleteChar(TOxalEditText &state, QChar key) const
{
    const int p = state.caret + (key == Oxal_DeleteKey ? 1 : 0);
    if (p <= 0 || p > state.text.size())
        return;
    if (state.text.size() <= 4) {
        state.text.append(u'0');
        return;
    }
    // This leaves four characters of "HH:NN", so KeyPress follows it with insertAtCaret to restore
    // the length.
    state.text.remove(p - 1, 1);
    state.setCaret(p - 1);
}

// Selected digits become 0 and the colon stays: "34" in "12:34" gives "12:00" with the caret at 2,
// from where KeyPress moves on to 3 for a digit.
void TOxalTimeRules::DeleteSelection(TOxalEditText &state) const
{
    if (!state.hasSelection())
        return;
    for (int i = state.selStart; i < state.selStart + state.selLength && i < state.text.size(); ++i) {
        if (state.text.at(i) >= u'1' && state.text.at(i) <= u'9')
            state.text[i] = u'0';
    }
    state.setCaret(qMax(0, state.selStart - 1));
}

void TOxalTimeRules::ClearNextDigit(TOxalEditText &state) const
{
    if (isDigit(charAt(state.text, state.caret)))
        state.text[state.caret] = u'0';
}

// Judged by position: 4 is refused at caret 1 in "20:00" but taken in "10:00", and a minute starts
// with 5 at most.
bool TOxalTimeRules::digitAllowed(const TOxalEditText &state, QChar digit) const
{
    switch (state.caret) {
    case 0: return digit <= u'2';
    case 1: return charAt(state.text, 0) < u'2' || digit <= u'3';
    case 3: return digit <= u'5';
    case 4: return true;
    }
    return false;
}

bool TOxalTimeRules::KeyPress(TOxalEditText &state, QChar key) const
{
    const TOxalEditText before = state;
    if (key == u'.' || key == u'/')
        key = u':';
    if (key == u':') {
        state.setCaret(3);
        return state.caret != before.caret || state.selLength != before.selLength;
    }
    if (state.hasSelection())
        DeleteSelection(state);
    const bool accepted = key == Oxal_BackspaceKey || isDigit(key);
    if (!accepted || (state.caret >= state.text.size() && key != Oxal_BackspaceKey))
        return state.text != before.text || state.caret != before.caret;
    if (state.caret == 2)
        state.setCaret(3);
    if (key == Oxal_BackspaceKey) {
        // Nothing before the caret, or the colon: the key does nothing.
        if (state.caret > 0 && state.text.at(state.caret - 1) != u':') {
            DeleteChar(state, Oxal_BackspaceKey);
            insertAtCaret(state, u'0');
        }
    } else if (state.caret == 5 && state.text.size() > 5) {
        state.text.truncate(4);
        insertAtCaret(state, key);
    } else if (digitAllowed(state, key)) {
        // Overwrites in place: 5 at caret 1 in "12:34" goes through "1:34" to "15:34".
        DeleteChar(state, Oxal_DeleteKey);
        insertAtCaret(state, key);
    }
    return state.text != before.text || state.caret != before.caret || state.selLength != before.selLength;
}
