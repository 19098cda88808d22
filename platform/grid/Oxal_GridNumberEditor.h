#pragma once

#include <QValidator>

class QLineEdit;
class QWidget;

// The keys a number cell takes while it is typed into: digits, a sign in
// front and, for a number with decimals, one decimal separator (the point
// and the comma both stand for it, so that the keypad's point works under
// every locale). Anything else is refused as it is typed, so that a cell
// never holds a text that would be read as no number or as another one.
class TOxalGridNumberValidator : public QValidator
{
    Q_OBJECT

public:
    TOxalGridNumberValidator(QChar decimalSeparator, bool withDecimals, QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;

private:
    QChar m_separator;
    bool m_withDecimals;
};

// A cell's line editor that takes only numbers.
QLineEdit *Oxal_NewGridNumberEditor(QWidget *parent, QChar decimalSeparator, bool withDecimals);
