#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>

#include <functional>

class QPainter;
class TOxalGridColumn;
class TOxalGridEditItem;
class TOxalGridTableView;
struct TOxalGridStyle;

// What a custom-draw hook gets: it may change the font and colours and let
// the grid draw, or paint the cell itself and say so.
struct TOxalGridCellDraw
{
    QPainter *painter = nullptr;
    QRect rect;
    int row = -1;
    QVariant value;
    QString text;
    bool selected = false;
    QFont font;
    QColor textColor;
    QColor background;
};

// One column of a table view. Columns hold settings and hooks, no cells: a
// cell is asked for by row when it is drawn.
class TOxalGridColumn
{
public:
    // Hooks get the column, the view's row and the cell's value; the text
    // hooks may rewrite `text`.
    using TextHook = std::function<void(const TOxalGridColumn &, int row, const QVariant &value, QString &text)>;
    using PropertiesHook = std::function<TOxalGridEditItem *(const TOxalGridColumn &, int row)>;
    using CustomDrawHook = std::function<bool(const TOxalGridColumn &, TOxalGridCellDraw &)>; // true: drawn
    using HintHook = std::function<QString(const TOxalGridColumn &, int row, const QVariant &value)>;

    explicit TOxalGridColumn(const QString &name = QString()) : name(name) {}

    TOxalGridTableView *view = nullptr; // the view that created it and owns it
    QString name;        // the component name
    QString fieldName;   // bound field of a data view
    QString caption;
    QString headerHint;
    int width = 64;
    int bestFitMaxWidth = 0; // 0: no limit
    bool userSizing = true;
    bool visible = true;            // drawn
    bool hidden = false;            // kept out of the column chooser altogether
    bool visibleForCustomization = true; // offered in the column chooser
    bool editing = true;
    bool focusing = true;
    Qt::Alignment headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment footerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    int Tag = 0;
    int groupIndex = -1; // place among the grouping columns, -1 when not grouped
    // In a banded view: the band, the place in its line, the line and how
    // many lines the cell takes.
    int band = 0;
    int bandColIndex = 0;
    int rowIndex = 0;
    int lineCount = 1;
    bool sorting = true;
    bool sortByDisplayText = false; // sorts and groups by the text its cells show, not by their values
    bool filtering = true;
    QPointer<TOxalGridEditItem> repositoryItem;
    const TOxalGridStyle *contentStyle = nullptr;
    const TOxalGridStyle *headerStyle = nullptr;
    const TOxalGridStyle *footerStyle = nullptr;
    const TOxalGridStyle *groupSummaryStyle = nullptr;

    TextHook onGetDisplayText;
    TextHook onGetDataText;
    TextHook onGetFilterDisplayText;
    PropertiesHook onGetProperties;
    CustomDrawHook onCustomDrawCell;
    HintHook onGetCellHint;

    bool offeredInChooser() const { return !hidden && visibleForCustomization; }
    // The editor a cell of `row` uses: the properties hook's, else the column's item.
    TOxalGridEditItem *itemForRow(int row) const;
};
