/*
 * Turns a template held in memory into XML text and, as a separate step, puts the bytes on disk.
 * Writer goes down from the report to its pages, bands and objects, appending finished lines to
 * one output string; start tags are first gathered in a Tag, which escapes attribute values and
 * keeps them in the order of the calls. Elements outside the format are woven back in by their
 * stored position, so the counters passed to writeForeign must count just the known elements.
 */
#include "Oxal_ReportWriter.h"

#include "Oxal_ReportError.h"

#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

// With `attribute` set, line feeds and tabs become character references, since an XML parser would
// otherwise turn them into blanks inside an attribute value. Carriage returns are written as
// references in both cases, because a parser changes raw ones to line feeds in element text too.
QString escaped(const QString &text, bool attribute)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': result += u"&amp;"_s; break;
        case u'<': result += u"&lt;"_s; break;
        case u'>': result += u"&gt;"_s; break;
        case u'"': result += attribute ? u"&quot;"_s : u"\""_s; break;
        case u'\n': result += attribute ? u"&#10;"_s : u"\n"_s; break;
        case u'\r': result += u"&#13;"_s; break;
        case u'\t': result += attribute ? u"&#9;"_s : u"\t"_s; break;
        default: result += c;
        }
    }
    return result;
}

// Gives the form #rrggbb, without transparency. An invalid colour would come out as black, so
// callers have to rule it out where it means "none".
QString colourName(const QColor &colour)
{
    return colour.name(QColor::HexRgb);
}

// With no default case a compiler can warn when a kind is added to the enumeration but not here;
// the empty name after the switch serves values outside it. The name functions for objects,
// barcodes and shapes follow the same pattern.
const char16_t *bandKindName(TOxalReportBandKind kind)
{
    switch (kind) {
    case TOxalReportBandKind::ReportTitle: return u"reporttitle";
    case TOxalReportBandKind::PageHeader: return u"pageheader";
    case TOxalReportBandKind::MasterData: return u"masterdata";
    case TOxalReportBandKind::DetailData: return u"detaildata";
    case TOxalReportBandKind::GroupHeader: return u"groupheader";
    case TOxalReportBandKind::GroupFooter: return u"groupfooter";
    case TOxalReportBandKind::PageFooter: return u"pagefooter";
    case TOxalReportBandKind::Summary: return u"summary";
    case TOxalReportBandKind::Child: return u"child";
    }
    return u"";
}

const char16_t *objectElementName(TOxalReportObjectKind kind)
{
    switch (kind) {
    case TOxalReportObjectKind::Memo: return u"memo";
    case TOxalReportObjectKind::Shape: return u"shape";
    case TOxalReportObjectKind::Picture: return u"picture";
    case TOxalReportObjectKind::Line: return u"line";
    case TOxalReportObjectKind::Barcode: return u"barcode";
    case TOxalReportObjectKind::CheckBox: return u"checkbox";
    case TOxalReportObjectKind::RichText: return u"richtext";
    case TOxalReportObjectKind::SubReport: return u"subreport";
    }
    return u"";
}

// The file holds these names and not the enumeration's numbers: Code128A is written as bcCode128A,
// and its value 5 does not appear.
const char16_t *barcodeKindName(TOxalBarcodeKind kind)
{
    switch (kind) {
    case TOxalBarcodeKind::Code128A: return u"bcCode128A";
    case TOxalBarcodeKind::Code128B: return u"bcCode128B";
    case TOxalBarcodeKind::Code128C: return u"bcCode128C";
    case TOxalBarcodeKind::EAN128A: return u"bcCodeEAN128A";
    case TOxalBarcodeKind::EAN128B: return u"bcCodeEAN128B";
    case TOxalBarcodeKind::Code39Extended: return u"bcCode39Extended";
    }
    return u"";
}

const char16_t *shapeName(TOxalReportShapeKind kind)
{
    switch (kind) {
    case TOxalReportShapeKind::Rectangle: return u"rectangle";
    case TOxalReportShapeKind::RoundRectangle: return u"roundrect";
    case TOxalReportShapeKind::Ellipse: return u"ellipse";
    }
    return u"";
}

// Left alignment gives an empty string, which the memo's code takes as a sign to leave the
// attribute out. The value also carries vertical flags, so each flag is tested by mask and not by
// equality.
QString horizontalName(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return u"center"_s;
    if (alignment & Qt::AlignRight)
        return u"right"_s;
    if (alignment & Qt::AlignJustify)
        return u"justify"_s;
    return QString();
}

// Top alignment gives an empty string in the same way. Qt::AlignCenter holds both centre flags, so
// it yields "center" here and from horizontalName.
QString verticalName(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignVCenter)
        return u"center"_s;
    if (alignment & Qt::AlignBottom)
        return u"bottom"_s;
    return QString();
}

// One element's start tag, built attribute by attribute.
class Tag
{
public:
    // The text is kept without its closing bracket, so attributes can be added until empty(),
    // withText() or open() returns a finished form.
    explicit Tag(QStringView name)
        : m_text(u'<' + name.toString())
    {
    }
    Tag &add(const QString &name, const QString &value)
    {
        m_text += u' ' + name + u"=\""_s + escaped(value, true) + u'"';
        return *this;
    }
    // `value` is worked out by the caller even when the condition is false, so computing it must
    // be harmless for an unset field too.
    Tag &addIf(bool condition, const QString &name, const QString &value)
    {
        return condition ? add(name, value) : *this;
    }
    Tag &number(const QString &name, double value) { return add(name, OxalReportWriter::number(value)); }
    Tag &colour(const QString &name, const QColor &value)
    {
        return addIf(value.isValid(), name, colourName(value));
    }
    QString empty() const { return m_text + u"/>"_s; }
    // The tag does not keep its name apart, so `element` has to repeat the one given to the
    // constructor or the end tag will not match. The text stands directly between the tags, as
    // added blanks would become part of it.
    QString withText(QStringView element, const QString &text) const
    {
        return m_text + u'>' + escaped(text, false) + u"</"_s + element.toString() + u'>';
    }
    QString open() const { return m_text + u'>'; }

private:
    QString m_text;
};

class Writer
{
public:
    QString write(const TOxalReportTemplate &report)
    {
        m_out = u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"_s;
        Tag tag(u"report");
        tag.add(u"name"_s, report.name).addIf(!report.description.isEmpty(), u"description"_s, report.description);
        line(0, tag.open());
        // Counts the script, if there is one, and the pages. With a script and two pages, a kept
        // element of position 1 goes between the script and the first page, and the last call gets
        // 3 and takes positions from 3 up.
        int known = 0;
        if (!report.script.isEmpty()) {
            writeForeign(1, report.foreign, known++);
            line(1, Tag(u"script").withText(u"script", report.script));
        }
        for (const TOxalReportPage &page : report.pages) {
            writeForeign(1, report.foreign, known++);
            writePage(page);
        }
        writeForeign(1, report.foreign, known, true);
        line(0, u"</report>"_s);
        return m_out;
    }

private:
    void line(int level, const QString &text) { m_out += QString(level * 2, u' ') + text + u'\n'; }

    // The kept elements that stood before the known element at `position`;
    // `rest` takes those past the last one too.
    void writeForeign(int level, const QList<TOxalReportForeign> &foreign, int position, bool rest = false)
    {
        // The stored XML is already markup, so it is appended without escaping. Elements that
        // share a position keep the order of the list.
        for (const TOxalReportForeign &element : foreign) {
            if (element.position == position || (rest && element.position > position))
                line(level, element.xml);
        }
    }

    void writePage(const TOxalReportPage &page)
    {
        Tag tag(u"page");
        // Paper size and margins are written even at their defaults; the visible flag appears only
        // when the page is hidden.
        tag.add(u"name"_s, page.name)
            .number(u"width"_s, page.paperWidth)
            .number(u"height"_s, page.paperHeight)
            .number(u"left"_s, page.leftMargin)
            .number(u"top"_s, page.topMargin)
            .number(u"right"_s, page.rightMargin)
            .number(u"bottom"_s, page.bottomMargin)
            .addIf(!page.visible, u"visible"_s, u"0"_s);
        line(1, tag.open());
        // A band's index is its position among the page's known elements, so kept elements of
        // position i land just before band i.
        for (qsizetype i = 0; i < page.bands.size(); ++i) {
            writeForeign(2, page.foreign, int(i));
            writeBand(page.bands.at(i));
        }
        writeForeign(2, page.foreign, int(page.bands.size()), true);
        line(1, u"</page>"_s);
    }

    void writeBand(const TOxalReportBand &band)
    {
        // Settings bound to a kind are filtered by the band's kind: a column count left in a page
        // header, for example, does not reach the file.
        const bool data = OxalReportIsDataBand(band.kind);
        const bool group = band.kind == TOxalReportBandKind::GroupHeader;
        Tag tag(u"band");
        tag.add(u"kind"_s, QString::fromUtf16(bandKindName(band.kind)))
            .add(u"name"_s, band.name)
            .addIf(band.kind == TOxalReportBandKind::Child, u"parent"_s, band.parentBand)
            .addIf(data, u"dataset"_s, band.dataSetName)
            .number(u"height"_s, band.height)
            .addIf(!band.visible, u"visible"_s, u"0"_s);
        if (data && band.columns != 1)
            tag.add(u"columns"_s, QString::number(band.columns));
        if (data && band.columnWidth != 0)
            tag.number(u"columnwidth"_s, band.columnWidth);
        if (data && band.columnGap != 0)
            tag.number(u"columngap"_s, band.columnGap);
        tag.addIf(band.kind == TOxalReportBandKind::MasterData && band.keepTogether, u"keeptogether"_s, u"1"_s);
        // The condition goes out as its source text, not from the compiled expression, and a group
        // header gets the attribute even when that text is empty.
        tag.addIf(group, u"condition"_s, band.conditionSource).addIf(group && band.startNewPage, u"startnewpage"_s, u"1"_s);
        tag.addIf(!band.beforePrint.isEmpty(), u"onbeforeprint"_s, band.beforePrint);
        // A band that holds nothing but kept elements must still be opened, or they would be lost.
        if (band.objects.isEmpty() && band.foreign.isEmpty()) {
            line(2, tag.empty());
            return;
        }
        line(2, tag.open());
        for (qsizetype i = 0; i < band.objects.size(); ++i) {
            writeForeign(3, band.foreign, int(i));
            writeObject(band.objects.at(i));
        }
        writeForeign(3, band.foreign, int(band.objects.size()), true);
        line(2, u"</band>"_s);
    }

    static void addFont(Tag &tag, const TOxalReportFont &font)
    {
        // Bold and underline together give the one value "bold underline"; a plain font gets no
        // style attribute.
        QStringList style;
        if (font.bold)
            style << u"bold"_s;
        if (font.italic)
            style << u"italic"_s;
        if (font.underline)
            style << u"underline"_s;
        tag.add(u"font"_s, font.name)
            .number(u"size"_s, font.size)
            .addIf(!style.isEmpty(), u"style"_s, style.join(u' '))
            .addIf(font.color != QColor(Qt::black), u"fontcolor"_s, colourName(font.color));
    }

    // `fill` is false for lines, whose fill colour is left out. The frame's width is compared with
    // its default on its own, so a changed width is kept even when the frame has no colour.
    static void addFrame(Tag &tag, const TOxalReportObject &object, bool fill)
    {
        if (fill)
            tag.colour(u"color"_s, object.fillColor);
        tag.colour(u"framecolor"_s, object.frameColor).addIf(object.frameWidth != 1, u"framewidth"_s,
                                                            OxalReportWriter::number(object.frameWidth));
    }

    void writeObject(const TOxalReportObject &object)
    {
        const QString element = QString::fromUtf16(objectElementName(object.kind));
        Tag tag(element);
        tag.add(u"name"_s, object.name)
            .number(u"left"_s, object.rect.left())
            .number(u"top"_s, object.rect.top())
            .number(u"width"_s, object.rect.width())
            .number(u"height"_s, object.rect.height())
            .addIf(!object.visible, u"visible"_s, u"0"_s);
        // Kinds that carry a text close their element with it and return; the others leave the
        // switch for the empty tag at the end. Attributes have to be added before either step,
        // because both copy the tag as it stands at that moment.
        switch (object.kind) {
        case TOxalReportObjectKind::Memo:
            addFont(tag, object.font);
            addFrame(tag, object, true);
            tag.addIf(!horizontalName(object.alignment).isEmpty(), u"align"_s, horizontalName(object.alignment))
                .addIf(!verticalName(object.alignment).isEmpty(), u"valign"_s, verticalName(object.alignment))
                .addIf(object.rotation != 0, u"rotation"_s, QString::number(object.rotation))
                .addIf(object.html, u"html"_s, u"1"_s)
                .addIf(!object.wordWrap, u"wordwrap"_s, u"0"_s);
            // The source is written with its bracketed expressions unevaluated, so the template
            // keeps them and not their values.
            line(3, tag.withText(element, object.text.source()));
            return;
        case TOxalReportObjectKind::Shape:
            tag.addIf(object.shape != TOxalReportShapeKind::Rectangle, u"shape"_s,
                      QString::fromUtf16(shapeName(object.shape)));
            addFrame(tag, object, true);
            break;
        case TOxalReportObjectKind::Line:
            addFrame(tag, object, false);
            break;
        case TOxalReportObjectKind::Picture:
            // The name as the template gives it, since the full path in pictureFile would tie the
            // template to one folder.
            tag.add(u"file"_s, object.pictureName);
            break;
        case TOxalReportObjectKind::Barcode:
            tag.add(u"type"_s, QString::fromUtf16(barcodeKindName(object.barcodeKind)))
                .addIf(!object.barcodeShowsText, u"showtext"_s, u"0"_s)
                .addIf(object.rotation != 0, u"rotation"_s, QString::number(object.rotation));
            addFont(tag, object.font);
            // The fill colour is added directly and not through addFrame, so a barcode's frame
            // settings are not written.
            tag.colour(u"color"_s, object.fillColor);
            line(3, tag.withText(element, object.text.source()));
            return;
        case TOxalReportObjectKind::CheckBox:
        case TOxalReportObjectKind::RichText:
            addFrame(tag, object, true);
            line(3, tag.withText(element, object.text.source()));
            return;
        case TOxalReportObjectKind::SubReport:
            tag.add(u"page"_s, object.subReportPage);
            break;
        }
        line(3, tag.empty());
    }

    QString m_out;
};

} // namespace

QString OxalReportWriter::number(double value)
{
    // Rounding comes first, then the trimming: 12.34567 becomes 123457 ten-thousandths and then
    // "12.3457". For 10 the text "10.0000" loses its zeros as far as the point and then the point
    // itself; the point is what keeps the zero of 10 from being cut as well.
    QString text = QString::number(double(qRound64(value * 10000)) / 10000, 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == u"-0"_s ? u"0"_s : text;
}

QByteArray OxalReportWriter::toXml(const TOxalReportTemplate &report)
{
    // A new Writer for each call means that no output carries over from an earlier one. The bytes
    // must be UTF-8, as the XML declaration names that encoding.
    return Writer().write(report).toUtf8();
}

void OxalReportWriter::save(const QByteArray &xml, const QString &fileName)
{
    // A failing step skips those after it. A short write counts as a failure, so commit() is not
    // reached and QSaveFile discards its temporary file, leaving the target untouched.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size() || !file.commit())
        throw TOxalReportError(u"Το πρότυπο «%1» δεν γράφτηκε: %2"_s.arg(fileName, file.errorString()));
}
