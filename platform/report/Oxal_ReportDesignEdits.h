#pragma once

#include "Oxal_ReportTemplate.h"

#include <QList>
#include <QString>

// Where an object stands in a template: its page, band and place in the band.
struct TOxalReportObjectPath
{
    int page = -1;
    int band = -1;
    int object = -1;
    bool operator==(const TOxalReportObjectPath &) const = default;
};

enum class TOxalReportAlignEdge { Left, HorizontalCentre, Right, Top, VerticalCentre, Bottom };

// The designer's changes to a template, each on a copy the undo stack keeps.
namespace OxalReportDesignEdits {

inline constexpr double GridStep = OxalReportUnitsPerCm / 10;

TOxalReportObject &objectAt(TOxalReportTemplate &report, const TOxalReportObjectPath &path);
const TOxalReportObject *findObject(const TOxalReportTemplate &report, const TOxalReportObjectPath &path);
TOxalReportObjectPath pathOf(const TOxalReportTemplate &report, const QString &objectName);
// A name no object, band or page of the report has yet: prefix and a number.
QString freeName(const TOxalReportTemplate &report, const QString &prefix);
// "[FrSet."SY_SNAME"]": the data set spelt as the report's texts already
// spell it, so that a template reads one way throughout.
QString fieldExpression(const TOxalReportTemplate &report, const QString &dataSet, const QString &field);
// Lines the objects up on the edge of the first of them.
void align(TOxalReportTemplate &report, const QList<TOxalReportObjectPath> &paths, TOxalReportAlignEdge edge);
// Equal gaps between the objects, the outermost two staying where they are.
void spaceEvenly(TOxalReportTemplate &report, const QList<TOxalReportObjectPath> &paths, Qt::Orientation direction);
// Removes the objects; the paths of those left may change.
void remove(TOxalReportTemplate &report, QList<TOxalReportObjectPath> paths);
// Moves the object to another band of its page, to `topLeft` within it; its new path.
TOxalReportObjectPath moveToBand(TOxalReportTemplate &report, const TOxalReportObjectPath &path, int band,
                                 const QPointF &topLeft);
// Where bands are drawn on the sheet, top to bottom: as the layout prints them.
int displayRank(TOxalReportBandKind kind);
QString bandKindCaption(TOxalReportBandKind kind);
QString bandCaption(const TOxalReportBand &band);

} // namespace OxalReportDesignEdits
