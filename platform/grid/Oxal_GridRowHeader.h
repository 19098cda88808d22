#pragma once

#include <QFont>
#include <QHeaderView>

// The row header of a grid's body. Its labels are the row numbers, so its
// size follows from the number of rows and the font alone; the size is
// measured again only when one of them changes, not after every reset of the
// model, each of which would measure up to two hundred labels anew.
class TOxalGridRowHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TOxalGridRowHeader(QWidget *parent = nullptr);

    QSize sizeHint() const override;

private:
    mutable QSize m_hint;
    mutable int m_hintRows = -1;
    mutable int m_hintRowHeight = -1;
    mutable QFont m_hintFont;
};
