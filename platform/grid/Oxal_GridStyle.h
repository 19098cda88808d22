#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

// One named look of grid cells: what it sets, it overrides; what it leaves
// unset comes from the style sheet or the view.
struct TOxalGridStyle
{
    QString name;
    std::optional<QColor> background;
    std::optional<QColor> textColor;
    std::optional<QFont> font;
};

// The styles a whole view takes at once. A column's own content style wins
// over the even and odd rows; selection wins over both.
struct TOxalGridStyleSheet
{
    QString name;
    const TOxalGridStyle *contentEven = nullptr;
    const TOxalGridStyle *contentOdd = nullptr;
    const TOxalGridStyle *selection = nullptr;
    const TOxalGridStyle *inactiveSelection = nullptr;
    const TOxalGridStyle *header = nullptr;
    const TOxalGridStyle *bandHeader = nullptr;
    const TOxalGridStyle *footer = nullptr;
    const TOxalGridStyle *group = nullptr;
};
