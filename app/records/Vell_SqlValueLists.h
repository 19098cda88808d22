#pragma once

#include <QString>

#include <optional>

class QVariant;

// Lists typed by users or read back from criteria files, rebuilt into SQL
// text that can say nothing but what they are meant to say.

// Whole numbers separated by commas, rebuilt from the numbers; nothing when
// the list is empty or holds anything else.
std::optional<QString> Vell_WholeNumberList(const QVariant &value);

// Codes each written between "|" and separated by commas ("|Δ0|,|Τ1|"), each
// in the search form as a quoted literal, joined by commas ("'Δ0','Τ1'");
// empty when the text holds no code.
QString Vell_QuotedCodeList(const QString &codes);

// Whether the value is one of the yes/no flags "+", "-" and "*" (not filled).
bool Vell_IsSignFlag(const QVariant &value);
