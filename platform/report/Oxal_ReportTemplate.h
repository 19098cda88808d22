#pragma once

#include "Oxal_ReportExpression.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <memory>

// Lengths of objects and bands are in the report's units, 37.7953 to the
// centimetre (a 96th of an inch); page sizes and margins in millimetres.
inline constexpr double OxalReportUnitsPerCm = 37.7953;
inline constexpr double OxalReportUnitsPerMm = OxalReportUnitsPerCm / 10;

enum class TOxalReportObjectKind { Memo, Shape, Picture, Line, Barcode, CheckBox, RichText, SubReport };
enum class TOxalReportShapeKind { Rectangle, RoundRectangle, Ellipse };

// The barcode kinds of the label settings, numbered as the label layout
// hands them over.
enum class TOxalBarcodeKind {
    Code39Extended = 4,
    Code128A = 5,
    Code128B = 6,
    Code128C = 7,
    EAN128A = 20,
    EAN128B = 21,
};

struct TOxalReportFont
{
    QString name = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
};

// A text in the template with its "[…]" expressions compiled.
class TOxalReportText
{
public:
    TOxalReportText() = default;
    explicit TOxalReportText(const QString &source);
    const QString &source() const { return m_source; }
    // Whether any "[…]" expression is in it, or only fixed text.
    bool hasExpressions() const;
    QString evaluate(TOxalReportExprContext &context) const;
    // As evaluate, with each value passed through `quote` so that it reads
    // as text in the source's own syntax (RTF).
    QString evaluate(TOxalReportExprContext &context, QString (*quote)(const QString &)) const;

private:
    struct Part
    {
        QString literal;
        std::shared_ptr<const TOxalReportExpr> expression;
    };
    QString m_source;
    QList<Part> m_parts;
};

// An element outside the format, kept as the file holds it when the template
// is opened for design: its name and line for the user, its text, and how
// many of its parent's known elements precede it.
struct TOxalReportForeign
{
    QString name;
    int line = 0;
    int position = 0;
    QString xml;
};

struct TOxalReportObject
{
    TOxalReportObjectKind kind = TOxalReportObjectKind::Memo;
    QString name;
    QRectF rect; // within the band
    bool visible = true;
    TOxalReportFont font;
    QColor fillColor;  // invalid: none
    QColor frameColor; // invalid: none
    double frameWidth = 1;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    int rotation = 0; // 0 or 90
    bool html = false;
    bool wordWrap = true;
    TOxalReportText text;         // memo text, barcode text, rich text's RTF
    TOxalReportShapeKind shape = TOxalReportShapeKind::Rectangle;
    QString pictureFile;          // full path, inside the report folder
    QString pictureName;          // as the template names it
    TOxalBarcodeKind barcodeKind = TOxalBarcodeKind::Code128A;
    bool barcodeShowsText = true;
    QString subReportPage;        // the page a sub-report prints
};

enum class TOxalReportBandKind {
    ReportTitle,
    PageHeader,
    MasterData,
    DetailData,
    GroupHeader,
    GroupFooter,
    PageFooter,
    Summary,
    Child,
};

// Data bands print once for each row of their data set, which they must name.
inline bool OxalReportIsDataBand(TOxalReportBandKind kind)
{
    return kind == TOxalReportBandKind::MasterData || kind == TOxalReportBandKind::DetailData;
}

struct TOxalReportBand
{
    TOxalReportBandKind kind = TOxalReportBandKind::MasterData;
    QString name;
    double height = 0;
    bool visible = true;
    QString dataSetName;               // data bands
    std::shared_ptr<const TOxalReportExpr> condition; // group headers
    QString conditionSource;
    bool startNewPage = false;         // group headers
    int columns = 1;                   // data bands
    double columnWidth = 0;            // 0: the page's width shared out
    double columnGap = 0;
    bool keepTogether = false;         // master data: the row and its details on one sheet
    QString beforePrint;               // the script procedure run before each print
    QString parentBand;                // child bands: the band they print after
    QList<TOxalReportObject> objects;
    QList<TOxalReportForeign> foreign;
};

struct TOxalReportPage
{
    QString name;
    double paperWidth = 210; // mm
    double paperHeight = 297;
    double leftMargin = 10, topMargin = 10, rightMargin = 10, bottomMargin = 10;
    bool visible = true;
    QList<TOxalReportBand> bands;
    QList<TOxalReportForeign> foreign;
};

// The band a child band belongs to, past other child bands: the band whose
// kind decides where the chain prints; null when the chain reaches no band
// of another kind.
const TOxalReportBand *Oxal_ReportChainHead(const TOxalReportPage &page, const TOxalReportBand &band);
// The band of the page of that name (without regard to case), or null.
const TOxalReportBand *Oxal_ReportFindBand(const TOxalReportPage &page, const QString &name);

struct TOxalReportTemplate
{
    QString name;
    QString description;
    QString script;
    QString folder; // where the file lies; pictures must lie within it
    QList<TOxalReportPage> pages;
    QList<TOxalReportForeign> foreign; // among the script and the pages
};

// Throws TOxalReportError for a child band whose chain reaches no band of
// its page, and for a sub-report that names no page of the template, or
// its own.
void Oxal_ReportCheckLinks(const TOxalReportTemplate &report);
