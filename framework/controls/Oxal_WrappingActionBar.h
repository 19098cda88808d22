#pragma once

#include <QList>
#include <QWidget>

class QAction;
class QToolButton;

// A row of tool buttons that breaks onto further rows when the window is
// narrower than its buttons, so that no action hides behind an overflow
// arrow: a search window's long captions still leave its main action in sight.
class TOxalWrappingActionBar : public QWidget
{
    Q_OBJECT
public:
    explicit TOxalWrappingActionBar(QWidget *parent = nullptr);

    void addActions(const QList<QAction *> &actions);
    QToolButton *buttonFor(const QAction *action) const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Lays the visible buttons out in rows of the given width; returns the
    // height used, and moves the buttons only when asked to.
    int arrange(int width, bool move) const;

    QList<QToolButton *> m_buttons;
};
