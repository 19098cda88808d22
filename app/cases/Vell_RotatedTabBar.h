#pragma once

#include <QTabBar>
#include <QTabWidget>

// Page tabs standing on the left of their pages, each caption turned to read
// upwards and the current tab filled with the product's tab colour.
class TVell_RotatedTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;
};

// Pages whose tabs stand on the left as above.
class TVell_RotatedTabWidget : public QTabWidget
{
public:
    explicit TVell_RotatedTabWidget(QWidget *parent = nullptr);
};
