/*
 * Filters what is typed into a number cell: the validator checks the whole text at each edit, and
 * the editor made here owns its validator as a child.
 */
#include "Oxal_GridNumberEditor.h"

#include <QLineEdit>

#include <algorithm>

TOxalGridNumberValidator::TOxalGridNumberValidator(QChar decimalSeparator, bool withDecimals, QObject *parent)
    : QValidator(parent), m_separator(decimalSeparator), m_withDecimals(withDecimals)
{
}

// Rewrites a point or comma in place to the cell's separator: with ',' set, "1.5" becomes "1,5",
// and a second separator is refused.
QValidator::State TOxalGridNumberValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos)
    bool separatorSeen = false;
    for (qsizetype i = 0; i < input.size(); ++i) {
        QChar &c = input[i];
        if (c == QLatin1Char('.') || c == QLatin1Char(','))
            c = m_separator;
        if (c.isDigit() && c.unicode() < 128)
            continue;
        if (c == QLatin1Char('-') && i == 0)
            continue;
        if (c == m_separator && m_withDecimals && !separatorSeen) {
            separatorSeen = true;
            continue;
        }
        return Invalid;
    }
    // "-" alone stays Intermediate so that typing can go on; an empty text is accepted, which lets
    // a cell be cleared.
    const bool hasDigit = std::any_of(input.cbegin(), input.cend(), [](QChar c) { return c.isDigit(); });
    return hasDigit || input.isEmpty() ? Acceptable : Intermediate;
}

QLineEdit *Oxal_NewGridNumberEditor(QWidget *parent, QChar decimalSeparator, bool withDecimals)
{
    auto *editor = new QLineEdit(parent);
    editor->setValidator(new TOxalGridNumberValidator(decimalSeparator, withDecimals, editor));
    return editor;
}
