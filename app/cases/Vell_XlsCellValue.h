#pragma once

class QString;
class QVariant;

// The product's conversion of one value of an Excel run by its field name
// (the dataset's name, "##", the field's): user, place, category and action
// type IDs become their names. True when the value is final; a user's name
// answers false, so that the window may convert it further.
bool Vell_ConvertXlsCellValue(const QString &field, QVariant &value);
