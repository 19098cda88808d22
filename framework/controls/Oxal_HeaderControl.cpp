/*
 * Keeps a header's sections as the columns of a private model without rows, so inserting, removing
 * or renaming a column changes the header. Widths live in the header view itself, not in the
 * model.
 */
#include "Oxal_HeaderControl.h"

#include <QStandardItemModel>

TOxalHeaderControl::TOxalHeaderControl(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent), m_sections(new QStandardItemModel(0, 0, this))
{
    setModel(m_sections);
    setMinimumSectionSize(0);
    setStretchLastSection(false);
    setSectionsClickable(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

int TOxalHeaderControl::SectionCount() const
{
    return m_sections->columnCount();
}

void TOxalHeaderControl::AddSection(const QString &text, int width)
{
    InsertSection(SectionCount(), text, width);
}

void TOxalHeaderControl::InsertSection(int index, const QString &text, int width)
{
    // The column must exist before its text and width can be set, since both calls address it by
    // index.
    m_sections->insertColumn(index);
    SetSectionText(index, text);
    resizeSection(index, width);
}

void TOxalHeaderControl::DeleteSection(int index)
{
    m_sections->removeColumn(index);
}

QString TOxalHeaderControl::SectionText(int index) const
{
    return m_sections->headerData(index, Qt::Horizontal).toString();
}

void TOxalHeaderControl::SetSectionText(int index, const QString &text)
{
    m_sections->setHeaderData(index, Qt::Horizontal, text);
}
