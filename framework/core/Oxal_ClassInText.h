#pragma once

#include <QString>

class QVariant;

// The base of objects that keep their data as tagged text: elements
// "<tag>value</tag>", each optionally after a carriage return, with free text
// (the rest text) allowed around them. Creditor-specific case and property
// data is stored in memo columns in this form, so the element layout and the
// value formats below are a stored format.
//
// The name begins with the Greek capital Tau (U+03A4), as the descendants and
// the scripts know it.
class ΤOxalClassInText
{
public:
    // The value kinds of an element.
    enum TagType { TagText = 1, TagInteger = 2, TagNumber = 3, TagDate = 5 };

    virtual ~ΤOxalClassInText() = default;

    // The text outside all elements, trimmed; control characters at either
    // end count as blanks. Elements don't nest: any closing tag ends one.
    static QString GetRestText(const QString &text);
    // Control characters at either end become blanks, then the text is trimmed.
    static QString trimControlEnds(QString text);
    // The value of the first element `tagName` from `startPos` (0-based) on:
    // a QString, an int, a double or a TDateTime by `tagType`; a missing or
    // unclosed element reads as the empty value of its kind, an unknown kind
    // as an invalid QVariant. An integer element that holds no integer raises
    // EOxalConvertError; numbers and dates that don't read give 0.
    static QVariant Read_Tag_Val(const QString &text, const QString &tagName, int tagType, qsizetype startPos = 0);
    // Appends the element, or nothing when the value is empty (a blank text,
    // a zero number or date): numbers with two decimals and the locale's
    // decimal mark, dates as dd.mm.yyyy.
    static void Write_Tag_Val(QString &text, const QString &tagName, int tagType, const QVariant &value,
                              bool addCRBef);

    void ZeroFTexts();

    QString FClassText;
    QString FResttext;
    QString FAlltext;
};
