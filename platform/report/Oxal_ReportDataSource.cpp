/*
 * Lets the report walk a data set and read its fields by name. An unknown field ends in a
 * TOxalReportError that names both the field and the data set.
 */
#include "Oxal_ReportDataSource.h"

#include "Oxal_ReportError.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>

using namespace Qt::StringLiterals;

namespace {

// Being noreturn, it lets the value() methods call it without returning anything afterwards.
[[noreturn]] void missingField(const QString &dataSet, const QString &field)
{
    throw TOxalReportError(u"Το πεδίο «%1» δεν υπάρχει στο σύνολο δεδομένων «%2»"_s.arg(field, dataSet));
}

} // namespace

void TOxalReportDataSetSource::first()
{
    // A closed data set is opened on the first move; one already open is only rewound.
    if (!m_dataSet.isActive())
        m_dataSet.open();
    m_dataSet.first();
}

void TOxalReportDataSetSource::next()
{
    m_dataSet.next();
}

bool TOxalReportDataSetSource::eof() const
{
    return m_dataSet.eof();
}

QVariant TOxalReportDataSetSource::value(const QString &field) const
{
    const TOxalField *found = m_dataSet.findField(field);
    if (!found)
        missingField(m_name, field);
    return found->value();
}

QVariant TOxalReportUserSource::value(const QString &field) const
{
    missingField(m_name, field);
}
