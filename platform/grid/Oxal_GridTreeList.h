#pragma once

#include "Oxal_Grid.h"

#include <QColor>
#include <QTreeView>
#include <QVariant>

class QStandardItemModel;
struct TOxalGridStyleSheet;

// A tree list: columns over a tree of rows of its own, with the table
// views' styles and style sheet (even and odd rows counted as shown), grid
// lines and the switch between row and cell selection.
class TOxalGridTreeList : public QTreeView
{
    Q_OBJECT

public:
    explicit TOxalGridTreeList(QWidget *parent = nullptr);

    int addColumn(const QString &caption);
    int columnCount() const;
    // A row under `parent` (the root when invalid) with one value per column.
    QModelIndex addNode(const QModelIndex &parent, const QVariantList &values);
    QStandardItemModel *nodes() const { return m_nodes; }

    void setViewStyleSheet(const TOxalGridStyleSheet *sheet);
    const TOxalGridStyleSheet *viewStyleSheet() const { return m_styleSheet; }
    void setGridLines(bool on);
    bool gridLines() const { return m_gridLines; }
    void setGridLineColor(const QColor &color);
    QColor gridLineColor() const { return m_gridLineColor; }
    void setCellSelection(bool on);
    bool cellSelection() const { return m_cellSelection; }
    void setLookAndFeel(TOxalGrid::LookAndFeel kind) { m_lookAndFeel = kind; }
    TOxalGrid::LookAndFeel lookAndFeel() const { return m_lookAndFeel; }
    void setNativeStyle(bool on) { m_nativeStyle = on; }
    bool nativeStyle() const { return m_nativeStyle; }

    // The place among the shown rows of the row drawn at `top` (viewport pixels).
    int shownRowAt(int top) const;

private:
    QStandardItemModel *m_nodes = nullptr;
    const TOxalGridStyleSheet *m_styleSheet = nullptr;
    bool m_gridLines = true;
    QColor m_gridLineColor = QColor(192, 192, 192);
    bool m_cellSelection = true;
    bool m_nativeStyle = false;
    TOxalGrid::LookAndFeel m_lookAndFeel = TOxalGrid::StandardLook;
};
