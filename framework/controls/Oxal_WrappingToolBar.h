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

    // Commands that come and go with the window's state keep one place
    // between them, as wide as the widest, where the first of them stands
    // in the bar: the last of them that is shown stands there, or, none
    // shown, the first, disabled; so the buttons after them never move
    // under the pointer. One command alone keeps its own place.
    static void SharePlace(const QList<QAction *> &actions);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void actionEvent(QActionEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Where an item stands and how wide its place is.
    struct TPlace
    {
        QWidget *item;
        int width;
    };
    bool wraps() const;
    static int placeOf(const QAction *action);
    QList<TPlace> places() const;
    // The shared place's item: its last shown command's, else its first's.
    TPlace sharedPlace(int place) const;
    QAction *actionOf(const QWidget *item) const;
    int margin() const;
    int spacing() const;
    // Lays the shown items out in rows of the given width; returns the
    // height used, and moves them only when asked to.
    int arrange(int width, bool move) const;
    // The tool bar's own layout cannot ask for a height by width: the rows
    // it takes at its width become its height.
    void rearrange();
};
