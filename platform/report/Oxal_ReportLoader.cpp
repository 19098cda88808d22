#include "Oxal_ReportLoader.h"

#include "Oxal_ReportError.h"
#include "Oxal_ReportRichText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QStringList ObjectAttributes = {u"name"_s, u"left"_s, u"top"_s, u"width"_s, u"height"_s, u"visible"_s};
const QStringList FontAttributes = {u"font"_s, u"size"_s, u"style"_s, u"fontcolor"_s};
const QStringList FrameAttributes = {u"color"_s, u"framecolor"_s, u"framewidth"_s};

struct BandKindName
{
    const char16_t *name;
    TOxalReportBandKind kind;
};

const BandKindName BandKinds[] = {
    {u"reporttitle", TOxalReportBandKind::ReportTitle}, {u"pageheader", TOxalReportBandKind::PageHeader},
    {u"masterdata", TOxalReportBandKind::MasterData},   {u"detaildata", TOxalReportBandKind::DetailData},
    {u"groupheader", TOxalReportBandKind::GroupHeader}, {u"groupfooter", TOxalReportBandKind::GroupFooter},
    {u"pagefooter", TOxalReportBandKind::PageFooter},   {u"summary", TOxalReportBandKind::Summary},
    {u"child", TOxalReportBandKind::Child},
};

struct BarcodeKindName
{
    const char16_t *name;
    TOxalBarcodeKind kind;
};

// The names of the label settings files.
const BarcodeKindName BarcodeKinds[] = {
    {u"bcCode128A", TOxalBarcodeKind::Code128A},     {u"bcCode128B", TOxalBarcodeKind::Code128B},
    {u"bcCode128C", TOxalBarcodeKind::Code128C},     {u"bcCodeEAN128A", TOxalBarcodeKind::EAN128A},
    {u"bcCodeEAN128B", TOxalBarcodeKind::EAN128B},   {u"bcCode39Extended", TOxalBarcodeKind::Code39Extended},
};

const std::pair<const char16_t *, TOxalReportObjectKind> ObjectKindNames[] = {
    {u"memo", TOxalReportObjectKind::Memo},       {u"shape", TOxalReportObjectKind::Shape},
    {u"picture", TOxalReportObjectKind::Picture}, {u"line", TOxalReportObjectKind::Line},
    {u"barcode", TOxalReportObjectKind::Barcode}, {u"checkbox", TOxalReportObjectKind::CheckBox},
    {u"richtext", TOxalReportObjectKind::RichText}, {u"subreport", TOxalReportObjectKind::SubReport},
};

class Reader
{
public:
    Reader(QIODevice &device, QString pictureFolder)
        : m_xml(&device)
        , m_pictureFolder(std::move(pictureFolder))
    {
    }
    // Keeps elements outside the format: it needs the text to cut them from.
    Reader(const QString &source, QString pictureFolder)
        : m_xml(source)
        , m_pictureFolder(std::move(pictureFolder))
        , m_source(&source)
    {
    }

    TOxalReportTemplate readReport(bool infoOnly)
    {
        TOxalReportTemplate report;
        if (!nextStart())
            fail(u"Το αρχείο δεν έχει στοιχείο «report»"_s);
        if (m_xml.name() != u"report"_s)
            unknownElement();
        checkAttributes({u"name"_s, u"description"_s});
        report.name = text(u"name"_s);
        report.description = text(u"description"_s);
        if (infoOnly)
            return report;
        int known = 0;
        while (nextChild()) {
            if (m_xml.name() == u"script"_s)
                report.script = readText();
            else if (m_xml.name() == u"page"_s)
                report.pages << readPage();
            else {
                report.foreign << foreignElement(known);
                continue;
            }
            ++known;
        }
        Oxal_ReportCheckLinks(report);
        return report;
    }

private:
    [[noreturn]] void fail(const QString &reason) const
    {
        throw TOxalReportError(u"%1 (γραμμή %2)"_s.arg(reason).arg(m_xml.lineNumber()));
    }
    [[noreturn]] void unknownElement() const
    {
        fail(u"Άγνωστο στοιχείο «%1»"_s.arg(m_xml.name().toString()));
    }

    // Outside the design mode an element the format lacks fails the load.
    TOxalReportForeign foreignElement(int position)
    {
        if (!m_source)
            unknownElement();
        TOxalReportForeign element{m_xml.name().toString(), int(m_xml.lineNumber()), position, QString()};
        // The reader may have taken the "<" with the text before it.
        const qint64 start = m_source->indexOf(u'<' + element.name, std::max<qint64>(0, m_tokenStart - 1));
        m_xml.skipCurrentElement();
        checkToken();
        element.xml = m_source->mid(start, m_xml.characterOffset() - start);
        return element;
    }

    void checkToken()
    {
        if (m_xml.tokenType() == QXmlStreamReader::DTD)
            fail(u"Το πρότυπο δεν επιτρέπεται να έχει DTD"_s);
        if (m_xml.tokenType() == QXmlStreamReader::EntityReference)
            fail(u"Το πρότυπο δεν επιτρέπεται να έχει οντότητες"_s);
        if (m_xml.hasError())
            fail(u"Λάθος XML: %1"_s.arg(m_xml.errorString()));
    }

    // The next start element of the document, past the prolog.
    bool nextStart()
    {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            checkToken();
            if (m_xml.isStartElement())
                return true;
        }
        return false;
    }

    // The next child element of the current one; false at its end.
    bool nextChild()
    {
        while (true) {
            m_tokenStart = m_xml.characterOffset();
            m_xml.readNext();
            checkToken();
            if (m_xml.isStartElement())
                return true;
            if (m_xml.isEndElement() || m_xml.atEnd())
                return false;
            if (m_xml.isCharacters() && !m_xml.isWhitespace())
                fail(u"Κείμενο έξω από στοιχείο: «%1»"_s.arg(m_xml.text().toString().trimmed()));
        }
    }

    QString readText()
    {
        QString result;
        while (true) {
            m_xml.readNext();
            checkToken();
            if (m_xml.isCharacters())
                result += m_xml.text();
            else if (m_xml.isStartElement())
                unknownElement();
            else if (m_xml.isEndElement() || m_xml.atEnd())
                return result;
        }
    }

    void checkAttributes(const QStringList &allowed)
    {
        for (const QXmlStreamAttribute &attribute : m_xml.attributes()) {
            if (!allowed.contains(attribute.name().toString()))
                fail(u"Άγνωστη ιδιότητα «%1» του στοιχείου «%2»"_s.arg(attribute.name().toString(),
                                                                      m_xml.name().toString()));
        }
    }

    bool has(const QString &name) const { return m_xml.attributes().hasAttribute(name); }
    QString text(const QString &name) const { return m_xml.attributes().value(name).toString(); }

    double number(const QString &name, double fallback) const
    {
        if (!has(name))
            return fallback;
        bool ok = false;
        const double value = text(name).toDouble(&ok);
        if (!ok)
            fail(u"Η ιδιότητα «%1» θέλει αριθμό, όχι «%2»"_s.arg(name, text(name)));
        return value;
    }

    bool flag(const QString &name, bool fallback) const
    {
        if (!has(name))
            return fallback;
        const QString value = text(name);
        if (value != u"0"_s && value != u"1"_s)
            fail(u"Η ιδιότητα «%1» θέλει 0 ή 1, όχι «%2»"_s.arg(name, value));
        return value == u"1"_s;
    }

    QColor colour(const QString &name) const
    {
        if (!has(name))
            return QColor();
        const QColor value = QColor::fromString(text(name));
        if (!value.isValid())
            fail(u"Η ιδιότητα «%1» θέλει χρώμα, όχι «%2»"_s.arg(name, text(name)));
        return value;
    }

    template <typename Choice>
    std::optional<Choice> choice(const QString &name, const QList<std::pair<QString, Choice>> &choices) const
    {
        if (!has(name))
            return std::nullopt;
        for (const auto &[word, value] : choices) {
            if (text(name).compare(word, Qt::CaseInsensitive) == 0)
                return value;
        }
        fail(u"Άγνωστη τιμή «%1» της ιδιότητας «%2»"_s.arg(text(name), name));
    }

    TOxalReportPage readPage()
    {
        checkAttributes({u"name"_s, u"width"_s, u"height"_s, u"left"_s, u"top"_s, u"right"_s, u"bottom"_s,
                         u"visible"_s});
        TOxalReportPage page;
        page.name = text(u"name"_s);
        page.paperWidth = number(u"width"_s, page.paperWidth);
        page.paperHeight = number(u"height"_s, page.paperHeight);
        page.leftMargin = number(u"left"_s, page.leftMargin);
        page.topMargin = number(u"top"_s, page.topMargin);
        page.rightMargin = number(u"right"_s, page.rightMargin);
        page.bottomMargin = number(u"bottom"_s, page.bottomMargin);
        page.visible = flag(u"visible"_s, true);
        if (page.paperWidth <= page.leftMargin + page.rightMargin
            || page.paperHeight <= page.topMargin + page.bottomMargin)
            fail(u"Η σελίδα «%1» δεν έχει χώρο μέσα στα περιθώριά της"_s.arg(page.name));
        while (nextChild()) {
            if (m_xml.name() == u"band"_s)
                page.bands << readBand();
            else
                page.foreign << foreignElement(int(page.bands.size()));
        }
        return page;
    }

    TOxalReportBandKind bandKind() const
    {
        for (const BandKindName &entry : BandKinds) {
            if (text(u"kind"_s) == QStringView(entry.name))
                return entry.kind;
        }
        fail(u"Άγνωστο είδος ζώνης «%1»"_s.arg(text(u"kind"_s)));
    }

    TOxalReportBand readBand()
    {
        TOxalReportBand band;
        band.kind = bandKind();
        QStringList allowed = {u"kind"_s, u"name"_s, u"height"_s, u"visible"_s, u"onbeforeprint"_s};
        if (OxalReportIsDataBand(band.kind))
            allowed << u"dataset"_s << u"columns"_s << u"columnwidth"_s << u"columngap"_s;
        if (band.kind == TOxalReportBandKind::MasterData)
            allowed << u"keeptogether"_s;
        if (band.kind == TOxalReportBandKind::GroupHeader)
            allowed << u"condition"_s << u"startnewpage"_s;
        if (band.kind == TOxalReportBandKind::Child)
            allowed << u"parent"_s;
        checkAttributes(allowed);
        band.name = text(u"name"_s);
        band.height = number(u"height"_s, 0);
        band.visible = flag(u"visible"_s, true);
        band.dataSetName = text(u"dataset"_s);
        if (OxalReportIsDataBand(band.kind) && band.dataSetName.isEmpty())
            fail(u"Η ζώνη δεδομένων «%1» δεν ονομάζει σύνολο δεδομένων"_s.arg(band.name));
        band.columns = int(number(u"columns"_s, 1));
        if (band.columns < 1 || band.columns > 100)
            fail(u"Η ζώνη «%1» θέλει από 1 ως 100 στήλες"_s.arg(band.name));
        band.columnWidth = number(u"columnwidth"_s, 0);
        band.columnGap = number(u"columngap"_s, 0);
        band.startNewPage = flag(u"startnewpage"_s, false);
        band.keepTogether = flag(u"keeptogether"_s, false);
        band.beforePrint = text(u"onbeforeprint"_s);
        band.parentBand = text(u"parent"_s);
        if (band.kind == TOxalReportBandKind::Child && band.parentBand.isEmpty())
            fail(u"Η θυγατρική ζώνη «%1» δεν ονομάζει τη ζώνη μετά την οποία τυπώνεται"_s.arg(band.name));
        if (band.kind == TOxalReportBandKind::GroupHeader) {
            band.conditionSource = text(u"condition"_s);
            try {
                band.condition = Oxal_CompileReportExpr(band.conditionSource);
            } catch (const TOxalReportError &error) {
                fail(error.message());
            }
        }
        while (nextChild()) {
            if (std::optional<TOxalReportObjectKind> kind = objectKind())
                band.objects << readObject(*kind);
            else
                band.foreign << foreignElement(int(band.objects.size()));
        }
        return band;
    }

    std::optional<TOxalReportObjectKind> objectKind() const
    {
        for (const auto &[name, kind] : ObjectKindNames) {
            if (m_xml.name() == QStringView(name))
                return kind;
        }
        return std::nullopt;
    }

    TOxalReportObject readObject(TOxalReportObjectKind kind)
    {
        TOxalReportObject object;
        object.kind = kind;
        checkAttributes(ObjectAttributes + attributesOf(object.kind));
        object.name = text(u"name"_s);
        object.rect = QRectF(number(u"left"_s, 0), number(u"top"_s, 0), number(u"width"_s, 0), number(u"height"_s, 0));
        object.visible = flag(u"visible"_s, true);
        readFont(object.font);
        object.fillColor = colour(u"color"_s);
        object.frameColor = colour(u"framecolor"_s);
        object.frameWidth = number(u"framewidth"_s, 1);
        readAlignment(object);
        object.html = flag(u"html"_s, false);
        object.wordWrap = flag(u"wordwrap"_s, true);
        object.barcodeShowsText = flag(u"showtext"_s, true);
        object.shape = choice<TOxalReportShapeKind>(u"shape"_s, {{u"rectangle"_s, TOxalReportShapeKind::Rectangle},
                                                                  {u"roundrect"_s, TOxalReportShapeKind::RoundRectangle},
                                                                  {u"ellipse"_s, TOxalReportShapeKind::Ellipse}})
                           .value_or(TOxalReportShapeKind::Rectangle);
        if (object.kind == TOxalReportObjectKind::Barcode)
            object.barcodeKind = barcodeKind();
        if (object.kind == TOxalReportObjectKind::Picture) {
            object.pictureFile = pictureFile();
            object.pictureName = text(u"file"_s);
        }
        object.subReportPage = text(u"page"_s);
        if (object.kind == TOxalReportObjectKind::SubReport && object.subReportPage.isEmpty())
            fail(u"Η υποεκτύπωση «%1» δεν ονομάζει τη σελίδα που τυπώνει"_s.arg(object.name));
        const int line = int(m_xml.lineNumber());
        const QString source = readText();
        if (object.kind == TOxalReportObjectKind::RichText && !OxalReportRichText::looksLikeRtf(source))
            fail(u"Το κείμενο του «%1» δεν είναι RTF"_s.arg(object.name));
        if (object.kind == TOxalReportObjectKind::SubReport && !source.trimmed().isEmpty())
            fail(u"Η υποεκτύπωση «%1» δεν έχει κείμενο"_s.arg(object.name));
        try {
            object.text = TOxalReportText(source);
        } catch (const TOxalReportError &error) {
            throw TOxalReportError(u"%1 (στοιχείο «%2», γραμμή %3)"_s.arg(error.message(), object.name).arg(line));
        }
        return object;
    }

    static QStringList attributesOf(TOxalReportObjectKind kind)
    {
        switch (kind) {
        case TOxalReportObjectKind::Memo:
            return FontAttributes + FrameAttributes + QStringList{u"align"_s, u"valign"_s, u"rotation"_s, u"html"_s,
                                                                  u"wordwrap"_s};
        case TOxalReportObjectKind::Shape:
            return FrameAttributes + QStringList{u"shape"_s};
        case TOxalReportObjectKind::Line:
            return {u"framecolor"_s, u"framewidth"_s};
        case TOxalReportObjectKind::Picture:
            return {u"file"_s};
        case TOxalReportObjectKind::Barcode:
            return FontAttributes + QStringList{u"type"_s, u"showtext"_s, u"rotation"_s, u"color"_s};
        case TOxalReportObjectKind::CheckBox:
        case TOxalReportObjectKind::RichText:
            return FrameAttributes;
        case TOxalReportObjectKind::SubReport:
            return {u"page"_s};
        }
        return {};
    }

    void readFont(TOxalReportFont &font) const
    {
        if (has(u"font"_s))
            font.name = text(u"font"_s);
        font.size = number(u"size"_s, font.size);
        if (font.size <= 0 || font.size > 500)
            fail(u"Το μέγεθος γραμματοσειράς «%1» είναι εκτός ορίων"_s.arg(text(u"size"_s)));
        const QStringList words = text(u"style"_s).split(u' ', Qt::SkipEmptyParts);
        for (const QString &word : words) {
            if (word == u"bold"_s)
                font.bold = true;
            else if (word == u"italic"_s)
                font.italic = true;
            else if (word == u"underline"_s)
                font.underline = true;
            else
                fail(u"Άγνωστο στυλ γραμματοσειράς «%1»"_s.arg(word));
        }
        if (has(u"fontcolor"_s))
            font.color = colour(u"fontcolor"_s);
    }

    void readAlignment(TOxalReportObject &object) const
    {
        const Qt::Alignment horizontal = choice<Qt::Alignment>(u"align"_s, {{u"left"_s, Qt::AlignLeft},
                                                                            {u"center"_s, Qt::AlignHCenter},
                                                                            {u"right"_s, Qt::AlignRight},
                                                                            {u"justify"_s, Qt::AlignJustify}})
                                             .value_or(Qt::AlignLeft);
        const Qt::Alignment vertical = choice<Qt::Alignment>(u"valign"_s, {{u"top"_s, Qt::AlignTop},
                                                                           {u"center"_s, Qt::AlignVCenter},
                                                                           {u"bottom"_s, Qt::AlignBottom}})
                                           .value_or(Qt::AlignTop);
        object.alignment = horizontal | vertical;
        object.rotation = int(number(u"rotation"_s, 0));
        if (object.rotation != 0 && object.rotation != 90)
            fail(u"Η περιστροφή θέλει 0 ή 90, όχι «%1»"_s.arg(text(u"rotation"_s)));
    }

    TOxalBarcodeKind barcodeKind() const
    {
        if (!has(u"type"_s))
            return TOxalBarcodeKind::Code128A;
        for (const BarcodeKindName &entry : BarcodeKinds) {
            if (text(u"type"_s).compare(QStringView(entry.name), Qt::CaseInsensitive) == 0)
                return entry.kind;
        }
        fail(u"Άγνωστο είδος barcode «%1»"_s.arg(text(u"type"_s)));
    }

    QString pictureFile() const
    {
        const QString file = OxalReportLoader::insideFolder(m_pictureFolder, text(u"file"_s));
        if (file.isEmpty())
            fail(u"Η εικόνα «%1» δεν βρίσκεται στον φάκελο των εκτυπώσεων"_s.arg(text(u"file"_s)));
        return file;
    }

    QXmlStreamReader m_xml;
    QString m_pictureFolder;
    const QString *m_source = nullptr;
    qint64 m_tokenStart = 0;
};

TOxalReportTemplate readFile(const QString &fileName, const QString &pictureFolder, bool infoOnly,
                             bool keepForeign = false)
{
    QFile file(fileName);
    if (!file.exists())
        throw TOxalReportError(u"Το αρχείο δεν υπάρχει"_s);
    if (file.size() > OxalReportLoader::MaxFileSize)
        throw TOxalReportError(u"Το αρχείο ξεπερνά τα 16 MB"_s);
    if (!file.open(QIODevice::ReadOnly))
        throw TOxalReportError(u"Το αρχείο δεν ανοίγει: %1"_s.arg(file.errorString()));
    const QString folder = pictureFolder.isEmpty() ? QFileInfo(fileName).absolutePath() : pictureFolder;
    TOxalReportTemplate report;
    if (keepForeign) {
        const QString source = QString::fromUtf8(file.readAll());
        report = Reader(source, folder).readReport(infoOnly);
    } else {
        report = Reader(file, folder).readReport(infoOnly);
    }
    report.folder = QFileInfo(fileName).absolutePath();
    return report;
}

} // namespace

QString OxalReportLoader::insideFolder(const QString &folder, const QString &fileName)
{
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString file = QDir::cleanPath(QDir(base).absoluteFilePath(fileName));
    return !fileName.isEmpty() && file.startsWith(base + u'/') ? file : QString();
}

TOxalReportTemplate OxalReportLoader::load(const QString &fileName, const QString &pictureFolder)
{
    return readFile(fileName, pictureFolder, false);
}

TOxalReportTemplate OxalReportLoader::loadForDesign(const QString &fileName, const QString &pictureFolder)
{
    return readFile(fileName, pictureFolder, false, true);
}

void OxalReportLoader::readInfo(const QString &fileName, QString &name, QStringList &description)
{
    const TOxalReportTemplate report = readFile(fileName, QString(), true);
    name = report.name;
    description = report.description.split(QRegularExpression(u"\r?\n"_s));
}
