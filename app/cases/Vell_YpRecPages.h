#pragma once

#include <QTabWidget>

// The case card's pages: tabs on the left, 40 by 20, drawn by the card in
// size 12, the active one on the window colour in bold maroon.
class TYpRecPages : public QTabWidget
{
    Q_OBJECT
public:
    static constexpr int TabWidth = 40;
    static constexpr int TabHeight = 20;
    static constexpr int FontSize = 12;
    static constexpr QRgb ActiveTextColor = 0xFF800000;

    explicit TYpRecPages(QWidget *parent = nullptr);

    // Numbers 1 to 7 are pages 1 to 7, 8 the eighth visible page; false when
    // there is no such page.
    bool ShowPageByNumber(int Number);
};
