#pragma once

#include <QToolBar>

// A horizontal tool bar that breaks onto further rows when the window is
// narrower than its actions, instead of hiding the last ones behind an
// overflow button: every action of a window stays one click away. It keeps
// the tool bar's own buttons and API; only where they stand is its own. Set
// upright, it is an ordinary tool bar.
class TOxalWrappingToolBar : public QToolBar
{
    Q_OBJECT
public:
    explicit TOxalWrappingToolBar(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void actionEvent(QActionEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool wraps() const;
    QList<QWidget *> shownItems() const;
    int margin() const;
    int spacing() const;
    // Lays the shown items out in rows of the given width; returns the
    // height used, and moves them only when asked to.
    int arrange(int width, bool move) const;
    // The tool bar's own layout cannot ask for a height by width: the rows
    // it takes at its width become its height.
    void rearrange();
};
