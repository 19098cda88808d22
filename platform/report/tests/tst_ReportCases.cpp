// The report layer over a folder of cases: each case is a template, the
// rows of its data set "FRSet" ("data.csv") and what the written PDF must
// show ("expect.txt"), read back with poppler-utils and zxing-cpp; or the
// error its load or its run must fail with.
//
// expect.txt, one check a line:
//   value NAME=TEXT            the value callback answers NAME (others stay unanswered)
//   variable NAME=TEXT         the report script's variable NAME is set before the run
//   hide PAGE                  the page is hidden before the run
//   load error "TEXT"          the load fails, its reason saying this
//   error "TEXT"               the run fails, its reason saying this
//   pages N                    the PDF has N pages
//   page N contains "TEXT"     / page N lacks "TEXT" (\n stands for a line break)
//   word "TEXT" at X Y         the word's box starts there (mm, within 1.5 mm)
//   barcode N "TEXT"           the page's picture carries a barcode of that text
//   picture N FILE             page N at 40 dpi in gray matches the case's FILE

#include "ReportTestSupport.h"

#include <Oxal_DataSet.h>
#include <Oxal_Report.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QString casesFolder()
{
    return qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/platform/report/tests/cases"_s;
}

struct Check
{
    QString verb;
    QStringList words;  // what follows the verb, split on blanks
    QString quoted;     // the text between the first pair of quotes
};

QList<Check> readChecks(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression quotedText(u"\"((?:[^\"\\\\]|\\\\.)*)\""_s);
    QList<Check> checks;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        Check check;
        check.verb = line.section(u' ', 0, 0);
        QString rest = line.section(u' ', 1);
        const QRegularExpressionMatch match = quotedText.match(rest);
        if (match.hasMatch()) {
            check.quoted = match.captured(1).replace(u"\\n"_s, u"\n"_s);
            rest.remove(match.capturedStart(), match.capturedLength());
        }
        check.words = rest.split(u' ', Qt::SkipEmptyParts);
        checks << check;
    }
    return checks;
}

// pdftotext lays a page out in columns of blanks; the checks read words
// separated by one blank.
QString simplifiedLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(u'\n'))
        lines << line.simplified();
    return lines.join(u'\n');
}

} // namespace

class TestReportCases : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void runsCase_data();
    void runsCase();
};

void TestReportCases::runsCase_data()
{
    QTest::addColumn<QString>("folder");
    const QDir cases(casesFolder());
    for (const QString &name : cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        QTest::newRow(qPrintable(name)) << cases.filePath(name);
}

void TestReportCases::runsCase()
{
    QFETCH(QString, folder);
    const QDir dir(folder);
    const QList<Check> checks = readChecks(dir.filePath(u"expect.txt"_s));
    QVERIFY(!checks.isEmpty());

    TOxalReport report;
    const bool loaded = report.LoadFromFile(dir.filePath(u"template.fr3"_s));
    if (checks.first().verb == u"load") {
        QVERIFY(!loaded);
        QVERIFY2(report.ErrorText().contains(checks.first().quoted), qPrintable(report.ErrorText()));
        return;
    }
    QVERIFY2(loaded, qPrintable(report.ErrorText()));

    const std::unique_ptr<TOxalDataSet> rows = ReportTest::readCsv(dir.filePath(u"data.csv"_s));
    report.AddDataSet(u"FRSet"_s, rows.get());
    QMap<QString, QString> values;
    for (const Check &check : checks) {
        if (check.verb == u"value")
            values.insert(check.words.join(u' ').section(u'=', 0, 0), check.words.join(u' ').section(u'=', 1));
        else if (check.verb == u"variable")
            QVERIFY(report.SetScriptVariable(check.words.join(u' ').section(u'=', 0, 0),
                                             check.words.join(u' ').section(u'=', 1)));
        else if (check.verb == u"hide")
            QVERIFY(report.SetVisible(check.words.value(0), false));
    }
    report.OnGetValue = [&values](const QString &name, QVariant &value) {
        if (values.contains(name))
            value = values.value(name);
    };

    QTemporaryDir output;
    const QString pdf = output.filePath(u"report.pdf"_s);
    const bool written = report.ExportToPdf(pdf, u"Tavrion"_s, u"Έλεγχος PDF export"_s);
    if (checks.first().verb == u"error") {
        QVERIFY(!written);
        QVERIFY2(report.ErrorText().contains(checks.first().quoted), qPrintable(report.ErrorText()));
        return;
    }
    QVERIFY2(written, qPrintable(report.ErrorText()));

    for (const Check &check : checks) {
        const int page = check.words.value(0).toInt();
        if (check.verb == u"pages") {
            QCOMPARE(ReportTest::pdfPageCount(pdf), page);
        } else if (check.verb == u"page") {
            const QString text = simplifiedLines(ReportTest::pdfPageText(pdf, page));
            const bool wanted = check.words.value(1) == u"contains";
            QVERIFY2(text.contains(check.quoted) == wanted,
                     qPrintable(u"page %1 %2 «%3»:\n%4"_s.arg(page).arg(check.words.value(1), check.quoted, text)));
        } else if (check.verb == u"word") {
            const QRectF box = ReportTest::pdfWordBox(pdf, check.quoted);
            QVERIFY2(!box.isNull(), qPrintable(check.quoted));
            const QPointF expected(check.words.value(1).toDouble(), check.words.value(2).toDouble());
            QVERIFY2(std::abs(box.left() - expected.x()) < 1.5 && std::abs(box.top() - expected.y()) < 1.5,
                     qPrintable(u"%1 at %2 %3"_s.arg(check.quoted).arg(box.left()).arg(box.top())));
        } else if (check.verb == u"barcode") {
            const QStringList codes = ReportTest::readBarcodes(ReportTest::pdfPagePicture(pdf, page, 200, true));
            QVERIFY2(codes.contains(check.quoted), qPrintable(codes.join(u", "_s)));
        } else if (check.verb == u"picture") {
            const QImage picture = ReportTest::pdfPagePicture(pdf, page, 40, true);
            const QImage expected(dir.filePath(check.words.value(1)));
            const double difference = ReportTest::pictureDifference(picture, expected);
            QVERIFY2(difference < 0.01, qPrintable(u"differs by %1"_s.arg(difference)));
        }
    }
}

QTEST_MAIN(TestReportCases)
#include "tst_ReportCases.moc"
