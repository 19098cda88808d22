#pragma once

#include <QFlags>

// Options shared by every framework edit: Enter moves on like Tab, and one
// configurable key combination fires the edit's special-key event (the windows
// open a pick list with it). Stored as one byte: bit 0 and bit 1.
enum TOxalEditOption : quint8 {
    eoOxalEnterAsTab = 0x01,
    eoOxalSpecialKey = 0x02,
};
Q_DECLARE_FLAGS(TOxalEditOptions, TOxalEditOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOxalEditOptions)
