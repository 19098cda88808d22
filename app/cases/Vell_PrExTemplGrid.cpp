/*
 * Shows the templates of one report kind in a read-only grid and tells which one is chosen. Fill
 * copies the matching rows out of a data set into the grid's own cells, so later choices are read
 * from the grid and not from the data set. The kind and file name travel in hidden columns: the
 * first decides the row's colour, the second is what ChosenFile returns. A refill keeps the choice
 * by base name, since row numbers change with the filter.
 */
#include "Vell_PrExTemplGrid.h"

#include <Oxal_DataSet.h>
#include <Oxal_GridColumn.h>

#include <QColor>

using namespace Qt::StringLiterals;

namespace {

constexpr int UserTemplateKind = 1;
constexpr int NameWidth = 130;
constexpr int DescrWidth = 300;

} // namespace

TVell_PrExTemplGrid::TVell_PrExTemplGrid(QChar letter, QWidget *parent)
    : TOxalGridUnboundTableView(parent), m_letter(letter)
{
    addColumns();
    setEditing(false);
    setAppending(false);
    setInserting(false);
    setDeleting(false);
}

void TVell_PrExTemplGrid::addColumns()
{
    // The order must match the fields array in Fill, which writes the cells by column position.
    const struct {
        QString name;
        QString caption;
        int width;
        bool shown;
    } columns[] = {{u"TE_KIND"_s, {}, 0, false},
                   {u"TE_BNAME"_s, u"Φόρμα"_s, NameWidth, true},
                   {u"TE_DESCR"_s, u"Περιγραφή"_s, DescrWidth, true},
                   {u"TE_FNAME"_s, {}, 0, false}};
    for (const auto &wanted : columns) {
        TOxalGridColumn *column = createColumn(wanted.name);
        column->caption = wanted.caption;
        column->visible = wanted.shown;
        column->hidden = !wanted.shown;
        if (wanted.shown)
            column->width = wanted.width;
        column->onCustomDrawCell = [this](const TOxalGridColumn &, TOxalGridCellDraw &cell) { return drawCell(cell); };
    }
    columnsChanged();
}

bool TVell_PrExTemplGrid::drawCell(TOxalGridCellDraw &cell) const
{
    const bool user = value(cell.row, KindColumn).toInt() == UserTemplateKind;
    const QColor own = user ? QColor(128, 0, 0) : QColor(0, 0, 128);
    // A chosen template reads in yellow on its own colour.
    cell.textColor = cell.selected ? QColor(Qt::yellow) : own;
    if (cell.selected)
        cell.background = own;
    return false;
}

// The second character of the filter is replaced by A for the application's templates and U for
// the user's. With letter W and no filter, "W?9999" gives "WA9999" and "WU9999", so "wu9999_list"
// passes. Only the base name is put in upper case, so a filter must already be so, and it needs at
// least two characters.
bool TVell_PrExTemplGrid::passes(const QString &baseName, const QString &kindFilter) const
{
    QString application = kindFilter.isEmpty() ? QString(m_letter) + u"?9999"_s : kindFilter;
    QString user = application;
    application[1] = u'A';
    user[1] = u'U';
    const QString upper = baseName.toUpper();
    return upper.startsWith(application) || upper.startsWith(user);
}

void TVell_PrExTemplGrid::Fill(const TOxalDataSet &templates, const QString &kindFilter)
{
    // Read before the rows are cleared, as the choice is lost with them.
    const QString chosen = ChosenBaseName();
    beginUpdate();
    setRecordCount(0);
    // An inactive data set leaves the list empty.
    if (templates.isActive()) {
        const int name = templates.fieldIndex(u"TE_BNAME"_s);
        const int fields[] = {templates.fieldIndex(u"TE_KIND"_s), name, templates.fieldIndex(u"TE_DESCR"_s),
                              templates.fieldIndex(u"TE_FNAME"_s)};
        for (int row = 0; row < templates.recordCount(); ++row) {
            if (!passes(templates.valueAt(row, name).toString(), kindFilter))
                continue;
            const int shown = recordCount();
            setRecordCount(shown + 1);
            // A field the data set lacks has index -1 and gives an empty cell.
            for (int column = KindColumn; column <= FileColumn; ++column)
                setCellValue(shown, column, fields[column] >= 0 ? templates.valueAt(row, fields[column]) : QVariant());
        }
    }
    endUpdate();
    // When the earlier choice was filtered out, or there was none, the first row is chosen, so a
    // list with rows has a focused one.
    if (!Select(chosen) && rowCount() > 0)
        setFocusedRow(0);
}

// The match is exact, case included, and the first one wins. Without a match the focus stays where
// it was.
bool TVell_PrExTemplGrid::Select(const QString &baseName)
{
    for (int row = 0; row < rowCount(); ++row) {
        if (value(row, NameColumn).toString() == baseName) {
            setFocusedRow(row);
            return true;
        }
    }
    return false;
}

QString TVell_PrExTemplGrid::ChosenBaseName() const
{
    return HasChosen() ? value(focusedRow(), NameColumn).toString() : QString();
}

// An empty string means that no template is chosen or that its file cell is empty.
QString TVell_PrExTemplGrid::ChosenFile() const
{
    return HasChosen() ? value(focusedRow(), FileColumn).toString() : QString();
}
