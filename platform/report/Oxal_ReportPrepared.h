#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

struct TOxalReportObject;

// One object as it lands on a page: where (report units from the paper's
// corner) and with what text.
struct TOxalPreparedItem
{
    const TOxalReportObject *object = nullptr;
    QRectF rect;
    QString text;
    int line = 0; // which band placement of the page it came with
};

struct TOxalPreparedPage
{
    QSizeF paperSize; // mm
    QList<TOxalPreparedItem> items;
};
