#pragma once

#include <QString>

class QMimeData;

// What the grid's drags carry: a kind, the view it comes from (so that a
// drop on another view is refused) and an index in that view.
QMimeData *Oxal_GridDragData(const QString &kind, const void *view, int index);
int Oxal_GridDraggedIndex(const QMimeData *data, const QString &kind, const void *view); // -1: none
