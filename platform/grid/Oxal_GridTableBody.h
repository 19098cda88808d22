#pragma once

#include <QTableView>

class TOxalGridTableView;

// The drawing and typing part of a table view: the navigator's shortcuts,
// incremental search instead of Qt's keyboard search, the empty-view text.
class TOxalGridTableBody : public QTableView
{
    Q_OBJECT

public:
    explicit TOxalGridTableBody(TOxalGridTableView &view);

    void keyboardSearch(const QString &search) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    TOxalGridTableView &m_view;
};
