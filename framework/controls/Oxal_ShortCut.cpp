/*
 * Turns Qt key presses into the framework's 16-bit key words: the virtual key code first, then one
 * bit for each of Shift, Ctrl and Alt.
 */
#include "Oxal_ShortCut.h"

#include <QKeyEvent>

quint8 Oxal_VirtualKeyOf(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return quint8('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return quint8('0' + (qtKey - Qt::Key_0));
    // F1 to F24 are consecutive on both sides: F5 gives 0x70 + 4 = 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return quint8(0x70 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace: return vkBack;
    // Qt reports Shift+Tab as Backtab; it must give vkTab too for the word to be 0x2009.
    case Qt::Key_Tab: case Qt::Key_Backtab: return vkTab;
    case Qt::Key_Return: case Qt::Key_Enter: return vkReturn;
    case Qt::Key_Escape: return vkEscape;
    case Qt::Key_Space: return vkSpace;
    case Qt::Key_PageUp: return vkPrior;
    case Qt::Key_PageDown: return vkNext;
    case Qt::Key_End: return vkEnd;
    case Qt::Key_Home: return vkHome;
    case Qt::Key_Left: return vkLeft;
    case Qt::Key_Up: return vkUp;
    case Qt::Key_Right: return vkRight;
    case Qt::Key_Down: return vkDown;
    case Qt::Key_Insert: return vkInsert;
    case Qt::Key_Delete: return vkDelete;
    }
    return 0;
}

TShortCut Oxal_ShortCutOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const quint8 key = Oxal_VirtualKeyOf(qtKey);
    // Without this, pressing Shift alone would give 0x2000, a word with no key.
    if (key == 0)
        return 0;
    // Shift+Ctrl+Z gives 0x5A | 0x2000 | 0x4000 = 0x605A; other modifiers are ignored.
    TShortCut result = key;
    if (modifiers & Qt::ShiftModifier)
        result |= Oxal_scShift;
    if (modifiers & Qt::ControlModifier)
        result |= Oxal_scCtrl;
    if (modifiers & Qt::AltModifier)
        result |= Oxal_scAlt;
    return result;
}

TShortCut Oxal_ShortCutOf(const QKeyEvent *event)
{
    return Oxal_ShortCutOf(event->key(), event->modifiers());
}
