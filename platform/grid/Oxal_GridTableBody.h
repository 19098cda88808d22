#pragma once

#include <QTableView>

class QColor;
class QToolButton;
class TOxalGridTableView;

// The drawing and typing part of a table view: the navigator's shortcuts,
// incremental search instead of Qt's keyboard search, the empty-view text,
// group rows opened and closed by mouse and keys.
class TOxalGridTableBody : public QTableView
{
    Q_OBJECT

public:
    explicit TOxalGridTableBody(TOxalGridTableView &view);

    void keyboardSearch(const QString &search) override;
    QToolButton *customizeButton() const { return m_customize; }
    void setGridLineColor(const QColor &color);
    // Its heading and two rows at least: a grid squeezed by its window still
    // reads as a list.
    QSize minimumSizeHint() const override;

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void updateGeometries() override;

private:
    bool toggleGroupAt(const QPoint &point, bool anywhere);
    bool styledBySheets() const;

    TOxalGridTableView &m_view;
    QToolButton *m_customize = nullptr; // over the corner: opens the column chooser
};
