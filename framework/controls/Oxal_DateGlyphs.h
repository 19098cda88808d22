#pragma once

class QPixmap;

// The small images of the date edits' buttons, drawn once and shared.
const QPixmap &Oxal_ClearDateGlyph();
const QPixmap &Oxal_CalendarGlyph();
const QPixmap &Oxal_DropDownGlyph();
const QPixmap &Oxal_ValidateDateGlyph();
