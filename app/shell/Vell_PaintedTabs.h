#pragma once

#include <QTabWidget>

// A page control whose tabs the window draws itself: the active tab filled
// with a light orange and its caption in bold, every caption 5 pixels right
// and 2 pixels below the tab's top-left corner.
class TVell_PaintedTabs : public QTabWidget
{
    Q_OBJECT
public:
    static constexpr QRgb ActiveTabColor = 0xFFFFE7D7;

    explicit TVell_PaintedTabs(QWidget *parent = nullptr);
};
