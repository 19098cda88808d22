#pragma once

#include <QString>

class QMimeData;

// What a drag of a property carries between windows: the focused row's
// property ID under a format of the program, so that only the windows that
// attach properties accept it.
QString Vell_PropertyDragFormat();
QMimeData *Vell_PropertyDragData(int propertyId);
// The dragged property, 0 when the data carries none.
int Vell_DraggedPropertyID(const QMimeData *data);
