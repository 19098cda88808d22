#pragma once

#include <QColor>

#include <optional>
#include <vector>

// One named look of the main window's style repositories: a size of 0 keeps
// the view's font size.
struct TOxalStyleLook
{
    const char *name;
    std::optional<QColor> background;
    std::optional<QColor> textColor;
    bool bold;
    int tahomaSize;
};

extern const std::vector<TOxalStyleLook> BaseStyleLibLooks;
extern const std::vector<TOxalStyleLook> BaseGridStylesLooks;
extern const std::vector<TOxalStyleLook> BaseTreeListStylesLooks;
