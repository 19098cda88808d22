#pragma once

#include "Oxal_Types.h"

#include <QStringList>

class TOxalDataSet;
class TOxalField;

// Small helpers for filling dataset fields the way the windows store values:
// a zero number or date means "no value" and is stored as NULL.

// Copies the current row of `source` into the current row of `target`, field by
// field of the target, skipping the names in `skipNames` (exact comparison).
// A target field the source lacks throws TOxalDataSetError. Neither dataset is
// moved or posted: the caller puts the target into edit or insert state.
void Oxal_CopyRecordFields(const TOxalDataSet &source, TOxalDataSet &target, const QStringList &skipNames);

void Oxal_SetFieldFloatOrNull(TOxalDataSet &dataSet, const QString &fieldName, double value);
void Oxal_SetFieldDateOrNull(TOxalField &field, TDateTime value);

// Kind 0 writes "-", 1 writes "+", 2 writes "*"; any other kind changes nothing.
void Oxal_SetFieldSignFlag(TOxalField &field, int kind);

// Lets the dataset accept rows whose fields the server marks as required.
void Oxal_SetFieldsNotRequired(TOxalDataSet &dataSet);
