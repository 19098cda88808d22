#pragma once

#include <QString>
#include <QStringView>

// Reading the tags of a mini-HTML text.

// Upper-cases ASCII letters only, so that positions in the result are
// positions in the tag itself.
QString OxalHTMLUpperTag(QStringView tag);

// The text between the first double quote behind name and the next one, taken
// from source (the tag itself or its upper-cased form). found tells whether
// name occurs at all; the value is empty when no quote follows.
QString OxalHTMLAttribute(const QString &upperTag, QStringView source, QLatin1String name,
                          bool *found = nullptr);

// A decimal integer conversion that stops at the first character that is not
// a digit: leading blanks and a sign are allowed, "$", "x" or "0x" read
// hexadecimal, no digits read 0. complete tells whether the whole text was a
// number.
int OxalHTMLNumber(QStringView text, bool *complete = nullptr);

// The value behind the first letter letter (any case) of the tag, as in
// x="12", x=12 or x:=12.
QString OxalHTMLLetterValue(QStringView tag, QChar letter);
