#pragma once

#include <QtGlobal>

class QKeyEvent;

// Key combinations as the framework stores them: the virtual key code in the
// low byte, 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt; 0 means none.
using TShortCut = quint16;

constexpr TShortCut Oxal_scShift = 0x2000, Oxal_scCtrl = 0x4000, Oxal_scAlt = 0x8000;

// The virtual key codes the framework's controls name.
enum TOxalVirtualKey : quint8 {
    vkBack = 0x08, vkTab = 0x09, vkReturn = 0x0D, vkEscape = 0x1B, vkSpace = 0x20,
    vkPrior = 0x21, vkNext = 0x22, vkEnd = 0x23, vkHome = 0x24,
    vkLeft = 0x25, vkUp = 0x26, vkRight = 0x27, vkDown = 0x28, vkInsert = 0x2D, vkDelete = 0x2E,
};

constexpr TShortCut Oxal_CtrlEnter = Oxal_scCtrl | vkReturn; // 16397
constexpr TShortCut Oxal_CtrlDelete = Oxal_scCtrl | vkDelete; // 16430
constexpr TShortCut Oxal_CtrlDown = Oxal_scCtrl | vkDown;     // 16424

// The virtual key of a Qt key, 0 for keys that have none.
quint8 Oxal_VirtualKeyOf(int qtKey);
// The stored word of a pressed key with its shift state; 0 for a key without a code.
TShortCut Oxal_ShortCutOf(int qtKey, Qt::KeyboardModifiers modifiers);
TShortCut Oxal_ShortCutOf(const QKeyEvent *event);
