/*
 * Gives the report tests their input and their view of the printed result: data sets read from
 * small text files, and PDFs examined through command-line tools, QImage and ZXing. The PDF
 * functions go through run(), which turns a tool that is absent, too slow or failing into empty
 * text; the failure then shows as a page count of 0, an empty text, or a null box or picture.
 * Pictures made by pdfPagePicture can be passed on to the comparison and to the barcode reader.
 */
#include "ReportTestSupport.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

using namespace Qt::StringLiterals;

namespace ReportTest {

void writeFile(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    // On failure QVERIFY2 records it and returns from this helper only; the calling test goes on.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    file.write(content);
}

QByteArray readFile(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<TOxalDataSet> readCsv(const QString &fileName)
{
    QFile file(fileName);
    auto dataSet = std::make_unique<TOxalDataSet>();
    if (!file.open(QIODevice::ReadOnly))
        return dataSet;
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList header = lines.takeFirst().split(u';');
    QList<TOxalFieldType> types;
    // A header such as "ID:integer;NAME;DUE:date" gives an integer, a string and a date field; a
    // column with no type, or an unknown one, becomes a string of size 200.
    for (const QString &column : header) {
        const QString type = column.section(u':', 1);
        types << (type == u"integer"_s ? TOxalFieldType::Integer
                  : type == u"float"_s ? TOxalFieldType::Float
                  : type == u"date"_s  ? TOxalFieldType::Date
                                       : TOxalFieldType::String);
        dataSet->addField(column.section(u':', 0, 0), types.last(), types.last() == TOxalFieldType::String ? 200 : 0);
    }
    dataSet->open();
    for (const QString &line : lines) {
        const QStringList cells = line.split(u';');
        dataSet->append();
        // A short row leaves its last fields unset, and cells past the header are ignored. Empty
        // cells keep their place, because the split drops empty lines but not empty cells.
        for (int index = 0; index < header.size() && index < cells.size(); ++index) {
            TOxalField *field = dataSet->field(index);
            if (types.at(index) == TOxalFieldType::Date)
                field->setDate(QDate::fromString(cells.at(index), Qt::ISODate));
            else if (types.at(index) == TOxalFieldType::String)
                field->setString(cells.at(index));
            else
                field->setFloat(cells.at(index).toDouble());
        }
        dataSet->post();
    }
    dataSet->first();
    return dataSet;
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started also makes waitForFinished return false, so it ends here
    // too.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPageCount(const QString &pdf)
{
    static const QRegularExpression pages(u"^Pages:\\s+(\\d+)"_s, QRegularExpression::MultilineOption);
    // Without a match the capture is empty and toInt gives 0.
    return pages.match(run(u"pdfinfo"_s, {pdf})).captured(1).toInt();
}

QString pdfPageText(const QString &pdf, int page)
{
    const QString number = QString::number(page);
    // The same number for -f and -l limits the output to one page, and the last "-" sends it to
    // standard output, where run() collects it.
    return run(u"pdftotext"_s, {u"-f"_s, number, u"-l"_s, number, u"-raw"_s, pdf, u"-"_s});
}

QString pdfPageXml(const QString &pdf, int page)
{
    const QString number = QString::number(page);
    return run(u"pdftohtml"_s, {u"-xml"_s, u"-i"_s, u"-stdout"_s, u"-f"_s, number, u"-l"_s, number, pdf});
}

QRectF pdfWordBox(const QString &pdf, const QString &word)
{
    static const QRegularExpression box(
        u"<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"_s);
    // PDF points go 72 to the inch, so a word that starts at x = 144 is 50.8 mm from the left.
    const double mmPerPoint = 25.4 / 72;
    auto words = box.globalMatch(run(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s}));
    while (words.hasNext()) {
        const QRegularExpressionMatch match = words.next();
        // The tool's output is HTML, so the word is escaped before the comparison. Of several
        // equal words the first one counts.
        if (match.captured(5) == word.toHtmlEscaped())
            return QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()) * mmPerPoint,
                          QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()) * mmPerPoint);
    }
    return QRectF();
}

QImage pdfPagePicture(const QString &pdf, int page, int dotsPerInch, bool gray)
{
    // The folder goes away on return, by which time QImage has loaded the file.
    QTemporaryDir dir;
    const QString number = QString::number(page);
    QStringList arguments = {u"-f"_s, number, u"-l"_s, number, u"-r"_s, QString::number(dotsPerInch),
                             u"-png"_s, u"-singlefile"_s};
    if (gray)
        arguments << u"-gray"_s;
    // With -singlefile no page number is added to the name, so the result is page.png.
    run(u"pdftoppm"_s, arguments << pdf << dir.filePath(u"page"_s));
    return QImage(dir.filePath(u"page.png"_s));
}

double pictureDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return 1;
    const QImage left = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage right = b.convertToFormat(QImage::Format_Grayscale8);
    qint64 total = 0;
    for (int y = 0; y < left.height(); ++y) {
        const uchar *l = left.constScanLine(y);
        const uchar *r = right.constScanLine(y);
        for (int x = 0; x < left.width(); ++x)
            total += std::abs(int(l[x]) - int(r[x]));
    }
    // 255 is the widest gap one pixel can have: of two pixels, one black against white and one
    // equal, the result is 0.5.
    return double(total) / (255.0 * left.width() * left.height());
}

QStringList readBarcodes(const QImage &picture)
{
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    // The view points into the pixels of `gray`, which must outlive it. The row length is passed
    // because QImage pads rows to four bytes: a picture 10 pixels wide has rows of 12.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    QStringList texts;
    // With ZX_USE_UTF8 defined before the include, text() gives a UTF-8 std::string, the form
    // fromStdString expects.
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints))
        texts << QString::fromStdString(result.text());
    return texts;
}

} // namespace ReportTest
