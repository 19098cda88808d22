// Excel 97-2003 workbooks of several named sheets from the BIFF8 writer,
// read back by FreeXL: each sheet under its name and in its place, a sheet
// without captions starting at its first line, texts shared across sheets.

#include "Oxal_GridExportSheet.h"
#include "Oxal_GridWriters.h"

#include <Oxal_Workbook.h>

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The value goes into the same field for every kind, so a date is passed as its day number and
// only the kind marks it as a date.
TOxalGridExportCell number(double value, TOxalGridExportCell::Kind kind = TOxalGridExportCell::Number)
{
    TOxalGridExportCell cell;
    cell.kind = kind;
    cell.number = value;
    return cell;
}

TOxalGridExportLine line(QList<TOxalGridExportCell> cells)
{
    TOxalGridExportLine l;
    l.cells = std::move(cells);
    return l;
}

} // namespace

// Each test builds export sheets in memory: the first sends them through a file and back, the
// second expects the writer to fail.
class tst_GridXlsBook : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sheetsKeepTheirNamesAndPlaces()
    {
        // Captions take row 1, so this sheet's data line is read back from row 2. Cells are
        // addressed as column, then row, both counted from 1.
        TOxalGridExportSheet list;
        list.captions = {u"Όνομα"_s, u"Ποσό"_s};
        list.lines = {line({TOxalGridExportCell::ofText(u"Άννα"_s), number(1234.5)})};
        TOxalGridExportSheet plain;
        // With no captions the first line lands in row 1. The lines differ in length, two cells
        // and three, so the last column must come from the longer one.
        plain.lines = {line({TOxalGridExportCell::ofText(u"Άννα"_s), TOxalGridExportCell()}),
                       line({TOxalGridExportCell(), number(42799, TOxalGridExportCell::Date), number(7)})};
        QTemporaryDir dir;
        const QString file = dir.filePath(u"Βιβλίο.xls"_s);
        QString error;
        // The book takes the sheets by address, so both must stay alive during the call.
        QVERIFY2(Oxal_WriteGridXlsBook({{u"Λίστα"_s, &list}, {u"Απλό"_s, &plain}}, file, error), qPrintable(error));

        TOxalWorkbook book;
        QVERIFY2(Oxal_ReadWorkbook(file, book, error), qPrintable(error));
        QCOMPARE(book.sheets.size(), 2);
        QCOMPARE(book.sheets[0].name, u"Λίστα"_s);
        QCOMPARE(book.sheets[0].cell(1, 1).text, u"Όνομα"_s);
        QCOMPARE(book.sheets[0].cell(1, 2).text, u"Άννα"_s);
        QCOMPARE(book.sheets[0].cell(2, 2).number, 1234.5);
        QCOMPARE(book.sheets[1].name, u"Απλό"_s);
        QCOMPARE(book.sheets[1].cell(1, 1).text, u"Άννα"_s);
        QCOMPARE(book.sheets[1].cell(2, 1).kind, TOxalWorkbookCell::Empty);
        // A date comes back as a plain number; its cell format is what tells it apart, and 42799
        // must survive the conversion to 1900-based days.
        QVERIFY(book.isDateTimeFormat(book.sheets[1].cell(2, 2).format));
        QCOMPARE(book.days1900(book.sheets[1].cell(2, 2).number), 42799.0);
        QCOMPARE(book.sheets[1].lastRow(), 2);
        QCOMPARE(book.sheets[1].lastColumn(), 3);
    }

    void oversizedSheetIsRefused()
    {
        TOxalGridExportSheet wide;
        // One cell more than the 256 columns a BIFF8 sheet can hold. The wide sheet stands second,
        // so checking the first sheet alone would not be enough.
        wide.lines = {line(QList<TOxalGridExportCell>(257, number(1)))};
        TOxalGridExportSheet small;
        QByteArray stream;
        QString error;
        QVERIFY(!Oxal_GridBiff8Book({{u"Μικρό"_s, &small}, {u"Φαρδύ"_s, &wide}}, stream, error));
        QVERIFY2(error.contains(u"256 columns"_s), qPrintable(error));
    }
};

QTEST_MAIN(tst_GridXlsBook)
#include "tst_GridXlsBook.moc"
