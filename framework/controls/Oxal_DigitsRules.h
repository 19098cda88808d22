#pragma once

#include <QString>

// The keystroke rules of the numeric and the time edit, on a plain text with
// its caret and selection, so that the widgets only apply the outcome. Keys are
// characters: 8 Backspace, 46 Delete (for the delete steps), the rest as typed.

struct TOxalEditText {
    QString text;
    int caret = 0;
    int selStart = 0;
    int selLength = 0;

    bool hasSelection() const { return selLength > 0; }
    void setCaret(int position)
    {
        caret = position;
        selStart = position;
        selLength = 0;
    }
};

constexpr QChar Oxal_BackspaceKey = QChar(8);
constexpr QChar Oxal_DeleteKey = QChar(46);

// A number with a fixed count of decimals, always in the shape "0,00": the
// decimals keep their count, the whole part never empties, the sign toggles.
class TOxalNumRules
{
public:
    TOxalNumRules(int decimals, bool acceptNegatives, QChar separator)
        : m_decimals(decimals), m_acceptNegatives(acceptNegatives), m_separator(separator) {}

    // A typed character; true when the state changed in any way.
    bool KeyPress(TOxalEditText &state, QChar key) const;
    void DeleteChar(TOxalEditText &state, QChar key) const;
    void DeleteSelection(TOxalEditText &state) const;

private:
    bool refused(const TOxalEditText &state, QChar key) const;
    void typeDigit(TOxalEditText &state, QChar digit, bool negative) const;
    void toggleSign(TOxalEditText &state) const;
    int wholeLength(const TOxalEditText &state) const;

    int m_decimals;
    bool m_acceptNegatives;
    QChar m_separator;
};

// A time of day as "HH:NN": digits overwrite in place, the colon stays.
class TOxalTimeRules
{
public:
    bool KeyPress(TOxalEditText &state, QChar key) const;
    void DeleteChar(TOxalEditText &state, QChar key) const;
    void DeleteSelection(TOxalEditText &state) const;
    // The Delete key without a selection: the digit after the caret becomes 0,
    // so the text keeps its shape.
    void ClearNextDigit(TOxalEditText &state) const;

private:
    bool digitAllowed(const TOxalEditText &state, QChar digit) const;
};
