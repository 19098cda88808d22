#pragma once

#include "Oxal_GridEditItem.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

// The settings of one item of the main window's column-editor repository.
struct TOxalEditItemSetting
{
    struct Flags
    {
        bool readOnly;
        bool allowGrayed;
        bool nullAsUnchecked;
        bool picturesOnly;
        bool immediatePost;
    };
    struct Pair
    {
        QVariant value;
        QString text;
    };

    const char *name;
    TOxalGridEditItem::Kind kind;
    std::optional<Qt::Alignment> alignment; // none: the kind's own
    Flags flags;
    std::vector<Pair> checkStates;  // check boxes: checked, unchecked, grayed
    std::vector<Pair> entries;      // picture lists
    QString displayFormat;          // amounts
    int buttonCount;
    int maxLength;
    int popupWidth;
};

extern const std::vector<TOxalEditItemSetting> BaseEditStyleSettings;
