#pragma once

#include <QDialog>

class QListWidget;
class QMimeData;
class QListWidgetItem;
class QTabWidget;
class TOxalGridTableView;

// The column chooser ("Customization"): the hidden columns (and, in a banded
// view, bands) that are offered to the user. A double click or a drag into
// the header brings one back; a header dragged onto the list hides it.
class TOxalGridCustomization : public QDialog
{
    Q_OBJECT

public:
    explicit TOxalGridCustomization(TOxalGridTableView &view);

    void refresh();
    QListWidget *columnList() const { return m_columns; }
    QListWidget *bandList() const { return m_bands; } // null unless banded
    QTabWidget *tabs() const { return m_tabs; }

    static void showColumn(TOxalGridTableView &view, int column);
    static QMimeData *bandDrag(const TOxalGridTableView &view, int band);
    static int draggedBand(const TOxalGridTableView &view, const QMimeData *data); // -1: none of the view's
    static void showBand(TOxalGridTableView &view, int band);

private:
    void chosen(QListWidgetItem *item);

    TOxalGridTableView &m_view;
    QTabWidget *m_tabs = nullptr;
    QListWidget *m_columns = nullptr;
    QListWidget *m_bands = nullptr;
};
