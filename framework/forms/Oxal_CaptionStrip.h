#pragma once

#include <QWidget>

// Stands for a stand-alone window's title bar, whose real one belongs to the
// window manager: a strip of the title bar's height across the top of the
// window, showing its title, where the window's caption-bar buttons stand.
class TOxalCaptionStrip : public QWidget
{
    Q_OBJECT
public:
    explicit TOxalCaptionStrip(QWidget *form);

    // Follows the window's width.
    void fitToForm();

protected:
    void paintEvent(QPaintEvent *event) override;
};
