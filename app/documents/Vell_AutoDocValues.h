#pragma once

#include <QString>
#include <QVariant>

// The six kinds of document values ("STR", "STRBIG", "DATE", "FLOAT",
// "EXFLOAT", "INT") and their forms: the initial value, the text stored in
// ADOC_DATA and back, and the text the variables page shows. A kind outside
// the six has no value and is stored as an empty text.

// Latin letters a to z made capitals; every other character kept.
QString Vell_AutoDocLatinUpper(const QString &text);

// Whether the kind is one of the six.
bool Vell_AutoDocKnownKind(const QString &kind);
QVariant Vell_AutoDocInitialValue(const QString &kind);
// Dates as "YYYY.MM.DD" (empty for none), numbers in the neutral form with
// "_" as the decimal mark, integers as digits; the line breaks of a "STRBIG"
// text as the line-break marker, since the stored form is one line a value.
QString Vell_AutoDocStoredText(const QString &kind, const QVariant &value);
// The value back from its stored text; an empty text gives 0 for dates and
// numbers. A malformed number or date raises EOxalConvertError.
QVariant Vell_AutoDocRestoredValue(const QString &kind, const QString &text);
// "###,###,##0.00" for numbers, "dd.mm.yyyy" for dates, "###,###,##0" for
// integers, texts as they are.
QString Vell_AutoDocDisplayText(const QString &kind, const QVariant &value);
