/*
 * Makes the designer's new bands, objects, pages and templates as values with a free name and a
 * starting size, text and colour. A new band or object is only returned: the template comes in
 * const, and the caller inserts the result, a band at the index bandPlace gives. A name is free
 * only in the template as it was passed, so a part has to be inserted before the next one is made
 * from the same template. The two lists of choices are built on first use and shared from then on.
 */
#include "Oxal_ReportDesignParts.h"

#include "Oxal_ReportDesignEdits.h"

#include <Ek_RichText.h>

#include <QTextDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Heights in report units, as TOxalReportBand keeps them, not in centimetres.
constexpr double NewBandHeight = 20;
constexpr double NewTitleHeight = 40;

// What freeName puts before its number. Both memos count under one prefix, and the three shapes
// reach the default.
QString namePrefix(TOxalReportNewObject kind)
{
    switch (kind) {
    case TOxalReportNewObject::Memo:
    case TOxalReportNewObject::HtmlMemo: return u"Memo"_s;
    case TOxalReportNewObject::Line: return u"Line"_s;
    case TOxalReportNewObject::Picture: return u"Picture"_s;
    case TOxalReportNewObject::Barcode: return u"Barcode"_s;
    case TOxalReportNewObject::CheckBox: return u"CheckBox"_s;
    case TOxalReportNewObject::RichText: return u"Rich"_s;
    case TOxalReportNewObject::SubReport: return u"SubReport"_s;
    default: return u"Shape"_s;
    }
}

// Width and height in report units. A line has no height, so it starts out horizontal.
QSizeF newSize(TOxalReportNewObject kind)
{
    switch (kind) {
    case TOxalReportNewObject::Memo:
    case TOxalReportNewObject::HtmlMemo: return {OxalReportUnitsPerCm * 4, 18};
    case TOxalReportNewObject::Line: return {OxalReportUnitsPerCm * 4, 0};
    case TOxalReportNewObject::Picture: return {OxalReportUnitsPerCm * 2, OxalReportUnitsPerCm * 2};
    case TOxalReportNewObject::Barcode: return {OxalReportUnitsPerCm * 5, OxalReportUnitsPerCm * 1.5};
    case TOxalReportNewObject::CheckBox: return {16, 16};
    case TOxalReportNewObject::RichText: return {OxalReportUnitsPerCm * 6, OxalReportUnitsPerCm * 1.5};
    case TOxalReportNewObject::SubReport: return {OxalReportUnitsPerCm * 8, OxalReportUnitsPerCm * 3};
    default: return {OxalReportUnitsPerCm * 2, OxalReportUnitsPerCm};
    }
}

// Eleven kinds of the designer become eight of the layer. What is lost here newObject puts back:
// `html` tells the two memos apart, `shape` the three shapes.
TOxalReportObjectKind layerKind(TOxalReportNewObject kind)
{
    switch (kind) {
    case TOxalReportNewObject::Memo:
    case TOxalReportNewObject::HtmlMemo: return TOxalReportObjectKind::Memo;
    case TOxalReportNewObject::Line: return TOxalReportObjectKind::Line;
    case TOxalReportNewObject::Picture: return TOxalReportObjectKind::Picture;
    case TOxalReportNewObject::Barcode: return TOxalReportObjectKind::Barcode;
    case TOxalReportNewObject::CheckBox: return TOxalReportObjectKind::CheckBox;
    case TOxalReportNewObject::RichText: return TOxalReportObjectKind::RichText;
    case TOxalReportNewObject::SubReport: return TOxalReportObjectKind::SubReport;
    default: return TOxalReportObjectKind::Shape;
    }
}

// A sample text, written as the platform's RTF writer writes every rich text.
QString sampleRichText()
{
    QTextDocument document;
    // A named font, so that the sample does not depend on the application's default font.
    document.setDefaultFont(QFont(u"Arial"_s, 10));
    document.setPlainText(u"Κείμενο"_s);
    // Latin-1 turns each byte of the RTF into one character, so the source is kept byte for byte.
    return QString::fromLatin1(Ek_DocumentToRtf(document));
}

// Right of the band's objects, on the grid; back at the left edge when the
// object would stand outside the band.
double freeLeft(const TOxalReportBand &band, double width, double bandWidth)
{
    double right = 0;
    for (const TOxalReportObject &object : band.objects)
        right = std::max(right, object.rect.right());
    const double step = OxalReportDesignEdits::GridStep;
    // Up to the next grid line and one step further. An edge at 12.3 steps gives 13 + 1 = 14, and
    // an edge just on step 12 gives 13, so a gap is left in both cases. An empty band starts at 0.
    const double left = right > 0 ? std::ceil(right / step) * step + step : 0;
    // An object wider than the band also ends up at the left edge, where it may cover others.
    return left + width > bandWidth ? 0 : left;
}

} // namespace

const QList<TOxalReportDesignChoice<TOxalReportBandKind>> &OxalReportDesignParts::bandChoices()
{
    // The lambda runs once, on the first call; later calls return the same list, so references and
    // iterators into it stay valid.
    static const QList<TOxalReportDesignChoice<TOxalReportBandKind>> choices = [] {
        // The key is also the prefix of the band's name in newBand, so a changed key changes the
        // names of new bands.
        const std::pair<TOxalReportBandKind, QString> kinds[] = {
            {TOxalReportBandKind::ReportTitle, u"ReportTitle"_s}, {TOxalReportBandKind::PageHeader, u"PageHeader"_s},
            {TOxalReportBandKind::GroupHeader, u"GroupHeader"_s}, {TOxalReportBandKind::MasterData, u"MasterData"_s},
            {TOxalReportBandKind::DetailData, u"DetailData"_s},   {TOxalReportBandKind::GroupFooter, u"GroupFooter"_s},
            {TOxalReportBandKind::Summary, u"ReportSummary"_s},   {TOxalReportBandKind::PageFooter, u"PageFooter"_s},
            {TOxalReportBandKind::Child, u"Child"_s},
        };
        QList<TOxalReportDesignChoice<TOxalReportBandKind>> list;
        for (const auto &[kind, key] : kinds)
            list.append({kind, key, OxalReportDesignEdits::bandKindCaption(kind)});
        return list;
    }();
    return choices;
}

const QList<TOxalReportDesignChoice<TOxalReportNewObject>> &OxalReportDesignParts::objectChoices()
{
    // These keys do not name the objects: namePrefix does, and differs for some, as "Rich" for the
    // key "RichText".
    static const QList<TOxalReportDesignChoice<TOxalReportNewObject>> choices = {
        {TOxalReportNewObject::Memo, u"Memo"_s, u"Κείμενο"_s},
        {TOxalReportNewObject::HtmlMemo, u"HtmlMemo"_s, u"Κείμενο με μορφοποίηση"_s},
        {TOxalReportNewObject::RichText, u"RichText"_s, u"Κείμενο RTF"_s},
        {TOxalReportNewObject::Line, u"Line"_s, u"Γραμμή"_s},
        {TOxalReportNewObject::Rectangle, u"Rectangle"_s, u"Ορθογώνιο"_s},
        {TOxalReportNewObject::RoundRectangle, u"RoundRectangle"_s, u"Στρογγυλεμένο ορθογώνιο"_s},
        {TOxalReportNewObject::Ellipse, u"Ellipse"_s, u"Έλλειψη"_s},
        {TOxalReportNewObject::Picture, u"Picture"_s, u"Εικόνα"_s},
        {TOxalReportNewObject::Barcode, u"Barcode"_s, u"Barcode"_s},
        {TOxalReportNewObject::CheckBox, u"CheckBox"_s, u"Πλαίσιο ελέγχου"_s},
        {TOxalReportNewObject::SubReport, u"SubReport"_s, u"Υποεκτύπωση"_s},
    };
    return choices;
}

TOxalReportBand OxalReportDesignParts::newBand(const TOxalReportTemplate &report, TOxalReportBandKind kind,
                                               const QString &dataSet, const QString &condition)
{
    // The kind has to be one that bandChoices() lists, for the entry found is used without a test
    // for the end.
    const auto choice = std::find_if(bandChoices().begin(), bandChoices().end(),
                                     [kind](const auto &entry) { return entry.kind == kind; });
    TOxalReportBand band;
    band.kind = kind;
    band.name = OxalReportDesignEdits::freeName(report, choice->key);
    band.height = kind == TOxalReportBandKind::ReportTitle ? NewTitleHeight : NewBandHeight;
    // Other kinds drop the data set passed in, as those that are not group headers drop the
    // condition. A caller may pass both whatever the kind.
    if (OxalReportIsDataBand(kind))
        band.dataSetName = dataSet;
    if (kind == TOxalReportBandKind::GroupHeader) {
        // Source and compiled form are set together, as the properties form does when the
        // condition is edited.
        band.conditionSource = condition;
        band.condition = Oxal_CompileReportExpr(condition);
    }
    return band;
}

// Gives an index to insert at, from 0 to the number of bands. A chosen band wins over the print
// order, whatever its kind; -1 or an index past the end means that none is chosen.
int OxalReportDesignParts::bandPlace(const TOxalReportPage &page, TOxalReportBandKind kind, int chosenBand)
{
    if (chosenBand >= 0 && chosenBand < page.bands.size())
        return chosenBand + 1;
    const int rank = OxalReportDesignEdits::displayRank(kind);
    int place = 0;
    for (int band = 0; band < page.bands.size(); ++band) {
        // Equal rank counts too, so a new band goes after those of its own kind. Bands ranked 0,
        // 1, 3 and a new one of rank 1 give place 2. The last match decides even when the bands
        // are out of order, and with no match the band goes first.
        if (OxalReportDesignEdits::displayRank(page.bands.at(band).kind) <= rank)
            place = band + 1;
    }
    return place;
}

TOxalReportObject OxalReportDesignParts::newObject(const TOxalReportTemplate &report, const TOxalReportBand &band,
                                                   double bandWidth, TOxalReportNewObject kind)
{
    TOxalReportObject object;
    object.kind = layerKind(kind);
    object.name = OxalReportDesignEdits::freeName(report, namePrefix(kind));
    const QSizeF size = newSize(kind);
    // The size comes first, as freeLeft needs the width to tell whether the object still fits
    // beside the others.
    object.rect = QRectF(QPointF(freeLeft(band, size.width(), bandWidth), 0), size);
    switch (kind) {
    case TOxalReportNewObject::HtmlMemo:
        object.html = true;
        object.text = TOxalReportText(u"<b>Κείμενο</b>"_s);
        break;
    case TOxalReportNewObject::Memo: object.text = TOxalReportText(u"Κείμενο"_s); break;
    case TOxalReportNewObject::Line: object.frameColor = Qt::black; break;
    case TOxalReportNewObject::Rectangle:
    case TOxalReportNewObject::RoundRectangle:
    case TOxalReportNewObject::Ellipse:
        object.frameColor = Qt::black;
        // Tells apart the three kinds that layerKind made one.
        object.shape = kind == TOxalReportNewObject::Rectangle        ? TOxalReportShapeKind::Rectangle
                       : kind == TOxalReportNewObject::RoundRectangle ? TOxalReportShapeKind::RoundRectangle
                                                                      : TOxalReportShapeKind::Ellipse;
        break;
    case TOxalReportNewObject::Barcode:
        // Code 128 B takes digits as well as letters, so the sample text can be encoded.
        object.barcodeKind = TOxalBarcodeKind::Code128B;
        object.text = TOxalReportText(u"12345678"_s);
        object.font.size = 8;
        break;
    case TOxalReportNewObject::CheckBox:
        object.frameColor = Qt::black;
        // A check box holds its state as text, which the properties form edits in the plain text
        // box.
        object.text = TOxalReportText(u"True"_s);
        break;
    case TOxalReportNewObject::RichText: object.text = TOxalReportText(sampleRichText()); break;
    // These two start without content: their file or page is named later.
    case TOxalReportNewObject::Picture:
    case TOxalReportNewObject::SubReport: break;
    }
    return object;
}

TOxalReportPage OxalReportDesignParts::newPage(const TOxalReportTemplate &report)
{
    TOxalReportPage page;
    page.name = OxalReportDesignEdits::freeName(report, u"Page"_s);
    return page;
}

TOxalReportTemplate OxalReportDesignParts::emptyTemplate(const QString &folder)
{
    TOxalReportTemplate report;
    report.name = u"Νέα εκτύπωση"_s;
    report.folder = folder;
    // The page is named while the report has no pages yet, so its name is checked against an empty
    // template.
    report.pages << newPage(report);
    return report;
}
