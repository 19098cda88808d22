/*
 * Builds label runs for the tests and reads their results back. TLabelRun joins a template, the
 * address rows and a report, so that the report steps through the labels by the label cursor and
 * asks value() for its texts; prepare() must succeed before the report is run. The other functions
 * get words with their places out of a PDF and the text out of a barcode picture.
 */
#include "LabelsTestSupport.h"

#include "ReportTestSupport.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>

#include <QRegularExpression>

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>
#include <QTextDocumentFragment>

using namespace Qt::StringLiterals;

namespace LabelsTest {

namespace {

QString testsFolder()
{
    return qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/framework/labels/tests/"_s;
}

} // namespace

QString templateFile(const QString &name)
{
    return testsFolder() + u"templates/"_s + name;
}

std::unique_ptr<TOxalDataSet> addresses()
{
    return ReportTest::readCsv(testsFolder() + u"addresses.csv"_s);
}

TLabelRun::TLabelRun(const QString &templateName)
    : rows(addresses())
{
    labels.AReport = &report;
    labels.ADataSet = rows.get();
    labels.ReportFName = templateFile(templateName);
    // These callbacks and OnGetValue keep a pointer to this object, so it must stay in place as
    // long as the report uses them.
    report.AddUserDataSet(u"FrLabelSet"_s, {[this] { labels.First_Label(); }, [this] { labels.Next_Label(); },
                                            [this] { return labels.Eof_Label(); }});
    report.OnGetValue = [this](const QString &name, QVariant &result) { result = value(name); };
}

bool TLabelRun::prepare()
{
    if (!report.LoadFromFile(labels.ReportFName))
        return false;
    labels.Get_LoadedReport_Attr();
    labels.Apply_To_Report();
    return true;
}

QString TLabelRun::value(const QString &name) const
{
    // Positions before the starting label print blank: with StartLabel 3, ACnt 1 and 2 give no
    // text.
    if (labels.ACnt < labels.StartLabel)
        return QString();
    const QString number = QString::number(rows->position() + 1);
    if (name == u"MAIN_DATA"_s)
        return rows->fieldByName(u"SURNAME"_s).asString() + u"\n"_s + rows->fieldByName(u"STREET"_s).asString()
               + u"\n"_s + rows->fieldByName(u"ZIP"_s).asString() + u" "_s
               + rows->fieldByName(u"CITY"_s).asString();
    if (name == u"ID_DATA"_s)
        return u"( "_s + number + u" )"_s;
    if (name == u"BARCODE_DATA"_s)
        return u"LBL"_s + number;
    return QString();
}

QList<TPdfWord> pdfWords(const QString &pdf)
{
    // One expression matches both page openings and words, in document order, so each word gets
    // the page counted last.
    static const QRegularExpression tags(
        u"<page [^>]*>|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"_s);
    // A PDF point is 1/72 inch, so 72 points become 25.4 mm.
    const double mmPerPoint = 25.4 / 72;
    QList<TPdfWord> words;
    int page = 0;
    auto matches = tags.globalMatch(ReportTest::run(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s}));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.captured(5).isEmpty() && match.captured(0).startsWith(u"<page"_s)) {
            ++page;
            continue;
        }
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        // fromHtml turns entities back into characters, so an escaped ampersand compares as a
        // plain one.
        words.append({QTextDocumentFragment::fromHtml(match.captured(5)).toPlainText(), page,
                      QRectF(topLeft * mmPerPoint, bottomRight * mmPerPoint)});
    }
    return words;
}

QString readOneBarcode(const QImage &picture)
{
    // The view below holds a pointer, not a copy, so gray has to outlive it. Lum means one byte a
    // pixel, and the row length is passed because Qt pads rows to 4 bytes: 101 pixels take 104.
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view);
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

QList<TPdfWord> wordsOn(const QList<TPdfWord> &words, int page)
{
    QList<TPdfWord> onPage;
    for (const TPdfWord &word : words) {
        if (word.page == page)
            onPage.append(word);
    }
    return onPage;
}

} // namespace LabelsTest
