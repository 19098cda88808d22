// The report's exports: a list of several pages written in every format and
// read back by readers of other hands (poppler, LibreOffice, FreeXL,
// shapelib, Qt's picture readers), and the preview's export command driven
// as a user does.

#include "ReportTestSupport.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Report.h>
#include <Oxal_ReportPainter.h>
#include <Oxal_ReportPrepared.h>
#include <Oxal_Workbook.h>
#include <Oxal_WorkbookReaders.h>

#include <TavrionLibreOffice.h>
#include <TavrionSpreadsheets.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QPrintPreviewDialog>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QtTest>

#include <shapefil.h>

using namespace Qt::StringLiterals;

namespace {

// The fixture writes this many records and both person checks expect the same number back. It must
// stay large enough for at least three prepared pages, and personName() pads to three digits, so a
// count above 999 would give names of uneven width.
constexpr int personCount = 150; // some four pages of the persons list

// Expected in the exports that are read back as rows or texts and, with a suffix added, as the
// file name the preview's dialog proposes. Nothing here hands it to the report, so it has to agree
// with what the loaded template yields. REP_TITLE is a different text.
const QString Title = u"Κατάλογος Πελατών"_s;
const QString City = u"Θεσσαλονίκη"_s;

// Person 7 becomes "Ψαρράς007 Αγλαΐα". The single blank matters: persons() splits the name there
// into last and first name, and the checks look for the two joined again by one blank.
QString personName(int person)
{
    return u"Ψαρράς%1 Αγλαΐα"_s.arg(person, 3, 10, QChar(u'0'));
}

// The report is later given the address of this data set, so the caller has to keep it alive for
// as long as the report may read rows from it.
std::unique_ptr<TOxalDataSet> persons()
{
    auto dataSet = std::make_unique<TOxalDataSet>();
    for (const char *field : {"SY_ID", "SY_LNAME", "SY_FNAME", "SY_SNAME", "SY_ADDR1", "SY_ZIP1", "SY_CITY1",
                              "SY_TEL1", "SY_MOBILE"})
        dataSet->addField(QString::fromLatin1(field), TOxalFieldType::String, 60);
    dataSet->open();
    // Counts from 1 so that SY_ID is the running number checkPersonRows() expects: the first
    // person it meets must be 1, the next 2.
    for (int person = 1; person <= personCount; ++person) {
        dataSet->append();
        const QStringList name = personName(person).split(u' ');
        dataSet->fieldByName(u"SY_ID"_s).setString(QString::number(person));
        dataSet->fieldByName(u"SY_LNAME"_s).setString(name.first());
        dataSet->fieldByName(u"SY_FNAME"_s).setString(name.last());
        dataSet->fieldByName(u"SY_SNAME"_s).setString(name.first());
        dataSet->fieldByName(u"SY_ADDR1"_s).setString(u"Εγνατίας %1"_s.arg(person));
        dataSet->fieldByName(u"SY_ZIP1"_s).setString(u"54630"_s);
        dataSet->fieldByName(u"SY_CITY1"_s).setString(City);
        dataSet->fieldByName(u"SY_TEL1"_s).setString(u"2310 %1"_s.arg(100000 + person));
        dataSet->post();
    }
    // Appending leaves the cursor on the last person; this hands the set over standing on the
    // first.
    dataSet->first();
    return dataSet;
}

// With the variable unset the path begins at /schema, the load normally fails, and
// setUpPersonsList() reports the error text.
QString personsTemplate()
{
    return qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/Reports/Vell_0501_01.fr3"_s;
}

// QVERIFY2 leaves only this helper when the template does not load, but it marks the test as
// failed. As init() is the caller, Qt Test then does not run the test function for that row.
void setUpPersonsList(TOxalReport &report, TOxalDataSet &rows)
{
    QVERIFY2(report.LoadFromFile(personsTemplate()), qPrintable(report.ErrorText()));
    report.AddDataSet(u"FrSet"_s, &rows);
    // Answers the template's names that are no fields of the data set. A name not listed here
    // leaves the value as it came in.
    report.OnGetValue = [](const QString &name, QVariant &value) {
        if (name == u"NOM_TYPE"_s)
            value = u"Φ"_s;
        else if (name == u"REP_TITLE"_s)
            value = u"Όλοι οι πελάτες"_s;
        else if (name == u"OFFICE_INF"_s)
            value = u"Δικηγορικό Γραφείο Ανδρέου"_s;
    };
}

// An unreadable file and an empty one both give an empty array. The callers need no test of their
// own, because their checks then miss the title or find no rows.
QByteArray readBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The cells of each line, by how the format was read back.
using Rows = QList<QStringList>;

// Skipping empty parts drops the piece after the last line end, while empty cells within a line
// are kept, so the column indexes hold. Quotes get no special treatment: it suits only lines whose
// cells hold no separator.
Rows splitLines(const QString &text, const QString &lineEnd, const QString &separator)
{
    Rows rows;
    for (const QString &line : text.split(lineEnd, Qt::SkipEmptyParts))
        rows << line.split(separator);
    return rows;
}

// Each "line" element opens a row and each "cell" element adds its text to the latest one; a cell
// before the first line is passed over. After a parse error the rows read so far are dropped, so a
// file cut short fails instead of passing in part.
Rows xmlRows(const QString &fileName)
{
    Rows rows;
    QXmlStreamReader xml(readBytes(fileName));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"line"_s)
            rows << QStringList();
        else if (xml.isStartElement() && xml.name() == u"cell"_s && !rows.isEmpty())
            rows.last() << xml.readElementText();
    }
    return xml.hasError() ? Rows() : rows;
}

// Reads the first sheet only. A failed read or a workbook with no sheets gives an empty sheet, and
// the error text is not passed on.
TOxalWorkbookSheet xlsSheet(const QString &fileName)
{
    TOxalWorkbook book;
    QString error;
    if (!Oxal_ReadWorkbookXls(fileName, book, error) || book.sheets.isEmpty())
        return {};
    return book.sheets.first();
}

// A number by its value, as LibreOffice's CSV gives it.
Rows xlsRows(const QString &fileName)
{
    const TOxalWorkbookSheet sheet = xlsSheet(fileName);
    Rows rows;
    // Rows and columns count from 1. Each row runs to the sheet's last column, not to its own last
    // filled cell, so all rows are equally long and an index means the same column in each.
    for (int row = 1; row <= sheet.lastRow(); ++row) {
        QStringList cells;
        for (int column = 1; column <= sheet.lastColumn(); ++column) {
            const TOxalWorkbookCell cell = sheet.cell(column, row);
            // A person's number may come back as a number cell; 150 is then written "150", which
            // toInt() in checkPersonRows() reads.
            cells << (cell.kind == TOxalWorkbookCell::Number ? QString::number(cell.number) : cell.text);
        }
        rows << cells;
    }
    return rows;
}

// Only the table's records become rows, not its field names. The title and the column heads that
// checkPersonRows() asks for must therefore be records themselves.
Rows dbfRows(const QString &fileName)
{
    Rows rows;
    DBFHandle table = DBFOpen(QFile::encodeName(fileName).constData(), "rb");
    if (!table)
        return rows;
    QStringDecoder greek("windows-1253");
    for (int record = 0; record < DBFGetRecordCount(table); ++record) {
        QStringList cells;
        // shapelib returns a pointer to a buffer of its own that the next read overwrites, so the
        // bytes are copied into a QByteArray and decoded from windows-1253 before the loop goes
        // on.
        for (int field = 0; field < DBFGetFieldCount(table); ++field)
            cells << greek(QByteArray(DBFReadStringAttribute(table, record, field)));
        rows << cells;
    }
    DBFClose(table);
    return rows;
}

Rows calcRows(const QString &fileName)
{
    QHash<QString, Rows> tables;
    QString error;
    if (!TavrionSpreadsheets::readAsCalc({fileName}, tables, error))
        qWarning() << error;
    // The tables are keyed by the file name as it was passed in. If the file was not read, value()
    // gives empty rows, and the warning above carries the reason.
    return tables.value(fileName);
}

// A cell as LibreOffice Calc shows it in the US locale, and whether it
// holds a text (the CSV quotes texts only).
struct ShownCell
{
    QString shown;
    bool text = false;
};

// Walks the line once, with a flag for being within quotes. The line "a;b";1,500 gives two cells:
// a;b marked as text, since its semicolon stands within quotes, and 1,500 left as a value. The
// list starts with one cell, so even an empty line yields one and callers may take first().
QList<ShownCell> shownCsvLine(const QString &line)
{
    QList<ShownCell> cells{{}};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Must be tested before the single quote below: within quotes a doubled quote stands for
        // one quote character, so "a""b" reads a"b. Otherwise the first of the pair would end the
        // quoted part and both would be lost.
        if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"')
            cells.last().shown += line[++i];
        else if (c == u'"') {
            quoted = !quoted;
            cells.last().text = true;
        }
        else if (!quoted && c == u';')
            cells << ShownCell();
        else
            cells.last().shown += c;
    }
    return cells;
}

QList<QList<ShownCell>> shownByCalc(const QString &fileName, const QString &folder)
{
    QString error;
    // These options and shownCsvLine() have to agree: 59 and 34 are the character codes of the
    // semicolon and the double quote it parses by, and it tells texts from values by the quotes
    // alone.
    const QString csv = TavrionSpreadsheets::convertWithLibreOffice(
        fileName, u"csv:Text - txt - csv (StarCalc):59,34,76,1,,1033,true,false,true"_s, folder, error);
    if (csv.isEmpty())
        qWarning() << error;
    QList<QList<ShownCell>> rows;
    // Lines are cut at line feeds before quotes are looked at, so a cell with a line break in it
    // would fall apart into two rows. The printed cells hold none.
    for (const QString &line : QString::fromUtf8(readBytes(csv)).split(u'\n', Qt::SkipEmptyParts))
        rows << shownCsvLine(QString(line).remove(u'\r'));
    return rows;
}

// A text document read as LibreOffice Writer reads it: a line per paragraph,
// a table's cells each a paragraph of its own.
QString writerText(const QString &fileName, const QString &folder)
{
    QString error;
    const QString text = TavrionSpreadsheets::convertWithLibreOffice(fileName, u"txt:Text (encoded):UTF8"_s, folder, error);
    // An empty path means the conversion failed. readBytes() then gives nothing, the caller's
    // search for the title fails, and this warning says why.
    if (text.isEmpty())
        qWarning() << error;
    return QString::fromUtf8(readBytes(text));
}

// Every person on a line of its own with its number, name and city in the
// columns of the list; in the one-sheet formats the column heads once only.
void checkPersonRows(const Rows &rows, bool headsOnce)
{
    QVERIFY2(!rows.isEmpty(), "nothing was read back");
    int persons = 0;
    int heads = 0;
    for (const QStringList &row : rows) {
        // QStringList::value() gives an empty string past the end, so short rows such as a title
        // line need no length check.
        if (row.value(2) == u"Ονοματεπώνυμο / Επωνυμία"_s)
            ++heads;
        // Titles and column heads have no number in this column and read as 0, so they are passed
        // over. The name is compared too, lest some other line with a number there be taken for a
        // person.
        const int person = row.value(1).toInt();
        if (person < 1 || row.value(2) != personName(person))
            continue;
        // Only the end is compared, as the city may follow other parts of the address in the same
        // cell.
        QVERIFY2(row.value(4).endsWith(City), qPrintable(row.join(u'|')));
        // Checks order, gaps and repeats at once. If person 3 were lost, person 4 would be
        // compared with 3 and fail; a person written twice fails likewise.
        QCOMPARE(person, ++persons);
    }
    // Needed besides the running check, which cannot notice persons missing at the very end, nor a
    // file where no row was recognised.
    QCOMPARE(persons, personCount);
    QVERIFY(rows.first().join(QString()).contains(Title));
    if (headsOnce)
        QCOMPARE(heads, 1);
    else
        QVERIFY(heads > 1);
}

// For formats read back as running text, where columns are not kept apart. It asks only that each
// full name stands somewhere in one piece; order and repeats go unchecked.
void checkPersonTexts(const QString &text)
{
    QVERIFY(text.contains(Title));
    for (int person = 1; person <= personCount; ++person)
        QVERIFY2(text.contains(personName(person)), qPrintable(personName(person)));
}

// The pictures of the pages, read by Qt's reader of the format, against the
// pages as PNG (lossless): the same but for what the format loses.
void checkPictures(const QStringList &files, const QByteArray &format, const QStringList &references,
                   double tolerance)
{
    // Comes first because the loop indexes both lists by the same page number. It also catches
    // references that could not be written, which arrive as an empty list.
    QCOMPARE(files.size(), references.size());
    for (int page = 0; page < files.size(); ++page) {
        QImageReader reader(files.at(page));
        QCOMPARE(reader.format(), format);
        const QImage picture = reader.read();
        QVERIFY2(!picture.isNull(), qPrintable(reader.errorString()));
        const QImage reference(references.at(page));
        QCOMPARE(picture.size(), reference.size());
        // With a tolerance of 0 no difference from the PNG page is accepted; sizes were compared
        // before, so both pictures cover the same pixels.
        QVERIFY2(ReportTest::pictureDifference(picture, reference) <= tolerance, qPrintable(files.at(page)));
    }
}

// The printed texts of one column and what a spreadsheet holds for each:
// amounts and numbers in the Greek form as numbers that show as printed,
// dates as dates, codes and the rest as texts.
enum class CellKind { Text, Number, Date };

// For a date the value is its day count: 22/12/2026 is 46378, and 1/1/2027, ten days later, is
// 46388. For a text the 0 is a filler that is not compared.
struct PrintedCell
{
    QString printed;
    CellKind kind;
    double value;   // a number's, or a date's day count from 30 December 1899
    QString shown;  // by Calc in the US locale
};

// Each row pins one rule. "1.500" is 1500, as three digits follow the dot, but "1.5" stays a text.
// "0401" would lose its leading zero as a number, and a double cannot hold 12345678901234567
// exactly. 31/02/2026 is no date, blanks around an amount do not make it a text, and an amount
// within other words does.
const QList<PrintedCell> printedCells = {
    {u"1.500,00"_s, CellKind::Number, 1500, u"1,500.00"_s},
    {u"-16.694,25"_s, CellKind::Number, -16694.25, u"-16,694.25"_s},
    {u"29622,75"_s, CellKind::Number, 29622.75, u"29622.75"_s},
    {u"350,00"_s, CellKind::Number, 350, u"350.00"_s},
    {u" 2.400,00 "_s, CellKind::Number, 2400, u"2,400.00"_s},
    {u"0,5"_s, CellKind::Number, 0.5, u"0.5"_s},
    {u"12"_s, CellKind::Number, 12, u"12"_s},
    {u"1.500"_s, CellKind::Number, 1500, u"1,500"_s},
    {u"22/12/2026"_s, CellKind::Date, 46378, u"22/12/2026"_s},
    {u"1/1/2027"_s, CellKind::Date, 46388, u"01/01/2027"_s},
    {u"0401"_s, CellKind::Text, 0, u"0401"_s},
    {u"Α-101/2026"_s, CellKind::Text, 0, u"Α-101/2026"_s},
    {u"31/02/2026"_s, CellKind::Text, 0, u"31/02/2026"_s},
    {u"1.5"_s, CellKind::Text, 0, u"1.5"_s},
    {u"12345678901234567"_s, CellKind::Text, 0, u"12345678901234567"_s},
    {u"Σύνολο 1.500,00"_s, CellKind::Text, 0, u"Σύνολο 1.500,00"_s},
};

// Fills the first row of the export, so the printed cell at index 0 is found in the second row.
const QString CellsTitle = u"Ποσά και ημερομηνίες"_s;

void setUpPrintedCells(TOxalReport &report, TOxalDataSet &rows, const QString &folder)
{
    const QString file = folder + u"/cells.fr3"_s;
    // The placeholder stands twice, as the report's name and as the title memo's text, and arg()
    // fills both. The band's data set name must be the one given to AddDataSet() below.
    ReportTest::writeFile(file, uR"(<report name="%1"><page name="Page1">
  <band kind="reporttitle" name="Title" height="20">
    <memo name="TitleMemo" width="300" height="20">%1</memo>
  </band>
  <band kind="masterdata" name="Cells" dataset="FrSet" height="20">
    <memo name="Printed" width="300" height="20">[FrSet."PRINTED"]</memo>
  </band>
</page></report>)"_s.arg(CellsTitle).toUtf8());
    QVERIFY2(report.LoadFromFile(file), qPrintable(report.ErrorText()));
    rows.addField(u"PRINTED"_s, TOxalFieldType::String, 60);
    rows.open();
    // One record per entry, in the order of the list: the checks pair rows with entries by
    // position.
    for (const PrintedCell &cell : printedCells) {
        rows.append();
        rows.fieldByName(u"PRINTED"_s).setString(cell.printed);
        rows.post();
    }
    rows.first();
    report.AddDataSet(u"FrSet"_s, &rows);
}

// The cells as Calc shows them, under the title.
void checkShownCells(const QList<QList<ShownCell>> &rows)
{
    // Sixteen entries and the title make 17 rows. Checking this first keeps rows.at(index + 1)
    // below within the list.
    QCOMPARE(rows.size(), printedCells.size() + 1);
    QCOMPARE(rows.first().first().shown, CellsTitle);
    for (int index = 0; index < printedCells.size(); ++index) {
        const PrintedCell &expected = printedCells.at(index);
        const ShownCell &shown = rows.at(index + 1).first();
        // Both halves are needed. A "12" stored as a text shows the same as the number 12, and
        // only the quotes in the CSV, kept as the text flag, tell them apart.
        QVERIFY2(shown.shown == expected.shown && shown.text == (expected.kind == CellKind::Text),
                 qPrintable(expected.printed + u" came back as "_s + (shown.text ? u"the text "_s : u"the value "_s)
                            + shown.shown));
    }
}

// The cells' kinds and values as FreeXL reads them: a date is a number of
// a date format.
void checkXlsCells(const TOxalWorkbookSheet &sheet)
{
    QCOMPARE(sheet.cell(1, 1).text, CellsTitle);
    for (int index = 0; index < printedCells.size(); ++index) {
        const PrintedCell &expected = printedCells.at(index);
        // FreeXL's rows count from 1 here and the title takes the first, so index 0 is row 2.
        const TOxalWorkbookCell cell = sheet.cell(1, index + 2);
        const QString read = expected.printed + u" came back as "_s + QString::number(cell.kind) + u' '
            + (cell.kind == TOxalWorkbookCell::Text ? cell.text : QString::number(cell.number));
        if (expected.kind == CellKind::Text) {
            QVERIFY2(cell.kind == TOxalWorkbookCell::Text && cell.text == expected.printed, qPrintable(read));
            continue;
        }
        // Comparing doubles exactly works because the fractions in the list are halves and
        // quarters, such as 0.5 and -16694.25, which binary holds without rounding. A new entry
        // like 0,1 would depend on how the reader arrives at its value.
        QVERIFY2(cell.kind == TOxalWorkbookCell::Number && cell.number == expected.value, qPrintable(read));
        // Compares two yes-or-no answers, so it fails both for a date without a date format and
        // for a plain amount that was given one.
        QVERIFY2((cell.format == 14 || cell.format == 22) == (expected.kind == CellKind::Date), qPrintable(read));
    }
}

} // namespace

// Tests that run once per format carry the export kind as an int in their data rows and cast it
// back. Helpers that use QVERIFY return only from themselves, so a test that must stop after a
// failed helper has to ask for that.
class TestReportExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writesEveryFormatOfAListOfPages_data();
    void writesEveryFormatOfAListOfPages();
    void writesThePicturesOfAllPagesAsOne_data();
    void writesThePicturesOfAllPagesAsOne();
    void writesAmountsAndDatesAsTheirValues_data();
    void writesAmountsAndDatesAsTheirValues();
    void saysWhenItCannotWrite_data();
    void saysWhenItCannotWrite();
    void exportsFromThePreview_data();
    void exportsFromThePreview();
    void memosRepeatedAsDrawTextPlacesThem_data();
    void memosRepeatedAsDrawTextPlacesThem();
    void htmlMemoWrapsOnlyWhenAskedTo_data();
    void htmlMemoWrapsOnlyWhenAskedTo();

private:
    QStringList pageReferences();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TOxalDataSet> m_persons;
    std::unique_ptr<TOxalReport> m_report;
};

// Runs before each test function and again before each of its data rows. Every export therefore
// starts with a new report and an empty folder, and the previous folder is deleted with its
// QTemporaryDir.
void TestReportExport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_persons = persons();
    m_report = std::make_unique<TOxalReport>();
    setUpPersonsList(*m_report, *m_persons);
}

// Writes the prepared pages as reference1.png, reference2.png and so on, and returns the names in
// page order. A failed export gives an empty list, on which the comparing tests fail by their
// count or height check.
QStringList TestReportExport::pageReferences()
{
    const QString pattern = m_dir->filePath(u"reference%1.png"_s);
    if (!m_report->ExportToPng(pattern))
        return {};
    QStringList files;
    for (int page = 1; page <= m_report->PreparedPages().size(); ++page)
        files << pattern.arg(page);
    return files;
}

void TestReportExport::writesEveryFormatOfAListOfPages_data()
{
    QTest::addColumn<int>("kindNumber");
    // The rows come from the list of formats itself, so a format added there is tested at once and
    // fails in the switch below until it gets a reader.
    for (const TOxalReportExportFormat &format : Oxal_ReportExportFormats())
        QTest::newRow(qPrintable(format.suffix)) << int(format.kind);
}

void TestReportExport::writesEveryFormatOfAListOfPages()
{
    QFETCH(int, kindNumber);
    const auto kind = TOxalReportExportKind(kindNumber);
    using Kind = TOxalReportExportKind;
    const TOxalReportExportFormat &format = Oxal_ReportExportFormat(kind);
    const QString file = m_dir->filePath(u"persons."_s + format.suffix);
    QVERIFY2(m_report->Export(kind, file), qPrintable(m_report->ErrorText()));
    const int pages = int(m_report->PreparedPages().size());
    // The check for repeated column heads and the numbered picture files would show little on a
    // single page.
    QVERIFY2(pages >= 3, "the fixture must fill several pages");

    if (format.isPicture()) {
        const QStringList references = pageReferences();
        QStringList files;
        // A picture export asked for persons.png writes one file per page instead, persons_1.png
        // onward, with the number put before the suffix.
        for (int page = 1; page <= pages; ++page)
            files << m_dir->filePath(u"persons_%1.%2"_s.arg(page).arg(format.suffix));
        // JPEG compression and GIF's palette of at most 256 colours change pixels, so these two
        // may differ a little; the other picture formats must match the PNG pages exactly.
        const bool lossy = kind == Kind::Jpeg || kind == Kind::Gif;
        checkPictures(files, format.pictureFormat, references, lossy ? 0.03 : 0);
        return;
    }
    switch (kind) {
    case Kind::Pdf:
        QCOMPARE(ReportTest::pdfPageCount(file), pages);
        checkPersonTexts(ReportTest::run(u"pdftotext"_s, {file, u"-"_s}));
        break;
    // CSV and XML follow the pages, so the column heads are expected more than once, unlike in the
    // one-sheet formats below.
    case Kind::Csv: checkPersonRows(splitLines(QString::fromUtf8(readBytes(file)), u"\r\n"_s, u";"_s), false); break;
    case Kind::Text: checkPersonTexts(QString::fromUtf8(readBytes(file))); break;
    case Kind::Xml: checkPersonRows(xmlRows(file), false); break;
    case Kind::Xls: checkPersonRows(xlsRows(file), true); break;
    case Kind::Dbf: checkPersonRows(dbfRows(file), true); break;
    case Kind::Xlsx:
    case Kind::Ods:
        // The reader is an outside program that a machine may lack. The row is then skipped, not
        // failed, though the export itself has already succeeded.
        if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
            QSKIP("LibreOffice is not installed");
        checkPersonRows(calcRows(file), true);
        break;
    case Kind::Odt:
    case Kind::Rtf:
        if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
            QSKIP("LibreOffice is not installed");
        checkPersonTexts(writerText(file, m_dir->filePath(u"text"_s)));
        break;
    default: QFAIL("a format without its reader");
    }
}

void TestReportExport::writesThePicturesOfAllPagesAsOne_data()
{
    QTest::addColumn<int>("kindNumber");
    QTest::newRow("png") << int(TOxalReportExportKind::Png);
    QTest::newRow("gif") << int(TOxalReportExportKind::Gif);
}

void TestReportExport::writesThePicturesOfAllPagesAsOne()
{
    QFETCH(int, kindNumber);
    const auto kind = TOxalReportExportKind(kindNumber);
    const TOxalReportExportFormat &format = Oxal_ReportExportFormat(kind);
    TOxalReportExportOptions options;
    options.onePicture = true;
    const QString file = m_dir->filePath(u"all."_s + format.suffix);
    QVERIFY2(m_report->Export(kind, file, options), qPrintable(m_report->ErrorText()));
    // One picture for all pages must not leave numbered page files beside it.
    QVERIFY(!QFile::exists(m_dir->filePath(u"all_1."_s + format.suffix)));

    const QStringList references = pageReferences();
    QImageReader reader(file);
    const QImage all = reader.read();
    QVERIFY2(!all.isNull(), qPrintable(reader.errorString()));
    int top = 0;
    for (const QString &reference : references) {
        const QImage page(reference);
        // Cuts from the long picture the strip where this page should lie. With pages 1000 pixels
        // high the strips would start at 0, 1000 and 2000.
        QVERIFY2(ReportTest::pictureDifference(all.copy(0, top, page.width(), page.height()), page) <= 0.03,
                 qPrintable(reference));
        top += page.height();
    }
    // After the loop top is the sum of the page heights, so equality rules out a gap or an extra
    // strip at the end. It also fails when no references were written, as top is then still 0.
    QCOMPARE(all.height(), top);
}

void TestReportExport::writesAmountsAndDatesAsTheirValues_data()
{
    QTest::addColumn<int>("kindNumber");
    for (const TOxalReportExportKind kind : {TOxalReportExportKind::Xlsx, TOxalReportExportKind::Xls,
                                             TOxalReportExportKind::Ods, TOxalReportExportKind::Csv})
        QTest::newRow(qPrintable(Oxal_ReportExportFormat(kind).suffix)) << int(kind);
}

// The workbooks type what they can; CSV keeps the printed texts.
void TestReportExport::writesAmountsAndDatesAsTheirValues()
{
    QFETCH(int, kindNumber);
    const auto kind = TOxalReportExportKind(kindNumber);
    TOxalReport report;
    TOxalDataSet rows;
    setUpPrintedCells(report, rows, m_dir->path());
    const QString file = m_dir->filePath(u"cells."_s + Oxal_ReportExportFormat(kind).suffix);
    QVERIFY2(report.Export(kind, file), qPrintable(report.ErrorText()));
    if (kind == TOxalReportExportKind::Csv) {
        QStringList printed{CellsTitle};
        for (const PrintedCell &cell : printedCells)
            printed << cell.printed;
        // Compares the whole file: one line per text in order, the blanks of " 2.400,00 " kept,
        // and a line end after the last line too.
        QCOMPARE(QString::fromUtf8(readBytes(file)), printed.join(u"\r\n"_s) + u"\r\n"_s);
        return;
    }
    if (kind == TOxalReportExportKind::Xls)
        checkXlsCells(xlsSheet(file));
    // A failed check inside checkXlsCells() returns only from that helper. Without this the test
    // would go on to LibreOffice, or to a skip, after it had already failed.
    if (QTest::currentTestFailed())
        return;
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice is not installed");
    checkShownCells(shownByCalc(file, m_dir->filePath(u"shown"_s)));
}

void TestReportExport::saysWhenItCannotWrite_data()
{
    writesEveryFormatOfAListOfPages_data();
}

void TestReportExport::saysWhenItCannotWrite()
{
    QFETCH(int, kindNumber);
    const auto kind = TOxalReportExportKind(kindNumber);
    // Neither of the two folders exists, so every format has to fail when it opens its file.
    const QString file = m_dir->filePath(u"missing/folder/persons."_s + Oxal_ReportExportFormat(kind).suffix);
    QVERIFY(!m_report->Export(kind, file));
    QVERIFY2(m_report->ErrorText().startsWith(u"Το αρχείο «"_s), qPrintable(m_report->ErrorText()));
    QVERIFY(m_report->ErrorText().contains(u"δεν γράφεται"_s));
    // Nothing may be left behind directly in the test's folder either, such as a numbered page or
    // a half-written file.
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

namespace {

// How the user reaches the export in the preview.
enum class Reach { Button, Shortcut, Menu };

// Picks the entry of the export menu by the keyboard, the menu opened by a
// click on the button's arrow.
void pickFromMenu(QToolButton &button, QMenu &menu, const QString &entry)
{
    // Queued before the click because a tool button's menu runs its own event loop: the click
    // below returns only once the menu has closed, so the keys must be sent from within that loop.
    QTimer::singleShot(0, [&menu, entry] {
        QTRY_VERIFY_WITH_TIMEOUT(menu.isVisible(), 60000);
        const QList<QAction *> actions = menu.actions();
        // Goes down at most once per action, so an entry that is not there ends the loop and fails
        // in the comparison below instead of running for ever.
        for (int step = 0; step < actions.size() && (!menu.activeAction() || menu.activeAction()->text() != entry); ++step)
            QTest::keyClick(&menu, Qt::Key_Down);
        QCOMPARE(menu.activeAction()->text(), entry);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    // Three pixels from the right edge lies on the arrow; a click near the left edge starts the
    // export itself.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(button.width() - 3, button.height() / 2));
    QTRY_VERIFY_WITH_TIMEOUT(!menu.isVisible(), 60000);
}

} // namespace

void TestReportExport::exportsFromThePreview_data()
{
    QTest::addColumn<int>("reach");
    QTest::addColumn<int>("kindNumber");
    QTest::addColumn<QString>("proposedName");
    QTest::newRow("button, PDF") << int(Reach::Button) << int(TOxalReportExportKind::Pdf) << Title + u".pdf"_s;
    // The proposal ends in .pdf here too, because it is read before the user picks another format
    // in the dialog's list.
    QTest::newRow("button, workbook") << int(Reach::Button) << int(TOxalReportExportKind::Xlsx) << Title + u".pdf"_s;
    QTest::newRow("Ctrl+E, spreadsheet") << int(Reach::Shortcut) << int(TOxalReportExportKind::Ods) << Title + u".pdf"_s;
    QTest::newRow("menu, all pages in one picture") << int(Reach::Menu) << int(TOxalReportExportKind::Png)
                                                    << Title + u".png"_s;
}

// The dialog proposes the report's name; the user picks the format in its
// list with the arrow keys and types a name of their own.
void TestReportExport::exportsFromThePreview()
{
    QFETCH(int, reach);
    QFETCH(int, kindNumber);
    QFETCH(QString, proposedName);
    const auto kind = TOxalReportExportKind(kindNumber);
    const TOxalReportExportFormat &format = Oxal_ReportExportFormat(kind);
    // The dialog opens in the user's documents, where the user types a name
    // (QTest types ASCII only).
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QVERIFY(documents.mkpath(u"."_s));
    const QString typed = u"from-the-preview."_s + format.suffix;
    const QString file = documents.filePath(typed);
    // A file left by an earlier run would satisfy the wait for the export and could bring up a
    // question about overwriting.
    QFile::remove(file);
    // The PDF's author is the application's title.
    QGuiApplication::setApplicationDisplayName(u"Ταυρίων Δοκιμή"_s);
    QString proposed;
    // Set only at the end of the queued steps. A failed check in there leaves the lambda, not this
    // function, so this flag shows that the whole path was walked.
    bool exported = false;
    // ShowPreview() does not return while the preview is open, so the user's steps are queued
    // first and run in its event loop. Capturing the locals by reference relies on that: they
    // outlive the call.
    QTimer::singleShot(0, [&] {
        QPrintPreviewDialog *preview = nullptr;
        // The macro repeats the assignment until the active modal widget is the preview; before
        // that the cast gives null, which counts as not yet.
        QTRY_VERIFY_WITH_TIMEOUT(preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget()), 60000);
        auto *button = preview->findChild<QToolButton *>(u"ExportButton"_s);
        auto *command = preview->findChild<QAction *>(u"ExportAction"_s);
        QVERIFY(button && command && command->menu());
        switch (Reach(reach)) {
        case Reach::Button: QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2)); break;
        case Reach::Shortcut:
            QVERIFY(QTest::qWaitForWindowActive(preview));
            QTest::keyClick(preview, Qt::Key_E, Qt::ControlModifier);
            break;
        case Reach::Menu:
            // The menu closes after each pick, so it is opened twice: first to switch on one
            // picture for all pages, then to choose the format, whose entry ends in an ellipsis.
            pickFromMenu(*button, *command->menu(), u"Μία εικόνα για όλες τις σελίδες"_s);
            pickFromMenu(*button, *command->menu(), format.caption + u"…"_s);
            break;
        }
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()), 60000);
        // These are the object names inside Qt's own file dialog; a native dialog of the platform
        // has no such children.
        auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
        auto *types = dialog->findChild<QComboBox *>(u"fileTypeCombo"_s);
        auto *buttons = dialog->findChild<QDialogButtonBox *>(u"buttonBox"_s);
        QVERIFY(name && types && buttons);
        // Has to be read before the format is changed and the name typed over.
        proposed = name->text();
        types->setFocus();
        for (int step = 0; step < types->count() && types->currentText() != format.filter(); ++step)
            QTest::keyClick(types, Qt::Key_Down);
        QCOMPARE(types->currentText(), format.filter());
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, typed);
        QPushButton *save = buttons->button(QDialogButtonBox::Save);
        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), 60000);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file), 60000);
        exported = true;
        // Closes the preview, which lets ShowPreview() return and the checks after it run.
        preview->reject();
    });
    QVERIFY(m_report->ShowPreview());
    QCOMPARE(proposed, proposedName);
    QVERIFY(exported);
    if (kind == TOxalReportExportKind::Pdf) {
        QCOMPARE(ReportTest::pdfPageCount(file), int(m_report->PreparedPages().size()));
        // pdfinfo prints the document's XMP metadata, where the application's display name must
        // stand as the author and also within the "PDF export" text.
        const QString info = ReportTest::run(u"pdfinfo"_s, {u"-meta"_s, file});
        QVERIFY2(info.contains(u"<rdf:li>Ταυρίων Δοκιμή</rdf:li>"_s) && info.contains(u"Ταυρίων Δοκιμή PDF export"_s),
                 qPrintable(info));
        // The file lies in the user's documents, not in the temporary folder, so nothing else
        // removes it.
        QFile::remove(file);
        return;
    }
    if (format.isPicture()) {
        const int pages = int(m_report->PreparedPages().size());
        // One picture of all pages is as high as the pages together; multiplying the first page's
        // height supposes that all pages are equally high.
        QCOMPARE(QImageReader(file).size().height(), pages * QImage(pageReferences().first()).height());
        QFile::remove(file);
        return;
    }
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice is not installed");
    checkPersonRows(calcRows(file), true);
    QFile::remove(file);
}

void TestReportExport::memosRepeatedAsDrawTextPlacesThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");
    const QSizeF wide(400, 16);
    QTest::newRow("left") << u"Κωδ.Φακ. Αντικείμενο"_s << int(Qt::AlignLeft | Qt::AlignTop) << wide << false << false
                          << QColor(Qt::black);
    QTest::newRow("right, bold") << u"Σελίδα 12 από 1250"_s << int(Qt::AlignRight | Qt::AlignTop) << wide << false
                                 << true << QColor(Qt::black);
    QTest::newRow("centred both ways, in red") << u"Σάβ, 26.12.2026 04:07"_s << int(Qt::AlignHCenter | Qt::AlignVCenter)
                                               << QSizeF(300, 40) << false << false << QColor(Qt::red);
    QTest::newRow("at the foot") << u"Χειριστής: ADMIN +"_s << int(Qt::AlignLeft | Qt::AlignBottom) << QSizeF(300, 40)
                                 << false << false << QColor(Qt::darkBlue);
    QTest::newRow("cut where it overflows") << u"Λοιποί αντίδικοι: [701321] Πρόσωπο 1321 Όνομα"_s
                                            << int(Qt::AlignLeft | Qt::AlignTop) << QSizeF(90, 16) << false << false
                                            << QColor(Qt::black);
    QTest::newRow("blanks around") << u"  Ενέργεια 49321  "_s << int(Qt::AlignRight | Qt::AlignTop) << wide << false
                                   << false << QColor(Qt::black);
    QTest::newRow("wrapped") << u"Ένα κείμενο που αναδιπλώνεται στο πλάτος του"_s << int(Qt::AlignLeft | Qt::AlignTop)
                             << QSizeF(80, 60) << true << false << QColor(Qt::black);
    QTest::newRow("two lines") << u"Πρώτη\nΔεύτερη"_s << int(Qt::AlignHCenter | Qt::AlignTop) << QSizeF(200, 40)
                               << false << false << QColor(Qt::black);
}

// A memo's text drawn again page after page lands, word by word, in its
// colour and cut where it overflows, where QPainter::drawText puts it the
// first time and every time.
void TestReportExport::memosRepeatedAsDrawTextPlacesThem()
{
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(QSizeF, size);
    QFETCH(bool, wordWrap);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    TOxalReportObject memo;
    memo.font.name = u"Arial"_s;
    memo.font.size = 9;
    memo.font.bold = bold;
    memo.font.color = colour;
    memo.alignment = Qt::Alignment(alignment);
    memo.wordWrap = wordWrap;
    TOxalPreparedPage page;
    page.paperSize = QSizeF(210, 297);
    // Three copies of one memo on a page, with tops at 40, 140.37 and 240.74. The uneven step puts
    // each at another fraction of a unit, so a position rounded for the first and reused would
    // show.
    for (int copy = 0; copy < 3; ++copy)
        page.items << TOxalPreparedItem{&memo, QRectF(QPointF(40, 40 + copy * 100.37), size), text, copy};
    const QString painted = m_dir->filePath(u"painted.pdf"_s);
    const QString drawn = m_dir->filePath(u"drawn.pdf"_s);
    for (const QString &file : {painted, drawn}) {
        QPdfWriter writer(file);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setPageSize(QPageSize(page.paperSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        QPainter painter(&writer);
        // One file is drawn by the report's painter, the other below by plain drawText() with the
        // same font, colour and rectangles, as the measure.
        if (file == painted) {
            TOxalReportPainter().paint(painter, page);
            continue;
        }
        // Item rectangles count 96 units to the inch and the writer has its own resolution. At
        // 1200 dots per inch the scale is 12.5, and a left edge of 40 becomes 500.
        const double scale = writer.logicalDpiX() / 96.0;
        const double scaleY = writer.logicalDpiY() / 96.0;
        QFont font(memo.font.name);
        font.setPointSizeF(memo.font.size);
        font.setBold(bold);
        painter.setFont(font);
        painter.setPen(colour);
        for (const TOxalPreparedItem &item : page.items)
            painter.drawText(QRectF(item.rect.left() * scale, item.rect.top() * scaleY, item.rect.width() * scale,
                                    item.rect.height() * scaleY),
                             alignment | (wordWrap ? Qt::TextWordWrap : 0), text);
    }
    const auto words = [](const QString &pdf) {
        const QString boxes = ReportTest::run(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
        // Keeps only the pages with their word boxes; the HTML head before them describes the
        // file, not where its words lie.
        return boxes.mid(boxes.indexOf(u"<doc>"_s));
    };
    const QString paintedWords = words(painted);
    // Two empty outputs would compare equal, so at least one word from each of the three copies is
    // asked for first.
    QVERIFY2(paintedWords.count(u"<word "_s) >= 3, qPrintable(paintedWords));
    QCOMPARE(paintedWords, words(drawn));
    QCOMPARE(ReportTest::pdfPageXml(painted, 1), ReportTest::pdfPageXml(drawn, 1));
    // What a clip cuts off still reads as text; it shows on the page.
    QCOMPARE(ReportTest::pictureDifference(ReportTest::pdfPagePicture(painted, 1, 150, true),
                                           ReportTest::pdfPagePicture(drawn, 1, 150, true)),
             0.0);
}

void TestReportExport::htmlMemoWrapsOnlyWhenAskedTo_data()
{
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<bool>("inkBelowFirstLine");
    QTest::newRow("one line, cut at its edge") << false << false;
    QTest::newRow("wrapped") << true << true;
}

// A handler's mark in an actions list is an HTML memo one line high: with
// its word wrap off it stays on one line, instead of showing the top of a
// second line under the first.
void TestReportExport::htmlMemoWrapsOnlyWhenAskedTo()
{
    QFETCH(bool, wordWrap);
    QFETCH(bool, inkBelowFirstLine);
    TOxalReportObject memo;
    memo.font.name = u"Arial"_s;
    memo.font.size = 8;
    memo.html = true;
    memo.wordWrap = wordWrap;
    TOxalPreparedPage page;
    page.paperSize = QSizeF(210, 297);
    // The text is wider than 90 at this size, and the box is far higher than one line, so a second
    // line would have room to show if the memo wrapped.
    page.items << TOxalPreparedItem{&memo, QRectF(0, 0, 90, 60), u" (Χειρ: <b>Ελένη Δημητρίου</b>)"_s, 0};
    QImage image(200, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the picture's pixels are read.
        QPainter painter(&image);
        TOxalReportPainter().paint(painter, page);
    }
    const auto inkInRows = [&image](int from, int to) {
        for (int y = from; y < to; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    // Proves that something was drawn at all; otherwise a blank picture would pass as a memo that
    // stayed on one line.
    QVERIFY(inkInRows(0, 14));
    // Rows 14 and 15 are left out, so the foot of the first line is not taken for a second one.
    QCOMPARE(inkInRows(16, 60), inkBelowFirstLine);
}

#include "tst_ReportExport.moc"
// Supplies main() with the application object the preview's widgets need. The moc file is included
// above because the Q_OBJECT class is declared in this source, not in a header.
QTEST_MAIN(TestReportExport)
