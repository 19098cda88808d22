/*
 * Lets a band walk its rows one by one, either over a table in memory by row number or over a live
 * data set by the data set's own cursor. column() gives the index that value() then reads at the
 * current row. The cursor is shared with the rest of the program, so the constructor marks the row
 * and stills the controls, and the destructor undoes both.
 */
#include "Oxal_SheetSources.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>

#include <algorithm>

int TOxalSheetTableSource::column(const QString &field) const
{
    const auto found = std::find_if(m_table.fields.cbegin(), m_table.fields.cend(), [&field](const QString &name) {
        return name.compare(field, Qt::CaseInsensitive) == 0;
    });
    return found == m_table.fields.cend() ? -1 : int(found - m_table.fields.cbegin());
}

QVariant TOxalSheetTableSource::value(int column) const
{
    // A column of -1, or a row shorter than the field names, also gives null through value().
    return m_row < m_table.rows.size() ? m_table.rows.at(m_row).value(column) : QVariant();
}

TOxalSheetDataSetSource::TOxalSheetDataSetSource(const QString &name, TOxalDataSet *dataSet)
    : TOxalSheetSource(name), m_dataSet(dataSet), m_start(dataSet->bookmark())
{
    m_dataSet->disableControls();
}

TOxalSheetDataSetSource::~TOxalSheetDataSetSource()
{
    if (!m_dataSet)
        return;
    // A source that was never walked leaves the cursor alone, so it causes no needless scroll.
    if (m_moved && m_dataSet->bookmarkValid(m_start))
        m_dataSet->gotoBookmark(m_start);
    m_dataSet->enableControls();
}

int TOxalSheetDataSetSource::column(const QString &field) const
{
    return m_dataSet ? m_dataSet->fieldIndex(field) : -1;
}

QString TOxalSheetDataSetSource::fieldName(int column) const
{
    return m_dataSet ? m_dataSet->field(column)->name() : QString();
}

// A data set the window never opened has no rows.
bool TOxalSheetDataSetSource::hasRows() const
{
    return m_dataSet && m_dataSet->isActive() && !m_dataSet->isEmpty();
}

QVariant TOxalSheetDataSetSource::value(int column) const
{
    if (!hasRows() || column < 0 || column >= m_dataSet->fieldCount())
        return {};
    return m_dataSet->field(column)->value();
}

void TOxalSheetDataSetSource::first()
{
    m_moved = true;
    if (hasRows())
        m_dataSet->first();
}

bool TOxalSheetDataSetSource::atEnd() const
{
    // A closed, empty or destroyed data set counts as at its end, so a loop over it does not
    // start.
    return !hasRows() || m_dataSet->eof();
}

void TOxalSheetDataSetSource::next()
{
    if (hasRows())
        m_dataSet->next();
}

bool TOxalSheetDataSetSource::followsScroll() const
{
    return m_dataSet && (m_dataSet->isFiltered() || m_dataSet->isRanged());
}
