#pragma once

#include <QString>
#include <QVariantList>

// The key values of a row as a message shows them: one "(value)" piece per
// value, whole numbers as they are, floats with two decimals, dates as
// dd.MM.yyyy, texts as they are, byte arrays as "(varArray)"; a null or a
// value of any other type adds nothing. No values give an empty text.
QString Oxal_KeyValuesInfo(const QVariantList &values);
