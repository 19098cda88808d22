/*
 * Saves the arrangement of a grid view's columns, bands and row height in an ini file and puts it
 * back. Storing turns each column into one text record: position, names, common fields, then band
 * fields if there are any. Restoring splits each record, finds its column and sets the properties
 * by field number. Those numbers are the only description of the format, so the record builders
 * and the readers must change together. Sorting is gathered per column and set once, after the
 * columns have moved.
 */
#include "Oxal_GridLayouts.h"

#include "Oxal_GridBandedTableView.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridDBTableView.h"
#include "Oxal_IniFiles.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString layoutRowHeightKey = u"RowHeight"_s;
const QString layoutColumnsSuffix = u"_COLS"_s;
const QString layoutBandsSuffix = u"_Bands"_s;

// Where the common properties stand in a column record.
struct LayoutFieldPlaces
{
    int index;
    int width;
    int visible;
    int offered;
    int group;
    int sortIndex;
    int sortOrder;
};

// Data-bound records hold the component name in field 2 and the bound field in 3; plain records
// lack the latter, so their later places are one lower. For example, 2|2|colQty|QTY|80|1|1|-1|0|1
// gives index 2, width 80, visible, offered, group -1, first in the sort, ascending.
constexpr LayoutFieldPlaces layoutDataPlaces{1, 4, 5, 6, 7, 8, 9};
constexpr LayoutFieldPlaces layoutPlainPlaces{1, 3, 4, 5, 6, 7, 8};

// A column's place in the sort while records are applied; the view's sort
// is set once from all of them at the end.
struct LayoutSort
{
    int index = -1;
    int order = 0; // 0 none, 1 ascending, -1 descending
};

using LayoutSorts = std::map<const TOxalGridColumn *, LayoutSort>;
using LayoutColumnFinder = std::function<TOxalGridColumn *(const QStringList &fields, int position)>;

// The settings file given, or one of the call's own.
class LayoutFile
{
public:
    // m_own must stay declared before m_ini: members are initialised in declaration order, and
    // m_ini reads m_own when no file is given. A given file stays the caller's and is not deleted
    // here.
    LayoutFile(const QString &file, TOxalIniFile *given)
        : m_own(given ? nullptr : std::make_unique<TOxalIniFile>(file)), m_ini(given ? given : m_own.get())
    {
    }
    TOxalIniFile &operator*() const { return *m_ini; }
    TOxalIniFile *operator->() const { return m_ini; }

private:
    std::unique_ptr<TOxalIniFile> m_own;
    TOxalIniFile *m_ini;
};

// Pairs beginUpdate with endUpdate on every way out of a restore, exceptions included. Copying is
// barred because a second destructor would call endUpdate once too often.
class LayoutUpdateBracket
{
public:
    explicit LayoutUpdateBracket(TOxalGridTableView &view) : m_view(view) { m_view.beginUpdate(); }
    ~LayoutUpdateBracket() { m_view.endUpdate(); }
    LayoutUpdateBracket(const LayoutUpdateBracket &) = delete;
    LayoutUpdateBracket &operator=(const LayoutUpdateBracket &) = delete;

private:
    TOxalGridTableView &m_view;
};

// A place past the end of the record reads as an empty string, which toInt rejects, so missing and
// non-numeric fields both give nullopt and the caller picks the fallback.
std::optional<int> layoutInt(const QStringList &fields, int place)
{
    bool ok = false;
    const int value = fields.value(place).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString layoutBool(bool on)
{
    return on ? u"1"_s : u"0"_s;
}

// The place in the controller's key list becomes the index: keys on columns 4 and 1 give them 0
// and 1. Entries go by column pointer, because column numbers change while restoring moves
// columns.
LayoutSorts layoutCurrentSorts(const TOxalGridTableView &view)
{
    LayoutSorts sorts;
    const auto &keys = view.dataController().sortKeys();
    for (int i = 0; i < keys.size(); ++i)
        sorts[view.column(keys[i].column)] = {i, keys[i].order == Qt::AscendingOrder ? 1 : -1};
    return sorts;
}

QStringList layoutCommonFields(const TOxalGridColumn &column, const LayoutSorts &sorts)
{
    const auto sort = sorts.find(&column);
    const LayoutSort s = sort == sorts.end() ? LayoutSort() : sort->second;
    return {QString::number(column.width), layoutBool(column.visible), layoutBool(column.visibleForCustomization),
            QString::number(column.groupIndex), QString::number(s.index), QString::number(s.order)};
}

// Each column's record: its position, its index, what names it, the common
// fields and what the kind of view adds.
QStringList layoutColumnRecords(const TOxalGridTableView &view, QStringList &list,
                                const std::function<QStringList(const TOxalGridColumn &)> &names,
                                const std::function<QStringList(const TOxalGridColumn &)> &extra)
{
    const LayoutSorts sorts = layoutCurrentSorts(view);
    list.clear();
    list.reserve(80);
    for (int i = 0; i < view.columnCount(); ++i) {
        const TOxalGridColumn &column = *view.column(i);
        // Both numbers are equal when written; restoring uses the first to look for the column and
        // the second as the place to move it to.
        QStringList fields{QString::number(i), QString::number(i)};
        fields << names(column) << layoutCommonFields(column, sorts);
        if (extra)
            fields << extra(column);
        list.append(fields.join(u'|'));
    }
    return list;
}

void layoutStore(TOxalGridTableView &view, const QString &file, const QString &name, TOxalIniFile *ini,
                 QStringList *given, const std::function<QStringList(const TOxalGridColumn &)> &names,
                 const std::function<QStringList(const TOxalGridColumn &)> &extra = {})
{
    LayoutFile settings(file, ini);
    QStringList own;
    QStringList &list = given ? *given : own;
    settings->WriteInteger(name, layoutRowHeightKey, view.rowHeight());
    settings->WriteStrings(name + layoutColumnsSuffix, layoutColumnRecords(view, list, names, extra));
}

// Unreadable fields do not all act alike: width, position and sort keep what they had, while both
// flags turn false and the group becomes -1.
void layoutApplyCommon(TOxalGridTableView &view, TOxalGridColumn &column, const QStringList &fields,
                       const LayoutFieldPlaces &at, LayoutSorts &sorts)
{
    column.visible = fields.value(at.visible) == u"1";
    column.visibleForCustomization = fields.value(at.offered) == u"1";
    column.groupIndex = layoutInt(fields, at.group).value_or(-1);
    // Records run from left to right, so the places are settled in that order. The reference and
    // the pointers in sorts are used after the move, so moveColumn must leave the column object at
    // its address.
    if (const auto index = layoutInt(fields, at.index); index && *index >= 0 && *index < view.columnCount())
        view.moveColumn(view.indexOfColumn(&column), *index);
    if (const auto width = layoutInt(fields, at.width))
        column.width = *width;
    if (const auto sortIndex = layoutInt(fields, at.sortIndex))
        sorts[&column].index = *sortIndex;
    if (const auto order = layoutInt(fields, at.sortOrder); order && *order >= -1 && *order <= 1)
        sorts[&column].order = *order;
}

// With column A at index 1 descending and B at 0 ascending, the view gets B ascending, then A
// descending. Gaps in the indexes do no harm, as only their order counts. Column numbers are
// looked up here, after the moves, because earlier ones could mean other columns.
void layoutApplySorts(TOxalGridTableView &view, const LayoutSorts &sorts)
{
    std::vector<std::pair<int, TOxalGridDataController::SortKey>> ordered;
    for (const auto &[column, sort] : sorts)
        if (sort.index >= 0 && sort.order != 0)
            ordered.push_back({sort.index, {view.indexOfColumn(column), sort.order > 0 ? Qt::AscendingOrder
                                                                                        : Qt::DescendingOrder}});
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<TOxalGridDataController::SortKey> keys;
    for (const auto &[index, key] : ordered)
        keys.append(key);
    view.setSorting(keys);
}

// Applies each column record while there are columns for it.
void layoutRestoreColumns(TOxalGridTableView &view, const TOxalIniFile &ini, const QString &name, int maxFields,
                          const LayoutFieldPlaces &at, const LayoutColumnFinder &find,
                          const std::function<void(TOxalGridColumn &, const QStringList &)> &extra = {})
{
    QStringList records;
    ini.ReadSectionClearAnsiValues(name + layoutColumnsSuffix, records);
    // Starting from the present sort lets a column without a record keep its place in it.
    LayoutSorts sorts = layoutCurrentSorts(view);
    int position = 0;
    for (int i = 0; i < records.size() && i < view.columnCount(); ++i) {
        const QStringList fields = records[i].split(u'|').mid(0, maxFields);
        // A record without a readable position takes that of the record before it, or 0 at the
        // start.
        position = layoutInt(fields, 0).value_or(position);
        TOxalGridColumn *column = find(fields, position);
        // A record whose column is not found is skipped, but still counts towards the loop's
        // limit.
        if (!column)
            continue;
        if (extra)
            extra(*column, fields);
        layoutApplyCommon(view, *column, fields, at, sorts);
    }
    layoutApplySorts(view, sorts);
    view.applyGrouping();
    view.columnsChanged();
}

void layoutRestoreRowHeight(TOxalGridTableView &view, const TOxalIniFile &ini, const QString &name)
{
    // The present height is the default, so a layout without this entry changes nothing.
    view.setRowHeight(ini.ReadInteger(name, layoutRowHeightKey, view.rowHeight()));
}

// The column at the record's position when it is bound to the record's field, else the one bound to it.
LayoutColumnFinder layoutByField(const TOxalGridTableView &view)
{
    // The field name was stored in upper case, hence toUpper on the view's side. Trying the
    // position first lets two columns bound to one field each take their own record while they
    // stand where it says. The finder refers to the view and must not outlive it.
    return [&view](const QStringList &fields, int position) -> TOxalGridColumn * {
        const QString field = fields.value(3);
        if (position >= 0 && position < view.columnCount() && view.column(position)->fieldName.toUpper() == field)
            return view.column(position);
        return view.columnByFieldName(field);
    };
}

QStringList layoutDataNames(const TOxalGridColumn &column)
{
    return {column.name, column.fieldName.toUpper()};
}

// A band is looked for by caption, first at the record's own number, so bands with equal captions
// are told apart by position. Unreadable parent and column indexes become 0, while an unreadable
// width leaves the band's own.
void layoutRestoreBands(TOxalGridDBBandedTableView &view, const TOxalIniFile &ini, const QString &name)
{
    QStringList records;
    ini.ReadSectionClearAnsiValues(name + layoutBandsSuffix, records);
    for (int i = 0; i < records.size() && i < view.bandCount(); ++i) {
        const QStringList fields = records[i].split(u'|').mid(0, 16);
        const QString caption = fields.value(1);
        const int found = view.band(i)->caption == caption ? i : view.bandByCaption(caption);
        if (found < 0)
            continue;
        TOxalGridBand &band = *view.band(found);
        band.parentBand = layoutInt(fields, 2).value_or(0);
        band.colIndex = layoutInt(fields, 3).value_or(0);
        band.visible = fields.value(4) == u"1";
        band.visibleForCustomization = fields.value(5) == u"1";
        if (const auto width = layoutInt(fields, 6))
            band.width = *width;
    }
}

// The seven fields are read back by number in layoutRestoreBands: 2|Totals|0|1|1|1|120 is parent
// 0, column index 1, visible, offered, 120 wide. The leading 2 is not read back.
QStringList layoutBandRecords(const TOxalGridDBBandedTableView &view)
{
    QStringList records;
    for (int i = 0; i < view.bandCount(); ++i) {
        const TOxalGridBand &band = *view.band(i);
        records.append(QStringList{QString::number(i), band.caption, QString::number(band.parentBand),
                                   QString::number(band.colIndex), layoutBool(band.visible),
                                   layoutBool(band.visibleForCustomization), QString::number(band.width)}
                           .join(u'|'));
    }
    return records;
}

} // namespace

void Store_TableViewLayout(TOxalGridDBTableView *View, const QString &File, const QString &N, TOxalIniFile *Ini,
                           QStringList *List)
{
    layoutStore(*View, File, N, Ini, List, layoutDataNames);
}

void ReStore_TableViewLayout(TOxalGridDBTableView *View, const QString &File, const QString &N, TOxalIniFile *Ini,
                             QStringList *)
{
    // The bracket is made before the settings, so it is destroyed after them and endUpdate comes
    // last.
    LayoutUpdateBracket update(*View);
    LayoutFile settings(File, Ini);
    layoutRestoreRowHeight(*View, *settings, N);
    layoutRestoreColumns(*View, *settings, N, 11, layoutDataPlaces, layoutByField(*View));
}

void Store_PlainTableViewLayout(TOxalGridTableView *View, const QString &File, const QString &N, TOxalIniFile *Ini,
                                QStringList *List)
{
    layoutStore(*View, File, N, Ini, List, [](const TOxalGridColumn &column) { return QStringList{column.name}; });
}

void ReStore_PlainTableViewLayout(TOxalGridTableView *View, const QString &File, const QString &N, TOxalIniFile *Ini,
                                  QStringList *)
{
    LayoutUpdateBracket update(*View);
    LayoutFile settings(File, Ini);
    layoutRestoreRowHeight(*View, *settings, N);
    const TOxalGridTableView &view = *View;
    layoutRestoreColumns(*View, *settings, N, 9, layoutPlainPlaces,
                         [&view](const QStringList &fields, int position) -> TOxalGridColumn * {
                             const QString name = fields.value(2);
                             if (position >= 0 && position < view.columnCount()
                                 && view.column(position)->name.toUpper() == name)
                                 return view.column(position);
                             for (int i = 0; i < view.columnCount(); ++i)
                                 if (view.column(i)->name == name)
                                     return view.column(i);
                             return nullptr;
                         });
}

void Store_BandedViewLayout(TOxalGridDBBandedTableView *View, const QString &File, const QString &N,
                            TOxalIniFile *Ini, QStringList *List)
{
    LayoutFile settings(File, Ini);
    settings->WriteStrings(N + layoutBandsSuffix, layoutBandRecords(*View));
    // Passing on the open settings keeps bands and columns in one file object even when Ini is
    // null. The four fields added here land at 10 to 13, behind the ten of a data-bound record.
    layoutStore(*View, File, N, &*settings, List, layoutDataNames, [](const TOxalGridColumn &column) {
        return QStringList{QString::number(column.band), QString::number(column.bandColIndex),
                           QString::number(column.lineCount), QString::number(column.rowIndex)};
    });
}

void ReStore_BandedViewLayout(TOxalGridDBBandedTableView *View, const QString &File, const QString &N,
                              TOxalIniFile *Ini, QStringList *)
{
    LayoutUpdateBracket update(*View);
    LayoutFile settings(File, Ini);
    layoutRestoreRowHeight(*View, *settings, N);
    layoutRestoreBands(*View, *settings, N);
    layoutRestoreColumns(*View, *settings, N, 16, layoutDataPlaces, layoutByField(*View),
                         [](TOxalGridColumn &column, const QStringList &fields) {
                             // Line count is field 12 and row index 13, as stored. An unreadable
                             // field keeps the column's present value, so a record of only ten
                             // fields leaves the band placing alone.
                             column.band = layoutInt(fields, 10).value_or(column.band);
                             column.bandColIndex = layoutInt(fields, 11).value_or(column.bandColIndex);
                             column.rowIndex = layoutInt(fields, 13).value_or(column.rowIndex);
                             column.lineCount = layoutInt(fields, 12).value_or(column.lineCount);
                         });
    View->bandsChanged();
}
