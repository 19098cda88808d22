#pragma once

#include "Oxal_DigitsEdit.h"

// A number with a fixed count of decimals (amounts, percentages, counts). The
// text is the value: every read parses it, every write formats into it, with
// the locale's decimal separator (the Greek ","). MinValue and MaxValue are
// never enforced while typing: a value outside them is reported on entering
// (OnInvalidEntry) and by the absence of OnValidChange.
class TOxalNumEdit : public TOxalCustomDigitsEdit
{
    Q_OBJECT
public:
    explicit TOxalNumEdit(QWidget *parent = nullptr);

    // Raise EOxalConvertError when code has put a text that is not a number.
    double Value() const;
    void SetValue(double value);
    double AsFloat() const { return Value(); }
    void SetAsFloat(double value);
    qint64 AsInteger() const;
    void SetAsInteger(qint64 value);
    // Fixed-point with 4 decimals, in ten-thousandths.
    qint64 AsCurrency() const;
    void SetAsCurrency(qint64 tenThousandths);

    int Decimals() const { return m_decimals; }
    void SetDecimals(int value);
    bool Thousands() const { return m_thousands; }
    void SetThousands(bool value);
    bool AcceptNegatives() const { return m_acceptNegatives; }
    void SetAcceptNegatives(bool value) { m_acceptNegatives = value; }
    double MinValue() const { return m_minValue; }
    void SetMinValue(double value) { m_minValue = value; }
    double MaxValue() const { return m_maxValue; }
    void SetMaxValue(double value) { m_maxValue = value; }
    double OldValue() const { return m_oldValue; }
    void SetOldValue(double value) { m_oldValue = value; }

    // The value in the editing shape ("1234,50") and in the view ("1.234,50").
    QString FormatValue(double value) const;
    QString ViewText() const override;

protected:
    bool applyKey(TOxalEditText &state, QChar key) const override;
    void applyDeleteChar(TOxalEditText &state, QChar key) const override;
    void applyDeleteSelection(TOxalEditText &state) const override;
    void checkOnEnter() override;
    void afterChange() override;
    bool viewFillsBackground() const override { return false; }
    // The value always reads from the right, whatever the editing alignment.
    Qt::Alignment viewAlignment() const override { return Qt::AlignRight; }

private:
    void applyFormat();
    bool inRange(double value) const;

    int m_decimals = 2;
    bool m_thousands = false;
    bool m_acceptNegatives = true;
    double m_minValue = 0;
    double m_maxValue = 0;
    double m_oldValue = 0;
};
