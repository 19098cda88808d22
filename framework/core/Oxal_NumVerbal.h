#pragma once

#include <QString>

enum TOxalLanguage { alaHellenic, alaEnglish };
enum TOxalVerbalPtosi { aptOnomastiki, aptGeniki, aptAitiatiki };
enum TOxalVerbalType { atyFree, atyEuro, atymonth, atyYear };
enum ToxalCapitaliseType { acaLower, acaUpper, acaUpperStart };
enum TOxalVerbalGender { ageMasc, ageFem, ageNetral };

// A number in words, as legal and commercial documents write amounts, counts
// and rates: Greek in the gender of the counted noun and the case of the
// phrase (or English), optionally with the unit word, and the hundredths.
// Whole numbers are written up to 999 999 999 999. Every setter that changes
// a value recomputes valueString(), except setDecimalPieces().
class TOxalNumVerbal
{
public:
    TOxalLanguage language() const { return m_language; }
    // A new language also brings its delimiter word ("και" or "and").
    void setLanguage(TOxalLanguage language);

    TOxalVerbalPtosi ptosi() const { return m_ptosi; }
    void setPtosi(TOxalVerbalPtosi ptosi);

    TOxalVerbalType verbalType() const { return m_verbalType; }
    void setVerbalType(TOxalVerbalType verbalType);

    ToxalCapitaliseType oxalCapitalise() const { return m_capitalise; }
    void setOxalCapitalise(ToxalCapitaliseType capitalise);

    // Written as it stands for an integer part of 0.
    const QString &zero() const { return m_zero; }
    void setZero(const QString &zero);

    // Appends the unit word (euro, month, year) after the integer part.
    bool displayTypeOn() const { return m_displayTypeOn; }
    void setDisplayTypeOn(bool on);

    // The word between the integer and the decimal part.
    const QString &delimeter() const { return m_delimeter; }
    void setDelimeter(const QString &delimeter);

    double valueNumber() const { return m_valueNumber; }
    void setValueNumber(double value);

    const QString &valueString() const { return m_valueString; }
    // The assigned text is discarded: the words always follow valueNumber().
    void setValueString(const QString &ignored);

    // Only a free noun has a gender of its own; ignored for the other types.
    TOxalVerbalGender gender() const { return m_gender; }
    void setGender(TOxalVerbalGender gender);

    // The name of the hundredths of a free noun; taken at the next recomputation.
    const QString &decimalPieces() const { return m_decimalPieces; }
    void setDecimalPieces(const QString &decimalPieces) { m_decimalPieces = decimalPieces; }

    // The words for the current properties, without storing them.
    QString OxalNumToString() const;

private:
    template <class T>
    void assign(T &field, const T &value);
    void recompute() { m_valueString = OxalNumToString(); }

    TOxalLanguage m_language = alaHellenic;
    TOxalVerbalPtosi m_ptosi = aptOnomastiki;
    TOxalVerbalType m_verbalType = atyFree;
    ToxalCapitaliseType m_capitalise = acaLower;
    QString m_zero;
    bool m_displayTypeOn = false;
    QString m_delimeter;
    double m_valueNumber = 0;
    QString m_valueString;
    TOxalVerbalGender m_gender = ageMasc;
    QString m_decimalPieces;
};
