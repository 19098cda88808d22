/*
 * Fills dataset fields one value or one row at a time, matching the fields of a copied row by
 * name, so the two datasets may order them differently. The functions keep no state of their own.
 */
#include "Oxal_FieldLib.h"

#include "Oxal_DateTime.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>

#include <QDateTime>

void Oxal_CopyRecordFields(const TOxalDataSet &source, TOxalDataSet &target, const QStringList &skipNames)
{
    for (int i = 0; i < target.fieldCount(); ++i) {
        TOxalField *targetField = target.field(i);
        // Tested before the source is asked, so a listed name may be missing there without an
        // exception.
        if (skipNames.contains(targetField->name(), Qt::CaseSensitive))
            continue;
        targetField->setValue(source.fieldByName(targetField->name()).value());
    }
}

void Oxal_SetFieldFloatOrNull(TOxalDataSet &dataSet, const QString &fieldName, double value)
{
    TOxalField &field = dataSet.fieldByName(fieldName);
    if (value != 0)
        field.setFloat(value);
    else
        field.clear();
}

void Oxal_SetFieldDateOrNull(TOxalField &field, TDateTime value)
{
    if (value != 0)
        field.setDateTime(Oxal_ToQDateTime(value));
    else
        field.clear();
}

void Oxal_SetFieldSignFlag(TOxalField &field, int kind)
{
    static const char *const flags[] = {"-", "+", "*"};
    // The range check also guards the index into flags.
    if (kind >= 0 && kind < 3)
        field.setString(QString::fromLatin1(flags[kind]));
}

void Oxal_SetFieldsNotRequired(TOxalDataSet &dataSet)
{
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        dataSet.field(i)->setRequired(false);
}
