#pragma once

#include "Oxal_ReportTemplate.h"

#include <QList>
#include <QString>

// The objects the designer makes: every kind the layer prints, the three
// shapes and the memo of mini-HTML counted as kinds of their own.
enum class TOxalReportNewObject {
    Memo,
    HtmlMemo,
    RichText,
    Line,
    Rectangle,
    RoundRectangle,
    Ellipse,
    Picture,
    Barcode,
    CheckBox,
    SubReport,
};

// What the designer offers to insert: its key (actions are named by it) and
// its caption in the menu and the tool bar.
template <typename Kind>
struct TOxalReportDesignChoice
{
    Kind kind;
    QString key;
    QString caption;
};

// The new bands, objects, pages and templates of the designer, each made so
// that the layer's loader reads it back as it stands.
namespace OxalReportDesignParts {

const QList<TOxalReportDesignChoice<TOxalReportBandKind>> &bandChoices();
const QList<TOxalReportDesignChoice<TOxalReportNewObject>> &objectChoices();

// A band of the kind with a free name; a data band reads `dataSet`, a group
// header changes with `condition`.
TOxalReportBand newBand(const TOxalReportTemplate &report, TOxalReportBandKind kind, const QString &dataSet,
                        const QString &condition);
// Where a new band goes on the page: after the chosen band, or else after
// the last band that prints before its kind.
int bandPlace(const TOxalReportPage &page, TOxalReportBandKind kind, int chosenBand);
// An object of the kind with a free name at the top of the band, right of
// the objects already there so that it hides none of them. A sub-report is
// left without its page, which the caller makes.
TOxalReportObject newObject(const TOxalReportTemplate &report, const TOxalReportBand &band, double bandWidth,
                            TOxalReportNewObject kind);
// A4 with the layer's margins, no bands.
TOxalReportPage newPage(const TOxalReportTemplate &report);
TOxalReportTemplate emptyTemplate(const QString &folder);

} // namespace OxalReportDesignParts
