#pragma once

#include <QWidget>

class QHeaderView;
class TOxalGridTableView;

// The footer under a table view's body: each drawn column's footer
// summaries, under the column, in the footer style.
class TOxalGridFooter : public QWidget
{
    Q_OBJECT

public:
    explicit TOxalGridFooter(TOxalGridTableView &view);

    QSize sizeHint() const override;
    void followHeader(QHeaderView *header);
    // What the footer shows under the drawn column at `section`, and where.
    QString sectionText(int section) const;
    QRect sectionRect(int section) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TOxalGridTableView &m_view;
};
