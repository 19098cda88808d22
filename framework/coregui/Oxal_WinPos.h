#pragma once

class QString;
class QWidget;

// A widget's position and client size as the window text
// "Left,Top,ClientWidth,ClientHeight", and back.
QString Oxal_WinPosToStr(const QWidget *window);
// Applies left, then top, then the client width and height (each only when not
// 0). A text with fewer than three commas raises EOxalConvertError after the
// parts before the missing comma have been applied.
void Oxal_StrToWinPos(const QString &text, QWidget *window);
